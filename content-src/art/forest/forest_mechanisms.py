"""Stage 1-2 pictures: the burrow mound, the bottle, the celebration gate's frame, the carts and
seed lifts with their vines, stalks, stops and sour racks, the bell, the sap prism with its
emitter and receiver, the weights, the rain leaf, the canopy and mill platform faces and the iris
graft bridge. Sizes, pivots and uses are in INVENTORY.md."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, Lcg, SH, SH1, SH2, SOFT, ROSE, ROSE_LT,
                        LILAC, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK,
                        BISCUIT, WAFER, WAFER_DK, WAFER_LT, SOUR, SOUR_DK, SOUR_LT, ACID, SOUR_LEMON, SOUR_MOSS,
                        SOUR_NIGHT, standing, centred_on, top_left, settled, puff, swirl, leaf, cane, drips, flower,
                        gear, glow, rrect, rrect_pts, sparkle, star, bark_lines, wrap_y, clipped_part)

GLASS_LINE = "#3a4a6a"


def burrow_mound():
    """128 x 48 (32 x 12): the mound a telling burrower raises: heaped crumbly earth with sherbet
    sparkles breaking through."""
    g, p = standing(32, 12)
    p.part(lambda q: q.blob([(-15, 0), (-10, -6), (-2, -10), (6, -9), (12, -5), (15, 0)], "#c8a078", tension=0.4,
                            steps=5), shade=SH1)
    for x, y in ((-8, -4), (-2, -7), (5, -5), (9, -2), (-5, -1)):
        p.rect(x, y, 1.5, 1.5, "#a07850")
    for x, y, c in ((-3, -9, LEMON), (2, -10, ROSE), (7, -7, SKYBLUE)):
        p.rect(x, y - 1, 1, 1, c)
    return settled(g)


def bottle_empty_b21():
    """1920 x 448 (480 x 112): the drained glass bottle of the aqueduct, lying on its side: a long
    body over x 6600-7000 whose lower 28 units sink below the ground line, a neck rising to the
    left and an open mouth at (6536, 174). Pale see-through glass with a dark rim and white
    highlights, so it can be drawn in front of the heroine. Grid x is world x - 6524, grid y
    world y - 140."""
    g = Grid(480, 112)
    p = Pen(g)
    body = rrect_pts(76, 4, 400, 108, 26, 8)
    neck = [(78, 22), (46, 24), (22, 26), (22, 44), (46, 44), (78, 50)]

    def glass(q):
        q.poly(body, alpha("#d6f4ff", 0.2))
        q.poly(neck, alpha("#d6f4ff", 0.2))
    p.part(glass, outline=GLASS_LINE)
    p.part(lambda q: q.rect(10, 20, 14, 30, alpha("#e6faff", 0.45)), outline=GLASS_LINE)
    p.rect(12, 22, 4, 26, alpha(WHITE, 0.7))
    # highlights and the glass's thickness
    p.polyline([(100, 12), (300, 10), (440, 12)], alpha(WHITE, 0.8), 2)
    p.polyline([(110, 18), (180, 17)], alpha(WHITE, 0.6), 1)
    p.polyline([(470, 30), (472, 80)], alpha(WHITE, 0.5), 2)
    p.polyline([(30, 28), (70, 27)], alpha(WHITE, 0.7), 1.5)
    p.polyline([(82, 20), (82, 100)], alpha("#9fd8ee", 0.6), 2)
    p.polyline([(80, 108), (470, 108)], alpha("#9fd8ee", 0.5), 2)
    # a paper label and a pink ribbon round the shoulder
    p.part(lambda q: rrect(q, 330, 30, 60, 34, 4, alpha("#fff4dc", 0.85)), outline=GLASS_LINE)
    p.rect(336, 40, 48, 2, alpha(ROSE, 0.9))
    p.rect(336, 48, 36, 2, alpha("#7a4a8e", 0.8))
    p.part(lambda q: q.rect(86, 6, 6, 104, alpha("#ff86bb", 0.85)), outline=None)
    return g


def celebration_exit_r27():
    """480 x 624 (120 x 156): the frame of the celebration gate of stage 1-2: two candy-striped
    pillars and a flowered arch of bark round a clear opening (radius 29 round (60, 77), its sides
    down to y 141), bunting, a golden heart crest and steps at the foot."""
    g = Grid(120, 156)
    p = Pen(g)
    cx, cy = 60, 77

    def arch(q):
        out = [(cx + 42 * math.cos(math.radians(a)), cy - 42 * math.sin(math.radians(a))) for a in range(0, 181, 6)]
        inn = [(cx + 30 * math.cos(math.radians(a)), cy - 30 * math.sin(math.radians(a))) for a in range(180, -1, -6)]
        q.poly(out + inn, BARK)
    p.part(arch, shade=dict(SH, depth=3))
    for x0 in (14, 90):
        def pillar(q, x0=x0):
            q.rect(x0, cy - 2, 16, 70, "#fff1e0")
        clipped_part(p, pillar, lambda q, x0=x0: [q.poly([(x0, y), (x0 + 16, y - 8), (x0 + 16, y - 3), (x0, y + 5)],
                                                          ROSE) for y in range(cy, cy + 76, 10)], shade=SH)
        p.part(lambda q, x0=x0: q.rect(x0 - 3, cy - 6, 22, 6, GOLD), shade=SH1)
    for a in range(8, 180, 16):
        x, y = cx + 36 * math.cos(math.radians(a)), cy - 36 * math.sin(math.radians(a))
        flower(p, x, y, 2.6, (ROSE, CREAM, LEMON, "#b5ffe0")[(a // 16) % 4], GOLD)
    # bunting across the opening's top
    pts = [(cx - 28 + 56 * t / 10.0, cy - 18 + 6 * math.sin(math.pi * t / 10.0)) for t in range(11)]
    p.polyline(pts, "#72506a", 1)
    for k in range(5):
        x, y = pts[2 * k + 1]
        p.part(lambda q, x=x, y=y, k=k: q.poly([(x - 3, y), (x + 3, y), (x, y + 6)],
                                               ("#ffe6a3", "#ffa2d8", "#b5ffe0", "#d9bbff", "#ffe6a3")[k]), shade=SH1)
    # the heart crest
    def heart(q):
        q.circle(cx - 5, 26, 6, "#ffd84a")
        q.circle(cx + 5, 26, 6, "#ffd84a")
        q.poly([(cx - 11, 28), (cx + 11, 28), (cx, 42)], "#ffd84a")
    p.part(heart, shade=SH1)
    p.rect(cx - 7, 23, 2, 2, WHITE)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.poly([(cx + sx * 12, 30), (cx + sx * 26, 22), (cx + sx * 22, 34)], ROSE), shade=SH1)
    # steps at the foot
    p.part(lambda q: q.rect(8, 141, 104, 7, "#c9b6f0"), shade=SH1)
    p.part(lambda q: q.rect(2, 148, 116, 8, "#a898d8"), shade=SH1)
    for x in range(12, 110, 14):
        p.rect(x, 143, 6, 1, "#e8deff")
    for x, y in ((6, 40), (112, 50), (20, 20), (100, 16)):
        sparkle(p, x, y, 3, "#fff6c8")
    return g


def rail_cart():
    """272 x 96 (68 x 24): a rail cart: a pink candy tub with cream trim and a striped side, its
    deck 22 units above its foot at the scale it is drawn; the wheels are painted apart."""
    g, p = standing(68, 24)
    def tub(q):
        q.poly([(-33, -22), (33, -22), (29, -1), (-29, -1)], "#ff86bb")
    clipped_part(p, tub, lambda q: [q.rect(x, -22, 4, 22, "#ffa6cc") for x in range(-30, 32, 10)], shade=SH2)
    p.part(lambda q: q.rect(-34, -24, 68, 4, CREAM), shade=SH1)
    p.part(lambda q: rrect(q, -8, -16, 16, 9, 2, CREAM), shade=SH1)
    p.circle(0, -11.5, 2.6, LEMON)
    for x in (-24, 24):
        p.circle(x, -3, 2, "#7a4a8e")
    return settled(g)


def seedpod_lift():
    """272 x 96 (68 x 24): a seed lift: half a great green seedpod, its rim a flat leafy deck,
    seeds showing along its side."""
    g, p = standing(68, 24)
    p.part(lambda q: q.blob([(-34, -22), (34, -22), (28, -8), (12, -1), (-12, -1), (-28, -8)], "#7fcf7f", tension=0.3,
                            steps=4), shade=SH2)
    for x in range(-22, 24, 9):
        p.part(lambda q, x=x: q.ellipse(x, -12, 3, 3.5, "#f2c27f"), shade=SH1)
    p.part(lambda q: q.rect(-34, -24, 68, 4, "#c4f6d8"), shade=SH1)
    for x in range(-30, 32, 8):
        p.rect(x, -24, 3, 1, WHITE)
    return settled(g)


def lift_vine():
    """48 x 256 (12 x 64): a climbing vine beside a lift, stacked one above the other every 64
    units (it repeats downward), leaves along it."""
    g = Grid(12, 64)
    def draw(dy):
        p = Pen(g).moved(6, dy)
        p.polyline([(2.5 * math.sin(2 * math.pi * y / 64.0), y) for y in range(-4, 69, 4)], "#4f9a5a", 2.4)
        for y, s in ((8, 1), (30, -1), (52, 1)):
            leaf(p, s * 3.5, y, 7, 3.5, s * 35, "#7fcf7f", "#3f7a4a")
    wrap_y(64, draw)
    return g


def seedpod_trunk_b20():
    """160 x 704 (40 x 176): the stalk under a seed lift: a thick green stem with leaf nodes and
    rings, flaring into roots at its foot."""
    g, p = standing(40, 176)
    p.part(lambda q: q.poly([(-16, 0), (-9, -8), (-6, -170), (-3, -176), (3, -176), (6, -170), (9, -8), (16, 0)],
                            "#5fae6a"), shade=SH)
    for y in range(-160, -8, 24):
        p.rect(-6, y, 12, 2, "#3f7a4a")
        leaf(p, 10, y + 4, 12, 5, 30, "#7fcf7f", "#3f7a4a")
        leaf(p, -10, y + 14, 12, 5, -30, "#7fcf7f", "#3f7a4a")
    p.rect(-3, -170, 1.5, 160, "#8fe0a0")
    return settled(g)


def lift_stop():
    """64 x 64 (16 x 16): a lift's stop mark: a bark peg with a lemon knob and a small flag."""
    g, p = centred_on(16, 16)
    p.part(lambda q: q.rect(-6, -1, 10, 3, BARK), shade=SH1)
    p.part(lambda q: q.circle(5, 0, 2.6, LEMON), shade=SH1)
    p.line(-4, -1, -4, -7, CREAM, 1.0, cap=False)
    p.poly([(-4, -7), (1, -5.5), (-4, -4)], ROSE)
    return g


