#!/usr/bin/env python3
"""Draws the screen dressing of regions K2 to K5 (step 3d) into game_assets/ch4_2_v3d/: the tram
stop furniture (ticket booth, flower cart, timetable, luggage, bench, signal, clock, platform),
the arcade's salon pieces (portal, round and low showcases, columns, cake tables, jewel stands,
a ribbon garland and a chandelier), the roof garden's (trellis fan, workbench, seed sacks, herb
beds, fence, berry rack, cistern, pipe run) and the canal's (quay rail, pier, mooring post, water
plants, waterfall, barrels, the open boat) and the canal water, 192 x 80 and seamless from side
to side so its tiles can drift.

    python3 content-src/art/market/make_3d.py      (from the repository root)"""
import math

from city42 import (D3, canvas, write_all, m, alpha, mix, dark, light, bands, PLUM, CREAM, WHITE, ROSE, ROSE_DK,
                    MINT, MINT_DK, LEMON, GOLD, GOLD_DK, CARAMEL, CARAMEL_DK, WOOD, WOOD_DK, SKYBLUE, LILAC, BERRY,
                    SH, SH2, IRON, IRON_DK, TEAL, LEAF, LEAF_DK, WATER, WATER_DK, WATER_LT, AMBER,
                    wheel_spokes, crate_box, planter_box, sprouts, water_band, stripes_rect, scallops,
                    lollipop_post, iron_post, foot_plate, glass_case, candy_ball)

F = D3
GOODS = (ROSE, MINT, LEMON, SKYBLUE, LILAC)
WALL = "#f3c6dc"


def flower(p, x, y, c, r=2.2):
    p.part(lambda q: [q.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.8, c) for a in (0, 1.26, 2.51, 3.77, 5.03)], outline=PLUM)
    p.circle(x, y, r * 0.5, GOLD)


# -- K2 ---------------------------------------------------------------------------------------------

def k2_ticket():
    g, p = canvas(F, "k2_ticket")
    p.part(lambda q: q.rect(3, 14, 34, 46, "#c9a0e0"), shade=SH2)
    p.part(lambda q: q.poly([(0, 16), (20, 2), (40, 16)], MINT), shade=SH)
    scallops(p, 1, 16, 38, (MINT, CREAM), 6, 3)
    p.part(lambda q: q.rect(8, 22, 24, 14, alpha(SKYBLUE, 0.85)), outline=PLUM)
    p.rect(10, 24, 1, 8, WHITE)
    p.part(lambda q: q.rect(6, 36, 28, 4, CARAMEL), shade=SH)
    p.part(lambda q: q.rect(12, 44, 16, 8, CREAM), shade=SH)
    p.rect(15, 47, 10, 2, BERRY)
    p.part(lambda q: q.rect(1, 56, 38, 4, BERRY), shade=None)
    return g


def k2_flower_cart():
    g, p = canvas(F, "k2_flower_cart")
    p.part(lambda q: q.rect(4, 16, 48, 14, WOOD), shade=SH2)
    for x in range(6, 50, 8):
        p.rect(x, 18, 1, 10, WOOD_DK)
    for i in range(10):
        flower(p, 7 + i * 4.6, 12 - (i % 3) * 2, GOODS[i % 5], 2.2)
    for i in range(6):
        p.part(lambda q, i=i: q.ellipse(8 + i * 8, 15, 4, 2, LEAF), outline=None)
    wheel_spokes(p, 14, 33, 6, WOOD_DK, GOLD, 6)
    wheel_spokes(p, 42, 33, 6, WOOD_DK, GOLD, 6)
    p.line(52, 18, 55, 6, WOOD_DK, 1.5)
    return g


