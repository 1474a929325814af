"""Measures Linepick.exe against its yardsticks, side by side in one run, each figure the median of
several runs (after warm-up runs that are not counted), and prints them with the targets.

  1. start-up: process start to visible main window, Linepick.exe against MinimalWindow.exe; and, for Linepick,
     to its line marks being shown (they follow the first paint: the network and the service are read after it);
  2. a switch with a stand-in network shell that takes a fixed time per command: Linepick (click until
     the buttons come back, /NOAUTOEXIT) against the same three command lines started hidden one after
     another by BareLauncher.exe (a console program, and the same as a GUI program), and against a batch
     file running them through cmd.exe;
  3. size of the executables, and peak working set (Linepick after a switch, the minimal program shown);
  4. start-up with 1,000 lines against 3, beside the minimal program with Linepick's libraries making 3 and
     1,000 push buttons: what the system itself costs per button;
  5. the look for the Linepick service on a PC without it, timed alone (ServiceLookupTimer.exe): it runs after the
     first paint, off the window's thread, so it is part of the time to the marks, not of the start-up.

Runs inside the whole-program test sandbox (network namespace, Wine prefix, stand-in netsh).
  python3 bench/benchmark.py [--runs N] [--delay-ms MS] [--json FILE] [--start-only]
--start-only measures the start-up figures alone (1 and 4), for a quick look at a change to the window.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

SOURCE_DIR = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE_DIR / "tests" / "e2e"))
import harness  # noqa: E402
from harness import Sandbox, windows_path  # noqa: E402

BENCH_DIR = harness.BUILD_DIR / "bench"
MINIMAL = BENCH_DIR / "MinimalWindow.exe"
MINIMAL_LIBS = BENCH_DIR / "MinimalWindowWithLibraries.exe"
TIMER = BENCH_DIR / "WindowTimer.exe"
LAUNCHER = BENCH_DIR / "BareLauncher.exe"
LAUNCHER_GUI = BENCH_DIR / "BareLauncherGui.exe"
LOOKUP_TIMER = BENCH_DIR / "ServiceLookupTimer.exe"

GATEWAY, DNS1, DNS2 = "203.0.113.1", "203.0.113.53", "198.51.100.53"
CONNECTION = "Ethernet"
SYSTEM_DIR = "C:\\windows\\system32"
# The three command lines a switch to the line above starts (the program's own templates, filled in).
COMMANDS = [
    f'netsh.exe interface ip set address "{CONNECTION}" source=static gateway={GATEWAY} gwmetric=1',
    f'netsh.exe interface ip set dns name="{CONNECTION}" static {DNS1}',
    f'netsh.exe -c interface ip add dns name="{CONNECTION}" {DNS2}',
]

START_ROUTE = harness.START_GATEWAY

# The three lines of the start-up and switch figures (a switch takes the first), and a file of 1,000 lines.
THREE_LINES = [("Line A", GATEWAY, DNS1, DNS2), ("Line B", "198.51.100.1", "198.51.100.53", ""),
               ("Line C", "203.0.113.254", DNS1, "")]
MANY_LINES = [(f"Line {n}", "198.51.100.1", "198.51.100.53", "") for n in range(1, 1001)]


class BenchSandbox(Sandbox):
    """The test sandbox without the status bar watch, whose hook would sit inside every program measured."""

    def _start_status_watch(self):
        pass


def run_windows(box, *args, env=None):
    """Runs a Windows console program in the sandbox and gives its standard output."""
    out_path = box.dir / "bench.out"
    with open(out_path, "wb") as out:
        code = subprocess.run(box._wine_command(*args), env=box.environment(env), stdin=subprocess.DEVNULL,
                              stdout=out, stderr=subprocess.DEVNULL, timeout=harness.WAIT * 3).returncode
    text = out_path.read_text("latin-1").strip()
    if code != 0:
        raise RuntimeError(f"{args[0]} exited with {code}: {text}")
    return text


def reset_route(box):
    """Back to the first gateway, so every switch runs its gateway command once."""
    subprocess.run(["ip", "-n", box.namespace, "route", "replace", "default", "via", START_ROUTE, "dev", box.link],
                   check=True)


def timed_window(box, exe, *args, switch=False, marks=False, env=None):
    words = (["--marks"] if marks else []) + (["--switch"] if switch else []) + [windows_path(exe), *args]
    record = json.loads(run_windows(box, TIMER, *words, env=env).splitlines()[-1])
    if not record["ok"] or record["exit"] != 0:
        raise RuntimeError(f"{exe.name}: {record}")
    return record


def median(values):
    return statistics.median(values)


IDLE_SECONDS = 20


def linepick_pid(box):
    """The Unix process of the Linepick window started from this sandbox's prefix."""
    return harness.program_pid(box.prefix)


