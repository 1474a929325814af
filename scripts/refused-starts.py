"""The second run of the Wine unit tests: only a failed test whose output shows a start the system refused, and no
fault of a process (tests/e2e/failure_cause.py), runs once more. Any other failure stands.

    refused-starts.py REPORT             prints a ctest -R pattern of those tests, or nothing when there is none
    refused-starts.py REPORT SECOND      exits 0 when every test that failed in REPORT passed in SECOND
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import failure_cause  # noqa: E402


def failed_cases(path):
    """(name, output) of each failed test case of a ctest JUnit report."""
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None or case.get("status") == "fail":
            output = case.find("system-out")
            yield case.get("name"), (output.text or "") if output is not None else ""


def exact(name):
    """A ctest pattern that matches name alone."""
    return "".join("\\" + c if c in ".[]()*+?^$|\\" else c for c in name)


if len(sys.argv) == 3:
    second = {name for name, _ in failed_cases(sys.argv[2])}
    ran_again = {case.get("name") for case in ET.parse(sys.argv[2]).getroot().iter("testcase")}
    left = [name for name, _ in failed_cases(sys.argv[1]) if name not in ran_again or name in second]
    for name in left:
        print(f"failed: {name}")
    sys.exit(1 if left else 0)

names = [name for name, output in failed_cases(sys.argv[1]) if failure_cause.refused_start(output)]
for name in names:
    print(f"runs once more, its start was refused by the system: {name}", file=sys.stderr)
if names:
    print("^(" + "|".join(exact(name) for name in names) + ")$")
