"""Pictures of the set pieces that extra layout records paint (each record names its painter):
the hollow wafer log, the cam, the syrup curtain and the taffy whale log of stage 1-1; the spools,
the rain cistern and lid, the mill, the orchard canopy, the valve and the air node of stage 1-2;
the fold clock, the escape arch, the ribbon spool's anchor and the lantern reed of stage 1-3."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, Lcg, SH, SH1, SH2, SOFT, ROSE, ROSE_LT,
                        LILAC, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK,
                        BISCUIT, WAFER, WAFER_DK, WAFER_LT, FROST, COTTON_PINK, COTTON_BLUE, NIGHT, GLOW, standing,
                        centred_on, top_left, settled, puff, swirl, leaf, cane, drips, flower, gear, glow, rrect,
                        sparkle, star, bark_lines, wrap_y, clipped_part)
from forest_props import grass_tuft, trunk

TAFFY, TAFFY_DK, TAFFY_LT = "#ffa6c9", "#e0709e", "#ffd6e8"
TAFFY_BLUE = "#a6d8ff"
SYRUP, SYRUP_DK, SYRUP_LT = "#f0b040", "#c88420", "#ffe08a"


# -- stage 1-1 -----------------------------------------------------------------------------------------

def hollow_wafer_r1():
    """960 x 480 (240 x 120): the hollow wafer log of the Whispering Hollow: a giant rolled wafer
    lying on its side, its open end showing a dark hollow ringed with cream, moss and blossoms
    along its top, its foot sunk a little into the ground."""
    g, p = standing(240, 120)
    def log(q):
        q.rect(-96, -104, 186, 100, WAFER)
        q.ellipse(-96, -54, 20, 50, WAFER)
    p.part(log, shade=dict(SH, depth=3))
    for x in range(-92, 90, 8):
        p.rect(x, -103, 1, 98, WAFER_DK)
    for y in range(-100, -6, 8):
        p.rect(-96, y, 186, 1, WAFER_DK)
    for x in range(-88, 90, 8):
        for y in range(-98, -8, 8):
            p.rect(x, y, 2, 2, WAFER_LT)
    for y in (-70, -36):
        p.rect(-96, y, 186, 3, CREAM)
    # the open end on the right
    p.part(lambda q: q.ellipse(90, -54, 24, 50, "#ffe2b0"), shade=SH1)
    p.part(lambda q: q.ellipse(90, -54, 19, 44, CREAM), shade=SH1)
    p.part(lambda q: q.ellipse(92, -54, 14, 38, "#4a2433"), outline="#c98a3f")
    for r, c in ((10, "#5c2d3f"), (5, "#6b3548")):
        p.ellipse(93, -54, r * 0.7, r * 2.4, c)
    # moss and blossoms on top
    puff(p, -40, -104, 36, 6, "#9fe8c0", n=10, seed=61)
    puff(p, 40, -106, 30, 5, "#9fe8c0", n=8, seed=62)
    for x, c in ((-60, ROSE), (-30, CREAM), (-6, LEMON), (30, ROSE), (56, CREAM)):
        flower(p, x, -110, 2.4, c, GOLD if c != LEMON else ROSE)
    for x in (-70, -10, 50):
        grass_tuft(p, x, n=5, h=6)
    return settled(g)


def cam_axle():
    """64 x 352 (16 x 88): the cam's axle post: a candy-striped pole on a bark foot with a lemon
    collar at its top."""
    g, p = standing(16, 88)
    cane(p, 0, -4, 0, -84, 5, CREAM, ROSE, 5)
    p.part(lambda q: q.blob([(-7, 0), (-5, -6), (5, -6), (7, 0)], BARK, tension=0.2, steps=2), shade=SH1)
    p.part(lambda q: q.rect(-4, -88, 8, 5, LEMON), shade=SH1)
    return settled(g)


def cam_disk():
    """192 x 192 (48 x 48): the sweet cam: an egg-shaped lollipop disk turning about an off-centre
    axle (the pivot), striped pink and cream, with a lemon rim."""
    g, p = centred_on(48, 48)
    pts = [(4 + 18 * math.cos(math.radians(a)) + 4 * math.cos(math.radians(a)) ** 2,
            16 * math.sin(math.radians(a))) for a in range(0, 360, 8)]
    p.part(lambda q: q.poly(pts, "#ff86bb"), shade=SH2)
    for k in range(6):
        a = math.radians(k * 60)
        p.line(4, 0, 4 + 16 * math.cos(a), 13 * math.sin(a), CREAM, 2.2, cap=False)
    p.ring(4, 0, 15, 1.2, LEMON)
    p.circle(0, 0, 3.2, "#d9437f")
    return g


def syrup_curtain_r1():
    """448 x 1040 (112 x 260): the syrup curtain: a broad translucent amber fall with glossy
    streaks and slow drops, repeating every 260 units downward so it can scroll."""
    g = Grid(112, 260)
    def draw(dy):
        p = Pen(g).moved(0, dy)
        left = [(4 + 2 * math.sin(2 * math.pi * y / 130.0), y) for y in range(0, 261, 5)]
        right = [(108 + 2 * math.sin(2 * math.pi * y / 65.0 + 1), y) for y in range(260, -1, -5)]
        p.poly(left + right, alpha(SYRUP, 0.82))
        for k in range(9):
            x0 = 12 + k * 11
            pts = [(x0 + 1.5 * math.sin(2 * math.pi * (y / 130.0) + k), y) for y in range(0, 261, 5)]
            p.polyline(pts, alpha(SYRUP_LT if k % 2 else SYRUP_DK, 0.85), 1.2)
        rnd = Lcg(71)
        for i in range(14):
            x, y = rnd.range(10, 102), rnd.range(0, 260)
            p.ellipse(x, y, 1.4, 2.6, alpha("#fff4c0", 0.9))
    wrap_y(260, draw)
    return g


def syrup_splash():
    """192 x 80 (48 x 20): the splash at the curtain's foot: a crown of amber drops and foam round
    its middle."""
    g, p = centred_on(48, 20)
    p.part(lambda q: q.ellipse(0, 4, 20, 4, alpha(SYRUP, 0.9)), shade=SOFT)
    for x, h in ((-16, 6), (-9, 9), (-2, 7), (6, 10), (13, 7), (18, 4)):
        p.part(lambda q, x=x, h=h: (q.poly([(x - 2, 4), (x, 4 - h), (x + 2, 4)], SYRUP),
                                    q.circle(x, 1 - h, 1.3, SYRUP_LT)), shade=SOFT)
    p.ellipse(0, 5, 14, 2, "#fff4c0")
    return g


def whale_bridge_r1():
    """1920 x 580 (480 x 145): the taffy whale log: a long whale of striped taffy lying across the
    gap, its tail flukes at the left, its smiling head at the right, its middle hollowed into a
    log with candy ribs showing; clear where the stage shows through (over the gap below its
    belly). Stretched over 480 x 145 units from its top-left corner."""
    g = Grid(480, 145)
    p = Pen(g)
    back = [(x, 30 + 14 * math.sin((x - 20) / 460.0 * math.pi * 0.9) * -1 + 18 * (abs(x - 250) / 250.0) ** 2)
            for x in range(40, 441, 10)]
    belly = [(x, 118 - 8 * math.sin((x - 40) / 400.0 * math.pi)) for x in range(440, 39, -10)]
    def body(q):
        q.poly(back + belly, TAFFY)

    def stripes_(q):
        for k in range(9):
            x = 70 + k * 40
            q.poly([(x, 10), (x + 12, 10), (x - 10, 135), (x - 22, 135)], TAFFY_BLUE)
    clipped_part(p, body, stripes_, shade=dict(SH, depth=4, dark_t=0.22, light_t=0.4))
    # the hollow in the middle, open below
    p.part(lambda q: q.blob([(170, 118), (172, 74), (200, 56), (260, 52), (300, 60), (318, 82), (320, 118)], "#5a2a4a",
                            tension=0.4, steps=5), outline=TAFFY_DK)
    for x in range(186, 312, 22):
        p.part(lambda q, x=x: q.polyline([(x, 118), (x - 2, 90), (x + 4, 66)], "#fff0d6", 3), shade=SH1)
    for y in range(116, 145):
        for x in range(166, 326):
            g.erase(x, y)
    # head on the right
    p.part(lambda q: q.blob([(400, 40), (452, 56), (474, 86), (464, 112), (420, 122), (400, 100)], TAFFY, tension=0.45,
                            steps=6), shade=dict(SH, depth=3))
    p.circle(440, 72, 6, WHITE)
    p.circle(442, 73, 3.5, PLUM)
    p.rect(439, 70, 1.5, 1.5, WHITE)
    p.arc(448, 98, 12, 20, 140, PLUM, 2)
    p.rect(426, 86, 6, 3, "#ff7fb4")
    p.part(lambda q: q.poly([(400, 100), (384, 128), (410, 118)], TAFFY_DK), shade=SH1)
    # spout
    for k, (dx, dy) in enumerate(((0, 0), (-6, -8), (6, -9), (-10, -16), (10, -17))):
        p.circle(430 + dx, 22 + dy, 3 - k * 0.3, alpha("#dff6ff", 0.9))
    # tail flukes on the left
    p.part(lambda q: q.poly([(44, 62), (14, 30), (4, 40), (26, 72), (6, 104), (18, 110), (48, 86)], TAFFY),
           shade=dict(SH, depth=3))
    # moss and blossoms on its back
    puff(p, 250, 30, 60, 5, "#9fe8c0", n=12, seed=81)
    for x, c in ((150, ROSE), (210, CREAM), (270, LEMON), (330, ROSE)):
        flower(p, x, 27, 3, c, GOLD if c != LEMON else ROSE)
    return g


# -- stage 1-2 ---------------------------------------------------------------------------------------

def spool_frame():
    """160 x 240 (40 x 60): a spool stand: two biscuit legs on a bark sledge, an axle bearing 54
    units above the foot for the reel."""
    g, p = standing(40, 60)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.poly([(sx * 16, 0), (sx * 11, 0), (sx * 3, -56), (sx * 6, -58)], BISCUIT), shade=SH1)
    p.part(lambda q: q.rect(-18, -6, 36, 6, BARK), shade=SH1)
    p.part(lambda q: q.circle(0, -54, 4, "#7a4a8e"), shade=SH1)
    p.circle(0, -54, 1.5, GOLD)
    p.rect(-10, -30, 20, 3, "#d9964f")
    return settled(g)


def spool_reel():
    """144 x 144 (36 x 36): the reel on a spool: a wheel of biscuit with a wound pink ribbon and
    six spokes, turning about its middle."""
    g, p = centred_on(36, 36)
    p.part(lambda q: q.circle(0, 0, 17, BISCUIT), shade=SH2)
    p.part(lambda q: q.circle(0, 0, 12, "#ff86bb"), shade=SH1)
    for r in (10, 7):
        p.ring(0, 0, r, 0.8, "#e0679f")
    for k in range(6):
        a = math.radians(k * 60)
        p.line(3 * math.cos(a), 3 * math.sin(a), 15.5 * math.cos(a), 15.5 * math.sin(a), "#d9964f", 1.6, cap=False)
    p.part(lambda q: q.circle(0, 0, 3.5, "#7a4a8e"), shade=SH1)
    return g


def rain_cistern():
    """160 x 192 (40 x 48): the rain cistern: a lidded candy-glass barrel on bark feet with a
    funnel on top and a tap near its foot, water showing through its glass."""
    g, p = standing(40, 48)
    p.part(lambda q: rrect(q, -16, -40, 32, 36, 5, alpha("#dff6ff", 0.9)), shade=SH1)
    p.rect(-14, -24, 28, 18, alpha("#7fd0f0", 0.9))
    p.rect(-14, -24, 28, 1.5, "#c8f4ff")
    for y in (-38, -22, -8):
        p.part(lambda q, y=y: q.rect(-17, y, 34, 3, "#ff86bb"), shade=SH1)
    p.part(lambda q: q.poly([(-12, -46), (12, -46), (5, -40), (-5, -40)], "#ffc4de"), shade=SH1)
    for x in (-12, 10):
        p.part(lambda q, x=x: q.rect(x, -4, 3, 4, BARK), shade=SH1)
    p.part(lambda q: q.rect(14, -12, 6, 3, "#c9d4e6"), shade=SH1)
    p.rect(-11, -36, 2, 10, WHITE)
    return settled(g)


def rain_bridge_lid():
    """352 x 96 (88 x 24): the cistern's lid, which becomes the rain bridge: a long rounded plank of
    pink candy glaze with cream trim, a rolled cap at each end (pixels 36-87 and 284-343) and a
    plain middle (88-283) that the painter repeats."""
    g = Grid(88, 24)
    p = Pen(g)
    p.part(lambda q: rrect(q, 10, 2, 75, 20, 5, "#ff9ecb"), shade=SH2)
    p.rect(12, 4, 71, 2, "#ffd0e6")
    p.rect(12, 18, 71, 2, "#e0679f")
    for x in range(24, 70, 8):
        p.rect(x, 9, 4, 6, CREAM)
    for cx in (15, 79):
        p.part(lambda q, cx=cx: q.circle(cx, 12, 6, "#ffc4de"), shade=SH1)
        p.ring(cx, 12, 3, 1.0, "#e0679f")
    return g


def mill_frame():
    """384 x 576 (96 x 144): the tempo root mill's frame: a tall A-frame of candy bark on a stone
    sill, braced by crossbeams, with a bearing for the gear 133 units up and one for the
    pendulum 124 up."""
    g, p = standing(96, 144)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.poly([(sx * 44, 0), (sx * 34, 0), (sx * 4, -138), (sx * 12, -140)], BARK), shade=SH)
    for y, w in ((-40, 30), (-80, 20)):
        p.part(lambda q, y=y, w=w: q.rect(-w, y, 2 * w, 5, BARK_DK), shade=SH1)
    p.part(lambda q: q.rect(-46, -8, 92, 8, "#b8a8c8"), shade=SH1)
    for x in range(-42, 44, 12):
        p.rect(x, -8, 1, 8, "#8a7aa0")
    p.part(lambda q: q.circle(0, -133, 6, "#7a4a8e"), shade=SH1)
    p.part(lambda q: q.circle(0, -124, 3, GOLD), shade=SH1)
    leaf(p, -30, -34, 12, 5, -30, LEAF, LEAF_DK)
    leaf(p, 28, -60, 12, 5, 30, LEAF, LEAF_DK)
    return settled(g)


def mill_gear():
    """256 x 256 (64 x 64): the mill's great gear: biscuit teeth, candy spokes, turning about its
    middle."""
    g, p = centred_on(64, 64)
    gear(p, 0, 0, 30, 18, BISCUIT, ROSE, spokes=6, shade=SH2)
    return g


def mill_pendulum():
    """128 x 400 (32 x 100): the mill's pendulum: a striped rod hung from its hinge (the pivot, at
    the top) with a heavy candy bob at its foot."""
    g = Grid(32, 100)
    p = Pen(g).moved(16, 2)
    p.part(lambda q: q.circle(0, 0, 2, GOLD), shade=SH1)
    cane(p, 0, 2, 0, 80, 3, CREAM, "#7fdcae", 4)
    p.part(lambda q: q.circle(0, 86, 11, "#ff7fb4"), shade=SH2)
    swirl(p, 0, 86, 8, "#ff7fb4", CREAM, arms=2, shade=None)
    return g


def orchard_canopy_b21():
    """1024 x 448 (256 x 112): the upside-down orchard: a thick canopy hanging from above, its
    branches and leafy clumps pointing down, candy fruit hanging from them; its lowest point at
    the pivot."""
    g, p = standing(256, 112)
    p.part(lambda q: q.rect(-128, -112, 256, 22, "#5fbf86"), shade=SH1)
    rnd = Lcg(91)
    for k in range(9):
        x = -116 + k * 29 + rnd.range(-4, 4)
        depth = rnd.range(40, 96)
        p.part(lambda q, x=x, depth=depth: q.polyline([(x, -100), (x + 3, -100 + depth * 0.5), (x - 2, -100 + depth)],
                                                      BARK, 3), shade=SH1)
        puff(p, x, -100 + depth - 4, rnd.range(10, 16), rnd.range(7, 10), rnd.pick(("#9fe8c0", "#7fd8a8", "#c4f6d8")),
             n=6, seed=100 + k)
        for j in range(2):
            fx, fy = x + rnd.range(-9, 9), -100 + depth + rnd.range(2, 8)
            p.line(fx, fy - 4, fx, fy, LEAF_DK, 0.8, cap=False)
            p.part(lambda q, fx=fx, fy=fy: q.circle(fx, fy + 2, 2.6, rnd.pick((ROSE, LEMON, "#ff7f7f"))), shade=SH1)
    puff(p, 0, -104, 126, 12, "#7fd8a8", n=22, seed=99)
    return g


def air_node_base():
    """96 x 144 (24 x 36): an air node's stand: a teal candy pipe rising from a flared bark foot,
    its top open under the vent the painter adds."""
    g, p = standing(24, 36)
    p.part(lambda q: q.rect(-5, -34, 10, 32, "#5fb8c9"), shade=SH1)
    for y in (-30, -20, -10):
        p.rect(-5, y, 10, 2, "#9fe6ef")
    p.part(lambda q: q.rect(-7, -36, 14, 3, "#3f8a9e"), shade=SH1)
    p.part(lambda q: q.blob([(-11, 0), (-8, -6), (8, -6), (11, 0)], BARK, tension=0.2, steps=2), shade=SH1)
    return settled(g)


def valve_stand():
    """80 x 128 (20 x 32): the drain valve's stand: a candy pipe rising from the ground to the
    valve's hub, with a pink collar."""
    g, p = standing(20, 32)
    p.part(lambda q: q.rect(-4, -30, 8, 28, "#c9d4e6"), shade=SH1)
    p.part(lambda q: q.rect(-7, -12, 14, 4, "#ff86bb"), shade=SH1)
    p.part(lambda q: q.blob([(-9, 0), (-7, -4), (7, -4), (9, 0)], "#7a4a8e", tension=0.2, steps=2), shade=SH1)
    p.part(lambda q: q.circle(0, -30, 4, "#7a4a8e"), shade=SH1)
    return settled(g)


