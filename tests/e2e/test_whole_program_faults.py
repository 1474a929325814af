"""Faults around the whole program: a network shell that is missing or slow, no network adapter, hostile
configuration files and a LangIndex of every registry type. Each run ends in its documented outcome, and the
window answers afterwards: the driver reads it, closing it works and the program exits with code 0.
(A shell whose commands fail and a gateway that is never confirmed are in test_failures.py.)
"""
import random

import pytest

from harness import DLL_OVERRIDES, LINK, START_GATEWAY, case, ini
from texts import (FINISHED, GATEWAY_FAILED, NO_CONNECTION, NO_LINES, PRODUCT_KEY, PROMO_TEXT, STEP_TEXTS,
                   VALUE_REFUSED)

LINE = ("Line A", "203.0.113.1", "203.0.113.53", "198.51.100.53")


def switch_and_expect(box, status, env=None, timeout_ms=60000):
    """Starts the program with /NOAUTOEXIT, clicks the first line and waits for the final status text."""
    box.start_linepick("/NOAUTOEXIT", env=env)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(status)], "wait-enabled",
               timeout_ms=timeout_ms, env=env)


def expect_responsive_then_close(box, status, buttons, env=None):
    state = box.state() if env is None else box.driver("state", env=env)[0]
    assert state["status"] == status
    assert len(state["buttons"]) == buttons
    assert all(b["enabled"] for b in state["buttons"])
    box.driver("close", env=env)
    assert box.wait_exit() == 0
    return state


def test_missing_shell_fails_the_gateway_step(sandbox):
    box = sandbox
    (box.prefix / "drive_c" / "windows" / "system32" / "netsh.exe").unlink()
    no_shell = {"WINEDLLOVERRIDES": DLL_OVERRIDES.replace("netsh.exe=n", "netsh.exe=")}
    box.write_config(ini([LINE]))
    switch_and_expect(box, GATEWAY_FAILED, env=no_shell)
    assert box.netsh_runs() == []
    assert box.gateway() == START_GATEWAY
    expect_responsive_then_close(box, GATEWAY_FAILED, 1, env=no_shell)


def test_slow_shell_holds_the_switch_but_it_finishes(sandbox):
    box = sandbox
    box.write_config(ini([LINE]))
    switch_and_expect(box, FINISHED, env={"LINEPICK_FAKE_NETSH_DELAY_MS": "3000"}, timeout_ms=120000)
    runs = box.netsh_runs()
    assert [r.step for r in runs] == ["gateway", "dns1", "dns2"]
    # While a command ran, the buttons were grey.
    assert all(enabled is False for r in runs for enabled in r.buttons_enabled)
    assert box.gateway() == LINE[1]
    expect_responsive_then_close(box, FINISHED, 1)


@pytest.mark.sandbox(without_adapter=True)
def test_no_network_adapter_runs_no_command_and_names_the_connection(sandbox):
    box = sandbox
    box.write_config(ini([LINE]))
    missing = NO_CONNECTION["English"].format(box.link)
    switch_and_expect(box, missing)
    assert box.netsh_runs() == []
    expect_responsive_then_close(box, missing, 1)


def show(box):
    box.start_linepick()
    return box.driver("wait-window", "state")[1]


# Each case makes its file's bytes when it runs (not when the tests are listed).
@pytest.mark.parametrize("make_data", [
    pytest.param(lambda: b"", id="empty"),
    pytest.param(lambda: bytes(random.Random(7).randrange(256) for _ in range(256 * 1024)), id="binary"),
    pytest.param(lambda: bytes(1024 * 1024), id="nul_bytes"),
    pytest.param(lambda: b"\0[MAIN]\0\r\n\0[1]\r\nText\0=x\r\n", id="nul_bytes_inside_every_line"),
])
def test_files_without_lines_show_only_the_status_bar_saying_so(sandbox, make_data):
    box = sandbox
    box.write_config(make_data())
    state = show(box)
    assert state["status"] == NO_LINES["English"]
    assert state["buttons"] == []
    expect_responsive_then_close(box, NO_LINES["English"], 0)


def test_megabytes_of_other_sections_do_not_hide_the_lines(sandbox):
    filler = "".join(f"[other{n}]\r\nKey=" + "v" * 200 + "\r\n" for n in range(12000))  # about 2.7 MB
    box = sandbox
    box.write_config((ini([LINE, LINE]) + "\r\n" + filler).encode("ascii"))
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", "state")[1]
    assert [b["text"] for b in state["buttons"]] == [LINE[0], LINE[0]]
    box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled")
    assert box.gateway() == LINE[1]
    expect_responsive_then_close(box, FINISHED, 2)


