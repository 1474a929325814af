"""The language of the step texts: the LangIndex registry value, else the system's OEM code page."""
import unittest

from harness import DNS_FAILED, GATEWAY_FAILED, PROMO_TEXT, STEP_TEXTS, THREE_LINES, Sandbox, ini

LANG_KEY = "HKLM\\Software\\TessaroHolvik"


class LanguageTest(unittest.TestCase):
    def switch_texts(self, lang, lang_index=None, value_type="REG_DWORD", view="/reg:32"):
        """The status texts of one whole switch, with the window's title checked on the way. LangIndex is
        written in the 32-bit view, as the product suite writes it, or in the view given."""
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        if lang_index is not None:
            box.reg("add", LANG_KEY, "/v", "LangIndex", "/t", value_type, "/d", str(lang_index), view, "/f")
        box.start_linepick(env={"LANG": lang})
        state = box.driver("wait-window", "state", ["click", 0])[1]
        self.assertEqual(state["title"], "Linepick")
        self.assertEqual(box.wait_exit(), 0)
        self.assertIn(PROMO_TEXT, box.status_texts())
        return box.status_texts_since(PROMO_TEXT)

    def assert_language(self, texts, language):
        self.assertEqual(tuple(texts), STEP_TEXTS[language])

    def test_english_on_a_western_system(self):
        self.assert_language(self.switch_texts("en_US.UTF-8"), "English")

    def test_simplified_chinese_from_lang_index(self):
        self.assert_language(self.switch_texts("en_US.UTF-8", 1), "Simplified")

    def test_traditional_chinese_from_lang_index_on_a_simplified_system(self):
        self.assert_language(self.switch_texts("zh_CN.GBK", 2), "Traditional")

    def test_lang_index_written_by_the_64_bit_registry_editor(self):
        self.assert_language(self.switch_texts("en_US.UTF-8", 2, view="/reg:64"), "Traditional")

    def test_lang_index_as_text(self):
        self.assert_language(self.switch_texts("en_US.UTF-8", 2, "REG_SZ"), "Traditional")

    def test_other_lang_index_gives_english_on_a_chinese_system(self):
        self.assert_language(self.switch_texts("zh_CN.GBK", 3), "English")

    def test_simplified_chinese_from_code_page_936(self):
        self.assert_language(self.switch_texts("zh_CN.GBK"), "Simplified")

    def test_traditional_chinese_from_code_page_950(self):
        self.assert_language(self.switch_texts("zh_TW.BIG5"), "Traditional")

    def test_lang_index_zero_leaves_it_to_the_code_page(self):
        self.assert_language(self.switch_texts("zh_TW.BIG5", 0), "Traditional")

    def test_failure_texts_follow_the_language(self):
        box = Sandbox()
        self.addCleanup(box.close)
        box.write_config(ini(THREE_LINES))
        never_confirmed, dns_fails = {"LINEPICK_FAKE_NETSH_APPLY": "0"}, {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}
        cases = [("en_US.UTF-8", never_confirmed, GATEWAY_FAILED), ("en_US.UTF-8", dns_fails, DNS_FAILED),
                 ("zh_CN.GBK", never_confirmed, "设置网关失败!"), ("zh_CN.GBK", dns_fails, "设置DNS服务器失败!"),
                 ("zh_TW.BIG5", never_confirmed, "設置網關失敗!"), ("zh_TW.BIG5", dns_fails, "設置DNS服務器失敗!")]
        for lang, failure, text in cases:
            with self.subTest(lang=lang, failure=failure):
                box.next_run()
                box.start_linepick(env=dict(failure, LANG=lang))
                box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(text)], "close")
                self.assertEqual(box.wait_exit(), 0)
                self.assertEqual(box.status_texts()[-1], text)


if __name__ == "__main__":
    unittest.main()
