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
  uictl.py size PNG                       the picture's width and height
  uictl.py pixel PNG X,Y                  the colour at a point, RRGGBB
  uictl.py rect DUMP ID [--window TITLE]  the control's rectangle in its window,
                                          X0,Y0,X1,Y1
  uictl.py count PNG X0,Y0,X1,Y1 LOW HIGH how many pixels of the rectangle have
                                          every channel between those of the
                                          colours LOW and HIGH (RRGGBB)
"""
import argparse
import re
import socket
import subprocess
import sys
import time
import zlib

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


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit, non-interlaced
    truecolour PNG, as the screenshot tool writes them."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'uictl: {path} is no PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], 'big'), int.from_bytes(header[4:8], 'big')
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'uictl: {path}: only 8-bit RGB or RGBA without interlace')
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('command', choices=['dump', 'find', 'centre', 'click', 'state', 'size', 'pixel', 'rect', 'count'])
    parser.add_argument('args', nargs='*')
    parser.add_argument('--window')
    parser.add_argument('--at')
    parser.add_argument('--button', default='1')
    parser.add_argument('--double', action='store_true')
    a = parser.parse_args()
    if a.command == 'dump':
        print('\n'.join(take_dump(a.args[0], a.args[1])))
        return
    if a.command == 'size':
        width, height, _ = read_png(a.args[0])
        print(width, height)
        return
    if a.command == 'pixel':
        _, _, rows = read_png(a.args[0])
        x, y = (int(v) for v in a.args[1].split(','))
        print('%02X%02X%02X' % rows[y][x])
        return
    if a.command == 'count':
        _, _, rows = read_png(a.args[0])
        x0, y0, x1, y1 = (int(v) for v in a.args[1].split(','))
        low, high = (bytes.fromhex(c) for c in a.args[2:4])
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                  if all(low[i] <= rows[y][x][i] <= high[i] for i in range(3))))
        return
    with open(a.args[0], encoding='utf-8') as f:
        lines = f.read().splitlines()
    control_id = int(a.args[1])
    if a.command == 'find':
        print(find(lines, control_id, a.window)[6])
    elif a.command == 'centre':
        print(*centre(lines, control_id, a.window, a.at))
    elif a.command == 'rect':
        print(','.join(str(v) for v in find(lines, control_id, a.window)[4]))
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
