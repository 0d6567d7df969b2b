#!/usr/bin/env python3
"""Every figure of bench/README.md's comparison table, taken in one run on one
machine: the program (release build, --simulate, on a private Xvfb) beside the
peers that can run here. Prints the table and writes it between the markers
of bench/README.md.

Usage: compare.py <tessaro> <bench bin folder or ""> <README.md> [what build it is]
"""
import ctypes
import ctypes.util
import glob
import math
import os
import select
import shutil
import signal
import socket
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import uictl  # noqa: E402  (the end-to-end tests' reading of the control dump)

IDLE_SECONDS = 20
MUSIC_SECONDS = 20
STARTS = 10
SWITCHES = 10
KEY_PRESSES = 300
CLK_TCK = os.sysconf("SC_CLK_TCK")
BEGIN = "<!-- compare.sh table: begin -->"
END = "<!-- compare.sh table: end -->"


# ---------------------------------------------------------------- /proc

def context_switches(pid):
    """Voluntary and involuntary switches of every thread of the process."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def cpu_seconds(pid):
    """CPU time of every thread to the nanosecond (schedstat), which a window
    of 20 s needs to tell 0.1% of a core; the clock ticks of utime and stime
    where the kernel keeps no schedstat."""
    total, found = 0, False
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
            found = True
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    if found:
        return total / 1e9
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def costs(pids, seconds=IDLE_SECONDS):
    """Wake-ups a second and share of one core of each process over the same
    window."""
    before = [(context_switches(p), cpu_seconds(p)) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [((context_switches(p) - s) / elapsed, 100.0 * (cpu_seconds(p) - c) / elapsed)
            for p, (s, c) in zip(pids, before)]


def idle_cost(pid, seconds=IDLE_SECONDS):
    return costs([pid], seconds)[0]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


# ---------------------------------------------------------------- processes

class Traced:
    """The program with TESSARO_TRACE=1: its stderr lines with the time each
    arrived, counted from just before the start, also kept in a file for the
    control dump."""

    def __init__(self, argv, env, err_path):
        self.lines = []
        self.cond = threading.Condition()
        self.err_path = err_path
        self.err = open(err_path, "w")
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stderr=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            at = time.monotonic() - self.start
            self.err.write(line)
            self.err.flush()
            with self.cond:
                self.lines.append((at, line.rstrip("\n")))
                self.cond.notify_all()

    def wait_line(self, text, timeout=30, after=0):
        """Seconds from the start to the first line holding text, among the
        lines from index `after` on."""
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                for at, line in self.lines[after:]:
                    if text in line:
                        return at
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError(f"no line '{text}': " +
                                       " | ".join(l for _, l in self.lines[-5:]))
                self.cond.wait(left)

    def mark(self):
        with self.cond:
            return len(self.lines)

    def dump(self, sock):
        return uictl.take_dump(sock, self.err_path, timeout=30)

    def stop(self, sock):
        try:
            s = socket.socket(socket.AF_UNIX)
            s.connect(sock)
            s.sendall(b"exit\n")
            s.close()
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()
        self.err.close()


class Pointer:
    """Clicks through XTest on a connection of our own, so a timed click is
    the events' delivery, not the start of a tool's process."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display for the pointer")

    def move(self, x, y):
        # The window takes the first motion into it for entering, as uictl.py says.
        for dx in (1, 0):
            self.xtst.XTestFakeMotionEvent(self.display, -1, x - dx, y - dx, 0)
            self.x11.XFlush(self.display)
            time.sleep(0.05)

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def program_env(work):
    env = dict(os.environ)
    for name in ("TESSARO_SIMULATE", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY",
                 "TESSARO_WINDOW_BACKEND", "PULSE_SERVER"):
        env.pop(name, None)
    # The network is faked (the update check would ask the real address), and
    # the tray, which a bare X server lacks (closing would minimise instead).
    env.update(XDG_RUNTIME_DIR=f"{work}/run", XDG_CONFIG_HOME=f"{work}/config",
               XDG_DATA_HOME=f"{work}/data", TESSARO_SIM_LOG=f"{work}/sim.log",
               TESSARO_SIM_KEYS=f"{work}/keys", TESSARO_SIMULATE="net,tray",
               TESSARO_TRACE="1", LANG="en_US.UTF-8")
    os.makedirs(f"{work}/run", mode=0o700, exist_ok=True)
    if not os.path.exists(f"{work}/keys"):
        os.mkfifo(f"{work}/keys")
    return env


