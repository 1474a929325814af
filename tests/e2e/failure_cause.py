"""Who ended a process of a failed test: the program (a fault, which fails the test at once), Wine (a start it gave up
on, after which the test may run once more), or neither (the failure stands).

A fault of the program is told by what Wine prints for it, whatever the exit code: an unhandled exception ("wine:
Unhandled page fault ...", and the debugger's "Unhandled exception: ..."), an assertion, the runtime's abort message,
an uncaught C++ exception. It is looked for first, so a crash never passes for a start Wine gave up on, even where its
exit code is one of those Wine gives. Runs without Wine: test_failure_cause.py holds the table of its cases.
"""
import re
from dataclasses import dataclass
from pathlib import Path

# The exit codes of the tools that start the program (programs/*.cpp), each its own and none that the program gives.
# The program gives 0 to 11 (a /LINE:n run), 20 to 27 (/INSTALL, /UNINSTALL), 0 or 1 (the service), 3 (abort()) and,
# for a crash, its exception's code, of which a Unix parent sees the low byte (0xC0000005 gives 5, 0xC00000FD 253,
# 0xC0000409 9): 120 to 123 stand for no exception Windows raises (0xC0000078 to 0xC000007B are loader and security
# statuses). Only "could not start it", for the program's own file, is Wine's.
STARTER_USAGE = 120
STARTER_NOT_STARTED = 121
STARTER_EXIT_CODE_UNKNOWN = 122
STARTER_NO_RESTRICTED_TOKEN = 123
PROGRAM_EXIT_CODES = frozenset(range(0, 12)) | frozenset(range(20, 28))

# What Wine, its debugger, the C runtime or the C++ runtime print for a fault of the process itself.
PROGRAM_FAULT_LINE = re.compile(
    r"^(?:.*\b)?(wine: Unhandled .*|Unhandled exception: .*|wine: Unimplemented function .*|"
    r"wine: Call from .* to unimplemented function .*|Assertion failed.*|abnormal program termination.*|"
    r"This application has requested the Runtime to terminate it.*|terminate called after throwing .*|"
    r"abort\(\) has been called.*)$",
    re.MULTILINE)

# What Wine and Xlib print when they end a process themselves: a server they cannot reach, an X connection lost or an X
# request refused, address space they could not reserve. A "wine: " line that tells a fault of the program is not one.
WINE_FATAL_LINE = re.compile(r"^(wine: |wine client error|X Error of failed request|XIO: |preloader: ).*$",
                             re.MULTILINE)

# What a Wine unit test prints when the system refused a start it made (tests/win): such a failed test runs once more.
REFUSED_START_LINE = re.compile(r"^.*\(not started, system error \d+\).*$", re.MULTILINE)


def program_fault(text):
    """The first line of text that tells a fault of the process itself, or None."""
    found = PROGRAM_FAULT_LINE.search(text)
    return found.group(1).strip() if found else None


def wine_fatal_line(text):
    """The first line of text in which Wine or Xlib says it ended a process, or None."""
    for found in WINE_FATAL_LINE.finditer(text):
        if not program_fault(found.group(0)):
            return found.group(0).strip()
    return None


def codes_wine_gives(arguments, starter=None):
    """The exit codes that Wine (or Xlib), not the program, gives a start with these arguments (bytes), through the
    starter tool if any: 1, and the starter's "could not start it". Returns (codes, only_when_silent). A window run
    without "/LINE:n" (neither the service nor an install) ends with 0 however it goes, so they are Wine's there
    whatever happened. A "/LINE:n" run gives them too (1: gateway not confirmed), but shows a status before every
    outcome it has, so they are Wine's only when the run left no trace: no status shown, no command run. The service
    and an install have codes of their own and leave none to Wine."""
    words = arguments.upper()
    codes = frozenset({1} | ({STARTER_NOT_STARTED} if starter else set()))
    if b"/LINE" in words:
        return codes, True
    if any(role in words for role in (b"/SERVICE", b"/INSTALL", b"/UNINSTALL")):
        return frozenset(), False
    return codes, False


def is_install_run(args):
    """Whether a Wine command is the program's /INSTALL or /UNINSTALL, whose exit codes are 0 and 20 and up: a 1
    there is Wine's."""
    return (len(args) >= 2 and Path(str(args[0])).name.lower() == "linepick.exe"
            and str(args[1]).upper() in ("/INSTALL", "/UNINSTALL"))


@dataclass(frozen=True)
class LastStart:
    """The program's last start in a sandbox: its exit code (None while it runs), the codes Wine gives it
    (codes_wine_gives), and whether it showed no status and ran no command."""
    exit_code: object = None
    wine_codes: frozenset = frozenset()
    only_when_silent: bool = False
    left_no_trace: bool = False


def fault_in(outputs):
    """"NAME: line" for the first output (name -> text) that shows a fault of its process, or None."""
    for name, text in outputs.items():
        line = program_fault(text)
        if line:
            return f"{name}: {line}"
    return None


def wine_failure(start, noted, outputs):
    """Why Wine, not the program, ended a process of a failed test, or None, in which case the failure stands.
    start: the program's LastStart (or None when it was never started); noted: runs of programs to their end that
    only Wine can have ended so, each a reason; outputs: name -> what each process of the test printed. None whenever
    any output shows a fault of a process, whatever else is seen."""
    if fault_in(outputs):
        return None
    if start is not None and start.exit_code is not None and start.exit_code in start.wine_codes:
        if not start.only_when_silent:
            return f"the program's window run ended with exit code {start.exit_code}, which only Wine gives it"
        if start.left_no_trace:
            return (f"the program's /LINE run ended with exit code {start.exit_code} without a status shown or a "
                    f"command run, which only a start Wine gave up on does")
    if noted:
        return noted[0]
    for name, text in outputs.items():
        line = wine_fatal_line(text)
        if line:
            return f"{name}: {line}"
    return None


def refused_start(output):
    """Whether a failed Wine unit test's output shows a start the system refused, and no fault of a process: only such
    a test runs once more."""
    # A test program prints its first line as its main starts: one that printed nothing at all was never started.
    never_started = not output.strip()
    return (never_started or REFUSED_START_LINE.search(output) is not None) and program_fault(output) is None
