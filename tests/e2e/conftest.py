"""The sandbox fixture, and the exit code that tells ctest a test was skipped.

    def test_x(sandbox): ...                     a Sandbox with one adapter at the usual density
    @pytest.mark.sandbox(two_adapters=True)      other Sandbox options, for one test or a whole class
    @pytest.mark.alone                           timed against the clock: never beside another test
"""
import pytest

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


def pytest_sessionfinish(session, exitstatus):
    harness.stop_own_display()
    code = session.config.getoption("skipped_exit_code")
    outcomes = session.config.pluginmanager.get_plugin("linepick-outcomes")
    if code is not None and exitstatus == 0 and outcomes.only_skipped():
        session.exitstatus = code
