"""The window as it first shows: one 46-pixel button per line from the top, the status bar under them."""
import pytest

from harness import THREE_LINES, ini
from texts import NO_LINES, PROMO_TEXT

ROW = 46
CLIENT_WIDTH = 269
STATUS_HEIGHT = 26
FONT_HEIGHT = -16
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000


def check_layout(state, lines):
    n = len(lines)
    assert state["title"] == "Linepick"
    # A fixed frame with the system menu and the close box only.
    style = state["style"] & 0xFFFFFFFF
    assert (style & (WS_CAPTION | WS_SYSMENU)) == (WS_CAPTION | WS_SYSMENU)
    assert (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0
    assert state["client"] == [0, 0, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT]
    assert state["status_rect"] == [0, n * ROW, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT]
    # A file without lines says so in place of the caption.
    assert state["status"] == (PROMO_TEXT if lines else NO_LINES["English"])
    assert [(b["id"], b["text"], b["rect"], b["enabled"]) for b in state["buttons"]] == [
        (100 + i, line[0], [0, i * ROW, CLIENT_WIDTH, (i + 1) * ROW], True) for i, line in enumerate(lines)]
    if lines:
        assert state["focus"] == "button:0"
    # Centred on the desktop with its final size.
    left, top, right, bottom = state["frame"]
    width, height = state["screen"]
    assert abs(left - max(0, (width - (right - left)) // 2)) <= 1
    assert abs(top - max(0, (height - (bottom - top)) // 2)) <= 1


@pytest.mark.parametrize("lines", [
    pytest.param([], id="no_lines_shows_only_the_status_bar"),
    pytest.param(THREE_LINES[:1], id="one_line"),
    # Captions not in sorted order: shown in file order.
    pytest.param([("Zulu", "203.0.113.1", "", ""), ("Alpha", "198.51.100.1", "", ""), ("Mike", "", "", "")],
                 id="three_lines_in_file_order"),
])
def test_first_window(sandbox, lines):
    box = sandbox
    box.write_config(ini(lines))
    box.start_linepick()
    state = box.driver("wait-window", "state")[1]
    check_layout(state, lines)
    fonts = [("button", FONT_HEIGHT)] if lines else []
    assert sorted(set(box.font_heights())) == fonts + [("status", FONT_HEIGHT)]
    box.driver("close")
    assert box.wait_exit() == 0
    assert box.netsh_runs() == []


def test_more_lines_than_the_screen_is_high_flow_into_columns_on_screen(sandbox):
    # Enough lines for two columns on this display (the test display has no taskbar: the work area
    # is the screen). Checked by their properties, whatever the display's size.
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick()
    screen_height = box.driver("wait-window", "state")[1]["screen"][1]
    box.driver("close")
    box.wait_exit()
    count = screen_height // ROW + 3
    lines = [(f"Line {i}", "", "", "") for i in range(1, count + 1)]
    box.write_config(ini(lines))
    box.start_linepick()
    state = box.driver("wait-window", "state")[1]
    width, height = state["screen"]
    assert count * ROW > height, "more rows than the screen is high"

    left, top, right, bottom = state["frame"]
    assert 0 <= left and 0 <= top and right <= width and bottom <= height, state["frame"]
    client_width, client_height = state["client"][2], state["client"][3]
    rects = [b["rect"] for b in state["buttons"]]
    assert len(rects) == count
    rows = next(i for i, rect in enumerate(rects) if rect[0] != 0)  # the rows of the first column
    columns = -(-count // rows)
    assert columns >= 2
    for i, rect in enumerate(rects):
        column, row = divmod(i, rows)
        assert rect == [column * CLIENT_WIDTH, row * ROW, (column + 1) * CLIENT_WIDTH, (row + 1) * ROW], f"button {i}"
    assert client_width == columns * CLIENT_WIDTH
    assert state["status_rect"] == [0, client_height - STATUS_HEIGHT, client_width, client_height]
    assert client_height == rows * ROW + STATUS_HEIGHT
    box.driver("close")
    assert box.wait_exit() == 0
