#!/usr/bin/env python3
"""Draws the frames of the layout-stage enemies and writes them as PNG files with their manifest.

    python3 content-src/art/enemies/make_enemies.py [--sheet PATH]   (from the repository root)

Three families, each a folder of content/game_assets/enemies/:

  city/      the twelve telegraphing kinds: frame 0 telegraphs, frames 1 to 3 are the walk cycle
  cocoa/     the Ravuv Izadi designs e01 to e15: frames 0 idle, 1 telegraph, 2 attack, 3 recover
  volcano/   the Zorazez Ozediro designs e21 to e29, with the same four frame roles

Each frame is its own picture NAME_N.png of 256 x 192 image pixels: 64 x 48 stage units at the
layout reference scale 0.25, drawn in art pixels of 2 x 2 image pixels. The creature faces right
(the game mirrors it to face left), centred, its feet on the frame's bottom edge, which is the foot
line 48 units below the frame's top: a telegraphing enemy (which stands its frames on the foot
line) and a default enemy (which stands a picture on its bottom edge) both show it on the ground. content/game_assets/enemies/manifest.json lists every enemy with its frame paths and foot line,
ready to be copied into a layout enemy record. With --sheet every frame is also laid out on one
contact sheet for looking at them (not part of the package). The same drawings always give the
same files."""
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
from creatures import eyes, mouth, blush, feet  # noqa: E402
from pix import Grid, Pen, PLUM, CREAM, WHITE, alpha, dark, light  # noqa: E402

FOLDER = "game_assets/enemies/"
CELL = 2                      # image pixels per art pixel
FRAME_W, FRAME_H = 128, 96    # art pixels: 256 x 192 image pixels
FOOT_ROW = 96                 # art pixel row of the foot line (48 stage units)
FOOT_PIXEL = 48               # the same line in stage units at the reference scale
ZOOM = 1.9                    # art pixels per creature unit (as the stage 4-1 strips)

SH = dict(shadow=(1, 1), depth=2, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.45)
SH1 = dict(SH, depth=1)

COCOA, COCOA_DK, COCOA_LT = "#8a5238", "#5e3426", "#c08a62"
MILK, MINT, ROSE, LEMON, LILAC, SKY = "#e9b98c", "#8ff0cf", "#ff86bb", "#fff48b", "#b79ae8", "#8fd8ff"
SHADOW, SHADOW_LT = "#5a3f7a", "#8a6fb5"
CARAMEL, CARAMEL_DK, CREAMY = "#d78432", "#9a5222", "#ffe2a2"
EMBER, EMBER_LT, FLAME = "#ff6a3d", "#ffb45e", "#ffd84a"
ROCK, ROCK_LT = "#6b4a5a", "#9a7088"

POSES = ("idle", "tell", "attack", "recover")


# -- output ---------------------------------------------------------------------------------------------

def png_bytes(grid, scale=CELL):
    w, h = grid.w * scale, grid.h * scale
    raw = bytearray()
    for y in range(grid.h):
        row = bytearray()
        for x in range(grid.w):
            c = grid.px[y * grid.w + x]
            row += bytes(c) * scale if c is not None else b"\0\0\0\0" * scale
        raw += (b"\0" + bytes(row)) * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def frame(draw, *args):
    """One frame: the drawing in creature space (feet at (0, 0), facing left as every creature of
    the stage art is drawn) mirrored to face right, on the foot line."""
    g = Grid(FRAME_W, FRAME_H)
    pen = Pen(g).moved(FRAME_W / 2, FOOT_ROW).scaled(ZOOM).mirrored()
    draw(pen, *args)
    return g


# -- marks shared by the poses ------------------------------------------------------------------------------

def alert(p, x, y):
    """The telegraph's burst: a lemon star with a plum bang above the head."""
    pts = []
    for k in range(10):
        r = 5.2 if k % 2 == 0 else 2.6
        a = math.radians(-90 + k * 36)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    p.part(lambda q: q.poly(pts, LEMON), shade=SH1)
    p.rect(x - 0.6, y - 2.8, 1.2, 3.2, PLUM)
    p.rect(x - 0.6, y + 1.2, 1.2, 1.2, PLUM)


