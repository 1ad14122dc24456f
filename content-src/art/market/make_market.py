#!/usr/bin/env python3
"""Draws the market art of the K1 review scenes and writes it as PNG files.

    python3 content-src/art/market/make_market.py      (from the repository root)

Every picture is drawn on a grid of art pixels the size it is drawn on screen (one art pixel per
stage unit) with the drawing kit of the stage art (content-src/art/stage/pix.py), then written at
four times that size, each art pixel a 4 x 4 block, since the review scenes draw their pictures at
a quarter of their size. The props, enemies and ground of the first revision go to
game_assets/ch4_2_v2/k1/; the sky, the far city, the flower strips and the second revision's
ground, posts, stall, water and rope to game_assets/ch4_2_v2/k1_r2/. The same drawings always
give the same files."""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "stage"))
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))

import creatures  # noqa: E402
from pix import Grid, Pen, PLUM, CREAM, WHITE, mix, alpha, rgba, bands, dark, light  # noqa: E402

R1 = "content/game_assets/ch4_2_v2/k1/"
R2 = "content/game_assets/ch4_2_v2/k1_r2/"
SCALE = 4

SH = dict(shadow=(1, 1), depth=1, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.40)
SH2 = dict(SH, depth=2)

ROSE, ROSE_DK = "#ff86bb", "#d9437f"
MINT, MINT_DK = "#8ff0cf", "#3fbf8f"
LEMON, GOLD, GOLD_DK = "#fff48b", "#ffd84a", "#d89a2a"
CARAMEL, CARAMEL_DK = "#c8782e", "#8a4a2a"
WOOD, WOOD_DK = "#b86e42", "#7e4430"
SKYBLUE = "#8fd8ff"
LILAC = "#b79ae8"
BERRY = "#b4407e"


# -- output ------------------------------------------------------------------------------------------

def png_bytes(grid, scale=SCALE):
    w, h = grid.w * scale, grid.h * scale
    raw = bytearray()
    for y in range(grid.h):
        row = bytearray()
        for x in range(grid.w):
            c = grid.px[y * grid.w + x]
            row += bytes(c) * scale if c is not None else b"\0\0\0\0" * scale
        line = b"\0" + bytes(row)
        raw += line * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def save(folder, key, grid):
    path = os.path.join(ROOT, folder, key + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(grid))


def canvas(w, h):
    g = Grid(w, h)
    return g, Pen(g)


def fill_all(g, c):
    c = rgba(c)
    for y in range(g.h):
        g.span(y, 0, g.w, c)


# -- props ---------------------------------------------------------------------------------------------

def crate():
    g, p = canvas(24, 24)
    def body(q):
        q.rect(1, 1, 22, 22, WOOD)
        for y in (7, 14):
            q.rect(1, y, 22, 1, WOOD_DK)
        q.line(3, 3, 21, 21, CARAMEL, 2)
        q.rect(1, 1, 22, 2, CARAMEL)
    p.part(body, shade=SH)
    p.rect(5, 9, 3, 3, ROSE)
    p.rect(16, 16, 3, 3, MINT)
    return g


def scale_base():
    g, p = canvas(12, 56)
    p.part(lambda q: (q.rect(4, 2, 4, 48, GOLD), q.circle(6, 4, 3, GOLD)), shade=SH)
    p.part(lambda q: q.poly([(1, 55), (11, 55), (9, 48), (3, 48)], BERRY), shade=SH)
    return g


def scale_beam():
    g, p = canvas(64, 8)
    p.part(lambda q: (q.rect(2, 2, 60, 4, GOLD), q.circle(32, 4, 3.5, GOLD_DK)), shade=SH)
    for x in (4, 60):
        p.circle(x, 4, 1.6, CREAM)
    return g


def scale_pan():
    g, p = canvas(30, 28)
    for x0 in (4, 26):
        p.line(15, 1, x0, 17, GOLD_DK, 1, cap=False)
    p.part(lambda q: q.ellipse(15, 18, 13.5, 7, GOLD, 0, 180), shade=SH)
    p.part(lambda q: q.rect(2, 17, 26, 2, light(GOLD)), outline=None)
    p.circle(15, 1.5, 1.5, GOLD_DK)
    return g


