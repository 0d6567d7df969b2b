#!/usr/bin/env python3
"""Drives the real tessaro window for the end-to-end scripts.

The program, started with TESSARO_TRACE=1, writes a dump of what its windows'
controls hold to its stderr when its instance socket gets the line "dump"
(between "tessaro: dump N begin" and "tessaro: dump N end"). This tool asks for
a dump, finds controls in it by identifier (and window title), and clicks or
types through the X server (xdotool, XTest), as a user would.

  uictl.py dump SOCKET ERRFILE            the latest dump's lines on stdout
  uictl.py find DUMP ID [--window TITLE]  the control's dump line
  uictl.py centre DUMP ID [--window TITLE] [--at X,Y]
                                          screen point: the control's centre, or
                                          X,Y inside the control
  uictl.py click DUMP ID [--window TITLE] [--at X,Y] [--button N] [--double]
  uictl.py state DUMP ID NAME [--window TITLE]
                                          one word of the control's line: shown,
                                          enabled, text, rows, sel, check, ...
"""
import argparse
import re
import socket
import subprocess
import sys
import time

WINDOW = re.compile(r'^tessaro: window "((?:[^"\\]|\\.)*)" (-?\d+),(-?\d+),(-?\d+),(-?\d+) shown=(\d)')
CONTROL = re.compile(r'^tessaro: control (\d+) (\S+) (-?\d+),(-?\d+),(-?\d+),(-?\d+) (.*)$')
# name=value words: a quoted string, a [list], or a bare word.
WORD = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\[(?:[^\]"\\]|"(?:[^"\\]|\\.)*")*\]|\S+)')


def unquote(value):
    if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
        return re.sub(r'\\(.)', lambda m: {'n': '\n', 'r': '\r'}.get(m.group(1), m.group(1)),
                      value[1:-1])
    return value


def take_dump(sock_path, err_path, timeout=120.0):
    """Asks for a dump and answers its lines once it is complete."""
    with open(err_path, encoding='utf-8', errors='replace') as f:
        before = len(re.findall(r'^tessaro: dump (\d+) end$', f.read(), re.M))
    s = socket.socket(socket.AF_UNIX)
    s.connect(sock_path)
    s.sendall(b'dump\n')
    s.close()
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open(err_path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        ends = re.findall(r'^tessaro: dump (\d+) end$', text, re.M)
        if len(ends) > before:
            number = ends[-1]
            start = text.rindex(f'tessaro: dump {number} begin\n')
            end = text.index(f'tessaro: dump {number} end', start)
            return text[start:end].splitlines()[1:]
        time.sleep(0.05)
    sys.exit(f'uictl: no dump from the program within {timeout} s')


def parse(lines):
    """(window title, window rect, control id, class, rect, words) per control."""
    window, origin = None, (0, 0, 0, 0)
    for line in lines:
        m = WINDOW.match(line)
        if m:
            window = unquote('"' + m.group(1) + '"')
            origin = tuple(int(m.group(i)) for i in range(2, 6))
            continue
        m = CONTROL.match(line)
        if m:
            words = {k: v for k, v in WORD.findall(m.group(7))}
            yield window, origin, int(m.group(1)), m.group(2), \
                tuple(int(m.group(i)) for i in range(3, 7)), words, line


def find(lines, control_id, window=None):
    found = [c for c in parse(lines) if c[2] == control_id and (window is None or c[0] == window)]
    # Several windows may use an identifier: a shown one wins.
    found.sort(key=lambda c: c[5].get('shown') != '1')
    if not found:
        sys.exit(f'uictl: no control {control_id}' + (f' in window "{window}"' if window else ''))
    return found[0]


def centre(lines, control_id, window=None, at=None):
    _, origin, _, _, rect, _, _ = find(lines, control_id, window)
    if at:
        x, y = (int(v) for v in at.split(','))
        return origin[0] + rect[0] + x, origin[1] + rect[1] + y
    return origin[0] + (rect[0] + rect[2]) // 2, origin[1] + (rect[1] + rect[3]) // 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('command', choices=['dump', 'find', 'centre', 'click', 'state'])
    parser.add_argument('args', nargs='*')
    parser.add_argument('--window')
    parser.add_argument('--at')
    parser.add_argument('--button', default='1')
    parser.add_argument('--double', action='store_true')
    a = parser.parse_args()
    if a.command == 'dump':
        print('\n'.join(take_dump(a.args[0], a.args[1])))
        return
    with open(a.args[0], encoding='utf-8') as f:
        lines = f.read().splitlines()
    control_id = int(a.args[1])
    if a.command == 'find':
        print(find(lines, control_id, a.window)[6])
    elif a.command == 'centre':
        print(*centre(lines, control_id, a.window, a.at))
    elif a.command == 'state':
        words = find(lines, control_id, a.window)[5]
        print(unquote(words.get(a.args[2], '')))
    elif a.command == 'click':
        x, y = centre(lines, control_id, a.window, a.at)
        clicks = ['click', '--repeat', '2'] if a.double else ['click']
        # A real pointer arrives through several motions; the window takes
        # the first one into it for entering, not for hovering the control.
        subprocess.run(['xdotool', 'mousemove', '--sync', str(x - 1), str(y - 1)], check=True)
        time.sleep(0.05)
        subprocess.run(['xdotool', 'mousemove', '--sync', str(x), str(y)], check=True)
        time.sleep(0.05)
        subprocess.run(['xdotool', *clicks, a.button], check=True)


if __name__ == '__main__':
    main()
