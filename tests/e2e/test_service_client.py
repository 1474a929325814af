"""The window and /LINE against the service's pipe name: a program that is not the registered Linepick service
holds it (as any program can while the service is stopped). The window sends it nothing, says so, and goes on as
when no service answers: its own Linepick.ini, its own switch or the rights prompt."""
from harness import START_GATEWAY, THREE_LINES, ini, wait_until
from texts import FINISHED, NEEDS_RIGHTS, SERVICE_NOT_VERIFIED

ALL_STEPS = ["gateway", "dns1", "dns2"]


def test_a_squatter_gets_nothing_and_an_administrators_click_switches_by_itself(sandbox):
    box = sandbox
    received = box.start_pipe_squatter()
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", ["wait-status", box.status_hex(SERVICE_NOT_VERIFIED["English"])], "state")[-1]
    assert [button["text"] for button in state["buttons"]] == [line[0] for line in THREE_LINES], "its own lines"
    box.driver(["click", 2], ["wait-status", box.status_hex(FINISHED)], "wait-enabled")
    assert [run.step for run in box.netsh_runs()] == ALL_STEPS
    assert box.gateway() == THREE_LINES[2][1]
    assert wait_until(lambda: received() != []), "the window looked for the service"
    assert set(received()) == {0}, "the squatter received bytes"
    box.driver("close")
    assert box.wait_exit() == 0


def test_a_squatter_gets_nothing_from_a_standard_users_line(sandbox):
    box = sandbox
    received = box.start_pipe_squatter()
    box.write_config(ini(THREE_LINES))
    box.start_linepick("/LINE:3", restricted=True)
    assert box.wait_exit() == 10
    assert box.netsh_runs() == []
    assert box.gateway() == START_GATEWAY
    window = box.status_texts_by_process()[0]
    assert SERVICE_NOT_VERIFIED["English"] in window
    assert window[-1] == NEEDS_RIGHTS["English"]
    assert received() != [] and set(received()) == {0}, "the squatter received bytes"
