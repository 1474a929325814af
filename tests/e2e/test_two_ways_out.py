"""A PC with two ways out (Ethernet to one line's router, Wi-Fi to another's, each with a default route): a
switch is finished only when the line's gateway carries the traffic; the program changes interface metrics only (the
line's connection lowered, another line's connection given its automatic metric back) and says so when the traffic
still goes the other way. The stand-in network shell keeps each link's interface metric apart from its route's own
metric, as Windows adds them."""
import pytest

from harness import case, ini, metric_command
from texts import FINISHED, PROMO_TEXT, SETTING_DNS1, SETTING_GATEWAY, TRAFFIC_ELSEWHERE

LINES = [("Line 1", "203.0.113.1", "", ""), ("Line 2", "198.51.100.1", "", "")]
ETH_CARRIES = TRAFFIC_ELSEWHERE["English"].format("ETH (203.0.113.1)")
ETH_AUTOMATIC = metric_command(b"ETH", b"automatic")
WIFI_AUTOMATIC = metric_command(b"WIFI", b"automatic")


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
        # ETH carries line 1: it gets its automatic metric back first, then WIFI goes first.
        assert [run.command_line for run in box.netsh_runs()] == [ETH_AUTOMATIC, metric_command(b"WIFI")]
        assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, ETH_CARRIES]
        assert (box.link_metric("ETH"), box.link_metric("WIFI")) == ("25", "50")

    with case("the metric puts WIFI first"):
        box.forget_records()
        box.start_linepick("/NOAUTOEXIT", "/LINE:2")
        state = box.driver("wait-window", ["wait-status", box.status_hex(FINISHED, ETH_CARRIES)], "wait-enabled",
                           "state")[-1]
        assert state["status"] == FINISHED
        assert [button["image"] for button in state["buttons"]] == [False, True]
        assert [run.command_line for run in box.netsh_runs()] == [ETH_AUTOMATIC, metric_command(b"WIFI")]
        assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, FINISHED]
        # ETH keeps its gateway and its (automatic) metric; WIFI's route: its own 0 plus interface metric 1.
        assert (box.link_gateway("ETH"), box.link_metric("ETH")) == ("203.0.113.1", "25")
        assert (box.link_gateway("WIFI"), box.link_metric("WIFI")) == ("198.51.100.1", "1")
        box.driver("close")
        assert box.wait_exit() == 0


@pytest.mark.sandbox(two_ways=True)
def test_the_laptop_switches_back_and_forth_each_time_finished(sandbox):
    box = sandbox
    box.write_config(ini(LINES, connection=None))
    steps = [
        # line, the commands it runs, then the metrics of ETH's and WIFI's default routes
        ("2", [ETH_AUTOMATIC, metric_command(b"WIFI")], ("25", "1")),
        # WIFI, lowered for line 2, gets its automatic metric back: ETH's route wins again, ETH itself unchanged.
        ("1", [WIFI_AUTOMATIC], ("25", "50")),
        ("2", [ETH_AUTOMATIC, metric_command(b"WIFI")], ("25", "1")),
        ("1", [WIFI_AUTOMATIC], ("25", "50")),
    ]
    for number, (line, runs, metrics) in enumerate(steps, 1):
        with case(f"switch {number}: line {line}"):
            box.forget_records()
            box.start_linepick(f"/LINE:{line}")
            assert box.wait_exit() == 0
            assert [run.command_line for run in box.netsh_runs()] == runs
            assert box.status_texts_since(PROMO_TEXT)[-1] == FINISHED
            assert (box.link_metric("ETH"), box.link_metric("WIFI")) == metrics


@pytest.mark.sandbox(two_ways=True)
def test_a_split_tunnel_and_a_host_route_do_not_decide_where_the_traffic_goes(sandbox):
    box = sandbox
    box.write_config(ini(LINES, connection=None))
    # Through WIFI's router: a split tunnel's network and a host route for the address an earlier check probed.
    box.add_route("8.8.8.0/24", "198.51.100.1", "WIFI")
    box.add_route("8.8.8.8/32", "198.51.100.1", "WIFI")
    box.start_linepick("/NOAUTOEXIT")
    assert marks(box) == [True, False]
    box.driver("close")
    assert box.wait_exit() == 0

    box.forget_records()
    box.start_linepick("/LINE:1")
    assert box.wait_exit() == 0
    assert box.netsh_runs() == []
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, FINISHED]
