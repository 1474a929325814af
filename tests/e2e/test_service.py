"""The Linepick service end to end under Wine in a network namespace: /INSTALL from a folder, clients of its pipe
started from another folder with a Linepick.ini of their own, bad and silent clients, a client gone mid-switch,
an update, and /UNINSTALL.

The test bed runs the service with the same token as every other process and enforces no pipe DACL, so these
tests show the conversation and the install; the descriptor is checked with AccessCheck in tests/win, and
docs/security.md lists what only a real Windows PC shows.
"""
import shutil

import pytest

from harness import TOOLS_DIR, Sandbox, _json_lines, case, commands_for, ini, wait_until, windows_path

SERVICE_LINES = [
    ("Office fibre", "203.0.113.1", "203.0.113.53", "198.51.100.53"),
    ("Office backup", "198.51.100.1", "198.51.100.53", "203.0.113.54"),  # where the sandbox starts
    ("Office third", "203.0.113.254", "203.0.113.53", "203.0.113.54"),
]
# What a client's own folder says: never what runs.
CLIENT_LINES = [
    ("Mine A", "203.0.113.77", "203.0.113.78", "203.0.113.79"),
    ("Mine B", "198.51.100.77", "198.51.100.78", "198.51.100.79"),
    ("Mine C", "203.0.113.200", "203.0.113.201", "203.0.113.202"),
]
INSTALL_DONE = 0
# Statuses of a switch (the indices of the program's messages).
MSG_SETTING_GATEWAY = 1


# The service manager starts a service with the system's environment as it read it at its own start, not the
# caller's: the stand-in network shell and its record reach the service through the prefix's system environment
# (this prefix is the service tests' own), set before Wine starts again.
SYSTEM_ENVIRONMENT = "HKLM\\System\\CurrentControlSet\\Control\\Session Manager\\Environment"


def service_sandbox(netsh_delay_ms=0):
    """A sandbox whose service will see the stand-in network shell, each of its runs taking netsh_delay_ms."""
    sandbox = Sandbox(service=True)
    try:
        with sandbox.preparing():
            for name, value in (("LINEPICK_FAKE_NETSH_LOG", windows_path(sandbox.netsh_log)),
                                ("WINEDLLOVERRIDES", sandbox.environment()["WINEDLLOVERRIDES"]),
                                ("LINEPICK_FAKE_NETSH_DELAY_MS", str(netsh_delay_ms))):
                sandbox.reg("add", SYSTEM_ENVIRONMENT, "/v", name, "/d", value, "/f")
            sandbox._stop_server()
            sandbox.wine_quiet("--warm-up")
        yield sandbox
    finally:
        # Whatever the test did, the prefix keeps no service and no install folder for the next test.
        sandbox.wine_quiet(sandbox.exe, "/UNINSTALL", check=False)
        sandbox.wine_quiet("sc", "delete", "Linepick", check=False)
        shutil.rmtree(install_folder(sandbox), ignore_errors=True)
        sandbox.close()


@pytest.fixture
def box():
    yield from service_sandbox()


@pytest.fixture
def slow_box():
    yield from service_sandbox(netsh_delay_ms=6000)


def install_folder(sandbox):
    return sandbox.prefix / "drive_c" / "Program Files" / "Linepick"


class Client:
    """service_client.exe copied into a folder of its own, beside a Linepick.ini of its own."""

    def __init__(self, sandbox):
        self.sandbox = sandbox
        self.dir = sandbox.dir / "client"
        self.dir.mkdir(exist_ok=True)
        self.exe = self.dir / "service_client.exe"
        shutil.copy2(TOOLS_DIR / "service_client.exe", self.exe)
        (self.dir / "Linepick.ini").write_bytes(ini(CLIENT_LINES).replace("\n", "\r\n").encode("ascii"))
        self.count = 0

    def _log(self):
        self.count += 1
        return self.dir / f"client-{self.count}.log"

    def run(self, *args):
        """Runs the client to its end: its exit code and its records."""
        log = self._log()
        code = self.sandbox.wine_quiet(self.exe, *args, env={"LINEPICK_SERVICE_CLIENT_LOG": windows_path(log)},
                                       check=False)
        if args[0] != "restricted" and not log.exists():
            # Its first step records its token: a client that recorded nothing never ran, which only Wine does.
            self.sandbox.note_wine_ended(f"service_client {args[0]} ended with {code} before its first step")
        return code, _json_lines(log)

    def start(self, *args):
        """Starts the client; returns the process and the file of its records."""
        log = self._log()
        process = self.sandbox.wine_start(self.exe, *args, env={"LINEPICK_SERVICE_CLIENT_LOG": windows_path(log)})
        return process, log


