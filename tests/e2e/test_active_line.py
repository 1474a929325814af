"""The check mark beside the line the connection is on now: at start and after every switch, read from
outside as each button's image."""
import subprocess

import pytest

from harness import START_GATEWAY, THREE_LINES, ini
from texts import DNS_FAILED, FINISHED, GATEWAY_FAILED, NO_CONNECTION

# THREE_LINES: only "Line B - backup" is on the namespace's starting gateway.
LINE_B = 1
assert [line[1] for line in THREE_LINES].count(START_GATEWAY) == 1 and THREE_LINES[LINE_B][1] == START_GATEWAY


def marks(state):
    return [button["image"] for button in state["buttons"]]


def only(index, count=len(THREE_LINES)):
    return [i == index for i in range(count)]


def configured(box, lines=THREE_LINES, **config):
    box.write_config(ini(lines, **config))
    return box


def test_at_start_only_the_line_on_the_current_gateway_is_marked(sandbox):
    box = configured(sandbox)
    box.start_linepick()
    state = box.driver("wait-window", "state")[1]
    assert marks(state) == only(LINE_B)
    # The mark goes beside the text, which stays as configured.
    assert [button["text"] for button in state["buttons"]] == [line[0] for line in THREE_LINES]
    box.driver("close")
    assert box.wait_exit() == 0


# (line clicked, what the stand-in network shell does, status at the end, line marked then)
@pytest.mark.parametrize("clicked, netsh, status, marked", [
    pytest.param(0, {}, FINISHED, 0, id="finished_the_mark_moves_to_the_new_line"),
    pytest.param(0, {"LINEPICK_FAKE_NETSH_APPLY": "0"}, GATEWAY_FAILED, LINE_B,
                 id="gateway_never_taken_the_mark_stays_on_the_old_line"),
    pytest.param(2, {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}, DNS_FAILED, 2,
                 id="gateway_taken_a_dns_step_failed_the_mark_is_on_the_new_line"),
])
def test_after_a_switch_the_mark_shows_the_line_the_connection_is_on(sandbox, clicked, netsh, status, marked):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT", env=netsh)
    before = box.driver("wait-window", "state")[1]
    assert marks(before) == only(LINE_B)
    state = box.driver(["click", clicked], ["wait-status", box.status_hex(status)], "wait-enabled", "state")[-1]
    assert box.gateway() == THREE_LINES[marked][1]
    assert marks(state) == only(marked)
    box.driver("close")
    assert box.wait_exit() == 0


def test_one_line_of_the_route_is_marked_as_the_switch_compares_it(sandbox):
    lines = [
        ("Line A", "203.0.113.1", "", ""),
        ("Line B", START_GATEWAY, "", ""),
        ("Line B again", START_GATEWAY, "", ""),
        ("Line B by reference", "%LINEPICK_TEST_GATEWAY%", "", ""),
        ("No gateway", "", "", ""),
    ]
    box = configured(sandbox, lines)
    box.start_linepick(env={"LINEPICK_TEST_GATEWAY": START_GATEWAY})
    state = box.driver("wait-window", "state")[1]
    # Lines of one gateway on one connection are one route: the first of them carries the mark.
    assert marks(state) == [False, True, False, False, False]
    box.driver("close")
    assert box.wait_exit() == 0


def test_no_such_connection_marks_nothing_before_or_after_a_switch(sandbox):
    box = configured(sandbox, connection="Nowhere")
    box.start_linepick()
    assert marks(box.driver("wait-window", "state")[1]) == [False] * len(THREE_LINES)
    missing = NO_CONNECTION["English"].format("Nowhere")
    state = box.driver(["click", LINE_B], ["wait-status", box.status_hex(missing)], "wait-enabled", "state")[-1]
    assert marks(state) == [False] * len(THREE_LINES)
    box.driver("close")
    assert box.wait_exit() == 0


def test_the_mark_reads_the_connection_by_its_expanded_name(sandbox):
    # The switch names the connection with its references expanded; the mark reads the same adapter.
    box = configured(sandbox, connection="%LINEPICK_TEST_CONNECTION%")
    box.start_linepick(env={"LINEPICK_TEST_CONNECTION": "Ethernet"})
    assert marks(box.driver("wait-window", "state")[1]) == only(LINE_B)
    box.driver("close")
    assert box.wait_exit() == 0


def test_a_connection_without_a_gateway_marks_no_line(sandbox):
    lines = [("No gateway", "", "", ""), ("Zero", "0.0.0.0", "", ""), ("Line B", START_GATEWAY, "", "")]
    box = configured(sandbox, lines)
    subprocess.run(["ip", "-n", box.namespace, "route", "del", "default"], stdin=subprocess.DEVNULL, check=True)
    box.start_linepick()
    assert marks(box.driver("wait-window", "state")[1]) == [False] * len(lines)
    box.driver("close")
    assert box.wait_exit() == 0


def test_of_lines_sharing_gateway_and_connection_the_one_switched_to_carries_the_mark(sandbox):
    # Lines 2 and 3 share the gateway (other DNS servers): a switch to either marks that line, not the first.
    lines = [("Line A", "203.0.113.1", "", ""),
             ("Line B", START_GATEWAY, "198.51.100.53", ""),
             ("Line B, other DNS", START_GATEWAY, "203.0.113.53", "")]
    box = configured(sandbox, lines)
    for line in (3, 2):
        box.forget_records()
        box.start_linepick("/NOAUTOEXIT", f"/LINE:{line}")
        state = box.driver("wait-window", ["wait-status", box.status_hex(FINISHED, DNS_FAILED)], "wait-enabled",
                           "state")[-1]
        assert state["status"] == FINISHED, f"line {line}"
        assert marks(state) == only(line - 1, 3), f"line {line}"
        box.driver("close")
        assert box.wait_exit() == 0
