#!/usr/bin/env python3
"""Draws the pictures of the full-stage prototype (step 3) that the K1 folder does not hold, into
game_assets/ch4_2_v3_step3/: the tram yard, prism arcade, roof garden and canal props, the opened
chest, the rope the effects cut their pieces from, and the pit water.

    python3 content-src/art/market/make_step3.py      (from the repository root)"""
import math

from city42 import (STEP3, canvas, write_all, m, alpha, mix, dark, light, bands, PLUM, CREAM, WHITE, ROSE, ROSE_DK,
                    MINT, MINT_DK, LEMON, GOLD, GOLD_DK, CARAMEL, CARAMEL_DK, WOOD, WOOD_DK, SKYBLUE, LILAC, BERRY,
                    SH, SH2, IRON, IRON_DK, TEAL, LEAF, LEAF_DK, WATER, WATER_DK, AMBER, wheel_spokes, gear_shape,
                    crate_box, planter_box, sprouts, water_band, stripes_rect, scallops, lollipop_post, foot_plate,
                    glass_case, crescent)

F = STEP3


def rope():
    g, p = canvas(F, "rope")
    for x in range(64):
        for y in range(4):
            c = "#c89a6a" if (x + y) % 4 < 2 else "#8a5a3a"
            g.put(x, y, m.rgba(c))
    return g


def chest_open():
    g, p = canvas(F, "chest_open")
    p.part(lambda q: q.poly([(3, 2), (31, 2), (32, 12), (2, 12)], "#d2559a"), shade=SH)
    p.rect(5, 5, 24, 6, "#7a2a5a")
    p.part(lambda q: q.rect(2, 19, 30, 15, BERRY), shade=SH2)
    p.rect(4, 15, 26, 5, "#5a1a40")
    for i, c in enumerate((LEMON, ROSE, MINT, GOLD, SKYBLUE)):
        p.part(lambda q, i=i, c=c: q.circle(7 + i * 5, 17 - (i % 2), 2.5, c), shade=SH)
    for x in (6, 26):
        p.part(lambda q, x=x: q.rect(x, 19, 3, 15, GOLD), shade=SH)
    p.part(lambda q: q.rect(2, 18, 30, 2, GOLD), shade=None)
    for sx, sy in ((10, 8), (17, 4), (24, 9)):
        p.rect(sx, sy, 1, 3, alpha(WHITE, 0.9)); p.rect(sx - 1, sy + 1, 3, 1, alpha(WHITE, 0.9))
    return g


def c2_station_fan():
    g, p = canvas(F, "c2_station_fan")
    p.part(lambda q: q.circle(20, 20, 19, alpha(SKYBLUE, 0.35)), outline=None)
    for k in range(4):
        a = k * math.pi / 2 + 0.4
        pts = [(20, 20), (20 + 17 * math.cos(a - 0.35), 20 + 17 * math.sin(a - 0.35)), (20 + 18 * math.cos(a + 0.2), 20 + 18 * math.sin(a + 0.2))]
        p.part(lambda q, pts=pts, k=k: q.poly(pts, (MINT, ROSE)[k % 2]), shade=SH)
    p.part(lambda q: q.ring(20, 20, 18, 2, IRON), shade=SH)
    p.part(lambda q: q.circle(20, 20, 4, GOLD), shade=SH)
    return g


def c2_tram_bell():
    g, p = canvas(F, "c2_tram_bell")
    p.part(lambda q: q.rect(2, 1, 20, 3, WOOD), shade=SH)
    p.line(12, 4, 12, 7, IRON, 1)
    p.part(lambda q: q.poly([(6, 20), (8, 9), (12, 7), (16, 9), (18, 20), (21, 23), (3, 23)], GOLD), shade=SH2)
    p.rect(9, 11, 1, 8, alpha(WHITE, 0.8))
    p.part(lambda q: q.circle(12, 25, 2.2, GOLD_DK), shade=None)
    return g


