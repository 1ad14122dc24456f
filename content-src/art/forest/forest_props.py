"""Candy Forest decor props and trees. Every prop stands on its bottom centre (the host fits its
visible bottom to the floor and scales it by the item's scale x 0.25), so each is drawn with the
pen's origin at its foot and moved down onto the grid's last row."""
import math

from forest_kit import (PLUM, CREAM, WHITE, PINK, mix, alpha, Lcg, SH, SH1, SH2, SOFT, ROSE, ROSE_LT, LILAC, MINT,
                        MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK, BISCUIT, SPONGE,
                        SPONGE_DK, FROST, COTTON_PINK, COTTON_BLUE, COTTON_MINT, WAFER, WAFER_DK, SOUR, SOUR_DK,
                        SOUR_LT, ACID, SOUR_LEMON, SOUR_MOSS, SOUR_NIGHT, standing, settled, puff, swirl, leaf, cane,
                        drips, sprinkles, flower, gear, rrect, awning, stripes, bark_lines, sparkle, glow)


def trunk(p, x0, x1, top, col=BARK, dark=BARK_DK, lit=BARK_LT, seed=1, flare=6, lean=0.0):
    """A trunk from the ground (y 0) up to `top`, x0..x1 wide at the top, flaring at its foot."""
    def d(q):
        q.poly([(x0 - flare, 0), (x0 - flare * 0.3, -4), (x0 + lean, top), (x1 + lean, top), (x1 + flare * 0.3, -4),
                (x1 + flare, 0)], col)
    p.part(d, shade=dict(SH, depth=2))
    bark_lines(p, x0 + 1, top + 3, x1 - 1, -3, dark, max(1, int((x1 - x0) / 4)), seed)
    p.rect(x0 + 1 + lean, top + 2, 1, -top - 6, lit)


def grass_tuft(p, x, col=LEAF, dark=LEAF_DK, n=4, h=5):
    def d(q):
        for k in range(n):
            dx = (k - (n - 1) / 2) * 2.2
            q.poly([(x + dx - 1.2, 0), (x + dx + (k - 1.5) * 1.2, -h - (k % 2) * 2), (x + dx + 1.2, 0)], col)
    p.part(d, shade=SOFT)


def balloon(p, x, y, r, col, string_to=None):
    if string_to:
        p.line(x, y + r, string_to[0], string_to[1], "#72506a", 0.8)
    p.part(lambda q: (q.ellipse(x, y, r, r * 1.15, col), q.poly([(x - 1, y + r * 1.15 + 1), (x + 1, y + r * 1.15 + 1),
                                                                  (x, y + r * 1.1)], col)), shade=SH1)
    p.rect(x - r * 0.5, y - r * 0.6, max(1, r * 0.3), max(1, r * 0.35), WHITE)


# -- trees ------------------------------------------------------------------------------------------

def tree_cotton():
    """384 x 512 (96 x 128): a cotton-candy tree: a candy-bark trunk forking into two boughs under
    a great pink cotton crown with blue and white tufts."""
    g, p = standing(96, 128)
    trunk(p, -6, 6, -62, seed=2)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.polyline([(sx * 2, -56), (sx * 14, -74), (sx * 22, -82)], BARK, 5), shade=SH1)
    puff(p, 0, -92, 45, 34, COTTON_PINK, n=11, seed=3)
    puff(p, -24, -82, 16, 12, "#ffc9e4", n=6, seed=4)
    puff(p, 26, -98, 15, 11, COTTON_BLUE, n=6, seed=5)
    puff(p, 6, -116, 13, 9, "#fff0f8", n=5, seed=6)
    for x, y in ((-22, -104), (14, -86), (-6, -78), (30, -82)):
        p.rect(x, y, 3, 2, WHITE)
    for x in (-12, 10):
        grass_tuft(p, x)
    return settled(g)


