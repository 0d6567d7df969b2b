#!/usr/bin/env python3
"""Every figure of bench/README.md's comparison table, taken in one run on one
machine: the program (release build, --simulate, on a private Xvfb) beside the
peers that can run here. Prints the table and writes it between the markers
of bench/README.md.

Usage: compare.py <tessaro> <FilterPath_bench or ""> <README.md> [what build it is]
"""
import glob
import os
import sqlite3
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

IDLE_SECONDS = 20
STARTS = 10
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
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def idle_cost(pid, seconds=IDLE_SECONDS):
    """Wake-ups a second and share of one core over the window."""
    switches, cpu, start = context_switches(pid), cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return ((context_switches(pid) - switches) / elapsed,
            100.0 * (cpu_seconds(pid) - cpu) / elapsed)


# ---------------------------------------------------------------- processes

class Traced:
    """The program with TESSARO_TRACE=1: its stderr lines with the time each
    arrived, counted from just before the start."""

    def __init__(self, argv, env):
        self.lines = []
        self.cond = threading.Condition()
        self.start = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stderr=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            with self.cond:
                self.lines.append((time.monotonic() - self.start, line.rstrip("\n")))
                self.cond.notify_all()

    def wait_line(self, text, timeout=30):
        """Seconds from the start to the first line holding text."""
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                for at, line in self.lines:
                    if text in line:
                        return at
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError(f"no line '{text}': " +
                                       " | ".join(l for _, l in self.lines[-5:]))
                self.cond.wait(left)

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


def program_env(work):
    env = dict(os.environ)
    for name in ("TESSARO_SIMULATE", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY",
                 "TESSARO_WINDOW_BACKEND"):
        env.pop(name, None)
    env.update(XDG_RUNTIME_DIR=f"{work}/run", XDG_CONFIG_HOME=f"{work}/config",
               XDG_DATA_HOME=f"{work}/data", TESSARO_SIM_LOG=f"{work}/sim.log",
               TESSARO_TRACE="1", LANG="en_US.UTF-8")
    os.makedirs(f"{work}/run", mode=0o700, exist_ok=True)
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


# ---------------------------------------------------------------- our figures

CONNECTED = "window shows status T60"


def measure_starts(program, work):
    env = program_env(work)
    sock = f"{work}/run/Tessaro.socket"
    paints, shown = [], []
    for _ in range(STARTS):
        run = Traced([program, "--simulate"], env)
        paints.append(run.wait_line("first paint"))
        shown.append(run.wait_line(CONNECTED))
        run.stop(sock)
    return statistics.median(paints) * 1000, statistics.median(shown) * 1000


def window_origin(run):
    for _, line in run.lines:
        if "window open," in line:
            x, y = line.rsplit(" at ", 1)[1].split(",")
            return int(x), int(y)
    return 0, 0


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def measure_running(program, work):
    """Memory after detection, idle shown and hidden to the tray, a page switch."""
    env = program_env(work)
    # The close button hides the window to the (simulated) tray.
    os.makedirs(f"{work}/config/Tessaro", exist_ok=True)
    with open(f"{work}/config/Tessaro/settings.ini", "w") as f:
        f.write("[settings]\nexit_mode=1\n")
    sock = f"{work}/run/Tessaro.socket"
    run = Traced([program, "--simulate"], env)
    figures = {}
    try:
        run.wait_line(CONNECTED)
        time.sleep(2)  # the start's tasks and first paints settle
        pid = run.proc.pid
        figures["rss"] = rss_mb(pid)
        figures["shown"] = idle_cost(pid)
        figures["page"] = measure_page_switch(run)
        time.sleep(2)
        x, y = window_origin(run)
        click(x + 1245, y + 35)  # the close button (1230..1260, 20..50)
        run.wait_line("window hidden")
        time.sleep(2)
        figures["hidden"] = idle_cost(pid)
    finally:
        run.stop(sock)
    return figures


def measure_page_switch(run):
    """A click on a page's tab to the window showing that page, median of 10."""
    x, y = window_origin(run)
    # The strip's tabs, 80 high and 1 apart from y 60: home (which hides the
    # strip), then the key page's and the next page's.
    tabs = [(x + 40, y + 181), (x + 40, y + 262)]
    times = []
    for i in range(10):
        tx, ty = tabs[i % 2]
        before = len(run.lines)
        start = time.monotonic()
        click(tx, ty)
        deadline = start + 5
        while time.monotonic() < deadline:
            with run.cond:
                new = run.lines[before:]
                hit = [at for at, line in new if "window shows status" in line]
                if hit:
                    times.append(hit[0] + run.start - start)
                    break
                run.cond.wait(0.05)
    return statistics.median(times) * 1000 if len(times) >= 5 else None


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