def dizzy(p, x, y):
    """The recovery's stars circling the head."""
    for k, (dx, dy) in enumerate(((-6, 0), (0, -2.5), (6, 0))):
        c = (LEMON, WHITE, MINT)[k]
        pts = []
        for i in range(8):
            r = 2.2 if i % 2 == 0 else 1.0
            a = math.radians(-90 + i * 45)
            pts.append((x + dx + r * math.cos(a), y + dy + r * math.sin(a)))
        p.part(lambda q, pts=pts, c=c: q.poly(pts, c))


def swirl_eyes(p, x, y, s=1.0, gap=5.0):
    for ex in (x - gap / 2, x + gap / 2):
        p.line(ex - 1.2 * s, y - 1.2 * s, ex + 1.2 * s, y + 1.2 * s, PLUM, 0.8 * s, cap=False)
        p.line(ex - 1.2 * s, y + 1.2 * s, ex + 1.2 * s, y - 1.2 * s, PLUM, 0.8 * s, cap=False)


def face(p, pose, x, y, s=1.0, gap=5.0, kind="grr"):
    if pose == "recover":
        swirl_eyes(p, x, y, s, gap)
        mouth(p, x, y + 3.5 * s, "o", 0.8 * s)
    elif pose == "tell":
        eyes(p, x, y, s, "wide", gap)
        mouth(p, x, y + 3.5 * s, "o", 0.9 * s)
    else:
        eyes(p, x, y, s, "cross", gap)
        mouth(p, x, y + 3.5 * s, "fang" if pose == "attack" else kind, 0.9 * s)
    blush(p, x, y + 2 * s, gap + 3, 0.8 * s)


def squash(pose):
    """(x stretch, y stretch, lean) of a pose: the telegraph crouches, the attack leans in."""
    return {"idle": (1.0, 1.0, 0), "tell": (1.1, 0.86, 0), "attack": (0.94, 1.06, -8), "recover": (1.06, 0.92, 10)}[pose]


def posed(p, pose):
    sx, sy, lean = squash(pose)
    return p.rotated(lean, 0, -6).scaled(sx, sy)


def bean(q, cx, cy, rx, ry, c):
    q.ellipse(cx, cy, rx, ry, c)


# -- the twelve telegraphing kinds -------------------------------------------------------------------------

def city_frame(p, kind, index):
    draw = creatures.KINDS[kind]
    if index == 0:
        draw(p.scaled(1.1, 0.88), 0.0, kind in creatures.CITY_ATTACKERS)
        alert(p, 0, -33)
    else:
        draw(p, (index - 1) / 3.0, False)


# -- Ravuv Izadi (world 6) ------------------------------------------------------------------------------------

def miner(p, pose):
    """e01: a cocoa bean in a miner's helmet with a pickaxe."""
    b = posed(p, pose)
    feet(b, (-5, 5), col=COCOA_DK)
    b.part(lambda q: bean(q, 0, -11, 10, 11, COCOA), shade=SH)
    b.part(lambda q: q.line(0, -21, 0, -3, COCOA_DK, 1.0))
    b.part(lambda q: (q.ellipse(0, -20, 10, 5, LEMON, 180, 360), q.rect(-11, -20, 22, 2, FLAME)), shade=SH1)
    b.part(lambda q: q.circle(-4, -23, 2, WHITE))
    if pose != "attack":
        arm = -40 if pose == "tell" else 20
        r = b.rotated(arm, 8, -10)
        r.part(lambda q: q.line(8, -10, 8, -26, "#b86e42", 1.6))
        r.part(lambda q: q.poly([(2, -27), (14, -27), (12, -25), (4, -25)], "#c9d4e6"), shade=SH1)
    face(b, pose, -3, -11, 0.9)
    if pose == "tell":
        alert(p, 0, -34)
    if pose == "recover":
        dizzy(p, 0, -30)