def salt_crystal():
    """32 x 32 (8 x 8): a salt shot: a white crystal cube turned on its corner."""
    g, p = centred_on(8, 8)
    p.part(lambda q: q.poly([(0, -3), (3, 0), (0, 3), (-3, 0)], WHITE), shade=SH1)
    p.rect(-1, -1.5, 1, 1, "#e0e8ff")
    return g


def bell_clapper():
    """32 x 64 (8 x 16): the bell's clapper: a ring at the top (the pivot, where it hangs), a rod and
    a heavy golden ball."""
    g = Grid(8, 16)
    p = Pen(g).moved(4, 0)
    p.ring(0, 1.5, 1.2, 0.8, "#7a5a2a")
    p.part(lambda q: q.rect(-0.8, 2.5, 1.6, 8, "#c89a3a"), shade=SH1)
    p.part(lambda q: q.circle(0, 12.5, 3, GOLD), shade=SH1)
    p.rect(-1.5, 11, 1, 1, WHITE)
    return g


def bell_shell():
    """112 x 112 (28 x 28): the resonance bell: a candy-glass bell of rose and gold with a cream
    band and a rolled lip, centred on its point."""
    g, p = centred_on(28, 28)
    def bell(q):
        q.blob([(-4, -13), (4, -13), (8, -8), (9, 4), (13, 10), (-13, 10), (-9, 4), (-8, -8)], "#ff9ec8", tension=0.35,
               steps=4)
    p.part(bell, shade=dict(SH, depth=2, light_t=0.5))
    p.part(lambda q: q.rect(-13, 9, 26, 3.5, GOLD), shade=SH1)
    p.rect(-9, -2, 18, 2.5, CREAM)
    p.part(lambda q: q.rect(-2, -14, 4, 3, GOLD), shade=SH1)
    p.rect(-5, -9, 1.5, 8, WHITE)
    return g


