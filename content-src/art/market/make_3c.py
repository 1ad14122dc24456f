#!/usr/bin/env python3
"""Draws the re-dress art of regions K2 to K5 (step 3c) into game_assets/ch4_2_v3c/: the tram yard
(fan, masts, bell, landings, the tram and its balloon wheel, buffer, switch, rails, the rail
bridge, battery, socket, cable and the lift), the prism arcade (arches, prism, crystals,
pedestals, cakes, the light emitter and receiver, the two mirrors, displays, the moon lock and the
moon), the roof garden (tanks, the water source, the vine and its leaves, gantries, the basket,
planters, pipes, valve, trellis, tap, bucket, pulley and the planter lift) and the canal (the
right bridge half, its posts, the boat, the water, the waterwheel, the sluice, its handwheel and
floating key, the gear, the crane and the cargo).

    python3 content-src/art/market/make_3c.py      (from the repository root)

The prism balloon, the water balloon and the left bridge half are the guide card script's; the
right bridge half is the left one mirrored, so the two always match."""
import math

from city42 import (C3, canvas, write_all, read_png, write_rows, m, alpha, mix, dark, light, bands, PLUM, CREAM, WHITE,
                    ROSE, ROSE_DK, MINT, MINT_DK, LEMON, GOLD, GOLD_DK, CARAMEL, CARAMEL_DK, WOOD, WOOD_DK, SKYBLUE,
                    LILAC, BERRY, SH, SH2, IRON, IRON_DK, TEAL, LEAF, LEAF_DK, WATER, WATER_DK, WATER_LT, AMBER,
                    wheel_spokes, gear_shape, crate_box, planter_box, sprouts, water_band, stripes_rect, scallops,
                    lollipop_post, iron_post, foot_plate, glass_case, balloon, crescent, candy_ball)
import make_step3 as s3

F = C3
GOODS = (ROSE, MINT, LEMON, SKYBLUE, LILAC)
PASTEL_WALL = "#f3c6dc"


# -- K2, the tram yard -----------------------------------------------------------------------------

def k2_fan_stand():
    g, p = canvas(F, "k2_fan_stand")
    for x1 in (8, 62):
        p.part(lambda q, x1=x1: q.line(35, 14, x1, 96, IRON, 4), shade=SH)
    p.part(lambda q: q.rect(16, 60, 38, 4, IRON), shade=SH)
    p.part(lambda q: q.rect(22, 36, 26, 3, IRON), shade=SH)
    p.part(lambda q: (q.rect(0, 94, 70, 6, BERRY), q.rect(26, 70, 18, 24, MINT)), shade=SH)
    for y in (74, 80, 86):
        p.rect(29, y, 12, 2, MINT_DK)
    p.part(lambda q: q.circle(35, 13, 6, GOLD), shade=SH)
    return g


def k2_fan():
    g, p = canvas(F, "k2_fan")
    p.part(lambda q: q.circle(20, 20, 19, alpha("#e6f8ff", 0.45)), outline=None)
    for k in range(5):
        a = k * 2 * math.pi / 5
        pts = [(20, 20), (20 + 18 * math.cos(a - 0.3), 20 + 18 * math.sin(a - 0.3)), (20 + 17 * math.cos(a + 0.35), 20 + 17 * math.sin(a + 0.35))]
        p.part(lambda q, pts=pts, k=k: q.poly(pts, (ROSE, MINT, LEMON, SKYBLUE, LILAC)[k]), shade=SH)
    p.part(lambda q: q.ring(20, 20, 18.5, 2, "#c8c0e0"), shade=SH)
    p.part(lambda q: q.circle(20, 20, 4, GOLD), shade=SH)
    return g


def k2_mast():
    """72 x 132: a candy-striped catenary mast; its arm at y 9 reaches to x 70 and carries the
    bell and the tram cable's hangers."""
    g, p = canvas(F, "k2_mast")
    lollipop_post(p, 8, 8, 128, 7, CREAM, MINT_DK)
    p.part(lambda q: q.rect(6, 6, 66, 5, IRON), shade=SH)
    p.line(10, 34, 40, 11, IRON, 2)
    for x in (40, 64):
        p.part(lambda q, x=x: q.circle(x, 13, 2, GOLD), shade=None)
    p.part(lambda q: q.circle(8, 5, 5, ROSE), shade=SH2)
    foot_plate(p, 0, 16, 132, BERRY, 5)
    return g


def k2_bell():
    g, p = canvas(F, "k2_bell")
    p.line(10, 0, 10, 4, IRON, 1)
    p.part(lambda q: q.poly([(4, 17), (6, 6), (10, 4), (14, 6), (16, 17), (19, 20), (1, 20)], GOLD), shade=SH2)
    p.rect(7, 8, 1, 8, alpha(WHITE, 0.85))
    p.part(lambda q: q.circle(10, 21.5, 2, GOLD_DK), shade=None)
    return g


def k2_landing():
    """64 x 60: a station landing of sugar brick; its deck is the top 4 rows."""
    g, p = canvas(F, "k2_landing")
    p.part(lambda q: q.rect(3, 4, 58, 56, "#c9a0e0"), shade=SH2)
    for r, y in enumerate(range(10, 60, 7)):
        p.rect(4, y, 56, 1, "#a07ac8")
        for x in range(6 + (r % 2) * 6, 60, 12):
            p.rect(x, y - 6, 1, 6, "#a07ac8")
    p.part(lambda q: q.rect(0, 0, 64, 5, MINT), shade=SH)
    p.rect(0, 0, 64, 1, WHITE)
    scallops(p, 1, 5, 62, (MINT, CREAM), 8, 3)
    p.part(lambda q: q.rect(22, 22, 20, 12, CREAM), shade=SH)
    p.rect(25, 26, 14, 2, BERRY)
    return g


