"""A PC with two ways out (Ethernet to one line's router, Wi-Fi to another's, each with a default route): a
switch is finished only when the line's gateway carries the traffic; the program changes only the chosen
connection (its interface metric) and says so when the traffic still goes the other way."""
import pytest

from harness import case, ini, metric_command
from texts import FINISHED, PROMO_TEXT, SETTING_DNS1, SETTING_GATEWAY, TRAFFIC_ELSEWHERE

LINES = [("Line 1", "203.0.113.1", "", ""), ("Line 2", "198.51.100.1", "", "")]
ETH_CARRIES = TRAFFIC_ELSEWHERE["English"].format("ETH (203.0.113.1)")


def marks(box):
    state = box.driver("wait-window", "state")[1]
    return [button["image"] for button in state["buttons"]]


@pytest.mark.sandbox(two_ways=True)
def test_a_line_on_the_second_connection_carries_the_traffic_or_fails_with_8(sandbox):
    box = sandbox
    box.write_config(ini(LINES, connection=None))
    # Both connections report their line's gateway; only ETH's route carries the traffic.
    box.start_linepick("/NOAUTOEXIT")
    assert marks(box) == [True, False]
    box.driver("close")
    assert box.wait_exit() == 0

    with case("the metric changes nothing"):
        box.forget_records()
        box.start_linepick("/LINE:2", env={"LINEPICK_FAKE_NETSH_APPLY": "0"})
        assert box.wait_exit() == 8
        assert [run.command_line for run in box.netsh_runs()] == [metric_command(b"WIFI")]
        assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, ETH_CARRIES]
        assert (box.link_metric("ETH"), box.link_metric("WIFI")) == ("25", "50")

    with case("the metric puts WIFI first"):
        box.forget_records()
        box.start_linepick("/NOAUTOEXIT", "/LINE:2")
        state = box.driver("wait-window", ["wait-status", box.status_hex(FINISHED, ETH_CARRIES)], "wait-enabled",
                           "state")[-1]
        assert state["status"] == FINISHED
        assert [button["image"] for button in state["buttons"]] == [False, True]
        assert [run.command_line for run in box.netsh_runs()] == [metric_command(b"WIFI")]
        assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, FINISHED]
        # Only the chosen connection changed: ETH keeps its gateway and metric.
        assert (box.link_gateway("ETH"), box.link_metric("ETH")) == ("203.0.113.1", "25")
        assert (box.link_gateway("WIFI"), box.link_metric("WIFI")) == ("198.51.100.1", "2")
        box.driver("close")
        assert box.wait_exit() == 0