def k2_timetable():
    """48 x 64: a stop sign on a post; its cream board at the top takes a written line."""
    g, p = canvas(F, "k2_timetable")
    p.part(lambda q: q.rect(22, 20, 4, 42, IRON), shade=SH)
    foot_plate(p, 16, 16, 64, BERRY, 3)
    p.part(lambda q: q.rect(1, 4, 46, 16, CREAM), shade=SH2)
    p.part(lambda q: q.rect(1, 1, 46, 4, ROSE), shade=SH)
    p.part(lambda q: q.rect(8, 24, 32, 18, "#5a4a7a"), shade=SH)
    for y in (27, 31, 35, 39):
        p.rect(11, y, 26, 1, alpha(LEMON, 0.8))
    return g


def k2_luggage():
    """44 x 40: stacked suitcases; the top case's lid (18 below the top) is a surface."""
    g, p = canvas(F, "k2_luggage")
    p.part(lambda q: q.rect(2, 20, 40, 20, "#c8782e"), shade=SH2)
    p.rect(2, 28, 40, 2, CARAMEL_DK)
    for x in (10, 32):
        p.rect(x, 20, 3, 20, "#8a4a2a")
    p.part(lambda q: q.rect(8, 8, 28, 12, ROSE), shade=SH2)
    p.rect(8, 13, 28, 2, ROSE_DK)
    p.part(lambda q: q.rect(17, 3, 10, 6, alpha(WHITE, 0.0)), outline=WOOD_DK)
    p.part(lambda q: q.rect(30, 0, 10, 8, MINT), shade=SH)
    p.rect(12, 24, 6, 3, LEMON)
    return g


def k2_bench():
    """56 x 34: a station bench; the seat (20 below the top) is a surface."""
    g, p = canvas(F, "k2_bench")
    for x in (6, 46):
        p.part(lambda q, x=x: q.rect(x, 2, 4, 32, IRON), shade=SH)
    for y in (4, 11):
        p.part(lambda q, y=y: q.rect(2, y, 52, 5, "#f07aa8"), shade=SH)
    p.part(lambda q: q.rect(0, 20, 56, 5, "#f07aa8"), shade=SH2)
    p.rect(0, 20, 56, 1, "#ffd0e4")
    return g


def k2_signal():
    g, p = canvas(F, "k2_signal")
    p.part(lambda q: q.rect(8, 26, 4, 62, IRON), shade=SH)
    foot_plate(p, 2, 16, 90, BERRY, 4)
    p.part(lambda q: q.rect(2, 2, 16, 28, "#3a2a5a"), shade=SH)
    for y, c in ((8, "#ff6a8a"), (16, LEMON), (24, "#7af0b0")):
        p.circle(10, y, 3, c)
    p.circle(10, 24, 5, alpha("#7af0b0", 0.3))
    return g


def k2_clock():
    g, p = canvas(F, "k2_clock")
    lollipop_post(p, 12, 26, 96, 5, CREAM, MINT_DK)
    foot_plate(p, 4, 16, 100, BERRY, 4)
    p.part(lambda q: q.circle(12, 13, 11, ROSE), shade=SH2)
    p.part(lambda q: q.circle(12, 13, 8, CREAM), outline=None)
    p.line(12, 13, 12, 7, PLUM, 1, cap=False)
    p.line(12, 13, 16, 15, PLUM, 1, cap=False)
    for k in range(4):
        a = k * math.pi / 2
        p.rect(12 + 6.5 * math.cos(a) - 0.5, 13 + 6.5 * math.sin(a) - 0.5, 1, 1, PLUM)
    return g


def k2_perron():
    """128 x 28: a low platform; its deck (6 below the top) is a surface."""
    g, p = canvas(F, "k2_perron")
    p.part(lambda q: q.rect(2, 6, 124, 22, "#c9a0e0"), shade=SH2)
    stripes_rect(p, 2, 6, 124, 3, (LEMON, CREAM), 8)
    for r, y in enumerate(range(13, 28, 6)):
        p.rect(3, y, 122, 1, "#a07ac8")
        for x in range(6 + (r % 2) * 8, 124, 16):
            p.rect(x, y - 5, 1, 5, "#a07ac8")
    for x in (10, 116):
        p.part(lambda q, x=x: (q.rect(x, 0, 2, 6, IRON), q.circle(x + 1, 0.5, 1.5, GOLD)), shade=None)
    return g


