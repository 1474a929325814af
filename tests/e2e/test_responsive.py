"""The window keeps answering while slow network shell commands run, and two copies never switch at
the same time."""
import time

import pytest

from harness import THREE_LINES, WAIT, commands_for, ini, wait_until, windows_path
from texts import FINISHED, SETTING_DNS1, SETTING_DNS2, SETTING_GATEWAY, WAITING_FOR_OTHER

SLOW_COMMAND_S = 10
SLOW_COMMAND = {"LINEPICK_FAKE_NETSH_DELAY_MS": str(SLOW_COMMAND_S * 1000)}  # each run of the stand-in takes 10 s
SLOW_SWITCH = WAIT * 3  # seconds: three slow commands and then some
SLOW_SWITCH_MS = SLOW_SWITCH * 1000


def configured(box):
    box.write_config(ini(THREE_LINES))
    return box


@pytest.mark.alone  # every answer within 500 ms
def test_window_answers_and_repaints_while_a_slow_command_runs(sandbox):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT", env=SLOW_COMMAND)
    records = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)],
                         "repaint", "state")
    state = records[-1]
    assert box.netsh_runs() == [], "the gateway command still runs"
    assert state["status"] == SETTING_GATEWAY, "the status bar answers from outside"
    assert not any(button["enabled"] for button in state["buttons"])

    reached = box.driver(["responsive-until-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS)[0]
    assert reached["status"] == FINISHED
    assert reached["pings"] > 100, "asked all along the three commands"

    runs = box.netsh_runs()
    assert [run.command_line for run in runs] == commands_for(THREE_LINES[0])
    for run in runs:
        assert run.buttons_enabled == [False, False, False], "line buttons disabled while it runs"
    assert box.status_texts()[-4:] == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]
    box.driver("wait-enabled", "close")
    assert box.wait_exit() == 0


def test_close_during_the_gateway_command_lets_it_end_and_starts_no_dns_command(sandbox):
    box = configured(sandbox)
    started = box.dir / "netsh-started.log"
    box.start_linepick("/NOAUTOEXIT", env={**SLOW_COMMAND, "LINEPICK_FAKE_NETSH_STARTED": windows_path(started)})
    box.driver("wait-window", ["click", 0])
    assert wait_until(started.exists), "no command started"
    closed = time.monotonic()
    box.driver("close")
    assert box.netsh_runs() == [], "the close came during the gateway command"
    assert box.wait_exit(seconds=SLOW_SWITCH) == 0
    assert time.monotonic() - closed < SLOW_COMMAND_S + WAIT / 2, "the close waited for more than the running command"
    assert [run.command_line for run in box.netsh_runs()] == commands_for(THREE_LINES[0])[:1]
    assert box.gateway() == THREE_LINES[0][1], "the command running at the close was let end"
    assert FINISHED not in box.status_texts()


def test_status_bar_click_during_a_switch_opens_nothing(sandbox):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"})
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)], "click-status-post",
               ["key", "enter"], ["key", "space"], ["wait-status", box.status_hex(FINISHED)], "wait-enabled",
               timeout_ms=SLOW_SWITCH_MS)
    assert box.opened_urls() == []
    assert [run.command_line for run in box.netsh_runs()] == commands_for(THREE_LINES[0]), \
        "one switch, no second one from the keyboard"
    box.driver("close")
    assert box.wait_exit() == 0


def start_two_copies(box):
    """The program and a second copy of it (in a folder of its own, same Linepick.ini), both with a shell that
    takes 3 s a command: the processes and the second copy's path."""
    slow = {"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"}
    first = box.start_linepick("/NOAUTOEXIT", env=slow)
    second_exe = box.dir / "second" / "Linepick.exe"
    second_exe.parent.mkdir()
    second_exe.write_bytes(box.exe.read_bytes())
    (second_exe.parent / "Linepick.ini").write_bytes((box.dir / "Linepick.ini").read_bytes())
    second = box.wine_start(second_exe, "/NOAUTOEXIT", env=slow)
    return first, second, second_exe


def test_second_copy_switches_only_after_the_first_ended(sandbox):
    box = configured(sandbox)
    first, second, second_exe = start_two_copies(box)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)])
    waiting = box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(WAITING_FOR_OTHER)], "state",
                         exe=second_exe)[-1]
    assert not any(button["enabled"] for button in waiting["buttons"]), "the waiting copy's buttons"
    assert waiting["status"] == WAITING_FOR_OTHER, "the waiting copy answers"
    box.driver(["wait-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS)
    box.driver(["responsive-until-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS, exe=second_exe)

    assert [run.command_line for run in box.netsh_runs()] == \
        commands_for(THREE_LINES[0]) + commands_for(THREE_LINES[2]), "no interleaving"
    assert box.gateway() == THREE_LINES[2][1]
    box.driver("wait-enabled", "close")
    box.driver("wait-enabled", "close", exe=second_exe)
    assert box.wait_exit(first) == 0
    assert box.wait_exit(second) == 0


def test_closing_a_waiting_copy_ends_it_without_a_switch(sandbox):
    box = configured(sandbox)
    first, second, second_exe = start_two_copies(box)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)])
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(WAITING_FOR_OTHER)], "close",
               exe=second_exe)
    assert box.wait_exit(second, seconds=SLOW_SWITCH) == 0
    box.driver(["wait-status", box.status_hex(FINISHED)], "wait-enabled", "close", timeout_ms=SLOW_SWITCH_MS)
    assert box.wait_exit(first) == 0
    assert [run.command_line for run in box.netsh_runs()] == commands_for(THREE_LINES[0])
    assert box.gateway() == THREE_LINES[0][1]