def valve_wheel():
    """96 x 96 (24 x 24): the valve's hand wheel: a pink rim with four spokes and a lemon hub,
    turning about its middle."""
    g, p = centred_on(24, 24)
    p.part(lambda q: q.ring(0, 0, 9.5, 3, "#ff5fa2"), shade=SH1)
    for k in range(4):
        a = math.radians(k * 90 + 45)
        p.line(0, 0, 9 * math.cos(a), 9 * math.sin(a), "#e0679f", 2, cap=False)
    p.part(lambda q: q.circle(0, 0, 3, LEMON), shade=SH1)
    for k in range(8):
        a = math.radians(k * 45)
        p.rect(10.5 * math.cos(a) - 0.5, 10.5 * math.sin(a) - 0.5, 1, 1, "#ffd0e6")
    return g


# -- stage 1-3 ---------------------------------------------------------------------------------------

def fold_clock_frame():
    """224 x 448 (56 x 112): the folded forest clock's case: a tall grandfather clock of night
    bark on clawed feet, a round window for the dial 75 units up, a glass door below."""
    g, p = standing(56, 112)
    def case(q):
        q.rect(-20, -96, 40, 92, "#6a4a6e")
        q.rect(-24, -108, 48, 14, "#6a4a6e")
        q.rect(-24, -6, 48, 6, "#4a3050")
    p.part(case, shade=SH)
    bark_lines(p, -18, -92, 18, -8, "#462f4e", 6, 41)
    p.part(lambda q: q.circle(0, -75, 16, "#2e1e36"))
    p.ring(0, -75, 16, 1.5, GOLD)
    p.part(lambda q: rrect(q, -12, -52, 24, 40, 6, alpha("#c4d4ff", 0.5)), outline=GOLD)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.ellipse(sx * 20, -2, 6, 3, "#4a3050"), shade=SH1)
    for x in (-18, 18):
        p.circle(x, -101, 2, GOLD)
    return settled(g)