def measure_cava(work):
    """cava at 60 frames a second on the monitor of a private null sink."""
    if not shutil.which("cava"):
        return None, "not installed"
    if not shutil.which("pulseaudio"):
        return None, "no PulseAudio"
    pulse_dir = f"{work}/pulse"
    os.makedirs(pulse_dir, exist_ok=True)
    env = dict(os.environ, PULSE_RUNTIME_PATH=pulse_dir, XDG_RUNTIME_DIR=pulse_dir,
               HOME=pulse_dir, TERM="xterm")
    pulse = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                              "--disable-shm=yes", "-L", "module-null-sink sink_name=bench",
                              "-L", "module-native-protocol-unix"], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(50):
            if subprocess.run(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.1)
        with open(f"{work}/cava.conf", "w") as f:
            f.write("[general]\nframerate = 60\n[input]\nmethod = pulse\nsource = bench.monitor\n"
                    "[output]\nmethod = raw\nraw_target = /dev/null\ndata_format = ascii\n")
        cava = subprocess.Popen(["cava", "-p", f"{work}/cava.conf"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(2)
            if cava.poll() is not None:
                return None, f"ended at start ({cava.returncode})"
            return idle_cost(cava.pid), ""
        finally:
            cava.kill()
            cava.wait()
    finally:
        pulse.kill()
        pulse.wait()


def measure_key_path(bench):
    if not bench or not os.access(bench, os.X_OK):
        return None
    out = subprocess.run([bench, "--benchmark_format=csv"], capture_output=True,
                         text=True).stdout
    rows = {}
    header = None
    for line in out.splitlines():
        cells = line.split(",")
        if cells[0] == "name":
            header = cells
            continue
        if header and len(cells) == len(header):
            row = dict(zip(header, cells))
            name = row["name"].strip('"').split("/")[0]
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


def table(starts, ours, peer, peer_note, cava, cava_note, keys):
    paint, shown = starts
    rows = ["| figure | Tessaro | peer | ratio | goal | |", "|---|---|---|---|---|---|"]
    peer = peer or {}
    gui = f"peer GUI ({peer_note})" if peer_note else "peer GUI"
    rows.append(f"| start to first paint, median of {STARTS} | {paint:.0f} ms | — | — | — | |")
    rows.append(f"| start to the status shown, median of {STARTS} | {shown:.0f} ms | — | — |"
                f" < 150 ms | {verdict(shown < 150)} |")
    rows.append(f"| resident memory after detection | {ours['rss']:.1f} MB | "
                f"{fmt(peer.get('rss'), 1, ' MB')} ({gui}) | {ratio(ours['rss'], peer.get('rss'))}"
                f" | < 60 MB | {verdict(ours['rss'] < 60)} |")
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
    cava_cpu = None if cava is None else cava[1]
    note = f" ({cava_note})" if cava_note else ""
    rows.append(f"| music mode CPU, 60 frames a second | not measurable: no light page in the "
                f"window yet | {fmt(cava_cpu, 2, '%')} (cava{note}) | — | ≤ half of cava | open |")
    if keys:
        bare = keys.get("BM_BareThreadRoundTrip", (None, None))
        for name, label in (("BM_AssignedKeyToPacket", "key path, assigned"),
                            ("BM_UnassignedKeyPassThrough", "key path, pass-through")):
            p50, p99 = keys.get(name, (None, None))
            rows.append(f"| {label}: p50 / p99 | {fmt(p50, 0)} / {fmt(p99, 0)} µs |"
                        f" bare thread round trip {fmt(bare[0], 0)} / {fmt(bare[1], 0)} µs |"
                        f" {ratio(p50, bare[0])} / {ratio(p99, bare[1])} | — | |")
    else:
        rows.append("| key path | FilterPath_bench not built (bench preset) | — | — | — | |")
    rows.append(f"| page switch (tab click to page shown, median of 10) |"
                f" {fmt(ours.get('page'), 1, ' ms')} | — | — | < 50 ms |"
                f" {'' if ours.get('page') is None else verdict(ours['page'] < 50)} |")
    rows.append("| profile switch | not measurable: no profile list in the window yet | — | — |"
                " < 50 ms | open |")
    return "\n".join(rows)


def scale_table(starts, store):
    paint, shown = starts
    rows = [f"Full store: {PROFILES} profiles of {KEYS} keys, {MACROS} macros of {STEPS} steps, "
            f"{CUSTOM_SLOTS} custom colour slots.", "",
            "| figure | Tessaro | goal | |", "|---|---|---|---|",
            f"| start to first paint, median of {STARTS} | {paint:.0f} ms | < 50 ms |"
            f" {verdict(paint < 50)} |",
            f"| start to the status shown, median of {STARTS} | {shown:.0f} ms | < 150 ms |"
            f" {verdict(shown < 150)} |"]
    for name, ms in store.items():
        rows.append(f"| store: {name}, median of 10 | {ms:.2f} ms | < 50 ms | {verdict(ms < 50)} |")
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


def main():
    program, bench, readme = sys.argv[1], sys.argv[2], sys.argv[3]
    build = sys.argv[4] if len(sys.argv) > 4 else "release build"
    work = tempfile.mkdtemp(prefix="tessaro-compare-")
    xvfb = start_xvfb(work)
    try:
        starts = measure_starts(program, work)
        ours = measure_running(program, work)
        fill_store(store_file(work))
        full_starts = measure_starts(program, work)
        store = measure_store(store_file(work))
        peer, peer_note = measure_peer_gui()
        cava, cava_note = measure_cava(work)
        keys = measure_key_path(bench)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    load = os.getloadavg()[0]
    text = (f"Measured {time.strftime('%Y-%m-%d %H:%M')} with the {build}, {os.cpu_count()} cores,"
            f" load average {load:.1f} at the end.\n\n")
    text += table(starts, ours, peer, peer_note, cava, cava_note, keys)
    text += "\n\n" + scale_table(full_starts, store)
    print(text)
    write_readme(readme, text)


if __name__ == "__main__":
    main()