def k2_tram():
    """160 x 104: the tram; its roof (24 below the top) can be stood on; the front wheel slot at
    x 12..54 is left empty for the balloon wheel."""
    g, p = canvas(F, "k2_tram")
    p.line(70, 22, 92, 3, IRON_DK, 1.5)
    p.line(92, 3, 116, 22, IRON_DK, 1.5)
    p.part(lambda q: q.rect(80, 0, 24, 3, IRON_DK), shade=None)
    p.part(lambda q: q.rect(2, 28, 156, 58, "#f07aa8"), shade=SH2)
    p.part(lambda q: (q.rect(4, 22, 152, 6, "#f7c8dc"), q.ellipse(10, 28, 8, 6, "#f7c8dc", 180, 270), q.ellipse(150, 28, 8, 6, "#f7c8dc", 270, 360)), shade=SH)
    p.rect(4, 22, 152, 2, WHITE)
    p.part(lambda q: q.rect(6, 34, 148, 24, CREAM), shade=SH)
    for k in range(7):
        p.part(lambda q, k=k: q.rect(10 + k * 20.6, 37, 16, 17, alpha(SKYBLUE, 0.85)), outline=PLUM)
        p.rect(12 + k * 20.6, 39, 1, 8, alpha(WHITE, 0.9))
    p.part(lambda q: q.rect(2, 64, 156, 14, MINT), shade=SH)
    for x in range(8, 154, 9):
        p.rect(x, 70, 4, 2, WHITE)
    p.part(lambda q: q.rect(4, 84, 152, 6, IRON), shade=SH)
    p.part(lambda q: q.circle(6, 60, 3, LEMON), shade=SH)
    p.part(lambda q: q.circle(154, 60, 3, ROSE), shade=SH)
    p.part(lambda q: q.rect(64, 30, 32, 3, ROSE_DK), outline=None)
    for cx in (104, 136):
        wheel_spokes(p, cx, 95, 8, IRON_DK, GOLD, 6, IRON, 2)
    return g


def k2_balloon_wheel():
    g, p = canvas(F, "k2_balloon_wheel")
    p.circle(21, 21, 20, alpha("#bfefff", 0.5))
    p.ring(21, 21, 19, 2.5, alpha(WHITE, 0.9))
    for k in range(6):
        a = k * math.pi / 3
        p.line(21, 21, 21 + 17 * math.cos(a), 21 + 17 * math.sin(a), alpha(ROSE, 0.8), 1.2, cap=False)
    p.part(lambda q: q.circle(21, 21, 4, GOLD), shade=SH)
    p.ellipse(13, 11, 5, 3, alpha(WHITE, 0.9))
    return g


def k2_buffer():
    g, p = canvas(F, "k2_buffer")
    p.part(lambda q: q.poly([(6, 4), (34, 4), (38, 34), (2, 34)], "#8a6ab8"), shade=SH2)
    p.part(lambda q: q.rect(0, 2, 40, 6, ROSE), shade=SH)
    for x in (8, 32):
        p.part(lambda q, x=x: q.circle(x, 16, 4, LEMON), shade=SH)
    stripes_rect(p, 4, 24, 32, 4, (LEMON, PLUM), 4)
    return g


def k2_switch():
    g, p = canvas(F, "k2_switch")
    p.part(lambda q: q.rect(4, 32, 40, 8, IRON), shade=SH)
    p.line(20, 34, 30, 8, IRON_DK, 3)
    p.part(lambda q: q.circle(30, 7, 5, ROSE), shade=SH2)
    p.part(lambda q: q.rect(6, 18, 14, 14, LEMON), shade=SH)
    p.poly([(9, 25), (15, 21), (15, 29)], PLUM)
    p.rect(14, 24, 4, 2, PLUM)
    return g


def k2_rail():
    g, p = canvas(F, "k2_rail")
    for x in range(3, 120, 15):
        p.part(lambda q, x=x: q.rect(x, 6, 10, 5, WOOD), shade=SH)
    p.part(lambda q: q.rect(0, 3, 120, 3, "#c8c0e0"), shade=SH)
    p.rect(0, 3, 120, 1, WHITE)
    return g


def k2_rail_bridge():
    """200 x 64: an elevated rail deck on trestles; the deck (24 below the top) is the surface,
    with a railing above it."""
    g, p = canvas(F, "k2_rail_bridge")
    for x in range(6, 200, 48):
        p.part(lambda q, x=x: (q.rect(x, 30, 8, 34, "#a07ac8"), q.rect(x - 3, 60, 14, 4, BERRY)), shade=SH)
        p.line(x + 8, 34, x + 40, 58, "#b08ad0", 2)
    p.part(lambda q: q.rect(0, 24, 200, 8, "#c9a0e0"), shade=SH2)
    p.rect(0, 24, 200, 2, CREAM)
    for x in range(0, 200, 12):
        p.rect(x + 2, 28, 6, 2, "#a07ac8")
    p.part(lambda q: q.rect(0, 8, 200, 2, ROSE), shade=None)
    for x in range(2, 200, 10):
        p.rect(x, 10, 2, 14, ROSE_DK)
    return g


def k2_battery():
    g, p = canvas(F, "k2_battery")
    p.circle(8, 13, 8, alpha(LEMON, 0.25))
    return _paste_battery(g, p)


def _paste_battery(g, p):
    p.part(lambda q: q.rect(5, 1, 6, 3, GOLD), shade=SH)
    p.part(lambda q: q.rect(2, 4, 12, 19, MINT), shade=SH2)
    p.part(lambda q: q.rect(2, 4, 12, 6, ROSE), outline=None)
    p.poly([(9, 11), (5, 17), (8, 17), (7, 21), (11, 15), (8, 15)], LEMON)
    p.rect(3, 11, 1, 10, alpha(WHITE, 0.8))
    return g


