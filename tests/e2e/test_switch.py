"""A click applies its line: the exact network shell runs, the namespace's gateway, the step texts, and
whether the window closes afterwards."""
import pytest

from harness import START_GATEWAY, THREE_LINES, commands_for, ini, wait_until
from texts import (FAILURE_TEXTS, FINISHED, GATEWAY_FAILED, PROMO_TEXT, SETTING_DNS1, SETTING_DNS2,
                   SETTING_GATEWAY, STEP_TEXTS)

SYSTEM32 = "C:\\windows\\system32"
STARTF_USESHOWWINDOW_AND_STDHANDLES = 0x101
SW_HIDE = 0


def configured(box, lines=THREE_LINES, **config):
    box.write_config(ini(lines, **config))
    return box


def test_click_applies_line_and_closes(sandbox):
    box = configured(sandbox)
    box.start_linepick()
    box.driver("wait-window", ["click", 0])
    assert box.wait_exit() == 0

    runs = box.netsh_runs()
    assert [run.command_line for run in runs] == commands_for(THREE_LINES[0])
    for run in runs:
        assert (run.current_dir, run.flags, run.show, run.exit_code) == (
            SYSTEM32, STARTF_USESHOWWINDOW_AND_STDHANDLES, SW_HIDE, 0)
        assert run.buttons_enabled == [False, False, False], "line buttons disabled while it runs"
    assert box.gateway() == THREE_LINES[0][1]
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]


def test_noautoexit_keeps_window_for_a_second_switch(sandbox):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT")
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled")
    box.forget_records()
    state = box.driver(["click", 2], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "state")[-1]

    assert all(button["enabled"] for button in state["buttons"])
    assert state["status"] == FINISHED
    assert [run.command_line for run in box.netsh_runs()] == commands_for(THREE_LINES[2])
    assert box.gateway() == THREE_LINES[2][1]
    assert box.status_texts() == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0


@pytest.mark.parametrize("arguments, stays", [
    pytest.param(b"/noautoexit", True, id="lower_case"),
    pytest.param(b'"/NOAUTOEXIT"', True, id="quoted"),
    pytest.param(b"/NoAutoExit  second", True, id="mixed_case_before_another"),
    pytest.param(b"/NOAUTOEXITX", False, id="longer_word"),
    pytest.param(b"other /NOAUTOEXIT", False, id="second_argument"),
    pytest.param(b"", False, id="no_argument"),
])
def test_first_argument_decides_whether_the_window_stays(sandbox, arguments, stays):
    box = configured(sandbox, [("Only DNS", "", "203.0.113.53", "")])
    box.start_linepick(exact_arguments=arguments)
    box.driver("wait-window", ["click", 0])
    if stays:
        box.driver(["wait-status", box.status_hex(FINISHED)], "wait-enabled", "close")
    assert box.wait_exit() == 0
    assert [run.step for run in box.netsh_runs()] == ["dns1"]
    assert box.status_texts()[-1] == FINISHED


def test_close_during_a_switch_lets_the_running_command_end_then_ends(sandbox):
    # A command is never cut off halfway; after the close no further one starts.
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_DELAY_MS": "300"})
    box.driver("wait-window", ["click", 0], "close")
    assert box.wait_exit() == 0
    runs = [run.command_line for run in box.netsh_runs()]
    assert runs in ([], commands_for(THREE_LINES[0])[:1]), "a command started after the close"


def test_line_without_values_runs_nothing(sandbox):
    box = configured(sandbox, [("Empty", "", "", "")])
    box.start_linepick()
    box.driver("wait-window", ["click", 0])
    assert box.wait_exit() == 0
    assert box.netsh_runs() == []
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, FINISHED]


def test_switches_leave_no_handle_behind(sandbox):
    # Lines A and C, in turn, each run all three commands; a process or thread handle kept from any
    # of them would make the program hold more handles after every switch.
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT")
    box.driver("wait-window")

    def switch(index):
        runs = len(box.netsh_runs())
        box.driver(["click", index])
        assert wait_until(lambda: len(box.netsh_runs()) == runs + 3), f"switch to line {index}"
        return box.driver(["wait-status", box.status_hex(FINISHED)], "wait-enabled", "handles")[-1]["count"]

    switch(2)  # the first switch loads what every later one uses
    before = switch(0)
    switches = 6
    for n in range(switches):
        after = switch(2 if n % 2 == 0 else 0)
    assert after - before < switches, f"handles before {before}, after {switches} switches {after}"
    box.driver("close")
    assert box.wait_exit() == 0


def test_enter_right_after_start_switches_the_first_line(sandbox):
    box = configured(sandbox)
    box.start_linepick()
    box.driver("wait-window", ["wait-focus", "button:0"], ["key", "enter"])
    assert box.wait_exit() == 0
    assert [run.command_line for run in box.netsh_runs()] == commands_for(THREE_LINES[0])
    assert box.gateway() == THREE_LINES[0][1]


