"""Measures the Linepick service in the whole-program test sandbox, each figure the median of several runs:

  1. a switch through the service (service_client.exe asks, the service runs the three commands and reads the
     gateway back, the client hears the end) against the same three command lines started hidden one after
     another by BareLauncher.exe: both timed as one Windows process from its start to its end (aim: 1.05x);
  2. the idle service: its private memory (the Unix process's anonymous resident memory) and its wake-ups (the
     context switches of all its threads) over an idle stretch (aim: none from a timer or polling).

  python3 bench/service_benchmark.py [--runs N] [--delay-ms MS] [--idle-s S]
"""
import argparse
import statistics
import sys
import time
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE_DIR / "tests" / "e2e"))
import harness  # noqa: E402
import test_service  # noqa: E402

LAUNCHER = harness.BUILD_DIR / "bench" / "BareLauncher.exe"
SYSTEM_DIR = "C:\\windows\\system32"
LINE = test_service.SERVICE_LINES[0]


def reset_route(box):
    """Back to the first gateway, so every switch runs its gateway command once."""
    import subprocess
    subprocess.run(["ip", "-n", box.namespace, "route", "replace", "default", "via", harness.START_GATEWAY, "dev",
                    box.link], check=True)


def timed(run):
    start = time.monotonic()
    code = run()
    elapsed = time.monotonic() - start
    if code not in (0, None):
        raise RuntimeError(f"exit code {code}")
    return elapsed


def service_pid(box):
    """The Unix process of the service started from this sandbox's prefix."""
    return harness.program_pid(box.prefix, b"/SERVICE")


def context_switches(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        for line in (task / "status").read_text().splitlines():
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    return total


def anonymous_kb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("RssAnon:"):
            return int(line.split()[1])
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--delay-ms", type=int, default=300, help="time the stand-in netsh takes per command")
    parser.add_argument("--idle-s", type=float, default=10.0)
    options = parser.parse_args()

    boxes = test_service.service_sandbox(netsh_delay_ms=options.delay_ms)
    box = next(boxes)
    try:
        if test_service.install_from(box, box.dir / "share", harness.ini(test_service.SERVICE_LINES)) != 0:
            raise RuntimeError("/INSTALL failed")
        client = test_service.Client(box)
        commands = [c.decode("ascii") for c in harness.commands_for(LINE)]
        netsh_env = {"LINEPICK_FAKE_NETSH_DELAY_MS": str(options.delay_ms)}

        through_service, direct = [], []
        for run in range(options.runs + 1):
            reset_route(box)
            service_time = timed(lambda: client.run("switch", "1")[0])
            reset_route(box)
            direct_time = timed(lambda: box.wine_quiet(LAUNCHER, SYSTEM_DIR, *commands, env=netsh_env, check=False))
            if run > 0:  # the first of each is a warm-up
                through_service.append(service_time)
                direct.append(direct_time)

        pid = service_pid(box)
        if pid is None:
            raise RuntimeError("the service's process was not found")
        time.sleep(1)
        before = context_switches(pid)
        time.sleep(options.idle_s)
        woken = context_switches(pid) - before

        service_ms, direct_ms = statistics.median(through_service) * 1000, statistics.median(direct) * 1000
        print(f"switch through the service: {service_ms:.0f} ms, the commands run directly: {direct_ms:.0f} ms, "
              f"ratio {service_ms / direct_ms:.2f} (aim 1.05)")
        print(f"idle service: private memory {anonymous_kb(pid)} KB (anonymous resident), "
              f"{woken} context switches in {options.idle_s:.0f} s idle (aim: none from a timer or polling)")
    finally:
        for _ in boxes:
            pass


if __name__ == "__main__":
    main()
