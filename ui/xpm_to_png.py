#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Build tool: writes an image that the program carries as pixel data (XPM)
as a PNG file, for the desktop's icon theme.
  xpm_to_png.py INPUT.xpm OUTPUT.png

It runs on the build machine with the standard library alone, so that a
cross build makes the icons without running a program built for the target.
It reads the XPM the program's images are written in: one character per
pixel or more, colours given as #RRGGBB or None (transparent); anything else
is refused by name.
"""
import re
import struct
import sys
import zlib


def read_xpm(path):
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', re.sub(r"/\*.*?\*/", "", f.read(), flags=re.S))
    if not strings:
        raise ValueError("no XPM strings")
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, fields = line[:per_pixel], line[per_pixel:].split()
        if len(fields) < 2 or fields[0] != "c":
            raise ValueError(f"colour line {line!r} has no 'c' colour")
        value = fields[1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            palette[key] = tuple(bytes.fromhex(value[1:])) + (255,)
        else:
            raise ValueError(f"colour {value!r} is neither #RRGGBB nor None")
    rows = strings[1 + colours:1 + colours + height]
    if len(rows) != height:
        raise ValueError(f"{len(rows)} rows, not {height}")
    pixels = []
    for y, row in enumerate(rows):
        if len(row) != width * per_pixel:
            raise ValueError(f"row {y} is {len(row)} characters, not {width * per_pixel}")
        keys = [row[i:i + per_pixel] for i in range(0, len(row), per_pixel)]
        unknown = [k for k in keys if k not in palette]
        if unknown:
            raise ValueError(f"row {y} uses the undefined colour {unknown[0]!r}")
        pixels.append(b"".join(bytes(palette[k]) for k in keys))
    return width, height, pixels


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: xpm_to_png.py INPUT.xpm OUTPUT.png")
    try:
        width, height, rows = read_xpm(sys.argv[1])
    except (OSError, ValueError) as e:
        sys.exit(f"xpm_to_png.py: cannot read {sys.argv[1]}: {e}")
    try:
        with open(sys.argv[2], "wb") as f:
            f.write(png(width, height, rows))
    except OSError as e:
        sys.exit(f"xpm_to_png.py: cannot write {sys.argv[2]}: {e}")


if __name__ == "__main__":
    main()