def tree_lollipop_round():
    """320 x 480 (80 x 120): a lollipop tree: a striped candy stick with a ribbon bow, topped by a
    big round swirl lollipop; mint leaves at its foot."""
    g, p = standing(80, 120)
    cane(p, 0, -2, 0, -70, 5, CREAM, ROSE, 4)
    p.part(lambda q: (q.poly([(0, -44), (-9, -50), (-9, -38)], PINK), q.poly([(0, -44), (9, -50), (9, -38)], PINK)),
           shade=SH1)
    p.part(lambda q: q.circle(0, -44, 2.2, BERRY))
    swirl(p, 0, -84, 33, "#ff7fb4", CREAM, arms=3, turn=20)
    for a in (-140, -40):
        leaf(p, 8 * math.copysign(1, a + 90), -6, 16, 7, a + 90, LEAF, LEAF_DK)
    grass_tuft(p, -6)
    grass_tuft(p, 8, n=3)
    return settled(g)


def tree_lollipop_double():
    """384 x 512 (96 x 128): a forked lollipop tree: a bark trunk splitting into two candy sticks,
    a pink swirl and a lemon-mint swirl on top."""
    g, p = standing(96, 128)
    trunk(p, -5, 5, -40, seed=3)
    cane(p, -2, -38, -22, -84, 4, CREAM, "#7fdcae", 4)
    cane(p, 2, -38, 22, -70, 4, CREAM, ROSE, 4)
    swirl(p, -22, -98, 22, LEMON, "#7fdcae", arms=3, turn=60)
    swirl(p, 22, -86, 24, "#ff86bb", CREAM, arms=3, turn=10)
    leaf(p, -12, -44, 14, 6, -30, LEAF, LEAF_DK)
    leaf(p, 12, -50, 14, 6, 30, LEAF, LEAF_DK)
    grass_tuft(p, -10)
    grass_tuft(p, 11, n=3)
    return settled(g)


def house_body(p, cx, cy, r, wall, roof, door_col):
    p.part(lambda q: q.circle(cx, cy, r, wall), shade=SH2)
    p.part(lambda q: q.ellipse(cx, cy - r * 0.55, r * 1.1, r * 0.55, roof, 180, 360), shade=SH1)
    drips(p, cx - r * 1.05, cx + r * 1.05, cy - r * 0.5, roof, seed=int(cx) + 7, long=3, step=4)
    p.part(lambda q: q.blob([(cx - 5, cy + r * 0.85), (cx - 5, cy + 1), (cx, cy - 4), (cx + 5, cy + 1),
                             (cx + 5, cy + r * 0.85)], door_col, tension=0.3, steps=4), shade=SH1)
    p.rect(cx + 2.5, cy + 6, 1.2, 1.2, GOLD)
    for sx in (-1, 1):
        wx = cx + sx * r * 0.58
        p.part(lambda q, wx=wx: q.circle(wx, cy - 1, 3.6, "#ffe7a0"))
        p.rect(wx - 0.5, cy - 4, 1, 6, PLUM)
        p.rect(wx - 3, cy - 1.5, 6, 1, PLUM)


def treehouse_round():
    """448 x 544 (112 x 136): a round treehouse: a thick trunk with roots and a ladder, a round
    cake house with a frosted roof set into it, and a mint cotton crown above."""
    g, p = standing(112, 136)
    trunk(p, -12, 12, -96, seed=4, flare=10)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.poly([(sx * 8, -2), (sx * 26, 0), (sx * 14, -6)], BARK_DK), shade=SH1)
    puff(p, 0, -108, 52, 26, "#9fe8c0", n=12, seed=8)
    puff(p, -34, -100, 16, 12, "#c4f6d8", n=6, seed=9)
    puff(p, 36, -104, 15, 11, COTTON_PINK, n=6, seed=10)
    house_body(p, 0, -66, 24, "#fff1e0", FROST, "#d96a9a")
    # ladder
    for x in (18, 25):
        p.part(lambda q, x=x: q.rect(x, -48, 2, 48, BISCUIT), shade=SH1)
    for y in range(-44, 0, 7):
        p.rect(18, y, 9, 1.5, "#d9964f")
    p.part(lambda q: q.rect(-30, -44, 60, 4, BISCUIT), shade=SH1)
    for x in range(-28, 30, 8):
        p.rect(x, -40, 1.5, 4, "#d9964f")
    return settled(g)


