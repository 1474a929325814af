"""One sandbox per whole-program test: a network namespace, the e2e Wine prefix with its server started
inside that namespace, an X display, and a folder with a copy of Linepick.exe and the test's Linepick.ini.

Everything is waited for with generous bounds and never with a fixed sleep; Sandbox.close() undoes
everything, also after a failure. Paths come from the environment that CMake gives each test
(LINEPICK_E2E_BUILD_DIR, LINEPICK_E2E_SOURCE_DIR) or default to this source tree's windows-x64 build.
"""
import atexit
import contextlib
import fcntl
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

import pytest

import failure_cause
from texts import PRODUCT_KEY

SOURCE_DIR = Path(os.environ.get("LINEPICK_E2E_SOURCE_DIR", Path(__file__).resolve().parents[2]))
BUILD_DIR = Path(os.environ.get("LINEPICK_E2E_BUILD_DIR", SOURCE_DIR / "build" / "windows-x64"))
TOOLS_DIR = BUILD_DIR / "tests" / "e2e"


def _slot():
    """The e2e slot that ctest gave this test ("id:N,slots:1", from tests/e2e/slots.json when ctest runs
    the tests side by side), or None when the test runs on its own."""
    match = re.match(r"id:(\d+)", os.environ.get("CTEST_RESOURCE_GROUP_0_E2E_SLOT", ""))
    return int(match.group(1)) if match else None


# Tests that run side by side each have a slot: a Wine prefix and an X display of its own, so that
# no two Wine servers share a prefix and no window of one test takes the focus from another's.
SLOT = _slot()
PREFIX = BUILD_DIR / ("wineprefix-e2e" if SLOT is None else f"wineprefix-e2e-slot{SLOT}")
DESIGN_DPI = 96


def prefix_for(dpi):
    """The e2e prefix of a system density: the usual one at 96, a prefix of its own for any other, so the
    density set there never reaches another test."""
    return PREFIX if dpi == DESIGN_DPI else PREFIX.with_name(f"{PREFIX.name}-dpi{dpi}")
WINE_RUN = BUILD_DIR / "wine-run"
NETNS_LIB = SOURCE_DIR / "tests" / "support" / "netns.sh"
LINEPICK_EXE = Path(os.environ.get("LINEPICK_E2E_EXE", BUILD_DIR / "Linepick.exe"))

# Where the tools sit inside the prefix (the browser stand-in is registered there for http and https).
PREFIX_TOOLS = "C:\\linepick-e2e"
DLL_OVERRIDES = "mscoree,mshtml=;netsh.exe=n"
START_GATEWAY = "198.51.100.1"  # what netns_up sets
# The one adapter's link name, which is its connection name: the connection that ini() names by default.
LINK = "Ethernet"
# What netns_up_two and netns_up_apart set: WLAN first, then Ethernet, each with its own default route.
TWO_ADAPTER_GATEWAYS = {"WLAN": "198.51.100.1", "Ethernet": "203.0.113.1"}

WAIT = 60  # seconds: bound for anything that should take a second or two


def windows_path(path):
    """The Wine drive Z: name of a Unix path."""
    return "Z:" + str(path).replace("/", "\\")


def require_sandbox():
    """Skips the test where namespaces or Wine are missing."""
    if os.geteuid() != 0:
        pytest.skip("network namespaces need root")
    if not shutil.which("ip") or not Path("/usr/lib/wine/wine64").exists() and not shutil.which("wine64"):
        pytest.skip("iproute2 or Wine missing")
    for needed in (LINEPICK_EXE, WINE_RUN, TOOLS_DIR / "window_driver.exe"):
        if not needed.exists():
            pytest.skip(f"{needed} not built")


def _bash(function, *args, **kwargs):
    """Runs a function of tests/support/netns.sh."""
    return subprocess.run(["bash", "-c", f'source "{NETNS_LIB}"; {function} "$@"', "netns", *args],
                          stdin=subprocess.DEVNULL, **kwargs)


# --- X display ------------------------------------------------------------------------------------

_own_xvfb = None


def _display_numbers():
    """Where an Xvfb of our own may go: a range of its own for each slot, whose tests run one at a time."""
    return range(150, 200) if SLOT is None else range(200 + 10 * SLOT, 210 + 10 * SLOT)