def k2_lift_frame():
    """100 x 140: the lift's frame; its pulley at (56, 2) holds the lift rope."""
    g, p = canvas(F, "k2_lift_frame")
    for x in (2, 92):
        p.part(lambda q, x=x: q.rect(x, 4, 6, 136, "#a07ac8"), shade=SH)
        for y in range(14, 136, 12):
            p.line(x, y, x + 6, y + 8, "#c9a0e0", 1, cap=False)
    p.part(lambda q: q.rect(0, 0, 100, 6, ROSE), shade=SH)
    wheel_spokes(p, 56, 4, 4, GOLD, PLUM, 4, GOLD_DK, 1.5)
    for y in (40, 90):
        p.line(8, y, 92, y, alpha("#a07ac8", 0.5), 1, cap=False)
    return g


def k2_socket():
    """40 x 40: the empty battery frame on its post."""
    g, p = canvas(F, "k2_socket")
    p.part(lambda q: q.rect(17, 22, 6, 16, IRON), shade=SH)
    foot_plate(p, 10, 20, 40, BERRY, 3)
    p.part(lambda q: q.rect(8, 0, 24, 24, "#5a7ab8"), shade=SH2)
    p.rect(12, 4, 16, 16, "#2a2448")
    p.rect(18, 1, 4, 3, GOLD)
    p.poly([(21, 6), (16, 13), (19, 13), (18, 18), (23, 11), (20, 11)], alpha(LEMON, 0.45))
    return g


def k2_cable():
    g, p = canvas(F, "k2_cable")
    pts = [(x, 4 + 20 * math.sin(x / 69 * math.pi)) for x in range(0, 70, 3)] + [(69, 4)]
    p.part(lambda q: q.polyline(pts, "#4a8ae0", 2.5), shade=SH)
    for x in (2, 67):
        p.part(lambda q, x=x: q.rect(x - 2, 1, 4, 6, GOLD), shade=None)
    return g


def k2_elevator():
    g, p = canvas(F, "k2_elevator")
    p.part(lambda q: q.rect(1, 2, 82, 8, "#c9a0e0"), shade=SH2)
    p.rect(1, 2, 82, 2, CREAM)
    for x in range(3, 82, 9):
        p.line(x, 10, x + 4.5, 20, IRON, 1)
        p.line(x + 9, 10, x + 4.5, 20, IRON, 1)
    p.part(lambda q: q.rect(1, 20, 82, 3, IRON), shade=None)
    p.part(lambda q: q.rect(38, 0, 8, 3, GOLD), shade=None)
    return g


# -- K3, the prism arcade ---------------------------------------------------------------------------

def k3_arch():
    """180 x 150: an arcade arch of iced stone with a glass fan; the middle stays open for the prism."""
    g, p = canvas(F, "k3_arch")
    for x in (4, 150):
        p.part(lambda q, x=x: (q.rect(x, 40, 26, 104, PASTEL_WALL), q.rect(x - 3, 140, 32, 10, BERRY), q.rect(x - 3, 36, 32, 8, CREAM)), shade=SH2)
        for y in range(52, 138, 12):
            p.rect(x + 3, y, 20, 1, "#d98bb4")
        p.rect(x + 10, 56, 6, 70, "#e7a0c6")
    def top(q):
        outer = [(0, 44)] + [(90 - 90 * math.cos(a / 24 * math.pi), 44 - 40 * math.sin(a / 24 * math.pi)) for a in range(25)] + [(180, 44)]
        inner = [(30, 44)] + [(90 - 60 * math.cos(a / 24 * math.pi), 44 - 28 * math.sin(a / 24 * math.pi)) for a in range(25)] + [(150, 44)]
        q.polys([outer, inner], "#d2559a")
    p.part(top, shade=SH2)
    for k in range(9):
        a = (k + 0.5) / 9 * math.pi
        p.part(lambda q, a=a, k=k: q.circle(90 - 74 * math.cos(a), 44 - 34 * math.sin(a), 3, GOODS[k % 5]), shade=SH)
    p.part(lambda q: q.poly([(80, 2), (90, -4), (100, 2), (90, 12)], LEMON), shade=SH)
    return g


def k3_prism():
    g, p = canvas(F, "k3_prism")
    p.line(20, 0, 20, 6, GOLD_DK, 1)
    s3.prism_shape(p, 20, 5, 32, 42)
    return g


def k3_crystal():
    """40 x 24: a crystal step; its top (3 below the picture's top) is the surface."""
    g, p = canvas(F, "k3_crystal")
    p.part(lambda q: q.poly([(1, 3), (39, 3), (33, 14), (20, 23), (7, 14)], alpha("#b8d8ff", 0.92)), shade=SH, outline="#5a4a9a")
    p.poly([(1, 3), (20, 3), (20, 23), (7, 14)], alpha("#e0d0ff", 0.6))
    for x in (10, 20, 30):
        p.line(x, 4, 20, 21, alpha(WHITE, 0.5), 1, cap=False)
    p.rect(3, 3, 34, 1, WHITE)
    return g


def k3_pedestal():
    """34 x 64 (stretched to each pedestal's height): an iced column between a cap and a foot."""
    g, p = canvas(F, "k3_pedestal")
    p.part(lambda q: q.rect(7, 4, 20, 56, PASTEL_WALL), shade=SH2)
    for x in (11, 17, 23):
        p.rect(x, 6, 2, 52, "#e0a0c4")
    p.part(lambda q: q.rect(2, 0, 30, 5, CREAM), shade=SH)
    p.part(lambda q: q.rect(3, 58, 28, 6, BERRY), shade=SH)
    return g


