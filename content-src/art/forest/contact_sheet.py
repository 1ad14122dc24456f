#!/usr/bin/env python3
"""A contact sheet of Candy Forest drawings, for looking at them together.

    python3 content-src/art/forest/contact_sheet.py OUT.png [NAME_OR_PREFIX...] [--scale N]

Draws each picture's grid (one art pixel = one stage unit) at N sheet pixels per unit (default 2)
on a light checkerboard, left to right in rows, and prints where each one landed. Pictures whose
name starts with a given prefix are included; with none, every drawn picture. Frame sheets show
their frames side by side as drawn. Not part of the build."""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.argv_saved = list(sys.argv)
sys.argv = [sys.argv[0]]
import make_forest  # noqa: E402

sys.argv = sys.argv_saved


def png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    scale = 2
    if "--scale" in args:
        i = args.index("--scale")
        scale = int(args[i + 1])
        del args[i:i + 2]
    out, wanted = args[0], args[1:]
    table = make_forest.drawings()
    names = [r[0] for r in make_forest.inventory() if r[0] in table]
    if wanted:
        names = [n for n in names if any(n == w or n.startswith(w) for w in wanted)]
    grids = [(n, table[n]()) for n in names]
    max_w = max(1600, max(g.w * scale for _, g in grids) + 8)
    placed, x, y, row_h = [], 4, 4, 0
    for n, g in grids:
        gw, gh = g.w * scale, g.h * scale
        if x + gw > max_w:
            x, y, row_h = 4, y + row_h + 6, 0
        placed.append((n, g, x, y))
        x += gw + 6
        row_h = max(row_h, gh)
    W, H = max_w, y + row_h + 4
    rows = []
    for yy in range(H):
        row = bytearray()
        for xx in range(W):
            v = 236 if ((xx // 8) + (yy // 8)) % 2 else 250
            row += bytes((v, v, v))
        rows.append(row)
    for n, g, x0, y0 in placed:
        print("%-26s at %4d,%4d  %d x %d units" % (n, x0, y0, g.w, g.h))
        for gx, gy, c in g.cells():
            a = c[3] / 255.0
            for sy in range(scale):
                r = rows[y0 + gy * scale + sy]
                for sx in range(scale):
                    i = (x0 + gx * scale + sx) * 3
                    for k in range(3):
                        r[i + k] = int(round(c[k] * a + r[i + k] * (1 - a)))
    png(out, W, H, rows)


if __name__ == "__main__":
    main()