def bell_pedestal():
    """96 x 160 (24 x 40): the bell's pedestal: a root stand with a bracket on its right side, 28
    units up, where the hammer swings."""
    g, p = standing(24, 40)
    p.part(lambda q: q.poly([(-11, 0), (-6, -6), (-5, -36), (5, -36), (6, -6), (11, 0)], BARK), shade=SH)
    bark_lines(p, -4, -34, 4, -4, BARK_DK, 2, 51)
    p.part(lambda q: q.rect(-8, -40, 16, 5, "#7a4a8e"), shade=SH1)
    p.part(lambda q: q.poly([(4, -30), (12, -29), (12, -26), (4, -24)], BARK_DK), shade=SH1)
    p.circle(11, -27.5, 1.2, GOLD)
    return settled(g)


def bell_hammer():
    """80 x 48 (20 x 12): the bell's hammer: a striped handle from its hinge (the pivot, at the
    left end) to a round pink mallet head at the right."""
    g = Grid(20, 12)
    p = Pen(g).moved(4, 6)
    p.part(lambda q: q.circle(0, 0, 1.8, GOLD), shade=SH1)
    cane(p, 0, 0, 11, 0, 2.2, CREAM, ROSE, 2)
    p.part(lambda q: rrect(q, 10, -4.5, 6, 9, 2, "#ff6fa8"), shade=SH1)
    p.rect(11, -3.5, 1, 3, WHITE)
    return g