def records_of(records, *kinds):
    """The records of the given kinds only (a run also records its token and its connection)."""
    return [r for r in records if r["kind"] in kinds]


def captions(records):
    lines = [r for r in records if r["kind"] == "lines"]
    assert lines, records
    return [bytes.fromhex(line["caption_hex"]).decode("utf-8") for line in lines[-1]["lines"]]


def switch_commands(sandbox):
    return [run.command_line for run in sandbox.netsh_runs()]


def install_from(sandbox, folder, config=None):
    """Copies the program (and config as its Linepick.ini, when given) into folder and runs /INSTALL there."""
    folder.mkdir(exist_ok=True)
    exe = folder / "Linepick.exe"
    shutil.copy2(sandbox.exe, exe)
    if config is not None:
        (folder / "Linepick.ini").write_bytes(config.replace("\n", "\r\n").encode("ascii"))
    return sandbox.wine_quiet(exe, "/INSTALL", check=False)


def test_installed_service_switches_its_own_lines_for_any_client_and_uninstall_leaves_nothing(box):
    share = box.dir / "share"
    with case("install"):
        assert install_from(box, share, ini(SERVICE_LINES)) == INSTALL_DONE
        folder = install_folder(box)
        assert (folder / "Linepick.exe").read_bytes() == box.exe.read_bytes()
        assert (folder / "Linepick.ini").read_bytes() == (share / "Linepick.ini").read_bytes()

    client = Client(box)
    with case("the lines are the service's"):
        code, records = client.run("lines")
        assert code == 0, records
        assert captions(records) == [line[0] for line in SERVICE_LINES]

    with case("a switch runs the service's values, never the client's (a standard user's token)"):
        code, records = client.run("lines")
        assert [line["marked"] for line in records[-1]["lines"]] == [False, True, False]
        box.forget_records()
        code, records = client.run("restricted", "switch", "1")
        assert code == 0, records
        assert records_of(records, "token") == [{"kind": "token", "administrator": False}], records
        assert records[-1]["kind"] == "end" and records[-1]["exit"] == 0, records
        # Before its end, the marks of the reading that decided it.
        assert records[-2] == {"kind": "marks", "marked": [True, False, False]}, records
        assert [r["message"] for r in records if r["kind"] == "status"][0] == MSG_SETTING_GATEWAY
        assert switch_commands(box) == commands_for(SERVICE_LINES[0])
        assert box.gateway() == SERVICE_LINES[0][1]
        code, records = client.run("lines")
        assert [line["marked"] for line in records[-1]["lines"]] == [True, False, False]

    with case("a number that names no line"):
        box.forget_records()
        code, records = client.run("switch", "4")
        assert code == 4, records
        assert switch_commands(box) == []

    with case("a silent client and a flood of bad bytes do not stop the next switch"):
        box.forget_records()
        silent, silent_log = client.start("silent")
        # A message ten times longer than any request. Left running beside what follows (the sandbox ends it).
        flooder, flood_log = client.start("flood", "60")
        code, records = client.run("raw", "0202ffffffff00")
        assert code == 0 and records[-1]["kind"] == "closed", records
        assert not [r for r in records if r["kind"] == "answer"], records
        code, records = client.run("switch", "3")
        assert code == 0, records
        assert switch_commands(box) == commands_for(SERVICE_LINES[2])
        assert box.wait_exit(silent) == 0
        assert [r["kind"] for r in _json_lines(silent_log)] == ["token", "connected", "closed"], _json_lines(silent_log)
        assert not [r for r in _json_lines(flood_log) if r["kind"] == "answer"], _json_lines(flood_log)

    with case("a client gone mid-switch: its switch ends whole and the lock is free"):
        box.forget_records()
        code, records = client.run("switch", "2", "vanish")
        assert [r["kind"] for r in records] == ["token", "connected", "status"], records
        assert wait_until(lambda: len(switch_commands(box)) == 3), switch_commands(box)
        assert switch_commands(box) == commands_for(SERVICE_LINES[1])
        box.forget_records()
        code, records = client.run("switch", "1")
        assert code == 0, records
        assert switch_commands(box) == commands_for(SERVICE_LINES[0])

    with case("install again from a folder with a new Linepick.ini: the service's lines follow it"):
        changed = [("Changed first", *SERVICE_LINES[0][1:])] + SERVICE_LINES[1:]
        assert install_from(box, box.dir / "share2", ini(changed)) == INSTALL_DONE
        code, records = client.run("lines")
        assert captions(records)[0] == "Changed first"

    with case("install again from a folder without one: the installed Linepick.ini stays"):
        assert install_from(box, box.dir / "share3") == INSTALL_DONE
        code, records = client.run("lines")
        assert captions(records)[0] == "Changed first"

    with case("uninstall"):
        assert box.wine_quiet(box.exe, "/UNINSTALL", check=False) == INSTALL_DONE
        assert not install_folder(box).exists()
        assert box.reg("query", "HKLM\\System\\CurrentControlSet\\Services\\Linepick", check=False) != 0


