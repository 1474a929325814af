"""Faults around the whole program: a network shell that is missing or slow, no network adapter, hostile
configuration files and a LangIndex of every registry type. Each run ends in its documented outcome, and the
window answers afterwards: the driver reads it, closing it works and the program exits with code 0.
(A shell whose commands fail and a gateway that is never confirmed are in test_failures.py.)
"""
import random
import unittest

from harness import (DLL_OVERRIDES, GATEWAY_FAILED, DNS_FAILED, LINK, NO_CONNECTION, NO_LINES, PREFIX, PROMO_TEXT,
                     START_GATEWAY, STEP_TEXTS, Sandbox, ini)

MAX_GATEWAY_ATTEMPTS = 5  # the switch gives up after this many gateway commands
LINE = ("Line A", "203.0.113.1", "203.0.113.53", "198.51.100.53")
FAILURE_TEXTS = {
    "English": (GATEWAY_FAILED, DNS_FAILED),
    "Simplified": ("设置网关失败!", "设置DNS服务器失败!"),
    "Traditional": ("設置網關失敗!", "設置DNS服務器失敗!"),
}


def hex_of(text):
    return text.encode("utf-8").hex()


class WholeProgramCase(unittest.TestCase):
    def sandbox(self, **options):
        box = Sandbox(**options)
        self.addCleanup(box.close)
        return box

    def switch_and_expect(self, box, status, env=None, timeout_ms=60000):
        """Starts the program with /NOAUTOEXIT, clicks the first line and waits for the final status text."""
        box.start_linepick("/NOAUTOEXIT", env=env)
        box.driver("wait-window", ["click", 0], ["wait-status", hex_of(status)], "wait-enabled",
                   timeout_ms=timeout_ms, env=env)

    def expect_responsive_then_close(self, box, status, buttons, env=None):
        state = box.state() if env is None else box.driver("state", env=env)[0]
        self.assertEqual(state["status"], status)
        self.assertEqual(len(state["buttons"]), buttons)
        self.assertTrue(all(b["enabled"] for b in state["buttons"]))
        box.driver("close", env=env)
        self.assertEqual(box.wait_exit(), 0)
        return state


class NetworkShellFaultsTest(WholeProgramCase):
    def test_missing_shell_fails_the_gateway_step(self):
        box = self.sandbox()
        (PREFIX / "drive_c" / "windows" / "system32" / "netsh.exe").unlink()
        no_shell = {"WINEDLLOVERRIDES": DLL_OVERRIDES.replace("netsh.exe=n", "netsh.exe=")}
        box.write_config(ini([LINE]))
        self.switch_and_expect(box, GATEWAY_FAILED, env=no_shell)
        self.assertEqual(box.netsh_runs(), [])
        self.assertEqual(box.gateway(), START_GATEWAY)
        self.expect_responsive_then_close(box, GATEWAY_FAILED, 1, env=no_shell)

    def test_slow_shell_holds_the_switch_but_it_finishes(self):
        box = self.sandbox()
        box.write_config(ini([LINE]))
        self.switch_and_expect(box, STEP_TEXTS["English"][3], env={"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"},
                               timeout_ms=120000)
        runs = box.netsh_runs()
        self.assertEqual([r.step for r in runs], ["gateway", "dns1", "dns2"])
        # While a command ran, the buttons were grey.
        self.assertTrue(all(enabled is False for r in runs for enabled in r.buttons_enabled))
        self.assertEqual(box.gateway(), LINE[1])
        self.expect_responsive_then_close(box, STEP_TEXTS["English"][3], 1)

    def test_no_network_adapter_runs_no_command_and_names_the_connection(self):
        box = self.sandbox(without_adapter=True)
        box.write_config(ini([LINE]))
        missing = NO_CONNECTION.format(box.link)
        self.switch_and_expect(box, missing)
        self.assertEqual(box.netsh_runs(), [])
        self.expect_responsive_then_close(box, missing, 1)