def k3_cakes():
    """72 x 70: a cake stand; its wide plate (28 below the top) is the surface, a tiered cake and
    cupcakes sit on it."""
    g, p = canvas(F, "k3_cakes")
    p.part(lambda q: (q.rect(33, 30, 6, 34, GOLD), q.poly([(20, 69), (52, 69), (44, 62), (28, 62)], GOLD)), shade=SH)
    p.part(lambda q: q.ellipse(36, 48, 18, 3, CREAM), shade=SH)
    p.part(lambda q: q.ellipse(36, 30, 35, 3.5, CREAM), shade=SH)
    scallops(p, 4, 32, 64, (ROSE, CREAM), 8, 2.5)
    for x, c in ((9, ROSE), (20, MINT), (52, LEMON), (63, LILAC)):
        p.part(lambda q, x=x, c=c: (q.poly([(x - 4, 21), (x + 4, 21), (x + 3, 28), (x - 3, 28)], "#f6c9a0"), q.ellipse(x, 21, 5, 3.5, c)), shade=SH)
    p.part(lambda q: (q.rect(26, 14, 20, 14, "#ffe0ef"), q.rect(30, 5, 12, 9, "#fff0f6"), q.ellipse(36, 14, 10, 2.5, ROSE)), shade=SH2)
    for k in range(5):
        p.ellipse(28 + k * 4, 15, 1.8, 1.8, CREAM, 0, 180)
    p.part(lambda q: q.circle(36, 3, 2.5, "#ff3e5e"), shade=SH)
    p.rect(26, 22, 20, 2, ROSE_DK)
    return g


def k3_receiver():
    """52 x 82: an amber lamp-lens on a stalk; its lens centre (26, 26) is where the light is
    sent from (the emitter) or caught (the receiver)."""
    g, p = canvas(F, "k3_receiver")
    p.part(lambda q: q.rect(23, 40, 6, 36, GOLD), shade=SH)
    p.part(lambda q: q.poly([(10, 82), (42, 82), (36, 74), (16, 74)], BERRY), shade=SH2)
    p.part(lambda q: q.circle(26, 26, 17, "#d2559a"), shade=SH2)
    p.part(lambda q: q.circle(26, 26, 11, AMBER), shade=SH)
    p.circle(26, 26, 6, "#ffe390")
    p.ellipse(22, 22, 3, 2, WHITE)
    for k in range(8):
        a = k * math.pi / 4
        p.circle(26 + 14 * math.cos(a), 26 + 14 * math.sin(a), 1.3, LEMON)
    return g


def big_mirror(facing):
    """58 x 92: a round mirror (centre (29, 28)) in a candy frame on a stand, its glass turned
    toward `facing` (-1 left, 1 right)."""
    g, p = canvas(F, "k3_mirror_left" if facing < 0 else "k3_mirror_right")
    p.part(lambda q: q.rect(26, 46, 6, 38, CREAM), shade=SH)
    for y in range(48, 84, 6):
        p.poly([(26, y + 3), (32, y), (32, y + 2), (26, y + 5)], ROSE)
    p.part(lambda q: q.poly([(10, 92), (48, 92), (42, 84), (16, 84)], BERRY), shade=SH2)
    p.part(lambda q: q.polyline([(8, 28), (10, 48), (29, 52), (48, 48), (50, 28)], GOLD, 2))
    p.part(lambda q: q.ellipse(29, 28, 21, 23, ROSE), shade=SH2)
    p.part(lambda q: q.ellipse(29 + facing * 1.5, 28, 16, 19, "#dff4ff"), outline="#b4407e")
    p.line(21 + facing * 2, 18, 30 + facing * 2, 12, WHITE, 1.5)
    p.line(20 + facing * 2, 27, 28 + facing * 2, 21, alpha(WHITE, 0.7), 1)
    for k in range(10):
        a = k * math.pi / 5
        p.circle(29 + 19 * math.cos(a), 28 + 21 * math.sin(a), 1.2, LEMON)
    return g


def k3_display():
    """64 x 104: a tall sweet display case; its crown's top (24 below the top) is a surface. As a
    gate its glass stands in the way."""
    g, p = canvas(F, "k3_display")
    glass_case(p, 2, 26, 60, 78, ROSE, BERRY)
    p.part(lambda q: (q.poly([(4, 24), (32, 4), (60, 24)], "#d2559a"), q.rect(0, 22, 64, 4, GOLD)), shade=SH2)
    p.part(lambda q: q.circle(32, 14, 5, CREAM), shade=SH)
    p.part(lambda q: q.circle(32, 14, 2.5, LEMON), outline=None)
    return g


def k3_lock():
    """88 x 70: the star and crescent lock; the star sits in its place, the crescent hole is at
    (62, 29) 20 x 24. Its top (3 below the picture's top) is a surface."""
    g, p = canvas(F, "k3_lock")
    p.part(lambda q: q.rect(2, 3, 84, 64, "#8a6ab8"), shade=SH2)
    p.part(lambda q: q.rect(0, 0, 88, 5, LILAC), shade=SH)
    p.rect(0, 0, 88, 1, WHITE)
    p.part(lambda q: q.rect(6, 62, 76, 8, BERRY), shade=SH)
    p.part(lambda q: q.rect(10, 24, 28, 32, "#4a3a78"), outline=PLUM)
    star = [(24 + (9 if k % 2 == 0 else 4) * math.cos(-math.pi / 2 + k * math.pi / 5), 40 + (9 if k % 2 == 0 else 4) * math.sin(-math.pi / 2 + k * math.pi / 5)) for k in range(10)]
    p.part(lambda q: q.poly(star, LEMON), shade=SH)
    p.part(lambda q: q.rect(58, 26, 28, 30, "#4a3a78"), outline=PLUM)
    crescent(p, 70, 41, 9, alpha("#2a2048", 1.0))
    for x, y in ((8, 10), (80, 10), (8, 58), (80, 58)):
        p.circle(x, y, 1.5, GOLD)
    return g


