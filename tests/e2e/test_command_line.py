"""A switch asked for on the command line ("/LINE:n", from a script or a shortcut): it runs at start as a click
would, the window closes whatever the outcome (unless the first argument is /NOAUTOEXIT), and the exit code tells
the script what happened."""
import unittest

from harness import (DNS_FAILED, GATEWAY_FAILED, LINK, NO_CONNECTION, PROMO_TEXT, START_GATEWAY, STEP_TEXTS,
                     THREE_LINES, Sandbox, ini)

SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED = STEP_TEXTS["English"]
GATEWAY_ATTEMPTS = 5
ALL_STEPS = ["gateway", "dns1", "dns2"]


class CommandLineTest(unittest.TestCase):
    def test_line_switch_closes_and_tells_its_outcome(self):
        # (name, lines, connection, arguments, fake netsh settings, exit code, netsh steps, last status, gateway)
        cases = [
            ("finished", THREE_LINES, LINK, b"/LINE:1", {}, 0, ALL_STEPS, FINISHED, THREE_LINES[0][1]),
            ("gateway never confirmed", THREE_LINES, LINK, b"/LINE:1", {"LINEPICK_FAKE_NETSH_APPLY": "0"}, 1,
             ["gateway"] * GATEWAY_ATTEMPTS, GATEWAY_FAILED, START_GATEWAY),
            ("DNS command fails", THREE_LINES, LINK, b"/LINE:3", {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}, 2,
             ["gateway", "dns1"], DNS_FAILED, THREE_LINES[2][1]),
            ("connection no adapter carries", THREE_LINES, "Nowhere", b"/LINE:1", {}, 3, [],
             NO_CONNECTION.format("Nowhere"), START_GATEWAY),
            ("no such line", THREE_LINES[:2], LINK, b"/LINE:9", {}, 4, [], "No line 9!", START_GATEWAY),
            ("lower case", THREE_LINES, LINK, b"/line:3", {}, 0, ALL_STEPS, FINISHED, THREE_LINES[2][1]),
            ("after another argument", THREE_LINES, LINK, b"other /LINE:3", {}, 0, ALL_STEPS, FINISHED,
             THREE_LINES[2][1]),
        ]
        box = Sandbox()
        self.addCleanup(box.close)
        for name, lines, connection, arguments, env, code, steps, status, gateway in cases:
            with self.subTest(name):
                box.next_run()
                box.write_config(ini(lines, connection=connection))
                box.start_linepick(exact_arguments=arguments, env=env)
                self.assertEqual(box.wait_exit(), code, name)
                runs = box.netsh_runs()
                self.assertEqual([run.step for run in runs], steps, name)
                for run in runs:
                    self.assertEqual(run.buttons_enabled, [False] * len(lines), f"{name}: buttons disabled")
                texts = box.status_texts_since(PROMO_TEXT)
                self.assertEqual(texts[-1:], [status], name)
                self.assertEqual(box.gateway(), gateway, name)

    def test_noautoexit_first_keeps_the_window_after_the_line_switch(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        box.start_linepick("/NOAUTOEXIT", "/LINE:1")
        state = box.driver("wait-window", ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "state")[-1]
        self.assertTrue(all(button["enabled"] for button in state["buttons"]))
        self.assertEqual([run.step for run in box.netsh_runs()], ALL_STEPS)
        self.assertEqual(box.status_texts_since(PROMO_TEXT), [SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED])
        self.assertIsNone(box.linepick.poll(), "the window stays open")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)

    def test_noautoexit_first_keeps_the_window_when_no_line_matches(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES[:2]))
        box.start_linepick("/NOAUTOEXIT", "/LINE:9")
        state = box.driver("wait-window", ["wait-status", box.status_hex("No line 9!")], "state")[-1]
        self.assertTrue(all(button["enabled"] for button in state["buttons"]))
        self.assertIsNone(box.linepick.poll(), "the window stays open")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 4)
        self.assertEqual(box.netsh_runs(), [])

    def test_close_during_the_line_switch_ends_with_its_outcome(self):
        # The close waits for the switch's end; the exit code is that switch's.
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        box.start_linepick("/NOAUTOEXIT", "/LINE:3", env={"LINEPICK_FAKE_NETSH_DELAY_MS": "1000",
                                                          "LINEPICK_FAKE_NETSH_FAIL": "dns2"})
        box.driver("wait-window", ["wait-status", box.status_hex(SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2)],
                   "close")
        self.assertEqual(box.wait_exit(), 2)
        self.assertEqual([run.step for run in box.netsh_runs()], ALL_STEPS)

    def test_missing_configuration_is_no_line(self):
        box = Sandbox()
        self.addCleanup(box.close)
        (box.dir / "Linepick.ini").unlink(missing_ok=True)
        box.start_linepick("/LINE:1")
        self.assertEqual(box.wait_exit(), 4)
        self.assertEqual(box.netsh_runs(), [])
        self.assertEqual(box.status_texts()[-1:], ["No line 1!"])

    def test_without_line_a_failed_click_still_ends_with_zero(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": "dns1"})
        box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(DNS_FAILED)], "wait-enabled")
        self.assertIsNone(box.linepick.poll(), "the window stays open")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
