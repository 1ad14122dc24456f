"""The enemies: one drawing per kind in a creature space 32 wide and 32 high, bottom centre at
(0, 0), y growing downward, facing left. `t` is the animation phase (0..1) and `attack` the
attack frame of the city kinds that have one. The same drawings make the world 2 and world 3
vector pictures, the cut-outs on the concept sheets, the 40 x 40 ingredient strips and the
Dozodov Ozez strips."""
import math

from pix import Pen, PLUM, CREAM, WHITE, mix, alpha, rgba

SH = dict(shadow=(1, 1), depth=2, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.45)
SH1 = dict(SH, depth=1)
BLUSH = "#ff9bc0"


def eyes(p, x, y, s=1.0, mood="cross", gap=5.0):
    """Two eyes centred at (x, y); mood: "cross" (brows down), "calm", "happy", "wide"."""
    for k, ex in enumerate((x - gap / 2, x + gap / 2)):
        if mood == "happy":
            p.polyline([(ex - 1.3 * s, y + 0.6 * s), (ex, y - 0.8 * s), (ex + 1.3 * s, y + 0.6 * s)], PLUM, 0.9 * s)
            continue
        h = 2.2 if mood == "wide" else 1.8
        p.ellipse(ex, y, 1.25 * s, h * s, PLUM)
        p.rect(ex - 0.9 * s, y - h * s + 0.2, 0.9 * s, 0.9 * s, WHITE)
        if mood == "cross":
            side = -1 if k == 0 else 1
            p.line(ex - 1.6 * s, y - (2.9 + 0.6 * side) * s, ex + 1.6 * s, y - (2.9 - 0.6 * side) * s, PLUM,
                   0.9 * s, cap=False)


def blush(p, x, y, gap=9.0, s=1.0):
    p.rect(x - gap / 2 - 1.2 * s, y, 2.2 * s, 1.0 * s, BLUSH)
    p.rect(x + gap / 2 - 1.0 * s, y, 2.2 * s, 1.0 * s, BLUSH)


def mouth(p, x, y, kind="grr", s=1.0):
    if kind == "grr":
        p.rect(x - 1.6 * s, y, 3.2 * s, 1.2 * s, PLUM)
        p.rect(x - 0.9 * s, y, 0.8 * s, 0.8 * s, WHITE)
    elif kind == "o":
        p.ellipse(x, y + 0.5 * s, 1.1 * s, 1.2 * s, PLUM)
    elif kind == "smile":
        p.polyline([(x - 1.4 * s, y), (x, y + 1.0 * s), (x + 1.4 * s, y)], PLUM, 0.8 * s)
    elif kind == "fang":
        p.polyline([(x - 1.8 * s, y), (x + 1.8 * s, y)], PLUM, 0.8 * s)
        p.poly([(x - 1.2 * s, y + 0.3), (x - 0.2 * s, y + 0.3), (x - 0.7 * s, y + 1.6 * s)], WHITE)


def feet(p, xs, y=-1.2, col="#8a4a3a", r=2.2):
    for x in xs:
        p.part(lambda q, x=x: q.ellipse(x, y, r, r * 0.7, col), shade=SH1)


def bob(t, amp=1.0):
    return -amp * (0.5 - 0.5 * math.cos(2 * math.pi * t))


# -- world 2: Dodiz Udurev -----------------------------------------------------------------------

