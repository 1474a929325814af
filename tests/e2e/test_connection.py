"""The connection a switch changes is the adapter that carries its name, wherever the system lists it; a
name that no adapter carries runs nothing; a system that reports the new gateway a moment late gets one
command, not several."""
import pytest

from harness import TWO_ADAPTER_GATEWAYS, ini
from texts import FINISHED, GATEWAY_FAILED, NO_CONNECTION, PROMO_TEXT, SETTING_DNS1, SETTING_DNS2, SETTING_GATEWAY

WLAN_GATEWAY, ETHERNET_GATEWAY = TWO_ADAPTER_GATEWAYS["WLAN"], TWO_ADAPTER_GATEWAYS["Ethernet"]
TWO_ADAPTERS = pytest.mark.sandbox(two_adapters=True)


def configured(box, line, connection):
    box.write_config(ini([line], connection=connection))
    return box


def switch(box, *expected_status):
    box.start_linepick("/NOAUTOEXIT")
    return box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(*expected_status)],
                      "wait-enabled", "state")[-1]


@TWO_ADAPTERS
@pytest.mark.parametrize("connection, gateway", [
    pytest.param("Ethernet", "203.0.113.254", id="same_case"),
    pytest.param("eTHERNET", "198.51.100.254", id="other_case"),  # Windows compares connection names ignoring case
])
def test_the_named_second_adapter_is_switched_and_confirmed_at_once(sandbox, connection, gateway):
    box = configured(sandbox, ("Line", gateway, "", ""), connection)
    state = switch(box, FINISHED, GATEWAY_FAILED)
    assert state["status"] == FINISHED
    assert [run.step for run in box.netsh_runs()] == ["gateway"], "confirmed at the first read"
    assert box.link_gateway("Ethernet") == gateway
    assert box.link_gateway("WLAN") == WLAN_GATEWAY, "the other adapter is untouched"


@TWO_ADAPTERS
def test_named_adapter_already_on_the_gateway_needs_no_command(sandbox):
    # The first adapter is on another gateway; only the named one counts.
    box = configured(sandbox, ("Line", ETHERNET_GATEWAY, "203.0.113.53", ""), "Ethernet")
    state = switch(box, FINISHED)
    assert [run.step for run in box.netsh_runs()] == ["dns1"]
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED]
    assert state["status"] == FINISHED
    assert (box.link_gateway("WLAN"), box.link_gateway("Ethernet")) == (WLAN_GATEWAY, ETHERNET_GATEWAY)


@TWO_ADAPTERS
def test_first_adapter_on_the_gateway_does_not_count_for_the_named_one(sandbox):
    box = configured(sandbox, ("Line", WLAN_GATEWAY, "", ""), "Ethernet")
    switch(box, FINISHED)
    assert [run.step for run in box.netsh_runs()] == ["gateway"]
    assert box.link_gateway("Ethernet") == WLAN_GATEWAY


@TWO_ADAPTERS
@pytest.mark.parametrize("connection", ["LAN", "Ethernet 2", "Ether"], ids=["LAN", "Ethernet_2", "Ether"])
def test_a_name_no_adapter_carries_runs_nothing_and_the_window_stays(sandbox, connection):
    box = configured(sandbox, ("Line", "203.0.113.254", "203.0.113.53", "203.0.113.54"), connection)
    expect_no_connection(box, connection)


def expect_no_connection(box, connection):
    # Without /NOAUTOEXIT: the window would close after a finished switch, but not after this.
    box.start_linepick()
    missing = NO_CONNECTION["English"].format(connection)
    state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(missing)],
                       "wait-enabled", "state")[-1]
    assert state["status"] == missing
    assert all(button["enabled"] for button in state["buttons"])
    assert box.netsh_runs() == []
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, missing]
    assert (box.link_gateway("WLAN"), box.link_gateway("Ethernet")) == (WLAN_GATEWAY, ETHERNET_GATEWAY)
    assert box.linepick.poll() is None, "the window stays open"
    box.driver("close")
    assert box.wait_exit() == 0


@pytest.mark.alone  # the route comes 1 s after the command, within the program's 2 s
def test_a_gateway_reported_a_second_after_the_command_needs_one_run(sandbox):
    box = sandbox
    box.write_config(ini([("Line", "203.0.113.1", "", "")]))
    box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_APPLY_AFTER_MS": "1000"})
    state = box.driver("wait-window", ["click", 0],
                       ["wait-status", box.status_hex(FINISHED, GATEWAY_FAILED)], "wait-enabled",
                       "state")[-1]
    assert state["status"] == FINISHED
    assert [run.step for run in box.netsh_runs()] == ["gateway"]
    assert box.gateway() == "203.0.113.1"
