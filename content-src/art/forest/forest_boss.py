"""Stage 1-3 pictures: the Heartwood's crown, arms and core with its channel, seeds and healing
sprout; the window-only platform faces (reflection, ribbon, crown and root steps); the pool's
roots and air node cores; the thorn looms with their needles and shuttles; the heart seed with
its cradle, socket, gate and crystals; the storm's branches and petals. The Heartwood's body is
the guide group's boss_body (720 x 720, standing on its bottom centre); the crown and arms are
drawn to sit on it at the fight's scale."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, Lcg, SH, SH1, SH2, SOFT, ROSE, ROSE_LT,
                        LILAC, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK,
                        COTTON_PINK, COTTON_BLUE, SOUR, SOUR_DK, SOUR_LT, ACID, SOUR_LEMON, SOUR_MOSS, SOUR_NIGHT,
                        NIGHT, GLOW, standing, centred_on, top_left, settled, puff, swirl, leaf, cane, flower, gear,
                        glow, rrect, rrect_pts, sparkle, star, bark_lines, clipped_part)

NIGHT_BARK, NIGHT_BARK_DK = "#6a4a6e", "#462f4e"


# -- the Heartwood -------------------------------------------------------------------------------------

def boss_crown():
    """880 x 384 (220 x 96): the Heartwood's crown: a great cloud of cotton-candy foliage in mint
    and pink over crooked branches, candy blossoms in it and a golden sugar star on top; its foot
    rests on the body's head. Drawn light, since the fight tints it."""
    g, p = standing(220, 96)
    for pts in (((-30, 0), (-50, -30), (-80, -44)), ((30, 0), (52, -28), (84, -40)), ((-8, 0), (-14, -40)),
                ((10, 0), (20, -46))):
        p.part(lambda q, pts=pts: q.polyline(list(pts), BARK, 6), shade=SH1)
    puff(p, 0, -52, 100, 34, "#b4f0d0", n=16, seed=131)
    puff(p, -70, -40, 34, 22, COTTON_PINK, n=9, seed=132)
    puff(p, 72, -42, 34, 22, COTTON_PINK, n=9, seed=133)
    puff(p, -20, -70, 30, 18, "#d8fff0", n=8, seed=134)
    puff(p, 30, -66, 26, 16, COTTON_BLUE, n=7, seed=135)
    rnd = Lcg(136)
    for i in range(16):
        x, y = rnd.range(-90, 90), rnd.range(-78, -24)
        flower(p, x, y, 3, rnd.pick((ROSE, CREAM, LEMON, "#ff9ecb")), GOLD)
    p.part(lambda q: star(q, 0, -86, 9, "#ffd84a"), shade=SH1)
    p.rect(-3, -90, 2, 2, WHITE)
    return settled(g)


def boss_arm(side):
    """A branch arm hanging from its shoulder (the pivot, near the top) down and out to a twiggy
    hand with leaves; side -1 is the left arm (hanging to the left)."""
    g = Grid(64, 112)
    ox = 52 if side < 0 else 12
    p = Pen(g).moved(ox, 8)
    s = side
    p.part(lambda q: q.circle(0, 0, 8, BARK_LT), shade=SH2)
    arm = [(0, 0), (s * 8, 24), (s * 18, 52), (s * 30, 78)]
    p.part(lambda q: q.polyline(arm, BARK, 11), shade=dict(SH, depth=2))
    p.polyline([(s * 2, 6), (s * 10, 30), (s * 20, 56)], BARK_DK, 1.5)
    # the hand: three twig fingers
    for a, ln in ((0, 18), (20, 15), (-22, 14)):
        ang = math.radians(90 + s * (-18) + a)
        hx, hy = s * 30, 78
        p.part(lambda q, ang=ang, ln=ln, hx=hx, hy=hy: q.polyline([(hx, hy), (hx + ln * math.cos(ang), hy + ln * math.sin(ang))],
                                                                  BARK, 4), shade=SH1)
    for x, y, a in ((s * 22, 40, s * 40), (s * 34, 96, s * -30), (s * 28, 100, s * 30)):
        leaf(p, x, y, 10, 4, a, LEAF, LEAF_DK)
    flower(p, s * 12, 22, 2.6, ROSE, GOLD)
    return g


def boss_arm_left():
    """256 x 448 (64 x 112): the Heartwood's left arm, turning about its shoulder (pivot 208, 32)."""
    return boss_arm(-1)