def sap_prism():
    """80 x 80 (20 x 20): the sap prism: a triangular amber crystal with lit facets, turning about
    its middle."""
    g, p = centred_on(20, 20)
    tri = [(0, -8.5), (8.5, 6), (-8.5, 6)]
    p.part(lambda q: q.poly(tri, "#ffc850"), shade=SH1)
    p.poly([(0, -8.5), (0, 6), (-8.5, 6)], "#ffdc80")
    p.poly([(0, -3), (3.5, 3.5), (-3.5, 3.5)], "#fff2b0")
    p.rect(-2, -4, 1, 2, WHITE)
    return g


def sap_emitter():
    """96 x 112 (24 x 28): the sap emitter: a bark stump with a golden spout pointing right, its
    nozzle 21 units above the foot, sap glowing inside."""
    g, p = standing(24, 28)
    p.part(lambda q: q.poly([(-10, 0), (-8, -18), (8, -18), (10, 0)], BARK), shade=SH)
    bark_lines(p, -7, -16, 7, -2, BARK_DK, 3, 52)
    p.part(lambda q: q.ellipse(0, -18, 8, 2.5, "#f2c27f"), shade=SH1)
    p.part(lambda q: q.poly([(-2, -24), (8, -23), (11, -21), (8, -19), (-2, -18)], GOLD), shade=SH1)
    glow(p, 10, -21, 4, "#ffd870", 2, 0.3)
    p.circle(10, -21, 1.4, "#fff2b0")
    return settled(g)