def test_a_thousand_lines_all_get_buttons(sandbox):
    lines = [(f"Line {n}", f"203.0.113.{n % 250 + 1}", "", "") for n in range(1000)]  # 5,000 lines of text
    box = sandbox
    box.write_config(ini(lines))
    state = show(box)
    assert len(state["buttons"]) == 1000
    assert state["buttons"][999]["text"] == "Line 999"
    expect_responsive_then_close(box, PROMO_TEXT, 1000)


def test_thousands_of_keys_in_one_section_cut_the_key_list(sandbox):
    # Key names beyond the 16,384-byte list of one section are not seen: the line's own keys come
    # last here, so the line exists but its fields are empty and its switch starts no command.
    keys = "".join(f"Unread{n:05d}=x\r\n" for n in range(3000))  # 36,000 bytes of names
    # The connection is the namespace's adapter, so that the switch itself can finish.
    text = f"[MAIN]\r\nConnectionName={LINK}\r\n[1]\r\n{keys}Text=Late\r\nGateway=203.0.113.1\r\n"
    box = sandbox
    box.write_config(text.encode("ascii"))
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", "state")[1]
    assert [b["text"] for b in state["buttons"]] == [""]
    box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled")
    assert box.netsh_runs() == []
    expect_responsive_then_close(box, FINISHED, 1)


def test_double_byte_text_in_every_value(sandbox):
    gbk = {"LANG": "zh_CN.GBK"}  # ANSI and OEM code page 936
    name, caption, gateway, dns1, dns2 = "本地连接 2", "电信线路", "网关地址", "首选服务器", "备用服务器"
    box = sandbox
    box.write_config(ini([(caption, gateway, dns1, dns2)], connection=name), encoding="gbk")
    # A gateway that is no address refuses the line before anything else: the status names it, and nothing runs.
    refused = VALUE_REFUSED["Simplified"].format("Gateway=" + gateway)
    box.start_linepick("/NOAUTOEXIT", env=gbk)
    state = box.driver("wait-window", "state", env=gbk)[1]
    assert [b["text"] for b in state["buttons"]] == [caption]
    box.driver(["click", 0], ["wait-status", box.status_hex(refused)], "wait-enabled", env=gbk)
    assert box.netsh_runs() == []
    expect_responsive_then_close(box, refused, 1, env=gbk)
    # Without it, no adapter carries that name (a link name holds no blank): the switch names it and runs nothing.
    box.write_config(ini([(caption, "", dns1, dns2)], connection=name), encoding="gbk")
    missing = NO_CONNECTION["Simplified"].format(name)
    box.start_linepick("/NOAUTOEXIT", env=gbk)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(missing)], "wait-enabled", env=gbk)
    assert box.netsh_runs() == []
    expect_responsive_then_close(box, missing, 1, env=gbk)


def test_values_of_ten_thousand_bytes_are_cut_to_the_readers_limit(sandbox):
    long_text, long_gateway = "W" * 10000, "1" * 10000
    box = sandbox
    box.write_config(ini([(long_text, "", "2" * 10000, "3" * 10000)], connection="C" * 10000))
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", "state")[1]
    # The driver reads at most 511 characters of a caption; the commands below show the cut itself.
    assert [b["text"] for b in state["buttons"]] == ["W" * 511]
    # The name, cut like every value, is the one looked for; no adapter carries it.
    missing = NO_CONNECTION["English"].format("C" * 2047)
    box.driver(["click", 0], ["wait-status", box.status_hex(missing)], "wait-enabled")
    assert box.netsh_runs() == []
    assert box.status_texts()[-1] == missing
    # The gateway on the namespace's adapter, cut as well, is no address: the line is refused with it, and no command
    # runs.
    box.write_config(ini([(long_text, long_gateway, "2" * 10000, "3" * 10000)], connection=box.link))
    box.driver("close")
    assert box.wait_exit() == 0
    box.forget_records()
    box.start_linepick("/NOAUTOEXIT")
    refused = VALUE_REFUSED["English"].format("Gateway=" + "1" * 2047)
    box.driver("wait-window", ["click", 0], ["wait-status", box.status_hex(refused)], "wait-enabled")
    assert box.netsh_runs() == []
    expect_responsive_then_close(box, refused, 1)


def test_every_registry_type(sandbox):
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
    # The cases share one sandbox (one short run each, the value rewritten in between): a sandbox per case
    # would cost more than the runs.
    box = sandbox
    box.write_config(ini([("Nothing to set", "", "", "")]))
    for kind, data, language in cases:
        with case(f"{kind} {data!r}"):
            box.reg("add", PRODUCT_KEY, "/v", "LangIndex", "/t", kind, "/d", data, "/reg:32", "/f")
            finished = STEP_TEXTS[language][3]
            switch_and_expect(box, finished)
            expect_responsive_then_close(box, finished, 1)
            box.reg("delete", PRODUCT_KEY, "/v", "LangIndex", "/reg:32", "/f")
