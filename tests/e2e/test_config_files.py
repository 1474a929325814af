"""Linepick.ini as editors save it (ANSI, UTF-8 with and without a mark, UTF-16 with a mark) and a file that
gives no line: the same buttons and connection name whatever the encoding, and a status bar that says when
there is nothing to show."""
import unittest

from harness import CANNOT_READ_CONFIG, CREDIT_TEXT, NO_LINES, Sandbox, ini

NAME = "本地连接 2"
LINE = ("电信线路", "203.0.113.1", "203.0.113.53", "")
CHINESE_INI = ini([LINE], connection=NAME)

# Code page 936 (Simplified Chinese) and 437/1252 (English); LC_ALL follows LANG in the harness.
CODE_PAGES = {"936": ({"LANG": "zh_CN.GBK"}, "Simplified", "gbk"), "437": ({"LANG": "en_US.UTF-8"}, "English", "cp1252")}


def encoded(text, encoding):
    """The file's bytes with CRLF line ends, as Notepad saves it in that encoding."""
    text = text.replace("\n", "\r\n")
    if encoding == "utf-16-le":
        return b"\xff\xfe" + text.encode("utf-16-le")
    if encoding == "utf-16-be":
        return b"\xfe\xff" + text.encode("utf-16-be")
    return text.encode(encoding)


def hex_of(text):
    return text.encode("utf-8").hex()


# The switch looks for the connection before any command. Wine lists no adapter under a Chinese name (it
# keeps 7 bits of each byte of a Linux link name), so here the switch stops with this message, naming the
# connection as the program read it; the command bytes of each encoding are compared in
# tests/win/CommandBytesInEveryEncoding.sh, outside the namespace.
NO_CONNECTION_TEXTS = {"English": 'No connection "{}"!', "Simplified": '找不到连接"{}"!'}


class ConfigEncodingTest(unittest.TestCase):
    def switch(self, box, data, env, language, name):
        """One run: the buttons at start, then a click that stops because no adapter carries name."""
        box.next_run()
        box.write_config(data)
        stopped = NO_CONNECTION_TEXTS[language].format(name)
        box.start_linepick("/NOAUTOEXIT", env=env)
        records = box.driver("wait-window", "state", ["click", 0], ["wait-status", hex_of(stopped)], "wait-enabled",
                             env=env)
        box.driver("close", env=env)
        self.assertEqual(box.wait_exit(), 0)
        self.assertEqual(box.netsh_runs(), [])
        return [b["text"] for b in records[1]["buttons"]]

    def test_chinese_configuration_in_every_encoding(self):
        box = Sandbox()
        self.addCleanup(box.close)
        for code_page, (env, language, ansi) in CODE_PAGES.items():
            for encoding in ("utf-8", "utf-8-sig", "utf-16-le", "utf-16-be"):
                with self.subTest(code_page=code_page, encoding=encoding):
                    # Every character arrives, whatever the system's code page.
                    buttons = self.switch(box, encoded(CHINESE_INI, encoding), env, language, NAME)
                    self.assertEqual(buttons, [LINE[0]])
            with self.subTest(code_page=code_page, encoding="ansi"):
                # The ANSI file as every earlier version read it: its bytes in the system's code page.
                as_read = NAME.encode("gbk").decode(ansi)
                buttons = self.switch(box, encoded(CHINESE_INI, "gbk"), env, language, as_read)
                self.assertEqual(buttons, [LINE[0].encode("gbk").decode(ansi)])


class NothingToShowTest(unittest.TestCase):
    def show(self, box, env=None):
        box.next_run()
        box.start_linepick(env=env)
        state = box.driver("wait-window", "state", env=env)[1]
        box.driver("close", env=env)
        self.assertEqual(box.wait_exit(), 0)
        self.assertEqual(state["buttons"], [])
        return state["status"]

    def test_missing_or_unreadable_file_and_file_without_line_one(self):
        box = Sandbox()
        self.addCleanup(box.close)
        config = box.dir / "Linepick.ini"
        with self.subTest("no file"):
            config.unlink(missing_ok=True)
            self.assertEqual(self.show(box), CANNOT_READ_CONFIG["English"])
        with self.subTest("no file, Chinese system"):
            self.assertEqual(self.show(box, env={"LANG": "zh_CN.GBK"}), CANNOT_READ_CONFIG["Simplified"])
        with self.subTest("a folder of that name"):
            config.mkdir()
            self.assertEqual(self.show(box), CANNOT_READ_CONFIG["English"])
            config.rmdir()
        with self.subTest("lines from 2 on only"):
            box.write_config(ini([("A", "203.0.113.1", "", "")]).replace("[1]", "[2]"))
            self.assertEqual(self.show(box), NO_LINES["English"])
        with self.subTest("UTF-8 file without line 1"):
            box.write_config(encoded(ini([]), "utf-8-sig"))
            self.assertEqual(self.show(box), NO_LINES["English"])

    def test_the_message_outranks_the_companions_credit_line(self):
        box = Sandbox()
        self.addCleanup(box.close)
        (box.dir / "Linepick.ini").unlink(missing_ok=True)
        stop = box.start_companion()
        self.addCleanup(stop)
        status = self.show(box)
        self.assertEqual(status, CANNOT_READ_CONFIG["English"])
        self.assertNotEqual(status, CREDIT_TEXT)


if __name__ == "__main__":
    unittest.main()
