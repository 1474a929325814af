"""Who switches when no service answers: a process with the Administrators group switches itself; one without it
(a standard user's, here a token whose Administrators group is deny-only) starts a copy for the line through the
rights prompt and tells that copy's outcome.

Wine's "runas" starts the copy at once, with no prompt and with the caller's own token: the copy has no more rights
than its caller. So here the copy, told it was started through the prompt, says it needs rights and asks no
further; what a granted prompt gives (the copy switching with an administrator's token) only a real Windows PC
shows (docs/security.md)."""
import subprocess

import pytest

from harness import START_GATEWAY, THREE_LINES, WAIT, ini, wait_until
from texts import NEEDS_RIGHTS, PRODUCT_KEY

ALL_STEPS = ["gateway", "dns1", "dns2"]


def running_copies(box):
    """The copies of the program running now in this sandbox's own network namespace (Wine shows each process's
    Windows command line), never another test's."""
    found = subprocess.run(["pgrep", "-f", r"Linepick\.exe"], stdout=subprocess.PIPE, text=True)
    here = subprocess.run(["ip", "netns", "pids", box.namespace], stdout=subprocess.PIPE, text=True)
    return len(set(found.stdout.split()) & set(here.stdout.split()))


def wait_exit_with_at_most_one_copy(box):
    """The window's exit code. A copy that asks for rights again starts copies without end, each waiting for the
    next: the test fails as soon as a third runs, not after the wait's bound."""
    most = 0

    def ended():
        nonlocal most
        most = max(most, running_copies(box))
        return box.linepick.poll() is not None or most > 2

    wait_until(ended, WAIT)
    assert most <= 2, "the copy started through the prompt asked for rights again"
    return box.wait_exit()


def test_a_process_with_the_administrators_group_switches_itself(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/LINE:3")
    assert box.wait_exit() == 0
    runs = box.netsh_runs()
    assert [run.step for run in runs] == ALL_STEPS
    assert all(run.administrators for run in runs), "the network shell ran with the rights it needs"
    assert len(box.status_texts_by_process()) == 1, "no copy was started"
    assert box.gateway() == THREE_LINES[2][1]


@pytest.mark.parametrize("language, lang_index", [pytest.param("English", 3, id="english"),
                                                  pytest.param("Simplified", 1, id="simplified_chinese")])
def test_a_standard_users_line_starts_one_copy_through_the_prompt(sandbox, language, lang_index):
    box = sandbox
    box.reg("add", PRODUCT_KEY, "/v", "LangIndex", "/t", "REG_DWORD", "/d", str(lang_index), "/reg:32", "/f")
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/LINE:3", restricted=True)
    assert wait_exit_with_at_most_one_copy(box) == 10
    assert box.netsh_runs() == [], "no command ran without the rights"
    assert box.gateway() == START_GATEWAY
    # The window and the one copy it started; the copy, itself without rights, asked no further.
    windows = box.status_texts_by_process()
    assert len(windows) == 2
    for texts in windows:
        assert texts[-1] == NEEDS_RIGHTS[language]


def test_a_standard_users_click_tells_a_refused_switch_and_keeps_the_window(sandbox):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/NOAUTOEXIT", restricted=True)
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(NEEDS_RIGHTS["English"])], "wait-enabled")
    assert box.netsh_runs() == []
    assert box.gateway() == START_GATEWAY
    windows = box.status_texts_by_process()
    assert len(windows) == 2, "the click started one copy for the line"
    assert windows[0][-1] == NEEDS_RIGHTS["English"]
    assert box.linepick.poll() is None, "a click's refused switch leaves the window open"
    box.driver("close")
    assert box.wait_exit() == 0