# -- K3 ---------------------------------------------------------------------------------------------

def k3_portal():
    """180 x 160: the arcade's jewelled portal around the second prism; the middle stays open."""
    g, p = canvas(F, "k3_portal")
    for x in (2, 150):
        p.part(lambda q, x=x: (q.rect(x, 44, 28, 106, WALL), q.rect(x - 2, 150, 32, 10, BERRY), q.rect(x - 2, 40, 32, 8, GOLD)), shade=SH2)
        for y in range(56, 148, 14):
            p.part(lambda q, x=x, y=y: q.poly([(x + 14, y), (x + 20, y + 6), (x + 14, y + 12), (x + 8, y + 6)], LILAC), shade=SH)
    def top(q):
        outer = [(0, 48)] + [(90 - 90 * math.cos(a / 24 * math.pi), 48 - 46 * math.sin(a / 24 * math.pi)) for a in range(25)] + [(180, 48)]
        inner = [(30, 48)] + [(90 - 60 * math.cos(a / 24 * math.pi), 48 - 32 * math.sin(a / 24 * math.pi)) for a in range(25)] + [(150, 48)]
        q.polys([outer, inner], "#8a6ab8")
    p.part(top, shade=SH2)
    for k in range(11):
        a = (k + 0.5) / 11 * math.pi
        c = (SKYBLUE, ROSE, LEMON, MINT)[k % 4]
        cx, cy = 90 - 75 * math.cos(a), 48 - 39 * math.sin(a)
        p.part(lambda q, cx=cx, cy=cy, c=c: q.poly([(cx, cy - 4), (cx + 3, cy), (cx, cy + 4), (cx - 3, cy)], c), shade=SH)
    p.part(lambda q: q.circle(90, 6, 6, LEMON), shade=SH2)
    p.circle(90, 6, 2.5, WHITE)
    return g


def k3_showcase_round():
    """72 x 96: a domed showcase; the top of its base ring (24 below the top) is a surface."""
    g, p = canvas(F, "k3_showcase_round")
    p.part(lambda q: q.rect(10, 28, 52, 60, "#f6c9d8"), shade=SH2)
    glass_case(p, 12, 34, 48, 50, ROSE, BERRY)
    p.part(lambda q: q.rect(4, 24, 64, 6, GOLD), shade=SH)
    p.part(lambda q: q.ellipse(36, 24, 26, 20, alpha("#e6f8ff", 0.55), 180, 360), outline="#b4407e")
    p.part(lambda q: (q.rect(32, 12, 8, 8, "#ffe0ef"), q.circle(36, 10, 2.5, "#ff3e5e")), shade=SH)
    p.arc(36, 24, 20, 200, 250, alpha(WHITE, 0.8), 1.5)
    p.part(lambda q: q.rect(6, 88, 60, 8, BERRY), shade=SH)
    return g


