"""The Windows Installer package end to end under Wine: a silent install with the office's Linepick.ini, a standard
user's click through the installed service, the Event Log texts of that switch, /INSTALL and /UNINSTALL against the
package's service, an upgrade that keeps an edited Linepick.ini, a refused downgrade, the package refused where
/INSTALL put the service, and an uninstall that leaves nothing.

The packages are made from this build's Linepick.exe by cmake/pack_msi.py, once as this version and once as a newer
one. Wine's msiexec gives an exit code cut to 8 bits: a refused install (1603 on Windows) ends with 67 here. The Event
Log's texts reach only Wine's "eventlog" debug channel, printed by the process that started the prefix's services:
the fixture starts the prefix with that channel on and keeps what the services print; what Event Viewer would show
is checked in tests/win (EventMessagesTest).
"""
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import pytest

from harness import LINEPICK_EXE, SOURCE_DIR, THREE_LINES, Sandbox, ini, wait_until, windows_path
from texts import FINISHED

SYSTEM_ENVIRONMENT = "HKLM\\System\\CurrentControlSet\\Control\\Session Manager\\Environment"
SERVICE_KEY = "HKLM\\System\\CurrentControlSet\\Services\\Linepick"
EVENT_SOURCE_KEY = "HKLM\\System\\CurrentControlSet\\Services\\EventLog\\Application\\Linepick"
UPGRADE_CODE = "EA4D7181-5E15-4E7E-9941-9EC31E40CB5C"
MSI_REFUSED = 1603 & 0xFF  # as Wine's msiexec reports it
INSTALLED_BY_PACKAGE = 28
EVENTLOG_INFORMATION_TYPE = 4
OFFICE_LINES = [("Office fibre", "203.0.113.1", "203.0.113.53", "198.51.100.53"),
                ("Office backup", "198.51.100.1", "198.51.100.53", "203.0.113.54"),
                ("Office LTE 备用", "203.0.113.254", "203.0.113.53", "203.0.113.54")]
# The client's own file: nothing of it may reach a command.
CLIENT_LINES = [("Client " + text, "192.0.2.77", "192.0.2.53", "") for text, *_ in THREE_LINES]


def project_version():
    found = re.search(r"project\(Linepick VERSION (\d+)\.(\d+)\.(\d+)", (SOURCE_DIR / "CMakeLists.txt").read_text())
    return tuple(int(part) for part in found.groups())


