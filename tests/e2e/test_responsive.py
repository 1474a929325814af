"""The window keeps answering while slow network shell commands run, and two copies never switch at
the same time."""
import unittest

from harness import STEP_TEXTS, THREE_LINES, WAIT, Sandbox, ini
from test_switch import commands_for

SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED = STEP_TEXTS["English"]
WAITING_FOR_OTHER = "Waiting for another Linepick..."
SLOW_COMMAND = {"LINEPICK_FAKE_NETSH_DELAY_MS": "10000"}  # each run of the stand-in takes 10 s
SLOW_SWITCH = WAIT * 3  # seconds: three slow commands and then some
SLOW_SWITCH_MS = SLOW_SWITCH * 1000


class ResponsiveTest(unittest.TestCase):
    def sandbox(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        return box

    def test_window_answers_and_repaints_while_a_slow_command_runs(self):
        box = self.sandbox()
        box.start_linepick("/NOAUTOEXIT", env=SLOW_COMMAND)
        records = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)],
                             "repaint", "state")
        state = records[-1]
        self.assertEqual(box.netsh_runs(), [], "the gateway command still runs")
        self.assertEqual(state["status"], SETTING_GATEWAY, "the status bar answers from outside")
        self.assertFalse(any(button["enabled"] for button in state["buttons"]))

        reached = box.driver(["responsive-until-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS)[0]
        self.assertEqual(reached["status"], FINISHED)
        self.assertGreater(reached["pings"], 100, "asked all along the three commands")

        runs = box.netsh_runs()
        self.assertEqual([run.command_line for run in runs], commands_for(THREE_LINES[0]))
        for run in runs:
            self.assertEqual(run.buttons_enabled, [False, False, False], "line buttons disabled while it runs")
        self.assertEqual(box.status_texts()[-4:], [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED])
        box.driver("wait-enabled", "close")
        self.assertEqual(box.wait_exit(), 0)

    def test_close_during_the_gateway_command_waits_for_the_dns_commands(self):
        box = self.sandbox()
        box.start_linepick("/NOAUTOEXIT", env=SLOW_COMMAND)
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)], "close", "state")
        self.assertEqual(box.netsh_runs(), [], "the close came during the gateway command")
        self.assertEqual(box.wait_exit(seconds=SLOW_SWITCH), 0)
        self.assertEqual([run.command_line for run in box.netsh_runs()], commands_for(THREE_LINES[0]))
        self.assertEqual(box.gateway(), THREE_LINES[0][1])
        self.assertEqual(box.status_texts()[-1], FINISHED)

    def test_status_bar_click_during_a_switch_opens_nothing(self):
        box = self.sandbox()
        box.start_linepick("/NOAUTOEXIT", env={"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"})
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)], "click-status-post",
                   ["key", "enter"], ["key", "space"], ["wait-status", box.status_hex(FINISHED)], "wait-enabled",
                   timeout_ms=SLOW_SWITCH_MS)
        self.assertEqual(box.opened_urls(), [])
        self.assertEqual([run.command_line for run in box.netsh_runs()], commands_for(THREE_LINES[0]),
                         "one switch, no second one from the keyboard")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)

    def test_second_copy_switches_only_after_the_first_ended(self):
        box = self.sandbox()
        slow = {"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"}
        first = box.start_linepick("/NOAUTOEXIT", env=slow)
        second_exe = box.dir / "second" / "Linepick.exe"
        second_exe.parent.mkdir()
        second_exe.write_bytes(box.exe.read_bytes())
        (second_exe.parent / "Linepick.ini").write_bytes((box.dir / "Linepick.ini").read_bytes())
        second = box.wine_start(second_exe, "/NOAUTOEXIT", env=slow)
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)])
        waiting = box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(WAITING_FOR_OTHER)], "state",
                             exe=second_exe)[-1]
        self.assertFalse(any(button["enabled"] for button in waiting["buttons"]), "the waiting copy's buttons")
        self.assertEqual(waiting["status"], WAITING_FOR_OTHER, "the waiting copy answers")
        box.driver(["wait-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS)
        box.driver(["responsive-until-status", box.status_hex(FINISHED)], timeout_ms=SLOW_SWITCH_MS, exe=second_exe)

        self.assertEqual([run.command_line for run in box.netsh_runs()],
                         commands_for(THREE_LINES[0]) + commands_for(THREE_LINES[2]), "no interleaving")
        self.assertEqual(box.gateway(), THREE_LINES[2][1])
        box.driver("wait-enabled", "close")
        box.driver("wait-enabled", "close", exe=second_exe)
        self.assertEqual(box.wait_exit(first), 0)
        self.assertEqual(box.wait_exit(second), 0)

    def test_closing_a_waiting_copy_ends_it_without_a_switch(self):
        box = self.sandbox()
        slow = {"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"}
        first = box.start_linepick("/NOAUTOEXIT", env=slow)
        second_exe = box.dir / "second" / "Linepick.exe"
        second_exe.parent.mkdir()
        second_exe.write_bytes(box.exe.read_bytes())
        (second_exe.parent / "Linepick.ini").write_bytes((box.dir / "Linepick.ini").read_bytes())
        second = box.wine_start(second_exe, "/NOAUTOEXIT", env=slow)
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(SETTING_GATEWAY)])
        box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(WAITING_FOR_OTHER)], "close",
                   exe=second_exe)
        self.assertEqual(box.wait_exit(second, seconds=SLOW_SWITCH), 0)
        box.driver(["wait-status", box.status_hex(FINISHED)], "wait-enabled", "close", timeout_ms=SLOW_SWITCH_MS)
        self.assertEqual(box.wait_exit(first), 0)
        self.assertEqual([run.command_line for run in box.netsh_runs()], commands_for(THREE_LINES[0]))
        self.assertEqual(box.gateway(), THREE_LINES[0][1])


if __name__ == "__main__":
    unittest.main()
