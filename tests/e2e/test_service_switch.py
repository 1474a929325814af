"""A standard user's window and /LINE through the installed Linepick service: /INSTALL from the admin's folder,
then a client with a token whose Administrators group is deny-only, started from another folder with a different
Linepick.ini. The client shows the service's lines and marks, and every command carries the service's values,
never the client's; the service is removed again at the end (the prefix serves other tests)."""
import os
import shutil
import signal
import subprocess

import pytest

from harness import START_GATEWAY, THREE_LINES, Sandbox, case, ini, metric_command, wait_until, windows_path
from texts import FINISHED, NO_LINE, SERVICE_STOPPED_ANSWERING, SERVICE_STOPPED_MID_SWITCH, SETTING_GATEWAY

# The client's own file: other captions, other values, another connection. Nothing of it may reach a command.
CLIENT_LINES = [("Client " + text, "192.0.2.77", "192.0.2.53", "") for text, *_ in THREE_LINES]


# The service manager starts a service with the system's environment, not the caller's: the stand-in network
# shell and its record reach the service through the prefix's system environment (the service tests' own prefix).
SYSTEM_ENVIRONMENT = "HKLM\\System\\CurrentControlSet\\Control\\Session Manager\\Environment"


def installed_service(box, lines, shell_settings, client_lines=CLIENT_LINES):
    """Installs the service in box from its folder with lines, shell_settings in its environment, and puts a client
    folder with client_lines beside it; then yields box. The prefix keeps no service or install folder after it."""
    shell_settings = {"LINEPICK_FAKE_NETSH_DELAY_MS": "0", **shell_settings}
    try:
        with box.preparing():
            for name, value in (("LINEPICK_FAKE_NETSH_LOG", windows_path(box.netsh_log)),
                                ("WINEDLLOVERRIDES", box.environment()["WINEDLLOVERRIDES"]), *shell_settings.items()):
                box.reg("add", SYSTEM_ENVIRONMENT, "/v", name, "/d", value, "/f")
            # The service manager reads the system's environment as it starts: Wine again, with them in place.
            box._stop_server()
            box.wine_quiet("--warm-up")
            box._start_status_watch()
            box.write_config(lines)
            installed = box.wine_quiet(box.exe, "/INSTALL", check=False)
        assert installed == 0, "/INSTALL"
        client = box.dir / "client"
        client.mkdir()
        shutil.copy2(box.exe, client / "Linepick.exe")
        (client / "Linepick.ini").write_bytes(ini(client_lines, connection="Client LAN").replace("\n", "\r\n").encode())
        box.client_exe = client / "Linepick.exe"
        yield box
    finally:
        # Whatever the test did, the prefix keeps no service and no install folder for the next test.
        box.wine_quiet(box.exe, "/UNINSTALL", check=False)
        box.wine_quiet("sc", "delete", "Linepick", check=False)
        shutil.rmtree(box.prefix / "drive_c" / "Program Files" / "Linepick", ignore_errors=True)
        box.close()


@pytest.fixture
def service_box(request):
    """A sandbox with the service installed from its folder (THREE_LINES), and a client folder beside it. The
    parameter, when given, adds stand-in network shell settings to the service's environment."""
    yield from installed_service(Sandbox(service=True), ini(THREE_LINES), getattr(request, "param", {}))


def assert_service_commands(box, line):
    """The service's line was applied with the service's values and rights, none of the client's."""
    assert box.gateway() == line[1]
    runs = box.netsh_runs()
    assert [run.step for run in runs] == ["gateway", "dns1", "dns2"]
    for run in runs:
        assert b"192.0.2." not in run.command_line and b"Client" not in run.command_line, "the client's values"
        assert run.administrators, "the service ran the command"
    assert runs[0].command_line.endswith(f"gateway={line[1]} gwmetric=1".encode())


def test_a_standard_users_click_switches_through_the_service(service_box):
    box = service_box
    box.start_linepick("/NOAUTOEXIT", restricted=True, exe=box.client_exe)
    state = box.driver("wait-window", "state", exe=box.client_exe)[-1]
    assert [button["text"] for button in state["buttons"]] == [line[0] for line in THREE_LINES], "the service's lines"
    assert [button["image"] for button in state["buttons"]] == [False, True, False], "the service's mark"
    state = box.driver(["click", 2], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "state",
                       exe=box.client_exe)[-1]
    assert_service_commands(box, THREE_LINES[2])
    assert [button["image"] for button in state["buttons"]] == [False, False, True], "the mark follows"
    box.driver("close", exe=box.client_exe)
    assert box.wait_exit() == 0


@pytest.mark.parametrize("argument, code, gateway", [
    pytest.param("/LINE:1", 0, THREE_LINES[0][1], id="finished"),
    pytest.param("/LINE:9", 4, START_GATEWAY, id="no_such_line"),
])
def test_a_standard_users_line_switches_through_the_service(service_box, argument, code, gateway):
    box = service_box
    box.start_linepick(argument, restricted=True, exe=box.client_exe)
    assert box.wait_exit() == code
    if code == 0:
        assert_service_commands(box, THREE_LINES[0])
        assert box.status_texts()[-1] == FINISHED
    else:
        assert box.netsh_runs() == []
        assert box.status_texts()[-1] == NO_LINE.format(9)
        assert box.gateway() == gateway


