#!/usr/bin/env python3
"""Draws the regional backgrounds of K2 to K5 and their scenery (step 1B):

  game_assets/ch4_2_region_bg_1b/        k2_sky ... k5_near: each region's sky, far and near layer,
                                         480 x 270 drawn (1920 x 1080 in the file), seamless side to
                                         side; the far and near layers are clear above their roofs
  game_assets/ch4_2_region_bg_1b/props/  the tram yard's platform canopy, cable posts, rail pier,
                                         fan tower and ticket annex, and the three thresholds at the
                                         starts of K3, K4 and K5

    python3 content-src/art/market/make_1b.py      (from the repository root)"""
import math

from city42 import (B1, B1P, canvas, write_all, m, alpha, mix, dark, light, bands, PLUM, CREAM, WHITE, ROSE, ROSE_DK,
                    MINT, MINT_DK, LEMON, GOLD, GOLD_DK, CARAMEL, CARAMEL_DK, WOOD, WOOD_DK, SKYBLUE, LILAC, BERRY,
                    SH, SH2, IRON, IRON_DK, TEAL, LEAF, LEAF_DK, WATER, WATER_DK, WATER_LT,
                    wheel_spokes, lollipop_post, foot_plate, glass_case, scallops, stripes_rect, planter_box, sprouts)
import make_grounds as grounds

INK = grounds.INK
WINDOW = grounds.WINDOW
W, H = 480, 270


def stars(p, n, ymax, seed):
    for i in range(n):
        x, y = (i * 53 + seed * 17) % W, (i * 37 + seed * 11) % ymax
        p.rect(x, y, 1, 1, alpha(WHITE, 0.45 + 0.4 * (i % 2)))


def clouds(p, puffs, col):
    for cx, cy, r in puffs:
        for x in grounds.wrapped([cx], W):
            p.ellipse(x, cy, r * 2.2, r * 0.6, col)
            p.ellipse(x + r, cy - r * 0.3, r * 1.2, r * 0.5, col)


def sky(name, colours, seed, sun=None, cloud_col="#ffe6f0"):
    g, p = canvas(B1, name)
    bands(g, 0, 0, W, H, colours)
    stars(p, 60, 90, seed)
    clouds(p, [((60 + seed * 40) % W, 120, 16), ((250 + seed * 30) % W, 96, 13), ((400 + seed * 20) % W, 150, 18)], alpha(cloud_col, 0.45))
    if sun:
        p.circle(sun[0], sun[1], sun[2], alpha("#fff4d8", 0.95))
        p.circle(sun[0], sun[1], sun[2] + 6, alpha("#fff4d8", 0.25))
    return g


def k3_sky():
    """The arcade's glass ceiling: a lattice of iron ribs over a pale evening sky."""
    g = sky("k3_sky", ["#6a58b0", "#9a78c8", "#d8a0d0", "#ffd0d8", "#fff0e0"], 3)
    p = m.Pen(g)
    for x in range(0, W, 40):
        p.rect(x, 0, 3, H, alpha("#4a3a78", 0.85))
        p.rect(x + 1, 0, 1, H, alpha("#8a7ac0", 0.9))
    for y in (40, 100, 170, 240):
        p.rect(0, y, W, 3, alpha("#4a3a78", 0.85))
    for x in range(0, W, 40):
        p.arc(x + 20, 40, 20, 180, 360, alpha("#4a3a78", 0.7), 2)
        for k in range(3):
            p.rect(x + 6 + k * 12, 60 + k * 5, 6, 1, alpha(WHITE, 0.35))
    return g


def far_city(name, base, tops, body, roof, step, extra=None):
    g, p = canvas(B1, name)
    grounds.skyline(g, p, W, base, tops, body, roof, step, INK, WINDOW)
    if extra:
        extra(g, p)
    bands(g, 0, base + 8, W, H, [body[0], dark(body[0], 0.15)])
    return g


def k2_far_extra(g, p):
    # a viaduct with a tram line across the whole width, and a station clock tower
    p.part(lambda q: q.rect(0, 150, W, 10, "#b08ac8"), outline=INK)
    for k in range(12):
        x = k * 40
        p.part(lambda q, x=x: q.rect(x + 2, 160, 8, 60, "#9a7ac0"), outline=INK)
        p.ellipse(x + 25, 160, 15, 10, "#b08ac8", 0, 180)
    p.rect(0, 148, W, 2, CREAM)
    for x in range(0, W, 60):
        p.rect(x + 10, 140, 2, 8, IRON_DK)
    p.rect(0, 141, W, 1, IRON_DK)
    p.part(lambda q: (q.rect(300, 60, 30, 100, "#8a6ab8"), q.poly([(296, 62), (315, 30), (334, 62)], "#5fa8a0")), outline=INK, shade=SH2)
    p.part(lambda q: q.circle(315, 80, 9, CREAM), outline=INK)
    p.line(315, 80, 315, 74, PLUM, 1)
    p.line(315, 80, 320, 82, PLUM, 1)


