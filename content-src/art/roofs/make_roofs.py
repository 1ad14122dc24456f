#!/usr/bin/env python3
"""Draws the art of stage 4-3 (the clockwork rooftops, game_assets/ch4_3/) and the mine pieces of
world 6 (game_assets/ch6_1/ .. ch6_3/ additions) with the drawing kit of the stage art
(content-src/art/stage/pix.py) and writes them as PNG files.

    python3 content-src/art/roofs/make_roofs.py      (from the repository root)

Every picture is drawn one art pixel per stage unit and saved at four times that size, since the
layout stages draw their pictures at a quarter. The same drawings always give the same files."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "stage"))
sys.path.insert(0, os.path.join(HERE, "..", "market"))
sys.dont_write_bytecode = True

from pix import Grid, Pen, PLUM, CREAM, rgba, alpha, bands, dark, light  # noqa: E402
from make_market import save, canvas, fill_all  # noqa: E402

R43 = "content/game_assets/ch4_3/"
SH = dict(shadow=(1, 1), depth=1, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.40)
SH2 = dict(SH, depth=2)

BRASS, BRASS_DK = "#f2c24f", "#b9802a"
COPPER = "#d98a5a"
SLATE, SLATE_DK = "#6f6a9e", "#4a4578"
TILE, TILE_DK = "#e0707f", "#a8465e"
GUM, GUM_DK = "#ff9ad2", "#d65aa6"
MINT = "#8ff0cf"
SKY_TOP, SKY_LOW = "#ffcfa8", "#ffe9d6"
COCOA, COCOA_DK = "#8a5236", "#5c3322"
CREAMY = "#fff0cc"
STONE, STONE_DK = "#9b8a9e", "#6b5a72"
LAVA = "#ffb35c"


# -- stage 4-3 pieces ----------------------------------------------------------------------------

def gear(n, r, teeth=8, col=BRASS):
    g, p = canvas(n, n)
    c = n / 2

    def body(q):
        for k in range(teeth):
            a = 2 * math.pi * k / teeth
            q.circle(c + math.cos(a) * (r - 1), c + math.sin(a) * (r - 1), max(1.5, r / 4), col)
        q.circle(c, c, r - 2, col)
    p.part(body, shade=SH)
    p.circle(c, c, max(1.5, r / 3.5), dark(col, 0.4))
    return g


def socket():
    g, p = canvas(24, 28)
    p.part(lambda q: q.rect(2, 6, 20, 21, SLATE), shade=SH2)
    p.part(lambda q: q.rect(5, 2, 14, 6, SLATE_DK), shade=SH)
    p.ring(12, 16, 6, 1.4, BRASS_DK)
    p.circle(12, 16, 1.5, PLUM)
    return g


def battery():
    g, p = canvas(12, 16)
    p.part(lambda q: (q.rect(1, 3, 10, 12, MINT), q.rect(4, 1, 4, 2, BRASS)), shade=SH)
    p.rect(3, 6, 6, 2, CREAMY)
    p.rect(5, 10, 2, 3, "#3fbf8f")
    return g


def battery_socket():
    g, p = canvas(24, 28)
    p.part(lambda q: q.rect(2, 4, 20, 23, SLATE), shade=SH2)
    p.rect(7, 8, 10, 12, PLUM)
    p.rect(8, 9, 8, 2, "#3fbf8f")
    p.circle(12, 23, 1.5, MINT)
    return g


def star(n=14, col=LAVA):
    g, p = canvas(n, n)
    c = n / 2
    pts = []
    for k in range(10):
        a = -math.pi / 2 + math.pi * k / 5
        rr = (n / 2 - 1) if k % 2 == 0 else (n / 4)
        pts.append((c + math.cos(a) * rr, c + math.sin(a) * rr))
    p.part(lambda q: q.poly(pts, col), shade=SH)
    return g


def star_lock():
    g, p = canvas(24, 28)
    p.part(lambda q: q.rect(2, 4, 20, 23, STONE), shade=SH2)
    p.part(lambda q: q.poly([(12, 8), (14, 13), (19, 13), (15, 16), (16, 21), (12, 18), (8, 21), (9, 16), (5, 13), (10, 13)],
                            PLUM), outline=None)
    return g


def portcullis():
    g, p = canvas(20, 96)

    def body(q):
        for x in (2, 8, 14):
            q.rect(x, 0, 4, 92, COPPER)
        for y in (10, 34, 58, 82):
            q.rect(0, y, 20, 4, COPPER)
    p.part(body, shade=SH)
    for x in (2, 8, 14):
        p.poly([(x, 92), (x + 4, 92), (x + 2, 95)], COPPER)
    return g


def gum_wall():
    g, p = canvas(28, 80)
    p.part(lambda q: q.rect(1, 1, 26, 78, GUM), shade=SH2)
    for k in range(7):
        y = 6 + k * 11
        p.circle(7 + (k % 2) * 12, y, 3, GUM_DK)
        p.circle(8 + (k % 2) * 12, y - 1, 1.2, light(GUM))
    p.rect(1, 1, 26, 3, light(GUM))
    return g


def lift(w=48):
    g, p = canvas(w, 10)
    p.part(lambda q: (q.rect(1, 1, w - 2, 6, BRASS), q.rect(4, 7, w - 8, 2, BRASS_DK)), shade=SH)
    for x in range(5, w - 4, 8):
        p.circle(x, 4, 1, BRASS_DK)
    return g


def ledge(w=64):
    g, p = canvas(w, 14)
    p.part(lambda q: q.rect(0, 2, w, 11, TILE), shade=SH)
    for x in range(0, w, 8):
        p.rect(x, 2, 1, 11, TILE_DK)
    p.rect(0, 2, w, 2, light(TILE))
    return g


def mirror():
    g, p = canvas(16, 22)
    p.part(lambda q: q.ellipse(8, 9, 7, 8, BRASS), shade=SH)
    p.ellipse(8, 9, 5, 6, "#bfefff")
    p.rect(5, 5, 2, 5, CREAM)
    p.rect(6, 17, 4, 5, BRASS_DK)
    return g


def lever():
    g, p = canvas(16, 26)
    p.part(lambda q: q.rect(2, 18, 12, 8, SLATE), shade=SH)
    p.line(8, 20, 12, 4, BRASS_DK, 2)
    p.part(lambda q: q.circle(12, 4, 3, "#ff86bb"), shade=SH)
    return g


def bucket():
    g, p = canvas(20, 22)
    p.line(3, 6, 10, 0, PLUM, 1)
    p.line(17, 6, 10, 0, PLUM, 1)
    p.part(lambda q: q.poly([(1, 6), (19, 6), (16, 21), (4, 21)], COPPER), shade=SH2)
    p.rect(3, 7, 14, 3, "#8fd8ff")
    return g


def ring():
    g, p = canvas(10, 10)
    p.part(lambda q: q.circle(5, 5, 4, CREAM), shade=SH)
    p.circle(5, 5, 2, "#ffd6ea")
    return g


def cage():
    g, p = canvas(28, 32)
    p.part(lambda q: q.rect(1, 26, 26, 6, SLATE), shade=SH)
    for x in (3, 9, 15, 21):
        p.rect(x, 6, 2, 20, BRASS_DK)
    p.part(lambda q: q.ellipse(14, 6, 13, 5, BRASS, 180, 360), shade=SH)
    return g


def boss_head():
    g, p = canvas(96, 80)
    p.part(lambda q: q.rect(6, 10, 84, 68, SLATE), shade=SH2)
    p.part(lambda q: q.circle(48, 44, 26, CREAMY), shade=SH)
    for k in range(12):
        a = 2 * math.pi * k / 12
        p.rect(48 + math.cos(a) * 21 - 1, 44 + math.sin(a) * 21 - 1, 2, 2, PLUM)
    p.line(48, 44, 48, 26, PLUM, 2)
    p.line(48, 44, 60, 50, PLUM, 2)
    p.part(lambda q: q.rect(40, 0, 16, 12, BRASS), shade=SH)
    return g


def boss_armor():
    g, p = canvas(84, 40)
    p.part(lambda q: q.poly([(0, 10), (84, 10), (78, 40), (6, 40)], COPPER), shade=SH2)
    p.part(lambda q: q.rect(30, 0, 24, 12, BRASS), shade=SH)
    for x in range(10, 80, 12):
        p.circle(x, 24, 2, BRASS_DK)
    return g


def core(col="#ff5fa2"):
    g, p = canvas(24, 24)
    p.part(lambda q: q.circle(12, 12, 10, col), shade=SH2)
    p.circle(9, 9, 3, light(col, 0.6))
    return g


def fist():
    g, p = canvas(28, 22)
    p.part(lambda q: (q.rect(2, 4, 24, 17, BRASS), q.rect(10, 0, 8, 5, BRASS_DK)), shade=SH2)
    for x in (6, 12, 18):
        p.rect(x, 8, 1, 10, BRASS_DK)
    return g


def roof_tile():
    g, p = canvas(32, 32)
    fill_all(g, TILE_DK)
    for row in range(4):
        y = row * 8
        off = 0 if row % 2 == 0 else 8
        for x in range(-8 + off, 32, 16):
            p.part(lambda q, x=x, y=y: q.ellipse(x + 8, y + 2, 8, 7, TILE, 0, 180), outline=None)
        p.rect(0, y, 32, 1, dark(TILE_DK))
    return g


def chimney():
    g, p = canvas(28, 56)
    p.part(lambda q: q.rect(3, 8, 22, 48, "#c86a5a"), shade=SH2)
    for y in range(12, 56, 8):
        p.rect(3, y, 22, 1, dark("#c86a5a"))
    p.part(lambda q: q.rect(0, 2, 28, 8, STONE), shade=SH)
    return g


def clock_face():
    g, p = canvas(40, 40)
    p.part(lambda q: q.circle(20, 20, 18, CREAMY), shade=SH)
    p.ring(20, 20, 17, 2, BRASS)
    p.line(20, 20, 20, 8, PLUM, 2)
    p.line(20, 20, 29, 23, PLUM, 1.5)
    return g


def finish_arch(col, trim):
    g, p = canvas(44, 68)
    p.part(lambda q: (q.rect(2, 20, 40, 48, col), q.ellipse(22, 22, 20, 20, col, 180, 360)), shade=SH2)
    p.part(lambda q: (q.rect(10, 28, 24, 40, "#3a2240"), q.ellipse(22, 28, 12, 12, "#3a2240", 180, 360)), outline=None)
    p.circle(22, 10, 4, trim)
    p.rect(2, 64, 40, 4, trim)
    return g


def sky(top, low, w=480, h=270):
    g = Grid(w, h)
    bands(g, 0, 0, w, h, [top, low])
    return g


def roofs_far():
    g, p = canvas(480, 150)
    for k in range(12):
        x = k * 44 - 10
        hgt = 60 + (k * 37) % 50
        p.rect(x, 150 - hgt, 34, hgt, "#c9a3c9")
        p.poly([(x - 4, 150 - hgt), (x + 38, 150 - hgt), (x + 17, 150 - hgt - 18)], "#b58db8")
        if k % 3 == 0:
            p.circle(x + 17, 150 - hgt + 16, 7, "#efd9e8")
    return g


def roofs_near():
    g, p = canvas(480, 110)
    for k in range(8):
        x = k * 64 - 20
        hgt = 40 + (k * 23) % 40
        p.rect(x, 110 - hgt, 52, hgt, "#a7729c")
        p.poly([(x - 6, 110 - hgt), (x + 58, 110 - hgt), (x + 26, 110 - hgt - 22)], "#8d5b86")
        p.rect(x + 10, 110 - hgt + 10, 8, 10, "#ffe3a8")
        p.rect(x + 32, 110 - hgt + 10, 8, 10, "#ffe3a8")
    return g


# -- world 6 pieces ---------------------------------------------------------------------------------

def mine_rock():
    g, p = canvas(32, 32)
    fill_all(g, COCOA_DK)
    for (x, y, r) in ((6, 6, 5), (22, 10, 6), (12, 22, 6), (28, 26, 4)):
        p.circle(x, y, r, COCOA)
        p.circle(x - 1, y - 1, r / 3, light(COCOA, 0.3))
    p.rect(0, 0, 32, 2, "#c88a5a")
    return g


def mine_sky(w=480, h=270):
    g = Grid(w, h)
    bands(g, 0, 0, w, h, ["#3a2230", "#5a3442", "#7a4a4a"])
    return g


def mine_far():
    g, p = canvas(480, 150)
    for k in range(10):
        x = k * 52 - 10
        p.poly([(x, 150), (x + 26, 40 + (k * 29) % 60), (x + 56, 150)], "#6a4040")
    for k in range(6):
        p.circle(30 + k * 80, 120, 3, "#ffcf7a")
    return g


def mine_near():
    g, p = canvas(480, 110)
    for k in range(9):
        x = k * 56 - 8
        p.rect(x, 20, 6, 90, "#8a5a3a")
        p.rect(x - 4, 20, 60, 6, "#a06a44")
    return g


def brake():
    g, p = canvas(16, 28)
    p.part(lambda q: q.rect(2, 20, 12, 8, STONE_DK), shade=SH)
    p.line(8, 22, 4, 4, "#d9d0c0", 2)
    p.part(lambda q: q.circle(4, 4, 3, "#ff6a5a"), shade=SH)
    return g


def plate():
    g, p = canvas(28, 6)
    p.part(lambda q: q.rect(0, 1, 28, 4, BRASS), shade=SH)
    p.rect(12, 1, 4, 4, "#ff6a5a")
    return g


def cocoa_bean():
    g, p = canvas(12, 14)
    p.part(lambda q: q.ellipse(6, 7, 5, 6, COCOA), shade=SH)
    p.line(6, 2, 6, 12, COCOA_DK, 1)
    return g


def sugar_cube():
    g, p = canvas(12, 12)
    p.part(lambda q: q.rect(1, 1, 10, 10, "#fff8fb"), shade=SH)
    p.rect(3, 3, 2, 2, "#c8f0ff")
    return g


def sign(col):
    g, p = canvas(14, 12)
    p.part(lambda q: q.rect(1, 1, 12, 10, col), shade=SH)
    return g


def dragon(pose):
    g, p = canvas(120, 110)
    body = "#7a4a6a"
    p.part(lambda q: (q.ellipse(70, 70, 44, 34, body), q.rect(86, 70, 30, 38, body)), shade=SH2)
    mouth_open = pose in ("breath", "awaken")
    head_y = 48 if pose != "defeated" else 78
    p.part(lambda q: q.ellipse(30, head_y, 26, 18, body), shade=SH2)
    if mouth_open:
        p.poly([(6, head_y + 4), (30, head_y + 6), (8, head_y + 16)], "#3a1a2a")
    for k in range(5):
        p.poly([(50 + k * 12, 38 - (k % 2) * 4), (56 + k * 12, 26), (62 + k * 12, 40)], "#b4407e")
    eye = "#ffd84a" if pose != "idle" else "#6a5a6a"
    if pose == "defeated":
        p.line(20, head_y - 6, 28, head_y, PLUM, 1.5)
        p.line(28, head_y - 6, 20, head_y, PLUM, 1.5)
    else:
        p.circle(24, head_y - 4, 3, eye)
    if pose == "breath":
        for k in range(4):
            p.circle(4 - k * 2, head_y + 10 + k, 3 - k * 0.5, LAVA)
    return g


def seal():
    g, p = canvas(12, 12)
    p.part(lambda q: q.circle(6, 6, 5, CREAM), shade=SH)
    p.rect(4, 4, 4, 4, PLUM)
    return g


def rope():
    g, p = canvas(16, 4)
    fill_all(g, "#b98a5a")
    for x in range(0, 16, 4):
        p.line(x, 0, x + 3, 4, "#8a5a3a", 1)
    return g


WOOD, WOOD_DK = "#b86e42", "#7e4430"


def mine_door():
    g, p = canvas(24, 96)
    p.part(lambda q: q.rect(1, 0, 22, 96, WOOD), shade=SH2)
    for x in (7, 13, 19):
        p.rect(x, 0, 1, 96, WOOD_DK)
    for y in (12, 48, 84):
        p.part(lambda q, y=y: q.rect(0, y, 24, 5, "#8a8a9a"), shade=SH)
    return g


def grip_wall():
    g, p = canvas(24, 72)
    p.part(lambda q: q.rect(1, 1, 22, 71, COCOA), shade=SH2)
    for k in range(6):
        p.part(lambda q, k=k: q.ellipse(6 + (k % 2) * 12, 8 + k * 11, 4, 2.5, "#e0b07a"), shade=SH)
    return g


def wheel():
    g, p = canvas(14, 14)
    p.part(lambda q: q.circle(7, 7, 6, "#5a5a6a"), shade=SH)
    p.line(2, 7, 12, 7, "#c8c8d8", 1)
    p.line(7, 2, 7, 12, "#c8c8d8", 1)
    p.circle(7, 7, 1.5, BRASS)
    return g


def lantern_post():
    g, p = canvas(16, 52)
    p.part(lambda q: q.rect(6, 14, 4, 38, WOOD), shade=SH)
    p.part(lambda q: (q.rect(2, 2, 12, 12, "#ffe38a"), q.rect(1, 0, 14, 3, PLUM)), shade=SH)
    p.rect(5, 5, 6, 6, "#fff8d0")
    return g


def beam():
    g, p = canvas(10, 100)
    p.part(lambda q: q.rect(2, 0, 6, 100, WOOD), shade=SH)
    p.part(lambda q: q.rect(0, 0, 10, 6, WOOD_DK), shade=SH)
    return g


def motor():
    g, p = canvas(28, 28)
    p.part(lambda q: q.rect(2, 6, 24, 22, STONE), shade=SH2)
    p.ring(14, 16, 6, 1.5, BRASS_DK)
    p.rect(10, 0, 8, 7, STONE_DK)
    return g


def cocoa_tap():
    g, p = canvas(24, 44)
    p.part(lambda q: (q.rect(8, 0, 8, 30, COPPER), q.rect(8, 24, 14, 6, COPPER)), shade=SH)
    p.part(lambda q: q.rect(2, 34, 20, 10, COCOA), shade=SH)
    p.rect(18, 30, 3, 4, COCOA_DK)
    return g


def gauge():
    g, p = canvas(10, 24)
    p.part(lambda q: q.rect(1, 1, 8, 22, "#e8e8f0"), shade=SH)
    p.rect(3, 4, 4, 17, "#8a6a5a")
    return g


def valve():
    g, p = canvas(18, 24)
    p.part(lambda q: q.rect(6, 8, 6, 16, COPPER), shade=SH)
    p.part(lambda q: q.ring(9, 7, 6, 2, "#ff6a5a"), shade=None)
    return g


def drain():
    g, p = canvas(18, 10)
    p.part(lambda q: q.rect(1, 2, 16, 7, STONE_DK), shade=SH)
    for x in (4, 8, 12):
        p.rect(x, 4, 2, 3, PLUM)
    return g


def vat():
    g, p = canvas(32, 36)
    p.part(lambda q: q.rect(2, 4, 28, 32, WOOD), shade=SH2)
    p.rect(2, 4, 28, 3, "#8a5236")
    for y in (14, 26):
        p.rect(2, y, 28, 2, "#8a8a9a")
    return g


def piston():
    g, p = canvas(18, 40)
    p.part(lambda q: (q.rect(6, 0, 6, 30, "#c8c8d8"), q.rect(0, 28, 18, 12, STONE)), shade=SH)
    return g


def float_board():
    g, p = canvas(40, 10)
    p.part(lambda q: q.rect(1, 2, 38, 7, WOOD), shade=SH)
    p.rect(1, 2, 38, 2, light(WOOD))
    return g


def rock_pillar():
    g, p = canvas(28, 56)
    p.part(lambda q: q.rect(1, 1, 26, 55, "#7a4a34"), shade=SH2)
    for (x, y) in ((7, 10), (18, 22), (9, 36), (20, 46)):
        p.circle(x, y, 3, COCOA_DK)
    p.rect(1, 1, 26, 3, "#c88a5a")
    return g


def scale_pan(col):
    g, p = canvas(24, 36)
    p.part(lambda q: (q.rect(10, 10, 4, 24, BRASS_DK), q.rect(4, 32, 16, 4, STONE_DK)), shade=SH)
    p.part(lambda q: q.ellipse(12, 8, 11, 5, col, 0, 180), shade=SH)
    p.line(2, 8, 12, 0, BRASS_DK, 1)
    p.line(22, 8, 12, 0, BRASS_DK, 1)
    return g


def weight():
    g, p = canvas(14, 14)
    p.part(lambda q: q.poly([(2, 4), (12, 4), (13, 13), (1, 13)], "#5a5a6a"), shade=SH)
    p.rect(5, 1, 4, 3, "#5a5a6a")
    p.rect(4, 8, 6, 2, CREAMY)
    return g


def chain(h=90):
    g, p = canvas(6, h)
    for y in range(0, h, 6):
        p.part(lambda q, y=y: q.ellipse(3, y + 3, 2, 3, "#8a8a9a"), shade=None)
        p.rect(3, y + 1, 1, 4, PLUM)
    return g


def water_pool():
    """The sluice tank: a wooden frame with a glass front and the cocoa inside."""
    g, p = canvas(120, 64)
    bands(g, 4, 8, 116, 62, ["#b0724a", "#8a5236", "#5c3322"])
    for x in range(12, 116, 20):
        p.rect(x, 10, 2, 50, light("#b0724a", 0.25))
    p.part(lambda q: (q.rect(0, 0, 4, 64, WOOD), q.rect(116, 0, 4, 64, WOOD), q.rect(0, 60, 120, 4, WOOD)), shade=SH)
    for x in (30, 60, 90):
        p.rect(x, 4, 2, 56, alpha(CREAM, 0.35))
    return g


def main():
    pieces = {
        "objects/cog": gear(16, 7),
        "objects/big_gear": gear(40, 18, 12, COPPER),
        "objects/socket": socket(),
        "objects/battery": battery(),
        "objects/battery_socket": battery_socket(),
        "objects/star_key": star(),
        "objects/star_lock": star_lock(),
        "objects/portcullis": portcullis(),
        "objects/gum_wall": gum_wall(),
        "objects/lift": lift(),
        "objects/ledge": ledge(),
        "objects/ledge_wide": ledge(112),
        "objects/mirror": mirror(),
        "objects/lever": lever(),
        "objects/bucket": bucket(),
        "objects/ring": ring(),
        "objects/cage": cage(),
        "objects/boss_head": boss_head(),
        "objects/boss_armor": boss_armor(),
        "objects/boss_core": core(),
        "objects/boss_fist": fist(),
        "objects/chimney": chimney(),
        "objects/clock_face": clock_face(),
        "objects/chain": chain(),
        "objects/finish_arch": finish_arch(SLATE, BRASS),
        "terrain/roof_tile": roof_tile(),
        "backgrounds/sky": sky(SKY_TOP, SKY_LOW),
        "backgrounds/far": roofs_far(),
        "backgrounds/near": roofs_near(),
    }
    for key, grid in pieces.items():
        save(R43, key, grid)
    mine = {
        "terrain/mine_rock": mine_rock(),
        "backgrounds/sky": mine_sky(),
        "backgrounds/far": mine_far(),
        "backgrounds/near": mine_near(),
        "objects/brake": brake(),
        "objects/plate": plate(),
        "objects/cocoa_bean": cocoa_bean(),
        "objects/sugar_cube": sugar_cube(),
        "objects/sign_bean": sign(COCOA),
        "objects/sign_sugar": sign("#fff8fb"),
        "objects/lever": lever(),
        "objects/lift": lift(),
        "objects/ledge": ledge(),
        "objects/ring": ring(),
        "objects/seal": seal(),
        "objects/rope": rope(),
        "objects/dragon_idle": dragon("idle"),
        "objects/dragon_awaken": dragon("awaken"),
        "objects/dragon_breath": dragon("breath"),
        "objects/dragon_defeated": dragon("defeated"),
        "objects/dragon_core": core("#ffb35c"),
        "objects/key": star(12, BRASS),
        "objects/finish_arch": finish_arch("#8a5a3a", LAVA),
        "objects/mine_door": mine_door(),
        "objects/chain": chain(),
        "objects/scale_pan": scale_pan(BRASS),
        "objects/decoy_pan": scale_pan("#9a9aaa"),
        "objects/weight": weight(),
        "objects/rock_pillar": rock_pillar(),
        "objects/grip_wall": grip_wall(),
        "objects/wheel": wheel(),
        "objects/lantern_post": lantern_post(),
        "objects/beam": beam(),
        "objects/motor": motor(),
        "objects/drill_gear": gear(16, 7, 8, "#c8c8d8"),
        "objects/cocoa_tap": cocoa_tap(),
        "objects/gauge": gauge(),
        "objects/valve": valve(),
        "objects/drain": drain(),
        "objects/vat": vat(),
        "objects/piston": piston(),
        "objects/float": float_board(),
        "objects/cocoa_pool": water_pool(),
        "objects/bucket": bucket(),
    }
    for key, grid in mine.items():
        save("content/game_assets/ch6_1/", key, grid)


if __name__ == "__main__":
    main()