def start_xvfb(work):
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    os.environ["DISPLAY"] = ":" + display
    return xvfb


CONNECTED = "window shows status T60"


class Session:
    """One run of the program with its window, until `stop`."""

    def __init__(self, program, work, name, extra_env=None):
        self.work = work
        self.sock = f"{work}/run/Tessaro.socket"
        env = program_env(work)
        env.update(extra_env or {})
        self.run = Traced([program, "--simulate"], env, f"{work}/{name}.err")
        self.run.wait_line(CONNECTED)

    @property
    def pid(self):
        return self.run.proc.pid

    def control_point(self, control, at=None):
        return uictl.centre(self.run.dump(self.sock), control, None, at)

    def timed_clicks(self, points, trace, count=SWITCHES):
        """Milliseconds from a press on each point in turn to the trace line
        holding `trace`; the median of `count`."""
        pointer = Pointer()
        times = []
        try:
            for i in range(count):
                x, y = points[i % len(points)]
                pointer.move(x, y)
                time.sleep(0.1)
                mark = self.run.mark()
                start = time.monotonic()
                pointer.click()
                times.append(self.run.wait_line(trace, 10, mark) + self.run.start - start)
        finally:
            pointer.close()
        return statistics.median(times) * 1000

    def click(self, x, y):
        pointer = Pointer()
        try:
            pointer.move(x, y)
            pointer.click()
        finally:
            pointer.close()

    def window_origin(self):
        for _, line in self.run.lines:
            if "window open," in line:
                x, y = line.rsplit(" at ", 1)[1].split(",")
                return int(x), int(y)
        return 0, 0

    def stop(self):
        self.run.stop(self.sock)


# ---------------------------------------------------------------- our figures

def measure_starts(program, work):
    env = program_env(work)
    sock = f"{work}/run/Tessaro.socket"
    paints, shown = [], []
    for _ in range(STARTS):
        run = Traced([program, "--simulate"], env, f"{work}/start.err")
        paints.append(run.wait_line("first paint"))
        shown.append(run.wait_line(CONNECTED))
        run.stop(sock)
    return statistics.median(paints) * 1000, statistics.median(shown) * 1000


# The strip's tabs, 80 high from the strip's top: home, keys, macros, lights.
KEY_TAB, MACRO_TAB, LIGHT_TAB = (40, 120), (40, 200), (40, 280)
TAB_STRIP, PROFILE_LIST, MACRO_LIST, LIGHT_MODES = 49, 66, 207, 71
ROW = 32  # height of a list row


def page_points(session):
    """The macro tab's and the key tab's points: from the key page, an even
    number of clicks ends on it again."""
    dump = session.run.dump(session.sock)
    return [uictl.centre(dump, TAB_STRIP, None, f"{x},{y}") for x, y in (MACRO_TAB, KEY_TAB)]