def k3_showcase_low():
    """80 x 48: a low counter showcase; its top (8 below the picture's top) is a surface."""
    g, p = canvas(F, "k3_showcase_low")
    glass_case(p, 2, 10, 76, 38, "#8a6ab8", "#6a4a98", GOODS)
    p.part(lambda q: q.rect(0, 6, 80, 4, GOLD), shade=SH)
    for x in (10, 40, 70):
        p.part(lambda q, x=x: q.ellipse(x, 6, 5, 5, (ROSE, MINT, LEMON)[(x // 30) % 3], 180, 360), shade=SH)
    return g


def k3_column():
    g, p = canvas(F, "k3_column")
    p.part(lambda q: q.rect(6, 12, 16, 128, WALL), shade=SH2)
    for x in (9, 13, 17):
        p.rect(x, 14, 2, 124, "#e0a0c4")
    p.part(lambda q: (q.rect(1, 4, 26, 8, CREAM), q.ellipse(6, 8, 5, 4, CREAM), q.ellipse(22, 8, 5, 4, CREAM)), shade=SH)
    p.part(lambda q: q.rect(0, 0, 28, 4, GOLD), shade=None)
    p.part(lambda q: q.rect(2, 140, 24, 10, BERRY), shade=SH)
    return g


def k3_cake_table():
    """64 x 56: a café table with a tiered cake; the table top (34 below the top) is a surface."""
    g, p = canvas(F, "k3_cake_table")
    p.part(lambda q: (q.rect(29, 38, 6, 16, GOLD), q.rect(18, 52, 28, 4, GOLD)), shade=SH)
    p.part(lambda q: q.rect(2, 34, 60, 5, CREAM), shade=SH)
    scallops(p, 3, 39, 58, (ROSE, CREAM), 7, 3)
    p.part(lambda q: (q.rect(16, 20, 32, 14, "#f6c9a0"), q.rect(22, 8, 20, 12, "#ffe0ef")), shade=SH2)
    for k in range(6):
        p.ellipse(18 + k * 5.6, 21, 2.5, 2.5, CREAM, 0, 180)
    p.part(lambda q: q.circle(32, 5, 3, "#ff3e5e"), shade=SH)
    for x in (8, 54):
        p.part(lambda q, x=x: q.rect(x - 3, 28, 6, 6, (MINT, LILAC)[x > 30]), shade=SH)
    return g


def k3_jewel_stand():
    """36 x 44: a jewel stand; its tray (4 below the top) is a surface."""
    g, p = canvas(F, "k3_jewel_stand")
    p.part(lambda q: (q.rect(15, 8, 6, 30, GOLD), q.poly([(6, 44), (30, 44), (24, 37), (12, 37)], BERRY)), shade=SH)
    p.part(lambda q: q.ellipse(18, 5, 17, 3, CREAM), shade=SH)
    for x, c in ((8, SKYBLUE), (18, ROSE), (28, MINT)):
        p.part(lambda q, x=x, c=c: q.poly([(x, -1), (x + 3, 2), (x, 5), (x - 3, 2)], c), shade=SH)
    return g


def k3_ribbon():
    g, p = canvas(F, "k3_ribbon")
    sag = lambda x: 6 + 20 * math.sin(x / 119 * math.pi)  # noqa: E731
    p.part(lambda q: q.polyline([(x, sag(x)) for x in range(0, 121, 4)], ROSE, 3), shade=SH)
    for x in (2, 118):
        p.part(lambda q, x=x: (q.poly([(x - 6, 0), (x, 6), (x - 6, 12)], ROSE_DK), q.poly([(x + 6, 0), (x, 6), (x + 6, 12)], ROSE_DK)), shade=SH)
    for k, x in enumerate(range(14, 110, 16)):
        p.part(lambda q, x=x, k=k: q.poly([(x - 3, sag(x) + 2), (x + 3, sag(x) + 2), (x, sag(x) + 10)], GOODS[k % 5]), shade=SH)
        p.circle(x, sag(x) + 11, 1.2, alpha(WHITE, 0.9))
    return g


def k3_chandelier():
    g, p = canvas(F, "k3_chandelier")
    p.line(20, 0, 20, 60, GOLD_DK, 1)
    p.circle(20, 82, 18, alpha(LEMON, 0.18))
    p.part(lambda q: q.ellipse(20, 76, 18, 5, GOLD), shade=SH)
    for x in (4, 12, 20, 28, 36):
        p.part(lambda q, x=x: q.rect(x - 1.5, 66, 3, 8, CREAM), shade=None)
        p.circle(x, 64, 1.5, "#fff0a0")
    for x in (6, 14, 26, 34):
        p.part(lambda q, x=x: q.poly([(x, 82), (x + 2, 88), (x, 96), (x - 2, 88)], alpha("#c8e8ff", 0.9)), outline="#5a4a9a")
    p.part(lambda q: q.poly([(20, 84), (23, 91), (20, 100), (17, 91)], alpha("#ffc0e0", 0.9)), outline="#5a4a9a")
    p.part(lambda q: q.circle(20, 60, 3, GOLD), shade=SH)
    return g


# -- K4 ---------------------------------------------------------------------------------------------

def k4_trellis_fan():
    """120 x 164: a fan trellis with climbing roses; the basket's rope hangs from its hook at (60, 5)."""
    g, p = canvas(F, "k4_trellis_fan")
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        p.part(lambda q, a=a: q.line(60, 160, 60 - 62 * math.cos(a), 160 - 150 * math.sin(a), WOOD, 2.5), shade=SH)
    for r in (50, 95, 140):
        pts = [(60 - r * 0.41 * math.cos(math.pi * (0.1 + 0.8 * t / 20)), 160 - r * math.sin(math.pi * (0.1 + 0.8 * t / 20))) for t in range(21)]
        p.polyline(pts, CARAMEL, 1.5)
    p.part(lambda q: q.ellipse(60, 12, 58, 10, WOOD, 180, 360), shade=SH)
    p.part(lambda q: q.rect(2, 10, 116, 4, WOOD), shade=SH)
    p.part(lambda q: q.ring(60, 6, 2, 1.2, GOLD), outline=None)
    for x, y in ((24, 60), (94, 50), (40, 100), (84, 110), (60, 40), (30, 140), (90, 144), (60, 86)):
        p.part(lambda q, x=x, y=y: q.ellipse(x - 4, y + 3, 5, 3, LEAF), shade=SH)
        flower(p, x, y, (ROSE, "#ff9fd0", LEMON)[(x + y) % 3], 2.6)
    p.part(lambda q: q.rect(44, 156, 32, 8, LEAF_DK), shade=SH)
    return g


def k4_workbench():
    """80 x 60: a potting bench; its worktop (32 below the top) is a surface."""
    g, p = canvas(F, "k4_workbench")
    for x in (6, 70):
        p.part(lambda q, x=x: q.rect(x, 34, 5, 26, WOOD), shade=SH)
    p.part(lambda q: q.rect(8, 48, 64, 3, WOOD_DK), shade=None)
    p.part(lambda q: q.rect(0, 32, 80, 6, CARAMEL), shade=SH2)
    p.rect(0, 32, 80, 1, "#ffd8a8")
    for x, c, h in ((10, "#e7a0c6", 10), (28, "#f6d69a", 12), (58, "#a6e6d0", 9)):
        p.part(lambda q, x=x, c=c, h=h: q.poly([(x, 32 - h), (x + 12, 32 - h), (x + 10, 32), (x + 2, 32)], c), shade=SH)
        sprouts(p, x + 1, x + 11, 32 - h, 10, x)
    p.part(lambda q: q.poly([(44, 22), (52, 22), (50, 32), (46, 32)], IRON), shade=SH)
    p.line(48, 22, 55, 12, WOOD, 1.5)
    return g


def k4_seed_sacks():
    """48 x 36: seed sacks; the top sack (20 below the top) is a surface."""
    g, p = canvas(F, "k4_seed_sacks")
    for x, c in ((2, "#e8d0a8"), (24, "#f0dcb8")):
        p.part(lambda q, x=x, c=c: q.blob([(x + 2, 36), (x, 24), (x + 4, 18), (x + 18, 18), (x + 22, 24), (x + 20, 36)], c, 0.3, 3), shade=SH2)
        p.rect(x + 6, 26, 10, 5, (ROSE, MINT)[x > 10])
    p.part(lambda q: q.blob([(12, 20), (11, 8), (16, 4), (30, 4), (36, 8), (34, 20)], "#f6e0c0"), shade=SH2)
    p.part(lambda q: q.rect(16, 1, 14, 4, CARAMEL_DK), shade=None)
    for x in (18, 24, 28):
        p.circle(x, 3, 1.2, (LEMON, ROSE, MINT)[x % 3])
    p.rect(17, 10, 12, 5, LEMON)
    return g


def k4_herb_bed():
    """72 x 50: a raised herb bed; its edge (36 below the top) is a surface."""
    g, p = canvas(F, "k4_herb_bed")
    sprouts(p, 4, 68, 37, 32, 7)
    for x in (14, 38, 60):
        flower(p, x, 10 + (x % 7), (LILAC, ROSE, LEMON)[x % 3])
    planter_box(p, 1, 36, 70, 14, WOOD, "#6a4030")
    return g


def k4_fence():
    g, p = canvas(F, "k4_fence")
    p.part(lambda q: (q.rect(0, 10, 96, 4, CREAM), q.rect(0, 20, 96, 4, CREAM)), shade=SH)
    for x in range(2, 96, 10):
        p.part(lambda q, x=x: q.poly([(x, 4), (x + 3, 0), (x + 6, 4), (x + 6, 30), (x, 30)], CREAM), shade=SH)
    for x in (14, 46, 78):
        p.part(lambda q, x=x: q.ellipse(x, 27, 7, 3, LEAF), shade=SH)
    return g


def k4_berry_rack():
    g, p = canvas(F, "k4_berry_rack")
    for x in (3, 45):
        p.part(lambda q, x=x: q.rect(x, 2, 4, 78, WOOD), shade=SH)
    for y in (18, 42, 66):
        p.part(lambda q, y=y: q.rect(2, y, 48, 4, CARAMEL), shade=SH)
        for i in range(6):
            x = 10 + i * 6.5
            p.part(lambda q, x=x, y=y, i=i: q.circle(x, y - 3, 3, (ROSE, BERRY, LEMON, MINT)[(i + y) % 4]), shade=SH)
    p.part(lambda q: q.poly([(0, 4), (26, -2), (52, 4)], ROSE), shade=SH)
    return g


def k4_cistern():
    g, p = canvas(F, "k4_cistern")
    p.part(lambda q: (q.rect(6, 16, 48, 74, "#a6e6d0"), q.ellipse(30, 16, 24, 7, "#c8f4e4", 180, 360)), shade=SH2)
    for y in (30, 50, 70):
        p.part(lambda q, y=y: q.rect(4, y, 52, 4, WOOD), shade=SH)
    p.part(lambda q: q.rect(2, 88, 56, 8, LEAF_DK), shade=SH)
    p.part(lambda q: q.rect(54, 60, 6, 4, TEAL), shade=SH)
    p.rect(11, 20, 2, 64, alpha(WHITE, 0.7))
    p.part(lambda q: q.ellipse(30, 8, 14, 5, ROSE, 180, 360), shade=SH)
    return g


def k4_pipe_run():
    g, p = canvas(F, "k4_pipe_run")
    p.part(lambda q: (q.rect(4, 10, 6, 60, TEAL), q.rect(4, 10, 90, 6, TEAL), q.rect(88, 10, 6, 40, TEAL), q.rect(88, 44, 12, 6, TEAL)), shade=SH)
    p.part(lambda q: (q.rect(40, 16, 6, 30, TEAL), q.rect(40, 40, 30, 6, TEAL)), shade=SH)
    for x, y in ((7, 30), (43, 28), (60, 13), (91, 30)):
        p.part(lambda q, x=x, y=y: q.rect(x - 4, y - 2, 8, 4, GOLD), shade=None)
    wheel_spokes(p, 60, 24, 6, ROSE, GOLD, 4, ROSE, 2)
    p.rect(5, 11, 88, 1, alpha(WHITE, 0.6))
    p.part(lambda q: q.rect(0, 66, 14, 4, IRON), shade=None)
    return g


# -- K5 ---------------------------------------------------------------------------------------------

def k5_quay_rail():
    g, p = canvas(F, "k5_quay_rail")
    for x in range(2, 120, 20):
        lollipop_post(p, x + 2, 4, 24, 4, CREAM, ROSE)
        p.part(lambda q, x=x: q.circle(x + 2, 3, 3, ROSE), shade=SH)
    p.part(lambda q: q.polyline([(x, 8 + 3 * math.sin((x % 20) / 20 * math.pi)) for x in range(2, 120, 2)], "#c89a6a", 1.5))
    p.part(lambda q: q.rect(0, 20, 120, 4, "#a07ac8"), shade=None)
    return g


def k5_pier():
    """80 x 60: a wooden pier; its deck (14 below the top) is a surface."""
    g, p = canvas(F, "k5_pier")
    for x in (6, 36, 66):
        p.part(lambda q, x=x: q.rect(x, 18, 8, 42, WOOD_DK), shade=SH)
    p.line(10, 24, 40, 48, WOOD, 2)
    p.line(70, 24, 40, 48, WOOD, 2)
    p.part(lambda q: q.rect(0, 14, 80, 6, WOOD), shade=SH2)
    for x in range(0, 80, 10):
        p.rect(x, 14, 1, 6, WOOD_DK)
    p.rect(0, 14, 80, 1, "#e8a878")
    for x in (4, 74):
        p.part(lambda q, x=x: (q.rect(x, 2, 4, 12, CREAM), q.circle(x + 2, 2, 2.5, ROSE)), shade=SH)
    p.part(lambda q: q.polyline([(6, 5), (40, 10), (76, 5)], "#c89a6a", 1.2))
    return g


def k5_mooring():
    g, p = canvas(F, "k5_mooring")
    p.part(lambda q: (q.rect(6, 8, 12, 26, "#8a6ab8"), q.ellipse(12, 8, 8, 4, "#a07ac8")), shade=SH2)
    p.part(lambda q: q.rect(2, 32, 20, 4, BERRY), shade=None)
    for y in (16, 21, 26):
        p.part(lambda q, y=y: q.ellipse(12, y, 8, 2.2, "#c89a6a"), outline=WOOD_DK)
    p.part(lambda q: q.ring(12, 4, 3, 1.5, GOLD), outline=None)
    return g


def k5_waterplants():
    g, p = canvas(F, "k5_waterplants")
    for i in range(9):
        x = 4 + i * 5
        h = 18 + (i * 7) % 16
        p.part(lambda q, x=x, h=h, i=i: q.polyline([(x, 38), (x + (i % 3 - 1) * 2, 38 - h / 2), (x + (i % 3 - 1) * 3, 38 - h)], LEAF, 2), shade=SH)
        if i % 3 == 1:
            p.part(lambda q, x=x, h=h: q.ellipse(x, 38 - h - 2, 2, 4, CARAMEL), shade=SH)
    p.part(lambda q: (q.ellipse(12, 37, 10, 3, MINT), q.ellipse(36, 37, 10, 3, MINT)), shade=SH)
    flower(p, 12, 34, "#ffc0e0", 2.6)
    p.rect(0, 38, 48, 2, alpha(WHITE, 0.5))
    return g


def k5_waterfall():
    """60 x 110: a cascade from a spout in the quay wall down into the canal."""
    g, p = canvas(F, "k5_waterfall")
    p.part(lambda q: q.rect(14, 0, 32, 10, "#a07ac8"), shade=SH)
    p.part(lambda q: q.ellipse(30, 10, 12, 5, "#2a2448", 0, 180), outline=None)
    bands(g, 18, 10, 42, 104, [WATER_LT, WATER, "#7fd0f4"], horizontal=True)
    for k in range(14):
        x = 20 + (k * 7) % 20
        y = 12 + (k * 13) % 84
        p.rect(x, y, 1, 8, alpha(WHITE, 0.7))
    for k in range(7):
        p.circle(14 + k * 5.5, 102 + (k % 2) * 2, 4, alpha(WHITE, 0.85))
    p.ellipse(30, 106, 28, 4, alpha(WHITE, 0.55))
    return g


def k5_barrels():
    g, p = canvas(F, "k5_barrels")
    for x, y in ((2, 18), (22, 18), (12, 0)):
        p.part(lambda q, x=x, y=y: q.blob([(x + 2, y + 2), (x + 18, y + 2), (x + 20, y + 11), (x + 18, y + 20), (x + 2, y + 20), (x, y + 11)], CARAMEL, 0.3, 3), shade=SH2)
        for yy in (y + 5, y + 16):
            p.rect(x + 1, yy, 18, 1.5, IRON)
        p.rect(x + 7, y + 9, 6, 4, (ROSE, MINT, LEMON)[(x + y) % 3])
    p.rect(0, 38, 44, 2, alpha(PLUM, 0.4))
    return g


def k5_boat_open():
    """96 x 44: an open rowing boat at its waterline; the bow ring at (10, 42) takes its rope."""
    g, p = canvas(F, "k5_boat_open")
    p.part(lambda q: q.poly([(2, 18), (94, 18), (86, 40), (12, 40)], ROSE), shade=SH2)
    p.rect(4, 20, 88, 3, CREAM)
    stripes_rect(p, 12, 30, 72, 3, (CREAM, ROSE), 6)
    for x in (30, 62):
        p.part(lambda q, x=x: q.rect(x, 14, 12, 5, WOOD), shade=SH)
    p.part(lambda q: q.line(20, 6, 78, 20, WOOD_DK, 2), shade=None)
    for x in (22, 44, 66):
        crate_box(p, x, 8, 10, 10, "#8a6ab8", LEMON)
    p.part(lambda q: q.ring(10, 40, 2, 1.2, GOLD), outline=None)
    p.rect(8, 40, 80, 4, alpha(WATER_DK, 0.55))
    p.rect(4, 42, 88, 1, alpha(WHITE, 0.6))
    return g


def k5_canal_water():
    """192 x 80: the canal; the same at both sides, so tiles side by side meet without a seam."""
    g, p = canvas(F, "k5_canal_water")
    bands(g, 0, 0, 192, 80, ["#bff0ff", WATER_LT, WATER, "#4f98d8", WATER_DK])
    for y in (0, 1):
        p.rect(0, y, 192, 1, alpha(WHITE, 0.8 - y * 0.3))
    for r, y in enumerate(range(5, 80, 6)):
        step = 32 if r % 2 else 48
        for x0 in range((r * 13) % step, 192, step):
            for k in range(4 + (r + x0) % 5):
                g.put((x0 + k) % 192, y, alpha(WHITE, max(0.2, 0.7 - r * 0.05)))
    for x in range(0, 192, 24):
        p.rect(x, 3 + (x // 24) % 2, 8, 1, alpha(WHITE, 0.55))
    return g


def main():
    write_all(F, {
        "k2_ticket": k2_ticket, "k2_flower_cart": k2_flower_cart, "k2_timetable": k2_timetable,
        "k2_luggage": k2_luggage, "k2_bench": k2_bench, "k2_signal": k2_signal, "k2_clock": k2_clock,
        "k2_perron": k2_perron, "k3_portal": k3_portal, "k3_showcase_round": k3_showcase_round,
        "k3_showcase_low": k3_showcase_low, "k3_column": k3_column, "k3_cake_table": k3_cake_table,
        "k3_jewel_stand": k3_jewel_stand, "k3_ribbon": k3_ribbon, "k3_chandelier": k3_chandelier,
        "k4_trellis_fan": k4_trellis_fan, "k4_workbench": k4_workbench, "k4_seed_sacks": k4_seed_sacks,
        "k4_herb_bed": k4_herb_bed, "k4_fence": k4_fence, "k4_berry_rack": k4_berry_rack, "k4_cistern": k4_cistern,
        "k4_pipe_run": k4_pipe_run, "k5_quay_rail": k5_quay_rail, "k5_pier": k5_pier, "k5_mooring": k5_mooring,
        "k5_waterplants": k5_waterplants, "k5_waterfall": k5_waterfall, "k5_barrels": k5_barrels,
        "k5_boat_open": k5_boat_open, "k5_canal_water": k5_canal_water,
    })


if __name__ == "__main__":
    main()