def boss_arm_right():
    """256 x 448 (64 x 112): the Heartwood's right arm, turning about its shoulder (pivot 48, 32)."""
    return boss_arm(1)


def boss_core():
    """768 x 256: three frames of 256 x 256 (64 x 64 units): the Heartwood's exposed core, a
    glowing heart seed of rose candy in a ring of bark: whole, then cracked once, then cracked
    twice and dimmed (frame = hits landed)."""
    g = Grid(192, 64)
    for i in range(3):
        p = Pen(g).moved(i * 64 + 32, 32)
        glow(p, 0, 0, 30, ("#ffd0e6", "#ffc0d8", "#e8a0c0")[i], 3, 0.16 - i * 0.03)
        p.part(lambda q: q.ring(0, 0, 22, 6, BARK), shade=SH1)
        for k in range(8):
            a = math.radians(k * 45 + 22)
            p.circle(22 * math.cos(a), 22 * math.sin(a), 1.6, BARK_DK)
        col = ("#ff5f9a", "#f0508a", "#c8407a")[i]
        def heart(q, col=col):
            q.circle(-6, -4, 8, col)
            q.circle(6, -4, 8, col)
            q.poly([(-13.5, -1), (13.5, -1), (0, 15)], col)
        p.part(heart, shade=dict(SH, depth=2, light_t=0.5))
        p.ellipse(-7, -7, 3, 2, alpha(WHITE, 0.9))
        if i >= 1:
            p.polyline([(-2, -10), (1, -4), (-2, 1), (2, 6)], PLUM, 1.2)
        if i >= 2:
            p.polyline([(8, -8), (5, -2), (9, 3)], PLUM, 1.2)
            p.polyline([(-9, 2), (-4, 5)], PLUM, 1.0)
    return g


def boss_sap_channel():
    """96 x 64 (24 x 16): a piece of the sap channel seen in the window: a bark trough brimming with
    glowing sour sap, centred on its point."""
    g, p = centred_on(24, 16)
    p.part(lambda q: q.blob([(-11, -3), (11, -3), (9, 5), (-9, 5)], NIGHT_BARK, tension=0.2, steps=2), shade=SH1)
    p.part(lambda q: q.ellipse(0, -3, 10, 2.5, ACID), outline=None)
    glow(p, 0, -4, 8, SOUR_LEMON, 2, 0.18)
    p.rect(-6, -4, 4, 1, "#f8ffd0")
    return g


def boss_seed_projectile():
    """56 x 56 (14 x 14): a Heartwood seed: a dark rose seed ball with thorns."""
    g, p = centred_on(14, 14)
    p.part(lambda q: q.poly([(5.5 * math.cos(math.radians(a)) * (1.25 if k % 2 else 1.0),
                              5.5 * math.sin(math.radians(a)) * (1.25 if k % 2 else 1.0))
                             for k, a in enumerate(range(0, 360, 30))], "#b43a6a"), shade=SH1)
    p.circle(0, 0, 2.5, "#e8608a")
    p.rect(-2, -3, 1, 1, WHITE)
    return g


def boss_healing_sprout():
    """96 x 128 (24 x 32): the healing sprout: a pale green shoot with two leaves and a glowing
    rose bud, growing up from its foot."""
    g, p = standing(24, 32)
    p.part(lambda q: q.polyline([(0, 0), (-1, -10), (1, -22)], "#9fe8a0", 2.2), shade=SH1)
    leaf(p, -5, -10, 10, 4.5, -25, "#9fe8a0", "#4fb47a")
    leaf(p, 5, -16, 10, 4.5, 25, "#9fe8a0", "#4fb47a")
    glow(p, 1, -25, 7, "#ffe6f0", 2, 0.2)
    p.part(lambda q: q.ellipse(1, -25, 3.5, 4.5, "#ff86bb"), shade=SH1)
    p.rect(0, -28, 1, 1, WHITE)
    return settled(g)


# -- platform faces ------------------------------------------------------------------------------------

def reflection_step():
    """256 x 88 (64 x 22): a reflection step of the moonlit reeds, seen in the window: a slab of
    mirrored water-light in lilac and ice blue, stretched over the platform."""
    g = Grid(64, 22)
    p = Pen(g)
    def slab(q):
        rrect(q, 1, 1, 62, 20, 4, "#9fb8f0")
    clipped_part(p, slab, lambda q: [q.rect(0, y, 64, 2, "#c4d4ff") for y in (6, 12, 17)], shade=SH1)
    p.rect(4, 2, 56, 1, WHITE)
    for x in (12, 30, 48):
        p.rect(x, 9, 6, 1, "#e8f0ff")
    return g