def sap_receiver():
    """96 x 112 (24 x 28): the sap receiver: a candy tulip on a bark foot whose lens, 16 units up,
    faces left to take the beam."""
    g, p = standing(24, 28)
    p.part(lambda q: q.poly([(-8, 0), (-6, -5), (6, -5), (8, 0)], BARK), shade=SH1)
    p.part(lambda q: q.rect(-1.2, -12, 2.4, 8, LEAF_DK), shade=SH1)
    p.part(lambda q: q.blob([(-7, -26), (-3, -22), (0, -26), (3, -22), (7, -26), (7, -16), (0, -11), (-7, -16)],
                            "#ff86bb", tension=0.3, steps=3), shade=SH1)
    p.part(lambda q: q.ellipse(-4, -16, 2.5, 3.5, "#c8f4ff"), outline=GOLD)
    p.rect(-5, -18, 1, 1, WHITE)
    return settled(g)


def weight_cube():
    """128 x 128 (32 x 32): a weight cube: a heavy block of striped jawbreaker candy with a lemon
    ring handle on top, centred on its point."""
    g, p = centred_on(32, 32)
    def block(q):
        rrect(q, -14, -12, 28, 26, 3, "#b8a8c8")
    clipped_part(p, block, lambda q: [q.rect(-14, y, 28, 2, "#d8c8e8") for y in range(-10, 14, 6)], shade=SH2)
    p.part(lambda q: q.ring(0, -13, 3.5, 1.8, LEMON), shade=SH1)
    p.part(lambda q: rrect(q, -6, -3, 12, 8, 1.5, "#7a4a8e"), shade=SH1)
    p.rect(-3, 0, 6, 1.5, GOLD)
    return g


def weight_socket():
    """160 x 160 (40 x 40): the socket at the top of a weight's rise: a square bracket of bark with
    golden bolts round the place where the cube docks, open in the middle."""
    g, p = centred_on(40, 40)
    outer = rrect_pts(-19, -19, 38, 38, 4)
    inner = rrect_pts(-15, -15, 30, 30, 3)
    p.part(lambda q: q.polys([outer, list(reversed(inner))], BARK, evenodd=True), shade=SH1)
    for x, y in ((-17, -17), (17, -17), (-17, 17), (17, 17)):
        p.circle(x, y, 1.4, GOLD)
    for x in (-8, 8):
        p.rect(x - 1, -19, 2, 4, "#7a4a8e")
    return g


def weight_gate():
    """64 x 384 (16 x 96): the weights' door: a tall gate of wafer planks bound with pink ribbon,
    standing on the ground."""
    g, p = standing(16, 96)
    def gate_(q):
        q.rect(-6, -94, 12, 94, WAFER)
    clipped_part(p, gate_, lambda q: ([q.rect(-6, y, 12, 1, WAFER_DK) for y in range(-92, 0, 4)]
                                      + [q.rect(x, -94, 1, 94, WAFER_DK) for x in (-2, 2)]), shade=SH1)
    for y in (-80, -48, -16):
        p.part(lambda q, y=y: q.rect(-7, y, 14, 3, "#ff86bb"), shade=SH1)
    p.part(lambda q: q.ellipse(0, -94, 6, 2.5, WAFER_LT), shade=SH1)
    return settled(g)


def rain_catch_leaf():
    """128 x 64 (32 x 16): a rain-catching leaf: a broad cupped mint leaf holding rain drops,
    centred on its point."""
    g, p = centred_on(32, 16)
    p.part(lambda q: q.blob([(-15, -4), (-8, 2), (0, 4), (8, 2), (15, -4), (8, -1), (0, 0), (-8, -1)], "#7fd8a0",
                            tension=0.4, steps=5), shade=SH1)
    p.line(-12, -2, 12, -2, "#3f9a5a", 0.8, cap=False)
    for x in (-6, 1, 7):
        p.ellipse(x, -2, 1.5, 1.2, "#bfeeff")
    return g


