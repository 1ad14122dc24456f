"""The Candy Forest enemies: one frame sheet per kind, frames of 128 x 128 image pixels (32 x 32
art pixels) side by side, each drawn facing right (the actor mirrors it by its facing) with the
pen's origin at the frame's pivot (64, 124): the ground line under the enemy.

Forest sheets have three frames (0 waiting and telling, 1 the other step of the walk or flight,
2 the attack) and are drawn at 0.31 (the eels at 0.4); an enemy's point lies 17 units above the
pivot, so bodies are centred about 14 art pixels up (11 for the eels). The two jelly hop sheets
have four frames (idle, tell, hop, recover) at 0.25."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, SH, SH1, SOFT, ROSE, LILAC, MINT, MINT_DK,
                        LEMON, GOLD, SKYBLUE, BERRY, BARK, BARK_DK, BISCUIT, COCOA, COCOA_DK, SOUR, SOUR_DK, SOUR_LT,
                        ACID, SOUR_LEMON, SOUR_MOSS, NIGHT, leaf, eyes, blush, mouth, glow)

FRAME = 32
PIVOT = (16, 31)


def sheet(draw, frames=3):
    g = Grid(FRAME * frames, FRAME)
    for i in range(frames):
        draw(Pen(g).moved(i * FRAME + PIVOT[0], PIVOT[1]), i)
    return g


def legs(p, xs, top, col, bend=0.0, w=1.6):
    for k, x in enumerate(xs):
        b = bend if k % 2 == 0 else -bend
        p.part(lambda q, x=x, b=b: q.polyline([(x, top), (x + b, -2), (x + b + 1, 0)], col, w), shade=SH1)


def face(p, x, y, s=1.0, mood="cross", m="grr", gap=5.0):
    eyes(p, x, y, s, mood, gap)
    mouth(p, x, y + 3.5 * s, m, s)


def wings(p, x, y, rx, ry, col, flap):
    for k, lean in enumerate((20, -10)):
        q = p.rotated(-lean - flap, x, y)
        q.part(lambda r: r.ellipse(x - 2 + k * 3, y - ry, rx, ry, col), shade=dict(SH1, dark_t=0.12))


# -- kinds ----------------------------------------------------------------------------------------------

def gum_ram():
    """A bubblegum ram: a round pink gum body, curled mint horns, stubby legs; it charges head
    down."""
    def d(p, i):
        lean = 3 if i == 2 else 0
        bob = -1 if i == 1 else 0
        legs(p, (-7, -2, 4, 8), -6, "#c24a86", bend=1.5 if i == 1 else (2.5 if i == 2 else 0), w=2.2)
        p.part(lambda q: q.ellipse(-1, -13 + bob, 12, 9, "#ff8fc4"), shade=SH)
        for x, y in ((-7, -16), (-2, -19), (3, -15)):
            p.circle(x, y + bob, 1.6, "#ffc4e0")
        hx, hy = 9 + lean, -15 + bob + lean
        p.part(lambda q: q.ellipse(hx, hy, 6.5, 6, "#ffa6d0"), shade=SH1)
        p.part(lambda q: q.ring(hx - 2, hy - 5, 3.2, 2.0, "#7fdcae"), shade=SH1)
        p.circle(hx + 2, hy - 1, 1.1, PLUM)
        p.rect(hx + 1.5, hy - 2, 0.8, 0.8, WHITE)
        p.rect(hx + 3, hy + 2.5, 2.2, 1.2, PLUM)
        if i == 2:
            for k in range(3):
                p.line(-14 - k * 2, -18 + k * 5, -18 - k * 2, -18 + k * 5, alpha(WHITE, 0.8), 1.0, cap=False)
    return sheet(d)


def beetle(body, spot, leg_col, wing_col, chunk):
    def d(p, i):
        legs(p, (-8, -3, 3, 8), -7, leg_col, bend=1.5 if i == 1 else 0, w=1.5)
        if i == 2:
            for k, lean in enumerate((25, 50)):
                p.rotated(-lean, -2, -15).part(lambda r: r.ellipse(-8, -18, 8, 4, wing_col), shade=dict(SH1, dark_t=0.1))
        p.part(lambda q: q.ellipse(-1, -12, 12, 8, body), shade=SH)
        p.line(-1, -20, -1, -5, mix(body, PLUM, 0.4), 1.0, cap=False)
        for x, y in ((-6, -13), (3, -15), (-3, -9), (6, -10)):
            p.part(lambda q, x=x, y=y: q.ellipse(x, y, 1.8, 1.4, chunk), shade=SH1)
        p.part(lambda q: q.circle(11, -11, 5, spot), shade=SH1)
        for a in (-40, -10):
            r = math.radians(a)
            p.line(13, -14, 13 + 6 * math.cos(r), -14 + 6 * math.sin(r), leg_col, 1.0)
        p.circle(13, -12, 1.1, WHITE)
        p.rect(13.2, -12.2, 0.8, 0.8, PLUM)
    return d


def brittle_beetle():
    """A peanut-brittle beetle: an amber shell studded with nut chunks on dark legs; it opens its
    wings and rushes."""
    return sheet(beetle("#e8a040", "#7a4a2e", "#5a3424", alpha("#fff2c8", 0.85), "#c88a50"))


def brittle_beetle_sour():
    """The sour brittle beetle of the hidden layer: an acid shell studded with lemon chunks."""
    return sheet(beetle(SOUR, SOUR_MOSS, "#243a2e", alpha("#f0ffc0", 0.85), SOUR_LEMON))


def licorice_leaper():
    """A licorice leaper: a glossy black licorice frog with red licorice stripes and long legs;
    it springs out at full stretch."""
    def d(p, i):
        lk = "#2a1e2a"
        if i == 2:
            p.part(lambda q: q.polyline([(-10, -14), (-14, -6), (-13, -1)], lk, 2.4), shade=SH1)
            p.part(lambda q: q.ellipse(2, -18, 12, 6, lk), shade=SH)
            p.part(lambda q: q.polyline([(10, -18), (14, -12)], lk, 2.0), shade=SH1)
        else:
            crouch = 1 if i == 1 else 0
            p.part(lambda q: q.polyline([(-9, -6 - crouch), (-13, -10), (-8, -2), (-12, 0)], lk, 2.4), shade=SH1)
            p.part(lambda q: q.ellipse(0, -11 + crouch, 11, 8, lk), shade=SH)
            p.part(lambda q: q.polyline([(7, -6), (9, -1), (11, 0)], lk, 2.0), shade=SH1)
        y0 = -18 if i == 2 else -11
        for k in (-5, 0, 5):
            p.line(k - 1 + (2 if i == 2 else 0), y0 - 5, k + 1 + (2 if i == 2 else 0), y0 + 5, "#e8405a", 1.2, cap=False)
        ex, ey = (10, -22) if i == 2 else (7, -17)
        for dx in (-2.5, 1.5):
            p.part(lambda q, dx=dx: q.circle(ex + dx, ey, 2.2, "#3a2a3a"), shade=SH1)
            p.circle(ex + dx + 0.3, ey, 1.1, "#ffe0f0")
            p.rect(ex + dx + 0.4, ey - 0.2, 0.6, 0.6, PLUM)
        p.rect(ex + 3, ey + 4, 2.5, 1, "#e8405a")
    return sheet(d)


def spitter(bulb, dark, lit, leaf_col, shots):
    def d(p, i):
        open_ = i == 2
        for a in (-30, 200):
            leaf(p, 8 * math.cos(math.radians(a)), -3, 12, 4, a if a < 90 else a - 180, leaf_col, dark)
        p.part(lambda q: q.polyline([(0, 0), (-1, -5), (0, -8)], dark, 3), shade=SH1)
        sq = 1 if i == 1 else 0
        p.part(lambda q: q.ellipse(0, -16 + sq, 10 - sq * 0.5, 9 + sq * 0.3, bulb), shade=SH)
        for a in range(0, 360, 45):
            r = math.radians(a)
            p.rect(9 * math.cos(r) - 0.5, -16 + 8 * math.sin(r) - 0.5, 1, 1, lit)
        p.part(lambda q: q.poly([(4, -26), (0, -24), (-3, -28), (1, -31), (6, -29)], leaf_col), shade=SH1)
        eyes(p, 0, -19, 0.9, "cross", 5)
        if open_:
            p.part(lambda q: q.ellipse(8, -14, 4, 3.5, dark))
            p.ellipse(8.5, -14, 2.2, 2, "#2a1828")
            for k in range(shots):
                p.circle(13 + k * 3, -16 - k * 1.5, 1.2, lit)
        else:
            p.rect(5, -14, 3, 1.2, PLUM)
    return d


def sour_seed_spitter():
    """A sour seed spitter: a lime seed-pod bulb on a stalk with a crown of leaves; it puffs out its
    cheek and spits seeds."""
    return sheet(spitter(SOUR, SOUR_DK, SOUR_LEMON, "#5fbf5a", 3))


def sour_seed_spitter_dark():
    """The dark seed spitter of the hidden layer: a deep plum pod with acid dots."""
    return sheet(spitter("#6a3a7a", "#3a2048", ACID, "#3f7a5a", 4))


def ribbon_wasp():
    """A ribbon wasp: a lemon and pink striped wasp with trailing ribbon tails and glassy wings;
    it swoops nose first."""
    def d(p, i):
        cy = -16 + (-1 if i == 1 else 0)
        dive = 20 if i == 2 else 0
        q = p.rotated(dive, 0, cy)
        q.polyline([(-8, cy + 1), (-14, cy + 5), (-18, cy + 2), (-22, cy + 6)], "#ff86bb", 1.4)
        q.polyline([(-8, cy + 3), (-12, cy + 8), (-17, cy + 8)], "#7fdcae", 1.2)
        flap = 25 if i == 1 else 0
        wings(q, -1, cy - 3, 4, 6, alpha("#e8f7ff", 0.85), flap)
        def body(r):
            r.ellipse(-3, cy, 7, 5, LEMON)
            r.ellipse(6, cy - 1, 4.5, 4, LEMON)
        q.part(body, shade=SH)
        for x in (-6, -2):
            q.rect(x, cy - 4.5, 2, 9, "#5a3346")
        q.circle(8, cy - 2, 1.2, PLUM)
        q.rect(8, cy - 2.5, 0.7, 0.7, WHITE)
        q.poly([(-10, cy - 1), (-13, cy + 1), (-10, cy + 2)], "#5a3346")
        q.line(7, cy - 5, 10, cy - 9, "#5a3346", 0.8)
    return sheet(d)


def caramel_pincer():
    """A caramel pincer: a glossy caramel crab with toffee claws; it snaps one claw far forward."""
    def d(p, i):
        legs(p, (-8, -5, 4, 7), -6, "#a85f22", bend=1 if i == 1 else 0, w=1.4)
        reach = 7 if i == 2 else 0
        p.part(lambda q: q.polyline([(4, -10), (10 + reach, -12)], "#c8782e", 2.2), shade=SH1)
        def claw(q, x, y, open_):
            q.poly([(x, y - 3), (x + 6, y - 5), (x + 7, y - 2), (x + 2, y)], "#e59a48")
            q.poly([(x, y + 1), (x + 6, y + 3 if open_ else y + 1), (x + 6, y + 4), (x + 1, y + 3)], "#e59a48")
        p.part(lambda q: claw(q, 10 + reach, -12, i == 2), shade=SH1)
        p.part(lambda q: claw(q, -14, -12, False), shade=SH1)
        p.part(lambda q: q.ellipse(-1, -11, 10, 6, "#c8782e"), shade=SH)
        p.rect(-8, -15, 14, 1.5, "#ffd9a0")
        for dx in (-3, 2):
            p.part(lambda q, dx=dx: q.line(dx, -15, dx, -20, "#a85f22", 1.0))
            p.circle(dx, -21, 1.5, WHITE)
            p.rect(dx, -21.5, 0.8, 0.8, PLUM)
        p.rect(-1, -8, 3, 1, PLUM)
    return sheet(d)


def sherbet_burrower():
    """A sherbet burrower: a plump pastel mole of fizzing sherbet with big digging claws; it bursts
    up out of the ground in a spray of sherbet."""
    def d(p, i):
        if i == 2:
            for k in range(7):
                a = math.radians(200 + k * 24)
                p.circle(10 * math.cos(a), -4 + 6 * math.sin(a), 1.5, (LEMON, ROSE, SKYBLUE, MINT)[k % 4])
            p.part(lambda q: q.ellipse(0, -2, 13, 3, "#c8a078"), shade=SH1)
        sq = -2 if i == 2 else (1 if i == 1 else 0)
        p.part(lambda q: q.blob([(-11, 0), (-11, -10), (-6, -20 + sq), (4, -21 + sq), (11, -12), (11, 0)], "#ffc8e0",
                                tension=0.4, steps=5), shade=SH)
        for x, y, c in ((-6, -10, LEMON), (-2, -15, SKYBLUE), (-8, -5, MINT), (3, -6, LEMON)):
            p.rect(x, y, 1.5, 1.5, c)
        p.part(lambda q: q.ellipse(8, -13 + sq, 4, 3, "#ffdcec"), shade=SH1)
        p.circle(11.5, -13.5 + sq, 1.3, ROSE)
        p.rect(4.5, -17 + sq, 1.2, 1.2, PLUM)
        for cx in (-8, 9):
            p.part(lambda q, cx=cx: q.poly([(cx - 3, -2), (cx + 3, -2), (cx + 4, 0), (cx - 4, 0)], "#fff1e0"), shade=SH1)
        if i == 2:
            p.part(lambda q: q.ellipse(0, -1, 13, 2.5, "#a87a58"), shade=SH1)
    return sheet(d)


def eel(body, lit, fin, eye_col, glow_col=None):
    def d(p, i):
        ph = (0.0, 1.6, 0.0)[i]
        amp = 2.5 if i < 2 else 1.0
        cy = -11
        pts = [(x, cy + amp * math.sin(x * 0.35 + ph)) for x in range(-14, 9, 2)]
        if glow_col:
            glow(p, 0, cy, 14, glow_col, 2, 0.12)
        p.part(lambda q: q.polyline(pts, body, 6 - 0.0), shade=dict(SH1, light_t=0.5))
        p.part(lambda q: q.poly([(-14, cy + amp * math.sin(-14 * 0.35 + ph)), (-18, cy - 4), (-18, cy + 4)], fin), shade=SH1)
        for x in range(-10, 6, 5):
            p.poly([(x, cy - 3 + amp * math.sin(x * 0.35 + ph)), (x + 2, cy - 6), (x + 4, cy - 3 + amp * math.sin((x + 4) * 0.35 + ph))],
                   fin)
        hx = 10 + (3 if i == 2 else 0)
        hy = cy + amp * math.sin(8 * 0.35 + ph)
        p.part(lambda q: q.ellipse(hx, hy, 5, 4, body), shade=SH1)
        p.circle(hx + 1.5, hy - 1.5, 1.3, eye_col)
        p.rect(hx + 1.5, hy - 2, 0.7, 0.7, WHITE)
        if i == 2:
            p.ellipse(hx + 4, hy + 1.5, 2, 1.5, "#3a1838")
        else:
            p.rect(hx + 2.5, hy + 1.5, 2, 0.8, PLUM)
        for x in (-8, -2, 4):
            p.rect(x, cy - 1 + amp * math.sin(x * 0.35 + ph), 1.2, 1.2, lit)
    return d


def jelly_eel():
    """A jelly eel: a translucent raspberry jelly eel with a lemon fin crest; it lunges with its
    mouth open."""
    return sheet(eel(alpha("#ff6fa8", 0.92), "#ffd0e6", LEMON, PLUM))


def jelly_eel_night():
    """The night jelly eel: deep blue jelly glowing cyan in the dark pool."""
    return sheet(eel(alpha("#3f5ab8", 0.95), "#9fe6ff", "#6fe0e0", "#c8ffff", "#6fe0ff"))


def crunch_drummer():
    """A crunch drummer: a round crunchy cookie with a sugar drum on its belly and two candy
    drumsticks; it slams them down."""
    def d(p, i):
        legs(p, (-5, 5), -5, COCOA_DK, bend=1 if i == 1 else 0, w=2.4)
        p.part(lambda q: q.circle(0, -15, 11, "#e0a35c"), shade=SH)
        for cx, cy in ((-6, -20), (4, -22), (7, -12), (-7, -10)):
            p.circle(cx, cy, 1.3, "#7a4636")
        p.part(lambda q: q.ellipse(1, -9, 7, 3.5, "#ff86bb"), shade=SH1)
        p.ellipse(1, -10, 5.5, 1.8, "#ffe0ef")
        face(p, 1, -18, 0.9, "cross", "grr", 5)
        up = i != 2
        for sx in (-1, 1):
            x0, y0 = sx * 8, -13
            x1, y1 = (sx * 10, -27) if up else (sx * 5, -10)
            p.part(lambda q, x0=x0, y0=y0, x1=x1, y1=y1: q.line(x0, y0, x1, y1, CREAM, 1.6), shade=SH1)
            p.part(lambda q, x1=x1, y1=y1: q.circle(x1, y1, 2, LEMON), shade=SH1)
        if i == 2:
            for k in (-1, 1):
                p.line(k * 9, -6, k * 13, -3, alpha(WHITE, 0.9), 1.0, cap=False)
    return sheet(d)


def cocoa_hopper():
    """A cocoa hopper: a glossy cocoa bean grasshopper with long folded legs and antennae; it
    jumps with its legs flung out."""
    def d(p, i):
        cy = -10 if i < 2 else -16
        if i == 2:
            p.part(lambda q: q.polyline([(-6, cy), (-12, cy + 6), (-16, cy + 12)], COCOA_DK, 1.8), shade=SH1)
        else:
            k = 1 if i == 1 else 0
            p.part(lambda q: q.polyline([(-5, cy), (-9, cy - 8 + k), (-12, 0)], COCOA_DK, 1.8), shade=SH1)
        p.part(lambda q: q.polyline([(4, cy + 2), (6, cy + 6), (7, 0 if i < 2 else cy + 8)], COCOA_DK, 1.4), shade=SH1)
        p.part(lambda q: q.ellipse(0, cy, 10, 5.5, COCOA), shade=SH)
        p.line(-8, cy, 8, cy - 1, COCOA_DK, 1.0, cap=False)
        p.ellipse(-3, cy - 3, 3, 1, "#c8865a")
        p.part(lambda q: q.circle(9, cy - 3, 3.5, "#a86a48"), shade=SH1)
        p.circle(10, cy - 4, 1.1, WHITE)
        p.rect(10.4, cy - 4.2, 0.7, 0.7, PLUM)
        for a in (-60, -35):
            r = math.radians(a)
            p.line(10, cy - 6, 10 + 7 * math.cos(r), cy - 6 + 7 * math.sin(r), COCOA_DK, 0.8)
    return sheet(d)


def salt_owl():
    """A salt owl: a round owl of white salt crystals with lilac tufts and big lemon eyes; it
    glides forward with its wings swept back, dropping salt."""
    def d(p, i):
        cy = -15
        span = (10, 13, 7)[i]
        lift = (0, -4, 3)[i]
        for sx in (-1, 1):
            p.part(lambda q, sx=sx: q.poly([(sx * 4, cy - 2), (sx * (4 + span), cy - 4 + lift), (sx * (3 + span), cy + 3),
                                            (sx * 4, cy + 5)], "#e8eaf8"), shade=SH1)
        p.part(lambda q: q.ellipse(0, cy, 8, 9, WHITE), shade=SH)
        for x, y in ((-4, -11), (2, -9), (-1, -14)):
            p.rect(x, cy - y - 18, 1.2, 1.2, "#c8cce8")
        for sx in (-1, 1):
            p.part(lambda q, sx=sx: q.poly([(sx * 3, cy - 8), (sx * 7, cy - 13), (sx * 6, cy - 6)], LILAC), shade=SH1)
            p.part(lambda q, sx=sx: q.circle(sx * 3.3 + 1, cy - 3, 2.6, LEMON), outline=PLUM)
            p.circle(sx * 3.3 + 1.5, cy - 3, 1.1, PLUM)
        p.poly([(0.5, cy - 1), (3, cy), (0.5, cy + 2)], "#ff9a3c")
        p.part(lambda q: q.rect(-3, cy + 8, 2, 2, "#ff9a3c"))
        p.part(lambda q: q.rect(1, cy + 8, 2, 2, "#ff9a3c"))
        if i == 2:
            for k in range(3):
                p.rect(6 + k * 2, cy + 9 + k * 2, 1.2, 1.2, WHITE)
    return sheet(d)


def hourglass_mantis():
    """An hourglass mantis: a slim mint mantis whose body is an hourglass of pink sand, with candy
    blade arms; it strikes with both blades forward."""
    def d(p, i):
        legs(p, (-6, -2, 3), -8, MINT_DK, bend=1 if i == 1 else 0, w=1.2)
        p.part(lambda q: (q.poly([(-9, -16), (-1, -16), (-5, -11)], alpha("#dff6ff", 0.95)),
                          q.poly([(-5, -11), (-9, -6), (-1, -6)], alpha("#dff6ff", 0.95))), shade=SH1)
        p.poly([(-7, -14), (-3, -14), (-5, -12)], "#ffb3d1")
        p.poly([(-5, -10), (-8, -7), (-2, -7)], "#ff86bb")
        for y in (-17, -5):
            p.part(lambda q, y=y: q.rect(-10, y, 10, 1.6, GOLD), shade=SH1)
        p.part(lambda q: q.polyline([(-1, -13), (4, -20)], "#7fdcae", 2.4), shade=SH1)
        p.part(lambda q: q.poly([(3, -23), (8, -24), (7, -19), (3, -19)], "#7fdcae"), shade=SH1)
        p.circle(6.5, -22, 1.2, PLUM)
        p.rect(6.4, -22.8, 0.7, 0.7, WHITE)
        if i == 2:
            for y in (-18, -14):
                p.part(lambda q, y=y: q.poly([(4, y), (15, y - 3), (16, y - 1), (5, y + 2)], "#ff86bb"), shade=SH1)
                p.line(6, y, 15, y - 2, CREAM, 0.6, cap=False)
        else:
            p.part(lambda q: q.polyline([(4, -19), (8, -15), (6, -11)], "#ff86bb", 1.8), shade=SH1)
        p.line(6, -24, 9, -29, MINT_DK, 0.7)
    return sheet(d)


def shadow_moth():
    """A shadow moth of the hidden layer: dusky violet wings with glowing lime eye spots and feathery
    antennae; it swoops with its wings folded."""
    def d(p, i):
        cy = -16
        span = (11, 13, 6)[i]
        up = (0, -3, 4)[i]
        glow(p, 0, cy, 12, "#b8ff6a", 2, 0.08)
        for sx in (-1, 1):
            p.part(lambda q, sx=sx: q.blob([(0, cy - 1), (sx * span, cy - 9 + up), (sx * (span + 2), cy - 2 + up),
                                            (sx * span * 0.7, cy + 6), (0, cy + 2)], "#5a3a7a", tension=0.4, steps=4),
                   shade=SH1)
            p.circle(sx * span * 0.6, cy - 3 + up * 0.5, 2, ACID)
            p.circle(sx * span * 0.6, cy - 3 + up * 0.5, 0.9, "#2a1840")
        p.part(lambda q: q.ellipse(0, cy, 2.5, 6, "#3a2450"), shade=SH1)
        for sx in (-1, 1):
            p.polyline([(sx * 1, cy - 5), (sx * 3, cy - 10), (sx * 5, cy - 11)], "#c8b0e0", 0.8)
        p.rect(0.5, cy - 4, 1, 1, ACID)
    return sheet(d)


def marzipan_boar():
    """A marzipan boar: a chunky peach marzipan boar with icing tusks, a pink snout and a curly
    tail; it charges with its head down."""
    def d(p, i):
        lower = 2 if i == 2 else 0
        legs(p, (-8, -4, 3, 7), -6, "#d98a6a", bend=1.5 if i >= 1 else 0, w=2.4)
        p.part(lambda q: q.ellipse(-2, -12, 11, 7.5, "#ffc8a0"), shade=SH)
        p.part(lambda q: q.polyline([(-12, -14), (-15, -17), (-13, -19), (-12, -17)], "#ffa8a0", 1.0))
        for x in range(-9, 6, 4):
            p.line(x, -19, x + 1, -17, "#e8a080", 0.8, cap=False)
        hx, hy = 9, -12 + lower
        p.part(lambda q: q.ellipse(hx, hy, 6, 5.5, "#ffb890"), shade=SH1)
        p.part(lambda q: q.poly([(hx - 3, hy - 4), (hx - 1, hy - 9), (hx + 1, hy - 4)], "#ffb890"), shade=SH1)
        p.part(lambda q: q.ellipse(hx + 5, hy + 1, 2.5, 2.2, "#ff86a0"), shade=SH1)
        p.rect(hx + 5, hy + 0.5, 0.8, 0.8, PLUM)
        p.part(lambda q: q.poly([(hx + 3, hy + 3), (hx + 6, hy + 1), (hx + 4, hy + 5)], WHITE))
        p.circle(hx + 1, hy - 2, 1, PLUM)
        p.line(hx - 1, hy - 4, hx + 2, hy - 3, PLUM, 0.7, cap=False)
        if i == 2:
            for k in range(3):
                p.circle(-14 - k * 2, -3 + k, 1.2 - k * 0.3, "#e8d0b8")
    return sheet(d)


def thorn_weaver():
    """A thorn weaver: a bramble spider hanging on its silk thread, eight thorny legs, a rose-red
    body with a cream cross; it rears its front legs to fling a needle."""
    def d(p, i):
        cy = -15
        p.line(0, -32, 0, cy - 5, alpha("#f0e8ff", 0.9), 0.8, cap=False)
        up = 3 if i == 2 else 0
        for k in range(4):
            for sx in (-1, 1):
                a = math.radians(-30 + k * 25)
                lift = up if (sx == 1 and k < 2) else 0
                kx, ky = sx * (6 + k * 0.5), cy - 4 + k * 3 - lift
                fx, fy = sx * (11 + k), cy + 2 + k * 2 - lift * 2
                if i == 1:
                    fy += (1 if (k + (sx > 0)) % 2 else -1)
                p.part(lambda q, kx=kx, ky=ky, fx=fx, fy=fy, sx=sx: q.polyline([(sx * 2, cy), (kx, ky), (fx, fy)],
                                                                               "#5a2e4e", 1.2), shade=None)
                p.rect(kx - 0.5, ky - 1.5, 1, 1, "#ff5fa2")
        p.part(lambda q: q.ellipse(0, cy, 5.5, 5, "#d9435a"), shade=SH)
        p.part(lambda q: q.circle(0, cy - 6, 3, "#a8304a"), shade=SH1)
        p.line(-2, cy, 2, cy, CREAM, 0.8, cap=False)
        p.line(0, cy - 2, 0, cy + 2, CREAM, 0.8, cap=False)
        for dx in (-1.2, 1.2):
            p.rect(dx - 0.4, cy - 7, 0.9, 0.9, LEMON)
        if i == 2:
            p.poly([(5, cy + 3), (9, cy + 6), (5, cy + 5)], "#fff1e0")
    return sheet(d)


def jelly(body, lit, dark):
    """The four frames of a jelly hop: idle, tell (a squash), hop (stretched tall), recover (a flat
    landing squash); the jelly fills most of its 32-unit frame."""
    def d(p, i):
        sx, sy = ((1.0, 1.0), (1.18, 0.78), (0.82, 1.22), (1.28, 0.68))[i]
        w, h = 12 * sx, 24 * sy
        def b(q):
            q.blob([(-w, 0), (-w, -h * 0.45), (-w * 0.8, -h * 0.85), (0, -h), (w * 0.8, -h * 0.85), (w, -h * 0.45), (w, 0)],
                   body, tension=0.4, steps=5)
        p.part(b, shade=dict(SH, depth=2, light_t=0.55))
        p.rect(-w + 1, -2, 2 * w - 2, 2, dark)
        p.ellipse(-w * 0.45, -h * 0.75, w * 0.28, h * 0.1, WHITE)
        for x, y in ((-w * 0.4, -h * 0.3), (w * 0.5, -h * 0.5), (w * 0.1, -h * 0.15)):
            p.ring(x, y, 1.2, 0.7, lit)
        ey = -h * 0.55
        mood = "happy" if i == 3 else "calm"
        eyes(p, w * 0.25, ey, 1.1, mood, 6)
        if i == 1:
            mouth(p, w * 0.25, ey + 4, "o", 1.0)
        else:
            mouth(p, w * 0.25, ey + 4, "smile", 1.0)
    return sheet(d, 4)


def jelly_green_r36():
    """A green jelly: a wobbling lime gelatin drop with bubbles inside."""
    return jelly(alpha("#7fe07a", 0.95), "#e0ffd0", "#3f9a4a")


def jelly_yellow_r36():
    """A yellow jelly: a lemon gelatin drop, heavier and springier."""
    return jelly(alpha("#ffe04a", 0.95), "#fff8d0", "#d0a020")


PICTURES = {
    "gum_ram": gum_ram,
    "brittle_beetle": brittle_beetle,
    "licorice_leaper": licorice_leaper,
    "sour_seed_spitter": sour_seed_spitter,
    "ribbon_wasp": ribbon_wasp,
    "caramel_pincer": caramel_pincer,
    "sherbet_burrower": sherbet_burrower,
    "jelly_eel": jelly_eel,
    "crunch_drummer": crunch_drummer,
    "cocoa_hopper": cocoa_hopper,
    "salt_owl": salt_owl,
    "hourglass_mantis": hourglass_mantis,
    "shadow_moth": shadow_moth,
    "sour_seed_spitter_dark": sour_seed_spitter_dark,
    "brittle_beetle_sour": brittle_beetle_sour,
    "jelly_eel_night": jelly_eel_night,
    "marzipan_boar": marzipan_boar,
    "thorn_weaver": thorn_weaver,
    "jelly_green_r36": jelly_green_r36,
    "jelly_yellow_r36": jelly_yellow_r36,
}