def fold_clock_dial():
    """160 x 160 (40 x 40): the fold clock's dial: a moonlit face with golden numerals, a folded
    paper star at its middle, hands at a quarter to twelve."""
    g, p = centred_on(40, 40)
    p.part(lambda q: q.circle(0, 0, 18, "#fff3dc"), shade=SH2)
    p.ring(0, 0, 16, 1.2, GOLD)
    for k in range(12):
        a = math.radians(k * 30)
        p.rect(-0.7 + 13 * math.cos(a), -0.7 + 13 * math.sin(a), 1.6, 1.6, "#7a4a8e")
    p.line(0, 0, 0, -11, PLUM, 1.6)
    p.line(0, 0, -7, -2, PLUM, 1.6)
    p.part(lambda q: star(q, 0, 0, 4, "#ffd84a"), shade=SH1)
    return g


def fold_clock_crown():
    """160 x 96 (40 x 24): the fold clock's crown: a carved bonnet with a half moon and three
    golden finials, standing on the case."""
    g, p = standing(40, 24)
    p.part(lambda q: q.poly([(-18, 0), (-14, -12), (0, -18), (14, -12), (18, 0)], "#6a4a6e"), shade=SH)
    p.circle(0, -8, 5, MOON_C)
    p.circle(2, -9, 4, "#6a4a6e")
    for x, h in ((-14, -14), (0, -22), (14, -14)):
        p.part(lambda q, x=x, h=h: q.circle(x, h, 2, GOLD), shade=SH1)
    return settled(g)