def lift_sour_rack():
    """48 x 80 (12 x 20): a sour rack beside a seed lift: a toothed lime bar, centred on its point."""
    g, p = centred_on(12, 20)
    p.part(lambda q: q.rect(-2, -9, 4, 18, SOUR), shade=SH1)
    for y in range(-8, 9, 4):
        p.part(lambda q, y=y: q.poly([(2, y - 1), (5, y), (2, y + 1.5)], SOUR_LT))
    p.rect(-1, -8, 1, 16, ACID)
    return g


def canopy_leaf(col, dark, vein, top, seed, sour):
    """A canopy leaf platform face 96 x 32 units: a broad flat leaf from row `top` down to 31."""
    g = Grid(96, 32)
    p = Pen(g)
    h = 31 - top
    def shape(q):
        q.blob([(1, top + h * 0.5), (14, top), (82, top), (95, top + h * 0.45), (82, 31), (14, 31)], col, tension=0.25,
               steps=4)
    def decor(q):
        q.rect(1, top + h * 0.45, 94, 1, vein)
        for x in range(10, 90, 10):
            q.line(x, top + h * 0.45, x + 6, top + 1, vein, 0.8, cap=False)
            q.line(x, top + h * 0.5, x + 6, 30, vein, 0.8, cap=False)
        if sour:
            rnd = Lcg(seed)
            for i in range(8):
                q.circle(rnd.range(8, 88), rnd.range(top + 2, 29), 1.2, SOUR_LEMON)
    clipped_part(p, shape, decor, shade=dict(SH, depth=2))
    p.rect(14, top, 68, 1, mix(col, WHITE, 0.5))
    return g


def canopy_leaf_sour():
    """384 x 128 (96 x 32): the sour face of a canopy leaf platform, seen in the window: a thick
    acid leaf with lemon pores; the platform shows rows 8-31."""
    return canopy_leaf(SOUR, SOUR_DK, SOUR_DK, 8, 5, True)


def canopy_leaf_sweet():
    """384 x 128 (96 x 32): the sweet face of a canopy leaf, its ghost outside the window (rows
    14-31) and the leaves under the treehouse: a flat mint leaf with a pink blossom."""
    g = canopy_leaf("#8fe0a8", LEAF_DK, "#4fb47a", 12, 6, False)
    p = Pen(g)
    flower(p, 70, 16, 3, ROSE, GOLD)
    return g


def mill_step_blade():
    """384 x 96 (96 x 24): the sour face of a mill blade platform, seen in the window: a dark wood
    blade edged in acid green, bolted at both ends (rows 1-23)."""
    g = Grid(96, 24)
    p = Pen(g)
    p.part(lambda q: rrect(q, 1, 2, 94, 20, 4, SOUR_MOSS), shade=SH2)
    p.rect(3, 2, 90, 2, ACID)
    for x in range(8, 90, 12):
        p.rect(x, 6, 1, 14, SOUR_NIGHT)
    for x in (6, 90):
        p.circle(x, 12, 2, SOUR_LEMON)
    return g


def graft_frame():
    """1008 x 848 (252 x 212): the iris graft bridge's frame over its pit: two grafted bark towers
    at the sides joined by a leafy beam at the top, and a slot in the middle down which the arm's
    hub slides (from 126 units below the top to the bridge); the pivot is the bridge's top centre,
    16 units above the picture's foot."""
    g = Grid(252, 212)
    p = Pen(g)
    for x0 in (2, 230):
        p.part(lambda q, x0=x0: q.poly([(x0, 212), (x0 + 2, 20), (x0 + 18, 20), (x0 + 20, 212)], BARK), shade=SH)
        bark_lines(p, x0 + 3, 24, x0 + 17, 208, BARK_DK, 4, x0)
        for y in (60, 120, 180):
            p.part(lambda q, x0=x0, y=y: q.rect(x0 - 1, y, 22, 4, "#ff86bb"), shade=SH1)
    p.part(lambda q: q.rect(0, 8, 252, 14, BARK), shade=SH)
    puff(p, 126, 8, 120, 8, "#9fe8c0", n=18, seed=71)
    for x, c in ((30, ROSE), (80, CREAM), (126, LEMON), (170, ROSE), (222, CREAM)):
        flower(p, x, 6, 3, c, GOLD if c != LEMON else ROSE)
    # the slot and its rail
    for x in (118, 132):
        p.part(lambda q, x=x: q.rect(x, 22, 3, 180, "#7a4a8e"), shade=SH1)
    for y in range(40, 200, 16):
        p.rect(121, y, 11, 1.5, alpha("#c9b6f0", 0.8))
    return g