def k3_far_extra(g, p):
    # the far end of the arcade: shop fronts under arches on two floors
    for k in range(8):
        x = k * 60
        p.part(lambda q, x=x: (q.rect(x + 6, 120, 48, 150, "#b890d0"), q.ellipse(x + 30, 120, 24, 18, "#b890d0", 180, 360)), outline=INK)
        p.rect(x + 12, 130, 36, 40, alpha("#fff2b8", 0.85))
        p.rect(x + 29, 130, 2, 40, INK)
        for s in range(4):
            p.rect(x + 10 + s * 10, 176, 10, 6, (ROSE, CREAM)[s % 2])
        p.rect(x + 12, 200, 36, 30, alpha("#fff2b8", 0.7))
    p.rect(0, 186, W, 4, GOLD_DK)


def k4_far_extra(g, p):
    # greenhouses and water towers on the far roofs
    for x in (40, 230, 400):
        def gh(q, x=x):
            q.rect(x, 150, 60, 30, alpha("#d8f4ff", 0.8))
            q.poly([(x - 2, 151), (x + 30, 128), (x + 62, 151)], alpha("#e8fbff", 0.85))
        p.part(gh, outline=INK)
        for k in range(1, 6):
            p.rect(x + k * 10, 134 + abs(3 - k) * 3, 1, 46 - abs(3 - k) * 3, INK)
    for x in (150, 330):
        p.part(lambda q, x=x: (q.rect(x, 110, 26, 30, "#8fd8ff"), q.ellipse(x + 13, 110, 13, 5, "#b8ecff", 180, 360),
                                  q.rect(x + 3, 140, 3, 36, IRON), q.rect(x + 20, 140, 3, 36, IRON)), outline=INK)


def k5_far_extra(g, p):
    # the canal's far end: narrow canal houses and an arched bridge over glinting water
    p.part(lambda q: q.rect(0, 206, W, 64, "#6fa8e0"), outline=None)
    for y in range(210, 270, 8):
        for x in range((y * 7) % 30, W, 30):
            p.rect(x, y, 8, 1, alpha(WHITE, 0.55))
    for cx in (120, 360):
        def bridge(q, cx=cx):
            outer = [(cx - 80, 216), (cx - 80, 196)] + [(cx - 60 * math.cos(a / 16 * math.pi), 196 - 26 * math.sin(a / 16 * math.pi)) for a in range(17)] + [(cx + 80, 196), (cx + 80, 216)]
            q.poly(outer, "#c8a0d8")
        p.part(bridge, outline=INK)
        p.part(lambda q, cx=cx: q.ellipse(cx, 216, 44, 22, "#4a6aa8", 180, 360), outline=None)
        p.rect(cx - 80, 192, 160, 3, CREAM)


def near_layer(name, base, tops, body, roof, step, extra=None):
    g, p = canvas(B1, name)
    grounds.skyline(g, p, W, base, tops, body, roof, step, PLUM, "#fff2b8", big=True)
    if extra:
        extra(g, p, base)
    return g


def k2_near_extra(g, p, base):
    # station canopies on lollipop posts along the street
    for x in range(0, W, 120):
        def canopy(q, x=x):
            for s in range(10):
                q.rect(x + 10 + s * 10, base - 50, 10, 10, MINT if s % 2 == 0 else CREAM)
                q.ellipse(x + 15 + s * 10, base - 40, 5, 3.5, MINT if s % 2 == 0 else CREAM, 0, 180)
        p.part(canopy, shade=SH)
        for px_ in (x + 14, x + 104):
            lollipop_post(p, px_, base - 40, base, 4)
    bands(g, 0, base, W, H, ["#a46a9a", "#7a4a7a"])


def k3_near_extra(g, p, base):
    # arcade columns and gilded arches in front of the shops
    for x in range(0, W, 96):
        p.part(lambda q, x=x: (q.rect(x + 2, base - 130, 16, 130, "#f3c6dc"), q.rect(x - 2, base - 136, 24, 8, GOLD)), shade=SH2)
        p.part(lambda q, x=x: q.polys([[(x + 18, base - 128)] + [(x + 66 - 48 * math.cos(a / 16 * math.pi), base - 100 - 28 * math.sin(a / 16 * math.pi)) for a in range(17)] + [(x + 114, base - 128)],
                                       [(x + 18, base - 100)] + [(x + 66 - 42 * math.cos(a / 16 * math.pi), base - 100 - 22 * math.sin(a / 16 * math.pi)) for a in range(17)] + [(x + 114, base - 100)]], "#d2559a"), shade=SH)
        glass_case(p, x + 34, base - 60, 60, 56, ROSE, BERRY)
    bands(g, 0, base, W, H, ["#b07a9a", "#8a5a7a"])


