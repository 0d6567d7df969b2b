#!/usr/bin/env python3
"""A soak of the real program: tessaro with the simulated keyboard on a private
Xvfb, driven for a while by a seeded random stream of what a user does (clicks
on the controls of the four pages, tab switches, profiles and macros added,
renamed and deleted, key assignments made on the key page, languages
switched, keys typed on the keyboard, the keyboard pulled out and put back).

At the end the program must still run and answer "show" on its socket, its
stderr must hold no sanitizer report, the store must pass its integrity
check, and the store's key assignments must be the last ones the driver made
for each key of each profile. The seed is printed first, so a failed run can
be replayed; the figures of the run are printed last.

  soak.py PROGRAM DATA_DIR [--minutes M] [--seed N] [--work FOLDER]

Each action is written to actions.log in the work folder (kept with --work).
"""
import argparse
import os
import random
import re
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
import uictl  # noqa: E402  (the dump's grammar, shared with the end-to-end scripts)

TAB_STRIP = 49
TABS = {'key': 120, 'macro': 200, 'light': 280, 'settings': 579}
PAGE_OF_TAB = {1: 'key', 2: 'macro', 3: 'light', 4: 'settings'}
# Key page.
ADD_PROFILE, DELETE_PROFILE, RENAME_PROFILE, PROFILES, PICTURE, GRID = 60, 61, 62, 66, 67, 69
MENU_RESTORE, MENU_DISABLE = 606, 607
MAX_PROFILES = 8
# Letters of the grid's bottom row, as points in the grid: (label, HID usage).
GRID_LETTERS = {(121, 189): ('Z', 29), (160, 189): ('X', 27), (199, 189): ('C', 6),
                (238, 189): ('V', 25), (277, 189): ('B', 5), (316, 189): ('N', 17),
                (355, 189): ('M', 16)}
ASSIGNED_KEYS = 'ASDFGHJKL'
# Macro page.
MACROS, NEW_MACRO, DELETE_MACRO, COPY_MACRO, RENAME_MACRO = 207, 217, 218, 219, 222
MAX_MACROS = 12
# Light page.
LIGHT_MODES = 71
# Settings page.
LANGUAGES, RESTORE = 246, 248
# Never clicked at random: the window's own buttons (close, minimise, menu),
# import and export (a desktop file dialog), the software reset and updates
# (they end the run or replace the store), and the controls whose effect the
# driver models through its own actions.
NOT_AT_RANDOM = {41, 42, 44, 63, 64, 220, 221, 249, 250, 251, ADD_PROFILE, DELETE_PROFILE,
                 RENAME_PROFILE, PROFILES, PICTURE, GRID, RESTORE, LANGUAGES, TAB_STRIP}
NAMES = ['Work', 'Game', 'Racing', 'Night', 'Alpha 2', 'Quiet', 'Team B', 'Solo']
# Trace lines the driver counts.
FOUND, GONE, LOADED, SHOWN = ('detection: keyboard found, connection mode 0',
                              'detection: no keyboard, connection mode 0', 'task 5',
                              'asked to show the window')
COUNTED = (FOUND, GONE, LOADED, SHOWN)
TAB_LINE = re.compile(r'^window shows status T\d+, tab (\d+), tabs (\w+)$')
SANITIZER = re.compile(r'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:')


class Failure(Exception):
    pass


