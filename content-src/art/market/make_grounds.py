#!/usr/bin/env python3
"""Draws the art of the K1 background and ground review steps and writes it as PNG files.

    python3 content-src/art/market/make_grounds.py      (from the repository root)

The same drawing kit and palette as the market art (make_market.py): one art pixel per stage
unit, saved at four times that size. It writes

  game_assets/ch4_2_bg_step1/   sky, far and near: the three parallax layers of the first step
                                (480 wide, so six copies side by side cover the whole travel)
  game_assets/ch4_2_bg_step1b/  near_a, near_b and near_c: the near panels of the later steps,
                                240 wide; neighbours overlap by 80, so their sides stay clear
  game_assets/ch4_2_v2/k1/      flower_tile: the flower trim strip of the island step
  game_assets/ch4_2_v2/k1_step2c/  quay_0 to quay_4 (one candy quay per island, as wide as it)
                                and decor_a to decor_h (the eight plants of the trim)

The same drawings always give the same files."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "stage"))
sys.dont_write_bytecode = True

import make_market as m  # noqa: E402
from pix import PLUM, CREAM, WHITE, mix, alpha, rgba, bands, dark, light  # noqa: E402

STEP1 = "content/game_assets/ch4_2_bg_step1/"
STEP1B = "content/game_assets/ch4_2_bg_step1b/"
R1 = m.R1
STEP2C = "content/game_assets/ch4_2_v2/k1_step2c/"

# The islands of the flat ground steps (their widths decide the quays').
ISLAND_WIDTHS = (528, 432, 424, 416, 616)
QUAY_H = 64

INK = "#3a2458"       # outline of the far city
WINDOW = "#ffe7a0"
ROSE, ROSE_DK, MINT, MINT_DK = m.ROSE, m.ROSE_DK, m.MINT, m.MINT_DK
LEMON, GOLD, GOLD_DK, SKYBLUE, LILAC, BERRY = m.LEMON, m.GOLD, m.GOLD_DK, m.SKYBLUE, m.LILAC, m.BERRY
SH, SH2 = m.SH, m.SH2


def wrapped(xs, width):
    """Each x and its copies one width either side, so shapes near an edge tile."""
    return [x + k * width for x in xs for k in (-1, 0, 1)]


# -- the first step's layers ---------------------------------------------------------------------

def sky():
    """480 x 330: the evening over the market, from deep violet to a peach horizon."""
    g, p = m.canvas(480, 330)
    bands(g, 0, 0, 480, 330, ["#3e3280", "#5e46a0", "#8a5cb6", "#c47ac0", "#f0a0b8", "#ffc8a8", "#ffe0b8"])
    for i in range(90):
        x, y = (i * 53) % 480, (i * 37) % 120
        p.rect(x, y, 1, 1, alpha(WHITE, 0.45 + 0.4 * (i % 2)))
    for cx, cy, r in ((60, 150, 16), (86, 144, 11), (250, 120, 14), (272, 126, 10), (390, 176, 18), (414, 170, 12)):
        for x in wrapped([cx], 480):
            p.ellipse(x, cy, r * 2.2, r * 0.6, alpha("#ffe6f0", 0.45))
    p.circle(330, 80, 13, alpha("#fff4d8", 0.95))
    p.circle(330, 80, 18, alpha("#fff4d8", 0.25))
    return g


def skyline(g, p, width, base, tops, body, roof, rng_step, outline, window, big=False):
    """Houses side by side over the whole width, their tops between `tops`, standing on `base`."""
    x, k = 0, 0
    while x < width:
        w = min(width - x, (36 if big else 24) + (k * rng_step) % (30 if big else 22))
        if width - x - w < 14:
            w = width - x
        top = tops[0] + (k * 29) % (tops[1] - tops[0])
        col = body[k % len(body)]
        rf = roof[k % len(roof)]
        shape = k % 3

        def house(q, x=x, w=w, top=top, col=col, rf=rf, shape=shape):
            q.rect(x, top, w, base - top, col)
            if shape == 0:
                q.poly([(x - 1, top + 1), (x + w / 2, top - (16 if big else 11)), (x + w + 1, top + 1)], rf)
            elif shape == 1:
                q.ellipse(x + w / 2, top + 1, w / 2, (12 if big else 8), rf, 180, 360)
                q.rect(x + w / 2 - 1, top - (20 if big else 14), 2, 8, rf)
            else:
                q.rect(x - 1, top - 3, w + 2, 4, rf)
        p.part(house, outline=outline, shade=SH if big else None)
        m.windows(p, x + 4, top + 6, x + w - 3, base - 4, 7 if big else 6, 11 if big else 9, window)
        x += w
        k += 1
    p.rect(0, base, width, g.h - base, body[0])


def far():
    """480 x 330: the far city, a hazy row of domes, towers and roofs, its foot reaching the
    bottom of the view."""
    g, p = m.canvas(480, 330)
    skyline(g, p, 480, 250, (120, 200), ("#9a7ac8", "#8a6ab8", "#a488cc"), ("#b06aa8", "#c07ab0", "#6f9ec0"), 17,
            INK, WINDOW)
    for x, h in ((70, 118), (232, 132), (396, 110)):
        def tower(q, x=x, h=h):
            q.rect(x, 250 - h - 60, 18, h + 60, "#8a6ab8")
            q.poly([(x - 3, 250 - h - 58), (x + 9, 250 - h - 86), (x + 21, 250 - h - 58)], "#b06aa8")
        p.part(tower, outline=INK, shade=SH2)
        p.circle(x + 9, 250 - h - 40, 4, CREAM)
        m.windows(p, x + 3, 250 - h - 30, x + 16, 246, 5, 10, WINDOW)
    bands(g, 0, 262, 480, 330, ["#8a6ab8", "#7a5aa8"])
    return g


def near():
    """480 x 330: the near street, taller houses with shop fronts, standing on the picture's foot."""
    g, p = m.canvas(480, 330)
    skyline(g, p, 480, 300, (160, 220), ("#e7a0c6", "#c98ad0", "#f0b4a0", "#b7a0e0"),
            (ROSE_DK, "#5fa8a0", "#d08a5a", BERRY), 13, PLUM, "#fff2b8", big=True)
    for x in range(10, 480, 60):
        col = (ROSE, MINT, LEMON, SKYBLUE)[(x // 60) % 4]

        def awning(q, x=x, col=col):
            for s in range(4):
                q.rect(x + s * 8, 276, 8, 8, col if s % 2 == 0 else CREAM)
                q.ellipse(x + s * 8 + 4, 284, 4, 3, col if s % 2 == 0 else CREAM, 0, 180)
        p.part(awning, shade=SH)
    bands(g, 0, 300, 480, 330, ["#a46a9a", "#7a4a7a"])
    return g


# -- the near panels of the later steps ------------------------------------------------------------

def panel(kind):
    """240 x 170: one building of the near street in the middle, the sides clear where the
    neighbours overlap, a low street wall along the foot across the whole width."""
    g, p = m.canvas(240, 170)
    if kind == 0:  # a market hall with a striped roof and an arcade
        p.part(lambda q: q.rect(70, 40, 100, 110, "#f0b4c8"), shade=SH2)
        def roof(q):
            for s in range(10):
                q.poly([(66 + s * 11, 42), (120, 10), (66 + (s + 1) * 11, 42)], ROSE if s % 2 == 0 else CREAM)
        p.part(roof, shade=SH)
        for x in range(78, 162, 20):
            p.part(lambda q, x=x: (q.rect(x, 86, 14, 60, "#8a4a6a"), q.ellipse(x + 7, 86, 7, 7, "#8a4a6a", 180, 360)))
            p.rect(x + 3, 100, 8, 6, "#fff2b8")
        p.part(lambda q: q.rect(96, 52, 48, 14, CREAM), shade=SH)
        for i, c in enumerate((ROSE, MINT, LEMON, SKYBLUE)):
            p.circle(104 + i * 11, 59, 3, c)
    elif kind == 1:  # a narrow row house with a balcony and a mint roof
        p.part(lambda q: (q.rect(80, 30, 80, 120, "#c9a0e0"), q.poly([(74, 32), (120, 2), (166, 32)], "#5fa8a0")), shade=SH2)
        for y in (44, 74):
            for x in (90, 114, 138):
                p.part(lambda q, x=x, y=y: q.rect(x, y, 12, 16, "#fff2b8"), outline=PLUM)
        p.part(lambda q: (q.rect(84, 104, 72, 4, GOLD), q.rect(84, 96, 2, 8, GOLD), q.rect(154, 96, 2, 8, GOLD)), shade=SH)
        for x in range(88, 154, 6):
            p.rect(x, 98, 1, 6, GOLD_DK)
        p.part(lambda q: q.rect(108, 116, 24, 34, BERRY), shade=SH)
    else:  # a clock tower over a sweet shop
        p.part(lambda q: (q.rect(96, 8, 48, 142, "#f0c0a0"), q.poly([(90, 10), (120, -20), (150, 10)], ROSE_DK)), shade=SH2)
        p.part(lambda q: q.circle(120, 36, 14, CREAM), outline=PLUM)
        p.line(120, 36, 120, 26, PLUM, 1.5)
        p.line(120, 36, 128, 40, PLUM, 1.5)
        p.part(lambda q: q.rect(76, 100, 88, 50, "#e7a0c6"), shade=SH2)
        for s in range(11):
            p.part(lambda q, s=s: (q.rect(74 + s * 8, 96, 8, 8, MINT if s % 2 == 0 else CREAM),
                                   q.ellipse(78 + s * 8, 104, 4, 3, MINT if s % 2 == 0 else CREAM, 0, 180)), outline=None)
        for x in (84, 140):
            p.part(lambda q, x=x: q.rect(x, 114, 16, 18, "#fff2b8"), outline=PLUM)
        for y in (60, 80):
            p.part(lambda q, y=y: q.rect(112, y, 16, 12, "#fff2b8"), outline=PLUM)
    # the street wall, the same on every panel so the overlaps meet
    p.part(lambda q: q.rect(0, 146, 240, 24, "#b07a9a"), outline=None)
    p.rect(0, 146, 240, 2, "#f7c8dc")
    for x in range(0, 240, 12):
        p.rect(x, 152 + (x // 12) % 2 * 6, 1, 6, "#8a5a7a")
    p.rect(0, 158, 240, 1, "#8a5a7a")
    return g


# -- the ground steps --------------------------------------------------------------------------------

def flower_tile():
    """64 x 24: a low hedge of sugar flowers for the island trim."""
    g, p = m.canvas(64, 24)
    p.part(lambda q: q.blob([(0, 24), (0, 14)] + [(x, 11 + 3 * math.sin(x / 6.0)) for x in range(4, 64, 8)] + [(64, 14), (64, 24)],
                            "#5fbf7f", 0.3, 3), shade=SH)
    cols = (ROSE, LEMON, WHITE, LILAC, SKYBLUE)
    for i in range(9):
        x = 4 + i * 7
        y = 9 + (i * 5) % 6
        c = cols[i % 5]
        p.part(lambda q, x=x, y=y, c=c: [q.circle(x + 2 * math.cos(a), y + 2 * math.sin(a), 1.5, c) for a in (0, 1.26, 2.51, 3.77, 5.03)])
        p.circle(x, y, 1, GOLD)
    return g


QUAY_STONES = (
    ("#f2a6c8", "#d77fae", "#fff0f6"),   # strawberry
    ("#a6e6d0", "#6fc4a6", "#f0fff8"),   # mint
    ("#f6d69a", "#d8a860", "#fff8e6"),   # caramel
    ("#c8b0ee", "#9c82cc", "#f6f0ff"),   # violet
    ("#f7b8a0", "#d8866a", "#fff2ea"),   # peach
)


def quay(index, width):
    """width x 64: the candy masonry of one island: an icing cap with drips, courses of sugar
    blocks with the island's own colour, a darker foot, and finished ends."""
    g, p = m.canvas(width, QUAY_H)
    stone, mortar, icing = QUAY_STONES[index]
    bands(g, 0, 0, width, QUAY_H, [stone, mix(stone, "#7a3f63", 0.35), "#713d27"])
    course = 9 + index % 2
    for r, y in enumerate(range(8, QUAY_H, course)):
        p.rect(0, y, width, 1, mortar if y < 40 else dark(mortar, 0.3))
        off = (r * 7 + index * 3) % 16
        for x in range(-off, width, 16 + index % 3 * 2):
            if x > 0:
                p.rect(x, y, 1, course, mortar if y < 40 else dark(mortar, 0.3))
            if y < 40:
                p.rect(max(0, x + 2), y + 1, 5, 1, light(stone, 0.35))
    # sprinkles on the upper courses, a different spacing per island
    for x in range(5 + index, width - 4, 13 + index):
        p.rect(x, 12 + (x * 3) % 18, 2, 1, (LEMON, SKYBLUE, WHITE, ROSE, MINT)[(x // 13) % 5])
    # the icing cap with its drips
    p.part(lambda q: q.rect(0, 0, width, 5, icing), outline=None)
    for x in range(3, width - 3, 11 + index):
        d = 3 + (x * 7 + index) % 5
        p.part(lambda q, x=x, d=d: (q.rect(x, 4, 4, d, icing), q.circle(x + 2, 4 + d, 2, icing)), outline=None)
    p.rect(0, 5, width, 1, mix(icing, stone, 0.5))
    p.rect(0, 0, width, 1, "#482c2a")
    # the ends: a lit left face and a shaded right face
    for y in range(1, QUAY_H):
        for x in range(3):
            g.put(x, y, rgba(mix(g.get(x, y) or rgba(stone), "#69412d", 0.45)))
            g.put(width - 1 - x, y, rgba(mix(g.get(width - 1 - x, y) or rgba(stone), "#472b25", 0.6)))
    p.rect(1, 2, 1, 6, "#e9cf9f")
    p.rect(0, 1, 1, QUAY_H - 1, "#39232b")
    p.rect(width - 1, 1, 1, QUAY_H - 1, "#39232b")
    return g


def plant(variant):
    """The eight plants of the trim, each its own kind and size."""
    if variant == 0:  # lollipop flowers
        g, p = m.canvas(22, 30)
        for x, h, c in ((5, 22, ROSE), (11, 27, LEMON), (17, 19, SKYBLUE)):
            p.line(x, 30, x, 30 - h, MINT_DK, 1)
            p.part(lambda q, x=x, h=h, c=c: q.circle(x, 30 - h, 3.5, c), shade=SH)
            p.rect(x - 1, 29 - h, 2, 1, WHITE)
        p.part(lambda q: q.ellipse(11, 29, 10, 3, "#5fbf7f"), shade=SH)
    elif variant == 1:  # a round mint bush
        g, p = m.canvas(28, 22)
        p.part(lambda q: (q.circle(9, 14, 8, MINT), q.circle(18, 12, 9, MINT), q.circle(14, 17, 6, MINT)), shade=SH2)
        for x, y in ((8, 10), (17, 8), (21, 14), (12, 16)):
            p.circle(x, y, 1.3, WHITE)
    elif variant == 2:  # sugar tulips
        g, p = m.canvas(20, 28)
        for x, h, c in ((5, 18, ROSE), (10, 24, "#ff9fd0"), (15, 16, LILAC)):
            p.line(x, 28, x, 28 - h, MINT_DK, 1)
            p.part(lambda q, x=x, h=h, c=c: q.poly([(x - 3, 28 - h), (x - 3, 24 - h), (x - 1, 26 - h), (x, 23 - h),
                                                    (x + 1, 26 - h), (x + 3, 24 - h), (x + 3, 28 - h), (x, 31 - h)], c), shade=SH)
        p.part(lambda q: (q.ellipse(5, 22, 2, 4, "#5fbf7f"), q.ellipse(15, 23, 2, 4, "#5fbf7f")), shade=None)
    elif variant == 3:  # gumdrop shrub
        g, p = m.canvas(30, 20)
        for x, y, c in ((7, 13, ROSE), (15, 10, LEMON), (23, 13, MINT), (11, 16, LILAC), (20, 16, SKYBLUE)):
            p.part(lambda q, x=x, y=y, c=c: q.ellipse(x, y, 6, 5, c, 180, 360) or q.rect(x - 6, y, 12, 3, c), shade=SH)
            p.rect(x - 2, y - 3, 2, 1, WHITE)
    elif variant == 4:  # swirl fern
        g, p = m.canvas(24, 32)
        for x0, lean, c in ((6, -3, "#5fbf7f"), (12, 0, "#4fae6f"), (18, 3, "#5fbf7f")):
            pts = [(x0 + lean * (1 - math.cos(t / 8)) , 32 - t * 3.4) for t in range(9)]
            p.polyline(pts, c, 2)
            ex, ey = pts[-1]
            p.ring(ex + (1.5 if lean >= 0 else -1.5), ey + 1.5, 2.5, 1.2, c)
        p.part(lambda q: q.ellipse(12, 31, 9, 2, MINT_DK), outline=None)
    elif variant == 5:  # candy cane reeds
        g, p = m.canvas(18, 34)
        for x, h in ((4, 26), (9, 32), (14, 22)):
            def cane(q, x=x, h=h):
                q.rect(x - 1, 34 - h, 3, h, CREAM)
                q.ring(x + 2, 34 - h, 3, 2, CREAM)
            p.part(cane, shade=SH)
            for y in range(34 - h, 34, 4):
                p.rect(x - 1, y, 3, 2, ROSE)
    elif variant == 6:  # marshmallow mushrooms
        g, p = m.canvas(26, 20)
        for x, y, r in ((8, 9, 7), (19, 12, 5)):
            p.part(lambda q, x=x, y=y, r=r: (q.rect(x - 2, y, 4, 20 - y, CREAM), q.ellipse(x, y, r, r * 0.8, "#ffb0d0", 180, 360)),
                   shade=SH)
            for dx in (-r / 2, r / 3):
                p.circle(x + dx, y - r * 0.4, 1.2, WHITE)
    else:  # a berry bramble with sugar berries
        g, p = m.canvas(34, 24)
        p.part(lambda q: q.blob([(0, 24), (2, 12), (9, 6), (17, 9), (25, 4), (32, 11), (34, 24)], "#4fae6f", 0.4, 4), shade=SH2)
        for x, y, c in ((7, 13, BERRY), (14, 10, ROSE), (22, 12, BERRY), (27, 16, "#ff9fd0"), (11, 18, ROSE), (19, 19, BERRY)):
            p.part(lambda q, x=x, y=y, c=c: q.circle(x, y, 2, c), outline=PLUM)
            p.rect(x - 1, y - 1, 1, 1, WHITE)
    return g


def main():
    m.save(STEP1, "sky", sky())
    m.save(STEP1, "far", far())
    m.save(STEP1, "near", near())
    for k, name in enumerate(("near_a", "near_b", "near_c")):
        m.save(STEP1B, name, panel(k))
    m.save(R1, "flower_tile", flower_tile())
    for i, w in enumerate(ISLAND_WIDTHS):
        m.save(STEP2C, "quay_%d" % i, quay(i, w))
    for v in range(8):
        m.save(STEP2C, "decor_" + "abcdefgh"[v], plant(v))


if __name__ == "__main__":
    main()