def shade_wisp(p, pose, horns=False):
    """e02 and e15: a cocoa shadow; e15 wears horns."""
    b = posed(p, pose)
    col = alpha(SHADOW, 0.92)
    def body(q):
        q.blob([(-11, -2), (-12, -14), (-6, -24), (2, -25), (10, -18), (12, -6), (8, 0), (3, -3), (-2, 0), (-6, -3)],
               col, tension=0.45, steps=8)
    b.part(body, shade=dict(SH, dark_t=0.2))
    if horns:
        for hx in (-6, 6):
            b.part(lambda q, hx=hx: q.poly([(hx - 2, -22), (hx + 2, -22), (hx + hx * 0.5, -30)], CREAM), shade=SH1)
    if pose == "recover":
        swirl_eyes(b, -2, -14, 1.0, 6)
    else:
        for ex in (-5, 1):
            b.ellipse(ex, -14, 1.6, 2.4 if pose == "tell" else 1.8, LEMON)
    if pose == "attack":
        b.poly([(-6, -8), (2, -8), (-2, -5)], PLUM)
    if pose == "tell":
        alert(p, 0, -36)
    if pose == "recover":
        dizzy(p, 0, -31)


def thief(p, pose):
    """e03: a truffle in a bandit's mask with a candy sack."""
    b = posed(p, pose)
    feet(b, (-5, 5), col=COCOA_DK)
    if pose != "recover":
        b.part(lambda q: (q.circle(11, -10, 6, "#c9a0ff"), q.rect(9, -17, 4, 3, LILAC)), shade=SH1)
        b.rect(10, -11, 2, 2, ROSE)
    b.part(lambda q: q.circle(0, -11, 11, COCOA_DK), shade=SH)
    for sx, sy in ((-5, -18), (0, -20), (5, -17), (7, -12)):
        b.rect(sx, sy, 1.4, 1.4, MILK)
    b.part(lambda q: q.rect(-10, -15, 16, 4, PLUM), outline=None)
    face(b, pose, -3, -13, 0.9)
    if pose == "tell":
        alert(p, 0, -33)
    if pose == "recover":
        dizzy(p, 0, -29)


def ring_thrower(p, pose):
    """e04: a chocolate drop that throws candy hoops."""
    b = posed(p, pose)
    feet(b, (-5, 5), col=COCOA_DK)
    b.part(lambda q: q.blob([(0, -26), (8, -14), (10, -5), (0, -1), (-10, -5), (-8, -14)], COCOA, tension=0.4),
           shade=SH)
    b.part(lambda q: q.ellipse(0, -20, 5, 2, COCOA_LT), outline=None)
    if pose != "attack":
        b.part(lambda q: q.ring(-9 if pose == "tell" else 11, -10, 5, 2, MINT))
    face(b, pose, -2, -11, 0.85)
    if pose == "tell":
        alert(p, 0, -34)
    if pose == "recover":
        dizzy(p, 0, -30)


def charger(p, pose):
    """e05: a chocolate block with cream horns."""
    b = posed(p, pose)
    feet(b, (-8, -2, 4, 9), col=COCOA_DK, r=2)
    b.part(lambda q: q.rect(-12, -19, 24, 17, COCOA), shade=SH)
    for gx in (-4, 4):
        b.rect(gx, -19, 1, 17, COCOA_DK)
    b.rect(-12, -11, 24, 1, COCOA_DK)
    for hx, d in ((-12, -1), (-4, 1)):
        b.part(lambda q, hx=hx, d=d: q.poly([(hx, -18), (hx + 3, -18), (hx - 3 * (1 if d < 0 else -1) - 2, -26)],
                                            CREAM), shade=SH1)
    face(b, pose, -6, -12, 0.9)
    if pose == "attack":
        for k in range(3):
            b.line(12 + k * 3, -4 - k * 4, 16 + k * 3, -4 - k * 4, alpha(CREAM, 0.8), 1.2)
    if pose == "tell":
        alert(p, 0, -33)
    if pose == "recover":
        dizzy(p, 0, -28)


def pudding(p, pose):
    """e06: a chocolate pudding slime (it splits in two)."""
    b = posed(p, pose)
    def body(q):
        q.blob([(-13, -1), (-11, -10), (-4, -15), (4, -15), (11, -10), (13, -1), (0, 0)],
               alpha(COCOA, 0.95), tension=0.45)
    b.part(body, shade=SH)
    b.part(lambda q: q.blob([(-9, -11), (-3, -15), (3, -15), (9, -11), (6, -8), (2, -10), (-2, -7), (-6, -10)],
                            CREAM, tension=0.4), outline=None)
    b.rect(-1, -18, 2, 3, "#ff3e5e")
    face(b, pose, -3, -6, 0.85)
    if pose == "tell":
        alert(p, 0, -28)
    if pose == "recover":
        dizzy(p, 0, -23)


