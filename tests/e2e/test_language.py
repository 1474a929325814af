"""The language of the step texts: the LangIndex registry value, else the system's OEM code page."""
import pytest

from harness import THREE_LINES, ini
from texts import FAILURE_TEXTS, PRODUCT_KEY, PROMO_TEXT, STEP_TEXTS

# (system locale, LangIndex or None, its registry type, the registry view it is written in, language shown).
# LangIndex is written in the 32-bit view, as the product suite writes it, unless the case says otherwise.
STEP_TEXT_CASES = [
    pytest.param("en_US.UTF-8", None, "REG_DWORD", "/reg:32", "English", id="english_on_a_western_system"),
    pytest.param("en_US.UTF-8", 1, "REG_DWORD", "/reg:32", "Simplified", id="simplified_chinese_from_lang_index"),
    pytest.param("zh_CN.GBK", 2, "REG_DWORD", "/reg:32", "Traditional",
                 id="traditional_chinese_from_lang_index_on_a_simplified_system"),
    pytest.param("en_US.UTF-8", 2, "REG_DWORD", "/reg:64", "Traditional",
                 id="lang_index_written_by_the_64_bit_registry_editor"),
    pytest.param("en_US.UTF-8", 2, "REG_SZ", "/reg:32", "Traditional", id="lang_index_as_text"),
    pytest.param("zh_CN.GBK", 3, "REG_DWORD", "/reg:32", "English",
                 id="other_lang_index_gives_english_on_a_chinese_system"),
    pytest.param("zh_CN.GBK", None, "REG_DWORD", "/reg:32", "Simplified", id="simplified_chinese_from_code_page_936"),
    pytest.param("zh_TW.BIG5", None, "REG_DWORD", "/reg:32", "Traditional",
                 id="traditional_chinese_from_code_page_950"),
    pytest.param("zh_TW.BIG5", 0, "REG_DWORD", "/reg:32", "Traditional",
                 id="lang_index_zero_leaves_it_to_the_code_page"),
]


@pytest.mark.parametrize("lang, lang_index, value_type, view, language", STEP_TEXT_CASES)
def test_step_texts(sandbox, lang, lang_index, value_type, view, language):
    """The status texts of one whole switch, with the window's title checked on the way."""
    box = sandbox
    box.write_config(ini(THREE_LINES))
    if lang_index is not None:
        box.reg("add", PRODUCT_KEY, "/v", "LangIndex", "/t", value_type, "/d", str(lang_index), view, "/f")
    box.start_linepick(env={"LANG": lang})
    state = box.driver("wait-window", "state", ["click", 0])[1]
    assert state["title"] == "Linepick"
    assert box.wait_exit() == 0
    assert PROMO_TEXT in box.status_texts()
    assert tuple(box.status_texts_since(PROMO_TEXT)) == STEP_TEXTS[language]


NEVER_CONFIRMED, DNS_FAILS = {"LINEPICK_FAKE_NETSH_APPLY": "0"}, {"LINEPICK_FAKE_NETSH_FAIL": "dns1"}


@pytest.mark.parametrize("lang, language", [
    pytest.param("en_US.UTF-8", "English", id="english"),
    pytest.param("zh_CN.GBK", "Simplified", id="simplified"),
    pytest.param("zh_TW.BIG5", "Traditional", id="traditional"),
])
@pytest.mark.parametrize("failure, which", [(NEVER_CONFIRMED, 0), (DNS_FAILS, 1)], ids=["gateway", "dns"])
def test_failure_texts_follow_the_language(sandbox, lang, language, failure, which):
    box = sandbox
    box.write_config(ini(THREE_LINES))
    text = FAILURE_TEXTS[language][which]
    box.start_linepick(env=dict(failure, LANG=lang))
    box.driver("wait-window", ["click", 2], ["wait-status", box.status_hex(text)], "close")
    assert box.wait_exit() == 0
    assert box.status_texts()[-1] == text
