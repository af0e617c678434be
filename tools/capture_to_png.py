#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Renders a terminal capture (tmux capture-pane -p -e) to a PNG, to look at the game's screens.

Usage: tools/capture_to_png.py CAPTURE.txt OUT.png [--cols 80] [--rows 30]
       tmux capture-pane -p -e -t SESSION | tools/capture_to_png.py - OUT.png

Glyphs come from GNU Unifont's hex file (Debian package unifont); colours from the capture's
select-graphic-rendition codes (16, 256 and 24-bit colours). Uses only the standard library.
"""
import argparse
import re
import struct
import sys
import zlib

HEX_FONT = "/usr/share/unifont/unifont.hex"
BASIC = [(0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0), (0, 0, 170), (170, 0, 170), (0, 170, 170),
         (170, 170, 170), (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85), (85, 85, 255),
         (255, 85, 255), (85, 255, 255), (255, 255, 255)]
DEFAULT_FG = (204, 204, 204)
DEFAULT_BG = (0, 0, 0)


def colour256(n):
    if n < 16:
        return BASIC[n]
    if n < 232:
        n -= 16
        levels = [0, 95, 135, 175, 215, 255]
        return (levels[n // 36], levels[n // 6 % 6], levels[n % 6])
    v = 8 + 10 * (n - 232)
    return (v, v, v)


def load_font(wanted):
    glyphs = {}
    with open(HEX_FONT) as f:
        for line in f:
            code, _, bits = line.strip().partition(":")
            cp = int(code, 16)
            if cp not in wanted:
                continue
            rows = []
            if len(bits) == 32:
                rows = [int(bits[i:i + 2], 16) for i in range(0, 32, 2)]
            else:
                # A wide glyph squeezed into 8 columns: every other column of its 16.
                for i in range(0, 64, 4):
                    wide = int(bits[i:i + 4], 16)
                    rows.append(sum(((wide >> (15 - 2 * k)) & 1) << (7 - k) for k in range(8)))
            glyphs[cp] = rows
    return glyphs


def apply_sgr(params, state):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg=None, bg=None, reverse=False)
        elif c == 7:
            state["reverse"] = True
        elif c == 27:
            state["reverse"] = False
        elif 30 <= c <= 37:
            state["fg"] = BASIC[c - 30]
        elif 90 <= c <= 97:
            state["fg"] = BASIC[c - 90 + 8]
        elif 40 <= c <= 47:
            state["bg"] = BASIC[c - 40]
        elif 100 <= c <= 107:
            state["bg"] = BASIC[c - 100 + 8]
        elif c == 39:
            state["fg"] = None
        elif c == 49:
            state["bg"] = None
        elif c in (38, 48) and i + 1 < len(codes):
            key = "fg" if c == 38 else "bg"
            if codes[i + 1] == 5 and i + 2 < len(codes):
                state[key] = colour256(codes[i + 2])
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                state[key] = tuple(codes[i + 2:i + 5])
                i += 4
        i += 1


def parse(text, cols, rows):
    grid = [[(" ", None, None, False)] * cols for _ in range(rows)]
    state = {"fg": None, "bg": None, "reverse": False}
    for r, line in enumerate(text.split("\n")[:rows]):
        c = 0
        for m in re.finditer(r"\x1b\[([0-9;]*)m|\x1b[^m]*?[A-Za-z]|(.)", line):
            if m.group(1) is not None:
                apply_sgr(m.group(1) or "", state)
            elif m.group(2) is not None and c < cols:
                grid[r][c] = (m.group(2), state["fg"], state["bg"], state["reverse"])
                c += 1
    return grid


def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("capture")
    ap.add_argument("out")
    ap.add_argument("--cols", type=int, default=80)
    ap.add_argument("--rows", type=int, default=30)
    args = ap.parse_args()
    text = sys.stdin.read() if args.capture == "-" else open(args.capture, encoding="utf-8").read()
    grid = parse(text, args.cols, args.rows)
    font = load_font({ord(cell[0]) for row in grid for cell in row})
    width, height = args.cols * 8, args.rows * 16
    pixels = bytearray(width * height * 3)
    for r, row in enumerate(grid):
        for c, (ch, fg, bg, reverse) in enumerate(row):
            fg = fg or DEFAULT_FG
            bg = bg or DEFAULT_BG
            if reverse:
                fg, bg = bg, fg
            bits = font.get(ord(ch), [0] * 16)
            for y in range(16):
                base = ((r * 16 + y) * width + c * 8) * 3
                for x in range(8):
                    colour = fg if bits[y] & (0x80 >> x) else bg
                    pixels[base + 3 * x:base + 3 * x + 3] = bytes(colour)
    png(args.out, width, height, pixels)


if __name__ == "__main__":
    main()