def steamer(p, pose):
    """e07: a cocoa mug that puffs steam."""
    b = posed(p, pose)
    b.part(lambda q: q.ring(11, -10, 4, 2.2, ROSE))
    b.part(lambda q: q.rect(-10, -20, 20, 19, ROSE), shade=SH)
    b.part(lambda q: q.rect(-9, -20, 18, 3, COCOA_DK), outline=None)
    b.rect(-10, -8, 20, 2, CREAM)
    face(b, pose, -3, -13, 0.9)
    if pose in ("tell", "attack"):
        n = 3 if pose == "attack" else 1
        for k in range(n):
            b.part(lambda q, k=k: q.circle(-3 - k * 6, -25 - k * 2, 3 + k, alpha(WHITE, 0.85)), outline=None)
    if pose == "tell":
        alert(p, 6, -34)
    if pose == "recover":
        dizzy(p, 0, -29)


def burrower(p, pose):
    """e08: a cocoa mole; buried it is a mound of crumbs."""
    if pose in ("idle", "tell"):
        def mound(q):
            q.ellipse(0, -1, 14, 6 if pose == "idle" else 8, COCOA_DK, 180, 360)
        p.part(mound, shade=SH)
        for cx, cy in ((-7, -3), (-1, -5), (5, -3), (9, -2)):
            p.rect(cx, cy, 1.6, 1.6, COCOA_LT)
        if pose == "tell":
            for k in (-1, 1):
                p.line(k * 10, -8, k * 14, -12, COCOA_LT, 1.2)
        return
    b = posed(p, pose)
    b.part(lambda q: q.blob([(-12, -1), (-11, -12), (-4, -20), (5, -19), (11, -10), (12, -1), (0, 0)], COCOA_LT,
                            tension=0.45), shade=SH)
    b.part(lambda q: q.circle(-11, -10, 2.4, ROSE), shade=SH1)
    for cx in (-9, 9):
        b.part(lambda q, cx=cx: q.poly([(cx - 3, -6), (cx + 3, -6), (cx, -1)], CREAM), shade=SH1)
    face(b, pose, -3, -12, 0.85)
    if pose == "recover":
        dizzy(p, 0, -28)


def leaper(p, pose):
    """e09: a cocoa frog."""
    b = posed(p, pose)
    for lx in (-8, 8):
        b.part(lambda q, lx=lx: q.ellipse(lx, -3, 5, 3, COCOA_DK), shade=SH1)
    b.part(lambda q: q.ellipse(0, -10, 12, 8, COCOA), shade=SH)
    b.part(lambda q: q.ellipse(0, -6, 8, 3.5, MILK), outline=None)
    for ex in (-5, 3):
        b.part(lambda q, ex=ex: q.circle(ex, -18, 3.2, COCOA), shade=SH1)
    if pose == "recover":
        swirl_eyes(b, -1, -18, 1.0, 8)
    else:
        for ex in (-5, 3):
            b.circle(ex, -18, 1.5 if pose != "tell" else 2, PLUM)
            b.rect(ex - 1, -19.5, 1, 1, WHITE)
    mouth(b, -1, -11, "fang" if pose == "attack" else "smile", 1.0)
    if pose == "tell":
        alert(p, 0, -32)
    if pose == "recover":
        dizzy(p, 0, -28)


def lantern_moth(p, pose):
    """e10: a pale cave moth that only shows in lantern light."""
    b = posed(p, pose)
    flap = {"idle": 0, "tell": -0.5, "attack": 0.6, "recover": 0.9}[pose]
    for side in (-1, 1):
        b.part(lambda q, side=side: q.rotated(side * (20 + 25 * flap), 0, -14).ellipse(side * 8, -18, 7, 9,
                                                                                           alpha("#e8f0ff", 0.9)),
               shade=dict(SH1, dark_t=0.12))
        b.part(lambda q, side=side: q.circle(side * 8, -18, 2.2, alpha(SKY, 0.9)), outline=None)
    b.part(lambda q: q.ellipse(0, -12, 4.5, 8, "#fff4d6"), shade=SH1)
    for ax in (-2, 2):
        b.part(lambda q, ax=ax: q.line(ax, -19, ax * 3, -25, PLUM, 0.8))
    face(b, pose, 0, -14, 0.75, 3.5, "smile")
    if pose == "tell":
        alert(p, 0, -36)
    if pose == "recover":
        dizzy(p, 0, -31)


