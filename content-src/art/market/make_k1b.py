#!/usr/bin/env python3
"""Draws the market art of the K1 re-dress (step 3b) into game_assets/ch4_2_v3b_k1/: stalls and
terraces with their candy hoppers, the tents (awning, poles, balloon), the balance scale, the
roll-up shutter in its frame, the hanging key on its post, the chest, lanterns, bunting, crates,
the rope every market rope is stretched from and the falling candy.

    python3 content-src/art/market/make_k1b.py      (from the repository root)"""
import math

from city42 import (K1B, canvas, write_all, m, alpha, mix, dark, light, bands, PLUM, CREAM, WHITE, ROSE, ROSE_DK,
                    MINT, MINT_DK, LEMON, GOLD, GOLD_DK, CARAMEL, CARAMEL_DK, WOOD, WOOD_DK, SKYBLUE, LILAC, BERRY,
                    SH, SH2, IRON, IRON_DK, crate_box, candy_ball, lollipop_post, foot_plate, stripes_rect, scallops,
                    wood_plank)

F = K1B
GOODS = (ROSE, MINT, LEMON, SKYBLUE, LILAC)


def stall():
    """96 x 98: a sweet stall whose canopy top (24 below the picture's top) is a ledge to stand on."""
    g, p = canvas(F, "stall")
    for x in (6, 86):
        p.part(lambda q, x=x: q.rect(x, 30, 4, 66, CREAM), shade=SH)
    p.part(lambda q: q.poly([(2, 24), (48, 4), (94, 24)], ROSE), shade=SH)
    p.part(lambda q: q.rect(1, 24, 94, 8, ROSE_DK), shade=SH)
    for k in range(12):
        p.part(lambda q, k=k: (q.rect(1 + k * 7.8, 24, 7.8, 10, ROSE if k % 2 == 0 else CREAM),
                               q.ellipse(1 + (k + 0.5) * 7.8, 34, 3.9, 3, ROSE if k % 2 == 0 else CREAM, 0, 180)), outline=None)
    p.rect(1, 24, 94, 1, "#fff0f6")
    p.part(lambda q: q.circle(48, 6, 3, GOLD), shade=SH)
    p.part(lambda q: q.rect(30, 10, 36, 10, CREAM), shade=SH)
    for i, c in enumerate(GOODS[:4]):
        p.circle(37 + i * 7, 15, 2, c)
    ct = 62
    p.part(lambda q: (q.rect(2, ct, 92, 6, CARAMEL), q.rect(5, ct + 6, 86, 30, dark(CARAMEL, 0.22))), shade=SH2)
    for i in range(8):
        c = GOODS[i % 5]
        x = 8 + i * 11
        p.part(lambda q, x=x, c=c: (q.rect(x, ct - 9, 8, 9, alpha("#e8f8ff", 0.6)), q.circle(x + 4, ct - 3, 2.5, c)), outline="#6a5a9a")
    for x in range(10, 88, 16):
        p.rect(x, ct + 10, 10, 20, dark(CARAMEL, 0.35))
        p.rect(x + 2, ct + 12, 6, 2, light(CARAMEL, 0.3))
    p.part(lambda q: q.rect(34, ct + 12, 28, 9, CREAM), shade=SH)
    p.rect(38, ct + 15, 20, 2, BERRY)
    return g


def wheel_stand():
    g, p = canvas(F, "wheel_stand")
    p.part(lambda q: q.rect(6, 2, 4, 50, GOLD), shade=SH)
    p.part(lambda q: q.poly([(1, 55), (15, 55), (12, 48), (4, 48)], BERRY), shade=SH)
    return g


def wheel():
    g, p = canvas(F, "wheel")
    cols = (ROSE, CREAM, MINT, CREAM, LEMON, CREAM, SKYBLUE, CREAM, LILAC, CREAM)
    p.part(lambda q: [q.ellipse(24, 24, 22, 22, cols[k], k * 36, (k + 1) * 36) for k in range(10)], shade=SH2)
    p.part(lambda q: q.ring(24, 24, 21.5, 2, GOLD), shade=None)
    for k in range(10):
        a = (k + 0.5) * math.pi / 5
        p.circle(24 + 17 * math.cos(a), 24 + 17 * math.sin(a), 1.5, WHITE)
    p.part(lambda q: q.circle(24, 24, 4, GOLD), shade=SH)
    p.poly([(21, 0), (27, 0), (24, 5)], BERRY)
    return g