def k3_moon():
    g, p = canvas(F, "k3_moon")
    p.circle(10, 12, 10, alpha("#bfe0ff", 0.3))
    crescent(p, 9, 12, 9, "#6fa8ff")
    p.rect(4, 9, 1, 5, WHITE)
    return g


# -- K4, the roof garden -----------------------------------------------------------------------------

def k4_tank():
    """60 x 110: a water tower of the roof garden; the top of its dome lid (18 below the top) is a surface."""
    g, p = canvas(F, "k4_tank")
    for x in (8, 48):
        p.part(lambda q, x=x: q.rect(x, 70, 5, 40, IRON), shade=SH)
    p.line(10, 76, 50, 104, IRON, 1.5)
    p.line(50, 76, 10, 104, IRON, 1.5)
    p.part(lambda q: (q.rect(3, 20, 54, 52, "#8fd8ff"), q.ellipse(30, 20, 27, 8, "#b8ecff", 180, 360)), shade=SH2)
    for y in (32, 46, 60):
        p.rect(3, y, 54, 2, TEAL)
    p.rect(9, 24, 2, 44, alpha(WHITE, 0.8))
    p.part(lambda q: q.ellipse(30, 12, 18, 6, ROSE, 180, 360), shade=SH)
    p.part(lambda q: q.circle(30, 5, 3, GOLD), shade=SH)
    p.part(lambda q: q.rect(0, 16, 60, 4, ROSE_DK), shade=None)
    p.rect(20, 50, 20, 8, CREAM)
    p.ellipse(30, 54, 4, 3, WATER)
    return g


def k4_source():
    """52 x 60: the garden's water pump; balloons are filled at its spout."""
    g, p = canvas(F, "k4_source")
    p.part(lambda q: q.ellipse(26, 52, 25, 8, "#a6e6d0"), shade=SH2)
    p.ellipse(26, 51, 20, 5, WATER)
    p.part(lambda q: q.rect(20, 14, 12, 38, TEAL), shade=SH2)
    p.part(lambda q: q.rect(30, 18, 14, 5, TEAL), shade=SH)
    p.line(44, 22, 44, 30, WATER, 2)
    p.part(lambda q: q.rect(14, 8, 24, 7, MINT), shade=SH)
    p.line(26, 8, 36, 0, IRON, 2)
    p.part(lambda q: q.circle(36, 1.5, 2, ROSE), shade=None)
    p.rect(22, 24, 2, 22, alpha(WHITE, 0.7))
    return g