def bell(p, pose):
    """e11: a bonbon bell that rings an alarm and never attacks."""
    b = posed(p, pose)
    swing = {"idle": 0, "tell": 14, "attack": -14, "recover": 0}[pose]
    r = b.rotated(swing, 0, -24)
    r.part(lambda q: q.circle(0, -25, 2.4, FLAME), shade=SH1)
    r.part(lambda q: q.blob([(-11, -2), (-9, -13), (-5, -21), (5, -21), (9, -13), (11, -2)], LEMON, tension=0.35),
           shade=SH)
    r.rect(-11, -5, 22, 2, ROSE)
    r.part(lambda q: q.circle(0, -1, 2.5, CARAMEL), shade=SH1)
    face(r, pose, -1, -12, 0.9)
    if pose == "tell":
        for k in (-1, 1):
            p.arc(k * 16, -16, 4, -40 if k < 0 else 140, 40 if k < 0 else 220, PLUM, 1.0)
        alert(p, 0, -35)
    if pose == "recover":
        dizzy(p, 0, -30)


def spider(p, pose):
    """e12: a licorice spider that spins webs."""
    b = posed(p, pose)
    for side in (-1, 1):
        for k in range(3):
            x0 = side * (4 + k * 2)
            b.part(lambda q, x0=x0, side=side, k=k: q.polyline(
                [(x0, -10), (x0 + side * 6, -16 + k * 2), (x0 + side * 9, -1)], "#3a2a3a", 1.3))
    b.part(lambda q: q.ellipse(2, -12, 8, 7, "#4a3046"), shade=SH)
    b.part(lambda q: q.circle(-6, -10, 5, "#5a3a56"), shade=SH1)
    b.rect(2, -16, 3, 3, ROSE)
    if pose in ("tell", "attack"):
        b.line(-6, -5, -6, -1 if pose == "tell" else 4, alpha("#ece6e9", 0.95), 0.8)
    face(b, pose, -6, -11, 0.7, 3.5)
    if pose == "tell":
        alert(p, 0, -30)
    if pose == "recover":
        dizzy(p, 0, -25)


def archer(p, pose):
    """e13: a wafer roll with a bow."""
    b = posed(p, pose)
    feet(b, (-4, 4), col="#b86e42")
    b.part(lambda q: q.rect(-7, -26, 14, 25, "#f2c98a"), shade=SH)
    for y in (-21, -15, -9):
        b.rect(-7, y, 14, 1.2, "#c8924a")
    b.part(lambda q: q.ellipse(0, -26, 7, 2.5, COCOA), shade=SH1)
    if pose != "recover":
        pull = {"idle": 0, "tell": 3, "attack": 0}[pose]
        b.part(lambda q: q.arc(-9, -13, 8, 110, 250, "#b86e42", 1.6))
        b.line(-6.3 + pull * 0, -20.5, -6.3 + pull, -13, "#fff8ee", 0.6)
        b.line(-6.3 + pull, -13, -6.3, -5.5, "#fff8ee", 0.6)
        if pose == "tell":
            b.line(-14, -13, -3, -13, "#ffd89a", 1.0)
    face(b, pose, -1, -17, 0.8, 4.5)
    if pose == "tell":
        alert(p, 0, -36)
    if pose == "recover":
        dizzy(p, 0, -32)


def orb_mage(p, pose):
    """e14: a truffle mage with a cream orb."""
    b = posed(p, pose)
    feet(b, (-4, 4), col=COCOA_DK)
    b.part(lambda q: q.blob([(-10, -2), (-9, -12), (0, -16), (9, -12), (10, -2), (0, 0)], LILAC, tension=0.4),
           shade=SH)
    b.part(lambda q: q.poly([(-9, -15), (9, -15), (2, -32), (-1, -31)], SHADOW), shade=SH1)
    b.part(lambda q: q.circle(2, -32, 1.8, LEMON))
    if pose != "attack":
        b.part(lambda q: q.circle(-11 if pose == "tell" else 11, -10, 3.6, "#fff3db"), shade=SH1)
    face(b, pose, -2, -9, 0.85)
    if pose == "tell":
        alert(p, 8, -36)
    if pose == "recover":
        dizzy(p, 0, -34)