def ribbon_bridge():
    """256 x 96 (64 x 24): a length of ribbon bridge: pink satin pulled taut with stitched cream
    edges and a fold at each end, centred on its point."""
    g = Grid(64, 24)
    p = Pen(g)
    def band(q):
        q.poly([(1, 5), (63, 5), (63, 19), (1, 19)], "#ff86bb")
    clipped_part(p, band, lambda q: [q.poly([(x, 5), (x + 4, 5), (x - 2, 19), (x - 6, 19)], "#ff9ec8")
                                     for x in range(6, 70, 12)], shade=SH1)
    for y in (7, 17):
        for x in range(3, 62, 4):
            p.rect(x, y, 2, 1, CREAM)
    p.rect(2, 5, 60, 1, "#ffd0e6")
    return g


def crown_sour_branch():
    """160 x 72 (40 x 18): a sour crown branch, seen in the window: a twisted acid bough with lemon
    buds, stretched over a crown platform."""
    g = Grid(40, 18)
    p = Pen(g)
    p.part(lambda q: q.blob([(1, 9), (6, 4), (20, 3), (34, 4), (39, 9), (34, 15), (20, 15), (6, 14)], SOUR_DK,
                            tension=0.3, steps=4), shade=SH1)
    p.polyline([(4, 8), (14, 6), (26, 9), (36, 7)], ACID, 1.0)
    for x in (8, 20, 31):
        p.circle(x, 4, 1.8, SOUR_LEMON)
    return g


def boss_root_step():
    """256 x 128 (64 x 32): a Heartwood root step, seen in the window while the boss opens its
    window: a knotted root rising from the arena pit; the platform shows rows 13-31."""
    g = Grid(64, 32)
    p = Pen(g)
    p.part(lambda q: q.blob([(1, 16), (10, 12), (32, 13), (54, 12), (63, 16), (60, 31), (4, 31)], SOUR_MOSS,
                            tension=0.3, steps=4), shade=SH2)
    for x in (12, 30, 48):
        p.ellipse(x, 22, 3, 2, SOUR_NIGHT)
    p.polyline([(4, 15), (20, 14), (40, 15), (60, 14)], ACID, 1.0)
    return g


# -- the pool, looms and heart -------------------------------------------------------------------------

def thorn_bowl_root():
    """192 x 192 (48 x 48): thorny roots of the sunken bonbon bowl rising out of the pool in a loop,
    their foot in the water."""
    g, p = standing(48, 48)
    for k, (r, hgt) in enumerate(((18, 42), (11, 30))):
        pts = [(r * math.cos(math.radians(a)), -hgt * math.sin(math.radians(a))) for a in range(0, 181, 12)]
        p.part(lambda q, pts=pts, k=k: q.polyline(pts, NIGHT_BARK if k == 0 else NIGHT_BARK_DK, 5 - k), shade=SH1)
        for j in range(2, len(pts) - 1, 3):
            x, y = pts[j]
            p.poly([(x - 1.5, y - 1), (x, y - 5), (x + 1.5, y - 1)], "#ff5fa2")
    p.part(lambda q: q.ellipse(0, -1, 14, 2, "#7fc7d9"), outline=None)
    return settled(g)


def air_node_core():
    """64 x 64 (16 x 16): the glowing core of an air node: a bubble of cool light, centred."""
    g, p = centred_on(16, 16)
    glow(p, 0, 0, 7.5, "#bff4ff", 2, 0.25)
    p.part(lambda q: q.circle(0, 0, 4.5, "#8fe6ff"), shade=SH1)
    p.rect(-2.5, -3, 1.5, 1.5, WHITE)
    return g


def loom_frame():
    """192 x 320 (48 x 80): a thorn loom: a frame of night bark strung with thorny warp threads, a
    beam across its top, standing beside its door."""
    g, p = standing(48, 80)
    for x in (-20, 16):
        p.part(lambda q, x=x: q.rect(x, -76, 5, 76, NIGHT_BARK), shade=SH1)
    for y in (-78, -6):
        p.part(lambda q, y=y: q.rect(-23, y, 46, 5, NIGHT_BARK_DK), shade=SH1)
    for x in range(-14, 16, 5):
        p.line(x, -72, x, -8, alpha("#d3ff86", 0.8), 0.8, cap=False)
        for y in range(-66, -10, 14):
            p.poly([(x, y), (x + 2, y - 1), (x, y - 2)], "#ff5fa2")
    p.part(lambda q: q.rect(-18, -40, 36, 3, "#c8a0b8"), shade=SH1)
    return settled(g)