def test_space_switches_the_focused_line(sandbox):
    box = configured(sandbox)
    box.start_linepick()
    box.driver("wait-window", ["wait-focus", "button:0"], ["key", "space"])
    assert box.wait_exit() == 0
    assert box.gateway() == THREE_LINES[0][1]


def test_gateway_already_set_runs_only_the_dns_steps(sandbox):
    # The namespace starts on this gateway; Dns2 empty: the alternate text shows, no third command.
    line = ("Same gateway", START_GATEWAY, "198.51.100.53", "")
    box = configured(sandbox, [line])
    box.start_linepick()
    box.driver("wait-window", ["click", 0])
    assert box.wait_exit() == 0
    assert [run.command_line for run in box.netsh_runs()] == commands_for(line)[1:2]
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]


def test_alternate_dns_needs_a_preferred_one(sandbox):
    line = ("No preferred", "203.0.113.1", "", "203.0.113.54")
    box = configured(sandbox, [line])
    box.start_linepick()
    box.driver("wait-window", ["click", 0])
    assert box.wait_exit() == 0
    assert [run.command_line for run in box.netsh_runs()] == commands_for(line)[:1]
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, FINISHED]


def test_environment_references_in_values_are_expanded(sandbox):
    line = ("From the environment", "203.0.113.1", "%LP_E2E_DNS%", "%LP_E2E_DNS%.%LP_E2E_NOT_SET%")
    box = configured(sandbox, [line], connection="%LP_E2E_LINK%")
    # The connection is looked up by the expanded name, so it must be the adapter the namespace has.
    box.start_linepick(env={"LP_E2E_DNS": "203.0.113.53", "LP_E2E_LINK": "Ethernet"})
    box.driver("wait-window", ["click", 0])
    assert box.wait_exit() == 0
    expanded = ("", "203.0.113.1", "203.0.113.53", "203.0.113.53.%LP_E2E_NOT_SET%")
    assert [run.command_line for run in box.netsh_runs()] == commands_for(expanded, b"Ethernet")


def test_gateway_from_an_environment_reference_is_confirmed(sandbox):
    # The command gets the expanded address; the system reports that address, so the step is done.
    box = configured(sandbox, [("Gateway from the environment", "%LP_E2E_GATEWAY%", "", "")])
    box.start_linepick("/NOAUTOEXIT", env={"LP_E2E_GATEWAY": "203.0.113.1"})
    state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(FINISHED, GATEWAY_FAILED)])
    assert state[-1]["status"] == FINISHED
    assert box.gateway() == "203.0.113.1"
    assert [run.command_line for run in box.netsh_runs()] == commands_for(("", "203.0.113.1", "", ""))[:1]
    assert box.status_texts()[-1] == FINISHED


def test_without_a_connection_name_the_line_finds_its_adapter_on_a_chinese_system(sandbox):
    # Without a [MAIN] section the Chinese default name is looked for first; Wine lists no adapter under a
    # Chinese name, so the line's gateway decides: the namespace's one adapter is on its network.
    line = ("Default name", "203.0.113.1", "", "")
    box = configured(sandbox, [line], connection=None)
    gbk = {"LANG": "zh_CN.GBK"}
    box.start_linepick("/NOAUTOEXIT", env=gbk)
    finished, failed = STEP_TEXTS["Simplified"][3], FAILURE_TEXTS["Simplified"][0]
    state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(finished, failed)], "wait-enabled",
                       "state", env=gbk)[-1]
    assert state["status"] == finished
    assert [run.command_line for run in box.netsh_runs()] == commands_for(line, box.link.encode())[:1]
    assert box.gateway() == "203.0.113.1"
    box.driver("close", env=gbk)
    assert box.wait_exit() == 0


def test_closing_before_any_click_changes_nothing(sandbox):
    box = configured(sandbox)
    box.start_linepick()
    box.driver("wait-window", "close")
    assert box.wait_exit() == 0
    assert box.netsh_runs() == []
    assert box.gateway() == START_GATEWAY


def test_two_copies_run_side_by_side(sandbox):
    box = configured(sandbox)
    first = box.start_linepick("/NOAUTOEXIT")
    box.driver("wait-window")
    second_exe = box.dir / "second" / "Linepick.exe"
    second_exe.parent.mkdir()
    second_exe.write_bytes(box.exe.read_bytes())
    (second_exe.parent / "Linepick.ini").write_bytes((box.dir / "Linepick.ini").read_bytes())
    second = box.wine_start(second_exe)
    box.driver("wait-window", exe=second_exe)
    box.driver("close")
    box.driver("close", exe=second_exe)
    assert box.wait_exit(first) == 0
    assert box.wait_exit(second) == 0