def weight_caramel():
    g, p = canvas(18, 18)
    p.part(lambda q: q.poly([(2, 5), (16, 5), (15, 16), (3, 16)], CARAMEL), shade=SH2)
    p.part(lambda q: q.rect(6, 1, 6, 4, CARAMEL_DK), shade=SH)
    p.rect(4, 9, 10, 2, "#ffb86a")
    return g


def weight_sugar():
    g, p = canvas(12, 12)
    p.part(lambda q: q.rect(1, 2, 10, 9, "#fff0f6"), shade=SH)
    p.rect(3, 4, 2, 2, "#ffc0dc")
    p.rect(7, 7, 2, 2, "#c8f0ff")
    return g


def cage():
    g, p = canvas(40, 84)
    def frame(q):
        q.rect(1, 8, 38, 4, ROSE)
        q.rect(1, 78, 38, 5, ROSE)
        q.ellipse(20, 10, 18, 8, ROSE, 180, 360)
    p.part(frame, shade=SH)
    for x in range(5, 37, 6):
        p.part(lambda q, x=x: q.rect(x, 12, 2, 66, "#fff0f6"), shade=SH)
    p.part(lambda q: q.rect(1, 44, 38, 3, ROSE_DK), shade=SH)
    p.part(lambda q: q.circle(20, 5, 3, GOLD), shade=SH)
    return g


def awning():
    """176 x 33: a striped fabric canopy on a rod; its top runs level but for the rounded ends,
    and its valance hangs in scallops. Its top rows are what the hero stands on."""
    g, p = canvas(176, 33)
    stripes = 11
    sw = 176 / stripes

    def top(x):
        edge = min(x, 175 - x)
        return 2 + max(0.0, 6 - edge) * 0.9

    def fabric(q):
        for k in range(stripes):
            col = ROSE if k % 2 == 0 else CREAM
            x0 = k * sw
            pts = [(x0 + i * sw / 4, top(x0 + i * sw / 4)) for i in range(5)]
            q.poly(pts + [(x0 + sw, 24), (x0, 24)], col)
            q.ellipse(x0 + sw / 2, 24, sw / 2, 6, col, 0, 180)
    p.part(fabric, shade=dict(SH, depth=2, dark_t=0.18))
    # fold shading: a darker band under the top, a light crest along the very top
    for x in range(176):
        t = int(math.ceil(top(x)))
        for y in (t + 9, t + 10):
            c = g.get(x, y)
            if c is not None and c != rgba(PLUM):
                g.px[y * g.w + x] = mix(c, PLUM, 0.12)
    p.part(lambda q: q.rect(0, 1, 176, 2, GOLD_DK), shade=None)
    for x in range(3, 176, 22):
        p.circle(x, 2, 1.4, GOLD)
    return g


def bubble(tint="#bfefff"):
    g, p = canvas(26, 26)
    p.circle(13, 13, 12, alpha(tint, 0.45))
    p.ring(13, 13, 11.5, 1.5, alpha("#ffffff", 0.8))
    p.ellipse(9, 8, 3.5, 2.5, alpha("#ffffff", 0.9))
    p.circle(17, 18, 1.2, alpha("#ffffff", 0.7))
    return g


def key():
    g, p = canvas(16, 24)
    def shape(q):
        q.ring(8, 6, 4, 3, GOLD)
        q.rect(7, 9, 3, 13, GOLD)
        q.rect(10, 16, 4, 2, GOLD)
        q.rect(10, 20, 3, 2, GOLD)
    p.part(shape, shade=SH)
    p.rect(6, 3, 2, 1, LEMON)
    return g


def chest():
    g, p = canvas(34, 28)
    def box(q):
        q.rect(2, 11, 30, 15, BERRY)
        q.ellipse(17, 11, 15, 9, "#d2559a", 180, 360)
        q.rect(2, 11, 30, 2, GOLD)
    p.part(box, shade=SH2)
    for x in (6, 26):
        p.part(lambda q, x=x: q.rect(x, 3, 3, 23, GOLD), shade=SH)
    p.part(lambda q: q.rect(14, 13, 6, 7, GOLD), shade=SH)
    p.rect(16, 15, 2, 3, PLUM)
    return g


