"""A switch asked for on the command line ("/LINE:n", from a script or a shortcut): it runs at start as a click
would, the window closes whatever the outcome (unless the first argument is /NOAUTOEXIT; a failure stays on screen
for a while first), and the exit code tells the script what happened."""
import pytest

from harness import LINK, START_GATEWAY, THREE_LINES, ini
from texts import (DNS_FAILED, FINISHED, GATEWAY_ATTEMPTS, GATEWAY_FAILED, NO_CONNECTION, NO_LINE, PROMO_TEXT,
                   SETTING_DNS1, SETTING_DNS2, SETTING_GATEWAY, VALUE_REFUSED)

ALL_STEPS = ["gateway", "dns1", "dns2"]


# (lines, connection, arguments, fake netsh settings, exit code, netsh steps, last status, gateway)
@pytest.mark.parametrize("lines, connection, arguments, env, code, steps, status, gateway", [
    pytest.param(THREE_LINES, LINK, b"/LINE:1", {}, 0, ALL_STEPS, FINISHED, THREE_LINES[0][1], id="finished"),
    pytest.param(THREE_LINES, LINK, b"/LINE:1", {"LINEPICK_FAKE_NETSH_APPLY": "0"}, 1,
                 ["gateway"] * GATEWAY_ATTEMPTS, GATEWAY_FAILED, START_GATEWAY, id="gateway_never_confirmed"),
    pytest.param(THREE_LINES, LINK, b"/LINE:3", {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}, 2, ["gateway", "dns1"],
                 DNS_FAILED, THREE_LINES[2][1], id="dns_command_fails"),
    pytest.param(THREE_LINES, "Nowhere", b"/LINE:1", {}, 3, [], NO_CONNECTION["English"].format("Nowhere"),
                 START_GATEWAY, id="connection_no_adapter_carries"),
    pytest.param([("Refused", "203.0.113.1", "-f", "")], LINK, b"/LINE:1", {}, 7, [],
                 VALUE_REFUSED["English"].format("Dns1=-f"), START_GATEWAY, id="value_refused"),
    pytest.param([("Refused", "203.000.113.001", "", "")], LINK, b"/LINE:1", {}, 7, [],
                 VALUE_REFUSED["English"].format("Gateway=203.000.113.001"), START_GATEWAY,
                 id="gateway_not_written_as_windows_writes_it"),
    pytest.param(THREE_LINES[:2], LINK, b"/LINE:9", {}, 4, [], NO_LINE.format(9), START_GATEWAY, id="no_such_line"),
    pytest.param(THREE_LINES, LINK, b"/line:3", {}, 0, ALL_STEPS, FINISHED, THREE_LINES[2][1], id="lower_case"),
    pytest.param(THREE_LINES, LINK, b"other /LINE:3", {}, 0, ALL_STEPS, FINISHED, THREE_LINES[2][1],
                 id="after_another_argument"),
])
def test_line_switch_closes_and_tells_its_outcome(sandbox, lines, connection, arguments, env, code, steps, status,
                                                  gateway):
    box = sandbox
    box.write_config(ini(lines, connection=connection))
    box.start_linepick(exact_arguments=arguments, env=env)
    assert box.wait_exit() == code
    runs = box.netsh_runs()
    assert [run.step for run in runs] == steps
    for run in runs:
        assert run.buttons_enabled == [False] * len(lines), "buttons disabled"
    texts = box.status_texts_since(PROMO_TEXT)
    assert texts[-1:] == [status]
    assert box.gateway() == gateway


def test_noautoexit_first_keeps_the_window_after_the_line_switch(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/NOAUTOEXIT", "/LINE:1")
    state = box.driver("wait-window", ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "state")[-1]
    assert all(button["enabled"] for button in state["buttons"])
    assert [run.step for run in box.netsh_runs()] == ALL_STEPS
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0


def test_noautoexit_first_keeps_the_window_when_no_line_matches(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES[:2]))
    box.start_linepick("/NOAUTOEXIT", "/LINE:9")
    state = box.driver("wait-window", ["wait-status", box.status_hex(NO_LINE.format(9))], "state")[-1]
    assert all(button["enabled"] for button in state["buttons"])
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 4
    assert box.netsh_runs() == []


def test_close_during_the_line_switch_starts_no_further_command_and_ends_with_code_9(sandbox):
    # The command running at the close ends; no further one starts, and the exit code says the switch was stopped.
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/NOAUTOEXIT", "/LINE:3", env={"LINEPICK_FAKE_NETSH_DELAY_MS": "1000"})
    box.driver("wait-window", ["wait-status", box.status_hex(SETTING_GATEWAY)], "close")
    assert box.wait_exit() == 9
    # The gateway command ran when the close came after its start, else none did.
    assert [run.step for run in box.netsh_runs()] in ([], ["gateway"])


def test_missing_configuration_is_no_line(sandbox):
    box = sandbox
    (box.dir / "Linepick.ini").unlink(missing_ok=True)
    box.start_linepick("/LINE:1")
    assert box.wait_exit() == 4
    assert box.netsh_runs() == []
    assert box.status_texts()[-1:] == [NO_LINE.format(1)]


def test_without_line_a_failed_click_still_ends_with_zero(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": "dns1"})
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(DNS_FAILED)], "wait-enabled")
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0
