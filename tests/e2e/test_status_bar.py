"""The status bar before the first switch: the promotional caption with its link, or the credit line while
the companion tray program runs."""
import pytest

from harness import ini, wait_until
from texts import CREDIT_TEXT, FINISHED, PROMO_TEXT, PROMO_URL

SAFE_LINE = [("DNS only", "", "203.0.113.53", "")]


def configured(box, lines=SAFE_LINE):
    box.write_config(ini(lines))
    return box


def test_click_on_the_caption_opens_the_address(sandbox):
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", "state", "click-status")[1]
    assert state["status"] == PROMO_TEXT
    assert wait_until(lambda: box.opened_urls()), "no address opened"
    assert box.opened_urls() == [PROMO_URL]

    # The link stays after a switch, whatever the bar shows.
    box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "wait-enabled", "click-status")
    assert wait_until(lambda: len(box.opened_urls()) == 2), "no address opened after the switch"
    assert box.opened_urls() == [PROMO_URL, PROMO_URL]


@pytest.mark.sandbox(desktop_shell=True)
def test_the_address_is_opened_by_the_desktop_shell(sandbox):
    # The program runs elevated on Windows: the browser must come from the user's desktop (Wine's
    # desktop process here, which answers for the shell windows), never be started by the program.
    box = configured(sandbox)
    box.start_linepick("/NOAUTOEXIT")
    box.driver("wait-window", "click-status")
    assert wait_until(lambda: box.opened_urls()), "no address opened"
    assert box.opened_urls() == [PROMO_URL]
    assert [name.lower() for name in box.url_openers()] == ["explorer.exe"]


def check_companion_counts(box):
    """Linepick started now shows the credit line, and a click on its bar opens nothing."""
    box.next_run()
    box.start_linepick("/NOAUTOEXIT")
    state = box.driver("wait-window", "state", "click-status")[1]
    assert state["status"] == CREDIT_TEXT
    # A whole switch after the click: the click was handled long before it ends.
    box.driver(["click", 0], ["wait-status", box.status_hex(FINISHED)], "close")
    assert box.wait_exit() == 0
    assert box.opened_urls() == []


def test_hidden_companion_gives_the_credit_line_and_no_link(sandbox):
    box = configured(sandbox)
    box.start_companion()
    check_companion_counts(box)


@pytest.mark.parametrize("class_name", ["THolvikTrayForm", "tholviktrayform"])
def test_shown_companion_and_letter_case(sandbox, class_name):
    box = configured(sandbox)
    stop = box.start_companion(shown=True, class_name=class_name)
    check_companion_counts(box)
    stop()


def test_similar_class_names_do_not_count(sandbox):
    box = configured(sandbox)
    box.start_companion(class_name="THolvikTrayFormX")
    box.start_companion(class_name="XTHolvikTrayForm")
    box.start_linepick()
    state = box.driver("wait-window", "state", "close")[1]
    assert state["status"] == PROMO_TEXT
    assert box.wait_exit() == 0
