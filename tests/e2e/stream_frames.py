#!/usr/bin/env python3
"""The colour stream frames a simulated keyboard logged, one line each.

  stream_frames.py LOG INTERFACE [FROM]

INTERFACE is the log's interface word, for example MI_03:101. A frame is the
run of stream reports (output 00 F1 LEN OFFSET-LOW OFFSET-HIGH DATA...) that
starts at offset 0; it holds three bytes, red, green and blue, for each light
position. Each line: the time in milliseconds of the frame's first report,
then POSITION=RRGGBB for every position that is not dark. FROM skips the
frames before that one (0 first). A frame whose reports do not reach its end
(the last one, while the program is still writing it) is left out.
"""
import sys


FRAME_BYTES = 330


def frames(log_path, interface):
    current, started, filled = None, None, 0
    with open(log_path) as log:
        for line in log:
            words = line.split()
            if len(words) < 8 or words[1] != interface or words[2] != 'output':
                continue
            data = [int(w, 16) for w in words[3:]]
            if data[1] != 0xF1:
                continue
            length, offset = data[2], data[3] | data[4] << 8
            if offset == 0:
                if current is not None and filled >= FRAME_BYTES:
                    yield started, current
                current, started = bytearray(FRAME_BYTES), round(float(words[0]) * 1000)
                filled = 0
            if current is not None:
                current[offset:offset + length] = bytes(data[5:5 + length])
                filled = max(filled, offset + length)
    if current is not None and filled >= FRAME_BYTES:
        yield started, current


def main():
    log_path, interface = sys.argv[1], sys.argv[2]
    skip = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    for index, (started, colours) in enumerate(frames(log_path, interface)):
        if index < skip:
            continue
        lit = ['%d=%02X%02X%02X' % (p, *colours[3 * p:3 * p + 3])
               for p in range(110) if any(colours[3 * p:3 * p + 3])]
        print(started, ' '.join(lit))


if __name__ == '__main__':
    main()
