"""Linepick.ini as editors save it (ANSI, UTF-8 with and without a mark, UTF-16 with a mark) and a file that
gives no line: the same buttons and connection name whatever the encoding, and a status bar that says when
there is nothing to show."""
import pytest

from harness import case, ini
from texts import CANNOT_READ_CONFIG, CREDIT_TEXT, NO_CONNECTION, NO_LINES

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


# The switch looks for the connection before any command. Wine lists no adapter under a Chinese name (it
# keeps 7 bits of each byte of a Linux link name), so here the switch stops with NO_CONNECTION, naming the
# connection as the program read it; the command bytes of each encoding are compared in
# tests/win/CommandBytesInEveryEncoding.sh, outside the namespace.
def switch(box, data, env, language, name):
    """One run: the buttons at start, then a click that stops because no adapter carries name."""
    box.next_run()
    box.write_config(data)
    stopped = NO_CONNECTION[language].format(name)
    box.start_linepick("/NOAUTOEXIT", env=env)
    records = box.driver("wait-window", "state", ["click", 0], ["wait-status", box.status_hex(stopped)], "wait-enabled",
                         env=env)
    box.driver("close", env=env)
    assert box.wait_exit() == 0
    assert box.netsh_runs() == []
    return [b["text"] for b in records[1]["buttons"]]


@pytest.mark.parametrize("code_page", CODE_PAGES)
def test_chinese_configuration_in_every_encoding(sandbox, code_page):
    # The encodings share one sandbox (one short run each): a sandbox per file would cost more than the runs.
    box = sandbox
    env, language, ansi = CODE_PAGES[code_page]
    for encoding in ("utf-8", "utf-8-sig", "utf-16-le", "utf-16-be"):
        with case(encoding):
            # Every character arrives, whatever the system's code page.
            buttons = switch(box, encoded(CHINESE_INI, encoding), env, language, NAME)
            assert buttons == [LINE[0]]
    with case("ansi"):
        # The ANSI file as every earlier version read it: its bytes in the system's code page.
        as_read = NAME.encode("gbk").decode(ansi)
        buttons = switch(box, encoded(CHINESE_INI, "gbk"), env, language, as_read)
        assert buttons == [LINE[0].encode("gbk").decode(ansi)]


def show(box, env=None):
    box.next_run()
    box.start_linepick(env=env)
    state = box.driver("wait-window", "state", env=env)[1]
    box.driver("close", env=env)
    assert box.wait_exit() == 0
    assert state["buttons"] == []
    return state["status"]


# (what stands where Linepick.ini should be, system locale, the status bar's text)
@pytest.mark.parametrize("make_config, lang, expected", [
    pytest.param(lambda box, config: None, "en_US.UTF-8", CANNOT_READ_CONFIG["English"], id="no_file"),
    pytest.param(lambda box, config: None, "zh_CN.GBK", CANNOT_READ_CONFIG["Simplified"],
                 id="no_file_chinese_system"),
    pytest.param(lambda box, config: config.mkdir(), "en_US.UTF-8", CANNOT_READ_CONFIG["English"],
                 id="a_folder_of_that_name"),
    pytest.param(lambda box, config: box.write_config(ini([("A", "203.0.113.1", "", "")]).replace("[1]", "[2]")),
                 "en_US.UTF-8", NO_LINES["English"], id="lines_from_2_on_only"),
    pytest.param(lambda box, config: box.write_config(encoded(ini([]), "utf-8-sig")), "en_US.UTF-8",
                 NO_LINES["English"], id="utf8_file_without_line_1"),
])
def test_missing_or_unreadable_file_and_file_without_line_one(sandbox, make_config, lang, expected):
    box = sandbox
    config = box.dir / "Linepick.ini"
    config.unlink(missing_ok=True)
    make_config(box, config)
    assert show(box, env={"LANG": lang}) == expected


def test_the_message_outranks_the_companions_credit_line(sandbox):
    box = sandbox
    (box.dir / "Linepick.ini").unlink(missing_ok=True)
    # The companion ends with the sandbox.
    box.start_companion()
    status = show(box)
    assert status == CANNOT_READ_CONFIG["English"]
    assert status != CREDIT_TEXT