def treehouse_tall():
    """384 x 640 (96 x 160): a tall treehouse: a slim trunk carrying two little houses one above
    the other, joined by ladders, under a cotton crown."""
    g, p = standing(96, 160)
    trunk(p, -8, 8, -132, seed=5, flare=8)
    puff(p, 0, -140, 42, 20, COTTON_PINK, n=10, seed=12)
    puff(p, 22, -148, 14, 9, COTTON_BLUE, n=5, seed=13)
    for cy, r, roof, door in ((-104, 16, "#9fe8c0", "#6aa8d8"), (-58, 19, FROST, "#d96a9a")):
        p.part(lambda q, cy=cy, r=r: q.rect(-r - 6, cy + r - 2, 2 * r + 12, 4, BISCUIT), shade=SH1)
        house_body(p, 0, cy, r, "#fff1e0", roof, door)
    for x0, y0, y1 in ((14, -84, -40), (-20, -38, 0)):
        for x in (x0, x0 + 6):
            p.part(lambda q, x=x, y0=y0, y1=y1: q.rect(x, y0, 2, y1 - y0, BISCUIT), shade=SH1)
        for y in range(int(y0) + 4, int(y1), 7):
            p.rect(x0, y, 8, 1.5, "#d9964f")
    return settled(g)


def umbrella_plant():
    """384 x 448 (96 x 112): an umbrella plant: a giant scalloped leaf dome in candy lilac with
    pink ribs and a sugar drip at each point, on a curving striped stem."""
    g, p = standing(96, 112)
    p.part(lambda q: q.polyline([(0, 0), (-3, -20), (2, -46), (0, -70)], "#7fcf9f", 5), shade=SH1)
    for y in range(-64, -4, 8):
        p.rect(-2 + math.sin(y * 0.07) * 2, y, 4, 2, "#c4f6d8")
    def dome(q):
        pts = [(44 * math.cos(math.radians(a)), -72 + 34 * math.sin(math.radians(a))) for a in range(180, 361, 6)]
        for k in range(8, -1, -1):
            x = -44 + k * 11
            pts.append((x, -72 + (3.5 if k % 2 else 0)))
        q.poly(pts, "#c8a6f0")
    p.part(dome, shade=dict(SH, depth=3))
    for k in range(-3, 4):
        p.line(0, -104, k * 12.5, -73, "#ff86bb", 1.2, cap=False)
    for k in range(9):
        x = -44 + k * 11
        p.rect(x - 0.5, -72, 1.5, 3 + (k % 3), "#e8d8ff")
    p.part(lambda q: q.circle(0, -106, 3, "#ff86bb"), shade=SH1)
    p.ellipse(-18, -94, 8, 3, alpha(WHITE, 0.8))
    grass_tuft(p, -6)
    grass_tuft(p, 6, n=3)
    return settled(g)


def clock_tree_r1():
    """384 x 448 (96 x 112): the clock tree: a broad candy-bark trunk with a round clock face set in
    it, a little pendulum door under the clock, a mint cotton crown and a pink bow."""
    g, p = standing(96, 112)
    trunk(p, -18, 18, -70, seed=6, flare=10)
    puff(p, 0, -82, 46, 26, "#9fe8c0", n=12, seed=14)
    puff(p, -26, -94, 14, 10, "#c4f6d8", n=5, seed=15)
    puff(p, 28, -90, 13, 9, COTTON_PINK, n=5, seed=16)
    p.part(lambda q: q.circle(0, -50, 15, "#fff4dc"), shade=SH2)
    p.ring(0, -50, 13, 1.5, GOLD)
    for k in range(12):
        a = math.radians(k * 30)
        p.rect(-0.5 + 11 * math.cos(a), -50.5 + 11 * math.sin(a), 1, 1, PLUM)
    p.line(0, -50, 0, -59, PLUM, 1.4)
    p.line(0, -50, 6, -47, PLUM, 1.4)
    p.circle(0, -50, 1.5, BERRY)
    p.part(lambda q: q.blob([(-7, -4), (-7, -24), (0, -30), (7, -24), (7, -4)], "#7a4a8e", tension=0.3, steps=4),
           shade=SH1)
    p.line(0, -26, 0, -14, GOLD, 0.8)
    p.circle(0, -12, 2.2, GOLD)
    p.part(lambda q: (q.poly([(0, -68), (-9, -74), (-9, -62)], ROSE), q.poly([(0, -68), (9, -74), (9, -62)], ROSE)),
           shade=SH1)
    p.circle(0, -68, 2, BERRY)
    grass_tuft(p, -24)
    grass_tuft(p, 24, n=3)
    return settled(g)


