"""At 144 pixels per inch every size of the window is one and a half times its design size, and the
mark is drawn at that density too (the system density set in a Wine prefix of its own)."""
import pytest

from harness import START_GATEWAY, THREE_LINES, ini

DPI = 144
CLIENT_WIDTH, ROW, STATUS_HEIGHT, FONT_HEIGHT = 404, 69, 39, -24  # 269, 46, 26 and -16 at 96, scaled


@pytest.mark.sandbox(dpi=DPI)
def test_every_size_follows_the_system_density(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick()
    state = box.driver("wait-window", "state")[1]
    n = len(THREE_LINES)
    assert state["client"] == [0, 0, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT]
    assert state["status_rect"] == [0, n * ROW, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT]
    assert [b["rect"] for b in state["buttons"]] == [[0, i * ROW, CLIENT_WIDTH, (i + 1) * ROW] for i in range(n)]
    # Every control got the scaled font, and no other.
    assert sorted(set(box.font_heights())) == [("button", FONT_HEIGHT), ("status", FONT_HEIGHT)]
    assert [b["image"] for b in state["buttons"]] == [line[1] == START_GATEWAY for line in THREE_LINES]
    box.driver("close")
    assert box.wait_exit() == 0