class ConfigurationFaultsTest(WholeProgramCase):
    def show(self, box):
        box.start_linepick()
        return box.driver("wait-window", "state")[1]

    def test_files_without_lines_show_only_the_status_bar_saying_so(self):
        cases = {
            "empty": b"",
            "binary": bytes(random.Random(7).randrange(256) for _ in range(256 * 1024)),
            "nul bytes": bytes(1024 * 1024),
            "nul bytes inside every line": b"\0[MAIN]\0\r\n\0[1]\r\nText\0=x\r\n",
        }
        box = self.sandbox()
        for name, data in cases.items():
            with self.subTest(name):
                box.write_config(data)
                state = self.show(box)
                self.assertEqual(state["status"], NO_LINES["English"])
                self.assertEqual(state["buttons"], [])
                self.expect_responsive_then_close(box, NO_LINES["English"], 0)

    def test_megabytes_of_other_sections_do_not_hide_the_lines(self):
        filler = "".join(f"[other{n}]\r\nKey=" + "v" * 200 + "\r\n" for n in range(12000))  # about 2.7 MB
        box = self.sandbox()
        box.write_config((ini([LINE, LINE]) + "\r\n" + filler).encode("ascii"))
        finished = STEP_TEXTS["English"][3]
        box.start_linepick("/NOAUTOEXIT")
        state = box.driver("wait-window", "state")[1]
        self.assertEqual([b["text"] for b in state["buttons"]], [LINE[0], LINE[0]])
        box.driver(["click", 0], ["wait-status", hex_of(finished)], "wait-enabled")
        self.assertEqual(box.gateway(), LINE[1])
        self.expect_responsive_then_close(box, finished, 2)

    def test_a_thousand_lines_all_get_buttons(self):
        lines = [(f"Line {n}", f"203.0.113.{n % 250 + 1}", "", "") for n in range(1000)]  # 5,000 lines of text
        box = self.sandbox()
        box.write_config(ini(lines))
        state = self.show(box)
        self.assertEqual(len(state["buttons"]), 1000)
        self.assertEqual(state["buttons"][999]["text"], "Line 999")
        self.expect_responsive_then_close(box, PROMO_TEXT, 1000)

    def test_thousands_of_keys_in_one_section_cut_the_key_list(self):
        # Key names beyond the 16,384-byte list of one section are not seen: the line's own keys come
        # last here, so the line exists but its fields are empty and its switch starts no command.
        keys = "".join(f"Unread{n:05d}=x\r\n" for n in range(3000))  # 36,000 bytes of names
        # The connection is the namespace's adapter, so that the switch itself can finish.
        text = f"[MAIN]\r\nConnectionName={LINK}\r\n[1]\r\n{keys}Text=Late\r\nGateway=203.0.113.1\r\n"
        box = self.sandbox()
        box.write_config(text.encode("ascii"))
        finished = STEP_TEXTS["English"][3]
        box.start_linepick("/NOAUTOEXIT")
        state = box.driver("wait-window", "state")[1]
        self.assertEqual([b["text"] for b in state["buttons"]], [""])
        box.driver(["click", 0], ["wait-status", hex_of(finished)], "wait-enabled")
        self.assertEqual(box.netsh_runs(), [])
        self.expect_responsive_then_close(box, finished, 1)

    def test_double_byte_text_in_every_value(self):
        gbk = {"LANG": "zh_CN.GBK"}  # ANSI and OEM code page 936
        name, caption, gateway, dns1, dns2 = "本地连接 2", "电信线路", "网关地址", "首选服务器", "备用服务器"
        box = self.sandbox()
        box.write_config(ini([(caption, gateway, dns1, dns2)], connection=name), encoding="gbk")
        # No adapter carries that name (a link name holds no blank): the switch names it and runs nothing.
        missing = f'找不到连接"{name}"!'
        box.start_linepick("/NOAUTOEXIT", env=gbk)
        state = box.driver("wait-window", "state", env=gbk)[1]
        self.assertEqual([b["text"] for b in state["buttons"]], [caption])
        box.driver(["click", 0], ["wait-status", hex_of(missing)], "wait-enabled", env=gbk)
        self.assertEqual(box.netsh_runs(), [])
        self.expect_responsive_then_close(box, missing, 1, env=gbk)

    def test_values_of_ten_thousand_bytes_are_cut_to_the_readers_limit(self):
        long_text, long_gateway = "W" * 10000, "1" * 10000
        box = self.sandbox()
        box.write_config(ini([(long_text, long_gateway, "2" * 10000, "3" * 10000)], connection="C" * 10000))
        box.start_linepick("/NOAUTOEXIT")
        state = box.driver("wait-window", "state")[1]
        # The driver reads at most 511 characters of a caption; the commands below show the cut itself.
        self.assertEqual([b["text"] for b in state["buttons"]], ["W" * 511])
        # The name, cut like every value, is the one looked for; no adapter carries it.
        missing = NO_CONNECTION.format("C" * 2047)
        box.driver(["click", 0], ["wait-status", hex_of(missing)], "wait-enabled")
        self.assertEqual(box.netsh_runs(), [])
        self.assertEqual(box.status_texts()[-1], missing)
        # The same line on the namespace's adapter: the gateway value reaches the command cut as well.
        box.write_config(ini([(long_text, long_gateway, "2" * 10000, "3" * 10000)], connection=box.link))
        box.driver("close")
        self.assertEqual(box.wait_exit(), 0)
        box.forget_records()
        box.start_linepick("/NOAUTOEXIT")
        box.driver("wait-window", ["click", 0], ["wait-status", hex_of(GATEWAY_FAILED)], "wait-enabled")
        runs = box.netsh_runs()
        self.assertEqual(len(runs), MAX_GATEWAY_ATTEMPTS)
        self.assertIn(b"gateway=" + b"1" * 2047 + b" ", runs[0].command_line)
        self.expect_responsive_then_close(box, GATEWAY_FAILED, 1)


class LangIndexTypesTest(WholeProgramCase):
    def test_every_registry_type(self):
        # (reg.exe type, data, language chosen); "English" rows are those the OEM code page 437 decides.
        cases = [
            ("REG_DWORD", "1", "Simplified"),
            ("REG_DWORD", "2", "Traditional"),
            ("REG_DWORD", "4294967295", "English"),  # -1
            ("REG_SZ", "2", "Traditional"),
            ("REG_SZ", " 1", "Simplified"),
            ("REG_SZ", "2 ", "English"),
            ("REG_EXPAND_SZ", "1", "Simplified"),
            ("REG_BINARY", "02000000", "Traditional"),
            ("REG_BINARY", "0200", "English"),
            ("REG_BINARY", "0100000000000000", "English"),
            ("REG_QWORD", "1", "English"),
            ("REG_MULTI_SZ", "1", "English"),
            ("REG_NONE", "", "English"),
        ]
        box = self.sandbox()
        box.write_config(ini([("Nothing to set", "", "", "")]))
        key = "HKLM\\Software\\TessaroHolvik"
        for kind, data, language in cases:
            with self.subTest(kind=kind, data=data):
                box.reg("add", key, "/v", "LangIndex", "/t", kind, "/d", data, "/reg:32", "/f")
                finished = STEP_TEXTS[language][3]
                self.switch_and_expect(box, finished)
                self.expect_responsive_then_close(box, finished, 1)
                box.reg("delete", key, "/v", "LangIndex", "/reg:32", "/f")


if __name__ == "__main__":
    unittest.main()