def crate():
    """32 x 31: a sweet crate; its lid (3 below the top) is a surface, and tiers 20 apart overlap."""
    g, p = canvas(F, "crate")
    p.part(lambda q: q.rect(1, 1, 30, 29, WOOD), shade=SH)
    for y in (9, 16, 23):
        p.rect(2, y, 28, 1, WOOD_DK)
    p.part(lambda q: (q.rect(1, 1, 30, 4, CARAMEL), q.rect(1, 1, 4, 29, CARAMEL), q.rect(27, 1, 4, 29, CARAMEL), q.rect(1, 26, 30, 4, CARAMEL)), shade=SH)
    p.line(6, 7, 25, 24, CARAMEL, 2.5, cap=False)
    for x, y in ((3, 3), (28, 3), (3, 28), (28, 28)):
        p.rect(x, y, 1, 1, GOLD)
    p.part(lambda q: q.circle(20, 11, 3.5, CREAM), shade=None)
    p.part(lambda q: q.circle(20, 11, 2, ROSE), outline=None)
    p.rect(19, 10, 1, 1, WHITE)
    return g


def awning():
    """200 x 32: a striped canopy on a gold rod; the rod's top (8 below the picture's top after the
    rounded crest) is the surface the heroine stands and bounces on; scalloped valance below."""
    g, p = canvas(F, "awning")
    sw = 200 / 14

    def fabric(q):
        for k in range(14):
            col = ROSE if k % 2 == 0 else CREAM
            x0 = k * sw
            q.poly([(x0, 6), (x0 + sw, 6), (x0 + sw, 24), (x0, 24)], col)
            q.ellipse(x0 + sw / 2, 24, sw / 2, 6, col, 0, 180)
    p.part(fabric, shade=dict(SH, depth=2, dark_t=0.18))
    for x in range(200):
        for y in (15, 16):
            c = g.get(x, y)
            if c is not None and c != m.rgba(PLUM):
                g.px[y * g.w + x] = mix(c, PLUM, 0.12)
    p.part(lambda q: q.rect(0, 5, 200, 3, GOLD_DK), shade=None)
    p.rect(0, 5, 200, 1, LEMON)
    for x in range(4, 200, 24):
        p.circle(x, 6, 1.6, GOLD)
    for x in (4, 196):
        p.part(lambda q, x=x: q.circle(x, 4, 3, GOLD), shade=SH)
    return g


def pole():
    g, p = canvas(F, "pole")
    lollipop_post(p, 8, 18, 92, 5)
    p.part(lambda q: q.circle(8, 12, 6, ROSE), shade=SH2)
    p.ring(8, 12, 3, 1.5, CREAM)
    foot_plate(p, 2, 12, 96, BERRY, 4)
    return g


def bubble():
    g, p = canvas(F, "bubble")
    p.circle(22, 22, 21, alpha("#bfefff", 0.42))
    p.ring(22, 22, 20, 2, alpha(WHITE, 0.8))
    p.ellipse(15, 13, 6, 4, alpha(WHITE, 0.9))
    p.circle(30, 31, 2, alpha(WHITE, 0.7))
    p.arc(22, 22, 16, 20, 80, alpha(WHITE, 0.45), 1.5)
    return g