@pytest.fixture(scope="module")
def packages():
    """{"this": this version's x64 package, "newer": the same program as the next patch version}."""
    for tool in ("wixl", "msibuild", "faketime"):
        if not shutil.which(tool):
            pytest.skip(f"{tool} is not installed (scripts/setup-packages)")
    major, minor, patch = project_version()
    folder = Path(tempfile.mkdtemp(prefix="linepick-msi-e2e-"))
    made = {}
    for name, version in (("this", f"{major}.{minor}.{patch}"), ("newer", f"{major}.{minor}.{patch + 1}")):
        msi = folder / f"Linepick-{version}-x64.msi"
        subprocess.run([sys.executable, str(SOURCE_DIR / "cmake" / "pack_msi.py"), str(msi), "x64", version,
                        UPGRADE_CODE, str(SOURCE_DIR / "packaging" / "Linepick.wxs"), str(LINEPICK_EXE),
                        str(SOURCE_DIR / "res" / "Linepick.ini"), str(SOURCE_DIR)],
                       check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        made[name] = msi
    yield made
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture
def box(packages):
    """A service sandbox whose services print the Event Log's channel into box.services_log."""
    sandbox = Sandbox(service=True)
    sandbox.services_log = sandbox.dir / "services.log"
    try:
        with sandbox.preparing():
            for name, value in (("LINEPICK_FAKE_NETSH_LOG", windows_path(sandbox.netsh_log)),
                                ("WINEDLLOVERRIDES", sandbox.environment()["WINEDLLOVERRIDES"]),
                                ("LINEPICK_FAKE_NETSH_DELAY_MS", "0")):
                sandbox.reg("add", SYSTEM_ENVIRONMENT, "/v", name, "/d", value, "/f")
            sandbox._stop_server()
            sandbox.wine_quiet("--warm-up", env={"WINEDEBUG": "-all,warn+eventlog,trace+eventlog,fixme+advapi",
                                                 "LINEPICK_WINE_SERVICES_LOG": str(sandbox.services_log)})
        yield sandbox
    finally:
        # Whatever the test did, the prefix keeps no product, no service and no install folder for the next test.
        for msi in packages.values():
            sandbox.wine_quiet("msiexec", "/x", windows_path(msi), "/qn", check=False)
        sandbox.wine_quiet(sandbox.exe, "/UNINSTALL", check=False)
        sandbox.wine_quiet("sc", "delete", "Linepick", check=False)
        shutil.rmtree(install_folder(sandbox), ignore_errors=True)
        sandbox.close()


def install_folder(box):
    return box.prefix / "drive_c" / "Program Files" / "Linepick"


def msiexec(box, *args):
    return box.wine_quiet("msiexec", *args, "/qn", check=False)


def key_exists(box, key):
    return box.reg("query", key, check=False) == 0


def assert_nothing_left(box):
    assert not install_folder(box).exists(), sorted(p.name for p in install_folder(box).iterdir())
    assert not key_exists(box, SERVICE_KEY), "the service is still registered"
    assert not key_exists(box, EVENT_SOURCE_KEY), "the event source is still registered"


def write_ini(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(ini(lines).replace("\n", "\r\n").encode("utf-8"))


def event_reports(box):
    """What the service sent to the Event Log: (type, event id, insertion strings) per entry, as Wine's channels print
    them (the call itself on advapi's, each string on eventlog's, from the same thread)."""
    text = box.services_log.read_text("utf-8", "replace") if box.services_log.exists() else ""
    reports = {}
    order = []
    for line in text.splitlines():
        call = re.match(r"([0-9a-f]+):fixme:advapi:ReportEventW \([0-9A-F]+,0x([0-9a-f]+),0x[0-9a-f]+,0x([0-9a-f]+),", line)
        if call:
            thread = call.group(1)
            reports[thread] = (int(call.group(2), 16), int(call.group(3), 16), [])
            order.append(reports[thread])
            continue
        string = re.match(r'([0-9a-f]+):(?:trace|warn|err):eventlog:ReportEventW L"(.*)"$', line)
        if string and string.group(1) in reports:
            reports[string.group(1)][2].append(string.group(2))
    return order


def test_silent_install_with_the_office_lines_serves_a_standard_users_click_logs_it_and_uninstalls_clean(box, packages):
    office_ini = box.dir / "share" / "Linepick.ini"
    write_ini(office_ini, OFFICE_LINES)
    assert msiexec(box, "/i", windows_path(packages["this"]), f"LINEPICKINI={windows_path(office_ini)}") == 0
    folder = install_folder(box)
    assert (folder / "Linepick.exe").read_bytes() == LINEPICK_EXE.read_bytes()
    assert (folder / "Linepick.ini").read_bytes() == office_ini.read_bytes(), "the office's lines"
    assert key_exists(box, EVENT_SOURCE_KEY)

    # /INSTALL and /UNINSTALL leave the package's service alone.
    for command in ("/INSTALL", "/UNINSTALL"):
        assert box.wine_quiet(box.exe, command, check=False) == INSTALLED_BY_PACKAGE, command
        assert key_exists(box, SERVICE_KEY) and (folder / "Linepick.ini").read_bytes() == office_ini.read_bytes()

    client = box.dir / "client"
    client.mkdir()
    shutil.copy2(box.exe, client / "Linepick.exe")
    write_ini(client / "Linepick.ini", CLIENT_LINES)
    box.start_linepick("/NOAUTOEXIT", restricted=True, exe=client / "Linepick.exe")
    state = box.driver("wait-window", "state", exe=client / "Linepick.exe")[-1]
    assert [button["text"] for button in state["buttons"]] == [line[0] for line in OFFICE_LINES], "the office's lines"
    box.driver(["click", 2], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", exe=client / "Linepick.exe")
    assert box.gateway() == OFFICE_LINES[2][1]
    assert all(run.administrators for run in box.netsh_runs()), "the service ran the commands"
    box.driver("close", exe=client / "Linepick.exe")
    assert box.wait_exit() == 0

    # The switch's entry: information 100 with the line's number, its caption (Wine prints what is not ASCII as
    # \\xxxx) and the account of the user who clicked (a backslash printed doubled).
    user = pwd.getpwuid(os.getuid()).pw_name
    switch_entry = (EVENTLOG_INFORMATION_TYPE, 100, ["3", "Office LTE \\5907\\7528"])
    assert wait_until(lambda: len(event_reports(box)) > 1 and len(event_reports(box)[-1][2]) == 3), event_reports(box)
    kind, event_id, strings = event_reports(box)[-1]
    assert (kind, event_id, strings[:2]) == switch_entry
    asker = strings[2]
    assert re.fullmatch(r"[^\\]+\\\\" + re.escape(user), asker), asker
    assert event_reports(box)[0] == (EVENTLOG_INFORMATION_TYPE, 1, []), "the service's start"

    assert msiexec(box, "/x", windows_path(packages["this"])) == 0
    assert_nothing_left(box)
    assert event_reports(box)[-1] == (EVENTLOG_INFORMATION_TYPE, 2, []), "the service's stop"


def test_an_upgrade_keeps_the_edited_ini_and_a_downgrade_is_refused(box, packages):
    assert msiexec(box, "/i", windows_path(packages["this"])) == 0
    ini_path = install_folder(box) / "Linepick.ini"
    assert ini_path.read_bytes() == (SOURCE_DIR / "res" / "Linepick.ini").read_bytes(), "the sample"
    edited = ini(OFFICE_LINES).replace("\n", "\r\n").encode("utf-8")
    ini_path.write_bytes(edited)

    assert msiexec(box, "/i", windows_path(packages["newer"])) == 0
    assert ini_path.read_bytes() == edited, "the admin's edit survives the upgrade"
    assert key_exists(box, SERVICE_KEY) and key_exists(box, EVENT_SOURCE_KEY)

    assert msiexec(box, "/i", windows_path(packages["this"])) == MSI_REFUSED, "a downgrade"
    assert ini_path.read_bytes() == edited and key_exists(box, SERVICE_KEY)

    assert msiexec(box, "/x", windows_path(packages["newer"])) == 0
    assert_nothing_left(box)


def test_the_package_refuses_a_pc_where_install_put_the_service(box, packages):
    share = box.dir / "share"
    share.mkdir()
    shutil.copy2(box.exe, share / "Linepick.exe")
    write_ini(share / "Linepick.ini", OFFICE_LINES)
    assert box.wine_quiet(share / "Linepick.exe", "/INSTALL", check=False) == 0
    assert msiexec(box, "/i", windows_path(packages["this"])) == MSI_REFUSED
    assert (install_folder(box) / "Linepick.ini").read_bytes() == (share / "Linepick.ini").read_bytes()
    assert key_exists(box, SERVICE_KEY)

    # Once /UNINSTALL removed it, the package installs; an office file that is not there leaves the sample.
    assert box.wine_quiet(share / "Linepick.exe", "/UNINSTALL", check=False) == 0
    missing = windows_path(share / "missing" / "Linepick.ini")
    assert msiexec(box, "/i", windows_path(packages["this"]), f"LINEPICKINI={missing}") == 0
    assert (install_folder(box) / "Linepick.ini").read_bytes() == (SOURCE_DIR / "res" / "Linepick.ini").read_bytes()
    assert msiexec(box, "/x", windows_path(packages["this"])) == 0
    assert_nothing_left(box)