MOON_C = "#fff3c4"


def fold_clock_portal():
    """112 x 160 (28 x 40): the fold clock's portal: a round-topped door of swirling starlight in a
    golden frame; its foot at the pivot."""
    g, p = standing(28, 40)
    p.part(lambda q: q.blob([(-12, 0), (-12, -26), (-8, -36), (0, -39), (8, -36), (12, -26), (12, 0)], GOLD,
                            tension=0.3, steps=4), shade=SH1)
    p.part(lambda q: q.blob([(-9, 0), (-9, -25), (-6, -32), (0, -35), (6, -32), (9, -25), (9, 0)], "#5a3aa0",
                            tension=0.3, steps=4), outline=None)
    swirl(p, 0, -18, 7, "#7a5ac8", "#c4b4ff", arms=3, shade=None)
    for x, y in ((-5, -28), (5, -8), (-4, -6), (6, -26)):
        p.rect(x, y, 1, 1, WHITE)
    return settled(g)


def escape_root_arch():
    """384 x 320 (96 x 80): the jawbreaker escape's root arch: two great night roots meeting
    overhead in a gnarled arch, jawbreaker candies wedged in it; its feet at the pivot."""
    g, p = standing(96, 80)
    def arch(q):
        out = [(44 * math.cos(math.radians(a)), -70 * math.sin(math.radians(a))) for a in range(0, 181, 6)]
        inn = [(30 * math.cos(math.radians(a)), -56 * math.sin(math.radians(a))) for a in range(180, -1, -6)]
        q.poly(out + inn, "#6a4a6e")
    p.part(arch, shade=dict(SH, depth=3))
    for a in range(10, 180, 24):
        x, y = 37 * math.cos(math.radians(a)), -63 * math.sin(math.radians(a))
        p.line(x - 3, y, x + 3, y - 1, "#462f4e", 1.2)
    for a, c in ((40, "#ff86bb"), (92, "#7fd8e8"), (140, LEMON)):
        x, y = 37 * math.cos(math.radians(a)), -63 * math.sin(math.radians(a))
        p.part(lambda q, x=x, y=y, c=c: q.circle(x, y, 5, c), shade=SH1)
        p.ring(x, y, 3, 0.8, WHITE)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.poly([(sx * 30, 0), (sx * 48, 0), (sx * 40, -10)], "#462f4e"), shade=SH1)
    return settled(g)