def service_process_ids(box):
    """The Unix processes of this sandbox's running service (Wine shows a process's Windows command line); only
    those in its own network namespace, never another test's."""
    found = subprocess.run(["pgrep", "-f", r"Linepick\\Linepick.exe.*/SERVICE"], stdout=subprocess.PIPE, text=True)
    here = subprocess.run(["ip", "netns", "pids", box.namespace], stdout=subprocess.PIPE, text=True)
    return sorted(set(int(pid) for pid in found.stdout.split()) & set(int(pid) for pid in here.stdout.split()))


@pytest.mark.parametrize("service_box", [{"LINEPICK_FAKE_NETSH_DELAY_MS": "10000"}], indirect=True,
                         ids=["slow_shell"])
def test_a_service_gone_mid_switch_ends_the_line_with_11(service_box):
    box = service_box
    box.start_linepick("/LINE:3", restricted=True, exe=box.client_exe)
    # The service's gateway command runs (it takes 10 s): the service ends there.
    assert wait_until(lambda: SETTING_GATEWAY in box.status_texts(), 20), "the switch began"
    pids = service_process_ids(box)
    assert pids, "the service's process"
    for pid in pids:
        os.kill(pid, signal.SIGKILL)
    assert box.wait_exit() == 11
    assert box.status_texts()[-1] == SERVICE_STOPPED_ANSWERING["English"]
    # Wine's service manager does not see its service's process go: Wine starts again, and with it the service
    # (started automatically), which the fixture then removes.
    box._stop_server()
    box.wine_quiet("--warm-up")


@pytest.mark.parametrize("service_box", [{"LINEPICK_FAKE_NETSH_DELAY_MS": "10000"}], indirect=True,
                         ids=["slow_shell"])
@pytest.mark.parametrize("started_by", ["line", "click"])
def test_a_service_stopped_mid_switch_is_told_as_such_never_as_success(service_box, started_by):
    box = service_box
    if started_by == "line":
        box.start_linepick("/LINE:3", restricted=True, exe=box.client_exe)
    else:
        box.start_linepick(restricted=True, exe=box.client_exe)
        box.driver("wait-window", ["click", 2], exe=box.client_exe)
    # The service's gateway command runs (it takes 10 s): the stop comes during it.
    assert wait_until(lambda: SETTING_GATEWAY in box.status_texts(), 20), "the switch began"
    box.wine_quiet("sc", "stop", "Linepick", check=False)
    stopped = SERVICE_STOPPED_MID_SWITCH["English"]
    if started_by == "line":
        assert box.wait_exit() == 12
        assert box.status_texts()[-1] == stopped
    else:
        box.driver(["wait-status", box.status_hex(stopped)], "wait-enabled", exe=box.client_exe)
        assert box.linepick.poll() is None, "the window stays open, as after a failure"
        box.driver("close", exe=box.client_exe)
        assert box.wait_exit() == 0
    assert [run.step for run in box.netsh_runs()] == ["gateway"], "no command after the stop"


# The laptop with two ways out (test_two_ways_out.py), its lines in the service's file.
TWO_WAYS_LINES = [("Line 1", "203.0.113.1", "", ""), ("Line 2", "198.51.100.1", "", "")]


@pytest.fixture
def two_ways_service_box():
    """The service installed with TWO_WAYS_LINES on a PC whose ETH and WIFI each carry a default route; the stand-in
    network shell applies interface metrics as Windows adds them, for the service too."""
    box = Sandbox(service=True, two_ways=True)
    yield from installed_service(box, ini(TWO_WAYS_LINES, connection=None),
                                 {"LINEPICK_FAKE_NETSH_METRICS": windows_path(box.interface_metrics)})


def test_a_switch_through_the_service_gives_another_lines_connection_its_automatic_metric_back(two_ways_service_box):
    box = two_ways_service_box
    steps = [
        # line, the commands the service runs, then the metrics of ETH's and WIFI's default routes
        ("2", [metric_command(b"ETH", b"automatic"), metric_command(b"WIFI")], ("25", "1")),
        # WIFI, lowered for line 2, gets its automatic metric back: ETH's route wins again.
        ("1", [metric_command(b"WIFI", b"automatic")], ("25", "50")),
    ]
    for number, (line, runs, metrics) in enumerate(steps, 1):
        with case(f"switch {number}: line {line}"):
            box.forget_records()
            box.start_linepick(f"/LINE:{line}", restricted=True, exe=box.client_exe)
            assert box.wait_exit() == 0
            assert [run.command_line for run in box.netsh_runs()] == runs
            assert all(run.administrators for run in box.netsh_runs()), "the service ran the commands"
            assert box.status_texts()[-1] == FINISHED
            assert (box.link_metric("ETH"), box.link_metric("WIFI")) == metrics

    with case("a click: the marks the service sent with its end"):
        box.start_linepick("/NOAUTOEXIT", restricted=True, exe=box.client_exe)
        state = box.driver("wait-window", "state", exe=box.client_exe)[-1]
        assert [button["image"] for button in state["buttons"]] == [True, False]
        state = box.driver(["click", 1], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "state",
                           exe=box.client_exe)[-1]
        assert [button["image"] for button in state["buttons"]] == [False, True]
        box.driver("close", exe=box.client_exe)
        assert box.wait_exit() == 0