def bee(p, t=0.0, attack=False, wasp=False):
    y0 = -13.5 + bob(t, 1.5)
    body = "#ffd34a" if not wasp else "#ffb62e"
    band = "#5a3346" if not wasp else "#301628"
    flap = math.sin(2 * math.pi * t)
    # wings behind
    for wx, lean in ((3, 18), (7, 32)):
        p.part(lambda q, wx=wx, lean=lean: q.rotated(-lean + 18 * flap, wx, y0 - 6).ellipse(
            wx, y0 - 10, 3.8, 5.6, alpha("#e8f7ff", 0.85)), shade=dict(SH1, dark_t=0.12))
    # stinger (behind, at the back = right)
    p.part(lambda q: q.poly([(12, y0 - 2), (17.5 if wasp else 16, y0 + 1), (12, y0 + 3)], "#5a3346"))

    def torso(q):
        if wasp:
            q.ellipse(4, y0, 9, 6.5, body)
            q.ellipse(-6, y0 - 1, 6.5, 6.5, body)
        else:
            q.ellipse(0, y0, 12.5, 10, body)
        for bx in ((-1, 4.5, 10) if not wasp else (2, 6.5, 10.5)):
            q.poly([(bx - 1.6, y0 - 12), (bx + 1.6, y0 - 12), (bx + 1.6 + 1.5, y0 + 12), (bx - 1.6 + 1.5, y0 + 12)],
                   band)
    lay = p.layer()
    torso(lay)
    clip = p.layer()
    if wasp:
        clip.ellipse(4, y0, 9, 6.5, body)
        clip.ellipse(-6, y0 - 1, 6.5, 6.5, body)
    else:
        clip.ellipse(0, y0, 12.5, 10, body)
    g = lay.g
    for x, y, c in list(g.cells()):
        if clip.g.get(x, y) is None:
            g.erase(x, y)
    p.g.paste(g.shaded(**SH).outlined(PLUM))
    # antennae
    for ax, tip in ((-7, (-11, y0 - 13.5)), (-3, (-5, y0 - 15.5))):
        p.part(lambda q, ax=ax, tip=tip: (q.line(ax, y0 - 8, tip[0], tip[1], "#5a3346", 1.0),
                                          q.circle(tip[0], tip[1], 1.5, "#5a3346")))
    fx = -6 if not wasp else -7.5
    eyes(p, fx, y0 - 1.5, 0.9, "cross", gap=5)
    mouth(p, fx, y0 + 3, "fang" if wasp else "grr", 0.8)
    blush(p, fx, y0 + 1.5, 8, 0.8)


def wasp(p, t=0.0, attack=False):
    bee(p, t, attack, wasp=True)


