"""The connection a switch changes is the adapter that carries its name, wherever the system lists it; a
name that no adapter carries runs nothing; a system that reports the new gateway a moment late gets one
command, not several. A Linepick.ini that names no connection leaves it to each line: the adapter on whose
network the line's gateway lies, or for a line without one the adapter with the default route."""
import subprocess

import pytest

from harness import TWO_ADAPTER_GATEWAYS, case, commands_for, ini, metric_command
from texts import (FINISHED, GATEWAY_FAILED, NO_CONNECTION, NONE_REACHES_GATEWAY, NOT_CONNECTED, PROMO_TEXT,
                   SETTING_DNS1, SETTING_DNS2, SETTING_GATEWAY)

WLAN_GATEWAY, ETHERNET_GATEWAY = TWO_ADAPTER_GATEWAYS["WLAN"], TWO_ADAPTER_GATEWAYS["Ethernet"]
TWO_ADAPTERS = pytest.mark.sandbox(two_adapters=True)
# WLAN on 198.51.100.0/24, Ethernet on 203.0.113.0/24; Ethernet's default route has the lower metric.
APART_ADAPTERS = pytest.mark.sandbox(apart_adapters=True)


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


# --- The connection left to each line -------------------------------------------------------------

def expected_commands(line, adapter):
    """The commands a switch to line runs on adapter when its gateway is confirmed at the first read. On WLAN the
    route of Ethernet (the lower metric) still carries the traffic then: WLAN's interface metric goes first."""
    gateway, dns1, dns2 = commands_for(line, adapter.encode())
    _, _, has_dns1, has_dns2 = line
    metric = [metric_command(adapter.encode())] if adapter == "WLAN" else []
    return [gateway] + metric + ([dns1] if has_dns1 else []) + ([dns2] if has_dns1 and has_dns2 else [])


def gateways(box):
    return box.link_gateway("WLAN"), box.link_gateway("Ethernet")


# (connection as Linepick.ini gives it: None for no [MAIN] section; the line; the adapter its commands name)
@APART_ADAPTERS
@pytest.mark.parametrize("connection, line, adapter", [
    pytest.param(None, ("Line", "203.0.113.254", "203.0.113.53", "203.0.113.54"), "Ethernet",
                 id="no_name_the_second_adapters_network"),
    pytest.param("*", ("Line", "198.51.100.254", "198.51.100.53", ""), "WLAN", id="star_the_first_adapters_network"),
    pytest.param("", ("Line", "198.51.100.254", "", ""), "WLAN", id="empty_name_the_first_adapters_network"),
])
def test_an_unnamed_connection_is_the_adapter_on_the_gateways_network(sandbox, connection, line, adapter):
    box = configured(sandbox, line, connection)
    state = switch(box, FINISHED, GATEWAY_FAILED)
    assert state["status"] == FINISHED
    assert [run.command_line for run in box.netsh_runs()] == expected_commands(line, adapter)
    other = "WLAN" if adapter == "Ethernet" else "Ethernet"
    assert box.link_gateway(adapter) == line[1]
    assert box.link_gateway(other) == TWO_ADAPTER_GATEWAYS[other], "the other adapter is untouched"


@APART_ADAPTERS
@pytest.mark.parametrize("connection, adapter", [
    pytest.param(None, "Ethernet", id="unnamed_the_default_route_with_the_lower_metric"),
    pytest.param("WLAN", "WLAN", id="a_named_connection_still_wins"),
])
def test_a_dns_only_line_names_the_adapter_with_the_default_route_or_the_named_one(sandbox, connection, adapter):
    line = ("DNS only", "", "203.0.113.53", "")
    box = configured(sandbox, line, connection)
    assert switch(box, FINISHED, GATEWAY_FAILED)["status"] == FINISHED
    assert [run.command_line for run in box.netsh_runs()] == [commands_for(line, adapter.encode())[1]]
    assert gateways(box) == (WLAN_GATEWAY, ETHERNET_GATEWAY)