def rail_tile():
    g, p = canvas(F, "rail_tile")
    for x in range(4, 128, 16):
        p.part(lambda q, x=x: q.rect(x, 5, 10, 4, WOOD), shade=SH)
    p.part(lambda q: q.rect(0, 2, 128, 2, "#c8c0e0"), shade=SH)
    p.rect(0, 2, 128, 1, WHITE)
    return g


def tram_body(p, w, h, x0=0, y0=0, wheel_gap=True):
    """A candy tram: a rounded roof with a pole, a rose body with a cream window band and a
    mint skirt; wheels below, the right one left out for the balloon wheel."""
    def body(q):
        q.rect(x0 + 2, y0 + h * 0.22, w - 4, h * 0.58, "#f07aa8")
        q.ellipse(x0 + w / 2, y0 + h * 0.24, w / 2 - 2, h * 0.12, "#f7c8dc", 180, 360)
    p.part(body, shade=SH2)
    p.part(lambda q: q.rect(x0 + 4, y0 + h * 0.3, w - 8, h * 0.24, CREAM), shade=SH)
    n = max(3, int(w / 22))
    ww = (w - 8) / n
    for k in range(n):
        p.part(lambda q, k=k: q.rect(x0 + 6 + k * ww, y0 + h * 0.32, ww - 4, h * 0.19, alpha(SKYBLUE, 0.8)), outline=PLUM)
        p.rect(x0 + 7 + k * ww, y0 + h * 0.33, 1, h * 0.1, alpha(WHITE, 0.9))
    p.part(lambda q: q.rect(x0 + 2, y0 + h * 0.66, w - 4, h * 0.14, MINT), shade=SH)
    for xx in range(int(x0 + 6), int(x0 + w - 4), 8):
        p.rect(xx, y0 + h * 0.71, 3, 2, WHITE)
    p.line(x0 + w * 0.45, y0 + h * 0.13, x0 + w * 0.62, y0, IRON_DK, 1)
    p.rect(x0 + w * 0.55, y0, w * 0.14, 1.5, IRON_DK)


def c2_tram():
    g, p = canvas(F, "c2_tram")
    tram_body(p, 136, 68, 0, -4)
    for cx in (20, 44, 78):
        wheel_spokes(p, cx, 56, 7, IRON, GOLD, 6)
    p.part(lambda q: q.rect(104, 51, 30, 3, IRON_DK), shade=None)
    return g


def rail_switch():
    g, p = canvas(F, "rail_switch")
    p.part(lambda q: q.rect(4, 28, 28, 6, IRON), shade=SH)
    p.line(18, 30, 26, 6, IRON_DK, 2.5)
    p.part(lambda q: q.circle(26, 6, 4, ROSE), shade=SH)
    p.part(lambda q: q.rect(8, 20, 8, 9, LEMON), shade=SH)
    p.rect(10, 23, 4, 2, PLUM)
    return g


def stall_c():
    return m.stall(84, 62, (LEMON, CREAM), "#8a6ab8", (ROSE, MINT, SKYBLUE, LEMON))


def battery():
    g, p = canvas(F, "battery")
    p.part(lambda q: q.rect(5, 1, 6, 3, GOLD), shade=SH)
    p.part(lambda q: q.rect(2, 4, 12, 19, MINT), shade=SH2)
    p.part(lambda q: q.rect(2, 4, 12, 6, ROSE), outline=None)
    p.poly([(9, 11), (5, 17), (8, 17), (7, 21), (11, 15), (8, 15)], LEMON)
    return g


def elevator():
    g, p = canvas(F, "elevator")
    p.part(lambda q: q.rect(1, 2, 66, 8, "#c9a0e0"), shade=SH2)
    p.rect(1, 2, 66, 2, CREAM)
    for x in range(4, 66, 8):
        p.line(x, 10, x + 4, 18, IRON, 1)
        p.line(x + 8, 10, x + 4, 18, IRON, 1)
    p.part(lambda q: q.rect(1, 17, 66, 2, IRON), shade=None)
    return g