def sour_tree():
    """480 x 640 (120 x 160): a sour tree of the hidden layer: a twisted dark mossy trunk with
    crooked boughs holding acid-lime leaf clumps and lemon-sour fruit."""
    g, p = standing(120, 160)
    def d(q):
        q.poly([(-14, 0), (-8, -30), (-12, -60), (-4, -92), (4, -92), (10, -60), (6, -30), (14, 0)], SOUR_MOSS)
    p.part(d, shade=dict(SH, depth=2))
    for pts in (((-6, -80), (-28, -98), (-44, -104)), ((4, -84), (26, -104), (40, -118)), ((0, -90), (-4, -124)),
                ((-8, -60), (-30, -70))):
        p.part(lambda q, pts=pts: q.polyline(list(pts), SOUR_MOSS, 5), shade=SH1)
    for cx, cy, rx, ry, s in ((-44, -112, 24, 16, 1), (40, -126, 24, 16, 2), (-2, -134, 28, 18, 3), (-32, -74, 16, 11, 4),
                              (20, -98, 16, 11, 5)):
        puff(p, cx, cy, rx, ry, SOUR, n=8, seed=30 + s, shade=dict(SH, depth=2, dark_t=0.3, light_t=0.35))
    for x, y in ((-40, -104), (36, -118), (-8, -126), (14, -140), (-30, -68), (24, -92)):
        p.part(lambda q, x=x, y=y: q.circle(x, y, 3.5, SOUR_LEMON), shade=SH1)
        p.rect(x - 1.5, y - 2, 1, 1, WHITE)
    p.polyline([(2, -6), (0, -30), (3, -56), (0, -86)], ACID, 1.0)
    for x in (-16, 16):
        p.part(lambda q, x=x: q.poly([(x - 6, 0), (x, -4), (x + 6, 0)], SOUR_NIGHT), shade=SH1)
    return settled(g)


# -- small props -----------------------------------------------------------------------------------

def bush(col, lit, seed):
    g, p = standing(40, 24)
    puff(p, 0, -11, 18, 10, col, n=8, seed=seed)
    puff(p, -10, -14, 8, 6, lit, n=5, seed=seed + 1)
    for x, y, c in ((-8, -16, ROSE), (6, -18, LEMON), (12, -10, CREAM), (-2, -8, WHITE)):
        flower(p, x, y, 1.4, c, GOLD if c != LEMON else ROSE)
    return settled(g)


def bush_cotton_mint():
    """160 x 96 (40 x 24): a mint cotton bush with tiny sugar blossoms."""
    return bush("#9fe8c0", "#c8f8dc", 40)


def bush_cotton_pink():
    """160 x 96 (40 x 24): a pink cotton bush."""
    return bush(COTTON_PINK, "#ffd6ea", 44)


def mushroom_cluster():
    """144 x 112 (36 x 28): three candy mushrooms: a big pink cap with cream dots and two small mint
    and lemon ones."""
    g, p = standing(36, 28)
    for x, h, r, cap, dot in ((-9, 10, 7, "#7fdcae", CREAM), (10, 8, 6, LEMON, WHITE), (0, 16, 11, "#ff7fb4", CREAM)):
        p.part(lambda q, x=x, h=h, r=r: q.rect(x - r * 0.3, -h, r * 0.6, h, "#fff1e0"), shade=SH1)
        p.part(lambda q, x=x, h=h, r=r, cap=cap: q.ellipse(x, -h, r, r * 0.75, cap, 180, 360), shade=SH1)
        for k in (-1, 0, 1):
            p.circle(x + k * r * 0.45, -h - r * 0.35 - (1 - abs(k)) * r * 0.2, max(0.8, r * 0.13), dot)
    grass_tuft(p, -15, n=3, h=3)
    grass_tuft(p, 15, n=3, h=3)
    return settled(g)