def measure_running(program, work, relay):
    """Memory after detection, idle shown and hidden to the tray, a page switch,
    the key path."""
    # The close button hides the window to the (simulated) tray.
    os.makedirs(f"{work}/config/Tessaro", exist_ok=True)
    with open(f"{work}/config/Tessaro/settings.ini", "w") as f:
        f.write("[settings]\nexit_mode=1\n")
    session = Session(program, work, "running")
    figures = {}
    try:
        time.sleep(2)  # the start's tasks and first paints settle
        figures["rss"] = rss_mb(session.pid)
        figures["shown"] = idle_cost(session.pid)
        figures["page"] = session.timed_clicks(page_points(session), "window shows status")
        figures["keys"] = measure_key_path(work, relay)
        x, y = session.window_origin()
        session.click(x + 1245, y + 35)  # the close button (1230..1260, 20..50)
        session.run.wait_line("window hidden")
        time.sleep(2)
        figures["hidden"] = idle_cost(session.pid)
    finally:
        session.stop()
    return figures


# ---------------------------------------------------------------- the key path

LIBC = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
IN_MODIFY = 0x2


class LogWatch:
    """The new bytes of a log file, woken by inotify as each line lands."""

    def __init__(self, path):
        open(path, "ab").close()
        self.fd = LIBC.inotify_init1(os.O_CLOEXEC)
        if self.fd < 0 or LIBC.inotify_add_watch(self.fd, path.encode(), IN_MODIFY) < 0:
            raise OSError(ctypes.get_errno(), "inotify on " + path)
        self.file = os.open(path, os.O_RDONLY | os.O_CLOEXEC)
        self.offset = os.fstat(self.file).st_size

    def seen(self, marker, timeout=5):
        """time.perf_counter_ns() when a line holding marker has landed."""
        new = b""
        while True:
            chunk = os.pread(self.file, 65536, self.offset)
            self.offset += len(chunk)
            new += chunk
            if marker in new:
                return time.perf_counter_ns()
            if not select.select([self.fd], [], [], timeout)[0]:
                raise RuntimeError(f"no {marker!r} in the log")
            os.read(self.fd, 4096)

    def close(self):
        os.close(self.fd)
        os.close(self.file)


def key_latencies(fifo, log, keys, presses=KEY_PRESSES):
    """Microseconds from writing each line to the FIFO to its marker in the
    log: (line, marker) pairs typed in turn, each on a quiet reader."""
    watch = LogWatch(log)
    out = os.open(fifo, os.O_WRONLY | os.O_CLOEXEC)
    micros = []
    try:
        for _ in range(presses):
            for line, marker in keys:
                time.sleep(0.003)
                start = time.perf_counter_ns()
                os.write(out, line)
                micros.append((watch.seen(marker) - start) / 1000)
    finally:
        os.close(out)
        watch.close()
    return percentile(micros, 0.5), percentile(micros, 0.99)


# A -> B in the active profile (usage 5); C is not assigned and passes.
ASSIGNED = [(b"down A\n", b" VHID 01 00 20 "), (b"up A\n", b" VHID 01 00 00 ")]
PASSING = [(b"down C\n", b" PASS down C"), (b"up C\n", b" PASS up C")]


def assign_key(path):
    db = sqlite3.connect(path)
    with db:
        db.execute("INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                   "layout_desc, macro_type, macro_value, macro_value2, macro_value3, "
                   "macro_desc) SELECT profile, 0, 65, 0, '', 2, 5, 0, 0, '' "
                   "FROM t_profile_data WHERE status = 1")
    db.close()


def measure_key_path(work, relay):
    """The program's filter on the simulated keyboard, beside the same probe
    through LineRelay (one thread reading the FIFO and appending to a log)."""
    figures = {
        "assigned": key_latencies(f"{work}/keys", f"{work}/sim.log", ASSIGNED),
        "passing": key_latencies(f"{work}/keys", f"{work}/sim.log", PASSING),
    }
    if relay and os.access(relay, os.X_OK):
        fifo, log = f"{work}/relay.fifo", f"{work}/relay.log"
        os.mkfifo(fifo)
        proc = subprocess.Popen([relay, fifo, log])
        try:
            figures["relay"] = key_latencies(fifo, log, [(b"down A\n", b" RELAY down A"),
                                                         (b"up A\n", b" RELAY up A")])
        finally:
            proc.wait(timeout=10)  # it ends when the probe closes the FIFO
    return figures