def caramel(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    w, h = 10.5 + sq, 11 - sq
    y0 = -h - 3
    # wrapper twists on top
    def twist(q):
        q.poly([(-3, y0 - h + 1), (-6.5, y0 - h - 6), (-1.5, y0 - h - 4.5), (0, y0 - h - 7),
                (1.5, y0 - h - 4.5), (6.5, y0 - h - 6), (3, y0 - h + 1)], "#ffe7a8")
    p.part(twist, shade=SH1)
    feet(p, (-5.5, 5.5), col="#7a3f26")

    def block(q):
        q.blob([(-w, y0 - h + 3), (-w + 3, y0 - h), (w - 3, y0 - h), (w, y0 - h + 3), (w, y0 + h - 3),
                (w - 3, y0 + h), (-w + 3, y0 + h), (-w, y0 + h - 3)], "#c8782e", tension=0.3, steps=3)
        q.rect(-w + 2, y0 - h + 2, 2 * w - 4, 3, "#e59a48")
        q.rect(w - 5, y0 - h + 4, 3, 2 * h - 7, "#a85f22")
    p.part(block, shade=SH)
    p.rect(-w + 3, y0 - h + 2.5, 4, 1.2, "#ffd9a0")
    eyes(p, -3, y0 - 1, 1.0, "cross", gap=6)
    mouth(p, -3, y0 + 4, "grr", 1.0)
    blush(p, -3, y0 + 2.5, 10)


def cookie(p, t=0.0, attack=False):
    y0 = -15 + bob(t, 0.8)
    feet(p, (-5, 5), col="#7a3f26")

    def disc(q):
        q.circle(0, y0, 13, "#e0a35c")
        q.circle(0, y0, 10.5, "#eab26c")
        for cx, cy, r in ((5, -5, 1.8), (7.5, 3, 1.6), (-8, 5, 1.6), (2, 7.5, 1.7), (-2, -9, 1.4), (9, -3, 1.2)):
            q.circle(cx, y0 + cy, r, "#5a2f2a")
    p.part(disc, shade=SH)
    eyes(p, -4, y0 - 1, 1.0, "cross", gap=6)
    mouth(p, -4, y0 + 4, "grr", 1.0)
    blush(p, -4, y0 + 2.5, 10)


def honeyblob(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    w, h = 11.5 + 1.2 * sq, 10 - 1.0 * sq
    def blob(q):
        q.blob([(-w, -h * 0.9), (-w * 0.72, -h * 1.65), (-2.5, -h * 1.95), (0, -h * 2 - 6 + sq), (2.5, -h * 1.95),
                (w * 0.72, -h * 1.65), (w, -h * 0.9), (w * 0.8, -1.5), (0, -0.5), (-w * 0.8, -1.5)], "#f6a623",
               tension=0.42, steps=8)
        q.ellipse(5.5, -h * 0.9, 3.5, 5, "#e08a12")
    p.part(blob, shade=SH)
    p.rect(-7, -h * 1.55, 3, 2, "#ffe39a")
    p.rect(-8.5, -h * 1.55 + 3, 1.5, 2.5, "#ffe39a")
    p.part(lambda q: (q.line(6.5, -2, 6.5, 1.5, "#f6a623", 2.4)), shade=SH1)
    eyes(p, -3, -h - 1, 1.0, "cross", gap=6)
    mouth(p, -3, -h + 3.5, "o", 1.0)
    blush(p, -3, -h + 2, 10)


def waffle(p, t=0.0, attack=False):
    y0 = -15 + bob(t, 0.8)
    feet(p, (-6, 6), col="#9a5a2a")
    s = 12

    def square(q):
        q.blob([(-s, y0 - s + 2), (-s + 2, y0 - s), (s - 2, y0 - s), (s, y0 - s + 2), (s, y0 + s - 2), (s - 2, y0 + s),
                (-s + 2, y0 + s), (-s, y0 + s - 2)], "#e8a450", tension=0.25, steps=2)
        for k in range(-2, 3):
            q.rect(-s + 1, y0 + k * 4.6 - 0.7, 2 * s - 2, 1.4, "#c47d32")
            q.rect(k * 4.6 - 0.7, y0 - s + 1, 1.4, 2 * s - 2, "#c47d32")
    p.part(square, shade=SH)
    p.part(lambda q: q.rect(1, y0 - s - 3, 8, 4.5, "#fff1a8"), shade=SH1)  # butter pat
    p.part(lambda q: q.poly([(-5, y0 - s + 1), (2, y0 - s + 1), (1, y0 - 4), (-1, y0 - 1), (-3, y0 - 5)], "#b9561e"),
           outline=None)
    eyes(p, -4, y0 + 1, 1.0, "cross", gap=6)
    mouth(p, -4, y0 + 6, "grr", 1.0)


# -- world 3: Dazaz Ovoror Ozura -----------------------------------------------------------------

def cloudpuff(p, t=0.0, attack=False):
    y0 = -14 + bob(t, 2.0)
    def cloud(q):
        for cx, cy, r in ((-7, 2, 6.5), (0, -3, 8.5), (7.5, 1, 6.5), (2, 4, 7), (-3, 4, 6.5), (11, 4, 4)):
            q.circle(cx, y0 + cy, r, "#ffffff")
        q.ellipse(3, y0 + 8, 9, 2.5, "#dfe6ff")
    p.part(cloud, shade=dict(SH, dark_t=0.16))
    eyes(p, -3, y0, 1.0, "cross", gap=6)
    mouth(p, -3, y0 + 4.5, "o", 1.0)
    blush(p, -3, y0 + 3, 10)


def macaron(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    feet(p, (-6, 6), col="#b45c8c")
    def shells(q):
        q.ellipse(0, -8, 13.5, 5.5, "#ffb3d1")
        q.rect(-12.5, -7.5 + sq, 25, 1.5, "#e28ab0")
        q.rect(-13, -15 + sq, 26, 3.5, "#fff1e0")  # filling
        q.ellipse(0, -19 + sq, 13, 6.5, "#ffb3d1")
        q.rect(-12, -15.5 + sq, 24, 1.5, "#e28ab0")
    p.part(shells, shade=SH)
    p.rect(-8, -23 + sq, 5, 1.5, "#ffe1ee")
    eyes(p, -4, -19.5 + sq, 0.9, "cross", gap=6)
    mouth(p, -4, -13.5 + sq, "grr", 0.9)


def whisk(p, t=0.0, attack=False):
    # handle up top with the face, wire loops below
    lay = p.layer()
    for rx in (9.5, 6.5, 3.5):
        pts = [(rx * math.sin(a / 20 * math.pi), -10 + 9.5 * -math.cos(a / 20 * math.pi)) for a in range(-20, 21)]
        lay.polyline(pts, "#c9d4e6", 1.4)
    p.g.paste(lay.g.outlined(PLUM))

    def handle(q):
        q.blob([(-4.5, -19), (-5.5, -26), (-4, -31), (4, -31), (5.5, -26), (4.5, -19)], "#ff9ecb", tension=0.4)
        q.rect(-5, -20.5, 10, 2.5, "#d9437f")
    p.part(handle, shade=SH)
    eyes(p, -1.5, -26.5, 0.8, "cross", gap=4.5)
    mouth(p, -1.5, -23.5, "grr", 0.7)


def croissant(p, t=0.0, attack=False):
    y0 = -8 + bob(t, 0.8)
    feet(p, (-6, 6), col="#9a5a2a")
    def crescent(q):
        q.blob([(-15, y0 + 5), (-13, y0 - 3), (-6, y0 - 9), (0, y0 - 10.5), (6, y0 - 9), (13, y0 - 3),
                (15, y0 + 5), (10, y0 + 3), (5, y0 + 1), (0, y0 + 1.5), (-5, y0 + 1), (-10, y0 + 3)], "#eaa34a",
               tension=0.4)
        for sx in (-7.5, -2.5, 2.5, 7.5):
            q.line(sx, y0 - 8.5, sx + (1.5 if sx > 0 else -1.5), y0 + 1, "#c47d32", 1.1)
    p.part(crescent, shade=SH)
    p.rect(-5, y0 - 8.5, 3, 1.2, "#ffdca0")
    eyes(p, -2, y0 - 4, 0.9, "cross", gap=5.5)
    mouth(p, -2, y0 - 0.5, "grr", 0.8)


def stormbat(p, t=0.0, attack=False):
    y0 = -15 + bob(t, 2.0)
    flap = math.sin(2 * math.pi * t)
    for side in (-1, 1):
        def wing(q, side=side):
            tip = y0 - 8 - 5 * flap
            q.poly([(side * 4, y0 - 3), (side * 15, tip), (side * 12, y0 - 1 - 2 * flap), (side * 16, y0 + 2 - 3 * flap),
                    (side * 10, y0 + 2), (side * 11, y0 + 6 - 2 * flap), (side * 4, y0 + 3)], "#7d6bb8")
        p.part(wing, shade=SH1)
    def body(q):
        q.circle(0, y0, 7.5, "#a99be0")
        q.poly([(-5, y0 - 5), (-6, y0 - 11), (-2, y0 - 7)], "#a99be0")
        q.poly([(5, y0 - 5), (6, y0 - 11), (2, y0 - 7)], "#a99be0")
    p.part(body, shade=SH)
    # lightning belly mark
    p.poly([(1, y0 + 1), (-1.5, y0 + 4), (0.5, y0 + 4), (-1, y0 + 7), (2.5, y0 + 3), (0.5, y0 + 3)], "#fff58f")
    eyes(p, -1.5, y0 - 2, 0.85, "cross", gap=5)
    mouth(p, -1.5, y0 + 1.5, "fang", 0.8)


def meringue(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    def dollop(q):
        q.blob([(-13, -2), (-11, -9), (-7, -13 - sq), (-2, -19 - sq), (1, -27 - 2 * sq), (4, -19 - sq),
                (9, -13 - sq), (12.5, -8), (13, -2), (0, -0.5)], "#f7efff", tension=0.45, steps=6)
        q.polyline([(-10, -8), (-3, -11), (5, -9), (10, -7)], "#dccff5", 1.0)
        q.polyline([(-6, -14.5 - sq), (0, -16.5 - sq), (5, -14 - sq)], "#dccff5", 1.0)
    p.part(dollop, shade=dict(SH, dark_t=0.16))
    eyes(p, -3, -6, 0.9, "cross", gap=5.5)
    mouth(p, -3, -2.8, "o", 0.8)
    blush(p, -3, -4, 9, 0.8)


# -- sweets of the candy concept sheet ---------------------------------------------------------------

def gumdrop(p, t=0.0, attack=False):
    def dome(q):
        q.blob([(-13, -1.5), (-12, -10), (-7, -18), (0, -21), (7, -18), (12, -10), (13, -1.5), (0, -0.5)],
               "#ff5fa2", tension=0.45, steps=8)
    p.part(dome, shade=SH)
    for sx, sy in ((-8, -12), (-3, -17), (4, -16), (8, -9), (-10, -5), (10, -4), (1, -12)):
        p.rect(sx, sy, 1.2, 1.2, "#ffe0ef")
    eyes(p, -3, -8, 1.0, "cross", gap=6)
    mouth(p, -3, -3.5, "grr", 0.9)


def mushroom(p, t=0.0, attack=False):
    def stem(q):
        q.blob([(-6, -1), (-5, -10), (5, -10), (6, -1), (0, 0)], "#fff1dc", tension=0.3)
    p.part(stem, shade=SH)
    def cap(q):
        q.blob([(-15, -11), (-12, -21), (0, -27), (12, -21), (15, -11), (0, -9)], "#ff6f91", tension=0.4, steps=8)
        for cx, cy, r in ((-7, -19, 2.5), (3, -23, 2.2), (9, -16, 2.2), (-2, -14.5, 1.8)):
            q.circle(cx, cy, r, "#fff8ee")
    p.part(cap, shade=SH)
    eyes(p, -1.5, -6, 0.8, "cross", gap=4.5)
    mouth(p, -1.5, -2.8, "grr", 0.7)


def snail(p, t=0.0, attack=False, shell_cols=("#ff8fcb", "#fff8ee"), body_col="#9fe3c6", reach=0.0):
    stretch = 1.5 * math.sin(2 * math.pi * t) + reach
    def body(q):
        q.blob([(-15 - stretch, -2), (-14 - stretch, -9), (-10 - stretch, -12), (-7 - stretch, -7), (-4, -3),
                (12, -3), (15, -1), (0, 0)], body_col, tension=0.35)
        for ex in (-13 - stretch, -9 - stretch):
            q.line(ex + 1, -11, ex - 1, -17, body_col, 1.3)
            q.circle(ex - 1, -17, 1.5, body_col)
    p.part(body, shade=SH)
    def shell(q):
        q.circle(3, -12, 10, shell_cols[0])
        pts = []
        for k in range(60):
            a = k / 60 * 3.2 * math.pi
            r = 9 * (1 - k / 66)
            pts.append((3 + r * math.cos(a), -12 + r * math.sin(a)))
        q.polyline(pts, shell_cols[1], 2.0)
    p.part(shell, shade=SH)
    eyes(p, -11 - stretch, -7, 0.75, "cross", gap=4)
    mouth(p, -12 - stretch, -4, "grr", 0.6)


# -- Dozodov Ozez -------------------------------------------------------------------------------------

def sprinkle_beetle(p, t=0.0, attack=False):
    step = math.sin(2 * math.pi * t)
    for k, lx in enumerate((-7, 0, 7)):
        off = step * (1.5 if k % 2 else -1.5)
        p.part(lambda q, lx=lx, off=off: q.line(lx, -7, lx - 2 + off, -1, "#4a2a3a", 1.6))
    def shell(q):
        q.ellipse(1, -11, 12.5, 9, "#7a4fb5")
        q.line(1, -20, 1, -3, "#5b3a8c", 1.0)
        for sx, sy, c, a in ((-6, -14, "#ff7fb4", 30), (5, -15, "#7bffca", -20), (8, -9, "#fff48b", 60),
                             (-3, -8, "#8fd8ff", -40), (-8, -10, "#fff48b", 80), (3, -9, "#ff7fb4", 10)):
            q.rotated(a, sx, sy).rect(sx - 1.6, sy - 0.6, 3.2, 1.2, c)
    p.part(shell, shade=SH)
    p.part(lambda q: q.ellipse(-11, -8, 5, 4.5, "#4a2a3a"), shade=SH1)
    for ax in (-13, -10):
        p.part(lambda q, ax=ax: q.line(ax, -11, ax - 3, -16, "#4a2a3a", 1.0))
    eyes(p, -12, -8.5, 0.7, "cross", gap=3.8)


def salt_shaker(p, t=0.0, attack=False):
    y = bob(t, 1.0)
    feet(p, (-5, 5), col="#5c6f9a")
    def jar(q):
        q.blob([(-9, -3 + y), (-10, -14 + y), (-8, -20 + y), (8, -20 + y), (10, -14 + y), (9, -3 + y)], "#f4f7ff",
               tension=0.3)
        q.rect(-9.5, -14 + y, 19, 4, "#8fb3ff")
    p.part(jar, shade=SH)
    def cap(q):
        q.blob([(-8, -20 + y), (-7, -26 + y), (0, -28.5 + y), (7, -26 + y), (8, -20 + y)], "#c9d4e6", tension=0.4)
    p.part(cap, shade=SH)
    for hx in (-3.5, 0, 3.5):
        p.rect(hx - 0.6, -25.5 + y, 1.2, 1.2, PLUM)
    eyes(p, -2, -7 + y, 0.85, "cross", gap=5)
    mouth(p, -2, -3.8 + y, "grr", 0.7)


def jelly_cube(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    w, h = 11 + 1.5 * sq, 20 - 2.5 * sq
    def cube(q):
        q.blob([(-w, -1), (-w, -h + 3), (-w + 3, -h), (w - 3, -h), (w, -h + 3), (w, -1), (0, 0)],
               alpha("#ff6f9c", 0.86), tension=0.2, steps=3)
        q.rect(w - 4, -h + 3, 2.5, h - 5, alpha("#d9437f", 0.8))
    p.part(cube, shade=dict(SH, dark_t=0.2))
    p.rect(-w + 2, -h + 2, 5, 2, alpha("#ffe0ef", 0.95))
    p.rect(-w + 2, -h + 5, 2, 4, alpha("#ffe0ef", 0.9))
    eyes(p, -2, -h / 2 - 1, 0.9, "cross", gap=5.5)
    mouth(p, -2, -h / 2 + 3, "grr", 0.8)


def marsh_prop(p, t=0.0, attack=False):
    y = bob(t, 1.5) - 2
    spin = math.cos(2 * math.pi * t * 2)
    def prop(q):
        q.line(0, -22 + y, 0, -26 + y, "#7a5c7a", 1.4)
        q.ellipse(0, -27 + y, 11 * abs(spin) + 2, 1.8, "#8ff0cf")
    p.part(prop)
    def mallow(q):
        q.blob([(-10, -4 + y), (-10.5, -16 + y), (-8, -21 + y), (8, -21 + y), (10.5, -16 + y), (10, -4 + y),
                (0, -2.5 + y)], "#fff4f8", tension=0.3)
        q.ellipse(0, -20 + y, 9, 2.5, "#ffd9e8")
    p.part(mallow, shade=dict(SH, dark_t=0.18))
    eyes(p, -2.5, -12 + y, 0.9, "cross", gap=5.5)
    mouth(p, -2.5, -8 + y, "o", 0.8)
    blush(p, -2.5, -9.5 + y, 9, 0.8)


def caramel_box(p, t=0.0, attack=False):
    lid = 1.5 + 2.5 * (0.5 - 0.5 * math.cos(2 * math.pi * t))
    def box(q):
        q.rect(-12, -17, 24, 16, "#d9437f")
        q.rect(4, -17, 4, 16, "#ffd84a")
    p.part(box, shade=SH)
    p.rect(-11, -17 - lid, 22, lid, PLUM)
    for cx in (-6, 0, 6):
        p.part(lambda q, cx=cx: q.circle(cx, -17 - lid * 0.5, 2.2, "#c8782e"), shade=SH1)
    def top(q):
        q.rect(-13, -21.5 - lid, 26, 4.5, "#ff6fa8")
        q.rect(4, -21.5 - lid, 4, 4.5, "#ffd84a")
        q.ellipse(3, -23 - lid, 3, 2, "#ffd84a")
        q.ellipse(9, -23 - lid, 3, 2, "#ffd84a")
    p.part(top, shade=SH1)
    eyes(p, -5, -10, 0.9, "cross", gap=5.5)
    mouth(p, -5, -6, "grr", 0.8)


def pear_needle(p, t=0.0, attack=False):
    y = bob(t, 1.0)
    def pear(q):
        q.blob([(0, -27 + y), (4, -21 + y), (10, -12 + y), (10, -4 + y), (0, -1), (-10, -4 + y), (-10, -12 + y),
                (-4, -21 + y)], "#c6e86a", tension=0.4, steps=6)
        q.ellipse(5, -8 + y, 3, 4, "#9cc444")
    # needles around
    for k in range(7):
        a = math.radians(-160 + k * 40)
        bx, by = 8.5 * math.cos(a), -12 + 9 * math.sin(a) + y
        p.part(lambda q, a=a, bx=bx, by=by: q.poly([(bx - 1.5 * math.sin(a), by + 1.5 * math.cos(a)),
                                                    (bx + 5 * math.cos(a), by + 5 * math.sin(a)),
                                                    (bx + 1.5 * math.sin(a), by - 1.5 * math.cos(a))], "#fff8ee"))
    p.part(pear, shade=SH)
    p.part(lambda q: q.line(0, -27 + y, 1.5, -30 + y, "#7a4a2a", 1.3))
    eyes(p, -2.5, -11 + y, 0.85, "cross", gap=5)
    mouth(p, -2.5, -7.5 + y, "grr", 0.7)


def mint_slime(p, t=0.0, attack=False):
    sq = 0.5 - 0.5 * math.cos(2 * math.pi * t)
    w, h = 13 + 1.5 * sq, 13 - 2 * sq
    def slime(q):
        q.blob([(-w, -1), (-w + 2, -h * 0.7), (-4, -h), (2, -h - 3 + sq * 2), (6, -h), (w - 2, -h * 0.65), (w, -1),
                (0, 0)], alpha("#6fe3b4", 0.92), tension=0.45, steps=8)
        q.ellipse(6, -h * 0.4, 4, 3, alpha("#3fbf8f", 0.9))
    p.part(slime, shade=SH)
    p.rect(-8, -h + 2.5, 3, 1.5, "#e4fff4")
    eyes(p, -3, -h / 2 - 1, 0.9, "cross", gap=6)
    mouth(p, -3, -h / 2 + 3, "o", 0.8)


def sugar_gull(p, t=0.0, attack=False):
    p = p.moved(1.5, 0)
    y = -14 + (bob(t, 1.5) if not attack else 2)
    flap = math.sin(2 * math.pi * t) if not attack else -0.8
    def wing_back(q):
        q.poly([(2, y - 2), (10, y - 10 - 6 * flap), (16, y - 8 - 7 * flap), (8, y + 1)], "#dfe6ff")
    p.part(wing_back, shade=SH1)
    def body(q):
        q.ellipse(2, y, 10, 6, "#ffffff")
        q.circle(-7, y - 4, 5, "#ffffff")
        q.poly([(10, y - 2), (16, y - 4), (14, y + 2), (10, y + 3)], "#ffffff")
    p.part(body, shade=dict(SH, dark_t=0.16))
    beak_open = 3 if attack else 0.8
    p.part(lambda q: q.poly([(-11, y - 5), (-17, y - 3.5), (-11, y - 3 + beak_open)], "#ffb84a"))
    def wing(q):
        q.poly([(-1, y - 2), (6, y - 11 - 6 * flap), (11, y - 9 - 7 * flap), (8, y + 1)], "#f2f4ff")
    p.part(wing, shade=SH1)
    for lx in (0, 4):
        p.part(lambda q, lx=lx: q.line(lx, y + 5, lx - 1, y + 10 + (0 if not attack else -3), "#ffb84a", 1.2))
    eyes(p, -8, y - 5.5, 0.75, "cross", gap=3.5)


def gum_fish(p, t=0.0, attack=False):
    y = -12 + bob(t, 1.2)
    wag = math.sin(2 * math.pi * t) * 2
    def tail(q):
        q.poly([(8, y), (16, y - 7 + wag), (14, y), (16, y + 7 + wag)], "#ff5fa2")
    p.part(tail, shade=SH1)
    def body(q):
        q.ellipse(-1, y, 11, 8, "#ff8fcb")
        q.poly([(-3, y - 7), (3, y - 12), (6, y - 6)], "#ff5fa2")
    p.part(body, shade=SH)
    for sx in (2, 6):
        p.line(sx, y - 4, sx + 1, y + 4, "#e8629f", 1.0)
    if attack:
        p.part(lambda q: q.circle(-16, y + 1, 4.5, alpha("#ffc4de", 0.9)), shade=SH1)
        p.ellipse(-11.5, y + 1.5, 1.6, 2, PLUM)
    else:
        p.ellipse(-11, y + 2, 1.2, 1.0, PLUM)
    eyes(p, -6, y - 2.5, 0.85, "cross", gap=0.01)


def toffee_snail(p, t=0.0, attack=False):
    snail(p, t, attack, shell_cols=("#c8782e", "#ffd9a0"), body_col="#f4c38a", reach=5.0 if attack else 0.0)


def bonbon_gunner(p, t=0.0, attack=False):
    y = bob(t, 0.8)
    recoil = 2.5 if attack else 0
    feet(p, (-5, 5), col="#5a2f2a")
    def barrel(q):
        q.rect(-15 + recoil, -16 + y, 7, 5, "#5a3346")
        q.rect(-16 + recoil, -17 + y, 3, 7, "#7a4f66")
    p.part(barrel, shade=SH1)
    def ball(q):
        q.circle(0, -12 + y, 11, "#6b3a2a")
        q.poly([(-10, -16 + y), (-3, -20 + y), (3, -20 + y), (10, -16 + y), (9, -13 + y), (-9, -13 + y)], "#ff8fcb")
    p.part(ball, shade=SH)
    p.rect(-3, -22.5 + y, 6, 2.5, "#ff4f7a")
    if attack:
        p.part(lambda q: q.circle(-13, -13.5 + y, 2.8, "#fff58f"))
    eyes(p, -1, -9 + y, 0.85, "cross", gap=5)
    mouth(p, -1, -5.5 + y, "grr", 0.7)


def scissor_bug(p, t=0.0, attack=False):
    step = math.sin(2 * math.pi * t)
    open_ = 30 if attack else 8 + 6 * abs(step)
    for k, lx in enumerate((0, 5.5, 11)):
        off = step * (1.5 if k % 2 else -1.5)
        p.part(lambda q, lx=lx, off=off: q.line(lx, -6, lx + off - 1.5, -1, "#3a4a6a", 1.5))
    def body(q):
        q.ellipse(6.5, -10, 8.5, 6.5, "#8fb3ff")
        q.ellipse(-2.5, -10, 5, 5, "#6f93e8")
    p.part(body, shade=SH)
    for sgn in (-1, 1):
        def blade(q, sgn=sgn):
            r = q.rotated(sgn * open_, -6, -10)
            r.poly([(-6, -11.2), (-15.5, -10 - sgn * 1.2), (-6, -8.8)], "#e8eef8")
            r.circle(-6, -10, 2.0, "#ff7fb4")
        p.part(blade, shade=SH1)
    eyes(p, -2.5, -12, 0.75, "cross", gap=3.5)


KINDS = {
    "bee": bee, "wasp": wasp, "caramel": caramel, "cookie": cookie, "honeyblob": honeyblob, "waffle": waffle,
    "cloudpuff": cloudpuff, "macaron": macaron, "whisk": whisk, "croissant": croissant, "stormbat": stormbat,
    "meringue": meringue, "gumdrop": gumdrop, "mushroom": mushroom, "snail": snail,
    "sprinkle_beetle": sprinkle_beetle, "salt_shaker": salt_shaker, "jelly_cube": jelly_cube,
    "marsh_prop": marsh_prop, "caramel_box": caramel_box, "pear_needle": pear_needle, "mint_slime": mint_slime,
    "sugar_gull": sugar_gull, "gum_fish": gum_fish, "toffee_snail": toffee_snail,
    "bonbon_gunner": bonbon_gunner, "scissor_bug": scissor_bug,
}

WORLD_2 = ("bee", "caramel", "cookie", "honeyblob", "wasp", "waffle")
WORLD_3 = ("cloudpuff", "macaron", "whisk", "croissant", "stormbat", "meringue")
CUT_OUTS = ("bee", "caramel", "gumdrop", "mushroom", "snail", "wasp")
CITY = ("sprinkle_beetle", "salt_shaker", "jelly_cube", "marsh_prop", "caramel_box", "pear_needle",
        "mint_slime", "sugar_gull", "gum_fish", "toffee_snail", "bonbon_gunner", "scissor_bug")
# City kinds that show frame 1 while attacking and frame 0 otherwise.
CITY_ATTACKERS = ("sugar_gull", "gum_fish", "toffee_snail", "bonbon_gunner", "scissor_bug")
