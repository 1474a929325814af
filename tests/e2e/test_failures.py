"""A step that does not take: the gateway never confirmed, a DNS command that fails, a shell that never ends. The
window says so, with the shell's own words, and stays open."""
import time

import pytest

from harness import START_GATEWAY, THREE_LINES, WAIT, ini, wait_until, windows_path
from texts import (COMMAND_TIME_LIMIT, DNS_FAILED, FINISHED, GATEWAY_ATTEMPTS, GATEWAY_FAILED, PROMO_TEXT,
                   SETTING_DNS1, SETTING_GATEWAY, SHELL_DID_NOT_FINISH, WAITING_FOR_GIVEN_UP, WAITING_FOR_OTHER)


def configured(box):
    box.write_config(ini(THREE_LINES))
    return box


def test_gateway_never_confirmed_gives_up_after_five_runs(sandbox):
    box = configured(sandbox)
    box.start_linepick(env={"LINEPICK_FAKE_NETSH_APPLY": "0"})
    state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(GATEWAY_FAILED)],
                       "wait-enabled", "state")[-1]

    runs = box.netsh_runs()
    assert [run.step for run in runs] == ["gateway"] * GATEWAY_ATTEMPTS, "no DNS command"
    assert box.gateway() == START_GATEWAY
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, GATEWAY_FAILED]
    assert all(button["enabled"] for button in state["buttons"])
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0


def test_failing_gateway_command_is_retried_the_same_way(sandbox):
    box = configured(sandbox)
    box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": "gateway"})
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(GATEWAY_FAILED)])
    assert [(run.step, run.exit_code) for run in box.netsh_runs()] == [("gateway", 1)] * GATEWAY_ATTEMPTS
    assert box.linepick.poll() is None, "the window stays open"


@pytest.mark.parametrize("failing", ["dns1", "dns2"])
def test_failing_dns_command_is_reported(sandbox, failing):
    box = configured(sandbox)
    box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": failing})
    state = box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(DNS_FAILED)],
                       "wait-enabled", "state")[-1]
    assert (failing, 1) in [(run.step, run.exit_code) for run in box.netsh_runs()]
    assert FINISHED not in box.status_texts()
    assert box.gateway() == THREE_LINES[2][1]
    assert all(button["enabled"] for button in state["buttons"])
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0


def test_a_failed_step_shows_the_shells_last_words_after_its_text(sandbox):
    box = configured(sandbox)
    box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": "dns1",
                            "LINEPICK_FAKE_NETSH_SAYS": "Setting DNS\\n\\nThe parameter is incorrect.  \\n\\n"})
    shown = DNS_FAILED + " The parameter is incorrect."
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(shown)], "wait-enabled")
    assert box.status_texts()[-1] == shown
    assert box.linepick.poll() is None, "the window stays open"


# A stand-in shell that would take five minutes: every command hangs.
HANGING = {"LINEPICK_FAKE_NETSH_DELAY_MS": "300000"}
# The program gives a command COMMAND_TIME_LIMIT seconds; it then ends in a few more.
GIVE_UP_BOUND = COMMAND_TIME_LIMIT + 5


def test_a_close_during_a_shell_that_never_ends_is_carried_out_once_the_command_is_given_up(sandbox):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT", env=HANGING)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)])
    clicked = time.monotonic()
    box.driver("close")
    assert box.wait_exit(seconds=GIVE_UP_BOUND + WAIT) == 0
    assert time.monotonic() - clicked < GIVE_UP_BOUND, "the program ended long after the limit"
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY,
                                                  SETTING_GATEWAY + " " + SHELL_DID_NOT_FINISH["English"]]


# Gateway commands of 25 s that are never confirmed: left alone, the switch would run five of them.
SLOW_COMMAND_S = 25
SLOW_AND_NEVER_CONFIRMED = {"LINEPICK_FAKE_NETSH_DELAY_MS": str(SLOW_COMMAND_S * 1000),
                            "LINEPICK_FAKE_NETSH_APPLY": "0"}


def test_a_close_during_a_line_request_lets_the_running_command_end_starts_no_other_and_ends_with_code_9(sandbox):
    box = configured(sandbox)
    started = box.dir / "netsh-started.log"
    box.start_linepick("/LINE:1", env={**SLOW_AND_NEVER_CONFIRMED,
                                       "LINEPICK_FAKE_NETSH_STARTED": windows_path(started)})
    # Closed while the first gateway command runs.
    assert wait_until(started.exists), "no command started"
    closed = time.monotonic()
    box.driver("close")
    assert box.wait_exit(seconds=SLOW_COMMAND_S + WAIT) == 9
    assert time.monotonic() - closed < SLOW_COMMAND_S + 15, "the close waited for more than the running command"
    assert [run.step for run in box.netsh_runs()] == ["gateway"], "a command started after the close"


# A shell that runs on past the limit, then ends and acts: a command given up is not over.
OUTLIVING_THE_LIMIT_S = 15
OUTLIVING = {"LINEPICK_FAKE_NETSH_DELAY_MS": str((COMMAND_TIME_LIMIT + OUTLIVING_THE_LIMIT_S) * 1000)}


def test_a_line_request_given_up_ends_with_code_6_and_the_next_copy_waits_for_the_given_up_command(sandbox):
    box = configured(sandbox)
    # Line 2's gateway is already in place: its preferred DNS command is the one that outlives the limit.
    first = box.start_linepick("/LINE:2", env=OUTLIVING)
    box.driver("wait-window", ["wait-status", box.status_hex(SETTING_DNS1)])
    hung_command_started = time.monotonic()
    # A second copy, whose shell answers, waits behind the first one's switch.
    second_exe = box.dir / "second" / "Linepick.exe"
    second_exe.parent.mkdir()
    second_exe.write_bytes(box.exe.read_bytes())
    (second_exe.parent / "Linepick.ini").write_bytes((box.dir / "Linepick.ini").read_bytes())
    second = box.wine_start(second_exe, "/NOAUTOEXIT")
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(WAITING_FOR_OTHER)], exe=second_exe)

    box.driver(["wait-status", box.status_hex(SETTING_DNS1 + " " + SHELL_DID_NOT_FINISH["English"])],
               timeout_ms=(GIVE_UP_BOUND + WAIT) * 1000)
    assert time.monotonic() - hung_command_started < GIVE_UP_BOUND, "the command was given up long after the limit"
    # The given-up command still runs: the second copy says it waits for it, and runs nothing meanwhile.
    waiting = [WAITING_FOR_GIVEN_UP["English"].format(seconds) for seconds in range(OUTLIVING_THE_LIMIT_S + WAIT)]
    box.driver(["wait-status", box.status_hex(*waiting)], exe=second_exe)
    assert box.netsh_runs() == [], "a command ran while the given-up one still ran"
    # The first copy's failure stays on screen for a while; its window then closes by itself.
    assert box.wait_exit(first) == 6
    box.driver(["wait-status", box.status_hex(FINISHED)], "wait-enabled", "close", exe=second_exe,
               timeout_ms=(OUTLIVING_THE_LIMIT_S + WAIT) * 1000)
    assert box.wait_exit(second) == 0
    # The given-up command ended (and acted) before the second copy's first command.
    runs = box.netsh_runs()
    assert [run.step for run in runs[:2]] == ["dns1", "gateway"]
    assert THREE_LINES[1][2].encode() in runs[0].command_line
    assert box.gateway() == THREE_LINES[2][1]
