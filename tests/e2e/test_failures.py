"""A step that does not take: the gateway never confirmed, a DNS command that fails. The window says so
and stays open."""
import pytest

from harness import START_GATEWAY, THREE_LINES, ini
from texts import DNS_FAILED, FINISHED, GATEWAY_ATTEMPTS, GATEWAY_FAILED, PROMO_TEXT, SETTING_GATEWAY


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