def fallen_candy_bark():
    """256 x 96 (64 x 24): a fallen log of night candy bark, its cut end showing rings, moss on top."""
    g, p = standing(64, 24)
    p.part(lambda q: rrect(q, -28, -20, 54, 19, 8, "#6a4a6e"), shade=SH2)
    bark_lines(p, -24, -18, 20, -4, "#462f4e", 0, 3)
    for y in (-14, -8):
        p.line(-24, y, 20, y + 1, "#462f4e", 1.0, cap=False)
    p.part(lambda q: q.ellipse(26, -10, 5, 9.5, "#c8a0b8"), shade=SH1)
    for r in (6, 3):
        p.ellipse(26, -10, r * 0.5, r, "#a07890")
    puff(p, -6, -20, 18, 3, "#6f8fd8", n=6, seed=111)
    return settled(g)


def broken_sapling():
    """96 x 160 (24 x 40): a broken sapling: a young night-bark stem snapped halfway, its top
    hanging down, a few leaves left."""
    g, p = standing(24, 40)
    p.part(lambda q: q.poly([(-4, 0), (-3, -24), (-1, -28), (1, -25), (3, -28), (4, 0)], "#6a4a6e"), shade=SH1)
    p.part(lambda q: q.polyline([(1, -26), (6, -30), (9, -22), (10, -12)], "#6a4a6e", 2.4), shade=SH1)
    leaf(p, 10, -10, 7, 3, 80, "#6f8fd8", None)
    leaf(p, -6, -16, 7, 3, -30, "#6f8fd8", None)
    p.part(lambda q: q.poly([(-9, 0), (0, -4), (9, 0)], "#462f4e"), shade=SH1)
    return settled(g)