COCOA_DESIGNS = {
    "e01": miner, "e02": shade_wisp, "e03": thief, "e04": ring_thrower, "e05": charger, "e06": pudding,
    "e07": steamer, "e08": burrower, "e09": leaper, "e10": lantern_moth, "e11": bell, "e12": spider,
    "e13": archer, "e14": orb_mage, "e15": lambda p, pose: shade_wisp(p, pose, horns=True),
}


# -- Zorazez Ozediro (world 8) ----------------------------------------------------------------------------------

def slug(p, pose):
    """e21: a caramel slug that leaves trails."""
    b = posed(p, pose)
    b.part(lambda q: q.blob([(-13, -1), (-12, -8), (-6, -14), (2, -12), (9, -7), (15, -1), (0, 0)], CARAMEL,
                            tension=0.45), shade=SH)
    b.part(lambda q: q.ellipse(-4, -12, 5, 2, CREAMY), outline=None)
    for ax in (-9, -5):
        b.part(lambda q, ax=ax: (q.line(ax, -12, ax - 2, -18, CARAMEL_DK, 1.0), q.circle(ax - 2, -18, 1.4, CREAMY)))
    if pose == "attack":
        b.part(lambda q: q.rect(6, -1.5, 14, 2, CARAMEL), outline=None)
    face(b, pose, -7, -7, 0.8, 4.5)
    if pose == "tell":
        alert(p, 0, -28)
    if pose == "recover":
        dizzy(p, 0, -24)


def turret(p, pose):
    """e22: a lava rock that fires caramel shots."""
    b = posed(p, pose)
    b.part(lambda q: q.blob([(-12, -1), (-11, -12), (-5, -19), (6, -18), (12, -10), (12, -1)], ROCK, tension=0.3),
           shade=SH)
    for cx, cy in ((-6, -14), (5, -13), (8, -6)):
        b.part(lambda q, cx=cx, cy=cy: q.circle(cx, cy, 1.8, EMBER), outline=None)
    b.part(lambda q: q.rect(-17 if pose == "attack" else -15, -12, 6, 5, ROCK_LT), shade=SH1)
    b.part(lambda q: q.circle(-16 if pose == "attack" else -14, -9.5, 1.8 if pose == "tell" else 1.2, FLAME),
           outline=None)
    face(b, pose, -2, -10, 0.85)
    if pose == "tell":
        alert(p, 0, -30)
    if pose == "recover":
        dizzy(p, 0, -26)


def imp(p, pose):
    """e23: a flame imp with a toffee fork; it strikes ahead in a hop."""
    b = posed(p, pose)
    feet(b, (-4, 4), col=CARAMEL_DK)
    b.part(lambda q: q.blob([(-9, -2), (-9, -13), (-4, -21), (0, -27), (3, -21), (9, -13), (9, -2), (0, 0)], EMBER,
                            tension=0.4), shade=SH)
    b.part(lambda q: q.blob([(-5, -3), (-5, -10), (0, -16), (5, -10), (5, -3)], EMBER_LT, tension=0.4), outline=None)
    fork_x = -16 if pose == "attack" else -10
    b.part(lambda q: q.line(fork_x + 6, -8, fork_x - 2, -8 if pose == "attack" else -22, CARAMEL_DK, 1.2))
    tip = (fork_x - 2, -8) if pose == "attack" else (fork_x - 2, -22)
    b.part(lambda q: q.polyline([(tip[0] - 2, tip[1] - 2), tip, (tip[0] - 2, tip[1] + 2)], CREAMY, 1.0))
    face(b, pose, -1, -11, 0.8, 4.5)
    if pose == "tell":
        alert(p, 0, -33)
    if pose == "recover":
        dizzy(p, 0, -30)