def loom_latch():
    """64 x 80 (16 x 20): a loom door's latch: a bark bar with a thorn hook, centred on its point."""
    g, p = centred_on(16, 20)
    p.part(lambda q: rrect(q, -5, -8, 10, 16, 2, NIGHT_BARK), shade=SH1)
    p.part(lambda q: q.polyline([(0, -4), (5, -6), (6, -2)], "#ff5fa2", 1.6), shade=SH1)
    p.circle(0, 3, 1.5, GOLD)
    return g


def loom_needle():
    """64 x 24 (16 x 6): a thorn needle shot, pointing right."""
    g, p = centred_on(16, 6)
    p.part(lambda q: q.poly([(-7, -1), (5, -1.5), (7.5, 0), (5, 1.5), (-7, 1)], "#ff5fa2"), shade=SH1)
    p.ring(-5.5, 0, 1, 0.6, CREAM)
    return g


def loom_shuttle():
    """80 x 32 (20 x 8): a needle caught in the window, become a shuttle: a lime boat-shaped shuttle
    trailing a thread."""
    g, p = centred_on(20, 8)
    p.line(-9, 0, -4, 0, "#d3ff86", 0.8, cap=False)
    p.part(lambda q: q.blob([(-6, 0), (-2, -2.5), (5, -2.5), (9, 0), (5, 2.5), (-2, 2.5)], "#c8ff5a", tension=0.3,
                            steps=3), shade=SH1)
    p.ellipse(1.5, 0, 2, 1, SOUR_DK)
    return g


def heart_seed():
    """64 x 72 (16 x 18): the heart seed: a rose-gold seed shaped like a heart with a sprout curl,
    centred on its point."""
    g, p = centred_on(16, 18)
    glow(p, 0, 1, 8, "#ffd0e6", 2, 0.2)
    def heart(q):
        q.circle(-3, -1, 4, "#ff6fa8")
        q.circle(3, -1, 4, "#ff6fa8")
        q.poly([(-6.8, 0.5), (6.8, 0.5), (0, 8)], "#ff6fa8")
    p.part(heart, shade=SH1)
    p.rect(-4, -3, 1.5, 1.5, WHITE)
    p.part(lambda q: q.polyline([(0, -4), (1, -7), (3, -7.5)], "#7fdcae", 1.0))
    return g


def heart_seed_cradle():
    """128 x 96 (32 x 24): the seed's cradle: cupped root fingers and leaves on a stump, where the
    seed rests 20 units above the ground."""
    g, p = standing(32, 24)
    p.part(lambda q: q.poly([(-9, 0), (-7, -10), (7, -10), (9, 0)], NIGHT_BARK), shade=SH1)
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.polyline([(sx * 5, -10), (sx * 10, -14), (sx * 11, -20)], NIGHT_BARK, 2.5), shade=SH1)
        leaf(p, sx * 12, -12, 9, 4, sx * 30, "#9fe8c0", LEAF_DK)
    p.part(lambda q: q.ellipse(0, -11, 7, 2, "#c8a0b8"), shade=SH1)
    return settled(g)


def heart_seed_socket():
    """128 x 96 (32 x 24): the heart's socket: a ring of roots on a stump with a heart-shaped hollow
    at its top, 20 units above the ground, glowing faintly."""
    g, p = standing(32, 24)
    p.part(lambda q: q.poly([(-12, 0), (-9, -14), (9, -14), (12, 0)], NIGHT_BARK), shade=SH)
    bark_lines(p, -8, -12, 8, -2, NIGHT_BARK_DK, 3, 9)
    glow(p, 0, -18, 7, "#ffd0e6", 2, 0.14)
    def hollow(q):
        q.circle(-2.5, -19, 3, "#3a1e36")
        q.circle(2.5, -19, 3, "#3a1e36")
        q.poly([(-5.5, -18), (5.5, -18), (0, -13)], "#3a1e36")
    p.part(hollow, outline=GOLD)
    return settled(g)