def window_anchor():
    """96 x 160 (24 x 40): a window anchor: a bark post with a bubble ring 32 units up (the anchor's
    point), ribbon ties below it."""
    g, p = standing(24, 40)
    p.part(lambda q: q.rect(-2.5, -30, 5, 30, "#6a4a6e"), shade=SH1)
    p.part(lambda q: q.ring(0, -32, 6, 2.4, "#9fe6ff"), shade=SH1)
    p.rect(-4, -36, 2, 1, WHITE)
    for y in (-20, -12):
        p.part(lambda q, y=y: q.poly([(0, y), (-7, y - 3), (-7, y + 3)], "#ff86bb"), shade=SH1)
        p.part(lambda q, y=y: q.poly([(0, y), (7, y - 3), (7, y + 3)], "#ff86bb"), shade=SH1)
    p.part(lambda q: q.blob([(-9, 0), (-6, -4), (6, -4), (9, 0)], "#462f4e", tension=0.2, steps=2), shade=SH1)
    return settled(g)


def lantern_reed():
    """80 x 320 (20 x 80): a lantern reed: a tall teal reed bending a little, with a glowing candy
    cattail head and long leaves at its foot."""
    g, p = standing(20, 80)
    p.part(lambda q: q.polyline([(0, 0), (1, -30), (-1, -60), (2, -70)], "#3f7a7a", 2), shade=SH1)
    glow(p, 2, -72, 8, GLOW, 2, 0.16)
    p.part(lambda q: q.ellipse(2, -72, 3, 7, "#ff9ecb"), shade=SH1)
    p.rect(1, -77, 1, 3, "#ffd0e6")
    for a, y in ((-70, -10), (60, -14), (-40, -24)):
        leaf(p, 3 * (1 if a > 0 else -1), y, 16, 3, a, "#4f9a8a", "#2f6a6a")
    return settled(g)


PICTURES = {
    "hollow_wafer_r1": hollow_wafer_r1,
    "cam_axle": cam_axle,
    "cam_disk": cam_disk,
    "syrup_curtain_r1": syrup_curtain_r1,
    "syrup_splash": syrup_splash,
    "whale_bridge_r1": whale_bridge_r1,
    "spool_frame": spool_frame,
    "spool_reel": spool_reel,
    "rain_cistern": rain_cistern,
    "rain_bridge_lid": rain_bridge_lid,
    "mill_frame": mill_frame,
    "mill_gear": mill_gear,
    "mill_pendulum": mill_pendulum,
    "orchard_canopy_b21": orchard_canopy_b21,
    "air_node_base": air_node_base,
    "valve_stand": valve_stand,
    "valve_wheel": valve_wheel,
    "fold_clock_frame": fold_clock_frame,
    "fold_clock_dial": fold_clock_dial,
    "fold_clock_crown": fold_clock_crown,
    "fold_clock_portal": fold_clock_portal,
    "escape_root_arch": escape_root_arch,
    "fallen_candy_bark": fallen_candy_bark,
    "broken_sapling": broken_sapling,
    "window_anchor": window_anchor,
    "lantern_reed": lantern_reed,
}