# ---------------------------------------------------------------- music mode

class PrivatePulse:
    """A PulseAudio of our own with one null output, the default, and a tone
    played into it."""

    def __init__(self, work):
        self.dir = f"{work}/pulse"
        os.makedirs(self.dir, mode=0o700, exist_ok=True)
        self.env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                        PULSE_RUNTIME_PATH=self.dir, PULSE_STATE_PATH=self.dir,
                        PULSE_SERVER=f"unix:{self.dir}/native")
        self.procs = [subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
             f"--load=module-native-protocol-unix socket={self.dir}/native auth-anonymous=1",
             "--load=module-null-sink rate=48000 sink_name=bench"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        for _ in range(100):
            if self.pactl("info"):
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("PulseAudio did not start")
        self.pactl("set-default-sink", "bench")

    def pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def play_tone(self, seconds):
        """A 440 Hz sine at half scale, 16-bit stereo at 48 kHz."""
        path = f"{self.dir}/tone.raw"
        period = [int(16000 * math.sin(2 * math.pi * 440 * i / 48000)) for i in range(48000)]
        with open(path, "wb") as f:
            second = b"".join(struct.pack("<hh", v, v) for v in period)
            f.write(second * seconds)
        self.procs.append(subprocess.Popen(
            ["pacat", "--playback", "--raw", "--format=s16le", "--rate=48000", "--channels=2",
             "--device=bench", path], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))

    def stop(self):
        for proc in reversed(self.procs):
            proc.kill()
            proc.wait()


def start_cava(work, env):
    with open(f"{work}/cava.conf", "w") as f:
        f.write("[general]\nframerate = 60\n[input]\nmethod = pulse\nsource = bench.monitor\n"
                "[output]\nmethod = raw\nraw_target = /dev/null\ndata_format = ascii\n")
    return subprocess.Popen(["cava", "-p", f"{work}/cava.conf"], env=dict(env, TERM="xterm"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


LEVEL_REPORT = " feature 07 23 45 67 89"


def level_reports(work):
    try:
        with open(f"{work}/sim.log") as f:
            return sum(1 for line in f if LEVEL_REPORT in line)
    except OSError:
        return 0


def measure_music(program, work):
    """The program in its music mode and cava at 60 frames a second on the same
    monitor, with a tone playing, over the same window: CPU of each, and the
    program's level reports a second."""
    if not shutil.which("pulseaudio") or not shutil.which("pacat"):
        return None, "no PulseAudio"
    pulse = PrivatePulse(work)
    try:
        pulse.play_tone(MUSIC_SECONDS + 40)
        session = Session(program, work, "music", {"PULSE_SERVER": pulse.env["PULSE_SERVER"]})
        try:
            return music_figures(session, work, pulse)
        finally:
            session.stop()
    finally:
        pulse.stop()


def choose_music(session, work):
    """The light page's music mode, chosen with the pointer; true once its level
    reports come. A click the window took for entering is given again."""
    for _ in range(5):
        dump = session.run.dump(session.sock)
        if uictl.find(dump, LIGHT_MODES)[5].get("shown") != "1":
            session.click(*uictl.centre(dump, TAB_STRIP, None, f"{LIGHT_TAB[0]},{LIGHT_TAB[1]}"))
            time.sleep(1)
            continue
        rows = uictl.find(dump, LIGHT_MODES)[5]["rows"].strip("[]").split(",")
        music_row = [r.split("|")[1] for r in rows].index("11")
        session.click(*uictl.centre(dump, LIGHT_MODES, None, f"90,{ROW * music_row + ROW // 2}"))
        for _ in range(30):
            if level_reports(work):
                return True
            time.sleep(0.1)
    return False


def music_figures(session, work, pulse):
    if not choose_music(session, work):
        return None, "no level reports in the music mode"
    figures = {}
    cava = start_cava(work, pulse.env) if shutil.which("cava") else None
    try:
        time.sleep(3)  # both capture and settle
        for state in ("shown", "hidden"):
            if state == "hidden":
                x, y = session.window_origin()
                session.click(x + 1245, y + 35)  # the close button, to the tray
                session.run.wait_line("window hidden")
                time.sleep(2)
            reports = level_reports(work)
            if cava and cava.poll() is None:
                (_, ours), (_, theirs) = costs([session.pid, cava.pid], MUSIC_SECONDS)
                figures["cava " + state] = theirs
            else:
                _, ours = idle_cost(session.pid, MUSIC_SECONDS)
            figures[state] = ours
            figures["reports " + state] = (level_reports(work) - reports) / MUSIC_SECONDS
    finally:
        if cava:
            cava.kill()
            cava.wait()
    return figures, "" if "cava shown" in figures else "cava not running"


# ---------------------------------------------------------------- a full store

PROFILES, KEYS, MACROS, STEPS, CUSTOM_SLOTS = 200, 104, 500, 1000, 3
CUSTOM_LIGHT_ID = 128  # the light id the store keeps the custom colours under


def store_file(work):
    files = glob.glob(f"{work}/data/**/db/*_data_v1.db", recursive=True)
    if not files:
        raise RuntimeError("the program made no store under " + work)
    return files[0]


def fill_store(path):
    """200 profiles of 104 keys, 500 macros of 1,000 steps, 3 custom slots."""
    db = sqlite3.connect(path)
    with db:
        first = db.execute("SELECT COALESCE(MAX(profile), 0) FROM t_profile_data").fetchone()[0]
        for p in range(first + 1, first + PROFILES + 1):
            db.execute("INSERT INTO t_profile_data(profile, name, status, app, type) "
                       "VALUES (?, ?, 0, '', 0)", (p, f"Profile {p}"))
            db.executemany(
                "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                "layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc) "
                "VALUES (?, 0, ?, ?, 'Key', 1, 4, 0, 0, 'A')",
                [(p, k, k) for k in range(1, KEYS + 1)])
        for m in range(1, MACROS + 1):
            cur = db.execute("INSERT INTO t_macro_data(play_times, delay_type, delay_time, "
                             "link_count, name) VALUES (1, 0, 0, 0, ?)", (f"Macro {m}",))
            db.executemany("INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, "
                           "delay_time) VALUES (?, ?, ?, 'A', 4, 10)",
                           [(cur.lastrowid, i % 2, i) for i in range(STEPS)])
        for slot in range(CUSTOM_SLOTS):
            db.executemany("INSERT INTO t_key_light_data(profile, light_id, key_code, key_rgb) "
                           "VALUES (?, ?, ?, ?)",
                           [(slot, CUSTOM_LIGHT_ID, k, 0xFF0000) for k in range(1, KEYS + 1)])
    db.close()


def measure_full_running(program, work):
    """On the full store: a page switch, a profile switch (a click on a row of
    the profile list to the key table rebuilt) and a macro selection (a click
    on a row of the macro list to its steps in the step list)."""
    session = Session(program, work, "full")
    figures = {}
    try:
        time.sleep(2)
        figures["rss"] = rss_mb(session.pid)
        figures["page"] = session.timed_clicks(page_points(session), "window shows status")
        dump = session.run.dump(session.sock)
        rows = [uictl.centre(dump, PROFILE_LIST, None, f"100,{ROW * r + ROW // 2}")
                for r in (1, 2)]
        figures["profile"] = session.timed_clicks(rows, "key page shows profile")
        session.timed_clicks(page_points(session)[:1], "window shows status", 1)
        dump = session.run.dump(session.sock)
        rows = [uictl.centre(dump, MACRO_LIST, None, f"100,{ROW * r + ROW // 2}")
                for r in (1, 2)]
        figures["macro"] = session.timed_clicks(rows, "macro page shows macro")
    finally:
        session.stop()
    return figures


def timed_median(work, runs=10):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def measure_store(path):
    """The store's part of each page's load and of the switches, on its file."""
    db = sqlite3.connect(path)
    profile = db.execute("SELECT MAX(profile) FROM t_profile_data").fetchone()[0]
    macro = db.execute("SELECT MAX(macro_id) FROM t_macro_data").fetchone()[0]
    rows = lambda sql, *args: db.execute(sql, args).fetchall()
    figures = {
        "profile list (all profiles)": timed_median(lambda: rows("SELECT * FROM t_profile_data")),
        "profile switch (keys of one profile)": timed_median(lambda: rows(
            "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?", profile, 0)),
        "macro list (all macros)": timed_median(lambda: rows("SELECT * FROM t_macro_data")),
        "macro selection (its 1,000 steps)": timed_median(lambda: rows(
            "SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC", macro)),
        "custom colours (one slot)": timed_median(lambda: rows(
            "SELECT * FROM t_key_light_data WHERE light_id = ?", CUSTOM_LIGHT_ID)),
    }
    db.close()
    return figures


# ---------------------------------------------------------------- peers

def peer_user():
    """A non-root account for the peer GUI (nobody), with a scratch home."""
    home = tempfile.mkdtemp(prefix="peer-home-")
    shutil.chown(home, "nobody", "nogroup")
    return home


def measure_peer_gui():
    exe = shutil.which("ckb-next")
    if not exe:
        return None, "not installed"
    home = peer_user()
    env = {"DISPLAY": os.environ["DISPLAY"], "HOME": home, "PATH": "/usr/bin:/bin",
           "XDG_RUNTIME_DIR": home, "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8"}
    proc = subprocess.Popen(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                             exe], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(5)
        if proc.poll() is not None:
            return None, f"ended at start ({proc.returncode})"
        figures = {"rss": rss_mb(proc.pid), "shown": idle_cost(proc.pid)}
        # Hidden: the window unmapped as its tray would leave it.
        subprocess.run(["xdotool", "search", "--pid", str(proc.pid), "--onlyvisible",
                        "windowunmap", "%@"], stderr=subprocess.DEVNULL, check=False)
        time.sleep(2)
        figures["hidden"] = idle_cost(proc.pid)
        return figures, ""
    finally:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        shutil.rmtree(home, ignore_errors=True)


def measure_filter_bench(bench):
    if not bench or not os.access(bench, os.X_OK):
        return None
    out = subprocess.run([bench, "--benchmark_format=csv"], capture_output=True,
                         text=True).stdout
    rows = {}
    header = None
    for line in out.splitlines():
        cells = [cell.strip('"') for cell in line.split(",")]
        if cells[0] == "name":
            header = cells
            continue
        if header and len(cells) == len(header):
            row = dict(zip(header, cells))
            name = row["name"].split("/")[0]
            rows[name] = (float(row["p50_us"] or 0), float(row["p99_us"] or 0))
    return rows


# ---------------------------------------------------------------- table

def fmt(value, digits=1, unit=""):
    return "—" if value is None else f"{value:.{digits}f}{unit}"


def ratio(ours, theirs):
    if ours is None or theirs is None or theirs == 0:
        return "—"
    return f"{ours / theirs:.2f}"


def verdict(ok):
    return "met" if ok else "**not met**"


def pair(figures, digits=0):
    return "—" if figures is None else f"{figures[0]:.{digits}f} / {figures[1]:.{digits}f}"


def start_rows(starts):
    paint, shown = starts
    return [f"| start to first paint, median of {STARTS} | {paint:.0f} ms | — | — | — | |",
            f"| start to the status shown, median of {STARTS} | {shown:.0f} ms | — | — |"
            f" < 150 ms | {verdict(shown < 150)} |"]


def idle_rows(ours, peer, gui):
    rows = [f"| resident memory after detection | {ours['rss']:.1f} MB | "
            f"{fmt(peer.get('rss'), 1, ' MB')} ({gui}) | {ratio(ours['rss'], peer.get('rss'))}"
            f" | < 60 MB | {verdict(ours['rss'] < 60)} |"]
    for key, label, wake_goal, cpu_goal in (("shown", "window shown", 10, 0.1),
                                            ("hidden", "hidden to the tray", 2, None)):
        w, c = ours[key]
        pw, pc = peer.get(key, (None, None))
        rows.append(f"| idle wake-ups a second, {label} ({IDLE_SECONDS} s) | {w:.2f} | "
                    f"{fmt(pw, 2)} ({gui}) | {ratio(w, pw)} | ≤ {wake_goal} |"
                    f" {verdict(w <= wake_goal)} |")
        goal = f"≤ {cpu_goal}%" if cpu_goal else "—"
        ok = verdict(c <= cpu_goal) if cpu_goal else ""
        rows.append(f"| idle CPU, {label} | {c:.3f}% | {fmt(pc, 3, '%')} ({gui}) |"
                    f" {ratio(c, pc)} | {goal} | {ok} |")
    return rows


def music_rows(music, note):
    if not music:
        return [f"| music mode CPU, tone playing ({MUSIC_SECONDS} s) | not measured: {note} |"
                " — | — | ≤ half of cava | |"]
    rows = []
    for state, label in (("shown", "window shown on the light page"),
                         ("hidden", "window hidden to the tray")):
        ours, cava = music[state], music.get("cava " + state)
        ok = "" if cava is None else verdict(ours <= cava / 2)
        cava_text = f"{fmt(cava, 2, '%')} (cava at 60 frames a second{', ' + note if note else ''})"
        rows.append(f"| music mode CPU, tone playing, {label} ({MUSIC_SECONDS} s) |"
                    f" {ours:.2f}% ({music['reports ' + state]:.0f} level reports a second) |"
                    f" {cava_text} | {ratio(ours, cava)} | ≤ 0.50 of cava | {ok} |")
    return rows


def key_rows(keys, bench):
    relay = keys.get("relay")
    bare = (bench or {}).get("BM_BareThreadRoundTrip")
    rows = []
    for name, label in (("assigned", "assigned (A plays B)"), ("passing", "pass-through (C)")):
        rows.append(f"| key path through the running program, {label}: p50 / p99 |"
                    f" {pair(keys.get(name))} µs | probe floor (LineRelay) {pair(relay)} µs |"
                    f" {ratio(keys[name][0], relay and relay[0])} /"
                    f" {ratio(keys[name][1], relay and relay[1])} | — | |")
    rows.append(f"| bare thread round trip (two wake-ups): p50 / p99 | — |"
                f" {pair(bare)} µs (FilterPath_bench) | — | — | |")
    for name, label in (("BM_AssignedKeyToPacket", "assigned"),
                        ("BM_UnassignedKeyPassThrough", "pass-through")):
        figures = (bench or {}).get(name)
        rows.append(f"| filter path on socketpairs ({label}, FilterPath_bench): p50 / p99 |"
                    f" {pair(figures)} µs | bare round trip {pair(bare)} µs |"
                    f" {ratio(figures and figures[0], bare and bare[0])} /"
                    f" {ratio(figures and figures[1], bare and bare[1])} | — | |")
    return rows


def table(f):
    peer = f["peer"] or {}
    gui = f"ckb-next {f['peer_version']}" + (f", {f['peer_note']}" if f["peer_note"] else "")
    rows = ["| figure | Tessaro | peer | ratio | goal | |", "|---|---|---|---|---|---|"]
    rows += start_rows(f["starts"])
    rows += idle_rows(f["ours"], peer, gui)
    rows += music_rows(f["music"], f["music_note"])
    rows += key_rows(f["ours"]["keys"], f["bench"])
    page = f["ours"]["page"]
    rows.append(f"| page switch (tab click to page shown, median of {SWITCHES}) |"
                f" {page:.1f} ms | — | — | < 50 ms | {verdict(page < 50)} |")
    return "\n".join(rows)


def scale_table(f):
    full, store = f["full"], f["store"]
    rows = [f"Full store: {PROFILES} profiles of {KEYS} keys, {MACROS} macros of {STEPS} steps, "
            f"{CUSTOM_SLOTS} custom colour slots.", "",
            "| figure | Tessaro | goal | |", "|---|---|---|---|"]
    paint, shown = f["full_starts"]
    added = paint - f["starts"][0]
    rows.append(f"| start to first paint, median of {STARTS} | {paint:.0f} ms | — | |")
    rows.append(f"| what the full store adds to the start to first paint | {added:+.0f} ms |"
                f" < 50 ms | {verdict(added < 50)} |")
    rows.append(f"| start to the status shown, median of {STARTS} | {shown:.0f} ms | < 150 ms |"
                f" {verdict(shown < 150)} |")
    rows.append(f"| resident memory after detection | {full['rss']:.1f} MB | < 60 MB |"
                f" {verdict(full['rss'] < 60)} |")
    for key, label in (("page", "page switch (tab click to page shown)"),
                       ("profile", "profile switch (row click to key table rebuilt)"),
                       ("macro", "macro selection (row click to its 1,000 steps listed)")):
        rows.append(f"| {label}, median of {SWITCHES} | {full[key]:.1f} ms | < 50 ms |"
                    f" {verdict(full[key] < 50)} |")
    for name, ms in store.items():
        rows.append(f"| store alone: {name}, median of 10 | {ms:.2f} ms | < 50 ms |"
                    f" {verdict(ms < 50)} |")
    return "\n".join(rows)


def write_readme(path, text):
    with open(path) as f:
        readme = f.read()
    if BEGIN in readme and END in readme:
        head, rest = readme.split(BEGIN, 1)
        readme = head + BEGIN + "\n" + text + "\n" + END + rest.split(END, 1)[1]
    else:
        readme += f"\n{BEGIN}\n{text}\n{END}\n"
    with open(path, "w") as f:
        f.write(readme)


def package_version(name):
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True,
                         text=True)
    return out.stdout.strip() if out.returncode == 0 else "not installed"


def measure_all(program, bench_dir, work):
    f = {}
    f["starts"] = measure_starts(program, work)
    assign_key(store_file(work))
    f["ours"] = measure_running(program, work, os.path.join(bench_dir, "LineRelay"))
    f["music"], f["music_note"] = measure_music(program, work)
    fill_store(store_file(work))
    f["full_starts"] = measure_starts(program, work)
    f["full"] = measure_full_running(program, work)
    f["store"] = measure_store(store_file(work))
    f["peer"], f["peer_note"] = measure_peer_gui()
    f["peer_version"] = package_version("ckb-next")
    f["bench"] = measure_filter_bench(os.path.join(bench_dir, "FilterPath_bench"))
    return f


def main():
    program, bench_dir, readme = sys.argv[1], sys.argv[2], sys.argv[3]
    build = sys.argv[4] if len(sys.argv) > 4 else "release build"
    work = tempfile.mkdtemp(prefix="tessaro-compare-")
    xvfb = start_xvfb(work)
    loads = [os.getloadavg()[0]]
    try:
        f = measure_all(program, bench_dir, work)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    loads.append(os.getloadavg()[0])
    text = (f"Measured {time.strftime('%Y-%m-%d %H:%M')} with the {build}, {os.cpu_count()} cores"
            f" shared with other builds: load average {loads[0]:.1f} at the start, {loads[1]:.1f}"
            f" at the end. Peers from Debian: cava {package_version('cava')}, ckb-next"
            f" {f['peer_version']}.\n\n")
    text += table(f)
    text += "\n\n" + scale_table(f)
    print(text)
    write_readme(readme, text)


if __name__ == "__main__":
    main()
