"""The status bar before the first switch: the promotional caption with its link, or the credit line while
the companion tray program runs."""
import unittest

from harness import CREDIT_TEXT, PROMO_TEXT, PROMO_URL, STEP_TEXTS, THREE_LINES, Sandbox, ini, wait_until

FINISHED = STEP_TEXTS["English"][3]
SAFE_LINE = [("DNS only", "", "203.0.113.53", "")]


class StatusBarTest(unittest.TestCase):
    def sandbox(self, lines=THREE_LINES):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(lines))
        return box

    def test_click_on_the_caption_opens_the_address(self):
        box = self.sandbox(SAFE_LINE)
        box.start_linepick("/NOAUTOEXIT")
        state = box.driver("wait-window", "state", "click-status")[1]
        self.assertEqual(state["status"], PROMO_TEXT)
        self.assertTrue(wait_until(lambda: box.opened_urls()), "no address opened")
        self.assertEqual(box.opened_urls(), [PROMO_URL])

        # The link stays after a switch, whatever the bar shows.
        box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "click-status")
        self.assertTrue(wait_until(lambda: len(box.opened_urls()) == 2), "no address opened after the switch")
        self.assertEqual(box.opened_urls(), [PROMO_URL, PROMO_URL])

    def test_the_address_is_opened_by_the_desktop_shell(self):
        # The program runs elevated on Windows: the browser must come from the user's desktop (Wine's
        # desktop process here, which answers for the shell windows), never be started by the program.
        box = self.sandbox(SAFE_LINE)
        box.start_linepick("/NOAUTOEXIT")
        box.driver("wait-window", "click-status")
        self.assertTrue(wait_until(lambda: box.opened_urls()), "no address opened")
        self.assertEqual(box.opened_urls(), [PROMO_URL])
        self.assertEqual([name.lower() for name in box.url_openers()], ["explorer.exe"])

    def check_companion_counts(self, box):
        """Linepick started now shows the credit line, and a click on its bar opens nothing."""
        box.next_run()
        box.start_linepick("/NOAUTOEXIT")
        state = box.driver("wait-window", "state", "click-status")[1]
        self.assertEqual(state["status"], CREDIT_TEXT)
        # A whole switch after the click: the click was handled long before it ends.
        box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "close")
        self.assertEqual(box.wait_exit(), 0)
        self.assertEqual(box.opened_urls(), [])

    def test_hidden_companion_gives_the_credit_line_and_no_link(self):
        box = self.sandbox(SAFE_LINE)
        box.start_companion()
        self.check_companion_counts(box)

    def test_shown_companion_and_letter_case(self):
        box = self.sandbox(SAFE_LINE)
        for class_name in ("THolvikTrayForm", "tholviktrayform"):
            with self.subTest(class_name=class_name):
                stop = box.start_companion(shown=True, class_name=class_name)
                self.check_companion_counts(box)
                stop()

    def test_similar_class_names_do_not_count(self):
        box = self.sandbox(SAFE_LINE)
        box.start_companion(class_name="THolvikTrayFormX")
        box.start_companion(class_name="XTHolvikTrayForm")
        box.start_linepick()
        state = box.driver("wait-window", "state", "close")[1]
        self.assertEqual(state["status"], PROMO_TEXT)
        self.assertEqual(box.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
