"""A step that does not take: the gateway never confirmed, a DNS command that fails. The window says so
and stays open."""
import unittest

from harness import DNS_FAILED, GATEWAY_FAILED, PROMO_TEXT, START_GATEWAY, STEP_TEXTS, THREE_LINES, Sandbox, ini

SETTING_GATEWAY, SETTING_DNS1, SETTING_DNS2, FINISHED = STEP_TEXTS["English"]
GATEWAY_ATTEMPTS = 5


class FailureTest(unittest.TestCase):
    def sandbox(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        return box

    def test_gateway_never_confirmed_gives_up_after_five_runs(self):
        box = self.sandbox()
        box.start_linepick(env={"LINEPICK_FAKE_NETSH_APPLY": "0"})
        state = box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(GATEWAY_FAILED)],
                           "wait-enabled", "state")[-1]

        runs = box.netsh_runs()
        self.assertEqual([run.step for run in runs], ["gateway"] * GATEWAY_ATTEMPTS, "no DNS command")
        self.assertEqual(box.gateway(), START_GATEWAY)
        self.assertEqual(box.status_texts_since(PROMO_TEXT), [SETTING_GATEWAY, GATEWAY_FAILED])
        self.assertTrue(all(button["enabled"] for button in state["buttons"]))
        self.assertIsNone(box.linepick.poll(), "the window stays open")
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)

    def test_failing_gateway_command_is_retried_the_same_way(self):
        box = self.sandbox()
        box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": "gateway"})
        box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(GATEWAY_FAILED)])
        self.assertEqual([(run.step, run.exit_code) for run in box.netsh_runs()],
                         [("gateway", 1)] * GATEWAY_ATTEMPTS)
        self.assertIsNone(box.linepick.poll(), "the window stays open")

    def test_failing_dns_command_is_reported(self):
        box = self.sandbox()
        for failing in ("dns1", "dns2"):
            with self.subTest(failing=failing):
                box.next_run()
                box.start_linepick(env={"LINEPICK_FAKE_NETSH_FAIL": failing})
                state = box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(DNS_FAILED)],
                                   "wait-enabled", "state")[-1]
                self.assertIn((failing, 1), [(run.step, run.exit_code) for run in box.netsh_runs()])
                self.assertNotIn(FINISHED, box.status_texts())
                self.assertEqual(box.gateway(), THREE_LINES[2][1])
                self.assertTrue(all(button["enabled"] for button in state["buttons"]))
                self.assertIsNone(box.linepick.poll(), "the window stays open")
                box.driver("close")
                self.assertEqual(box.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