@APART_ADAPTERS
def test_a_named_connection_wins_over_the_adapter_on_the_gateways_network(sandbox):
    # The gateway lies on Ethernet's network, but WLAN is named: the commands name WLAN, where the gateway
    # cannot be set (not on its network; the stand-in shell leaves the route as it is), and Ethernet stays.
    line = ("Line", "203.0.113.254", "", "")
    box = configured(sandbox, line, "WLAN")
    box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_APPLY": "0"})
    state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(FINISHED, GATEWAY_FAILED)],
                       "wait-enabled", "state")[-1]
    assert state["status"] == GATEWAY_FAILED
    runs = box.netsh_runs()
    assert runs and all(run.command_line == commands_for(line, b"WLAN")[0] for run in runs)
    assert gateways(box) == (WLAN_GATEWAY, ETHERNET_GATEWAY)


def stops_before_any_command(box, text, line_number=None):
    """Starts the program (with /LINE when line_number is given, else a click) and expects text, no
    command, the window left open after a click and exit code 3 with /LINE."""
    if line_number is None:
        box.start_linepick()
        state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(text)], "wait-enabled",
                           "state")[-1]
        assert state["status"] == text
        assert box.linepick.poll() is None, "the window stays open"
        box.driver("close")
        assert box.wait_exit() == 0
    else:
        box.start_linepick(f"/LINE:{line_number}")
        assert box.wait_exit() == 3
        assert box.status_texts()[-1] == text
    assert box.netsh_runs() == []
    assert box.status_texts_since(PROMO_TEXT) == [SETTING_GATEWAY, text]


@APART_ADAPTERS
@pytest.mark.parametrize("how", ["click", "line_request"])
def test_a_gateway_on_no_adapters_network_runs_nothing(sandbox, how):
    box = configured(sandbox, ("Line", "192.0.2.1", "192.0.2.53", ""), None)
    stops_before_any_command(box, NONE_REACHES_GATEWAY["English"].format("192.0.2.1"),
                             None if how == "click" else 1)
    assert gateways(box) == (WLAN_GATEWAY, ETHERNET_GATEWAY)


@APART_ADAPTERS
@pytest.mark.parametrize("language, env", [
    pytest.param("English", {}, id="English"),
    pytest.param("Simplified", {"LANG": "zh_CN.GBK"}, id="Simplified"),
])
def test_a_named_connection_whose_link_is_down_runs_nothing_and_says_so(sandbox, language, env):
    box = configured(sandbox, ("Line", "203.0.113.254", "203.0.113.53", ""), "Ethernet")
    subprocess.run(["ip", "-n", box.namespace, "link", "set", "Ethernet", "down"], stdin=subprocess.DEVNULL,
                   check=True)
    text = NOT_CONNECTED[language].format("Ethernet")
    box.start_linepick("/LINE:1", env=env)
    assert box.wait_exit() == 3
    assert box.netsh_runs() == []
    assert box.status_texts()[-1] == text
    assert box.link_gateway("WLAN") == WLAN_GATEWAY


@APART_ADAPTERS
def test_at_start_only_the_line_whose_route_carries_the_traffic_is_marked(sandbox):
    lines = [
        ("On WLAN", WLAN_GATEWAY, "", ""),
        ("On Ethernet", ETHERNET_GATEWAY, "", ""),
        ("Elsewhere on WLAN", "198.51.100.7", "", ""),
        ("On no network", "192.0.2.1", "", ""),
        ("DNS only", "", "203.0.113.53", ""),
    ]
    box = sandbox
    # Both adapters report their line's gateway, but Ethernet's default route (the lower metric) carries the
    # traffic: only its line is marked, named or not; named WLAN, no line is. One sandbox for all: each case is
    # one start of the program, far cheaper than a namespace and prefix.
    for connection, marked in [("*", [False, True, False, False, False]),
                               ("Ethernet", [False, True, False, False, False]),
                               ("WLAN", [False, False, False, False, False])]:
        with case(connection):
            box.forget_records()
            box.write_config(ini(lines, connection=connection))
            box.start_linepick()
            state = box.driver("wait-window", "state")[1]
            assert [button["image"] for button in state["buttons"]] == marked
            box.driver("close")
            assert box.wait_exit() == 0