def graft_arm():
    """252 x 96 (63 x 24): the graft arm: a long grafted bough, bark bound with pink ribbon where the
    grafts join, flat on top (region 4, 4, 244, 88 is what the bridge shows)."""
    g = Grid(63, 24)
    p = Pen(g)
    p.part(lambda q: rrect(q, 1, 1, 61, 22, 5, BARK), shade=SH2)
    bark_lines(p, 3, 4, 60, 20, BARK_DK, 0, 5)
    for y in (7, 13, 18):
        p.line(3, y, 60, y + 0.5, BARK_DK, 0.8, cap=False)
    for x in (14, 31, 48):
        p.part(lambda q, x=x: q.rect(x, 1, 3, 22, "#ff86bb"), shade=SH1)
    p.rect(4, 1, 55, 1.5, "#c98c62")
    return g


def graft_hub():
    """96 x 96 (24 x 24): the hub the graft arm turns on: a bark wheel with a lemon boss."""
    g, p = centred_on(24, 24)
    gear(p, 0, 0, 10, 8, BARK_LT, LEMON)
    return g


def graft_crank():
    """96 x 128 (24 x 32): the iris crank: a bark post with a pink crank handle at its top."""
    g, p = standing(24, 32)
    p.part(lambda q: q.rect(-3, -24, 6, 24, BARK), shade=SH1)
    p.part(lambda q: q.blob([(-9, 0), (-6, -4), (6, -4), (9, 0)], BARK_DK, tension=0.2, steps=2), shade=SH1)
    p.part(lambda q: q.circle(0, -25, 4, GOLD), shade=SH1)
    p.part(lambda q: q.polyline([(0, -25), (7, -29), (7, -31)], "#ff6fa8", 2.2), shade=SH1)
    p.part(lambda q: q.circle(7, -30, 1.8, "#ff6fa8"), shade=SH1)
    return settled(g)


PICTURES = {
    "burrow_mound": burrow_mound,
    "bottle_empty_b21": bottle_empty_b21,
    "celebration_exit_r27": celebration_exit_r27,
    "rail_cart": rail_cart,
    "seedpod_lift": seedpod_lift,
    "lift_vine": lift_vine,
    "seedpod_trunk_b20": seedpod_trunk_b20,
    "lift_stop": lift_stop,
    "salt_crystal": salt_crystal,
    "bell_clapper": bell_clapper,
    "bell_shell": bell_shell,
    "bell_pedestal": bell_pedestal,
    "bell_hammer": bell_hammer,
    "sap_prism": sap_prism,
    "sap_emitter": sap_emitter,
    "sap_receiver": sap_receiver,
    "weight_cube": weight_cube,
    "weight_socket": weight_socket,
    "weight_gate": weight_gate,
    "rain_catch_leaf": rain_catch_leaf,
    "lift_sour_rack": lift_sour_rack,
    "canopy_leaf_sour": canopy_leaf_sour,
    "canopy_leaf_sweet": canopy_leaf_sweet,
    "mill_step_blade": mill_step_blade,
    "graft_frame": graft_frame,
    "graft_arm": graft_arm,
    "graft_hub": graft_hub,
    "graft_crank": graft_crank,
}