def k4_near_extra(g, p, base):
    # the garden roof: planters, a pergola and chimneys in front of the houses
    for x in range(0, W, 80):
        planter_box(p, x + 6, base - 14, 64, 14, "#e7a0c6")
        sprouts(p, x + 10, x + 66, base - 14, 16, x // 80)
    for x in (60, 300):
        for px_ in (x, x + 110):
            p.part(lambda q, px_=px_: q.rect(px_, base - 80, 6, 80, WOOD), shade=SH)
        p.part(lambda q, x=x: q.rect(x - 6, base - 86, 128, 6, WOOD), shade=SH)
        for k in range(6):
            p.part(lambda q, x=x, k=k: q.ellipse(x + 8 + k * 20, base - 80, 9, 5, LEAF), shade=SH)
            p.part(lambda q, x=x, k=k: q.circle(x + 12 + k * 20, base - 76, 2.5, (ROSE, LEMON, LILAC)[k % 3]), outline=PLUM)
    bands(g, 0, base, W, H, ["#c98aa8", "#9a5a7a"])


def k5_near_extra(g, p, base):
    # canal houses with boat sheds, a quay with mooring posts
    for x in range(20, W, 110):
        p.part(lambda q, x=x: (q.rect(x, base - 30, 50, 30, "#4a3a78"), q.ellipse(x + 25, base - 30, 25, 14, "#4a3a78", 180, 360)), outline=PLUM)
        p.rect(x + 6, base - 22, 38, 22, "#2a2448")
    p.part(lambda q: q.rect(0, base, W, H - base, "#5fa0d8"), outline=None)
    for y in range(base + 4, H, 7):
        for x in range((y * 5) % 26, W, 26):
            p.rect(x, y, 7, 1, alpha(WHITE, 0.55))
    p.part(lambda q: q.rect(0, base - 2, W, 4, "#a07ac8"), shade=None)
    for x in range(50, W, 110):
        p.part(lambda q, x=x: q.rect(x, base - 12, 6, 12, WOOD), shade=SH)


# -- scenery -------------------------------------------------------------------------------------------

def k2_platform_canopy():
    g, p = canvas(B1P, "k2_platform_canopy")
    for x in (20, 100, 180):
        lollipop_post(p, x, 30, 106, 6, CREAM, MINT_DK)
        foot_plate(p, x - 8, 16, 110, BERRY, 4)
    def roof(q):
        q.poly([(0, 30), (100, 4), (200, 30)], "#5fa8a0")
        q.rect(0, 28, 200, 8, MINT)
    p.part(roof, shade=SH2)
    scallops(p, 0, 36, 200, (MINT, CREAM), 10, 5)
    for x in range(20, 200, 30):
        p.rect(x, 14 + abs(100 - x) * 0.1, 10, 2, alpha(WHITE, 0.5))
    p.part(lambda q: q.rect(80, 48, 40, 12, CREAM), shade=SH)
    p.rect(86, 52, 28, 3, BERRY)
    return g


def k2_cable_posts():
    g, p = canvas(B1P, "k2_cable_posts")
    for x in (12, 148):
        lollipop_post(p, x, 10, 134, 7, CREAM, ROSE)
        foot_plate(p, x - 9, 18, 140, BERRY, 6)
        p.part(lambda q, x=x: q.circle(x, 8, 6, LEMON), shade=SH)
    for y in (20, 30):
        p.line(12, y, 148, y, IRON_DK, 1, cap=False)
    p.polyline([(x, 40 + 12 * math.sin((x - 12) / 136 * math.pi)) for x in range(12, 149, 4)], IRON_DK, 1)
    for x in range(30, 140, 24):
        p.line(x, 30, x, 40 + 12 * math.sin((x - 12) / 136 * math.pi), IRON, 1, cap=False)
    return g


def k2_rail_pier():
    g, p = canvas(B1P, "k2_rail_pier")
    p.part(lambda q: q.rect(0, 0, 120, 16, "#c9a0e0"), shade=SH2)
    p.rect(0, 0, 120, 2, CREAM)
    for x in (10, 82):
        p.part(lambda q, x=x: q.rect(x, 16, 28, 100, "#a07ac8"), shade=SH2)
        for y in range(24, 112, 10):
            p.rect(x + 2, y, 24, 1, "#8a6ab8")
    def arch(q):
        q.poly([(38, 16), (82, 16), (82, 30)] + [(60 + 22 * math.cos(a / 16 * math.pi), 30 - 12 * math.sin(a / 16 * math.pi)) for a in range(17)] + [(38, 30)], "#a07ac8")
    p.part(arch, shade=SH)
    foot_plate(p, 4, 112, 120, BERRY, 6)
    return g


def k2_fan_tower():
    g, p = canvas(B1P, "k2_fan_tower")
    for x1 in (8, 82):
        p.part(lambda q, x1=x1: q.line(45, 40, x1, 166, IRON, 5), shade=SH)
    for y in (80, 120, 150):
        w = (y - 40) / 126 * 37
        p.part(lambda q, y=y, w=w: q.rect(45 - w, y, 2 * w, 4, IRON), shade=SH)
    p.part(lambda q: q.circle(45, 32, 30, alpha("#e6f8ff", 0.5)), outline=PLUM)
    for k in range(5):
        a = k * 2 * math.pi / 5 + 0.3
        pts = [(45, 32), (45 + 27 * math.cos(a - 0.3), 32 + 27 * math.sin(a - 0.3)), (45 + 26 * math.cos(a + 0.35), 32 + 26 * math.sin(a + 0.35))]
        p.part(lambda q, pts=pts, k=k: q.poly(pts, (ROSE, MINT, LEMON, SKYBLUE, LILAC)[k]), shade=SH)
    p.part(lambda q: q.circle(45, 32, 5, GOLD), shade=SH)
    foot_plate(p, 0, 90, 170, BERRY, 6)
    return g


def k2_ticket_annex():
    g, p = canvas(B1P, "k2_ticket_annex")
    p.part(lambda q: q.rect(6, 30, 128, 70, "#c9a0e0"), shade=SH2)
    p.part(lambda q: q.poly([(0, 32), (70, 4), (140, 32)], ROSE), shade=SH2)
    scallops(p, 0, 32, 140, (ROSE, CREAM), 10, 4)
    for x in (18, 58, 98):
        p.part(lambda q, x=x: q.rect(x, 46, 26, 24, alpha(SKYBLUE, 0.85)), outline=PLUM)
        p.rect(x + 2, 48, 1, 14, WHITE)
        p.part(lambda q, x=x: q.rect(x - 2, 70, 30, 4, CARAMEL), shade=SH)
    p.part(lambda q: q.rect(52, 16, 36, 12, CREAM), shade=SH)
    p.rect(58, 20, 24, 3, BERRY)
    p.part(lambda q: q.rect(0, 94, 140, 6, BERRY), shade=None)
    return g


def threshold_arcade():
    g, p = canvas(B1P, "threshold_arcade")
    for x in (4, 96):
        p.part(lambda q, x=x: (q.rect(x, 40, 20, 124, "#f3c6dc"), q.rect(x - 3, 160, 26, 10, BERRY), q.rect(x - 3, 34, 26, 8, GOLD)), shade=SH2)
    def top(q):
        outer = [(0, 40)] + [(60 - 60 * math.cos(a / 20 * math.pi), 40 - 36 * math.sin(a / 20 * math.pi)) for a in range(21)] + [(120, 40)]
        inner = [(24, 40)] + [(60 - 36 * math.cos(a / 20 * math.pi), 40 - 22 * math.sin(a / 20 * math.pi)) for a in range(21)] + [(96, 40)]
        q.polys([outer, inner], "#8a6ab8")
    p.part(top, shade=SH2)
    for k in range(7):
        a = (k + 0.5) / 7 * math.pi
        p.part(lambda q, a=a, k=k: q.poly([(60 - 48 * math.cos(a), 40 - 29 * math.sin(a) - 4), (60 - 48 * math.cos(a) + 3, 40 - 29 * math.sin(a)),
                                           (60 - 48 * math.cos(a), 40 - 29 * math.sin(a) + 4), (60 - 48 * math.cos(a) - 3, 40 - 29 * math.sin(a))],
                                          (SKYBLUE, ROSE, LEMON)[k % 3]), shade=SH)
    return g


def threshold_roofdoor():
    g, p = canvas(B1P, "threshold_roofdoor")
    p.part(lambda q: (q.rect(8, 30, 84, 120, "#f0b4a0"), q.poly([(2, 32), (50, 2), (98, 32)], "#5fa8a0")), shade=SH2)
    p.part(lambda q: (q.rect(28, 62, 44, 88, "#8a4a6a"), q.ellipse(50, 62, 22, 14, "#8a4a6a", 180, 360)), shade=SH)
    p.rect(34, 66, 32, 20, alpha("#fff2b8", 0.85))
    p.circle(62, 110, 2, GOLD)
    for x in (10, 74):
        planter_box(p, x, 136, 18, 14, "#e7a0c6")
        sprouts(p, x + 2, x + 16, 136, 12, x)
    p.part(lambda q: q.rect(40, 40, 20, 12, CREAM), shade=SH)
    p.circle(50, 46, 3, LEAF)
    return g


def threshold_canal_path():
    g, p = canvas(B1P, "threshold_canal_path")
    for x in range(4, 160, 26):
        lollipop_post(p, x + 2, 30, 80, 5, CREAM, ROSE)
        p.part(lambda q, x=x: q.circle(x + 2, 28, 4, ROSE), shade=SH)
    p.part(lambda q: q.polyline([(x, 38 + 4 * math.sin((x % 26) / 26 * math.pi)) for x in range(6, 160, 2)], "#c89a6a", 1.5))
    p.part(lambda q: q.rect(60, 0, 40, 20, CREAM), shade=SH2)
    p.part(lambda q: q.poly([(70, 6), (88, 6), (94, 10), (88, 14), (70, 14)], TEAL), outline=None)
    p.part(lambda q: q.rect(78, 20, 4, 30, WOOD), shade=SH)
    for x in (20, 130):
        p.part(lambda q, x=x: q.ellipse(x, 76, 12, 4, LEAF), shade=SH)
    return g


def main():
    write_all(B1, {
        "k2_sky": lambda: sky("k2_sky", ["#3e3280", "#5e46a0", "#a062b8", "#e88ab8", "#ffc0a0", "#ffe0b8"], 1, (380, 70, 12)),
        "k2_far": lambda: far_city("k2_far", 220, (110, 180), ("#9a7ac8", "#8a6ab8", "#a488cc"), ("#b06aa8", "#5fa8a0", "#c07ab0"), 19, k2_far_extra),
        "k2_near": lambda: near_layer("k2_near", 215, (130, 180), ("#e7a0c6", "#c98ad0", "#b7a0e0", "#f0b4a0"), (ROSE_DK, "#5fa8a0", BERRY, "#d08a5a"), 11, k2_near_extra),
        "k3_sky": k3_sky,
        "k3_far": lambda: far_city("k3_far", 230, (90, 120), ("#a488cc", "#9a7ac8"), ("#c07ab0", "#b06aa8"), 23, k3_far_extra),
        "k3_near": lambda: near_layer("k3_near", 220, (180, 212), ("#e7a0c6", "#d8a0d8"), (ROSE_DK, BERRY), 7, k3_near_extra),
        "k4_sky": lambda: sky("k4_sky", ["#5a7ad0", "#7a9ae0", "#b0b8f0", "#f0c0d8", "#ffe0c8"], 4, (90, 60, 14), "#ffffff"),
        "k4_far": lambda: far_city("k4_far", 200, (120, 170), ("#a090d0", "#9080c0", "#b098d8"), ("#d08a5a", "#c46aa0", "#5fa8a0"), 13, k4_far_extra),
        "k4_near": lambda: near_layer("k4_near", 225, (150, 195), ("#f0b4a0", "#e7a0c6", "#c9a0e0"), ("#5fa8a0", ROSE_DK, "#d08a5a"), 17, k4_near_extra),
        "k5_sky": lambda: sky("k5_sky", ["#2e2a70", "#5a3a90", "#b05aa0", "#f08a90", "#ffb080", "#ffd8a0"], 5, (240, 150, 20)),
        "k5_far": lambda: far_city("k5_far", 206, (110, 170), ("#8a6ab8", "#9a7ac8", "#7a5aa8"), ("#c07ab0", "#6f9ec0", "#b06aa8"), 29, k5_far_extra),
        "k5_near": lambda: near_layer("k5_near", 176, (88, 136), ("#c98ad0", "#e7a0c6", "#b7a0e0"), ("#5fa8a0", ROSE_DK, BERRY), 9, k5_near_extra),
    })
    write_all(B1P, {
        "k2_platform_canopy": k2_platform_canopy, "k2_cable_posts": k2_cable_posts, "k2_rail_pier": k2_rail_pier,
        "k2_fan_tower": k2_fan_tower, "k2_ticket_annex": k2_ticket_annex, "threshold_arcade": threshold_arcade,
        "threshold_roofdoor": threshold_roofdoor, "threshold_canal_path": threshold_canal_path,
    })


if __name__ == "__main__":
    main()
