"""The window as it first shows: one 46-pixel button per line from the top, the status bar under them."""
import unittest

from harness import NO_LINES, PROMO_TEXT, THREE_LINES, Sandbox, ini

ROW = 46
CLIENT_WIDTH = 269
STATUS_HEIGHT = 26
FONT_HEIGHT = -16
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000


class LayoutTest(unittest.TestCase):
    def show(self, lines):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(lines))
        box.start_linepick()
        state = box.driver("wait-window", "state")[1]
        self.check_layout(state, lines)
        fonts = [("button", FONT_HEIGHT)] if lines else []
        self.assertEqual(sorted(set(box.font_heights())), fonts + [("status", FONT_HEIGHT)])
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)
        self.assertEqual(box.netsh_runs(), [])
        return state

    def check_layout(self, state, lines):
        n = len(lines)
        self.assertEqual(state["title"], "Linepick")
        # A fixed frame with the system menu and the close box only.
        style = state["style"] & 0xFFFFFFFF
        self.assertEqual(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU)
        self.assertEqual(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0)
        self.assertEqual(state["client"], [0, 0, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT])
        self.assertEqual(state["status_rect"], [0, n * ROW, CLIENT_WIDTH, n * ROW + STATUS_HEIGHT])
        # A file without lines says so in place of the caption.
        self.assertEqual(state["status"], PROMO_TEXT if lines else NO_LINES["English"])
        self.assertEqual([(b["id"], b["text"], b["rect"], b["enabled"]) for b in state["buttons"]],
                         [(100 + i, line[0], [0, i * ROW, CLIENT_WIDTH, (i + 1) * ROW], True)
                          for i, line in enumerate(lines)])
        if lines:
            self.assertEqual(state["focus"], "button:0")
        # Centred on the desktop with its final size.
        left, top, right, bottom = state["frame"]
        width, height = state["screen"]
        self.assertLessEqual(abs(left - max(0, (width - (right - left)) // 2)), 1)
        self.assertLessEqual(abs(top - max(0, (height - (bottom - top)) // 2)), 1)

    def test_no_lines_shows_only_the_status_bar(self):
        self.show([])

    def test_one_line(self):
        self.show(THREE_LINES[:1])

    def test_three_lines_in_file_order(self):
        # Captions not in sorted order: shown in file order.
        lines = [("Zulu", "203.0.113.1", "", ""), ("Alpha", "198.51.100.1", "", ""), ("Mike", "", "", "")]
        self.show(lines)

    def test_more_lines_than_the_screen_is_high_flow_into_columns_on_screen(self):
        # Enough lines for two columns on this display (the test display has no taskbar: the work area
        # is the screen). Checked by their properties, whatever the display's size.
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        box.start_linepick()
        screen_height = box.driver("wait-window", "state")[1]["screen"][1]
        box.driver("close")
        box.wait_exit()
        count = screen_height // ROW + 3
        lines = [(f"Line {i}", "", "", "") for i in range(1, count + 1)]
        box.write_config(ini(lines))
        box.start_linepick()
        state = box.driver("wait-window", "state")[1]
        width, height = state["screen"]
        self.assertGreater(count * ROW, height, "more rows than the screen is high")

        left, top, right, bottom = state["frame"]
        self.assertTrue(0 <= left and 0 <= top and right <= width and bottom <= height, state["frame"])
        client_width, client_height = state["client"][2], state["client"][3]
        rects = [b["rect"] for b in state["buttons"]]
        self.assertEqual(len(rects), count)
        rows = next(i for i, rect in enumerate(rects) if rect[0] != 0)  # the rows of the first column
        columns = -(-count // rows)
        self.assertGreaterEqual(columns, 2)
        for i, rect in enumerate(rects):
            column, row = divmod(i, rows)
            self.assertEqual(rect, [column * CLIENT_WIDTH, row * ROW, (column + 1) * CLIENT_WIDTH, (row + 1) * ROW],
                             f"button {i}")
        self.assertEqual(client_width, columns * CLIENT_WIDTH)
        self.assertEqual(state["status_rect"], [0, client_height - STATUS_HEIGHT, client_width, client_height])
        self.assertEqual(client_height, rows * ROW + STATUS_HEIGHT)
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