def test_a_stop_during_a_switch_lets_its_command_end_and_starts_no_further_one(slow_box):
    assert install_from(slow_box, slow_box.dir / "share", ini(SERVICE_LINES)) == INSTALL_DONE
    client = Client(slow_box)
    switching, log = client.start("switch", "1")
    # The gateway's status comes just before its command starts, which takes 6 s here: the stop comes during it.
    assert wait_until(lambda: any(r["kind"] == "status" for r in _json_lines(log))), _json_lines(log)
    slow_box.wine_quiet("sc", "stop", "Linepick", check=False)
    # A stop is not a close of the window: the line may be set only in part, and that has its own exit code.
    assert slow_box.wait_exit(switching) == 12, _json_lines(log)
    assert _json_lines(log)[-1] == {"kind": "end", "end": 6, "exit": 12}
    assert switch_commands(slow_box) == commands_for(SERVICE_LINES[0])[:1]
    assert slow_box.gateway() == SERVICE_LINES[0][1]
    assert wait_until(lambda: client.run("probe")[0] == 100), "the service still answers after its stop"


def test_clients_that_keep_their_connections_and_ask_again_and_again_hold_no_place(box):
    assert install_from(box, box.dir / "share", ini(SERVICE_LINES)) == INSTALL_DONE
    client = Client(box)
    # Every place the service has (16), each asking for the lines every 4 s on its own connection.
    keeping, log = client.start("keepalive", "16", "4000")
    assert wait_until(lambda: any(r["kind"] == "keepalive" for r in _json_lines(log)), 30), _json_lines(log)
    assert box.wait_exit(keeping) == 0
    # Each connection was served its one request, then closed: no place stays taken.
    assert records_of(_json_lines(log), "keepalive") == [{"kind": "keepalive", "answered": [1] * 16}]
    code, records = client.run("switch", "1")
    assert code == 0, records
    assert switch_commands(box) == commands_for(SERVICE_LINES[0])


def test_uninstall_run_from_the_install_folder_removes_the_service_and_leaves_its_exe_to_the_next_restart(box):
    assert install_from(box, box.dir / "share", ini(SERVICE_LINES)) == INSTALL_DONE
    installed = install_folder(box) / "Linepick.exe"
    assert box.wine_quiet(installed, "/UNINSTALL", check=False) == 27
    assert box.reg("query", "HKLM\\System\\CurrentControlSet\\Services\\Linepick", check=False) != 0
    assert not (install_folder(box) / "Linepick.ini").exists()
    assert box.reg("query", "HKLM\\System\\CurrentControlSet\\Control\\Session Manager", "/v",
                   "PendingFileRenameOperations", check=False) == 0