def heart_gate_leaf():
    """96 x 368 (24 x 92): one leaf of the heart gate: a tall upright leaf of night green with a
    bark rib along its inner (left) edge and a heart-shaped hollow; the left leaf is drawn
    mirrored."""
    g, p = standing(24, 92)
    p.part(lambda q: q.blob([(-10, 0), (-11, -40), (-8, -80), (-2, -91), (6, -80), (11, -46), (9, -10), (4, 0)], "#4f8a7a",
                            tension=0.4, steps=5), shade=SH2)
    p.part(lambda q: q.polyline([(-9, 0), (-10, -40), (-7, -82)], NIGHT_BARK, 3), shade=SH1)
    for y in range(-80, -8, 12):
        p.line(-8, y, 8, y - 8, "#2f6a6a", 0.8, cap=False)
    p.part(lambda q: (q.circle(-1, -52, 3, "#ff86bb"), q.circle(3, -52, 3, "#ff86bb"),
                      q.poly([(-4, -51), (6, -51), (1, -45)], "#ff86bb")), shade=SH1)
    return settled(g)


def sugar_crystal_cluster():
    """128 x 112 (32 x 28): a cluster of sugar crystals, pale pink and lilac points glinting."""
    g, p = standing(32, 28)
    for x, h, w, c, lean in ((-9, 16, 4, LILAC, -3), (-2, 26, 5, "#ffd0e6", 0), (6, 20, 4, "#e8deff", 2),
                             (12, 11, 3, "#ffb3d9", 4), (-13, 9, 3, "#ffd0e6", -4)):
        p.part(lambda q, x=x, h=h, w=w, c=c, lean=lean: q.poly([(x - w, 0), (x - w * 0.7 + lean * 0.5, -h * 0.8),
                                                                (x + lean, -h), (x + w * 0.7 + lean * 0.5, -h * 0.8),
                                                                (x + w, 0)], c), shade=dict(SH1, light_t=0.55))
    sparkle(p, 1, -22, 2.5, WHITE)
    return settled(g)


# -- the storm ------------------------------------------------------------------------------------------

def crown_sweet_branch():
    """256 x 80 (64 x 20): a sweet crown branch: a floating bough of candy bark with cotton tufts
    and blossoms, centred on its point."""
    g, p = centred_on(64, 20)
    p.part(lambda q: q.polyline([(-28, 2), (-10, -1), (10, 1), (28, -2)], BARK, 4), shade=SH1)
    for x, c in ((-18, COTTON_PINK), (2, "#b4f0d0"), (20, COTTON_PINK)):
        puff(p, x, -3, 8, 5, c, n=5, seed=int(x) + 150)
    for x in (-8, 12):
        flower(p, x, -6, 2.2, CREAM, GOLD)
    return g


def storm_petal():
    """48 x 40 (12 x 10): a storm petal: a pink blossom petal curling in the wind."""
    g, p = centred_on(12, 10)
    p.part(lambda q: q.blob([(-5, 2), (-2, -3), (4, -4), (5, 0), (1, 3)], "#ff9ec8", tension=0.4, steps=4), shade=SH1)
    p.line(-3, 1, 3, -2, "#ffd0e6", 0.7, cap=False)
    return g


PICTURES = {
    "boss_crown": boss_crown,
    "boss_arm_left": boss_arm_left,
    "boss_arm_right": boss_arm_right,
    "boss_core": boss_core,
    "boss_sap_channel": boss_sap_channel,
    "boss_seed_projectile": boss_seed_projectile,
    "boss_healing_sprout": boss_healing_sprout,
    "reflection_step": reflection_step,
    "ribbon_bridge": ribbon_bridge,
    "crown_sour_branch": crown_sour_branch,
    "boss_root_step": boss_root_step,
    "thorn_bowl_root": thorn_bowl_root,
    "air_node_core": air_node_core,
    "loom_frame": loom_frame,
    "loom_latch": loom_latch,
    "loom_needle": loom_needle,
    "loom_shuttle": loom_shuttle,
    "heart_seed": heart_seed,
    "heart_seed_cradle": heart_seed_cradle,
    "heart_seed_socket": heart_seed_socket,
    "heart_gate_leaf": heart_gate_leaf,
    "sugar_crystal_cluster": sugar_crystal_cluster,
    "crown_sweet_branch": crown_sweet_branch,
    "storm_petal": storm_petal,
}