def k4_vine():
    """138 x 142: the sugar vine grown to full height from its foot at the bottom centre."""
    g, p = canvas(F, "k4_vine")
    p.part(lambda q: q.ellipse(69, 139, 26, 4, "#6a4030"), outline=None)
    for k, (x0, lean) in enumerate(((69, 0), (60, -1), (78, 1))):
        pts = [(x0 + lean * 30 * (1 - t / 130) ** 0.5 * math.sin(t / 30) + 10 * math.sin(t / 22 + k), 140 - t) for t in range(0, 131, 5)]
        p.part(lambda q, pts=pts: q.polyline(pts, LEAF_DK, 4 - k), shade=SH)
        for i in range(3, len(pts) - 1, 3):
            x, y = pts[i]
            side = 1 if (i // 3 + k) % 2 else -1
            p.part(lambda q, x=x, y=y, side=side: q.blob([(x, y), (x + side * 9, y - 6), (x + side * 16, y - 2), (x + side * 9, y + 3)], LEAF, 0.4, 3), shade=SH)
        ex, ey = pts[-1]
        p.part(lambda q, ex=ex, ey=ey: q.ring(ex + 3, ey + 3, 3.5, 1.5, LEAF_DK), outline=None)
    for x, y, c in ((40, 60, ROSE), (96, 44, LEMON), (70, 18, ROSE), (52, 100, LILAC), (90, 90, ROSE)):
        p.part(lambda q, x=x, y=y, c=c: [q.circle(x + 2.5 * math.cos(a), y + 2.5 * math.sin(a), 2, c) for a in (0, 1.26, 2.51, 3.77, 5.03)], outline=PLUM)
        p.circle(x, y, 1.2, GOLD)
    return g


def k4_leaf():
    g, p = canvas(F, "k4_leaf")
    p.part(lambda q: q.blob([(1, 4), (14, 2), (30, 3), (39, 6), (28, 12), (10, 12)], LEAF, 0.4, 4), shade=SH2)
    p.line(3, 6, 36, 6, LEAF_DK, 1, cap=False)
    for x in (10, 18, 26):
        p.line(x, 6, x + 4, 3, LEAF_DK, 1, cap=False)
    p.rect(6, 3, 20, 1, light(LEAF, 0.4))
    return g


def k4_gantry():
    """190 x 164: a garden gantry of lattice posts and a beam; ropes hang from its beam at y 7."""
    g, p = canvas(F, "k4_gantry")
    for x in (4, 176):
        p.part(lambda q, x=x: q.rect(x, 4, 10, 156, WOOD), shade=SH)
        for y in range(12, 156, 14):
            p.line(x, y, x + 10, y + 10, WOOD_DK, 1, cap=False)
        p.part(lambda q, x=x: q.rect(x - 3, 158, 16, 6, LEAF_DK), shade=SH)
    p.part(lambda q: q.rect(0, 2, 190, 8, CARAMEL), shade=SH)
    for x in range(6, 190, 10):
        p.rect(x, 4, 4, 2, CARAMEL_DK)
    for x, y in ((20, 14), (40, 12), (150, 13), (170, 15)):
        p.part(lambda q, x=x, y=y: q.ellipse(x, y, 6, 4, LEAF), shade=SH)
    for x in (30, 120):
        p.part(lambda q, x=x: [q.circle(x + 2.5 * math.cos(a), 12 + 2.5 * math.sin(a), 2, ROSE) for a in (0, 1.26, 2.51, 3.77, 5.03)], outline=PLUM)
    return g


def k4_basket():
    g, p = canvas(F, "k4_basket")
    p.arc(28, 16, 20, 180, 360, WOOD_DK, 2)
    for i in range(9):
        x = 10 + i * 4.5
        p.part(lambda q, x=x, i=i: q.circle(x, 16 - (i % 3), 4, (ROSE, BERRY, LEMON, MINT)[i % 4]), shade=SH)
    p.part(lambda q: q.poly([(3, 17), (53, 17), (46, 39), (10, 39)], CARAMEL), shade=SH2)
    for y in (22, 28, 34):
        p.rect(6, y, 44, 1, CARAMEL_DK)
    for x in range(10, 48, 7):
        p.rect(x, 18, 1, 20, CARAMEL_DK)
    return g


def k4_planter_live():
    """60 x 64: a planter in full leaf; its rim (31 below the top) is a surface."""
    g, p = canvas(F, "k4_planter_live")
    sprouts(p, 4, 56, 32, 28, 2)
    for x, y, c in ((14, 10, ROSE), (32, 6, LEMON), (48, 12, LILAC)):
        p.part(lambda q, x=x, y=y, c=c: [q.circle(x + 2.5 * math.cos(a), y + 2.5 * math.sin(a), 2, c) for a in (0, 1.26, 2.51, 3.77, 5.03)], outline=PLUM)
        p.circle(x, y, 1.2, GOLD)
    planter_box(p, 1, 31, 58, 33, "#e7a0c6")
    return g


def k4_planter_dry():
    """60 x 52: the dry planter; its rim (17 below the top) is a surface."""
    g, p = canvas(F, "k4_planter_dry")
    for i in range(7):
        x = 8 + i * 7
        hh = 10 + (i * 5) % 6
        p.line(x, 18, x + (i % 2) * 3 - 1, 18 - hh, "#a08a5a", 1, cap=False)
        p.rect(x + (i % 2) * 3 - 2, 17 - hh, 3, 2, "#c8a870")
    planter_box(p, 1, 17, 58, 35, "#b8a0a8", "#8a6a50")
    for x in (14, 40):
        p.line(x, 30, x + 5, 40, "#8a7080", 1, cap=False)
    return g


def k4_pipes():
    """160 x 44: the two-armed irrigation pipe; its outlet at (154, 42) pours into the planter."""
    g, p = canvas(F, "k4_pipes")
    p.part(lambda q: (q.rect(0, 6, 152, 6, TEAL), q.rect(146, 6, 6, 34, TEAL), q.rect(140, 36, 18, 6, TEAL)), shade=SH)
    p.part(lambda q: (q.rect(30, 12, 6, 22, TEAL), q.rect(30, 30, 40, 6, TEAL)), shade=SH)
    for x in (20, 80, 128):
        p.part(lambda q, x=x: q.rect(x, 4, 6, 10, GOLD), shade=None)
    p.rect(0, 7, 152, 1, alpha(WHITE, 0.6))
    return g


def k4_valve():
    g, p = canvas(F, "k4_valve")
    p.part(lambda q: q.rect(17, 18, 6, 20, TEAL), shade=SH)
    foot_plate(p, 10, 20, 42, IRON, 4)
    p.part(lambda q: q.ring(20, 14, 12, 3, ROSE), shade=SH)
    for k in range(4):
        a = k * math.pi / 2 + 0.4
        p.line(20, 14, 20 + 12 * math.cos(a), 14 + 12 * math.sin(a), ROSE, 2, cap=False)
    p.part(lambda q: q.circle(20, 14, 3, GOLD), shade=SH)
    return g


def k4_trellis():
    """60 x 110: a rose trellis gate; as a gate its middle stands in the way."""
    g, p = canvas(F, "k4_trellis")
    for x in (2, 52):
        p.part(lambda q, x=x: q.rect(x, 14, 6, 96, WOOD), shade=SH)
    p.part(lambda q: q.ellipse(30, 18, 28, 16, WOOD, 180, 360), shade=SH)
    p.part(lambda q: q.ellipse(30, 18, 22, 11, alpha(WHITE, 0), 180, 360), outline=None)
    for k in range(-4, 9):
        p.line(8 + k * 10, 24, 8 + k * 10 + 40, 108, alpha(CARAMEL, 0.95), 1.5, cap=False)
        p.line(52 - k * 10, 24, 52 - k * 10 - 40, 108, alpha(CARAMEL, 0.95), 1.5, cap=False)
    for x in range(g.w):
        for y in range(g.h):
            if (x < 1 or x > 58 or y < 20) and g.get(x, y) is not None and g.get(x, y)[3] < 255:
                g.erase(x, y)
    for x, y in ((12, 30), (44, 40), (26, 60), (40, 80), (16, 92), (30, 20)):
        p.part(lambda q, x=x, y=y: q.ellipse(x, y, 5, 3, LEAF), shade=SH)
        p.part(lambda q, x=x, y=y: q.circle(x + 3, y - 1, 2.5, ROSE), outline=PLUM)
    return g


def k4_tap():
    g, p = canvas(F, "k4_tap")
    p.part(lambda q: (q.rect(0, 6, 18, 6, TEAL), q.rect(14, 6, 6, 16, TEAL)), shade=SH)
    p.part(lambda q: q.rect(6, 0, 4, 7, GOLD), shade=None)
    p.part(lambda q: q.rect(2, 0, 12, 3, ROSE), shade=SH)
    p.rect(15, 21, 4, 2, WATER)
    return g


def k4_bucket():
    g, p = canvas(F, "k4_bucket")
    p.arc(24, 14, 20, 180, 360, IRON, 1.5)
    p.part(lambda q: q.poly([(3, 14), (45, 14), (40, 35), (8, 35)], "#c0c8e8"), shade=SH2)
    p.rect(5, 15, 38, 2, WATER)
    for y in (22, 29):
        p.rect(5, y, 38, 1, IRON)
    p.rect(8, 18, 2, 14, alpha(WHITE, 0.7))
    return g


def k4_pulley():
    g, p = canvas(F, "k4_pulley")
    wheel_spokes(p, 13, 13, 12, GOLD, ROSE, 6, GOLD_DK, 3)
    return g


def k4_planter_lift():
    """84 x 40: the planter platform the bucket lifts; its rim (26 below the top) is the surface."""
    g, p = canvas(F, "k4_planter_lift")
    sprouts(p, 6, 78, 27, 22, 5)
    planter_box(p, 1, 26, 82, 13, "#e7a0c6")
    for x in (10, 74):
        p.part(lambda q, x=x: q.circle(x, 28, 2, GOLD), shade=None)
    return g


# -- K5, the canal bridge -------------------------------------------------------------------------------

def k5_bridge_post():
    g, p = canvas(F, "k5_bridge_post")
    lollipop_post(p, 8, 6, 46, 8, CREAM, ROSE)
    p.part(lambda q: q.circle(8, 5, 5, ROSE), shade=SH2)
    return g


def k5_boat():
    """120 x 84: a candy cargo barge with a sail; its bow ring at (12, 72) takes the mooring rope."""
    g, p = canvas(F, "k5_boat")
    p.part(lambda q: q.rect(58, 4, 4, 60, WOOD), shade=SH)
    p.part(lambda q: q.poly([(62, 8), (104, 56), (62, 56)], CREAM), shade=SH)
    for y in range(16, 56, 10):
        p.rect(63, y, (y - 8) * 0.9, 3, alpha(ROSE, 0.9))
    p.part(lambda q: q.poly([(56, 12), (56, 54), (24, 54)], "#ffe0ef"), shade=SH)
    p.part(lambda q: q.poly([(60, 0), (72, 4), (60, 8)], ROSE), shade=None)
    p.part(lambda q: q.poly([(2, 58), (118, 58), (106, 80), (14, 80)], TEAL), shade=SH2)
    p.rect(4, 60, 112, 3, CREAM)
    for x in range(20, 104, 14):
        p.part(lambda q, x=x: q.circle(x, 70, 3, LEMON), shade=SH)
    p.part(lambda q: q.ring(12, 72, 3, 1.5, GOLD), outline=None)
    p.rect(12, 80, 96, 4, alpha(WATER_DK, 0.5))
    return g


def k5_water():
    g, p = canvas(F, "k5_water")
    water_band(g, p, 0, 0, 180, 64, 5)
    return g


def k5_wheel_stand():
    g, p = canvas(F, "k5_wheel_stand")
    for x1 in (6, 56):
        p.part(lambda q, x1=x1: q.line(31, 8, x1, 56, WOOD, 5), shade=SH)
    p.part(lambda q: q.rect(0, 54, 62, 6, "#8a6ab8"), shade=SH)
    p.part(lambda q: q.circle(31, 7, 5, GOLD), shade=SH)
    return g


def k5_waterwheel():
    g, p = canvas(F, "k5_waterwheel")
    wheel_spokes(p, 40, 40, 37, WOOD, GOLD, 10, WOOD_DK, 4)
    p.part(lambda q: q.ring(40, 40, 22, 2, CARAMEL), shade=None)
    for k in range(12):
        a = k * math.pi / 6
        cx, cy = 40 + 36 * math.cos(a), 40 + 36 * math.sin(a)
        p.part(lambda q, cx=cx, cy=cy, k=k: q.rect(cx - 3, cy - 3, 6, 6, (ROSE, MINT)[k % 2]), outline=PLUM)
    return g


def k5_sluice():
    """100 x 140: the sluice frame; its opening 12..88 is where the water stands and the key floats."""
    g, p = canvas(F, "k5_sluice")
    for x in (0, 88):
        p.part(lambda q, x=x: q.rect(x, 10, 12, 130, "#a07ac8"), shade=SH2)
        for y in range(20, 136, 12):
            p.rect(x + 2, y, 8, 1, "#8a6ab8")
    p.part(lambda q: q.rect(0, 0, 100, 12, ROSE), shade=SH2)
    for x in range(4, 100, 8):
        p.rect(x, 4, 4, 4, ROSE_DK)
    for x in range(18, 88, 10):
        p.part(lambda q, x=x: q.rect(x, 12, 3, 84, "#e0e0f8"), shade=SH)
    p.part(lambda q: q.rect(12, 92, 76, 5, IRON), shade=SH)
    p.part(lambda q: q.rect(40, 40, 20, 10, GOLD), shade=SH)
    p.rect(49, 43, 2, 5, PLUM)
    return g


def k5_handwheel():
    g, p = canvas(F, "k5_handwheel")
    p.part(lambda q: q.rect(20, 24, 6, 20, IRON), shade=SH)
    foot_plate(p, 12, 22, 46, BERRY, 4)
    p.part(lambda q: q.ring(23, 20, 16, 3.5, ROSE), shade=SH)
    for k in range(6):
        a = k * math.pi / 3 + 0.3
        p.line(23, 20, 23 + 16 * math.cos(a), 20 + 16 * math.sin(a), ROSE, 2, cap=False)
    for k in range(6):
        a = k * math.pi / 3 + 0.3
        p.part(lambda q, a=a: q.circle(23 + 19 * math.cos(a), 20 + 19 * math.sin(a), 2, LEMON), shade=None)
    p.part(lambda q: q.circle(23, 20, 4, GOLD), shade=SH)
    return g


def k5_key():
    """24 x 36: the sluice key on its float; the float's waterline is 32 below the top."""
    g, p = canvas(F, "k5_key")
    p.circle(12, 12, 11, alpha(LEMON, 0.25))
    p.part(lambda q: (q.ring(12, 7, 5, 3.5, GOLD), q.rect(10.5, 11, 3.5, 15, GOLD), q.rect(14, 18, 4, 2.5, GOLD), q.rect(14, 22, 3, 2.5, GOLD)), shade=SH)
    p.part(lambda q: q.ellipse(12, 30, 11, 5, ROSE), shade=SH2)
    p.rect(2, 30, 20, 2, CREAM)
    p.rect(9, 3, 3, 1, LEMON)
    return g


def k5_gear():
    g, p = canvas(F, "k5_gear")
    p.circle(21, 21, 20, alpha(MINT, 0.2))
    gear_shape(p, 21, 21, 19, MINT, 12)
    p.ring(21, 21, 11, 1, MINT_DK)
    return g


def k5_crane():
    """200 x 180: the canal crane; its empty gear socket is at (35..71, 106..142); the cargo rope
    hangs from the hook block under the jib at (178, 91)."""
    g, p = canvas(F, "k5_crane")
    p.part(lambda q: q.rect(38, 30, 28, 144, "#f0b4c8"), shade=SH2)
    for y in range(34, 170, 12):
        p.line(39, y, 65, y + 10, ROSE_DK, 1.2, cap=False)
        p.line(65, y, 39, y + 10, ROSE_DK, 1.2, cap=False)
    p.part(lambda q: q.rect(30, 20, 162, 12, LEMON), shade=SH)
    for k in range(13):
        x = 34 + k * 12
        p.line(x, 21, x + 6, 31, GOLD_DK, 1, cap=False)
        p.line(x + 6, 21, x + 12, 31, GOLD_DK, 1, cap=False)
    p.line(52, 4, 188, 20, IRON_DK, 1)
    p.part(lambda q: q.poly([(44, 20), (52, 2), (60, 20)], ROSE), shade=SH)
    p.line(178, 32, 178, 82, IRON_DK, 1, cap=False)
    p.part(lambda q: q.rect(172, 80, 12, 8, "#8a6ab8"), shade=SH)
    p.part(lambda q: q.rect(6, 18, 30, 24, "#8a6ab8"), shade=SH)
    p.part(lambda q: q.rect(26, 98, 54, 52, CREAM), shade=SH2)
    p.part(lambda q: q.circle(53, 124, 19, "#5a4a7a"), shade=None)
    p.circle(53, 124, 14, "#2a2448")
    for k in range(12):
        a = k * math.pi / 6
        p.rect(53 + 17 * math.cos(a) - 1, 124 + 17 * math.sin(a) - 1, 2, 2, alpha(MINT, 0.5))
    p.part(lambda q: q.ring(178, 90, 2.5, 1.5, GOLD), outline=None)
    p.part(lambda q: q.rect(22, 172, 60, 8, BERRY), shade=SH)
    return g


def k5_cargo():
    """58 x 48: a cargo crate; its lid (3 below the top) is a surface; the hook ring at (29, 1)."""
    g, p = canvas(F, "k5_cargo")
    crate_box(p, 1, 4, 56, 43, "#8a6ab8", LEMON)
    p.part(lambda q: q.rect(24, 0, 10, 5, GOLD), shade=SH)
    p.part(lambda q: q.rect(10, 16, 38, 14, CREAM), shade=SH)
    for i, c in enumerate(GOODS[:4]):
        p.circle(16 + i * 9, 23, 3, c)
    return g


def k5_bridge_right():
    rows = read_png(F, "k5_bridge_left")
    write_rows(F, "k5_bridge_right", [list(reversed(r)) for r in rows])


def main():
    write_all(F, {
        "k2_fan_stand": k2_fan_stand, "k2_fan": k2_fan, "k2_mast": k2_mast, "k2_bell": k2_bell,
        "k2_landing": k2_landing, "k2_tram": k2_tram, "k2_balloon_wheel": k2_balloon_wheel, "k2_buffer": k2_buffer,
        "k2_switch": k2_switch, "k2_rail": k2_rail, "k2_rail_bridge": k2_rail_bridge, "k2_battery": k2_battery,
        "k2_lift_frame": k2_lift_frame, "k2_socket": k2_socket, "k2_cable": k2_cable, "k2_elevator": k2_elevator,
        "k3_arch": k3_arch, "k3_prism": k3_prism, "k3_crystal": k3_crystal, "k3_pedestal": k3_pedestal,
        "k3_cakes": k3_cakes, "k3_receiver": k3_receiver, "k3_mirror_left": lambda: big_mirror(-1),
        "k3_mirror_right": lambda: big_mirror(1), "k3_display": k3_display, "k3_lock": k3_lock, "k3_moon": k3_moon,
        "k4_tank": k4_tank, "k4_source": k4_source, "k4_vine": k4_vine, "k4_leaf": k4_leaf, "k4_gantry": k4_gantry,
        "k4_basket": k4_basket, "k4_planter_live": k4_planter_live, "k4_pipes": k4_pipes, "k4_valve": k4_valve,
        "k4_planter_dry": k4_planter_dry, "k4_trellis": k4_trellis, "k4_tap": k4_tap, "k4_bucket": k4_bucket,
        "k4_pulley": k4_pulley, "k4_planter_lift": k4_planter_lift,
        "k5_bridge_post": k5_bridge_post, "k5_boat": k5_boat, "k5_water": k5_water, "k5_wheel_stand": k5_wheel_stand,
        "k5_waterwheel": k5_waterwheel, "k5_sluice": k5_sluice, "k5_handwheel": k5_handwheel, "k5_key": k5_key,
        "k5_gear": k5_gear, "k5_crane": k5_crane, "k5_cargo": k5_cargo,
    })
    k5_bridge_right()


if __name__ == "__main__":
    main()