def prism_shape(p, cx, top, w, h, glow=True):
    if glow:
        p.part(lambda q: q.ellipse(cx, top + h * 0.5, w * 0.62, h * 0.6, alpha("#fff6c0", 0.3)), outline=None)
    faces = [((cx - w / 2, top + h * 0.35), (cx, top), (cx, top + h)), ((cx, top), (cx + w / 2, top + h * 0.35), (cx, top + h)),
             ((cx - w / 2, top + h * 0.35), (cx, top + h), (cx - w * 0.18, top + h * 0.62))]
    cols = ("#c8b0ff", "#9fe8ff", "#ffc0e0")
    for f, c in zip(faces, cols):
        p.part(lambda q, f=f, c=c: q.poly(list(f), alpha(c, 0.9)), outline=None)
    p.part(lambda q: q.poly([(cx - w / 2, top + h * 0.35), (cx, top), (cx + w / 2, top + h * 0.35), (cx, top + h)], alpha(WHITE, 0.0)), outline="#5a4a9a")
    p.line(cx - w * 0.25, top + h * 0.2, cx - w * 0.08, top + h * 0.08, alpha(WHITE, 0.95), 1)


def prism():
    g, p = canvas(F, "prism")
    p.line(20, 0, 20, 6, IRON, 1)
    prism_shape(p, 20, 6, 30, 40)
    return g


def crystal_step():
    g, p = canvas(F, "crystal_step")
    p.part(lambda q: q.poly([(2, 2), (38, 2), (34, 12), (6, 12)], alpha("#b8d8ff", 0.9)), shade=SH, outline="#5a4a9a")
    for x in (10, 20, 30):
        p.line(x, 3, x - 3, 11, alpha(WHITE, 0.7), 1)
    p.rect(4, 2, 32, 1, WHITE)
    return g


def cake_stand():
    g, p = canvas(F, "cake_stand")
    p.part(lambda q: (q.rect(25, 14, 6, 50, GOLD), q.poly([(14, 67), (42, 67), (34, 60), (22, 60)], GOLD)), shade=SH)
    p.part(lambda q: q.ellipse(28, 8, 27, 4, CREAM), shade=SH)
    for i, (x, c) in enumerate(((10, ROSE), (22, MINT), (34, LEMON), (46, LILAC))):
        p.part(lambda q, x=x, c=c: (q.ellipse(x, 3, 5, 3, c, 180, 360), q.rect(x - 5, 3, 10, 2, c)), shade=SH)
    return g


def c3_mirror_right():
    g, p = canvas(F, "c3_mirror_right")
    p.part(lambda q: (q.rect(11, 24, 3, 6, GOLD), q.rect(5, 29, 14, 3, BERRY)), shade=SH)
    p.part(lambda q: q.ellipse(12, 14, 10, 12, ROSE), shade=SH2)
    p.part(lambda q: q.ellipse(12, 14, 7, 9, "#dff4ff"), outline=None)
    p.line(9, 9, 14, 6, WHITE, 1)
    p.line(8, 14, 12, 11, alpha(WHITE, 0.7), 1)
    return g


def moon_shape(p, cx, cy, r, col="#7fb8ff"):
    crescent(p, cx, cy, r, col)


def moon():
    g, p = canvas(F, "moon")
    moon_shape(p, 9, 12, 9)
    p.rect(4, 9, 1, 4, WHITE)
    return g


def water_tank():
    g, p = canvas(F, "water_tank")
    for x in (8, 42):
        p.part(lambda q, x=x: q.rect(x, 50, 4, 26, IRON), shade=SH)
    p.part(lambda q: (q.rect(3, 12, 46, 40, "#8fd8ff"), q.ellipse(26, 12, 23, 8, "#b8ecff", 180, 360)), shade=SH2)
    for y in (22, 34, 46):
        p.rect(3, y, 46, 2, TEAL)
    p.rect(8, 16, 2, 30, alpha(WHITE, 0.8))
    p.part(lambda q: q.rect(46, 40, 6, 4, IRON), shade=SH)
    return g