def mid_arch():
    g, p = canvas(106, 105)
    for x in (4, 88):
        p.part(lambda q, x=x: (q.rect(x, 30, 14, 72, "#f3b6d2"), q.rect(x - 2, 98, 18, 6, BERRY)), shade=SH2)
        for y in range(36, 98, 10):
            p.rect(x + 2, y, 10, 1, "#d98bb4")
    p.part(lambda q: q.polys([[(0, 34), (0, 22)] + [(53 - 53 * math.cos(a / 20 * math.pi), 22 - 20 * math.sin(a / 20 * math.pi)) for a in range(21)] + [(106, 22), (106, 34)],
                              [(18, 34)] + [(53 - 35 * math.cos(a / 20 * math.pi), 34 - 16 * math.sin(a / 20 * math.pi)) for a in range(21)] + [(88, 34)]], "#d2559a"), shade=SH2)
    p.part(lambda q: q.rect(30, 8, 46, 12, CREAM), shade=SH)
    for k, c in enumerate((ROSE, MINT, LEMON, SKYBLUE)):
        p.circle(38 + k * 10, 14, 2.5, c)
    return g


def stall(w, h, fabric, counter, goods):
    g, p = canvas(w, h)
    for x in (3, w - 7):
        p.part(lambda q, x=x: q.rect(x, 14, 4, h - 15, CREAM), shade=SH)
    def canopy(q):
        n = max(4, w // 12)
        sw = (w - 2) / n
        for k in range(n):
            col = fabric[k % 2]
            q.rect(1 + k * sw, 4, sw, 12, col)
            q.ellipse(1 + (k + 0.5) * sw, 16, sw / 2, sw / 3, col, 0, 180)
        q.poly([(1, 4), (w / 2, 0), (w - 1, 4)], fabric[0])
    p.part(canopy, shade=SH)
    ct = int(h * 0.62)
    p.part(lambda q: (q.rect(1, ct, w - 2, 5, counter), q.rect(4, ct + 5, w - 8, h - ct - 6, dark(counter, 0.2))), shade=SH2)
    for i in range(4, w - 8, 9):
        c = goods[(i // 9) % len(goods)]
        p.part(lambda q, i=i, c=c: (q.circle(i + 3, ct - 3, 3, c), q.circle(i + 6, ct - 5, 2.5, light(c, 0.2))), shade=SH)
    p.part(lambda q: q.rect(w / 2 - 10, ct + 9, 20, 7, CREAM), shade=SH)
    p.rect(w / 2 - 6, ct + 12, 12, 1, BERRY)
    return g


def bunting():
    g, p = canvas(128, 26)
    pts = [(x, 3 + 5 * math.sin(x / 127 * math.pi)) for x in range(0, 128, 4)]
    p.polyline(pts, "#8a4a6a", 1.0)
    cols = (ROSE, LEMON, MINT, SKYBLUE, LILAC)
    for k, x in enumerate(range(4, 124, 12)):
        y = 3 + 5 * math.sin(x / 127 * math.pi)
        p.part(lambda q, x=x, y=y, c=cols[k % 5]: q.poly([(x - 4, y), (x + 4, y), (x, y + 12)], c), shade=SH)
    return g


def lamp():
    g, p = canvas(12, 48)
    p.circle(6, 7, 6, alpha(LEMON, 0.35))
    p.part(lambda q: (q.rect(5, 10, 2, 35, "#5a3a6a"), q.rect(2, 44, 8, 3, "#5a3a6a")), shade=SH)
    p.part(lambda q: q.poly([(2, 5), (10, 5), (9, 11), (3, 11)], LEMON), shade=SH)
    p.part(lambda q: q.poly([(1, 5), (6, 1), (11, 5)], BERRY), shade=SH)
    return g


def jar():
    g, p = canvas(20, 24)
    p.part(lambda q: q.rect(4, 1, 12, 4, BERRY), shade=SH)
    def glass(q):
        q.blob([(3, 6), (17, 6), (18, 20), (10, 23), (2, 20)], alpha("#d8f4ff", 0.55))
    p.part(glass, outline="#5a6a9a")
    for i, (x, y) in enumerate(((7, 17), (12, 18), (9, 13), (14, 13), (6, 10))):
        p.circle(x, y, 2, (ROSE, MINT, LEMON, SKYBLUE, LILAC)[i])
    p.rect(5, 8, 1, 8, alpha(WHITE, 0.8))
    return g


def sign():
    g, p = canvas(30, 20)
    p.part(lambda q: q.rect(13, 12, 4, 8, WOOD), shade=SH)
    p.part(lambda q: q.rect(1, 1, 28, 12, CREAM), shade=SH2)
    p.part(lambda q: (q.circle(8, 7, 3, ROSE), q.rect(13, 5, 12, 2, BERRY), q.rect(13, 8, 9, 2, BERRY)), outline=None)
    return g


def display_wheel():
    g, p = canvas(28, 28)
    def wheel(q):
        cols = (ROSE, CREAM, MINT, CREAM, LEMON, CREAM, SKYBLUE, CREAM)
        for k in range(8):
            a0, a1 = k * 45, (k + 1) * 45
            q.ellipse(14, 14, 12.5, 12.5, cols[k], a0, a1)
    p.part(wheel, shade=SH)
    p.circle(14, 14, 2.5, GOLD)
    return g


# -- enemies ------------------------------------------------------------------------------------------

def face(p, x, y, s=1.0):
    creatures.eyes(p, x, y, s, "cross", gap=5 * s)
    creatures.mouth(p, x, y + 3.5 * s, "grr", s * 0.9)
    creatures.blush(p, x, y + 2 * s, 8 * s, s * 0.8)


def crab(step):
    g, p = canvas(48, 28)
    lift = 1 if step else 0
    for side in (-1, 1):
        for k in range(3):
            x0 = 24 + side * (8 + k * 4)
            p.part(lambda q, x0=x0, k=k, side=side: q.line(x0, 18, x0 + side * 4, 26 - (lift if k % 2 == step else 0), "#e0504e", 1.6))
        p.part(lambda q, side=side: (q.line(24 + side * 11, 14, 24 + side * 17, 8 - lift, "#ff6a5e", 2),
                                     q.ellipse(24 + side * 19, 5 - lift, 4.5, 4, "#ff6a5e")), shade=SH)
        p.rect(24 + side * 19 - 0.5, 2 - lift, 1, 3, PLUM)
    p.part(lambda q: q.ellipse(24, 17, 14, 8, "#ff6a5e"), shade=SH2)
    for ex in (20, 28):
        p.part(lambda q, ex=ex: q.line(ex, 11, ex, 7, "#e0504e", 1.2))
        p.circle(ex, 6, 1.8, WHITE)
        p.rect(ex - 0.5, 5.5, 1.2, 1.4, PLUM)
    creatures.mouth(p, 24, 18, "grr", 0.9)
    creatures.blush(p, 24, 16, 12, 0.8)
    return g


def bee(step):
    g, p = canvas(34, 30)
    creatures.bee(p.moved(17, 27.5).scaled(1.05), 0.25 + 0.5 * step, step == 1)
    return g


def snail(step):
    g, p = canvas(44, 28)
    creatures.snail(p.moved(22, 27).scaled(1.35), 0.25 + 0.5 * step, False)
    return g


def snake(step):
    g, p = canvas(54, 34)
    rear = -3 if step else 0
    body = MINT
    pts = [(6 + i * 2, 29 - 3 * math.sin(i / 4.0 + step)) for i in range(17)]
    p.part(lambda q: q.polyline(pts, body, 6), shade=SH)
    head = (39 + (3 if step else 0), 16 + rear)
    p.part(lambda q: q.polyline([pts[-1], (40, 24), head], body, 6), shade=SH)
    p.part(lambda q: q.ellipse(head[0] + 2, head[1], 7, 5.5, body), shade=SH2)
    for x in range(8, 36, 6):
        p.rect(x, 27 - 3 * math.sin((x - 6) / 8.0 + step), 2, 2, MINT_DK)
    p.circle(head[0] + 3, head[1] - 2, 1.6, PLUM)
    p.rect(head[0] + 2.5, head[1] - 3, 1, 1, WHITE)
    if step:
        p.line(head[0] + 8, head[1] + 1, head[0] + 11, head[1] + 3, "#ff4a6a", 1)
    return g


def cake(step):
    g, p = canvas(62, 46)
    squash = 3 if step else 0
    def tiers(q):
        q.rect(6, 24 + squash, 50, 20 - squash, "#f6c9a0")
        q.rect(13, 10 + squash * 2, 36, 15 - squash, "#ffe0ef")
        for k in range(9):
            q.ellipse(9 + k * 5.5, 25 + squash, 3, 3, CREAM, 0, 180)
        for k in range(7):
            q.ellipse(15.5 + k * 5.2, 11 + squash * 2, 2.6, 2.6, ROSE, 0, 180)
    p.part(tiers, shade=SH2)
    p.part(lambda q: q.circle(31, 7 + squash * 2, 3.5, "#ff3e5e"), shade=SH)
    p.rect(6, 36, 50, 2, ROSE_DK)
    face(p, 31, 31 + squash * 0.5, 1.3)
    if step:
        for x in (3, 59):
            p.line(x, 44, x + (-3 if x < 31 else 3), 40, alpha(CREAM, 0.9), 1.5)
    return g


# -- ground ---------------------------------------------------------------------------------------------

def cobble_body(w, h):
    g, p = canvas(w, h)
    fill_all(g, "#9a5a7e")
    for r, y in enumerate(range(0, h, 6)):
        p.rect(0, y, w, 1, "#7a3f63")
        off = 5 if r % 2 else 0
        for x in range(-off, w, 10):
            if x > 0:
                p.rect(x, y, 1, 6, "#7a3f63")
            p.rect(max(0, x + 2), y + 1, 4, 1, "#b27096")
    return g


def terrain_cap(w, h, left=False, right=False):
    g, p = canvas(w, h)
    bands(g, 0, 0, w, h, ["#f7b3d2", "#d77fae", "#b4608e"])
    p.rect(0, 0, w, 2, "#fff0f6")
    p.rect(0, 2, w, 1, "#f29ac4")
    for x in range(0, w, 8):
        p.ellipse(x + 4, 3, 4, 2.5, "#fff0f6", 0, 180)
    for x in range(3, w, 11):
        p.rect(x, 7, 2, 1, LEMON)
        p.rect(x + 5, 10, 2, 1, SKYBLUE)
    p.rect(0, h - 2, w, 2, "#7a3f63")
    if left:
        p.rect(0, 0, 2, h, "#7a3f63")
    if right:
        p.rect(w - 2, 0, 2, h, "#7a3f63")
    return g


def water():
    g, p = canvas(116, 22)
    bands(g, 0, 0, 116, 22, ["#9fe8ff", "#5fb8ea", "#3f7ac0"])
    for y in (4, 10, 16):
        for x in range((y * 7) % 13, 116, 19):
            p.rect(x, y, 6, 1, alpha(WHITE, 0.7))
    return g


def post(candy):
    g, p = canvas(15, 60)
    if candy:
        p.part(lambda q: q.rect(4, 16, 7, 40, CREAM), shade=SH)
        for y in range(16, 56, 6):
            p.poly([(4, y), (11, y - 3), (11, y), (4, y + 3)], ROSE)
        p.part(lambda q: q.circle(7.5, 9, 6.5, ROSE), shade=SH2)
        p.ring(7.5, 9, 3.5, 1.5, CREAM)
    else:
        p.part(lambda q: q.rect(4, 12, 7, 44, WOOD), shade=SH)
        for y in range(18, 56, 9):
            p.rect(5, y, 5, 1, WOOD_DK)
        p.part(lambda q: q.rect(2, 8, 11, 5, CARAMEL), shade=SH)
    p.part(lambda q: q.rect(2, 55, 11, 4, "#7a3f63"), shade=SH)
    return g


def rope():
    g, _ = canvas(1, 16)
    for y in range(16):
        g.put(0, y, rgba("#c89a6a" if y % 4 < 2 else "#8a5a3a"))
    return g


# -- backdrop ---------------------------------------------------------------------------------------------

def sky():
    g, p = canvas(240, 150)
    bands(g, 0, 0, 240, 150, ["#4a3a8a", "#7a58b0", "#c47ac0", "#f4a2b8", "#ffd0a8"])
    for i in range(40):
        x, y = (i * 53) % 240, (i * 29) % 60
        p.rect(x, y, 1, 1, alpha(WHITE, 0.5 + 0.4 * (i % 2)))
    for cx, cy, r in ((40, 70, 14), (60, 66, 10), (170, 52, 12), (186, 58, 9), (120, 96, 16), (140, 92, 11)):
        p.ellipse(cx, cy, r * 1.8, r * 0.7, alpha("#ffe6f0", 0.5))
    p.circle(200, 30, 9, alpha("#fff4d8", 0.9))
    return g


def windows(p, x0, y0, x1, y1, step_x, step_y, col):
    for y in range(int(y0), int(y1), step_y):
        for x in range(int(x0), int(x1), step_x):
            if (x * 7 + y * 3) % 5 != 0:
                p.rect(x, y, 2, 3, col)


def building_outline(g):
    return g.outlined("#3a2458")


def city_dome():
    g, p = canvas(62, 175)
    p.part(lambda q: (q.rect(8, 60, 46, 114, "#9a7ac8"), q.ellipse(31, 60, 23, 30, "#b48ad8", 180, 360),
                      q.rect(29, 14, 4, 18, "#b48ad8"), q.circle(31, 12, 3, LEMON)), outline="#3a2458", shade=SH2)
    windows(p, 13, 70, 50, 170, 7, 10, "#ffe7a0")
    return g


def city_tower():
    g, p = canvas(35, 185)
    p.part(lambda q: (q.rect(5, 30, 25, 154, "#8a6ab8"), q.poly([(3, 32), (17.5, 2), (32, 32)], "#b06aa8")),
           outline="#3a2458", shade=SH2)
    p.part(lambda q: q.circle(17.5, 50, 7, CREAM), outline="#3a2458")
    p.line(17.5, 50, 17.5, 45, PLUM, 1)
    windows(p, 9, 68, 28, 180, 6, 11, "#ffe7a0")
    return g


def city_wide():
    g, p = canvas(86, 145)
    p.part(lambda q: (q.rect(3, 30, 80, 114, "#9a80c0"), q.poly([(0, 32), (20, 12), (66, 12), (86, 32)], "#c07ab0")),
           outline="#3a2458", shade=SH2)
    windows(p, 8, 40, 80, 140, 8, 12, "#ffe7a0")
    return g


def city_roofs():
    g, p = canvas(240, 110)
    x = 0
    k = 0
    while x < 240:
        w = 26 + (k * 17) % 22
        top = 30 + (k * 23) % 34
        col = ("#a07ac8", "#8e70b8", "#b08ad0")[k % 3]
        roof = ("#c46aa0", "#5fa8a0", "#d08a5a")[k % 3]
        p.part(lambda q, x=x, w=w, top=top, col=col, roof=roof: (q.rect(x, top, w, 110 - top, col),
                                                                 q.poly([(x - 2, top + 1), (x + w / 2, top - 14), (x + w + 2, top + 1)], roof)),
               outline="#3a2458")
        windows(p, x + 4, top + 6, x + w - 3, 106, 7, 10, "#ffe7a0")
        x += w
        k += 1
    return g


def city_viaduct():
    g, p = canvas(210, 70)
    def d(q):
        q.rect(0, 6, 210, 12, "#b08ac8")
        for k in range(5):
            x = 6 + k * 42
            q.rect(x, 18, 8, 52, "#9a7ac0")
    p.part(d, outline="#3a2458", shade=SH)
    for k in range(4):
        x = 14 + k * 42
        p.ellipse(x + 17, 18, 17, 12, "#b08ac8", 0, 180)
    p.rect(0, 4, 210, 2, CREAM)
    for x in range(4, 210, 10):
        p.rect(x, 0, 2, 4, CREAM)
    return g


def flowers(variant):
    g, p = canvas(160, 40)
    seeds = (3, 7, 11, 5)[variant]
    cols = [(ROSE, LEMON, WHITE, LILAC), (LEMON, ROSE, SKYBLUE, WHITE), (WHITE, LILAC, ROSE, LEMON), (SKYBLUE, ROSE, LEMON, MINT)][variant]
    p.part(lambda q: q.blob([(0, 40), (0, 30)] + [(x, 28 + 3 * math.sin(x / 9.0 + seeds)) for x in range(10, 160, 20)] + [(160, 30), (160, 40)], "#5fbf7f", 0.3, 3),
           shade=SH)
    for i in range(14):
        x = (i * 37 + seeds * 13) % 156 + 2
        h = 8 + (i * seeds) % 12
        p.line(x, 36, x + ((i % 3) - 1) * 2, 36 - h, MINT_DK, 1)
        c = cols[i % 4]
        fx, fy = x + ((i % 3) - 1) * 2, 36 - h
        p.part(lambda q, fx=fx, fy=fy, c=c: [q.circle(fx + 2.2 * math.cos(a), fy + 2.2 * math.sin(a), 1.6, c) for a in (0, 1.26, 2.51, 3.77, 5.03)])
        p.circle(fx, fy, 1, GOLD)
    for i in range(10):
        x = (i * 29 + seeds * 5) % 158
        p.part(lambda q, x=x: q.ellipse(x, 33, 3, 1.5, "#7fd89a"), outline=None)
    return g


def main():
    pictures = {
        R1: {
            "crate": crate(), "scale_base": scale_base(), "scale_beam": scale_beam(), "scale_pan": scale_pan(),
            "weight_caramel": weight_caramel(), "weight_sugar": weight_sugar(), "cage": cage(), "awning": awning(),
            "bubble": bubble(), "key": key(), "chest": chest(), "mid_arch": mid_arch(),
            "stall_a": stall(88, 94, (ROSE, CREAM), "#c8782e", (ROSE, MINT, LEMON, SKYBLUE)),
            "stall_b": stall(80, 76, (MINT, CREAM), "#a85a8a", (LEMON, ROSE, LILAC)),
            "bunting": bunting(), "lamp": lamp(), "jar": jar(), "sign": sign(), "display_wheel": display_wheel(),
            "terrain_left": terrain_cap(32, 20, left=True), "terrain_mid": terrain_cap(32, 20),
            "terrain_right": terrain_cap(32, 20, right=True), "terrain_body": cobble_body(32, 40),
        },
        R2: {
            "sky": sky(), "city_dome": city_dome(), "city_tower": city_tower(), "city_wide": city_wide(),
            "city_roofs": city_roofs(), "city_viaduct": city_viaduct(),
            "flowers_a": flowers(0), "flowers_b": flowers(1), "flowers_c": flowers(2), "flowers_d": flowers(3),
            "terrain_cap": terrain_cap(128, 14), "terrain_body": cobble_body(128, 44), "water": water(),
            "post": post(False), "post_candy": post(True), "rope": rope(),
            "stall_left": stall(110, 107, (LILAC, CREAM), "#c8782e", (ROSE, MINT, LEMON)),
        },
    }
    for kind, draw in (("crab", crab), ("bee", bee), ("snail", snail), ("snake", snake), ("cake", cake)):
        for step in (0, 1):
            pictures[R1]["%s_%d" % (kind, step)] = draw(step)
    for folder, group in pictures.items():
        for name, grid in sorted(group.items()):
            save(folder, name, grid)


if __name__ == "__main__":
    main()