def blinker(p, pose):
    """e24: a spark wisp that blinks from place to place."""
    b = posed(p, pose)
    a = {"idle": 1.0, "tell": 0.9, "attack": 0.45, "recover": 1.0}[pose]
    b.part(lambda q: q.blob([(0, -26), (7, -16), (9, -7), (4, -1), (-4, -1), (-9, -7), (-7, -16)],
                            alpha(FLAME, a), tension=0.45), shade=dict(SH1, dark_t=0.18))
    b.part(lambda q: q.blob([(0, -18), (4, -11), (3, -4), (-3, -4), (-4, -11)], alpha(WHITE, a), tension=0.45),
           outline=None)
    if pose in ("tell", "attack"):
        for k in range(6):
            an = math.radians(k * 60 + 15)
            b.line(12 * math.cos(an), -12 + 12 * math.sin(an), 16 * math.cos(an), -12 + 16 * math.sin(an),
                   alpha(LEMON, a), 1.0)
    face(b, pose, 0, -11, 0.75, 4)
    if pose == "tell":
        alert(p, 0, -33)
    if pose == "recover":
        dizzy(p, 0, -30)


def golem(p, pose, small=False):
    """e25 (and e28, smaller): a toffee golem that stamps out ground waves."""
    b = posed(p.scaled(0.8) if small else p, pose)
    lift = {"idle": 0, "tell": -5, "attack": 2, "recover": 0}[pose]
    for side in (-1, 1):
        b.part(lambda q, side=side: q.rect(side * 8 - 4, -20 + lift, 8, 10, CARAMEL_DK), shade=SH1)
    b.part(lambda q: q.rect(-5, -6, 4, 6, CARAMEL_DK), shade=SH1)
    b.part(lambda q: q.rect(2, -6, 4, 6, CARAMEL_DK), shade=SH1)
    b.part(lambda q: q.blob([(-9, -5), (-10, -18), (-5, -25), (5, -25), (10, -18), (9, -5)],
                            CARAMEL if not small else EMBER, tension=0.3), shade=SH)
    b.part(lambda q: q.rect(-9, -12, 18, 2, CREAMY), outline=None)
    face(b, pose, -2, -18, 0.85)
    if pose == "attack":
        p.part(lambda q: q.ellipse(-14, -2, 5, 3, CARAMEL, 180, 360))
        p.part(lambda q: q.ellipse(14, -2, 5, 3, CARAMEL, 180, 360))
    if pose == "tell":
        alert(p, 0, -36 if not small else -30)
    if pose == "recover":
        dizzy(p, 0, -31 if not small else -26)


def boar(p, pose):
    """e26: a caramel boar that charges."""
    b = posed(p, pose)
    feet(b, (-8, -3, 4, 9), col=CARAMEL_DK, r=2)
    b.part(lambda q: q.ellipse(2, -10, 12, 8, CARAMEL), shade=SH)
    b.part(lambda q: q.ellipse(-9, -10, 6, 5.5, CARAMEL), shade=SH1)
    b.part(lambda q: q.ellipse(-14, -9, 2.5, 2.2, ROSE), shade=SH1)
    b.part(lambda q: q.poly([(-12, -6), (-15, -5), (-13, -11)], CREAMY))
    for k in range(4):
        b.part(lambda q, k=k: q.poly([(-2 + k * 4, -17), (1 + k * 4, -17), (0 + k * 4, -21)], EMBER), outline=None)
    face(b, pose, -8, -12, 0.75, 4)
    if pose == "attack":
        for k in range(3):
            p.line(16 + k * 2, -5 - k * 4, 21 + k * 2, -5 - k * 4, alpha(CREAMY, 0.8), 1.2)
    if pose == "tell":
        alert(p, 0, -29)
    if pose == "recover":
        dizzy(p, 0, -25)


def dripper(p, pose):
    """e27: a caramel cloud that lets drops fall."""
    b = posed(p, pose)
    def cloud(q):
        for cx, cy, r in ((-7, -16, 6), (0, -20, 7.5), (8, -16, 6), (0, -13, 7)):
            q.circle(cx, cy, r, CREAMY)
    b.part(cloud, shade=SH)
    b.part(lambda q: q.rect(-11, -12, 22, 3, CARAMEL), outline=None)
    if pose in ("tell", "attack"):
        y = -8 if pose == "tell" else -2
        b.part(lambda q: q.blob([(0, y - 5), (2.5, y), (0, y + 2.5), (-2.5, y)], CARAMEL), shade=SH1)
    face(b, pose, -1, -18, 0.85)
    if pose == "tell":
        alert(p, 0, -36)
    if pose == "recover":
        dizzy(p, 0, -32)