def vine_stalk(p, x0, y0, y1, w, leaves, seed=0):
    pts = [(x0 + 4 * math.sin((y - y1) / 16.0 + seed), y) for y in range(int(y1), int(y0) - 1, -6)]
    p.part(lambda q: q.polyline(pts, LEAF_DK, w), shade=SH)
    for i in range(leaves):
        y = y1 - (i + 1) * (y1 - y0) / (leaves + 1)
        x = x0 + 4 * math.sin((y - y1) / 16.0 + seed)
        side = 1 if i % 2 else -1
        p.part(lambda q, x=x, y=y, side=side: q.ellipse(x + side * 6, y, 6, 3, LEAF), shade=SH)
    p.part(lambda q: q.circle(x0 + 4 * math.sin((y0 - y1) / 16.0 + seed), y0 + 2, 3, ROSE), shade=SH)


def c4_vine():
    g, p = canvas(F, "c4_vine")
    vine_stalk(p, 20, 4, 104, 3, 8)
    p.part(lambda q: q.ellipse(20, 106, 14, 3, "#6a4030"), outline=None)
    return g


def c4_planter_lift():
    g, p = canvas(F, "c4_planter_lift")
    sprouts(p, 4, 40, 22, 18, 3)
    planter_box(p, 1, 21, 42, 9)
    return g