def _remove_abandoned_display(number):
    """The lock and socket of an Xvfb that is gone (its test process was killed, a timeout say)."""
    lock = Path(f"/tmp/.X{number}-lock")
    try:
        pid = int(lock.read_text().strip())
    except (OSError, ValueError):
        return
    if not Path(f"/proc/{pid}").exists():
        lock.unlink(missing_ok=True)
        Path(f"/tmp/.X11-unix/X{number}").unlink(missing_ok=True)


def ensure_display():
    """The caller's DISPLAY when it answers and the test has no slot, else an Xvfb of our own."""
    global _own_xvfb
    if _own_xvfb and _own_xvfb.poll() is None:
        return os.environ["DISPLAY"]
    if SLOT is None and os.environ.get("DISPLAY") and subprocess.run(
            ["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        return os.environ["DISPLAY"]
    for number in _display_numbers():
        _remove_abandoned_display(number)
        if Path(f"/tmp/.X{number}-lock").exists() or Path(f"/tmp/.X11-unix/X{number}").exists():
            continue
        _own_xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if wait_until(lambda: Path(f"/tmp/.X11-unix/X{number}").exists() or _own_xvfb.poll() is not None, 10):
            if _own_xvfb.poll() is None:
                os.environ["DISPLAY"] = f":{number}"
                atexit.register(stop_own_display)
                return os.environ["DISPLAY"]
        _own_xvfb.kill()
    raise RuntimeError("could not start Xvfb")


def stop_own_display():
    if _own_xvfb and _own_xvfb.poll() is None:
        _own_xvfb.terminate()
        _own_xvfb.wait(10)


def wait_until(condition, seconds=WAIT, step=0.02):
    """Polls condition until it is true or the bound passes; returns its last value."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


# --- Records the tools write ----------------------------------------------------------------------

@dataclass
class NetshRun:
    step: str
    command_line: bytes
    current_dir: str
    flags: int
    show: int
    exit_code: int
    applied: bool
    buttons_enabled: list  # of the program's window while this run went on (None: no window)
    administrators: bool  # the process that started it had the Administrators group enabled


def _json_lines(path):
    if not path.exists():
        return []
    return [json.loads(line) for line in path.read_text("ascii").splitlines() if line.strip()]


def _remove_abandoned_namespaces():
    """Namespaces of test processes that were killed before their clean-up (a timeout, say)."""
    listing = subprocess.run(["ip", "netns", "list"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True).stdout
    for name in re.findall(r"^(lp-e2e-(\d+)-\d+)(?:-peer)?\b", listing, re.MULTILINE):
        if not Path(f"/proc/{name[1]}").exists():
            _bash("netns_down", name[0], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def program_pid(prefix, *words):
    """The Unix process of Linepick.exe started from the Wine prefix PREFIX whose command line holds every one of
    WORDS (bytes); None when there is none."""
    for proc in Path("/proc").iterdir():
        if not proc.name.isdigit():
            continue
        try:
            cmdline = (proc / "cmdline").read_bytes()
            environ = (proc / "environ").read_bytes()
        except OSError:
            continue
        if b"Linepick.exe" in cmdline and all(word in cmdline for word in words) and \
                f"WINEPREFIX={prefix}".encode() in environ.split(b"\0"):
            return int(proc.name)
    return None


# --- The sandbox ----------------------------------------------------------------------------------

class SandboxNotPrepared(RuntimeError):
    """A sandbox's preparation failed before the test's first step: a Wine command of the test bed (the prefix,
    the registry, the status recorder) ended with an error. wine_output: what its Wine programs printed."""

    def __init__(self, message, wine_output):
        super().__init__(message)
        self.wine_output = wine_output


class Sandbox:
    """One test's world. Tests get it from the sandbox fixture (conftest.py), which closes it."""

    _counter = 0

    def __init__(self, two_adapters=False, without_adapter=False, dpi=DESIGN_DPI, desktop_shell=False,
                 apart_adapters=False, two_ways=False, service=False):
        """One adapter, LINK; or with two_adapters the adapters WLAN and Ethernet (tests/support/netns.sh);
        or with apart_adapters WLAN and Ethernet on networks of their own (netns_up_apart);
        or with two_ways ETH and WIFI, each with a default route (netns_up_two_ways);
        or without_adapter none but the loopback one (removed before Wine starts, whose device service
        keeps the adapters it has once seen). dpi: the system's pixel density (a prefix of its own).
        desktop_shell: Wine's desktop shell answers before the test starts (see _ensure_desktop_shell).
        service: a prefix of its own, where a test installs the Linepick service (which no other test may meet)."""
        require_sandbox()
        # One sandbox at a time per slot, also when tests of one slot are started side by side by hand
        # (ctest -j without the preset's slots): they would share its prefixes and display.
        self._slot_lock = open(PREFIX.with_name(PREFIX.name + ".in-use"), "w")
        fcntl.flock(self._slot_lock, fcntl.LOCK_EX)
        self.dpi = dpi
        self.prefix = prefix_for(dpi) if not service else PREFIX.with_name(f"{PREFIX.name}-service")
        self.link = LINK
        Sandbox._counter += 1
        self.namespace = f"lp-e2e-{os.getpid()}-{Sandbox._counter}"
        self.dir = Path(tempfile.mkdtemp(prefix="linepick-e2e-"))
        self.exe = self.dir / "Linepick.exe"
        self.netsh_log = self.dir / "netsh.log"
        self.status_log = self.dir / "status.log"
        self.url_log = self.dir / "url.log"
        self.font_log = self.dir / "font.log"
        # With two ways out, the stand-in network shell keeps each link's interface metric apart from its route's
        # own, as Windows does (the namespace's routes: own metric 0 plus ETH's 25, WIFI's 50).
        self.interface_metrics = self.dir / "interface-metrics.txt" if two_ways else None
        if self.interface_metrics:
            self.interface_metrics.write_text("ETH 25 25 0\nWIFI 50 50 0\n")
        self._processes = []
        # Of the program's last start: the codes Wine gives it (failure_cause.codes_wine_gives), and the sizes of the
        # status and shell records when it started.
        self._wine_codes, self._wine_codes_only_when_silent = frozenset(), False
        self._records_at_start = None
        self._wine_ended = []  # runs of programs to their end that only Wine can have ended so (note_wine_ended)
        self._stop_files = []
        self._namespace_up = False
        try:
            # Only the test bed runs here (Wine's start, the registry, the recorder); preparing() keeps what Wine
            # printed for the report before close() removes the folder.
            with self.preparing():
                self.display = ensure_display()
                self._stop_server()  # a server of this prefix running elsewhere sees another network
                _remove_abandoned_namespaces()
                self._namespace_up = True
                quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
                made = (_bash("netns_up_two", self.namespace, **quiet) if two_adapters else
                        _bash("netns_up_apart", self.namespace, **quiet) if apart_adapters else
                        _bash("netns_up_two_ways", self.namespace, **quiet) if two_ways else
                        _bash("netns_up", self.namespace, self.link, **quiet))
                if made.returncode:
                    pytest.skip("cannot make a network namespace here")
                if without_adapter:
                    subprocess.run(["ip", "-n", self.namespace, "link", "del", self.link], stdin=subprocess.DEVNULL,
                                   check=True)
                self._prepare_prefix()
                self.wine_quiet("--warm-up")
                self.reg("delete", PRODUCT_KEY, "/reg:32", "/f", check=False)
                self.reg("delete", PRODUCT_KEY, "/reg:64", "/f", check=False)  # read when 32-bit has none
                shutil.copy2(LINEPICK_EXE, self.exe)
                self._start_status_watch()
                if desktop_shell:
                    self._ensure_desktop_shell()
        except BaseException:  # SandboxNotPrepared, a skip (no namespace here), an interrupt
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Wine inside the namespace ------------------------------------------------------------------

    def environment(self, extra=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
        env.update(LANG="en_US.UTF-8", DISPLAY=self.display, WINEDEBUG="-all", WINEDLLOVERRIDES=DLL_OVERRIDES,
                   LINEPICK_WINEPREFIX=str(self.prefix),
                   LINEPICK_FAKE_NETSH_LOG=windows_path(self.netsh_log),
                   LINEPICK_STATUS_LOG=windows_path(self.status_log),
                   LINEPICK_URL_LOG=windows_path(self.url_log),
                   LINEPICK_FONT_LOG=windows_path(self.font_log))
        if self.interface_metrics:
            env.update(LINEPICK_FAKE_NETSH_METRICS=windows_path(self.interface_metrics))
        env.update(extra or {})
        # Wine takes a process's code pages from LC_ALL here (LANG alone leaves them at 437/1252).
        env["LC_ALL"] = env["LANG"]
        return env

    def _wine_command(self, *args):
        return ["bash", "-c", f'source "{NETNS_LIB}"; netns_wine "$@"', "netns",
                self.namespace, str(self.prefix), str(WINE_RUN), *map(str, args)]

    def wine_quiet(self, *args, env=None, check=True):
        """Runs a Wine command to its end with every output sent to a file (never a pipe: Wine's daemons
        would hold it open)."""
        with open(self.dir / "wine.out", "ab") as out:
            result = subprocess.run(self._wine_command(*args), env=self.environment(env), stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=out, timeout=WAIT)
        if result.returncode == 1 and failure_cause.is_install_run(args):
            self.note_wine_ended(f"{Path(str(args[0])).name} {args[1]} ended with 1, a code it never gives")
        if check and result.returncode != 0:
            raise RuntimeError(f"wine {args} exited with {result.returncode}")
        return result.returncode

    def wine_start(self, *args, env=None):
        """Starts a Wine program and returns its Popen; it is ended by close(). What it prints (Wine's own
        messages too) goes to a file of its own, which failure_report() shows."""
        out_path = self.dir / f"wine-{len(self._processes) + 1}-{Path(str(args[0])).stem}.out"
        with open(out_path, "ab") as out:
            process = subprocess.Popen(self._wine_command(*args), env=self.environment(env),
                                       stdin=subprocess.DEVNULL, stdout=out, stderr=out, start_new_session=True)
        process.output_path = out_path
        self._processes.append(process)
        return process

    def note_wine_ended(self, what):
        """Notes a run of a program to its end that only Wine can have ended so (wine_failure names the first)."""
        self._wine_ended.append(what)

    def outputs(self):
        """What each Wine process of this sandbox printed (the window drivers' errors too), by file name."""
        paths = [*sorted(self.dir.glob("wine*.out")), *sorted(self.dir.glob("driver-*.err"))]
        return {path.name: path.read_text("utf-8", "replace") for path in paths if path.exists()}

    def wine_failure(self):
        """Why Wine, not the program, ended a process of this test, or None (failure_cause.wine_failure): the program's
        last start ended with a code that Wine gives it (for a /LINE run only when it left no trace), a run was noted
        (note_wine_ended), or a process's output carries a fatal message of Wine's or Xlib's; never when a process's
        output shows a fault of its own."""
        program = getattr(self, "linepick", None)
        start = None
        if program is not None:
            start = failure_cause.LastStart(program.poll(), self._wine_codes, self._wine_codes_only_when_silent,
                                            self._wine_codes_only_when_silent and self._left_no_trace())
        return failure_cause.wine_failure(start, self._wine_ended, self.outputs())

    def failure_report(self, kept_bytes=4000):
        """For a failed test: the exit code and output of every Wine program it started (the window drivers'
        too) and the records of the sandbox, each cut to its end, without bash's complaints about locales it has not
        generated."""
        headed = []
        for process in self._processes:
            state = "running" if process.poll() is None else f"exit {process.returncode}"
            headed.append((process.output_path, f"{process.output_path.name} ({state})"))
        # The records of the test's own tools too (the shell's runs, status texts, a pipe client's conversation).
        for path in [self.dir / "wine.out", *sorted(self.dir.glob("driver-*.err")), *sorted(self.dir.rglob("*.log"))]:
            if path.exists():
                headed.append((path, path.name))
        parts = []
        for path, heading in headed:
            text = "\n".join(line for line in path.read_text("utf-8", "replace").splitlines()
                              if "setlocale" not in line)
            parts.append(f"--- {heading}\n{text[-kept_bytes:]}")
        return "\n".join(parts)

    @contextlib.contextmanager
    def preparing(self):
        """Around the preparation of the test bed (the sandbox's own, or a fixture's further steps: the registry,
        Wine started again, an install): a failure there, or a run there that only Wine can have ended
        (note_wine_ended), is the test bed's (SandboxNotPrepared), not the test's."""
        noted_before = len(self._wine_ended)
        try:
            yield
        except Exception as error:
            # A fault of a process there (the program's install, say) is no failure of the test bed's.
            if fault := failure_cause.fault_in(self.outputs()):
                raise RuntimeError(f"a process faulted while the sandbox was prepared: {fault}") from error
            raise SandboxNotPrepared(f"the sandbox could not be prepared: {error}", self.failure_report()) from error
        if fault := failure_cause.fault_in(self.outputs()):
            raise RuntimeError(f"a process faulted while the sandbox was prepared: {fault}")
        if len(self._wine_ended) > noted_before:
            raise SandboxNotPrepared(f"the sandbox could not be prepared: {self._wine_ended[noted_before]}",
                                     self.failure_report())

    def reg(self, *args, check=True):
        return self.wine_quiet("reg", *args, check=check)

    def _stop_server(self):
        env = dict(os.environ, LINEPICK_WINEPREFIX=str(self.prefix))
        subprocess.run([str(WINE_RUN), "--stop"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=WAIT)

    def _prepare_prefix(self):
        """Makes the e2e prefix once per build tree and puts the current tools into it."""
        prefix = self.prefix
        prefix.parent.mkdir(parents=True, exist_ok=True)
        with open(f"{prefix}.e2e-lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            ready = prefix / ".linepick-e2e-ready"
            if not ready.exists():
                self.wine_quiet("--warm-up")
                for scheme in ("http", "https"):
                    self.reg("add", f"HKCR\\{scheme}\\shell\\open\\command", "/ve", "/d",
                             f'"{PREFIX_TOOLS}\\url_recorder.exe" "%1"', "/f")
                if self.dpi != DESIGN_DPI:
                    # Read when the server starts: the server started above goes, the next one sees it.
                    self.reg("add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                             "/d", str(self.dpi), "/f")
                    self._stop_server()
                ready.touch()
            tools = prefix / "drive_c" / "linepick-e2e"
            tools.mkdir(exist_ok=True)
            for name in ("url_recorder.exe",):
                shutil.copy2(TOOLS_DIR / name, tools / name)
            shutil.copy2(TOOLS_DIR / "fake_netsh.exe", prefix / "drive_c" / "windows" / "system32" / "netsh.exe")

    def _ensure_desktop_shell(self):
        """Now and then (a few times in ten under load) Wine's desktop process starts without registering
        the desktop shell with COM, and then it never answers for that server's life; the link's
        desktop-shell path needs it. Such a test bed is made again: Wine stopped and started afresh."""
        for _ in range(3):
            try:
                self.driver("wait-desktop-shell", timeout_ms=15000, exe=self.exe)
                return
            except AssertionError:
                self._stop_server()
                self.wine_quiet("--warm-up")
                self._start_status_watch()
        raise RuntimeError("Wine's desktop shell did not answer after three starts of Wine")

    def _start_status_watch(self):
        """Starts the recorder of status texts. One that Wine ended before it was ready (see
        Sandbox.wine_failure) ran no step of the test: it is started again, at most twice; one that faulted is not."""
        ready, stop = self.dir / "watch.ready", self.dir / "watch.stop"
        ready.unlink(missing_ok=True)
        stop.unlink(missing_ok=True)
        self._stop_files.append(stop)
        for _ in range(3):
            watch = self.wine_start(TOOLS_DIR / "status_watch.exe", "--ready-file", windows_path(ready),
                                    "--stop-file", windows_path(stop))
            if not wait_until(lambda: ready.exists() or watch.poll() is not None):
                raise RuntimeError("status watch did not start")
            if ready.exists():
                return
            if fault := failure_cause.program_fault(watch.output_path.read_text("utf-8", "replace")):
                raise RuntimeError(f"status watch faulted: {fault}")
        raise RuntimeError(f"status watch ended with {watch.returncode}, three times")

    # The program --------------------------------------------------------------------------------

    def write_config(self, text, encoding="ascii"):
        """Linepick.ini beside the copy of the program (CRLF line ends, in the given code page)."""
        data = text if isinstance(text, bytes) else text.replace("\n", "\r\n").encode(encoding)
        (self.dir / "Linepick.ini").write_bytes(data)

    def start_linepick(self, *args, env=None, exact_arguments=None, restricted=False, exe=None):
        """Starts the copy of the program (or exe) with args, or with exact_arguments (bytes) written after its
        quoted path as the whole command line, byte for byte. restricted: as a standard user's process, its
        Administrators group deny-only (programs/run_restricted.cpp)."""
        exe = exe or self.exe
        arguments = exact_arguments if exact_arguments is not None else b" ".join(str(a).encode() for a in args)
        self._records_at_start = self._record_sizes()
        if exact_arguments is None and not restricted:
            self._wine_codes, self._wine_codes_only_when_silent = failure_cause.codes_wine_gives(arguments)
            self.linepick = self.wine_start(exe, *args, env=env)
        else:
            command_line = b'"' + windows_path(exe).encode() + b'" ' + arguments
            tool = "run_restricted.exe" if restricted else "run_command_line.exe"
            self._wine_codes, self._wine_codes_only_when_silent = failure_cause.codes_wine_gives(arguments, tool)
            self.linepick = self.wine_start(TOOLS_DIR / tool, command_line.hex(), env=env)
        return self.linepick

    def _record_sizes(self):
        """How much the status and shell records hold now (a record started afresh counts as empty)."""
        return tuple(log.stat().st_size if log.exists() else 0 for log in (self.status_log, self.netsh_log))

    def _left_no_trace(self):
        """Whether the program's last start showed no status and ran no command."""
        return all(now <= then for now, then in zip(self._record_sizes(), self._records_at_start))

    def forget_records(self):
        """Starts the netsh, status and address records afresh (between two runs of the program)."""
        for log in (self.netsh_log, self.status_log, self.url_log, self.font_log):
            log.unlink(missing_ok=True)

    def next_run(self):
        """Prepares another run of the program in this sandbox: records afresh, the gateway back at its start."""
        self.forget_records()
        subprocess.run(["ip", "-n", self.namespace, "route", "replace", "default", "via", START_GATEWAY, "dev", self.link],
                       stdin=subprocess.DEVNULL, check=True)

    def wait_exit(self, process=None, seconds=WAIT):
        """The program's exit code (fails the test when it does not end in time)."""
        process = process or self.linepick
        try:
            return process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError("Linepick did not end") from None

    def driver(self, *steps, timeout_ms=WAIT * 1000, env=None, exe=None):
        """Runs the window driver on this sandbox's copy of the program (or on exe); steps are words or
        lists of words. Returns the JSON records and raises AssertionError when a step failed."""
        words = []
        for step in steps:
            words += (["+"] if words else []) + [str(w) for w in ([step] if isinstance(step, str) else step)]
        # A driver that printed no record never ran a step: Wine or the namespace failed to start it (seen now
        # and then under load, with exit code 1). It changed nothing, so it is started again, at most twice;
        # what it wrote to stderr stays beside its output. A driver that faulted is not started again.
        for attempt in range(3):
            records, returncode, out_path = self._run_driver(words, steps, timeout_ms, env, exe)
            faulted = failure_cause.program_fault(out_path.with_suffix(".err").read_text("utf-8", "replace"))
            if records or returncode == 0 or faulted:
                break
        if returncode != 0 or len(records) != len(steps):
            raise AssertionError(f"driver steps {steps} failed (exit {returncode}, {attempt + 1} starts): {records}; "
                                 f"stderr in {out_path.with_suffix('.err')}")
        return records

    def _run_driver(self, words, steps, timeout_ms, env, exe):
        """One start of the window driver: its records, its exit code and the file of its output."""
        out_path = self.dir / f"driver-{time.monotonic_ns()}.out"
        with open(out_path, "wb") as out, open(out_path.with_suffix(".err"), "wb") as err:
            driver = subprocess.Popen(self._wine_command(TOOLS_DIR / "window_driver.exe", "--timeout-ms", timeout_ms,
                                                         windows_path(exe or self.exe), *words),
                                      env=self.environment(env), stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=err, start_new_session=True)
        # A program that ended (a crash at start, say) makes the driver wait in vain: it gets a short
        # while to finish after that, not the whole bound.
        program = getattr(self, "linepick", None) if exe is None else None
        wait_until(lambda: driver.poll() is not None or (program and program.poll() is not None), WAIT * 3, 0.05)
        if driver.poll() is None and not wait_until(lambda: driver.poll() is not None, 5, 0.05):
            os.killpg(driver.pid, signal.SIGKILL)
            driver.wait(WAIT)
            raise AssertionError(f"Linepick ended (exit {program.returncode}) while the driver waited for {steps}: "
                                 f"{_json_lines(out_path)}")
        return _json_lines(out_path), driver.returncode, out_path

    def state(self):
        return self.driver("state")[0]

    @staticmethod
    def status_hex(*texts):
        """The argument of the driver's wait-status step: any of texts."""
        return ",".join(text.encode("utf-8").hex() for text in texts)

    # What happened ------------------------------------------------------------------------------

    def netsh_runs(self):
        return [NetshRun(r["step"], bytes.fromhex(r["cmdline_hex"]), bytes.fromhex(r["cwd_hex"]).decode("latin-1"),
                         r["flags"], r["show"], r["exit"], r["applied"],
                         r["buttons_enabled"], r["administrators"]) for r in _json_lines(self.netsh_log)]

    def status_texts(self):
        """Every text the program wrote into the status bar's first panel, in order, as Unicode."""
        return [bytes.fromhex(r["text_utf8_hex"]).decode("utf-8") for r in _json_lines(self.status_log)
                if r["part"] == 0]

    def status_texts_since(self, text):
        """The status texts written after the last time text was written (all of them when it never was)."""
        texts = self.status_texts()
        return texts[len(texts) - texts[::-1].index(text):] if text in texts else texts

    def status_texts_by_process(self):
        """The status texts of each process that wrote any, in the order the processes first wrote."""
        texts = {}
        for r in _json_lines(self.status_log):
            if r["part"] == 0:
                texts.setdefault(r["pid"], []).append(bytes.fromhex(r["text_utf8_hex"]).decode("utf-8"))
        return list(texts.values())

    def status_records(self):
        return _json_lines(self.status_log)

    def font_heights(self):
        """The height of every font the program gave a control, in order: (control, height), control being
        "button" or "status" (the status watch's hook reads them inside the program)."""
        return [(r["control"], r["height"]) for r in _json_lines(self.font_log)]

    def opened_urls(self):
        return [bytes.fromhex(r["url_hex"]).decode("latin-1") for r in _json_lines(self.url_log)]

    def url_openers(self):
        """The file name of the process that started the browser, for each address opened."""
        return [bytes.fromhex(r["parent_hex"]).decode("latin-1") for r in _json_lines(self.url_log)]

    def gateway(self):
        return _bash("netns_gateway", self.namespace, check=True, stdout=subprocess.PIPE,
                     text=True).stdout.strip()

    def add_route(self, destination, gateway, link):
        """Adds a route to the namespace (a split tunnel's network, a host route) through gateway on link."""
        subprocess.run(["ip", "-n", self.namespace, "route", "add", destination, "via", gateway, "dev", link],
                       stdin=subprocess.DEVNULL, check=True)

    def link_metric(self, link):
        """The metric of the default route of link, as the namespace has it now ("" when it has none)."""
        return _bash("netns_link_metric", self.namespace, link, check=True, stdout=subprocess.PIPE,
                     text=True).stdout.strip()

    def link_gateway(self, link):
        """The default gateway of one adapter's link (empty when it has none)."""
        return _bash("netns_link_gateway", self.namespace, link, check=True, stdout=subprocess.PIPE,
                     text=True).stdout.strip()

    def start_companion(self, shown=False, class_name=None):
        """Starts the companion stand-in and waits until its window exists. Returns a function that ends it."""
        number = len(self._stop_files)
        ready, stop = self.dir / f"companion-{number}.ready", self.dir / f"companion-{number}.stop"
        self._stop_files.append(stop)
        args = ["--ready-file", windows_path(ready), "--stop-file", windows_path(stop)]
        if shown:
            args.append("--shown")
        if class_name:
            args += ["--class", class_name]
        process = self.wine_start(TOOLS_DIR / "companion_window.exe", *args)
        if not wait_until(lambda: ready.exists() or process.poll() is not None) or not ready.exists():
            raise RuntimeError("companion window did not start")

        def stop_companion():
            stop.touch()
            process.wait(WAIT)
        return stop_companion

    def start_pipe_squatter(self):
        """Starts a program that holds the service's pipe name (programs/pipe_squatter.cpp) and waits until it
        does. Returns a function that gives how many bytes each client it took sent, in order."""
        number = len(self._stop_files)
        ready, stop = self.dir / f"squatter-{number}.ready", self.dir / f"squatter-{number}.stop"
        log = self.dir / f"squatter-{number}.log"
        self._stop_files.append(stop)
        process = self.wine_start(TOOLS_DIR / "pipe_squatter.exe", windows_path(ready), windows_path(stop),
                                  windows_path(log))
        if not wait_until(lambda: ready.exists() or process.poll() is not None) or not ready.exists():
            raise RuntimeError("pipe squatter did not start")
        return lambda: [int(n) for n in log.read_text().split()] if log.exists() else []

    # Clean-up -----------------------------------------------------------------------------------

    def close(self):
        for stop in self._stop_files:
            stop.touch()
        if self._namespace_up:
            self._stop_server()  # ends every Wine process of the prefix
        for process in self._processes:
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            process.wait(WAIT)
        self._processes.clear()
        if self._namespace_up:
            _bash("netns_down", self.namespace, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self._namespace_up = False
        if os.environ.get("LINEPICK_E2E_KEEP"):
            print(f"kept {self.dir}")
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        self._slot_lock.close()  # the next sandbox of the slot may start


def ini(lines, connection="Ethernet", line_checks=False, check_name=None):
    """A Linepick.ini text: lines are (text, gateway, dns1, dns2) tuples. Without line_checks the file turns the
    router echo and the internet check off: the DNS servers of the tests' lines do not answer, and the tests of
    the line health (test_line_health.py) turn them on in a world of their own. check_name: InternetCheckName."""
    parts = ["[MAIN]"] + ([] if connection is None else [f"ConnectionName={connection}"])
    parts += ([] if line_checks else ["LineChecks=0"]) + ([] if check_name is None else [f"InternetCheckName={check_name}"])
    parts += [""]
    for number, (text, gateway, dns1, dns2) in enumerate(lines, start=1):
        parts += [f"[{number}]", f"Text={text}", f"Gateway={gateway}", f"Dns1={dns1}", f"Dns2={dns2}", ""]
    return "\n".join(parts)


THREE_LINES = [
    ("Line A - fibre", "203.0.113.1", "203.0.113.53", "198.51.100.53"),
    ("Line B - backup", "198.51.100.1", "198.51.100.53", ""),
    ("Line C", "203.0.113.254", "203.0.113.53", "203.0.113.54"),
]


def metric_command(connection, metric=b"1"):
    """The command that puts connection's routes before every other connection's (with metric b"automatic", the one
    that gives it the system's own interface metric back)."""
    return b'netsh.exe interface ipv4 set interface interface="' + connection + b'" metric=' + metric


def commands_for(line, connection=b"Ethernet"):
    """The three command lines a switch to line (text, gateway, dns1, dns2) runs, as bytes."""
    _, gateway, dns1, dns2 = (value.encode("ascii") for value in line)
    return [b'netsh.exe interface ip set address "' + connection + b'" source=static gateway=' + gateway +
            b" gwmetric=1",
            b'netsh.exe interface ip set dns name="' + connection + b'" static ' + dns1,
            b'netsh.exe -c interface ip add dns name="' + connection + b'" ' + dns2]


@contextlib.contextmanager
def case(name):
    """Names the case of a table that shares one sandbox in any failure inside it."""
    try:
        yield
    except AssertionError as error:
        raise AssertionError(f"[{name}] {error}") from error
