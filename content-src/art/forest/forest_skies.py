"""The Candy Forest skies: 1920 x 1080 each, drawn on a 480 x 270 grid (one art pixel per stage
unit once stretched over the view). The host lays them side by side with every second tile
mirrored, so a sky needs no seam of its own. Each is a dithered gradient with layered hills and
tree lines in front of it, nearer layers darker and more saturated."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, mix, rgba, alpha, bands, Lcg, puff, swirl, glow, gear, star,
                        sparkle, ROSE, LEMON, MINT, SKYBLUE, LEAF, LEAF_DK, COTTON_PINK, COTTON_BLUE, COTTON_MINT,
                        SOUR, SOUR_DK, SOUR_LT, ACID, SOUR_LEMON, SOUR_MOSS, SOUR_NIGHT, NIGHT, NIGHT_DK, NIGHT_LT,
                        GLOW, MOON, GOLD)

W, H = 480, 270


def sky(colours):
    g = Grid(W, H)
    bands(g, 0, 0, W, H, colours)
    return g, Pen(g)


def ridge(p, base, amp, waves, col, seed, top_col=None):
    """A rolling ridge of hills from y `base` (its mean top) down to the bottom of the sky."""
    rnd = Lcg(seed)
    phases = [rnd.range(0, 6.28) for _ in waves]
    pts = []
    for x in range(-4, W + 6, 3):
        y = base
        for (f, a), ph in zip(waves, phases):
            y += amp * a * math.sin(x * f + ph)
        pts.append((x, y))
    p.poly(pts + [(W + 6, H + 2), (-4, H + 2)], col)
    if top_col:
        p.polyline(pts, top_col, 1.0)
    return pts


def ridge_y(pts, x):
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        if xa <= x <= xb:
            return ya + (yb - ya) * (x - xa) / (xb - xa)
    return pts[-1][1]


def cotton_trees(p, pts, spacing, size, cols, trunk, seed, lit=None, jitter=0.4):
    """A row of cotton-candy trees standing on a ridge: a stick and a round puff."""
    rnd = Lcg(seed)
    x = rnd.range(0, spacing)
    while x < W + spacing:
        s = size * rnd.range(1 - jitter, 1 + jitter * 0.6)
        base = ridge_y(pts, min(W, max(0, x))) + 2
        top = base - s * 1.9
        p.rect(x - max(1, s * 0.09), top + s * 0.5, max(2, s * 0.18), base - top, trunk)
        c = rnd.pick(cols)
        p.circle(x, top + s * 0.2, s * 0.5, c)
        p.circle(x - s * 0.42, top + s * 0.62, s * 0.42, c)
        p.circle(x + s * 0.44, top + s * 0.58, s * 0.44, c)
        p.circle(x, top + s * 0.72, s * 0.4, c)
        if lit:
            p.ellipse(x - s * 0.2, top - s * 0.05, s * 0.22, s * 0.12, lit)
        x += spacing * rnd.range(0.7, 1.3)


def lollipops(p, pts, spacing, size, cols, stick, seed):
    rnd = Lcg(seed)
    x = rnd.range(0, spacing)
    while x < W + spacing:
        s = size * rnd.range(0.7, 1.2)
        base = ridge_y(pts, min(W, max(0, x))) + 2
        p.rect(x - 0.5, base - s * 2.2, 1.5, s * 2.2, stick)
        c1, c2 = rnd.pick(cols)
        p.circle(x, base - s * 2.2, s * 0.6, c1)
        p.ring(x, base - s * 2.2, s * 0.32, max(1.0, s * 0.14), c2)
        x += spacing * rnd.range(0.7, 1.3)


def clouds(p, n, y0, y1, col, shade_col, seed, size=(14, 30)):
    rnd = Lcg(seed)
    for i in range(n):
        cx, cy = rnd.range(0, W), rnd.range(y0, y1)
        s = rnd.range(*size)
        for k in range(5):
            p.circle(cx + (k - 2) * s * 0.42, cy - math.sin(k * 1.1) * s * 0.25, s * (0.45 - abs(k - 2) * 0.07), col)
        p.rect(cx - s * 0.95, cy, s * 1.9, s * 0.22, col)
        p.rect(cx - s * 0.85, cy + s * 0.18, s * 1.7, 1.5, shade_col)


def stars(g, n, y_max, seed, cols=(CREAM, MOON, "#c9d4ff")):
    rnd = Lcg(seed)
    for i in range(n):
        x, y = int(rnd.range(0, W)), int(rnd.range(0, y_max))
        g.put(x, y, rgba(cols[i % len(cols)]))
        if i % 6 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                g.put(x + dx, y + dy, rgba(alpha(cols[i % len(cols)], 0.5)))


def rays(p, cx, cy, r0, r1, n, col, width_deg=5, turn=0):
    for k in range(n):
        a = math.radians(turn + 360.0 * k / n)
        b = math.radians(turn + 360.0 * k / n + width_deg)
        p.poly([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)), (cx + r1 * math.cos(a), cy + r1 * math.sin(a)),
                (cx + r1 * math.cos(b), cy + r1 * math.sin(b)), (cx + r0 * math.cos(b), cy + r0 * math.sin(b))], col)


def lantern_string(p, x0, x1, y, sag, n, cols, cord="#72506a", seed=0):
    pts = [(x0 + (x1 - x0) * i / 24, y + sag * math.sin(math.pi * i / 24)) for i in range(25)]
    p.polyline(pts, cord, 1.0)
    for k in range(n):
        t = (k + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + sag * math.sin(math.pi * t)
        c = cols[(k + seed) % len(cols)]
        glow(p, x, yy + 6, 9, c, 2, 0.12)
        p.line(x, yy, x, yy + 2, cord, 1.0)
        p.ellipse(x, yy + 6, 3, 4, c)
        p.rect(x - 2, yy + 2, 4, 1, PLUM)
        p.rect(x - 1, yy + 4, 1, 2, WHITE)


# -- the skies ---------------------------------------------------------------------------------------

def backdrop_forest_day():
    """The sweet forest by day: a blue sky warming to cream, cotton clouds, a lemon sun, far
    lilac hills with lollipop trees, mint hills with cotton-candy trees."""
    g, p = sky(["#8fd6ff", "#a8e2ff", "#c9eeff", "#ffe4f1", "#fff1dc"])
    glow(p, 380, 58, 40, "#fff6b0", 3, 0.18)
    p.circle(380, 58, 17, "#fff4a0")
    p.circle(380, 58, 13, "#fffbd0")
    clouds(p, 9, 20, 110, WHITE, "#e6f2ff", 4)
    far = ridge(p, 176, 12, ((0.012, 1.0), (0.031, 0.4)), "#d9c4f0", 1, "#eee2ff")
    lollipops(p, far, 46, 8, [("#f2c6ea", "#fff0fb"), ("#c9d6ff", "#f0f4ff"), ("#ffd6c4", "#fff2ea")], "#b9a6d6", 2)
    cotton_trees(p, far, 30, 9, ["#e2c8f4", "#d0c0f0", "#f0cce8"], "#b9a6d6", 3)
    mid = ridge(p, 206, 10, ((0.016, 1.0), (0.043, 0.35)), "#a9e8c4", 5, "#d4ffe4")
    cotton_trees(p, mid, 34, 15, [COTTON_PINK, "#ffc9e4", COTTON_BLUE, COTTON_MINT], "#c98c62", 6, lit=WHITE)
    near = ridge(p, 238, 7, ((0.021, 1.0), (0.06, 0.3)), "#7fd4a0", 7, "#b4f0c8")
    cotton_trees(p, near, 52, 22, ["#ff9ecb", "#ffb3d9", "#9fd0ff"], "#a8694c", 8, lit="#fff0f7")
    ridge(p, 258, 4, ((0.03, 1.0),), "#5fbf86", 9, "#8fe3a8")
    return g


def backdrop_forest_sunset():
    """The forest at sunset over the taffy whale log: a peach and rose sky, a big low sun striped
    by clouds, plum tree lines against it."""
    g, p = sky(["#6a5aa8", "#b066a8", "#f08aa0", "#ffb48a", "#ffd9a0"])
    glow(p, 240, 196, 90, "#ffe6a0", 4, 0.12)
    p.circle(240, 196, 44, "#ffd98a")
    p.circle(240, 196, 36, "#ffecb0")
    for y, c in ((176, "#f6a08a"), (190, "#f08a8a"), (204, "#e8788a")):
        p.rect(190, y, 100, 3, c)
    clouds(p, 7, 30, 120, "#ffc4b4", "#e88aa0", 12, (18, 36))
    far = ridge(p, 200, 10, ((0.014, 1.0), (0.04, 0.3)), "#9a5a8e", 13, "#c07aa0")
    cotton_trees(p, far, 32, 10, ["#8a4f86", "#9a5a8e"], "#7a4478", 14)
    mid = ridge(p, 228, 8, ((0.018, 1.0),), "#6e3a6e", 15, "#a05a86")
    cotton_trees(p, mid, 46, 17, ["#5e305e", "#6e3a6e"], "#4e2850", 16, lit="#c96a8e")
    ridge(p, 254, 5, ((0.028, 1.0),), "#48234a", 17, "#7a3a66")
    return g


def backdrop_sour_forest():
    """The hidden sour forest behind the bubble window: an acid lime sky over teal, a lemon-sour
    sun with rays, a turning gear in the haze, twisted dark sour trees and bubbling moss."""
    g, p = sky(["#e8ff7a", "#c8f56a", "#8fe08a", "#4fb89a", "#2f7a7a"])
    rays(p, 120, 70, 26, 300, 14, alpha("#f8ffb0", 0.35), 9, 4)
    p.circle(120, 70, 22, SOUR_LEMON)
    p.circle(120, 70, 16, "#fbffb8")
    gear(p, 360, 86, 44, 12, "#6fbf6a", "#9fe38a", spokes=6, shade=None)
    gear(p, 418, 132, 22, 9, "#5aa86a", "#8fd88a", spokes=4, shade=None)
    rnd = Lcg(21)
    for i in range(26):
        x, y, r = rnd.range(0, W), rnd.range(20, 200), rnd.range(2, 6)
        p.ring(x, y, r, 1.0, alpha("#f0ffc0", 0.7))
        g.put(int(x - r * 0.5), int(y - r * 0.5), rgba(WHITE))
    far = ridge(p, 186, 12, ((0.013, 1.0), (0.037, 0.4)), "#3f8a6a", 22, "#6fbf7a")

    def sour_tree(x, base, s, col, lit):
        pts = [(x - s * 0.12, base), (x - s * 0.08, base - s * 0.9), (x - s * 0.4, base - s * 1.4),
               (x - s * 0.28, base - s * 1.45), (x, base - s), (x + s * 0.3, base - s * 1.5),
               (x + s * 0.42, base - s * 1.42), (x + s * 0.1, base - s * 0.9), (x + s * 0.14, base)]
        p.poly(pts, col)
        for cx, cy, rr in ((-0.4, -1.5, 0.32), (0.36, -1.6, 0.3), (0.0, -1.25, 0.26)):
            p.circle(x + cx * s, base + cy * s, rr * s, col)
            p.circle(x + cx * s - rr * s * 0.3, base + cy * s - rr * s * 0.3, rr * s * 0.35, lit)

    rnd = Lcg(23)
    x = 10
    while x < W + 20:
        s = rnd.range(14, 22)
        sour_tree(x, ridge_y(far, min(W, x)) + 3, s, "#2f6a5a", "#5fa86a")
        x += rnd.range(28, 46)
    mid = ridge(p, 222, 9, ((0.019, 1.0),), SOUR_MOSS, 24, SOUR_DK)
    x = 30
    while x < W + 30:
        s = rnd.range(24, 34)
        sour_tree(x, ridge_y(mid, min(W, x)) + 3, s, "#1f3a2e", SOUR_DK)
        x += rnd.range(56, 84)
    ridge(p, 252, 5, ((0.03, 1.0),), SOUR_NIGHT, 25, SOUR)
    return g


def backdrop_rain_garden():
    """The sherbet rain garden of stage 1-2: a soft lilac rain sky, sherbet flower domes and a
    garden hedge, silver rain streaks."""
    g, p = sky(["#9fa6d8", "#b8b8e6", "#d6c8ef", "#f0d8ee", "#fbe6ea"])
    clouds(p, 8, 16, 90, "#e8e4f6", "#c4bce0", 31, (22, 40))
    far = ridge(p, 190, 9, ((0.015, 1.0), (0.04, 0.3)), "#c4b4e0", 32, "#dcd0f0")
    rnd = Lcg(33)
    x = 0
    while x < W + 30:
        s = rnd.range(10, 18)
        base = ridge_y(far, min(W, x)) + 2
        p.rect(x - 1, base - s * 1.6, 2, s * 1.6, "#9a8ac4")
        c = rnd.pick(["#ffd0e0", "#d0f0e0", "#fff0c0", "#d8d0ff"])
        p.ellipse(x, base - s * 1.6, s * 0.9, s * 0.55, c)
        p.ellipse(x, base - s * 1.45, s * 0.6, s * 0.25, mix(c, PLUM, 0.12))
        x += rnd.range(26, 44)
    mid = ridge(p, 222, 7, ((0.02, 1.0),), "#8fc8b0", 34, "#bfeed8")
    cotton_trees(p, mid, 40, 14, ["#ffb8d0", "#b8e8ff", "#fff0a8"], "#a87a8a", 35, lit=WHITE)
    ridge(p, 250, 5, ((0.03, 1.0),), "#6fae98", 36, "#9fd8c0")
    rnd = Lcg(37)
    for i in range(140):
        x, y = rnd.range(0, W), rnd.range(0, H)
        p.line(x, y, x - 2, y + 6, alpha("#ffffff", 0.45), 0.8, cap=False)
    return g


def backdrop_umbrella_b21():
    """Under the umbrella plants: a pale blue rain sky seen between giant umbrella leaves in
    candy colours, their ribs and dripping edges, stems below."""
    g, p = sky(["#8ec4e8", "#a8d6f0", "#c8e6f4", "#e6f0f0", "#f4f0e4"])
    rnd = Lcg(41)
    for i in range(90):
        x, y = rnd.range(0, W), rnd.range(0, H)
        p.line(x, y, x - 1.5, y + 5, alpha("#ffffff", 0.5), 0.8, cap=False)
    far = ridge(p, 214, 6, ((0.02, 1.0),), "#9ec8b8", 42, "#c4e6d8")

    def umbrella(cx, top, s, col, rib, stem):
        p.rect(cx - s * 0.05, top, max(2, s * 0.1), H - top, stem)
        pts = [(cx + s * math.cos(math.radians(a)), top + s * 0.55 * math.sin(math.radians(a))) for a in range(180, 361, 10)]
        p.poly(pts + [(cx + s, top + s * 0.1), (cx - s, top + s * 0.1)], col)
        for k in range(6):
            x0 = cx - s + k * s / 3
            p.ellipse(x0 + s / 6, top + s * 0.1, s / 6, s * 0.08, col, 0, 180)
        for a in range(200, 350, 30):
            p.line(cx, top - s * 0.5, cx + s * math.cos(math.radians(a)), top + s * 0.5 * math.sin(math.radians(a)) + s * 0.45,
                   rib, 1.0, cap=False)
        p.circle(cx, top - s * 0.55, max(1.5, s * 0.06), rib)

    for cx, top, s, col in ((60, 150, 40, "#c8a6e0"), (200, 170, 30, "#f0b8d0"), (330, 140, 46, "#a8d8c8"),
                            (455, 165, 34, "#ffd8a0")):
        umbrella(cx, top, s, mix(col, "#9ec8e8", 0.35), mix(col, PLUM, 0.3), mix("#8a7aa8", "#9ec8e8", 0.3))
    for cx, top, s, col in ((130, 100, 62, "#ff9ec8"), (280, 86, 58, "#9fe0c0"), (420, 110, 54, "#c0a8f0")):
        umbrella(cx, top, s, col, mix(col, PLUM, 0.35), "#8a6a8a")
        p.ellipse(cx - s * 0.4, top - s * 0.25, s * 0.22, s * 0.08, alpha(WHITE, 0.7))
    ridge(p, 250, 4, ((0.035, 1.0),), "#6fa890", 43, "#9fd0b8")
    return g


def backdrop_lantern_pink_b21():
    """The lantern canopy: a pink dusk under the leaf roof, strings of glowing lanterns across
    it, fireflies, dark branches."""
    g, p = sky(["#5a3a78", "#8a4a8e", "#c866a0", "#f08aae", "#ffc0c4"])
    rnd = Lcg(51)
    for i in range(60):
        x, y = rnd.range(0, W), rnd.range(40, 240)
        p.rect(x, y, 1, 1, alpha("#fff2a0", rnd.range(0.5, 1.0)))
    # the leaf roof
    for k in range(14):
        cx = k * 38 + rnd.range(-8, 8)
        p.ellipse(cx, rnd.range(-6, 8), rnd.range(28, 40), rnd.range(18, 26), "#3e2a5a")
        p.ellipse(cx + 4, rnd.range(10, 18), rnd.range(14, 22), 6, "#4e3470")
    for x0, x1, y, sag in ((-20, 200, 40, 26), (150, 360, 56, 30), (300, 500, 36, 24), (40, 260, 92, 22),
                           (240, 470, 104, 26)):
        lantern_string(p, x0, x1, y, sag, 6, ["#ffd27a", "#ff9ec8", "#c8f0ff", "#fff0a0"], "#3e2a5a", int(x0))
    far = ridge(p, 206, 10, ((0.016, 1.0),), "#7a3f7e", 52, "#a05a96")
    cotton_trees(p, far, 40, 14, ["#6a3570", "#7a3f7e"], "#5a2e60", 53, lit="#c06aa0")
    ridge(p, 246, 6, ((0.026, 1.0),), "#4e2656", 54, "#86408a")
    return g


def backdrop_sap_gallery():
    """The sap gallery inside the great trees: warm amber light through columns of bark, glowing
    sap veins and drops, a honeyed floor haze."""
    g, p = sky(["#5e3a3a", "#8a5040", "#c07a48", "#e8a858", "#ffd48a"])
    rnd = Lcg(61)
    for k in range(9):
        x = k * 56 + rnd.range(-10, 10)
        w = rnd.range(22, 36)
        col = mix("#6e4030", "#c07a48", rnd.range(0.0, 0.35))
        p.rect(x, 0, w, H, col)
        p.rect(x + 2, 0, 2, H, mix(col, "#ffd48a", 0.3))
        p.rect(x + w - 4, 0, 3, H, mix(col, PLUM, 0.3))
        vx = x + w * 0.55
        pts = [(vx + math.sin(y * 0.05 + k) * 3, y) for y in range(0, H + 6, 6)]
        p.polyline(pts, "#ffc850", 1.5)
        for j in range(3):
            y = rnd.range(20, 230)
            glow(p, vx, y, 8, "#ffd870", 2, 0.18)
            p.ellipse(vx, y, 2, 3, "#ffe08a")
        # arches between the columns
        p.ellipse(x + w + 14, 0, 20, 30, alpha("#ffe0a0", 0.18))
    for i in range(50):
        x, y = rnd.range(0, W), rnd.range(0, H)
        p.rect(x, y, 1, 1, alpha("#fff0b0", 0.8))
    ridge(p, 236, 6, ((0.02, 1.0),), "#7a4a30", 62, "#c88a50")
    ridge(p, 256, 4, ((0.03, 1.0),), "#5a3424", 63, "#a86a40")
    return g


def night_base(top_cols, seed):
    g, p = sky(top_cols)
    stars(g, 120, 170, seed)
    return g, p


def backdrop_forest_night():
    """The moonless lantern reeds at night: an indigo sky full of stars, a thin moon, dark reed
    beds and tree lines, lanterns glowing low in them."""
    g, p = night_base(["#141032", "#201a4a", "#2e2862", "#3e3478", "#52468a"], 71)
    p.circle(96, 64, 15, MOON)
    p.circle(103, 60, 13, "#201a4a")
    far = ridge(p, 196, 10, ((0.014, 1.0), (0.04, 0.3)), "#2a2458", 72, "#3e3878")
    cotton_trees(p, far, 34, 12, ["#2e285e", "#342c66"], "#221c48", 73, lit="#4e468a")
    rnd = Lcg(74)
    for i in range(14):
        x, y = rnd.range(0, W), rnd.range(200, 240)
        glow(p, x, y, 10, GLOW, 3, 0.1)
        p.rect(x - 1, y - 1, 3, 3, GLOW)
    mid = ridge(p, 232, 6, ((0.022, 1.0),), "#1c1840", 75, "#342e6a")
    rnd = Lcg(76)
    for i in range(120):
        x = rnd.range(0, W)
        base = ridge_y(mid, min(W, max(0, x))) + 4
        h = rnd.range(10, 30)
        p.line(x, base, x + rnd.range(-3, 3), base - h, "#16133a", 1.0, cap=False)
    ridge(p, 256, 4, ((0.03, 1.0),), "#120f30", 77, "#2a2458")
    return g


def backdrop_crown_storm():
    """The cotton crown storm: a bruised violet sky, heavy clouds lit from inside, a lightning
    fork, pink petals whirling, the crowns of great cotton trees tossed below."""
    g, p = sky(["#2a1e4a", "#3e2a66", "#5a3a80", "#7a4e96", "#a06aa8"])
    clouds(p, 12, 10, 120, "#4a3870", "#3a2a5a", 81, (30, 54))
    clouds(p, 6, 30, 100, "#6a5490", "#4a3870", 82, (20, 36))
    bolt = [(300, 0), (292, 40), (306, 46), (284, 96), (300, 100), (276, 160)]
    p.polyline(bolt, alpha("#fff4c8", 0.35), 6.0)
    p.polyline(bolt, "#fff8e0", 2.0)
    p.polyline([(292, 40), (270, 64), (262, 90)], "#fff8e0", 1.0)
    rnd = Lcg(83)
    for i in range(70):
        x, y = rnd.range(0, W), rnd.range(0, 250)
        a = rnd.range(0, 3)
        p.rotated(a * 50, x, y).ellipse(x, y, 2.5, 1.2, rnd.pick(["#ffb3d9", "#ff86bb", "#ffd6ea"]))
    far = ridge(p, 214, 8, ((0.017, 1.0),), "#3a2a5e", 84, "#5a4480")
    cotton_trees(p, far, 44, 20, ["#6a3e7e", "#7a4a8e", "#5e3a76"], "#2e2248", 85, lit="#a070b0")
    ridge(p, 250, 5, ((0.028, 1.0),), "#261c42", 86, "#4a3a6e")
    return g


def arena(p, g, sky_glow, root, root_lt, floor, floor_lt, seed):
    """The heartwood arena: a ring of giant roots arching over a hollow."""
    rnd = Lcg(seed)
    for cx, r, w in ((60, 150, 30), (420, 160, 32), (240, 210, 24), (150, 120, 20), (340, 130, 20)):
        def half(a):
            return w * (0.5 - 0.18 * math.sin(math.radians(a)) + 0.06 * math.sin(math.radians(a) * 7 + cx))
        pts_o = [(cx + (r + half(a)) * math.cos(math.radians(a)), 270 - (r + half(a)) * math.sin(math.radians(a)) * 0.8)
                 for a in range(0, 181, 5)]
        pts_i = [(cx + (r - half(a)) * math.cos(math.radians(a)), 270 - (r - half(a)) * math.sin(math.radians(a)) * 0.8)
                 for a in range(180, -1, -5)]
        p.poly(pts_o + pts_i, root)
        p.polyline(pts_o, root_lt, 1.0)
        for k in range(4):
            a = math.radians(rnd.range(20, 160))
            p.circle(cx + r * math.cos(a), 270 - r * math.sin(a) * 0.8, w * 0.3, mix(root, PLUM, 0.25))
    p.ellipse(240, 280, 300, 50, floor)
    p.ellipse(240, 270, 280, 40, floor_lt)
    p.ellipse(240, 276, 260, 36, floor)


def backdrop_arena_night():
    """The heartwood arena by night: a dark violet sky, a ring of giant roots arching round the
    hollow, faint glowing sap in them."""
    g, p = night_base(["#120e2a", "#1c1640", "#2a2058", "#3a2c6a", "#4a3a78"], 91)
    glow(p, 240, 150, 120, "#6a4a9e", 3, 0.12)
    arena(p, g, None, "#2a1e40", "#4a3a66", "#1e1632", "#32264e", 92)
    rnd = Lcg(93)
    for i in range(18):
        x, y = rnd.range(20, 460), rnd.range(80, 240)
        p.rect(x, y, 2, 2, alpha("#c8ff8a", 0.6))
    return g


def backdrop_arena_dawn():
    """The same arena at dawn: the sky opening from violet through rose to gold, the sun rising
    behind the roots, petals and motes in the light, the roots warmed pink."""
    g, p = sky(["#6a5aa8", "#b07ab0", "#f09aaa", "#ffc49a", "#fff0b4"])
    glow(p, 240, 230, 140, "#fff0b0", 4, 0.12)
    rays(p, 240, 236, 40, 300, 16, alpha("#fff6c8", 0.22), 8, 3)
    p.circle(240, 236, 40, "#ffe08a")
    p.circle(240, 236, 32, "#fff2bc")
    clouds(p, 6, 30, 110, "#ffd6d0", "#f0a8b8", 94, (20, 38))
    arena(p, g, None, "#a05a78", "#e08aa0", "#7a3e5e", "#b06a86", 92)
    rnd = Lcg(95)
    for i in range(40):
        x, y = rnd.range(0, W), rnd.range(20, 250)
        p.rect(x, y, 1, 1, alpha("#fffbe0", 0.9))
    for i in range(24):
        x, y = rnd.range(0, W), rnd.range(40, 230)
        p.rotated(rnd.range(0, 90), x, y).ellipse(x, y, 2.5, 1.2, rnd.pick(["#ffb3d9", "#fff0f6", "#ffd6ea"]))
    return g


PICTURES = {
    "backdrop_forest_day": backdrop_forest_day,
    "backdrop_forest_sunset": backdrop_forest_sunset,
    "backdrop_sour_forest": backdrop_sour_forest,
    "backdrop_rain_garden": backdrop_rain_garden,
    "backdrop_umbrella_b21": backdrop_umbrella_b21,
    "backdrop_lantern_pink_b21": backdrop_lantern_pink_b21,
    "backdrop_sap_gallery": backdrop_sap_gallery,
    "backdrop_forest_night": backdrop_forest_night,
    "backdrop_crown_storm": backdrop_crown_storm,
    "backdrop_arena_night": backdrop_arena_night,
    "backdrop_arena_dawn": backdrop_arena_dawn,
}
