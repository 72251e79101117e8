#!/usr/bin/env python3
"""Compares a region of one PNG with the whole of another, pixel for pixel.

    png-region.py SHOT.png X Y EXPECTED.png [INSET]

Succeeds when the EXPECTED-sized block of SHOT at X, Y has the same RGB
colours as EXPECTED, leaving out a border INSET pixels wide (0 unless
given: what lies over the block's edges, such as resize handles); otherwise prints how many pixels differ and the first
few. Reads 8-bit, non-interlaced greyscale, RGB and RGBA images: what Qt and
the stacklet command write.
"""

import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace} not read here")
    channels = CHANNELS[colour]
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[i] = (row[i] + predictor) & 0xFF
        rows.append(row)
        previous = row

    def rgb(x, y):
        offset = x * channels
        if channels < 3:
            grey = rows[y][offset]
            return (grey, grey, grey)
        return tuple(rows[y][offset:offset + 3])

    return width, height, rgb


def main():
    shot_path, left, top, expected_path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    inset = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    shot_w, shot_h, shot = read_png(shot_path)
    width, height, expected = read_png(expected_path)
    if left + width > shot_w or top + height > shot_h:
        print(f"{shot_path} is {shot_w}x{shot_h}: no {width}x{height} block at {left}, {top}")
        return 1
    differ = []
    for y in range(inset, height - inset):
        for x in range(inset, width - inset):
            if shot(left + x, top + y) != expected(x, y):
                differ.append((x, y, shot(left + x, top + y), expected(x, y)))
    if differ:
        first = "; ".join(f"({x}, {y}) {a} expected {e}" for x, y, a, e in differ[:5])
        compared = (width - 2 * inset) * (height - 2 * inset)
        print(f"{len(differ)} of {compared} pixels differ: {first}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
