"""The sandbox fixture, and the exit code that tells ctest a test was skipped.

    def test_x(sandbox): ...                     a Sandbox with one adapter at the usual density
    @pytest.mark.sandbox(two_adapters=True)      other Sandbox options, for one test or a whole class
    @pytest.mark.alone                           timed against the clock: never beside another test
"""
import pytest
from _pytest.runner import runtestprotocol

import harness


def pytest_addoption(parser):
    parser.addoption("--skipped-exit-code", type=int, default=None,
                     help="exit with this code when every test that ran was skipped (ctest takes 77 as a skip)")


class Outcomes:
    """Counts what the tests of this session did."""

    def __init__(self):
        self.passed = self.failed = self.skipped = 0

    def pytest_runtest_logreport(self, report):
        if report.failed:
            self.failed += 1
        elif report.skipped:
            self.skipped += 1
        elif report.when == "call":
            self.passed += 1

    def only_skipped(self):
        return self.skipped > 0 and self.passed == 0 and self.failed == 0


def pytest_configure(config):
    config.addinivalue_line("markers", "sandbox(**options): the keyword arguments of the test's Sandbox")
    config.addinivalue_line("markers", "alone: a test of how quickly the program answers; ctest runs it with no "
                                       "other test beside it")
    config.pluginmanager.register(Outcomes(), "linepick-outcomes")


@pytest.fixture
def sandbox(request):
    """A Sandbox for the test (with the options of its sandbox mark), closed after it whatever happened."""
    mark = request.node.get_closest_marker("sandbox")
    box = harness.Sandbox(**(mark.kwargs if mark else {}))
    yield box
    box.close()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A failed test's report carries what Wine and the programs of its sandbox printed (the sandbox's folder
    is removed afterwards, and a process that Wine gave up on says why only there), and whether Wine, not the
    program, ended one of them."""
    outcome = yield
    report = outcome.get_result()
    # Whatever the fixture is called (the service tests have their own).
    box = next((value for value in getattr(item, "funcargs", {}).values() if isinstance(value, harness.Sandbox)), None)
    if report.failed and report.when == "call" and box is not None:
        item.wine_failure = box.wine_failure()
        report.sections.append(("Wine's output", box.failure_report()))
    elif report.failed and report.when == "setup" and call.excinfo.errisinstance(harness.SandboxNotPrepared):
        # The test bed failed before the test's first step: nothing of the program was tried yet.
        item.wine_failure = str(call.excinfo.value)
        report.sections.append(("Wine's output", call.excinfo.value.wine_output))


@pytest.hookimpl(tryfirst=True)
def pytest_runtest_protocol(item, nextitem):
    """Now and then (a few starts in thousands, seen only on a busy machine) Wine or Xlib ends a process of a
    test before or while the program runs, or a Wine command that prepares the sandbox fails: nothing the program
    did. Such a test runs once more in a fresh sandbox, and the output says so with what Wine printed; any other
    failure stands as it is."""
    item.ihook.pytest_runtest_logstart(nodeid=item.nodeid, location=item.location)
    item.wine_failure = None
    reports = runtestprotocol(item, nextitem=nextitem, log=False)
    if item.wine_failure and any(report.failed for report in reports):
        print(f"\n{item.nodeid}: Wine, not the program, failed it ({item.wine_failure}); it runs once more.")
        for report in reports:
            for title, text in report.sections:
                if title == "Wine's output":
                    print(text)
        item.wine_failure = None
        item._initrequest()  # fresh fixtures: a new sandbox
        reports = runtestprotocol(item, nextitem=nextitem, log=False)
    for report in reports:
        item.ihook.pytest_runtest_logreport(report=report)
    item.ihook.pytest_runtest_logfinish(nodeid=item.nodeid, location=item.location)
    return True


def pytest_sessionfinish(session, exitstatus):
    harness.stop_own_display()
    code = session.config.getoption("skipped_exit_code")
    outcomes = session.config.pluginmanager.get_plugin("linepick-outcomes")
    if code is not None and exitstatus == 0 and outcomes.only_skipped():
        session.exitstatus = code