class Program:
    """The program under soak: Xvfb, the process, its stderr, socket and FIFO."""

    def __init__(self, program, data_dir, work):
        self.work = work
        os.mkdir(os.path.join(work, 'run'), 0o700)
        self.env = dict(os.environ)
        for name in ('DBUS_SESSION_BUS_ADDRESS', 'WAYLAND_DISPLAY', 'TESSARO_WINDOW_BACKEND'):
            self.env.pop(name, None)
        self.env.update({
            'XDG_RUNTIME_DIR': os.path.join(work, 'run'),
            'XDG_CONFIG_HOME': os.path.join(work, 'config'),
            'XDG_DATA_HOME': os.path.join(work, 'data'),
            'TESSARO_SIM_LOG': os.path.join(work, 'sim.log'),
            'TESSARO_SIM_KEYS': os.path.join(work, 'keys'),
            'TESSARO_SIMULATE': 'net', 'TESSARO_TRACE': '1', 'TESSARO_DATA_DIR': data_dir,
            'LANG': 'en_US.UTF-8',
        })
        os.mkfifo(self.env['TESSARO_SIM_KEYS'])
        self.socket = os.path.join(work, 'run', 'Tessaro.socket')
        self.err_path = os.path.join(work, 'program.err')
        self.err_offset = 0  # where the next dump is looked for
        self.scanned = 0  # how far scan() has read
        self.counts = {line: 0 for line in COUNTED}
        self.tab = (0, 'hidden')
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.env['DISPLAY'] = ':' + display.readline().strip()
        with open(self.err_path, 'wb') as err:
            self.process = subprocess.Popen([program, '--simulate'], env=self.env, stderr=err,
                                            stdout=subprocess.DEVNULL)
        self.wait('the first detection', lambda: self.count('task 5') > 0)
        self.wait('the instance socket', lambda: os.path.exists(self.socket))

    def stop(self):
        for child in (self.process, self.xvfb):
            if child.poll() is None:
                child.kill()
                child.wait()

    def alive(self):
        return self.process.poll() is None

    def wait(self, what, test, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if test():
                return
            if not self.alive():
                raise Failure(f'the program ended (code {self.process.returncode}) waiting for {what}')
            time.sleep(0.05)
        raise Failure(f'timed out waiting for {what}')

    def scan(self):
        """Counts the trace lines of COUNTED and follows the page shown, in
        what stderr gained since the last call."""
        text = self.err_text(self.scanned)
        whole = text[:text.rfind('\n') + 1]
        self.scanned += len(whole.encode('utf-8', 'replace'))
        for line in whole.splitlines():
            if line.startswith(('tessaro: control', 'tessaro: window "')):
                continue
            body = line[len('tessaro: '):]
            if body in self.counts:
                self.counts[body] += 1
            m = TAB_LINE.match(body)
            if m:
                self.tab = (int(m.group(1)), m.group(2))

    def count(self, line):
        self.scan()
        return self.counts[line]

    def err_text(self, start=0):
        with open(self.err_path, 'rb') as f:
            f.seek(start)
            return f.read().decode('utf-8', 'replace')

    def line(self, text):
        s = socket.socket(socket.AF_UNIX)
        s.settimeout(10)
        s.connect(self.socket)
        s.sendall((text + '\n').encode())
        s.close()

    def dump(self):
        """The controls as the program dumps them now; only the text written
        since the last dump is read, however long stderr grows."""
        start = self.err_offset
        self.line('dump')
        found = []

        def complete():
            text = self.err_text(start)
            m = re.search(r'^tessaro: dump (\d+) begin\n(.*?)^tessaro: dump \1 end\n', text,
                          re.M | re.S)
            if m:
                found.append(m.group(2).splitlines())
                self.err_offset = start + len(text[:m.end()].encode('utf-8', 'replace'))
            return bool(m)
        self.wait('a dump', complete, 60)
        return Dump(found[0])

    def keys(self, *lines):
        fd = os.open(self.env['TESSARO_SIM_KEYS'], os.O_WRONLY | os.O_NONBLOCK)
        try:
            os.write(fd, ''.join(line + '\n' for line in lines).encode())
        finally:
            os.close(fd)

    def rss_kib(self):
        with open(f'/proc/{self.process.pid}/status') as f:
            return int(re.search(r'^VmRSS:\s+(\d+)', f.read(), re.M).group(1))

    def store(self):
        folder = os.path.join(self.env['XDG_DATA_HOME'], 'Tessaro Files', 'db')
        return os.path.join(folder, 'Norvik Q700-RGB_data_v1.db')


class Dump:
    def __init__(self, lines):
        self.controls = list(uictl.parse(lines))

    def find(self, control_id, window=None):
        found = [c for c in self.controls
                 if c[2] == control_id and (window is None or c[0] == window)]
        found.sort(key=lambda c: c[5].get('shown') != '1')
        return found[0] if found else None

    def shown(self, control_id, window=None):
        c = self.find(control_id, window)
        return c is not None and c[5].get('shown') == '1'

    def word(self, control_id, name, window=None):
        c = self.find(control_id, window)
        return uictl.unquote(c[5].get(name, '')) if c else ''

    def window_shown(self, title):
        return any(c[0] == title for c in self.controls if c[5].get('shown') == '1')

    def point(self, control_id, at=None, window=None):
        _, origin, _, _, rect, _, _ = self.find(control_id, window)
        if at:
            return origin[0] + rect[0] + at[0], origin[1] + rect[1] + at[1]
        return origin[0] + (rect[0] + rect[2]) // 2, origin[1] + (rect[1] + rect[3]) // 2

    def rows(self, control_id):
        """(text, data) of each row of a list."""
        text = self.word(control_id, 'rows')
        return [(uictl.unquote(name), int(data))
                for name, data in re.findall(r'("(?:[^"\\]|\\.)*")\|(-?\d+)', text)]

    def clickable(self):
        """Shown, enabled controls of the main window a user can click."""
        return [c for c in self.controls
                if c[0] == 'Tessaro' and c[5].get('shown') == '1' and c[5].get('enabled') == '1'
                and c[3] not in ('CArea', 'MPicture', 'MTabLayout', 'MText', 'MLabel')
                and c[2] not in NOT_AT_RANDOM and c[4][2] > c[4][0] and c[4][3] > c[4][1]]


class Driver:
    def __init__(self, program, rng, data_dir):
        self.p = program
        self.rng = rng
        self.d = None
        self.keys_at = key_points(os.path.join(data_dir, 'layouts', 'norvik_q700.xml'))
        # profile -> key code -> (macro_type, macro_value, macro_value2, macro_desc)
        self.expected = {}
        self.figures = {'actions': 0, 'key presses': 0, 'unplugs': 0, 'assignments': 0}
        self.plugged = True

    # --- the window ---------------------------------------------------------

    def dump(self):
        self.d = self.p.dump()
        return self.d

    def click(self, control_id, at=None, window=None, button=1):
        x, y = self.d.point(control_id, at, window)
        subprocess.run(['xdotool', 'mousemove', '--sync', str(x - 1), str(y - 1), 'sleep', '0.05',
                        'mousemove', '--sync', str(x), str(y), 'sleep', '0.05',
                        'click', str(button)], check=True, env=self.p.env)

    def xdotool(self, *args):
        subprocess.run(['xdotool', *args], check=True, env=self.p.env)

    def focus(self):
        self.xdotool('search', '--limit', '1', '--name', '^Tessaro$', 'windowfocus', '--sync')

    def settle(self):
        """The busy dialog gone, stray popups answered; a fresh dump."""
        for _ in range(300):
            self.dump()
            if self.d.window_shown('MessageBox'):
                self.click(33, window='MessageBox')
                time.sleep(0.3)
                continue
            if self.d.window_shown('Menu Window') or self.d.window_shown('ComboWnd'):
                self.xdotool('key', 'Escape')
                time.sleep(0.3)
                continue
            if not self.d.window_shown('WaitDlg'):
                return
            time.sleep(0.1)
        raise Failure('the busy dialog stays up')

    def page(self):
        """The page shown, from the window's last trace of it; None without tabs."""
        self.p.scan()
        tab, tabs = self.p.tab
        return PAGE_OF_TAB.get(tab) if tabs == 'shown' else None

    def go(self, page):
        if self.page() != page:
            self.click(TAB_STRIP, at=(40, TABS[page]))
            self.p.wait(f'the {page} page', lambda: self.page() == page, 10)
        self.settle()

    # --- the profiles and their assignments ----------------------------------

    def profiles(self):
        return self.d.rows(PROFILES)

    def active(self):
        rows, sel = self.profiles(), int(self.d.word(PROFILES, 'sel') or -1)
        return rows[sel][1] if 0 <= sel < len(rows) else None

    def take_profiles(self):
        """New profiles start empty; deleted ones take their keys with them."""
        ids = {data for _, data in self.profiles()}
        for profile in list(self.expected):
            if profile not in ids:
                del self.expected[profile]
        for profile in ids:
            self.expected.setdefault(profile, {})

    def assign(self):
        self.go('key')
        self.take_profiles()
        profile = self.active()
        if profile is None:
            return
        name = self.rng.choice(ASSIGNED_KEYS)
        code = ord(name)
        self.click(PICTURE, at=self.keys_at[name])
        self.settle()
        choice = self.rng.random()
        if choice < 0.6:
            at = self.rng.choice(sorted(GRID_LETTERS))
            label, usage = GRID_LETTERS[at]
            self.click(GRID, at=at)
            self.expected[profile][code] = (2, usage, 0, label)
        else:
            for _ in range(3):
                self.click(PICTURE, at=self.keys_at[name], button=3)
                time.sleep(0.3)
                self.dump()
                if self.d.window_shown('Menu Window'):
                    break
            else:
                raise Failure('no context menu on the key picture')
            if choice < 0.8:
                self.click(MENU_DISABLE, window='Menu Window')
                self.expected[profile][code] = (1, 1, 0, 'Disabled')
            else:
                self.click(MENU_RESTORE, window='Menu Window')
                self.expected[profile].pop(code, None)
        self.figures['assignments'] += 1
        self.settle()

    def add_profile(self):
        self.go('key')
        if len(self.profiles()) >= MAX_PROFILES:
            return
        self.click(ADD_PROFILE)
        self.settle()
        self.take_profiles()

    def delete_profile(self):
        self.go('key')
        if len(self.profiles()) <= 1:
            return
        self.click(DELETE_PROFILE)
        self.p.wait('the question', lambda: self.dump().window_shown('MessageBox'), 10)
        self.click(33, window='MessageBox')
        time.sleep(0.3)
        self.settle()
        self.take_profiles()

    def rename_profile(self):
        self.go('key')
        for _ in range(3):
            self.click(RENAME_PROFILE)
            time.sleep(0.4)
            if self.dump().word(PROFILES, 'edit') != '-1':
                break
        else:
            return
        self.type_name()
        time.sleep(0.3)
        self.settle()

    def type_name(self):
        """A random name typed over the one being renamed, as a user does."""
        self.focus()
        self.xdotool('key', 'ctrl+a')
        self.xdotool('type', '--delay', '20', self.rng.choice(NAMES))
        self.xdotool('key', 'Return')

    def switch_profile(self):
        self.go('key')
        rows = self.profiles()
        row = self.rng.randrange(len(rows))
        self.click(PROFILES, at=(100, 16 + 32 * row))
        self.settle()

    def restore_profile(self):
        self.go('settings')
        self.go('key')
        self.take_profiles()
        profile = self.active()
        self.go('settings')
        self.click(RESTORE)
        self.p.wait('the question', lambda: self.dump().window_shown('MessageBox'), 10)
        self.click(33, window='MessageBox')
        time.sleep(0.3)
        self.settle()
        if profile is not None:
            self.expected[profile] = {}

    # --- the other pages ----------------------------------------------------

    def macro(self):
        self.go('macro')
        rows = self.d.rows(MACROS)
        choice = self.rng.choice(['new', 'copy', 'rename', 'delete', 'select'])
        if rows and choice != 'new':
            self.click(MACROS, at=(100, 16 + 32 * self.rng.randrange(min(len(rows), 15))))
            self.settle()
        if choice == 'new' and len(rows) < MAX_MACROS:
            self.click(NEW_MACRO)
        elif choice == 'copy' and rows and len(rows) < MAX_MACROS:
            self.click(COPY_MACRO)
        elif choice == 'delete' and rows:
            self.click(DELETE_MACRO)
        elif choice == 'rename' and rows:
            self.click(RENAME_MACRO)
            time.sleep(0.4)
            self.type_name()
        time.sleep(0.3)
        self.settle()

    def light(self):
        self.go('light')
        if self.rng.random() < 0.4:
            self.click(LIGHT_MODES, at=(90, 32 * self.rng.randrange(12) + 16))
            self.settle()
        else:
            self.random_click()

    def language(self):
        self.go('settings')
        self.focus()
        self.xdotool('mousemove', '5', '5')
        time.sleep(0.2)
        self.click(LANGUAGES)
        time.sleep(0.5)
        self.xdotool('key', '--clearmodifiers', self.rng.choice(['Up', 'Down']), 'Return')
        time.sleep(0.5)
        self.settle()

    def random_click(self):
        page = self.page()
        if page is None:
            return
        controls = self.d.clickable()
        if not controls:
            return
        _, _, control_id, _, rect, _, _ = self.rng.choice(controls)
        at = (self.rng.randrange(rect[2] - rect[0]), self.rng.randrange(rect[3] - rect[1]))
        self.click(control_id, at=at)
        time.sleep(0.2)
        self.settle()

    def random_page_click(self):
        self.go(self.rng.choice(['macro', 'light', 'settings']))
        self.random_click()

    def type_keys(self):
        name = self.rng.choice('ASDFGHJKLQWERTYUIOPZXCVBNM')
        self.p.keys(f'down {name}', f'up {name}')
        self.figures['key presses'] += 1
        time.sleep(0.05)

    def tab(self):
        self.go(self.rng.choice(list(TABS)))

    def unplug(self):
        gone, found, loaded = self.p.count(GONE), self.p.count(FOUND), self.p.count(LOADED)
        self.p.keys('unplug')
        self.figures['unplugs'] += 1
        self.p.wait('the keyboard to go', lambda: self.p.count(GONE) > gone)
        time.sleep(self.rng.random())
        self.type_keys()  # into the void
        self.p.keys('plug')
        self.p.wait('the keyboard back', lambda: self.p.count(FOUND) > found)
        self.p.wait('the keyboard loaded', lambda: self.p.count(LOADED) > loaded)
        self.settle()

    # --- the run ------------------------------------------------------------

    ACTIONS = [('assign', 14), ('add_profile', 2), ('delete_profile', 2), ('rename_profile', 2),
               ('switch_profile', 5), ('restore_profile', 1), ('macro', 6), ('light', 8),
               ('language', 2), ('random_page_click', 8), ('type_keys', 10), ('tab', 5),
               ('unplug', 2)]

    def run(self, seconds):
        self.settle()
        self.go('key')
        self.take_profiles()
        names, weights = zip(*self.ACTIONS)
        end = time.time() + seconds
        with open(os.path.join(self.p.work, 'actions.log'), 'w', encoding='utf-8') as log:
            while time.time() < end:
                action = self.rng.choices(names, weights)[0]
                print(f'{time.time():.3f} {action}', file=log, flush=True)
                self.step(action)
        self.go('key')
        self.take_profiles()

    def step(self, action):
        getattr(self, action)()
        self.figures['actions'] += 1
        if not self.p.alive():
            raise Failure(f'the program ended (code {self.p.process.returncode}) after {action}')


def key_points(layout):
    """Each key's centre on the key picture, by its name."""
    points = {}
    for key in ET.parse(layout).iter('key'):
        x, y, w, h = map(int, key.get('rect').split('#'))
        points[key.get('name')] = (x + w // 2, y + h // 2)
    return points


def disabled_texts(data_dir):
    """The description a disabled key is stored with, in every language: it
    is written in the language shown when the key was disabled."""
    texts = set()
    for name in ('1033', '1046', '2052'):
        try:
            with open(os.path.join(data_dir, 'language', name + '.lan'), encoding='utf-8') as f:
                texts.update(line.strip()[4:] for line in f if line.startswith('202='))
        except OSError:
            pass
    return texts


def check_store(path, expected, data_dir):
    disabled = disabled_texts(data_dir)
    db = sqlite3.connect(f'file:{path}?mode=ro', uri=True, timeout=10)
    try:
        integrity = db.execute('PRAGMA integrity_check').fetchall()
        if integrity != [('ok',)]:
            raise Failure(f'the store fails its integrity check: {integrity}')
        stored = {}
        for profile, code, kind, value, value2, desc in db.execute(
                'SELECT profile, key_code, macro_type, macro_value, macro_value2, macro_desc '
                'FROM t_key_macro_data WHERE fn_layer = 0'):
            if desc in disabled:
                desc = 'Disabled'
            stored.setdefault(profile, {})[code] = (kind, value, value2, desc)
    finally:
        db.close()
    want = {p: keys for p, keys in expected.items() if keys}
    if stored != want:
        lines = []
        for profile in sorted(set(stored) | set(want)):
            for code in sorted(set(stored.get(profile, {})) | set(want.get(profile, {}))):
                s, w = stored.get(profile, {}).get(code), want.get(profile, {}).get(code)
                if s != w:
                    lines.append(f'  profile {profile} key {code}: stored {s}, last action {w}')
        raise Failure('the store does not hold the last assignments:\n' + '\n'.join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('data_dir')
    parser.add_argument('--minutes', type=float, default=3)
    parser.add_argument('--seed', type=int, default=None)
    parser.add_argument('--work')
    a = parser.parse_args()
    seed = a.seed if a.seed is not None else random.SystemRandom().randrange(1 << 31)
    print(f'soak: seed {seed}, {a.minutes:g} minutes '
          f'(again: tests/soak/run.sh --minutes {a.minutes:g} --seed {seed})', flush=True)
    # A stopped run stops what it started (through the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    work = a.work or tempfile.mkdtemp(prefix='tessaro-soak-')
    program = Program(a.program, a.data_dir, work)
    driver = Driver(program, random.Random(seed), a.data_dir)
    started = time.time()
    try:
        rss_start = program.rss_kib()
        driver.run(a.minutes * 60)
        rss_end = program.rss_kib()
        shown = program.count(SHOWN)
        program.line('show')
        program.wait('the answer to "show"', lambda: program.count(SHOWN) > shown)
        check_store(program.store(), driver.expected, a.data_dir)
        program.line('exit')
        program.process.wait(timeout=60)
        reports = [line for line in program.err_text().splitlines() if SANITIZER.search(line)]
        if reports:
            raise Failure('sanitizer report:\n' + '\n'.join(reports[:20]))
        if program.process.returncode != 0:
            raise Failure(f'exit gave {program.process.returncode}')
    except (Failure, subprocess.CalledProcessError) as failure:
        text = program.err_text()
        tail = '\n'.join(line for line in text.splitlines()
                         if not line.startswith(('tessaro: control', 'tessaro: window "')))[-6000:]
        print(f'FAIL (seed {seed}, after {driver.figures["actions"]} actions, '
              f'{time.time() - started:.0f} s): {failure}\n--- stderr (no dumps), last part:\n{tail}',
              file=sys.stderr)
        program.stop()
        return 1
    finally:
        program.stop()
    f = driver.figures
    print(f'soak: seed {seed}: {f["actions"]} actions in {time.time() - started:.0f} s, '
          f'{f["assignments"]} assignments, {f["key presses"]} key presses, {f["unplugs"]} unplugs, '
          f'resident memory {rss_start} KiB at the start, {rss_end} KiB at the end; '
          f'{sum(len(k) for k in driver.expected.values())} keys assigned in '
          f'{len(driver.expected)} profiles at the end')
    print('PASS')
    if not a.work:
        subprocess.run(['rm', '-rf', work], check=False)
    return 0


if __name__ == '__main__':
    sys.exit(main())