def candy_flowers():
    """144 x 96 (36 x 24): a clump of candy flowers on mint stems, in pink, lemon and lilac."""
    g, p = standing(36, 24)
    for x, top, c in ((-11, -14, ROSE), (-2, -20, LEMON), (8, -16, LILAC), (14, -10, "#ff9ecb")):
        p.part(lambda q, x=x, top=top: q.line(x, 0, x + 1, top, LEAF_DK, 1.2, cap=False))
        flower(p, x + 1, top, 3.2, c, GOLD if c != LEMON else ROSE)
    leaf(p, -6, -4, 9, 4, -25, LEAF, LEAF_DK)
    leaf(p, 5, -5, 9, 4, 25, LEAF, LEAF_DK)
    return settled(g)


def forest_fence():
    """256 x 96 (64 x 24): a little fence of candy-cane posts with two biscuit rails."""
    g, p = standing(64, 24)
    for y in (-17, -8):
        p.part(lambda q, y=y: q.rect(-30, y, 60, 3, BISCUIT), shade=SH1)
        p.rect(-30, y, 60, 1, "#ffe2b0")
    for x in (-28, -12, 4, 20):
        p.part(lambda q, x=x: (q.rect(x, -20, 5, 20, CREAM), q.ellipse(x + 2.5, -20, 2.5, 2.5, CREAM)), shade=SH1)
        for y in (-18, -12, -6):
            p.poly([(x, y + 1), (x + 5, y - 1), (x + 5, y + 1), (x, y + 3)], ROSE)
    grass_tuft(p, -20, n=3, h=4)
    grass_tuft(p, 12, n=3, h=4)
    return settled(g)


def seedpod_shell_r1():
    """256 x 160 (64 x 40): a big seedpod shell lying open on the ground, its biscuit husk split to
    show three candy seeds."""
    g, p = standing(64, 40)
    p.part(lambda q: q.blob([(-30, -4), (-26, -22), (-10, -30), (12, -30), (28, -20), (30, -6), (0, 0)], "#d99a52",
                            tension=0.45, steps=6), shade=dict(SH, depth=2))
    p.part(lambda q: q.blob([(-22, -8), (-18, -20), (0, -24), (18, -20), (22, -8), (0, -4)], "#7a4636", tension=0.45,
                            steps=6), shade=SH1)
    for x, c in ((-11, ROSE), (0, LEMON), (11, "#7fdcae")):
        p.part(lambda q, x=x, c=c: q.ellipse(x, -13, 5, 6, c), shade=SH1)
        p.rect(x - 2.5, -17, 1.5, 2, WHITE)
    p.part(lambda q: q.blob([(-30, -4), (-34, -20), (-28, -36), (-18, -26)], "#e8b070", tension=0.4, steps=5), shade=SH1)
    for x in range(-24, 26, 6):
        p.rect(x, -27 + abs(x) * 0.12, 2, 1, "#ffd9a0")
    grass_tuft(p, 22, n=3, h=4)
    return settled(g)


def shop_stump():
    """320 x 320 (80 x 80): the stump shop: a cut tree stump with growth rings on top, a counter
    window under a striped awning, and a bunch of balloons tied to a post."""
    g, p = standing(80, 80)
    def stump(q):
        q.poly([(-30, 0), (-27, -8), (-25, -44), (25, -44), (27, -8), (30, 0)], BARK)
    p.part(stump, shade=dict(SH, depth=2))
    bark_lines(p, -23, -40, 23, -3, BARK_DK, 9, 7)
    p.part(lambda q: q.ellipse(0, -45, 26, 6, "#f2c27f"), shade=SH1)
    for r in (20, 14, 8):
        p.ellipse(0, -45, r, r * 0.24, "#d99a52")
        p.ellipse(0, -45, r - 1.2, r * 0.24 - 0.8, "#f2c27f")
    awning(p, -22, -38, 44, 6, ROSE, CREAM, 6)
    p.part(lambda q: q.rect(-18, -31, 36, 18, "#5e3a5e"), shade=SH1)
    for k, c in enumerate((ROSE, LEMON, SKYBLUE, MINT)):
        p.circle(-12 + k * 8, -24, 2.6, c)
    p.part(lambda q: q.rect(-21, -13, 42, 4, BISCUIT), shade=SH1)
    p.part(lambda q: rrect(q, -10, -8, 20, 7, 1.5, CREAM), shade=SH1)
    p.ellipse(0, -4.5, 3, 2, ROSE)
    p.poly([(-3, -4.5), (-6, -7), (-6, -2)], ROSE)
    p.poly([(3, -4.5), (6, -7), (6, -2)], ROSE)
    p.part(lambda q: q.rect(28, -58, 2, 58, CREAM), shade=SH1)
    for x, y, r, c in ((22, -70, 5, ROSE), (34, -74, 5, SKYBLUE), (28, -62, 4.5, LEMON), (36, -63, 4, "#7fdcae")):
        balloon(p, x, y, r, c, (29, -56))
    return settled(g)