def c4_berry_basket():
    g, p = canvas(F, "c4_berry_basket")
    p.arc(14, 10, 10, 180, 360, WOOD_DK, 1.5)
    for i, (x, c) in enumerate(((7, ROSE), (12, BERRY), (17, ROSE), (21, LEMON), (10, MINT))):
        p.part(lambda q, x=x, c=c, i=i: q.circle(x, 10 + (i // 4) * -2, 3, c), shade=SH)
    p.part(lambda q: q.poly([(2, 11), (26, 11), (22, 23), (6, 23)], CARAMEL), shade=SH2)
    for y in (14, 18):
        p.rect(4, y, 20, 1, CARAMEL_DK)
    return g


def handwheel(p, cx, cy, r, col=ROSE):
    p.part(lambda q: q.ring(cx, cy, r - 1, 2.5, col), shade=SH)
    for k in range(4):
        a = k * math.pi / 2 + 0.4
        p.line(cx, cy, cx + (r - 1) * math.cos(a), cy + (r - 1) * math.sin(a), col, 1.5, cap=False)
    p.part(lambda q: q.circle(cx, cy, 2.5, GOLD), shade=SH)


def c4_water_valve():
    g, p = canvas(F, "c4_water_valve")
    p.part(lambda q: q.rect(11, 12, 6, 22, TEAL), shade=SH)
    foot_plate(p, 6, 16, 36, IRON)
    handwheel(p, 14, 10, 9)
    return g


def c4_bucket():
    g, p = canvas(F, "c4_bucket")
    p.arc(13, 8, 10, 180, 360, IRON, 1.2)
    p.part(lambda q: q.poly([(2, 8), (24, 8), (21, 27), (5, 27)], "#c0c8e8"), shade=SH2)
    p.rect(3, 9, 20, 2, WATER)
    p.rect(4, 16, 18, 1, IRON)
    return g


def gear():
    g, p = canvas(F, "gear")
    gear_shape(p, 12, 12, 11, MINT)
    return g


def bridge_half(right):
    g, p = canvas(F, "c5_bridge_right" if right else "c5_bridge_left")
    w, h = 72, 36
    top = lambda x: (h - 9) + (2 - (h - 9)) * (x / w)  # noqa: E731 (deck rising to the right)

    def deck(q):
        q.poly([(1, top(1)), (w - 1, top(w - 1)), (w - 1, top(w - 1) + 6), (1, top(1) + 6)], "#f6d69a")
    p.part(deck, shade=SH)
    for x in range(4, w - 2, 8):
        p.line(x, top(x), x, top(x) + 6, CARAMEL_DK, 1, cap=False)
    def girder(q):
        q.poly([(3, top(3) + 6), (w - 2, top(w - 2) + 6), (w - 2, top(w - 2) + 12), (3, min(h - 1, top(3) + 9))], "#f0b4c8")
    p.part(girder, shade=SH)
    for x in range(6, w - 6, 8):
        p.line(x, top(x) + 7, x + 4, top(x + 4) + 10.5, ROSE_DK, 1, cap=False)
    p.rect(0, top(0) - 1, 2, 8, BERRY)
    if right:
        return g.flipped()
    return g


def c5_cargo_boat():
    g, p = canvas(F, "c5_cargo_boat")
    p.part(lambda q: q.poly([(1, 8), (47, 8), (41, 18), (6, 18)], TEAL), shade=SH2)
    p.rect(2, 9, 44, 2, CREAM)
    for x in (10, 20, 30):
        crate_box(p, x, 1, 8, 7, WOOD)
    return g


def waterwheel():
    g, p = canvas(F, "waterwheel")
    wheel_spokes(p, 20, 20, 18, WOOD, GOLD, 8, WOOD_DK, 3)
    for k in range(8):
        a = k * math.pi / 4
        p.part(lambda q, a=a: q.rect(20 + 16 * math.cos(a) - 2, 20 + 16 * math.sin(a) - 2, 4, 4, CARAMEL), outline=PLUM)
    return g


def c5_sluice_key():
    g, p = canvas(F, "c5_sluice_key")
    p.part(lambda q: (q.ring(10, 6, 4, 3, GOLD), q.rect(9, 9, 3, 10, GOLD), q.rect(12, 14, 3, 2, GOLD)), shade=SH)
    p.part(lambda q: q.ellipse(10, 22, 9, 5, ROSE), shade=SH2)
    p.rect(2, 22, 16, 1, CREAM)
    return g


def crane():
    g, p = canvas(F, "crane")
    p.part(lambda q: q.rect(26, 20, 10, 84, "#f0b4c8"), shade=SH2)
    for y in range(24, 100, 10):
        p.line(27, y, 35, y + 8, ROSE_DK, 1, cap=False)
    p.part(lambda q: q.rect(4, 14, 92, 8, LEMON), shade=SH)
    for x in range(8, 92, 8):
        p.line(x, 15, x + 4, 21, GOLD_DK, 1, cap=False)
    p.part(lambda q: q.rect(4, 22, 16, 14, "#8a6ab8"), shade=SH)
    p.part(lambda q: q.rect(22, 42, 18, 16, CREAM), shade=SH)
    p.circle(35, 50, 5, PLUM)
    p.circle(35, 50, 2, IRON)
    foot_plate(p, 18, 26, 108, BERRY, 5)
    p.line(82, 22, 82, 28, IRON_DK, 1)
    return g


def c5_cargo_crate():
    g, p = canvas(F, "c5_cargo_crate")
    crate_box(p, 1, 2, 30, 27, "#8a6ab8", LEMON)
    p.part(lambda q: q.rect(10, 0, 12, 3, GOLD), shade=SH)
    return g


def water_tile():
    g, p = canvas(F, "water_tile")
    water_band(g, p, 0, 0, 64, 40, 3, tile=64)
    return g


def main():
    write_all(F, {
        "rope": rope, "chest_open": chest_open, "c2_station_fan": c2_station_fan, "c2_tram_bell": c2_tram_bell,
        "rail_tile": rail_tile, "c2_tram": c2_tram, "rail_switch": rail_switch, "stall_c": stall_c, "battery": battery,
        "elevator": elevator, "prism": prism, "crystal_step": crystal_step, "cake_stand": cake_stand,
        "c3_mirror_right": c3_mirror_right, "moon": moon, "water_tank": water_tank, "c4_vine": c4_vine,
        "c4_planter_lift": c4_planter_lift, "c4_berry_basket": c4_berry_basket, "c4_water_valve": c4_water_valve,
        "c4_bucket": c4_bucket, "gear": gear, "c5_bridge_left": lambda: bridge_half(False),
        "c5_bridge_right": lambda: bridge_half(True), "c5_cargo_boat": c5_cargo_boat, "waterwheel": waterwheel,
        "c5_sluice_key": c5_sluice_key, "crane": crane, "c5_cargo_crate": c5_cargo_crate, "water_tile": water_tile,
    })


if __name__ == "__main__":
    main()
