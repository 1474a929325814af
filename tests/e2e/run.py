"""Runs one whole-program test by its unittest id (ctest registers each as its own test), or lists them.

    python3 run.py --list
    python3 run.py test_switch.SwitchTest.test_click_applies_line_and_closes
Exit code 0 passed, 1 failed, 77 skipped (no root, no network namespaces or nothing built).
"""
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SKIPPED = 77


def all_ids(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from all_ids(item)
        else:
            yield item.id()


def main(argv):
    sys.path.insert(0, str(HERE))
    if argv[1:] == ["--list"]:
        for test_id in all_ids(unittest.defaultTestLoader.discover(str(HERE), pattern="test_*.py")):
            print(test_id)
        return 0
    import harness
    try:
        result = unittest.TextTestRunner(verbosity=2).run(unittest.defaultTestLoader.loadTestsFromNames(argv[1:]))
    finally:
        harness.stop_own_display()
    if result.failures or result.errors or result.testsRun == 0:
        return 1
    return SKIPPED if result.skipped and len(result.skipped) == result.testsRun else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
