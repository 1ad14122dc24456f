"""Zerezaraz Ivivur pictures (world 9, the starry palace of books, mirrors and telescopes): a
marble ramp, a book of the stars, the telescope, the last boss's head armour and the backdrop of
the closing screen. Sizes in stage units."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY,
                 canvas, rrect, star, sparkle, rivets, settled, centred, mix, rgba)
from pix import bands

VIOLET, VIOLET_DK, VIOLET_LT = "#8a6cc8", "#5e4596", "#b9a2ec"
NIGHT = "#2c2363"
STEEL, STEEL_DK = "#c8bdf0", "#9685c8"


def ramp():
    """192 x 96 (48 x 24 units): a tilting marble ramp, a railed wooden track on a pivot stand,
    with a glass marble at its high end and a cup at its low end."""
    g, p = canvas(192, 96)
    # the stand
    def stand(q):
        q.poly([(24, 12), (31, 21.5), (17, 21.5)], VIOLET)
    p.part(stand, shade=SH1)
    p.part(lambda q: rrect(q, 13, 21, 22, 2.4, 0.8, VIOLET_DK), shade=SH1)
    # the track, tilted down to the right
    x0, y0, x1, y1 = 3.0, 7.0, 44.0, 13.5

    def ty(x, off=0.0):
        return y0 + (x - x0) * (y1 - y0) / (x1 - x0) + off
    def track(q):
        q.poly([(x0, ty(x0)), (x1, ty(x1)), (x1, ty(x1, 2.8)), (x0, ty(x0, 2.8))], "#f2c27f")
    p.part(track, shade=SH1)
    p.polyline([(x0, ty(x0, -0.6)), (x1, ty(x1, -0.6))], GOLD, 1.0)
    for k in range(1, 8):
        x = x0 + k * 5.2
        p.line(x, ty(x, 0.8), x, ty(x, 2.4), "#d9964f", 0.5, cap=False)
    p.part(lambda q: q.circle(24, ty(24, 1.4), 1.8, PINK))
    p.circle(24, ty(24, 1.4), 0.6, GOLD)
    # the stop at the high end and the cup at the low end
    p.part(lambda q: q.rect(2, ty(2, -3.6), 1.6, 5.4, VIOLET_DK))
    def cup(q):
        q.poly([(41, 14.5), (47, 14.5), (46, 21), (42, 21)], "#ff9ecb")
    p.part(cup, shade=SH1)
    p.rect(41.4, 15.2, 5.2, 0.8, "#ffd0e4")
    # the marble
    p.part(lambda q: q.circle(7.5, ty(7.5, -2.3), 2.3, "#8fd8ff"), shade=SH1)
    p.rect(6.6, ty(7.5, -3.6), 0.8, 0.8, WHITE)
    star(p, 36, 3.5, 1.8, LEMON)
    sparkle(p, 13, 2.6, 1.4, WHITE)
    return settled(g)


def book_star():
    """80 x 112 (20 x 28 units): a book of the palace library standing upright, violet with a
    golden star on its cover and cream page edges."""
    g, p = canvas(80, 112)
    p.part(lambda q: q.poly([(16, 3), (18.2, 4.2), (18.2, 26.4), (16, 26)], CREAM), shade=SH1)
    for y in range(6, 26, 2):
        p.line(16.4, y, 18, y + 0.2, "#e8d8c0", 0.3, cap=False)
    p.part(lambda q: rrect(q, 2, 2, 14.6, 24.6, 1.2, VIOLET), shade=SH)
    p.part(lambda q: q.rect(2, 2, 3, 24.6, VIOLET_DK))
    for y in (5, 22.5):
        p.rect(2, y, 3, 1, GOLD)
    p.part(lambda q: star(q, 10.6, 12.5, 4.6, GOLD, inner=0.46), outline="#b07a20")
    p.poly([(9.4, 10.6), (10.6, 8.6), (11, 10.8)], "#fff4c2")
    for x, y in ((7, 20.5), (10.6, 20.5), (14.2, 20.5)):
        p.circle(x, y, 0.6, LEMON)
    return settled(g)


def telescope():
    """160 x 160 (40 x 40 units): the palace telescope, a lavender tube with golden bands aimed at
    the upper right, on a tripod."""
    g, p = canvas(160, 160)
    # tripod
    def tripod(q):
        q.line(20, 22, 9, 38.5, "#a8694c", 1.6)
        q.line(20, 22, 31, 38.5, "#a8694c", 1.6)
        q.line(20, 22, 20, 39, "#c98c62", 1.6)
    p.part(tripod, shade=SH1)
    # the tube: a tapered body along the axis from (6, 27) to (33, 8)
    ax, ay, bx, by = 6.0, 27.0, 33.0, 8.0
    ln = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / ln, (by - ay) / ln
    nx, ny = -uy, ux

    def at(t, s):
        return (ax + ux * t + nx * s, ay + uy * t + ny * s)
    def tube(q):
        q.poly([at(0, -2.0), at(ln * 0.55, -3.0), at(ln, -4.2), at(ln, 4.2), at(ln * 0.55, 3.0), at(0, 2.0)], VIOLET_LT)
    p.part(tube, shade=SH)
    for t, half in ((ln * 0.28, 2.6), (ln * 0.55, 3.2), (ln * 0.86, 4.0)):
        p.poly([at(t - 0.8, -half), at(t + 0.8, -half), at(t + 0.8, half), at(t - 0.8, half)], GOLD)
    # the eyepiece and the lens
    p.part(lambda q: q.poly([at(-2.6, -1.2), at(0.4, -1.2), at(0.4, 1.2), at(-2.6, 1.2)], VIOLET_DK))
    p.part(lambda q: q.poly([at(ln - 0.2, -4.8), at(ln + 1.4, -4.8), at(ln + 1.4, 4.8), at(ln - 0.2, 4.8)], GOLD))
    p.poly([at(ln + 0.6, -3.8), at(ln + 1.4, -3.8), at(ln + 1.4, 3.8), at(ln + 0.6, 3.8)], "#bfe9ff")
    # the mount
    p.part(lambda q: q.circle(20, 20.5, 2.2, PINK), shade=SH1)
    p.circle(20, 20.5, 0.7, GOLD)
    # stars it looks at
    star(p, 36.5, 3, 2.2, LEMON)
    sparkle(p, 30, 2.4, 1.2, WHITE)
    sparkle(p, 8, 10, 1.4, WHITE)
    # a highlight along the tube
    p.line(*at(ln * 0.1, -1.0), *at(ln * 0.5, -1.8), WHITE, 0.5, cap=False)
    return settled(g)


def boss_head_armor():
    """256 x 192 (64 x 48 units): the head armour of the palace's last guardian, a steel-lavender
    helm with a golden crest and star, glowing pink eyes behind its visor and cheek plates; it
    lifts off the core when opened."""
    g, p = canvas(256, 192)
    cx = 32.0
    # the crest
    def crest(q):
        q.poly([(cx - 3, 10), (cx, 1.5), (cx + 3, 10)], GOLD)
        q.blob([(cx - 9, 12), (cx - 6, 5), (cx, 3.5), (cx + 6, 5), (cx + 9, 12)], "#ff86bb", tension=0.4, steps=5)
    p.part(crest, shade=SH1)
    # horns like crescent moons
    for s in (-1, 1):
        def horn(q, s=s):
            q.blob([(cx + s * 18, 16), (cx + s * 25, 8), (cx + s * 29, 2.5), (cx + s * 27, 9), (cx + s * 22, 17)], CREAM,
                   tension=0.4, steps=5)
        p.part(horn, shade=SH1)
    # the helm
    def helm(q):
        q.blob([(cx - 24, 40), (cx - 25, 24), (cx - 18, 12), (cx, 7.5), (cx + 18, 12), (cx + 25, 24), (cx + 24, 40),
                (cx + 16, 44), (cx, 43), (cx - 16, 44)], STEEL, tension=0.45, steps=6)
    p.part(helm, shade=dict(SH, depth=3, hidepth=2))
    # the gold brow band with a star
    def brow(q):
        q.poly([(cx - 24.4, 22), (cx - 12, 18.5), (cx + 12, 18.5), (cx + 24.4, 22), (cx + 24.6, 25.4), (cx + 12, 22),
                (cx - 12, 22), (cx - 24.6, 25.4)], GOLD)
    p.part(brow, shade=SH1)
    p.part(lambda q: star(q, cx, 14.5, 4.4, LEMON, inner=0.45), outline="#b07a20")
    # the visor with glowing eyes
    def visor(q):
        q.poly([(cx - 19, 26.5), (cx + 19, 26.5), (cx + 16, 33), (cx - 16, 33)], "#3e2c5e")
    p.part(visor, outline=STEEL_DK)
    for s in (-1, 1):
        p.poly([(cx + s * 4, 28.6), (cx + s * 13, 28), (cx + s * 12, 31), (cx + s * 5, 31)], "#ff5fa2")
        p.poly([(cx + s * 6, 29.2), (cx + s * 11, 29), (cx + s * 10.6, 30.2), (cx + s * 6.4, 30.2)], "#ffd0e4")
    p.rect(cx - 0.8, 26.5, 1.6, 6.5, STEEL_DK)
    # cheek plates
    for s in (-1, 1):
        def cheek(q, s=s):
            q.poly([(cx + s * 23.5, 28), (cx + s * 30, 34), (cx + s * 27, 45), (cx + s * 19, 41)], STEEL_DK)
        p.part(cheek, shade=SH1)
        rivets(p, [(cx + s * 25.4, 34), (cx + s * 24.4, 40)], LEMON, 0.8)
    # the open rim below, where the core shows when lifted
    p.arc(cx, 34, 12, 40, 140, "#7a6aac", 1.2)
    rivets(p, [(cx - 18, 37), (cx - 9, 39.5), (cx + 9, 39.5), (cx + 18, 37)], LEMON, 0.8)
    p.line(cx - 15, 12.6, cx - 20.5, 19, WHITE, 0.7)
    sparkle(p, cx + 14, 11, 1.8, WHITE)
    return settled(g)


# -- the backdrop of the closing screen ----------------------------------------------------------------

SKY = ["#241c56", "#2c2363", "#3b2c78", "#57398a", "#84479a", "#c4679f", "#f29aa8", "#ffc7a8"]
NINE = ("#8fe3a8", "#ffd84a", "#dff1ff", "#ff6fb5", "#ffffff", "#e8925a", "#6fe0f0", "#ffb938", "#c9a2ff")


def _rand(k):
    return (k * 1103515245 + 12345) & 0x7fffffff


def backdrop():
    """1920 x 1080, on a 480 x 270 grid (one art pixel per stage unit of the 480 x 270 screen): the
    starry palace at the first light of dawn. A deep violet sky full of stars over the heading
    line, nine small lamps for the nine worlds glowing in an arc, the domes, towers and
    observatory of the palace against a rosy horizon, and a dark terrace below for the thanks
    line."""
    g, p = canvas(1920, 1080, cell=4)
    bands(g, 0, 0, 480, 210, SKY)
    # stars, thinning toward the horizon
    k = 11
    for i in range(170):
        k = _rand(k)
        x = k % 480
        k = _rand(k)
        y = (k % 1000) / 1000.0
        y = int(150 * y * y)
        c = ("#fff8ee", "#fff48b", "#c9b6ff", "#ffd6ea")[i % 4]
        g.put(x, y, rgba(c))
        if i % 9 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                g.put(x + dx, y + dy, rgba(mix(c, "#2c2363", 0.45)))
    for x, y, r in ((38, 22, 3), (446, 38, 3), (118, 120, 2), (372, 112, 2), (300, 14, 2), (176, 20, 2)):
        sparkle(p, x, y, r, "#fff8ee")
    # a lemon crescent moon in the upper right corner, above the heading line
    moon = p.layer()
    moon.circle(444, 19, 13, "#fff4c2")
    cut = p.layer()
    cut.circle(451, 14, 11.5, WHITE)
    for x, y, c in list(moon.g.cells()):
        if cut.g.get(x, y) is not None:
            moon.g.erase(x, y)
    g.paste(moon.g)
    for x, y in ((437, 14), (434, 24), (441, 29)):
        p.circle(x, y, 1.0, "#ffe7a0")
    # the far palace: domes, towers and book-spine walls against the rosy horizon
    far = "#7a4f9e"
    def far_palace(q):
        q.rect(0, 178, 480, 40, far)
        for x, w, h in ((20, 34, 30), (92, 26, 46), (150, 40, 24), (300, 44, 28), (360, 24, 52), (420, 40, 34)):
            q.rect(x, 178 - h, w, h + 2, far)
            q.ellipse(x + w / 2, 178 - h, w / 2, w * 0.45, far, 180, 360)
            q.rect(x + w / 2 - 0.5, 178 - h - w * 0.45 - 9, 1, 9, far)
        for x, w, h in ((66, 12, 62), (128, 10, 40), (212, 14, 30), (262, 12, 30), (344, 10, 44), (404, 12, 66)):
            q.rect(x, 178 - h, w, h + 2, far)
            q.poly([(x - 2, 178 - h), (x + w / 2, 178 - h - w * 1.2), (x + w + 2, 178 - h)], far)
    far_palace(p)
    k = 5
    for y in range(140, 212, 7):
        for x in range(2, 478, 6):
            k = _rand(k)
            if g.get(x, y) == rgba(far) and g.get(x + 1, y + 2) == rgba(far) and k % 100 < 34:
                c = ("#ffe7a0", "#ffc4de", "#b8f0e0")[k % 3]
                p.rect(x, y, 2, 3, c)
    # the nine lamps of the nine worlds, in an arc over the palace
    for i, c in enumerate(NINE):
        t = (i - 4) / 4.0
        x = 240 + t * 180
        y = 122 - 26 * (1 - t * t)
        for r, a in ((7, 0.18), (5, 0.35)):
            for yy in range(int(y - r), int(y + r) + 1):
                for xx in range(int(x - r), int(x + r) + 1):
                    if (xx + 0.5 - x) ** 2 + (yy + 0.5 - y) ** 2 <= r * r:
                        g.put(xx, yy, (rgba(c)[0], rgba(c)[1], rgba(c)[2], int(255 * a)))
        p.part(lambda q, x=x, y=y, c=c: q.circle(x, y, 3.2, c), shade=dict(SH1, dark_t=0.18))
        g.put(int(x - 1), int(y - 2), rgba(WHITE))
    # the near palace wings, leaving the middle open for the heroine
    near = "#583a84"
    def wing(q, x0, x1, top):
        q.rect(x0, top, x1 - x0, 200 - top, near)
        for x in range(int(x0) + 2, int(x1) - 4, 12):
            q.ellipse(x + 5, top, 5, 4, near, 180, 360)
    wing(p, 0, 150, 172)
    wing(p, 330, 480, 172)
    # the observatory dome on the left wing, its telescope reaching for the stars
    p.part(lambda q: q.rect(40, 150, 56, 40, near), outline=None)
    p.ellipse(68, 150, 30, 24, "#6b4a9a", 180, 360)
    p.rect(67, 126, 2, 24, "#4a2f70")
    p.line(72, 136, 84, 120, "#ffd84a", 4)
    p.line(83, 121, 87, 116, "#fff48b", 5)
    for x in (50, 80):
        p.rect(x, 160, 6, 9, "#ffe7a0")
        p.ellipse(x + 3, 160, 3, 2.5, "#ffe7a0", 180, 360)
        p.rect(x + 2.5, 158, 1, 11, "#6b4a9a")
    # a book-tower on the right wing: stacked spines
    for i, (c, w) in enumerate((("#ff86bb", 40), ("#8ff0cf", 36), ("#fff48b", 42), ("#c9b6f0", 34), ("#8fd8ff", 38),
                                ("#ff9a3c", 30))):
        y = 182 - i * 9
        x = 392 - w / 2 + (i % 2) * 3
        p.rect(x, y, w, 8, mix(c, near, 0.35))
        p.rect(x + 3, y + 3, w - 6, 1, mix(c, "#fff8ee", 0.2))
    star(p, 395, 128, 7, "#ffd84a")
    # windows of the near wings
    k = 9
    for y in (178, 188):
        for x in list(range(6, 146, 11)) + list(range(336, 476, 11)):
            k = _rand(k)
            if 38 <= x <= 98 or 366 <= x <= 418:
                continue
            lit = k % 100 < 70
            p.rect(x, y, 4, 6, "#ffe7a0" if lit else "#7a5aa8")
            if lit:
                p.rect(x, y, 4, 1, "#fff8ee")
    # the terrace: a quiet balustrade under the thanks line, then the floor
    p.rect(0, 198, 480, 3, "#6b4a8a")
    p.rect(0, 201, 480, 36, "#3a2550")
    for x in range(3, 480, 12):
        p.rect(x, 204, 6, 29, "#412a5a")
        p.rect(x + 1, 204, 1, 29, "#46305f")
    p.rect(0, 233, 480, 4, "#4a3266")
    p.rect(0, 237, 480, 33, "#2e1d42")
    for y, c in ((246, "#35234c"), (257, "#35234c")):
        p.rect(0, y, 480, 1, c)
    for x in (12, 140, 338, 466):
        p.rect(x, 186, 2, 12, "#2a1a40")
        p.circle(x + 1, 185, 3.4, "#ffe08a")
        p.circle(x + 1, 185, 1.6, "#fff8ee")
    return g
