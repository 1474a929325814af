"""The check mark beside the line the connection is on now: at start and after every switch, read from
outside as each button's image."""
import unittest

from harness import (DNS_FAILED, GATEWAY_FAILED, NO_CONNECTION, START_GATEWAY, STEP_TEXTS, THREE_LINES, Sandbox,
                     ini)

FINISHED = STEP_TEXTS["English"][3]
# THREE_LINES: only "Line B - backup" is on the namespace's starting gateway.
LINE_B = 1
assert [line[1] for line in THREE_LINES].count(START_GATEWAY) == 1 and THREE_LINES[LINE_B][1] == START_GATEWAY


def marks(state):
    return [button["image"] for button in state["buttons"]]


def only(index, count=len(THREE_LINES)):
    return [i == index for i in range(count)]


class ActiveLineTest(unittest.TestCase):
    def sandbox(self, lines=THREE_LINES, **config):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(lines, **config))
        return box

    def test_at_start_only_the_line_on_the_current_gateway_is_marked(self):
        box = self.sandbox()
        box.start_linepick()
        state = box.driver("wait-window", "state")[1]
        self.assertEqual(marks(state), only(LINE_B))
        # The mark goes beside the text, which stays as configured.
        self.assertEqual([button["text"] for button in state["buttons"]], [line[0] for line in THREE_LINES])
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)

    def test_after_a_switch_the_mark_shows_the_line_the_connection_is_on(self):
        # (case, line clicked, what the stand-in network shell does, status at the end, line marked then)
        cases = [
            ("finished: the mark moves to the new line", 0, {}, FINISHED, 0),
            ("the gateway never taken: the mark stays on the old line", 0, {"LINEPICK_FAKE_NETSH_APPLY": "0"},
             GATEWAY_FAILED, LINE_B),
            ("the gateway taken, a DNS step failed: the mark is on the new line", 2,
             {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}, DNS_FAILED, 2),
        ]
        box = self.sandbox()
        for name, clicked, netsh, status, marked in cases:
            with self.subTest(name):
                box.next_run()
                box.start_linepick("/NOAUTOEXIT", env=netsh)
                before = box.driver("wait-window", "state")[1]
                self.assertEqual(marks(before), only(LINE_B), name)
                state = box.driver(["click", clicked], ["wait-status", box.status_hex(status)], "wait-enabled",
                                   "state")[-1]
                self.assertEqual(box.gateway(), THREE_LINES[marked][1], name)
                self.assertEqual(marks(state), only(marked), name)
                box.driver("close")
                self.assertEqual(box.wait_exit(), 0)

    def test_every_line_on_the_gateway_is_marked_as_the_switch_compares_it(self):
        lines = [
            ("Line A", "203.0.113.1", "", ""),
            ("Line B", START_GATEWAY, "", ""),
            ("Line B again", START_GATEWAY, "", ""),
            ("Line B by reference", "%LINEPICK_TEST_GATEWAY%", "", ""),
            ("No gateway", "", "", ""),
        ]
        box = self.sandbox(lines)
        box.start_linepick(env={"LINEPICK_TEST_GATEWAY": START_GATEWAY})
        state = box.driver("wait-window", "state")[1]
        self.assertEqual(marks(state), [False, True, True, True, False])
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)

    def test_no_such_connection_marks_nothing_before_or_after_a_switch(self):
        box = self.sandbox(connection="Nowhere")
        box.start_linepick()
        self.assertEqual(marks(box.driver("wait-window", "state")[1]), [False] * len(THREE_LINES))
        missing = NO_CONNECTION.format("Nowhere")
        state = box.driver(["click", LINE_B], ["wait-status", box.status_hex(missing)], "wait-enabled", "state")[-1]
        self.assertEqual(marks(state), [False] * len(THREE_LINES))
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