def terrace():
    """132 x 108: a raised sweet-shop terrace; its deck, 2 below the top, carries a hopper and a jar."""
    g, p = canvas(F, "terrace")
    p.part(lambda q: q.rect(6, 8, 120, 98, "#f0b4c8"), shade=SH2)
    for y in range(16, 104, 9):
        p.rect(7, y, 118, 1, "#d98bb4")
        for x in range(10 + (y // 9) % 2 * 8, 124, 16):
            p.rect(x, y - 8, 1, 8, "#d98bb4")
    for x in (18, 70):
        p.part(lambda q, x=x: (q.rect(x, 40, 40, 66, "#8a4a6a"), q.ellipse(x + 20, 40, 20, 14, "#8a4a6a", 180, 360)), shade=None)
        p.rect(x + 6, 54, 28, 14, "#fff2b8")
        p.rect(x + 19, 54, 2, 14, "#8a4a6a")
        p.part(lambda q, x=x: q.rect(x + 4, 84, 32, 6, CARAMEL), shade=SH)
    p.part(lambda q: q.rect(0, 0, 132, 8, CARAMEL), shade=SH)
    p.rect(0, 0, 132, 2, "#ffd8a8")
    for x in range(4, 130, 8):
        p.rect(x, 4, 4, 2, CARAMEL_DK)
    return g


def hopper():
    """44 x 44: a glass candy hopper on legs; its spout at the lower left (3, 35) lets candies drop."""
    g, p = canvas(F, "hopper")
    for x in (10, 34):
        p.part(lambda q, x=x: q.rect(x, 30, 3, 14, GOLD), shade=SH)
    p.part(lambda q: q.poly([(6, 4), (40, 4), (40, 24), (14, 30), (6, 30)], alpha("#e0f6ff", 0.6)), outline="#5a6a9a")
    for i in range(18):
        x, y = 9 + (i * 7) % 29, 12 + (i * 5) % 14
        p.circle(x, y, 2, GOODS[i % 5])
    p.part(lambda q: q.rect(1, 28, 10, 6, ROSE), shade=SH)
    p.part(lambda q: q.rect(4, 0, 38, 5, BERRY), shade=SH)
    p.rect(8, 7, 1, 16, alpha(WHITE, 0.8))
    return g


def jar():
    g, p = canvas(F, "jar")
    p.part(lambda q: q.rect(5, 1, 14, 5, BERRY), shade=SH)
    p.part(lambda q: q.blob([(3, 8), (21, 8), (22, 36), (12, 41), (2, 36)], alpha("#d8f4ff", 0.55)), outline="#5a6a9a")
    for i, (x, y) in enumerate(((7, 33), (13, 35), (17, 30), (9, 27), (15, 24), (6, 20), (12, 17), (18, 19))):
        p.circle(x, y, 2.2, GOODS[i % 5])
    p.rect(5, 11, 1, 16, alpha(WHITE, 0.8))
    p.part(lambda q: q.rect(7, 6, 10, 2, GOLD), shade=None)
    return g


def sign():
    g, p = canvas(F, "sign")
    p.part(lambda q: q.rect(12, 18, 4, 32, WOOD), shade=SH)
    p.part(lambda q: q.rect(1, 2, 26, 18, CREAM), shade=SH2)
    p.rect(1, 2, 26, 3, ROSE)
    p.part(lambda q: (q.circle(7, 12, 3, ROSE), q.rect(12, 9, 11, 2, BERRY), q.rect(12, 13, 8, 2, BERRY)), outline=None)
    foot_plate(p, 8, 12, 50, WOOD_DK, 3)
    return g


def scale_body():
    """32 x 122: the scale's column; its pivot at (16, 17) is where the beam is hung."""
    g, p = canvas(F, "scale_body")
    p.part(lambda q: q.rect(13, 14, 6, 100, GOLD), shade=SH2)
    for y in range(28, 110, 14):
        p.rect(13, y, 6, 2, GOLD_DK)
    p.part(lambda q: q.circle(16, 17, 6, GOLD), shade=SH2)
    p.part(lambda q: q.circle(16, 17, 2.5, BERRY), shade=None)
    p.part(lambda q: q.poly([(16, 0), (20, 8), (12, 8)], ROSE), shade=SH)
    p.part(lambda q: q.poly([(2, 121), (30, 121), (25, 110), (7, 110)], BERRY), shade=SH2)
    p.rect(9, 113, 14, 2, GOLD)
    return g


def scale_beam():
    g, p = canvas(F, "scale_beam")
    p.part(lambda q: (q.poly([(2, 9), (80, 5), (158, 9), (158, 14), (80, 17), (2, 14)], GOLD), q.circle(80, 11, 7, GOLD_DK)), shade=SH)
    for x in (4, 156):
        p.part(lambda q, x=x: q.circle(x, 11, 3, CREAM), shade=None)
    p.circle(80, 11, 3, BERRY)
    for x in range(14, 150, 12):
        if abs(x - 80) > 9:
            p.rect(x, 10, 2, 2, GOLD_DK)
    return g


def scale_pan():
    """60 x 56: a hanging pan; its dish top (49 below the hook) is what weights and the heroine rest on."""
    g, p = canvas(F, "scale_pan")
    for x0 in (5, 55):
        p.line(30, 2, x0, 48, GOLD_DK, 1, cap=False)
    p.part(lambda q: q.circle(30, 2, 2, GOLD_DK), shade=None)
    p.part(lambda q: q.ellipse(30, 49, 28, 7, GOLD, 0, 180), shade=SH2)
    p.part(lambda q: q.rect(1, 48, 58, 2, light(GOLD, 0.4)), outline=None)
    return g


def caramel():
    """28 x 26: the 3-unit caramel weight, a wrapped caramel block with twisted ends."""
    g, p = canvas(F, "caramel")
    for side in (-1, 1):
        x = 14 + side * 11
        p.part(lambda q, x=x, side=side: q.poly([(x - side * 2, 12), (x + side * 3, 7), (x + side * 3, 19)], "#ffe0a8"), shade=SH)
    p.part(lambda q: q.blob([(5, 8), (23, 8), (24, 24), (4, 24)], CARAMEL, 0.25, 3), shade=SH2)
    p.rect(7, 11, 14, 2, "#ffb86a")
    p.rect(7, 19, 14, 1, CARAMEL_DK)
    p.part(lambda q: q.rect(11, 13, 6, 5, CREAM), outline=None)
    p.rect(13, 14, 2, 3, CARAMEL_DK)
    return g


def sugar():
    g, p = canvas(F, "sugar")
    p.part(lambda q: q.rect(1, 2, 14, 13, "#fff0f6"), shade=SH)
    p.rect(4, 5, 2, 2, "#ffc0dc")
    p.rect(9, 9, 2, 2, "#c8f0ff")
    p.rect(10, 4, 2, 1, LEMON)
    return g


def gate_frame():
    """102 x 130: the shutter's frame; the roll box on top, the opening (74 x 80) from (14, 50)."""
    g, p = canvas(F, "gate_frame")
    for x in (2, 88):
        p.part(lambda q, x=x: q.rect(x, 38, 12, 90, "#f3b6d2"), shade=SH2)
        for y in range(46, 126, 10):
            p.rect(x + 2, y, 8, 1, "#d98bb4")
    p.part(lambda q: (q.rect(0, 20, 102, 30, ROSE_DK), q.ellipse(51, 20, 51, 10, ROSE, 180, 360)), shade=SH2)
    p.part(lambda q: q.rect(8, 26, 86, 18, "#f07aa8"), shade=SH)
    for x in range(10, 94, 8):
        p.rect(x, 30, 4, 10, "#ff9fc4")
    p.part(lambda q: q.rect(26, 6, 50, 12, CREAM), shade=SH)
    for i, c in enumerate(GOODS[:4]):
        p.circle(34 + i * 11, 12, 2.5, c)
    p.part(lambda q: (q.rect(0, 124, 16, 6, BERRY), q.rect(86, 124, 16, 6, BERRY)), shade=SH)
    p.rect(14, 50, 74, 2, PLUM)
    return g


def shutter():
    """74 x 80: the roll-up shutter; drawn wholly inside its frame's opening."""
    g, p = canvas(F, "shutter")
    bands(g, 0, 0, 74, 80, ["#ffd0e4", "#f7a6c8", "#e48ab2"])
    for y in range(0, 80, 6):
        p.rect(0, y, 74, 1, "#c0609a")
        p.rect(0, y + 1, 74, 1, "#fff0f6")
    p.part(lambda q: q.rect(0, 72, 74, 8, BERRY), shade=SH)
    p.part(lambda q: q.rect(30, 74, 14, 3, GOLD), shade=None)
    p.rect(0, 0, 1, 80, "#8a3a6a")
    p.rect(73, 0, 1, 80, "#8a3a6a")
    return g


def key_post():
    """72 x 200: a tall candy post with an arm; the key's string hangs from (64, 56)."""
    g, p = canvas(F, "key_post")
    lollipop_post(p, 12, 24, 194, 7)
    p.part(lambda q: q.rect(6, 50, 62, 5, WOOD), shade=SH)
    p.line(14, 86, 44, 55, WOOD_DK, 3)
    p.part(lambda q: q.circle(12, 18, 10, MINT), shade=SH2)
    p.ring(12, 18, 5, 2, CREAM)
    p.part(lambda q: q.circle(64, 56, 2.5, GOLD), shade=SH)
    foot_plate(p, 2, 22, 200, BERRY, 6)
    return g


def key():
    g, p = canvas(F, "key")
    p.circle(11, 12, 10, alpha(LEMON, 0.25))
    def shape(q):
        q.ring(11, 7, 5, 3.5, GOLD)
        q.rect(9.5, 11, 3.5, 16, GOLD)
        q.rect(13, 20, 5, 2.5, GOLD)
        q.rect(13, 24, 4, 2.5, GOLD)
    p.part(shape, shade=SH)
    p.rect(8, 3, 3, 1, LEMON)
    p.rect(10, 13, 1, 10, LEMON)
    return g


def chest_picture(opened):
    g, p = canvas(F, "chest_open" if opened else "chest")
    y0 = 12 if opened else 0
    if opened:
        p.part(lambda q: q.poly([(5, 2), (55, 2), (57, 16), (3, 16)], "#d2559a"), shade=SH2)
        p.rect(8, 6, 44, 8, "#6a1a48")
        for sx, sy in ((14, 6), (30, 1), (46, 7)):
            p.rect(sx, sy, 1, 4, WHITE); p.rect(sx - 1.5, sy + 1.5, 4, 1, WHITE)
    else:
        p.part(lambda q: (q.ellipse(30, 18, 27, 14, "#d2559a", 180, 360), q.rect(3, 14, 54, 6, "#d2559a")), shade=SH2)
    p.part(lambda q: q.rect(3, y0 + 20, 54, 27, BERRY), shade=SH2)
    if opened:
        p.rect(5, y0 + 14, 50, 7, "#5a1a40")
        for i in range(9):
            p.part(lambda q, i=i: q.circle(8 + i * 5.5, y0 + 18 - (i % 2) * 2, 3, (LEMON, ROSE, MINT, GOLD, SKYBLUE)[i % 5]), shade=SH)
    for x in (10, 46):
        p.part(lambda q, x=x: q.rect(x, y0 + (20 if opened else 6), 5, 27 if opened else 41, GOLD), shade=SH)
    p.part(lambda q: q.rect(3, y0 + 19, 54, 3, GOLD), shade=None)
    p.part(lambda q: q.rect(25, y0 + 22, 10, 11, GOLD), shade=SH)
    p.rect(29, y0 + 25, 2, 5, PLUM)
    p.part(lambda q: q.rect(1, 45, 58, 3, "#7a3f63"), outline=None)
    return g


def lantern():
    """20 x 114: a lamp post with a glowing sweet lantern at its top."""
    g, p = canvas(F, "lantern")
    p.circle(10, 14, 10, alpha(LEMON, 0.3))
    p.part(lambda q: q.rect(8, 22, 4, 86, "#5a3a6a"), shade=SH)
    for y in (40, 70):
        p.part(lambda q, y=y: q.rect(6, y, 8, 3, "#7a5a8a"), shade=None)
    p.part(lambda q: q.poly([(4, 8), (16, 8), (15, 21), (5, 21)], LEMON), shade=SH)
    p.rect(8, 11, 4, 7, "#fffbe0")
    p.part(lambda q: q.poly([(2, 8), (10, 2), (18, 8)], BERRY), shade=SH)
    p.part(lambda q: q.rect(4, 21, 12, 3, BERRY), shade=None)
    foot_plate(p, 3, 14, 114, "#5a3a6a", 6)
    return g


def bunting():
    g, p = canvas(F, "bunting")
    sag = lambda x: 2 + 6 * math.sin(x / 231 * math.pi)  # noqa: E731
    p.polyline([(x, sag(x)) for x in range(0, 233, 6)], "#8a4a6a", 1.0)
    for k, x in enumerate(range(6, 228, 12)):
        y = sag(x)
        p.part(lambda q, x=x, y=y, c=GOODS[k % 5]: q.poly([(x - 5, y), (x + 5, y), (x, y + 14)], c), shade=SH)
    return g


def rope():
    g, _ = canvas(F, "rope")
    for x in range(64):
        for y in range(2):
            g.put(x, y, m.rgba("#c89a6a" if (x + y * 2) % 4 < 2 else "#8a5a3a"))
    return g


def candy():
    g, p = canvas(F, "candy")
    p.part(lambda q: (q.circle(4.5, 4.5, 3.2, WHITE), q.poly([(0, 2.5), (2, 4.5), (0, 6.5)], WHITE), q.poly([(9, 2.5), (7, 4.5), (9, 6.5)], WHITE)),
           shade=None, outline=None)
    p.line(3, 3, 6, 6, ROSE, 1, cap=False)
    return g


def main():
    write_all(F, {
        "stall": stall, "wheel_stand": wheel_stand, "wheel": wheel, "crate": crate, "awning": awning, "pole": pole,
        "bubble": bubble, "terrace": terrace, "hopper": hopper, "jar": jar, "sign": sign, "scale_body": scale_body,
        "scale_beam": scale_beam, "scale_pan": scale_pan, "caramel": caramel, "sugar": sugar, "gate_frame": gate_frame,
        "shutter": shutter, "key_post": key_post, "key": key, "chest": lambda: chest_picture(False),
        "chest_open": lambda: chest_picture(True), "lantern": lantern, "bunting": bunting, "rope": rope, "candy": candy,
    })


if __name__ == "__main__":
    main()