def phoenix(p, pose):
    """e29: a caramel phoenix, reborn when thrown."""
    b = posed(p, pose)
    flap = {"idle": 0.0, "tell": -0.6, "attack": 0.8, "recover": 0.3}[pose]
    b.part(lambda q: q.poly([(8, -10), (17, -15), (15, -9), (18, -5), (9, -6)], EMBER), shade=SH1)
    b.part(lambda q: q.rotated(-30 * flap, 2, -12).poly([(0, -12), (8, -24), (12, -20), (6, -9)], FLAME),
           shade=SH1)
    b.part(lambda q: (q.ellipse(2, -10, 8, 6, EMBER_LT), q.circle(-6, -15, 4.5, EMBER_LT)), shade=SH)
    for k in range(3):
        b.part(lambda q, k=k: q.poly([(-8 + k * 2, -19), (-6 + k * 2, -19), (-9 + k * 3, -24)], FLAME), outline=None)
    b.part(lambda q: q.poly([(-10, -16), (-14, -14.5), (-10, -13)], LEMON))
    for lx in (0, 4):
        b.part(lambda q, lx=lx: q.line(lx, -4, lx - 1, 0, CARAMEL_DK, 1.1))
    face(b, pose, -7, -16, 0.65, 3)
    if pose == "tell":
        alert(p, 0, -32)
    if pose == "recover":
        dizzy(p, 0, -28)


VOLCANO_DESIGNS = {
    "e21": slug, "e22": turret, "e23": imp, "e24": blinker, "e25": golem, "e26": boar, "e27": dripper,
    "e28": lambda p, pose: golem(p, pose, small=True), "e29": phoenix,
}


# -- the package ------------------------------------------------------------------------------------------------------

def pictures():
    """(family, name, [frame grids], roles) of every enemy, in manifest order."""
    out = []
    for kind in creatures.CITY:
        out.append(("city", kind, [frame(city_frame, kind, i) for i in range(4)],
                    ["telegraph", "cycle", "cycle", "cycle"]))
    for family, designs in (("cocoa", COCOA_DESIGNS), ("volcano", VOLCANO_DESIGNS)):
        for name, draw in designs.items():
            out.append((family, name, [frame(draw, pose) for pose in POSES], list(POSES)))
    return out


def manifest_text(entries):
    lines = ['{', ' "frame_size": [%d, %d],' % (FRAME_W * CELL, FRAME_H * CELL), ' "foot_pixel": %d,' % FOOT_PIXEL,
             ' "enemies": {']
    rows = []
    for family, name, grids, roles in entries:
        paths = ", ".join('"%s%s/%s_%d.png"' % (FOLDER, family, name, i) for i in range(len(grids)))
        rows.append('  "%s": {"family": "%s", "frames": [%s], "roles": [%s]}' % (
            name, family, paths, ", ".join('"%s"' % r for r in roles)))
    lines.append(",\n".join(rows))
    lines += [' }', '}', '']
    return "\n".join(lines)


def contact_sheet(entries, path):
    cols = 4
    sheet = Grid(FRAME_W * cols * 2, FRAME_H * ((len(entries) + 1) // 2))
    for k, (_, _, grids, _) in enumerate(entries):
        ox, oy = (k % 2) * FRAME_W * cols, (k // 2) * FRAME_H
        for i, g in enumerate(grids):
            for y in range(FRAME_H):
                sheet.put(ox + i * FRAME_W, oy + y, (200, 200, 200, 255))
            sheet.span(oy + FOOT_ROW, ox + i * FRAME_W, ox + (i + 1) * FRAME_W, (230, 200, 200, 255))
            sheet.paste(g, ox + i * FRAME_W, oy)
    with open(path, "wb") as f:
        f.write(png_bytes(sheet, 1))


def main():
    entries = pictures()
    for family, name, grids, _ in entries:
        for i, g in enumerate(grids):
            write("content/%s%s/%s_%d.png" % (FOLDER, family, name, i), png_bytes(g))
    write("content/" + FOLDER + "manifest.json", manifest_text(entries).encode())
    if "--sheet" in sys.argv:
        contact_sheet(entries, sys.argv[sys.argv.index("--sheet") + 1])


if __name__ == "__main__":
    main()