def cpu_ms(pid):
    """User and system time of the process, all its threads, in milliseconds."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")


def idle_window_cpu_ms(box, seconds):
    """The CPU an open window (its probes every few seconds) takes over seconds, once it has settled."""
    reset_route(box)
    process = box.start_linepick("/NOAUTOEXIT")
    try:
        box.driver("wait-window", "state")
        pid = linepick_pid(box)
        before = cpu_ms(pid)
        time.sleep(seconds)  # the idle stretch measured, not a wait for a condition
        return cpu_ms(pid) - before
    finally:
        box.driver("close")
        box.wait_exit(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--warm-up", type=int, default=2)
    parser.add_argument("--delay-ms", type=int, default=300, help="time the stand-in netsh takes per command")
    parser.add_argument("--json", type=Path)
    parser.add_argument("--start-only", action="store_true", help="the start-up figures alone, without the switch")
    options = parser.parse_args()

    netsh_env = {"LINEPICK_FAKE_NETSH_DELAY_MS": str(options.delay_ms)}
    box = BenchSandbox()
    try:
        # The line checks on, as a user has them: their probes start after the first paint and must not show here.
        three_lines = harness.ini(THREE_LINES, connection=CONNECTION, line_checks=True)
        many_lines = harness.ini(MANY_LINES, connection=CONNECTION, line_checks=True)
        box.write_config(three_lines)
        batch = box.dir / "switch.bat"
        batch.write_bytes(("@echo off\r\n" + "".join(f"{c} >nul\r\n" for c in COMMANDS)).encode("ascii"))

        figures_wanted = ("start_linepick", "start_minimal", "start_minimal_libs", "switch_linepick",
                          "switch_launcher", "switch_launcher_gui", "switch_batch", "peak_linepick_idle",
                          "peak_linepick_switch", "peak_minimal", "peak_minimal_libs", "start_linepick_1000",
                          "start_buttons_3", "start_buttons_1000", "service_lookup", "marks_linepick")
        figures = {k: [] for k in figures_wanted}
        for round_number in range(options.warm_up + options.runs):
            counted = round_number >= options.warm_up
            # Interleaved, so a slow moment of the machine touches every candidate alike.
            linepick = timed_window(box, box.exe, marks=True)
            minimal = timed_window(box, MINIMAL)
            minimal_libs = timed_window(box, MINIMAL_LIBS)
            buttons_3 = timed_window(box, MINIMAL_LIBS, "/BUTTONS:3")
            buttons_1000 = timed_window(box, MINIMAL_LIBS, "/BUTTONS:1000")
            box.write_config(many_lines)
            linepick_1000 = timed_window(box, box.exe)
            box.write_config(three_lines)
            lookup = json.loads(run_windows(box, LOOKUP_TIMER, "1000").splitlines()[-1])
            if lookup["found"]:
                raise RuntimeError("the sandbox has a Linepick service pipe: no figure without the service")
            if counted:
                figures["service_lookup"].append(lookup["mean_ms"])
            if options.start_only:
                if counted:
                    figures["marks_linepick"].append(linepick["marks_ms"])
                    for key, record in (("start_linepick", linepick), ("start_minimal", minimal),
                                        ("start_minimal_libs", minimal_libs), ("start_linepick_1000", linepick_1000),
                                        ("start_buttons_3", buttons_3), ("start_buttons_1000", buttons_1000)):
                        figures[key].append(record["visible_ms"])
                continue
            reset_route(box)
            switched = timed_window(box, box.exe, "/NOAUTOEXIT", switch=True, env=netsh_env)
            reset_route(box)
            launcher = float(run_windows(box, LAUNCHER, SYSTEM_DIR, *COMMANDS, env=netsh_env))
            reset_route(box)
            launcher_gui = float(run_windows(box, LAUNCHER_GUI, SYSTEM_DIR, *COMMANDS, env=netsh_env))
            reset_route(box)
            batched = float(run_windows(box, LAUNCHER, SYSTEM_DIR, f'cmd.exe /c "{windows_path(batch)}"',
                                        env=netsh_env))
            if not counted:
                continue
            figures["start_linepick"].append(linepick["visible_ms"])
            figures["marks_linepick"].append(linepick["marks_ms"])
            figures["start_minimal"].append(minimal["visible_ms"])
            figures["start_minimal_libs"].append(minimal_libs["visible_ms"])
            figures["start_linepick_1000"].append(linepick_1000["visible_ms"])
            figures["start_buttons_3"].append(buttons_3["visible_ms"])
            figures["start_buttons_1000"].append(buttons_1000["visible_ms"])
            figures["peak_minimal_libs"].append(minimal_libs["peak_working_set"])
            figures["switch_linepick"].append(switched["switch_ms"])
            figures["switch_launcher"].append(launcher)
            figures["switch_launcher_gui"].append(launcher_gui)
            figures["switch_batch"].append(batched)
            figures["peak_linepick_idle"].append(linepick["peak_working_set"])
            figures["peak_linepick_switch"].append(switched["peak_working_set"])
            figures["peak_minimal"].append(minimal["peak_working_set"])
        runs = [r for r in box.netsh_runs()]
        idle_cpu_ms = idle_window_cpu_ms(box, IDLE_SECONDS)
    finally:
        box.close()

    # Figures a --start-only run does not take stay out of the spread and are nan in the table.
    figures = {k: v for k, v in figures.items() if v}
    m = {k: float("nan") for k in figures_wanted}
    m.update({k: median(v) for k, v in figures.items()})
    size_linepick = harness.LINEPICK_EXE.stat().st_size
    size_minimal = MINIMAL.stat().st_size
    peak_linepick = max(m["peak_linepick_idle"], m["peak_linepick_switch"])
    rows = [
        ("start-up to visible window (ms)", m["start_linepick"], m["start_minimal"], "minimal program",
         m["start_linepick"] <= 1.05 * m["start_minimal"], "<= 1.05x"),
        ("start-up to visible window (ms)", m["start_linepick"], m["start_minimal_libs"],
         "minimal program with Linepick's libraries", m["start_linepick"] <= 1.2 * m["start_minimal_libs"], "<= 1.2x"),
        ("start-up, 1,000 lines (ms)", m["start_linepick_1000"], m["start_linepick"], "Linepick with 3 lines",
         m["start_linepick_1000"] < 3 * m["start_linepick"], "< 3x"),
        ("start-up, 1,000 buttons (ms)", m["start_buttons_1000"], m["start_buttons_3"],
         "minimal program with libraries, 3 buttons", True, "(system)"),
        ("switch, 3 commands (ms)", m["switch_linepick"], m["switch_launcher"], "bare launcher",
         m["switch_linepick"] <= 1.05 * m["switch_launcher"], "<= 1.05x"),
        ("switch, 3 commands (ms)", m["switch_linepick"], m["switch_launcher_gui"], "bare launcher, GUI program",
         m["switch_linepick"] <= 1.05 * m["switch_launcher_gui"], "<= 1.05x"),
        ("switch, 3 commands (ms)", m["switch_linepick"], m["switch_batch"], "batch file via cmd.exe",
         m["switch_linepick"] < m["switch_batch"], "< 1x"),
        ("executable size (bytes)", size_linepick, size_minimal, "minimal program", size_linepick < 300 * 1024,
         "< 300 KB"),
        ("peak working set (KB)", peak_linepick / 1024, m["peak_minimal"] / 1024, "minimal program",
         peak_linepick <= 1.15 * m["peak_minimal"], "<= 1.15x"),
        ("peak working set (KB)", peak_linepick / 1024, m["peak_minimal_libs"] / 1024,
         "minimal program with Linepick's libraries", peak_linepick <= 1.15 * m["peak_minimal_libs"], "<= 1.15x"),
    ]
    if options.start_only:
        rows = [row for row in rows if row[0].startswith("start-up")]
    print(f"{options.runs} counted runs each (after {options.warm_up} warm-up runs), medians; "
          f"stand-in netsh {options.delay_ms} ms per command; {len(runs)} netsh runs in all")
    print(f"{'figure':34} {'Linepick':>10} {'yardstick':>10} {'ratio':>6}  {'target':9} {'met':4} against")
    for name, ours, theirs, against, met, target in rows:
        print(f"{name:34} {ours:10.1f} {theirs:10.1f} {ours / theirs:6.3f}  {target:9} {'yes' if met else 'NO':4} "
              f"{against}")
    spread = {k: (min(v), max(v)) for k, v in figures.items() if k.startswith(("start", "switch"))}
    print("spread (min..max ms): " + ", ".join(f"{k} {lo:.0f}..{hi:.0f}" for k, (lo, hi) in spread.items()))
    print(f"the look for the service where there is none: {m['service_lookup'] * 1000:.1f} us (after the first "
          f"paint); Linepick's marks shown at {m['marks_linepick']:.0f} ms")
    per_button = (m["start_buttons_1000"] - m["start_buttons_3"]) / 997
    per_line = (m["start_linepick_1000"] - m["start_linepick"]) / 997
    print(f"per line beyond 3: Linepick {per_line:.2f} ms, the system's own push button {per_button:.2f} ms")
    if not options.start_only:
        print(f"peak working set of Linepick: idle {m['peak_linepick_idle'] / 1024:.0f} KB, "
              f"after a switch {m['peak_linepick_switch'] / 1024:.0f} KB")
    print(f"idle CPU of an open window (line checks on, one adapter): {idle_cpu_ms:.0f} ms over {IDLE_SECONDS} s "
          f"({idle_cpu_ms / (IDLE_SECONDS * 10):.2f} % of one core)")
    if options.json:
        options.json.write_text(json.dumps({"medians": m, "all": figures, "size_linepick": size_linepick,
                                            "idle_cpu_ms": idle_cpu_ms,
                                            "size_minimal": size_minimal, "delay_ms": options.delay_ms}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
