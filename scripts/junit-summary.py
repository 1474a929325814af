"""Adds up the JUnit reports of several ctest runs into one closing line.

    junit-summary.py REPORT... [--second-run REPORT]

A test that failed in the first reports and ran again (the second-run report, when it exists) counts with its
second outcome; each that passed only then is named, so a flake stays visible in a green run. So is each
whole-program test that ran once more because Wine, not the program, failed it (tests/e2e/conftest.py).
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def outcomes(path):
    """(name, "passed" | "failed" | "skipped") of each test case of a report."""
    for case in ET.parse(path).getroot().iter("testcase"):
        status = case.get("status", "")
        if case.find("failure") is not None or case.find("error") is not None or status == "fail":
            yield case.get("name"), "failed"
        elif case.find("skipped") is not None or status in ("notrun", "disabled"):
            yield case.get("name"), "skipped"
        else:
            yield case.get("name"), "passed"


# What tests/e2e/conftest.py prints when it runs a test once more.
RAN_ONCE_MORE = re.compile(r"^\S+: Wine, not the program, failed it .*; it runs once more\.$", re.MULTILINE)


def runs_once_more(path):
    """(name, reason line) of each test of a report that ran once more after Wine failed it."""
    for case in ET.parse(path).getroot().iter("testcase"):
        output = case.find("system-out")
        for found in RAN_ONCE_MORE.finditer((output.text or "") if output is not None else ""):
            yield case.get("name"), found.group(0)


arguments = sys.argv[1:]
second_run = {}
if "--second-run" in arguments:
    at = arguments.index("--second-run")
    path = arguments[at + 1]
    del arguments[at:at + 2]
    if Path(path).exists():
        second_run = dict(outcomes(path))

counts = {"passed": 0, "failed": 0, "skipped": 0}
passed_second_time = []
for path in arguments:
    try:
        results = list(outcomes(path))
    except (OSError, ET.ParseError):
        print(f"missing test report: {path}")
        counts["failed"] += 1
        continue
    for name, outcome in results:
        if outcome == "failed" and name in second_run:
            outcome = second_run[name]
            if outcome == "passed":
                passed_second_time.append(name)
        counts[outcome] += 1
    for name, reason in runs_once_more(path):
        print(f"ran once more: {name}\n    {reason}")
for name in passed_second_time:
    print(f"passed only on a second run: {name}")
print(f"tests: {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")
