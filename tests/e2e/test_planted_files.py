"""A network shell and an IP Helper library planted beside Linepick.exe are never started or loaded.

Wine prefers its own built-in iphlpapi.dll to a file beside the program, so every run here tells Wine to
take a native iphlpapi.dll where one is found: only a program that searches by bare name would then load
the planted one, and the control test shows that such a program does.
"""
import shutil
import unittest

from harness import BUILD_DIR, DLL_OVERRIDES, STEP_TEXTS, Sandbox, ini

PLANTED_DIR = BUILD_DIR / "tests" / "security" / "planted"
NAIVE_LOADER = BUILD_DIR / "tests" / "security" / "NaiveLoader.exe"
PREFER_PLANTED = {"WINEDLLOVERRIDES": DLL_OVERRIDES + ";iphlpapi=n,b"}
LINE = ("Line A", "203.0.113.1", "203.0.113.53", "198.51.100.53")


class PlantedFilesTest(unittest.TestCase):
    def sandbox_with_planted_files(self):
        for needed in (PLANTED_DIR / "netsh.exe", PLANTED_DIR / "iphlpapi.dll", NAIVE_LOADER):
            if not needed.exists():
                self.skipTest(f"{needed} not built")
        box = Sandbox()
        self.addCleanup(box.close)
        for name in ("netsh.exe", "iphlpapi.dll"):
            shutil.copy2(PLANTED_DIR / name, box.dir / name)
        return box

    @staticmethod
    def markers(box):
        return sorted(p.name for p in box.dir.iterdir() if p.suffix in (".loaded", ".started"))

    def test_a_program_that_searches_by_name_picks_up_the_planted_files(self):
        box = self.sandbox_with_planted_files()
        shutil.copy2(NAIVE_LOADER, box.dir / NAIVE_LOADER.name)
        box.wine_quiet(box.dir / NAIVE_LOADER.name, env=PREFER_PLANTED)
        self.assertEqual(self.markers(box), ["iphlpapi.dll.loaded", "netsh.exe.started"])

    def test_linepick_switches_through_the_system_shell_and_ignores_planted_files(self):
        box = self.sandbox_with_planted_files()
        box.write_config(ini([LINE]))
        box.start_linepick("/NOAUTOEXIT", env=PREFER_PLANTED)
        finished = box.status_hex(STEP_TEXTS["English"][3])
        box.driver("wait-window", ["click", 0], ["wait-status", finished], "wait-enabled", env=PREFER_PLANTED)

        # The whole switch ran, through the system folder's shell, and read the gateway back.
        self.assertEqual([run.step for run in box.netsh_runs()], ["gateway", "dns1", "dns2"])
        self.assertEqual(box.gateway(), LINE[1])
        self.assertEqual(self.markers(box), [])

        box.driver("close", env=PREFER_PLANTED)
        self.assertEqual(box.wait_exit(), 0)
        self.assertEqual(self.markers(box), [])


if __name__ == "__main__":
    unittest.main()
