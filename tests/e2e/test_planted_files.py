"""A network shell and an IP Helper library planted beside Linepick.exe are never started or loaded.

Wine prefers its own built-in iphlpapi.dll to a file beside the program, so every run here tells Wine to
take a native iphlpapi.dll where one is found: only a program that searches by bare name would then load
the planted one, and the control test shows that such a program does.
"""
import shutil

import pytest

from harness import BUILD_DIR, DLL_OVERRIDES, ini, windows_path
from texts import FINISHED

PLANTED_DIR = BUILD_DIR / "tests" / "security" / "planted"
NAIVE_LOADER = BUILD_DIR / "tests" / "security" / "NaiveLoader.exe"
PREFER_PLANTED = {"WINEDLLOVERRIDES": DLL_OVERRIDES + ";iphlpapi=n,b"}
LINE = ("Line A", "203.0.113.1", "203.0.113.53", "198.51.100.53")
NOT_BUILT = [needed for needed in (PLANTED_DIR / "netsh.exe", PLANTED_DIR / "iphlpapi.dll", NAIVE_LOADER)
             if not needed.exists()]
pytestmark = pytest.mark.skipif(bool(NOT_BUILT), reason=f"{NOT_BUILT} not built")


def with_planted_files(box):
    for name in ("netsh.exe", "iphlpapi.dll"):
        shutil.copy2(PLANTED_DIR / name, box.dir / name)
    return box


def markers(box):
    return sorted(p.name for p in box.dir.iterdir() if p.suffix in (".loaded", ".started"))


def test_a_program_that_searches_by_name_picks_up_the_planted_files(sandbox):
    box = with_planted_files(sandbox)
    shutil.copy2(NAIVE_LOADER, box.dir / NAIVE_LOADER.name)
    box.wine_quiet(box.dir / NAIVE_LOADER.name, env=PREFER_PLANTED)
    assert markers(box) == ["iphlpapi.dll.loaded", "netsh.exe.started"]


def test_linepick_switches_through_the_system_shell_and_ignores_planted_files(sandbox):
    box = with_planted_files(sandbox)
    box.write_config(ini([LINE]))
    box.start_linepick("/NOAUTOEXIT", env=PREFER_PLANTED)
    finished = box.status_hex(FINISHED)
    box.driver("wait-window", ["click", 0], ["wait-status", finished], "wait-enabled", env=PREFER_PLANTED)

    # The whole switch ran, through the system folder's shell, and read the gateway back.
    assert [run.step for run in box.netsh_runs()] == ["gateway", "dns1", "dns2"]
    assert box.gateway() == LINE[1]
    assert markers(box) == []

    box.driver("close", env=PREFER_PLANTED)
    assert box.wait_exit() == 0
    assert markers(box) == []


def test_a_windir_set_by_the_user_never_chooses_the_network_shell(sandbox):
    # A user can set windir in HKCU\Environment without elevation; an elevated start then sees it.
    box = sandbox
    user_windows = box.dir / "userwin"
    (user_windows / "system32").mkdir(parents=True)
    shutil.copy2(PLANTED_DIR / "netsh.exe", user_windows / "system32" / "netsh.exe")
    box.reg("add", "HKCU\\Environment", "/v", "windir", "/t", "REG_SZ", "/d", windows_path(user_windows), "/f")
    try:
        box.write_config(ini([LINE]))
        box.start_linepick("/NOAUTOEXIT")
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "close")
        assert box.wait_exit() == 0
    finally:
        box.reg("delete", "HKCU\\Environment", "/v", "windir", "/f", check=False)
    assert not (user_windows / "system32" / "netsh.exe.started").exists(), "the user's netsh.exe ran"
    # The whole switch ran through the system folder's shell.
    assert [run.step for run in box.netsh_runs()] == ["gateway", "dns1", "dns2"]
    assert box.gateway() == LINE[1]
