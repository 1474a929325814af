"""Which line works: each line's router asked by echo, the internet through the marked line asked by DNS, in the
buttons' tooltips and, after a switch, in the status bar and the exit code. The world: one adapter, the peer's
routers 198.51.100.1 (line A) and 203.0.113.1 (line C), nothing at 198.51.100.9 (line B's router is dead), and a DNS
stand-in in the peer namespace that answers at 198.51.100.53 and, at 203.0.113.53, answers as a resolver whose
upstream does not (line C)."""
import subprocess
import time
from pathlib import Path

import pytest

from harness import WAIT, ini, wait_until
from texts import PRODUCT_KEY, STEP_TEXTS

RESPONDER = Path(__file__).with_name("dns_responder.py")
LINES = [
    ("Line A", "198.51.100.1", "198.51.100.53", ""),
    ("Line B", "198.51.100.9", "198.51.100.53", ""),
    ("Line C", "203.0.113.1", "203.0.113.53", ""),
]
# The window asks every 5 seconds; an echo is given up after 1 second.
PROBE_INTERVAL = 5
EACH_ROUND_AT_MOST = len(LINES) * 1 + 1

# Per language: LangIndex, the words the tooltips hold, and what the bar says after the switch to line C.
LANGUAGES = {
    "English": (None, "router answers, ", "router silent for ", "internet answers",
                "The internet does not answer through Line C: its router answers; DNS server 203.0.113.53 did not "
                "answer."),
    "Simplified": (1, "路由器有响应，", "路由器已无响应 ", "互联网有响应",
                   "通过“Line C”无法访问互联网：其路由器有响应；DNS 服务器 203.0.113.53 无响应。"),
    "Traditional": (2, "路由器有回應，", "路由器已無回應 ", "網際網路有回應",
                    "透過「Line C」無法連上網際網路：其路由器有回應；DNS 伺服器 203.0.113.53 無回應。"),
}


def hexed(*texts):
    return ",".join(text.encode("utf-8").hex() for text in texts)


@pytest.fixture
def world(sandbox):
    """The sandbox with the DNS stand-in running in its peer namespace, and the lines with their checks on."""
    box = sandbox
    peer = f"{box.namespace}-peer"
    for address in ("198.51.100.53/32", "203.0.113.53/32"):
        subprocess.run(["ip", "-n", peer, "addr", "add", address, "dev", "peer0"], stdin=subprocess.DEVNULL,
                       check=True)
    ready = box.dir / "dns-ready"
    responder = subprocess.Popen(["ip", "netns", "exec", peer, "python3", str(RESPONDER), str(ready),
                                  "198.51.100.53:answer", "203.0.113.53:servfail"],
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        assert wait_until(lambda: ready.exists() or responder.poll() is not None) and ready.exists(), \
            "the DNS stand-in did not start"
        box.write_config(ini(LINES, connection=None, line_checks=True))
        yield box
    finally:
        responder.terminate()
        responder.wait(WAIT)


def echoes_answered(box):
    """How many echo requests the peer namespace (where the live routers are) has received."""
    snmp = subprocess.run(["ip", "netns", "exec", f"{box.namespace}-peer", "cat", "/proc/net/snmp"],
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, check=True, text=True).stdout
    icmp = [line.split() for line in snmp.splitlines() if line.startswith("Icmp:")]
    return int(icmp[1][icmp[0].index("InEchos")])


def unchanged_for(read, seconds):
    """True when read() gives the same value for the whole of seconds; False as soon as it changes."""
    first = read()
    return not wait_until(lambda: read() != first, seconds=seconds, step=0.2)


@pytest.mark.parametrize("language", LANGUAGES)
def test_buttons_and_the_bar_say_which_line_works(world, language):
    box = world
    lang_index, answers, silent, internet, no_internet = LANGUAGES[language]
    if lang_index is not None:
        box.reg("add", PRODUCT_KEY, "/v", "LangIndex", "/t", "REG_DWORD", "/d", str(lang_index), "/reg:32", "/f")
    box.start_linepick()
    records = box.driver("wait-window",
                         ["wait-tip", 0, hexed("Line A", answers, internet)],
                         ["wait-tip", 1, hexed("Line B", silent)],
                         ["wait-tip", 2, hexed("Line C", answers)])
    # Line C is not marked yet: its internet is not asked.
    assert internet not in records[3]["tip"]

    finished = STEP_TEXTS[language][3]
    box.driver(["click", 2], ["wait-status", hexed(f"{finished} {no_internet}")])
    assert box.gateway() == "203.0.113.1", "the route moved: the switch itself finished"
    # The window stays open with the words; the next round finds the internet through line C silent.
    box.driver(["wait-tip", 2, hexed("Line C", answers)], "close")
    assert box.wait_exit() == 0


def test_line_run_tells_the_script_when_asked(world):
    box = world
    box.start_linepick("/LINE:3", "/CHECKINTERNET")
    assert box.wait_exit() == 15
    assert any(text.endswith(LANGUAGES["English"][4]) for text in box.status_texts())

    box.next_run()
    box.start_linepick("/LINE:1", "/CHECKINTERNET")
    assert box.wait_exit() == 0

    # Without the option the run sends nothing of its own, whatever the line's internet does.
    box.next_run()
    before = echoes_answered(box)
    box.start_linepick("/LINE:3")
    assert box.wait_exit() == 0
    assert echoes_answered(box) == before


def test_nothing_is_probed_while_minimised(world):
    box = world
    box.start_linepick("/NOAUTOEXIT")
    box.driver("wait-window", ["wait-tip", 0, hexed("Line A", "router answers, ")], "minimize")
    # A round already under way ends within its limits; after that, nothing for two whole intervals.
    assert wait_until(lambda: unchanged_for(lambda: echoes_answered(box), EACH_ROUND_AT_MOST),
                      seconds=3 * EACH_ROUND_AT_MOST)
    assert unchanged_for(lambda: echoes_answered(box), 2 * PROBE_INTERVAL + 1), "an echo went out while minimised"

    quiet = echoes_answered(box)
    box.driver("restore")
    assert wait_until(lambda: echoes_answered(box) > quiet, seconds=PROBE_INTERVAL + EACH_ROUND_AT_MOST), \
        "the echoes come back with the window"
    box.driver("close")
    assert box.wait_exit() == 0