def shop_balloon():
    """320 x 352 (80 x 88): the balloon stall: a wheeled cart with a candy-striped canopy and a big
    bunch of balloons tied above it."""
    g, p = standing(80, 88)
    for x, y, r, c in ((-18, -70, 7, ROSE), (-4, -78, 7, SKYBLUE), (10, -74, 7, LEMON), (22, -66, 6, "#7fdcae"),
                       (-10, -62, 6, LILAC), (4, -64, 6.5, "#ff9ecb")):
        balloon(p, x, y, r, c, (0, -48))
    for x in (-28, 26):
        p.part(lambda q, x=x: q.rect(x, -48, 2.5, 30, CREAM), shade=SH1)
    awning(p, -32, -52, 64, 8, "#7fdcae", CREAM, 6)
    def cart(q):
        q.rect(-30, -22, 60, 16, "#ff9ecb")
        q.rect(-32, -24, 64, 4, BISCUIT)
    p.part(cart, shade=SH)
    stripes(p, -28, -19, 56, 11, "#ffc4de", "#ff9ecb", 7)
    p.part(lambda q: rrect(q, -9, -18, 18, 9, 1.5, CREAM), shade=SH1)
    p.ellipse(0, -14, 3, 3.5, ROSE)
    for x in (-18, 18):
        p.part(lambda q, x=x: q.circle(x, -5, 5, "#7a4a8e"), shade=SH1)
        p.circle(x, -5, 1.5, CREAM)
    return settled(g)


def reeds_cluster():
    """128 x 160 (32 x 40): a clump of night reeds, their candy cattail heads glowing softly."""
    g, p = standing(32, 40)
    for x, top, lean in ((-10, -30, -3), (-4, -38, -1), (3, -34, 2), (10, -26, 4), (0, -22, 0)):
        p.part(lambda q, x=x, top=top, lean=lean: q.line(x, 0, x + lean, top, "#3f7a7a", 1.4, cap=False))
        glow(p, x + lean, top - 2, 4, "#ffd27a", 2, 0.15)
        p.part(lambda q, x=x, top=top, lean=lean: q.ellipse(x + lean, top - 2, 1.8, 4, "#ff9ecb"), shade=SH1)
    leaf(p, -6, -8, 12, 3, -60, "#4f9a8a", "#2f6a6a")
    leaf(p, 6, -10, 12, 3, 60, "#4f9a8a", "#2f6a6a")
    return settled(g)


PICTURES = {
    "tree_cotton": tree_cotton,
    "tree_lollipop_round": tree_lollipop_round,
    "tree_lollipop_double": tree_lollipop_double,
    "treehouse_round": treehouse_round,
    "treehouse_tall": treehouse_tall,
    "umbrella_plant": umbrella_plant,
    "clock_tree_r1": clock_tree_r1,
    "sour_tree": sour_tree,
    "bush_cotton_mint": bush_cotton_mint,
    "bush_cotton_pink": bush_cotton_pink,
    "mushroom_cluster": mushroom_cluster,
    "candy_flowers": candy_flowers,
    "forest_fence": forest_fence,
    "seedpod_shell_r1": seedpod_shell_r1,
    "shop_stump": shop_stump,
    "shop_balloon": shop_balloon,
    "reeds_cluster": reeds_cluster,
}
