"""The classifier of a failed test's cause (failure_cause.py), without Wine: a fault of the program fails at once
whatever its exit code, only a start Wine gave up on runs once more, and the starters' codes are none of the
program's."""
import pytest

import failure_cause
from failure_cause import LastStart, STARTER_NOT_STARTED

WINDOW_RUN = failure_cause.codes_wine_gives(b"")
WINDOW_RUN_STARTED = failure_cause.codes_wine_gives(b"/NOAUTOEXIT", "run_command_line.exe")
LINE_RUN_STARTED = failure_cause.codes_wine_gives(b"/LINE:1", "run_restricted.exe")

# What Wine printed when the program dereferenced a null pointer (a planted crash, exit code 5: the low byte of
# 0xC0000005), with the line its debugger adds where it runs; and what the C runtime prints for a failed assertion in
# a console program. A windowed program's abort() prints nothing and ends with 3 (a planted abort).
CRASH = ("wine: Unhandled page fault on write access to 0000000000000000 at address 00000001400017BD (thread 0228), "
         "starting debugger...\n"
         "Unhandled exception: page fault on write access to 0x0000000000000000 in 64-bit code (0x00000001400017bd).\n")
ABORT = "Assertion failed: lines.size() > 0, file LineGrid.cpp, line 12\n\nabnormal program termination\n"
WINE_GAVE_UP = "wine client error:2c: write: Bad file descriptor\n"
X_LOST = "XIO:  fatal IO error 11 (Resource temporarily unavailable) on X server \":201\"\n"


def case_id(name):
    """A case's name as its id, which also names its ctest test: words joined by hyphens."""
    return "-".join(name.replace(",", "").replace("'", "").split())


def start(codes, exit_code, left_no_trace=False):
    return LastStart(exit_code, codes[0], codes[1], left_no_trace)


# (id, the program's last start, runs noted as Wine's, outputs, whether it runs once more)
CASES = [
    ("planted crash, exit code of the exception", start(WINDOW_RUN, 5), [], {"wine-1-Linepick.out": CRASH}, False),
    # A crash whose code's low byte is one Wine gives (0x80000001, a guard page) is still the program's.
    ("planted crash, exit code 1", start(WINDOW_RUN, 1), [], {"wine-1-Linepick.out": CRASH}, False),
    ("planted crash through a starter", start(WINDOW_RUN_STARTED, STARTER_NOT_STARTED), [],
     {"wine-2-run_command_line.out": CRASH}, False),
    ("planted crash in an install Wine seemed to end", None, ["Linepick.exe /INSTALL ended with 1"],
     {"wine.out": CRASH}, False),
    ("planted crash with a lost X connection beside it", start(WINDOW_RUN, 5), [],
     {"wine-1-Linepick.out": CRASH, "wine-2-status_watch.out": X_LOST}, False),
    ("planted abort through a starter, exit 3", start(WINDOW_RUN_STARTED, 3), [], {}, False),
    ("planted abort after an assertion", start(WINDOW_RUN_STARTED, 3), [], {"wine-2-run_command_line.out": ABORT},
     False),
    ("planted abort with exit code 1", start(WINDOW_RUN, 1), [], {"wine-1-Linepick.out": ABORT}, False),
    ("Wine gave up a window run", start(WINDOW_RUN, 1), [], {"wine-1-Linepick.out": WINE_GAVE_UP}, True),
    ("Wine gave up a window run silently", start(WINDOW_RUN, 1), [], {}, True),
    ("Wine could not start the program for its starter", start(WINDOW_RUN_STARTED, STARTER_NOT_STARTED), [], {},
     True),
    ("Wine gave up a LINE run before any trace", start(LINE_RUN_STARTED, 1, left_no_trace=True), [], {}, True),
    ("a LINE run's own gateway failure", start(LINE_RUN_STARTED, 1), [], {}, False),
    ("Xlib lost a tool's connection", start(WINDOW_RUN, 0), [], {"wine-2-status_watch.out": X_LOST}, True),
    ("a run noted as Wine's", None, ["service_client lines ended with 1 before its first step"], {}, True),
    ("a plain failure of the program", start(WINDOW_RUN, 0), [], {"wine-1-Linepick.out": ""}, False),
    ("a program still running", start(WINDOW_RUN, None), [], {}, False),
]


@pytest.mark.parametrize("last_start, noted, outputs, runs_again", [case[1:] for case in CASES],
                         ids=[case_id(case[0]) for case in CASES])
def test_only_a_start_wine_gave_up_on_runs_again(last_start, noted, outputs, runs_again):
    reason = failure_cause.wine_failure(last_start, noted, outputs)
    assert (reason is not None) == runs_again, reason


def test_the_fault_names_its_process_and_line():
    assert failure_cause.fault_in({"wine.out": "", "wine-1-Linepick.out": CRASH}) == (
        "wine-1-Linepick.out: wine: Unhandled page fault on write access to 0000000000000000 at address "
        "00000001400017BD (thread 0228), starting debugger...")
    assert failure_cause.fault_in({"wine-1-Linepick.out": WINE_GAVE_UP + X_LOST}) is None


def test_the_starters_codes_are_none_of_the_programs():
    starters = {failure_cause.STARTER_USAGE, failure_cause.STARTER_NOT_STARTED,
                failure_cause.STARTER_EXIT_CODE_UNKNOWN, failure_cause.STARTER_NO_RESTRICTED_TOKEN}
    assert len(starters) == 4
    assert not starters & failure_cause.PROGRAM_EXIT_CODES
    # Nor the low byte of an exception code a crash gives (access violation, stack overflow, a failed check of the
    # runtime's, an illegal instruction, a division by zero, a breakpoint, a heap corruption).
    crashes = {code & 0xFF for code in (0xC0000005, 0xC00000FD, 0xC0000409, 0xC000001D, 0xC0000094, 0x80000003,
                                        0xC0000374, 0xC0000417, 0xC0000602, 0x80000001)}
    assert not starters & crashes


# (id, a failed Wine unit test's output, whether it runs once more)
UNIT_CASES = [
    ("a start the system refused", "Value of: result.started\n  Actual: false\nExitWith.exe 7 (not started, system "
                                   "error 2)\n", True),
    ("a start refused, then a crash", "ExitWith.exe 7 (not started, system error 2)\n" + CRASH, False),
    ("a crash", CRASH, False),
    ("a test program that printed nothing, never started by Wine", "", True),
    ("a test program that started and failed", "Running main() from gtest_main.cc\n[  FAILED  ] One.Test\n", False),
    ("an expectation that failed", "Expected equality of these values:\n  result.exitCode\n    Which is: 1\n", False),
]


@pytest.mark.parametrize("output, runs_again", [case[1:] for case in UNIT_CASES],
                         ids=[case_id(case[0]) for case in UNIT_CASES])
def test_a_wine_unit_test_runs_again_only_after_a_refused_start(output, runs_again):
    assert failure_cause.refused_start(output) == runs_again
