"""Candy Forest world pieces and the stage 1-1 mechanism art: thorns, lamps, the gate, the
foreground strip, the lantern, the jelly mushroom, the root key, gate and lock, shots, the snap
trap, and the sour pieces that only the bubble window shows (cams, gear, jelly cap, syrup, rib).

Pieces are placed by their pivot (see INVENTORY.md): standing ones are drawn with the pen at
their foot, the rest with the pen at their middle."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, rgba, Lcg, SH, SH1, SH2, SOFT, ROSE,
                        ROSE_LT, LILAC, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BARK_LT, LEAF,
                        LEAF_DK, BISCUIT, FROST, COTTON_PINK, SOUR, SOUR_DK, SOUR_LT, ACID, SOUR_LEMON, SOUR_MOSS,
                        SOUR_NIGHT, SOUR_STONE, SOUR_STONE_DK, SOUR_STONE_LT, standing, centred_on, top_left,
                        settled, puff, swirl, leaf, cane, drips, flower, gear, gear_pts, glow, rrect, sparkle, star,
                        bark_lines, wrap_x, wrap_y)
from forest_props import grass_tuft, trunk

JELLY, JELLY_LT = "#ff8fc8", "#ffd0ea"


def sweet_thorns():
    """256 x 96 (64 x 24): a bramble of candy thorns: dark briar stems and pink thorns with cream
    tips, drawn side by side along a hazard."""
    g = Grid(64, 24)
    p = Pen(g)
    p.part(lambda q: q.poly([(0, 24), (0, 17), (8, 14), (20, 16), (32, 13), (44, 16), (56, 14), (64, 17), (64, 24)],
                            "#5a2e4e"), shade=SH1)
    for k, (x, h, lean) in enumerate(((5, 17, -1), (15, 21, 1), (26, 15, -2), (36, 22, 0), (47, 17, 2), (58, 20, -1))):
        def thorn(q, x=x, h=h, lean=lean):
            q.poly([(x - 5, 20), (x + lean, 20 - h), (x + 5, 20)], "#ff5fa2")
        p.part(thorn, shade=dict(SH1, light_t=0.5))
        p.poly([(x - 1 + lean * 0.7, 24 - h), (x + lean, 20 - h), (x + 1 + lean * 0.7, 24 - h)], CREAM)
        p.line(x - 2, 18, x + lean * 0.5 - 0.5, 22 - h * 0.6, "#ffb3d1", 0.8, cap=False)
    for x in (10, 31, 52):
        leaf(p, x, 17, 7, 3, -20 + x, LEAF_DK, None)
    return g


def lamp(lit):
    g, p = standing(32, 48)
    if lit:
        glow(p, 0, -36, 15, "#fff2a8", 3, 0.18)
    cane(p, 0, -1, 0, -27, 3.4, CREAM, "#7fdcae", 3)
    p.part(lambda q: q.blob([(-8, 0), (-6, -4), (6, -4), (8, 0)], BARK, tension=0.2, steps=2), shade=SH1)
    leaf(p, -5, -25, 8, 3.5, -30, LEAF, LEAF_DK)
    leaf(p, 5, -25, 8, 3.5, 30, LEAF, LEAF_DK)
    p.part(lambda q: q.rect(-5, -29, 10, 3, "#7a4a8e"), shade=SH1)
    p.part(lambda q: q.circle(0, -36, 7.5, "#ffe56a" if lit else "#9a8ac4"), shade=SH)
    if lit:
        p.rect(-4, -40, 2.5, 2.5, WHITE)
        p.rect(-1, -41, 1.5, 1, WHITE)
        p.circle(0, -35, 2.5, "#fffbe0")
    else:
        p.rect(-4, -40, 2, 2, "#c8b8ee")
    p.part(lambda q: q.poly([(-6, -43), (0, -47.5), (6, -43)], ROSE), shade=SH1)
    return settled(g)


def checkpoint_lamp():
    """128 x 192 (32 x 48): a lamp of the forest, dark: a candy-cane post with leaves holding a round
    lilac glass under a pink cap."""
    return lamp(False)


def checkpoint_lamp_on():
    """128 x 192 (32 x 48): the same lamp lit: a warm lemon glow."""
    return lamp(True)


def gate_arch():
    """224 x 288 (56 x 72): the exit gate: a glowing door of candy light framed by two bark pillars
    and an arch of twisted roots in blossom, a golden star on top."""
    g, p = standing(56, 72)
    def door(q):
        q.blob([(-16, 0), (-16, -38), (-10, -48), (0, -52), (10, -48), (16, -38), (16, 0)], "#ffe0ef", tension=0.3,
               steps=4)
    p.part(door, shade=dict(shadow=(0, 1), depth=0, highlight=(1, 0), hidepth=2, light_t=0.5))
    swirl(p, 0, -30, 8, "#ffc4de", "#ffffff", arms=2, shade=None)
    for y in (-14, -8):
        p.rect(-10, y, 20, 1.5, "#ffb3d1")
    for x0 in (-26, 17):
        def pillar(q, x0=x0):
            q.rect(x0, -46, 9, 46, BARK)
        p.part(pillar, shade=SH)
        bark_lines(p, x0 + 1, -44, x0 + 8, -2, BARK_DK, 2, x0 + 30)
        p.part(lambda q, x0=x0: q.rect(x0 - 2, -4, 13, 4, BARK_DK), shade=SH1)
    def arch(q):
        out = [(25 * math.cos(math.radians(a)), -42 - 24 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
        inn = [(16 * math.cos(math.radians(a)), -42 - 14 * math.sin(math.radians(a))) for a in range(180, -1, -10)]
        q.poly(out + inn, BARK)
    p.part(arch, shade=SH)
    for a in range(15, 180, 30):
        x = 20.5 * math.cos(math.radians(a))
        y = -42 - 19 * math.sin(math.radians(a))
        p.line(x - 2, y + 1, x + 2, y - 1, BARK_DK, 1.0)
    for a, c in ((20, ROSE), (55, CREAM), (90, LEMON), (125, ROSE), (160, CREAM)):
        flower(p, 21 * math.cos(math.radians(a)), -42 - 20 * math.sin(math.radians(a)), 2.2, c,
               GOLD if c != LEMON else ROSE)
    for sx in (-1, 1):
        leaf(p, sx * 24, -44, 9, 4, sx * 40, LEAF, LEAF_DK)
    p.part(lambda q: star(q, 0, -66, 5.5, "#ffd84a"), shade=SH1)
    p.rect(-1.5, -69, 1.5, 1.5, WHITE)
    return settled(g)


def foreground_garden_r1():
    """1024 x 192 (256 x 48): the garden strip in front of the heroine: a dark leafy cushion along
    the bottom with ferns, grass blades, candy flowers and a mushroom rising from it. Its lowest
    20 units lie below the screen's edge; the rest rises at most 28 units into view, low in the
    middle, taller toward both ends."""
    g, p = standing(256, 48)
    rnd = Lcg(77)
    dark, mid, lit = "#2f7a5a", "#3f9a6a", "#6fcf8f"

    def cushion(q):
        pts = [(-128, 0)]
        for i in range(65):
            x = -128 + i * 4
            edge = abs(x) / 128.0
            y = -22 - 4 * math.sin(i * 1.3) - 4 * edge
            pts.append((x, y))
        pts.append((128, 0))
        q.poly(pts, mid)
    p.part(cushion, shade=dict(SH, depth=3, dark_t=0.3, light_t=0.35))
    for i in range(40):
        x = rnd.range(-126, 126)
        h = rnd.range(6, 12) + abs(x) / 128.0 * 10
        lean = rnd.range(-4, 4)
        p.part(lambda q, x=x, h=h, lean=lean: q.poly([(x - 1.6, -20), (x + lean, -20 - h), (x + 1.6, -20)],
                                                     rnd.pick((dark, mid, lit))), shade=SOFT)
    for x, sx in ((-112, 1), (-70, -1), (74, 1), (114, -1)):
        stem = [(x, -18), (x + sx * 4, -34), (x + sx * 10, -44)]
        p.polyline(stem, dark, 1.4)
        for k in range(1, 6):
            t = k / 6.0
            px, py = x + sx * 10 * t * t, -18 - 26 * t
            leaf(p, px - 3, py, 6, 2.4, -30, lit, None)
            leaf(p, px + 3, py, 6, 2.4, 30, lit, None)
    for x, c in ((-92, ROSE), (-40, LEMON), (-6, CREAM), (30, LILAC), (58, ROSE), (96, LEMON)):
        top = -26 - abs(x) / 128.0 * 6
        p.line(x, -20, x, top, dark, 1.0, cap=False)
        flower(p, x, top, 2.4, c, GOLD if c != LEMON else ROSE)
    for x in (-20, 84):
        p.part(lambda q, x=x: (q.rect(x - 1.5, -28, 3, 8, CREAM), q.ellipse(x, -28, 5, 3.5, "#ff7fb4", 180, 360)),
               shade=SH1)
        p.rect(x - 2, -30, 1, 1, WHITE)
    return settled(g)


def forest_lantern():
    """80 x 144 (20 x 36): a hanging candy lantern: a hook ring at the top (the pivot, where its cord
    ends), a plum cap, a glowing pink paper body with ribs, a tassel below."""
    g = Grid(20, 36)
    p = Pen(g).moved(10, 2)
    p.ring(0, -0.5, 1.6, 1.0, "#72506a")
    p.part(lambda q: q.poly([(-5, 4), (-3, 1), (3, 1), (5, 4)], "#7a4a8e"), shade=SH1)
    glow(p, 0, 18, 10, "#ffd0e0", 2, 0.14)
    p.part(lambda q: q.blob([(-8, 12), (-6, 6), (0, 4), (6, 6), (8, 12), (8, 24), (6, 30), (0, 31), (-6, 30),
                             (-8, 24)], "#ff9ec8", tension=0.35, steps=4), shade=dict(SH1, light_t=0.55))
    for x in (-4, 0, 4):
        p.line(x * 0.9, 6, x, 30, "#e0679f", 0.8, cap=False)
    p.ellipse(0, 18, 3.5, 6, "#fff0a0")
    p.rect(-5, 9, 1.5, 4, WHITE)
    p.part(lambda q: q.rect(-4, 30, 8, 2, "#7a4a8e"), shade=SH1)
    p.part(lambda q: q.poly([(-1.5, 32), (1.5, 32), (2, 34), (-2, 34)], GOLD))
    return g


# -- stage 1-1 mechanisms and shots -------------------------------------------------------------------

def jelly_stem():
    """64 x 224 (16 x 56): the stem of a sweet jelly mushroom: a wobbly mint jelly column with
    bubbles inside, widening at its foot."""
    g, p = standing(16, 56)
    def d(q):
        pts = [(-7, 0), (-4, -4)]
        for y in range(-8, -56, -6):
            pts.append((-3.5 + math.sin(y * 0.25) * 1.2, y))
        pts.append((3.5 + math.sin(-56 * 0.25) * 1.2, -56))
        for y in range(-50, -2, 6):
            pts.append((3.5 + math.sin(y * 0.25) * 1.2, y))
        pts += [(4, -4), (7, 0)]
        q.poly(pts, "#9ff0cf")
    p.part(d, shade=dict(SH1, light_t=0.55))
    for y in (-12, -26, -38, -48):
        p.ring(math.sin(y) * 1.2, y, 1.2, 0.8, "#e8fff4")
    p.rect(-2, -54, 1, 46, "#d8fff0")
    return g


def jelly_cap_sweet():
    """160 x 80 (40 x 20): the cap of the sweet jelly mushroom: a glossy pink jelly dome with cream
    spots; the pivot is under its middle, where the stem meets it."""
    g, p = standing(40, 20)
    p.part(lambda q: q.blob([(-19, 0), (-18, -8), (-10, -17), (0, -19), (10, -17), (18, -8), (19, 0)], JELLY,
                            tension=0.4, steps=5), shade=dict(SH, depth=2, light_t=0.5))
    p.rect(-18, -2, 36, 2, mix(JELLY, PLUM, 0.25))
    for x, y, r in ((-9, -9, 2.4), (4, -13, 2.0), (12, -6, 1.8), (-2, -5, 1.5)):
        p.circle(x, y, r, CREAM)
    p.ellipse(-8, -15, 4, 1.5, WHITE)
    return g


def rescue_candy_pod():
    """160 x 160 (40 x 40): a rescue candy pod: a round pink husk on a little stalk, split open to
    show a wrapped candy, tied with a mint bow."""
    g, p = standing(40, 40)
    p.part(lambda q: q.rect(-2, -10, 4, 10, LEAF_DK), shade=SH1)
    leaf(p, -7, -4, 10, 4, -20, LEAF, LEAF_DK)
    leaf(p, 7, -5, 10, 4, 20, LEAF, LEAF_DK)
    p.part(lambda q: q.ellipse(0, -23, 15, 13, "#ff9ec8"), shade=SH2)
    p.part(lambda q: q.ellipse(0, -23, 9, 8, "#fff0f6"), shade=SH1)
    p.part(lambda q: (q.ellipse(0, -23, 5, 3.5, LEMON), q.poly([(-4, -23), (-8, -26), (-8, -20)], LEMON),
                      q.poly([(4, -23), (8, -26), (8, -20)], LEMON)), shade=SH1)
    p.part(lambda q: (q.poly([(0, -36), (-7, -40), (-7, -32)], MINT), q.poly([(0, -36), (7, -40), (7, -32)], MINT)),
           shade=SH1)
    p.circle(0, -36, 1.8, MINT_DK)
    sparkle(p, 11, -32, 2.5, WHITE)
    return settled(g)


def root_key():
    """56 x 88 (14 x 22): the root key: a golden bow shaped like a blossom, a shaft of twisted
    golden root with root-tip bits; centred on its point."""
    g, p = centred_on(14, 22)
    def key(q):
        for a in range(0, 360, 60):
            r = math.radians(a)
            q.circle(2.8 * math.cos(r), -6 + 2.8 * math.sin(r), 2.0, GOLD)
        q.circle(0, -6, 3, GOLD)
        q.rect(-1, -3, 2, 13, GOLD)
        q.rect(1, 5, 3, 1.5, GOLD)
        q.rect(1, 8, 2.2, 1.5, GOLD)
    p.part(key, shade=dict(SH1, dark_t=0.3))
    p.circle(0, -6, 1.3, ROSE)
    p.line(-0.5, -2, 0.5, 9, "#e6a93a", 0.6, cap=False)
    p.rect(-2.5, -9, 1, 1, WHITE)
    return g


def spitter_seed():
    """32 x 32 (8 x 8): a sour seed shot: a lime seed with a dark tip."""
    g, p = centred_on(8, 8)
    p.part(lambda q: q.ellipse(0, 0, 2.8, 2.2, SOUR), shade=SH1)
    p.rect(-1.5, -1.5, 1, 1, SOUR_LT)
    return g


def root_shockwave():
    """96 x 64 (24 x 16): a root shockwave: a crest of root spikes bursting from the ground in a
    puff of crumbs."""
    g, p = centred_on(24, 16)
    p.part(lambda q: q.ellipse(0, 4, 11, 3.5, "#c8a078"), outline=None, shade=SOFT)
    def spikes(q):
        for x, h, lean in ((-7, 7, -2), (-2, 11, -1), (3, 9, 1), (7, 6, 2)):
            q.poly([(x - 2.5, 6), (x + lean, 6 - h), (x + 2.5, 6)], BARK)
    p.part(spikes, shade=SH1)
    for x, y in ((-10, -1), (10, 0), (-5, -5), (6, -4)):
        p.rect(x, y, 1.5, 1.5, BISCUIT)
    return g


def snap_trap_r1():
    """256 x 256 (64 x 64): the snap trap: a candy snapping plant: a pink jaw head lined with cream
    teeth on a thick mint stem with leaves, its foot on the ground."""
    g, p = standing(64, 64)
    p.part(lambda q: q.polyline([(0, 0), (-2, -12), (2, -24), (0, -30)], "#5fbf86", 6), shade=SH1)
    leaf(p, -10, -6, 18, 7, -15, LEAF, LEAF_DK)
    leaf(p, 10, -8, 18, 7, 15, LEAF, LEAF_DK)
    def jaw(q, y0, sgn):
        q.blob([(-24, y0), (-18, y0 + sgn * 11), (0, y0 + sgn * 15), (18, y0 + sgn * 11), (24, y0)], "#ff6fa8",
               tension=0.4, steps=5)
    p.part(lambda q: jaw(q, -44, -1), shade=SH)
    p.part(lambda q: jaw(q, -40, 1), shade=SH)
    p.part(lambda q: q.ellipse(0, -42, 20, 4, "#7a2a4e"))
    for x in range(-18, 20, 6):
        p.poly([(x - 2, -45), (x, -41), (x + 2, -45)], CREAM)
        p.poly([(x + 1, -39), (x + 3, -43), (x + 5, -39)], CREAM)
    for x, y in ((-12, -54), (6, -56), (14, -50)):
        p.circle(x, y, 2, "#ffd0e6")
    for sx in (-1, 1):
        p.ellipse(sx * 8, -52, 2.2, 2.6, PLUM)
        p.rect(sx * 8 - 1, -54, 1, 1, WHITE)
    return settled(g)


def cam_sour_segment():
    """192 x 192 (48 x 48): the sour cam turning under a cam platform: an egg-shaped acid disc set
    off its axle (the pivot), with a rim, bolt holes and a counterweight notch."""
    g, p = centred_on(48, 48)
    pts = [(4 + 18 * math.cos(math.radians(a)) + 4 * math.cos(math.radians(a)) ** 2,
            16 * math.sin(math.radians(a))) for a in range(0, 360, 8)]
    p.part(lambda q: q.poly(pts, SOUR), shade=SH2)
    p.ring(4, 0, 12, 1.4, SOUR_DK)
    for a in (60, 180, 300):
        p.circle(4 + 8 * math.cos(math.radians(a)), 8 * math.sin(math.radians(a)), 2, SOUR_MOSS)
    p.poly([(19, -4), (24, 0), (19, 4)], SOUR_LEMON)
    p.circle(0, 0, 3, SOUR_MOSS)
    return g


def cam_hub():
    """64 x 64 (16 x 16): a cam hub: a lemon bolt head with a plum axle."""
    g, p = centred_on(16, 16)
    p.part(lambda q: q.poly([(6 * math.cos(math.radians(a)), 6 * math.sin(math.radians(a))) for a in range(0, 360, 60)],
                            "#ffe07a"), shade=SH1)
    p.ring(0, 0, 3.5, 1.0, "#c89a3a")
    p.circle(0, 0, 1.6, PLUM)
    p.rect(-3, -4, 1.5, 1, WHITE)
    return g


def syrup_fall_sour():
    """128 x 160 (32 x 40): a piece of sour syrup fall: a translucent acid-green stream with bright
    streaks and drops, stacked one above the other."""
    g, p = centred_on(32, 40)
    def d(q):
        pts = [(-9 + math.sin(y * 0.16) * 1.5, y) for y in range(-20, 21, 4)]
        pts += [(9 + math.sin(y * 0.16 + 1) * 1.5, y) for y in range(20, -21, -4)]
        q.poly(pts, alpha("#b8f040", 0.8))
    p.part(d, outline=None)
    for x, ph in ((-5, 0), (0, 1.4), (5, 2.6)):
        p.polyline([(x + math.sin(y * 0.2 + ph), y) for y in range(-20, 21, 4)], alpha(SOUR_LT, 0.9), 1.0)
    for x, y in ((-11, -8), (11, 4), (-10, 14)):
        p.ellipse(x, y, 1.2, 1.8, alpha(ACID, 0.9))
    return g


def root_gate():
    """128 x 496 (32 x 124): a root gate: two thick roots braided up from the ground, laced with
    thorny cross roots and a few leaves, barring a door."""
    g, p = standing(32, 124)
    for sx, ph in ((-1, 0.0), (1, math.pi)):
        pts = [(sx * 4 + 7 * math.sin(y * 0.09 + ph), y) for y in range(0, -123, -3)]
        p.part(lambda q, pts=pts: q.polyline(pts, BARK, 6), shade=SH1)
    for y in range(-16, -120, -22):
        p.part(lambda q, y=y: q.line(-12, y, 12, y - 6, BARK_DK, 3), shade=SH1)
        for x in (-8, 0, 8):
            p.poly([(x - 1, y - 3 - x * 0.25), (x, y - 7 - x * 0.25), (x + 1, y - 3 - x * 0.25)], "#ff5fa2")
    for y, sx in ((-40, 1), (-84, -1), (-108, 1)):
        leaf(p, sx * 9, y, 10, 4, sx * 35, LEAF, LEAF_DK)
    p.part(lambda q: q.poly([(-14, 0), (0, -6), (14, 0)], BARK_DK), shade=SH1)
    return settled(g)


def root_lock():
    """80 x 96 (20 x 24): a root lock: a bark padlock with a looping root shackle and a golden
    flower keyhole; centred on its point."""
    g, p = centred_on(20, 24)
    p.part(lambda q: q.polyline([(-5, 0), (-5, -6), (-3, -9), (3, -9), (5, -6), (5, 0)], BARK_DK, 2.4), shade=SH1)
    p.part(lambda q: rrect(q, -8, -2, 16, 13, 2.5, BARK), shade=SH2)
    for x in (-5, 0, 5):
        p.line(x, 0, x + 0.5, 9, BARK_DK, 0.8, cap=False)
    p.part(lambda q: q.circle(0, 3, 3.4, GOLD), shade=SH1)
    p.circle(0, 2.5, 1.2, PLUM)
    p.rect(-0.5, 3, 1, 2.5, PLUM)
    return g


def root_connector():
    """160 x 96 (40 x 24): a root that runs from the gear to its door: a bark root snaking sideways
    with sap-lit joints and a cog-shaped end; centred on its point."""
    g, p = centred_on(40, 24)
    pts = [(x, 4 * math.sin(x * 0.2)) for x in range(-18, 19, 2)]
    p.part(lambda q: q.polyline(pts, BARK, 5), shade=SH1)
    for x in (-10, 2, 12):
        p.circle(x, 4 * math.sin(x * 0.2), 1.4, "#ffc850")
    gear(p, 16, 4 * math.sin(3.2), 5, 8, BARK_LT, GOLD)
    for x, y in ((-16, -6), (-4, 8)):
        leaf(p, x, y, 7, 3, 20, LEAF, LEAF_DK)
    return g


# -- the sour layer ------------------------------------------------------------------------------------

def clock_sour_gear():
    """192 x 192 (48 x 48): the sour gear under the gear mechanism: an acid-green clock gear with
    lemon hour marks and a plum hub, turning about its middle."""
    g, p = centred_on(48, 48)
    gear(p, 0, 0, 22, 14, SOUR, SOUR_LEMON, spokes=6, shade=SH2)
    for k in range(12):
        a = math.radians(k * 30)
        p.rect(-0.5 + 14 * math.cos(a), -0.5 + 14 * math.sin(a), 1.5, 1.5, SOUR_LEMON)
    return g


def jelly_cap_sour():
    """256 x 96 (64 x 24): the sour jelly cap of a spring platform: a lime jelly dome 64 wide with
    bubbles, a bright top rim; its foot at the pivot."""
    g, p = standing(64, 24)
    p.part(lambda q: q.blob([(-31, 0), (-30, -10), (-18, -20), (0, -23), (18, -20), (30, -10), (31, 0)],
                            alpha("#b8f040", 0.95), tension=0.4, steps=5), shade=dict(SH, depth=2, light_t=0.5))
    p.rect(-30, -2, 60, 2, SOUR_DK)
    for x, y, r in ((-16, -9, 2.2), (-4, -14, 1.6), (10, -10, 2.4), (22, -6, 1.4), (2, -5, 1.2)):
        p.ring(x, y, r, 0.8, SOUR_LT)
    p.ellipse(-12, -17, 6, 1.5, "#f4ffd0")
    return g


def syrup_lift_step():
    """256 x 96 (64 x 24): the step of a flow platform: a wafer plank riding a welling blob of
    syrup; its foot at the pivot."""
    g, p = standing(64, 24)
    p.part(lambda q: q.blob([(-24, 0), (-28, -6), (-18, -12), (0, -10), (18, -12), (28, -6), (24, 0)],
                            alpha("#e8b040", 0.92), tension=0.4, steps=4), shade=SOFT)
    p.part(lambda q: q.rect(-31, -22, 62, 9, "#f2b868"), shade=SH1)
    for x in range(-28, 31, 6):
        p.rect(x, -21, 1, 7, "#c98a3f")
    p.rect(-31, -22, 62, 1, "#ffd99a")
    for x in (-14, 6, 20):
        p.ellipse(x, -4, 1.5, 2, "#fff0b0")
    return g


def whale_sour_rib():
    """256 x 288 (64 x 72): a rib of the sour whale under a rib platform: a glowing lime-ivory bone
    arching down from the platform, its foot at the pivot."""
    g, p = standing(64, 72)
    def rib(q):
        q.polyline([(26 * math.cos(math.radians(a)), -64 * math.sin(math.radians(a))) for a in range(0, 181, 6)],
                   "#e8f5c0", 6)
    p.part(rib, shade=dict(SH1, dark_t=0.3))
    p.polyline([(24 * math.cos(math.radians(a)), -62 * math.sin(math.radians(a))) for a in range(12, 169, 8)],
               ACID, 1.0)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.ellipse(sx * 26, -2, 5, 3, "#d0e8a0"), shade=SH1)
    return g


PICTURES = {
    "sweet_thorns": sweet_thorns,
    "checkpoint_lamp": checkpoint_lamp,
    "checkpoint_lamp_on": checkpoint_lamp_on,
    "gate_arch": gate_arch,
    "foreground_garden_r1": foreground_garden_r1,
    "forest_lantern": forest_lantern,
    "jelly_stem": jelly_stem,
    "jelly_cap_sweet": jelly_cap_sweet,
    "rescue_candy_pod": rescue_candy_pod,
    "root_key": root_key,
    "spitter_seed": spitter_seed,
    "root_shockwave": root_shockwave,
    "snap_trap_r1": snap_trap_r1,
    "cam_sour_segment": cam_sour_segment,
    "cam_hub": cam_hub,
    "syrup_fall_sour": syrup_fall_sour,
    "root_gate": root_gate,
    "root_lock": root_lock,
    "root_connector": root_connector,
    "clock_sour_gear": clock_sour_gear,
    "jelly_cap_sour": jelly_cap_sour,
    "syrup_lift_step": syrup_lift_step,
    "whale_sour_rib": whale_sour_rib,
}
