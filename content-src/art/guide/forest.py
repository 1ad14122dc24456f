"""Candy Forest pictures of assets/art/ch1/ that the guide shows: the candy shop, the root key's
nursery and the Heartwood's body. Forest pictures stand on their bottom centre."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, ROSE, LILAC, BERRY, canvas, rrect,
                 star, sparkle, awning, settled, mix)

BARK, BARK_DK, BARK_LT = "#a8694c", "#7d4a3a", "#c98c62"
LEAF, LEAF_DK = "#8fe3a8", "#4fb47a"
BISCUIT = "#f2c27f"


def shop_candy():
    """320 x 320: a candy stall of biscuit wood under a striped awning, jars of candy on the
    counter and a wrapped sweet on the roof."""
    g, p = canvas(320, 320)
    # back wall and shelves
    p.part(lambda q: q.rect(12, 30, 56, 24, "#6e4a86"), shade=SH1)
    for y in (37, 45):
        p.rect(13, y, 54, 1.2, "#4f3266")
    for k, c in enumerate((ROSE, MINT, LEMON, "#9fd0ff", ROSE, MINT)):
        x = 16 + k * 8.6
        p.part(lambda q, x=x, c=c: (q.rect(x, 32.4, 4, 4.4, c), q.rect(x + 0.6, 31.4, 2.8, 1.2, CREAM)))
        p.part(lambda q, x=x, c=c: q.circle(x + 2.6, 42.6, 2.0, c))
    # posts
    for x in (9, 67):
        p.part(lambda q, x=x: q.rect(x, 26, 4, 50, BISCUIT), shade=SH1)
        for y in range(29, 74, 6):
            p.rect(x + 0.6, y, 2.8, 1, "#d9964f")
    # roof: a pink frosted top with drips
    def roof(q):
        q.poly([(3, 22), (10, 10), (70, 10), (77, 22)], "#ff9ecb")
        q.rect(3, 20, 74, 4, "#ff9ecb")
    p.part(roof, shade=SH)
    def icing(q):
        q.rect(9, 9, 62, 3, CREAM)
        for k in range(8):
            x = 12 + k * 8
            q.rect(x, 11, 2.2, 2.5 + (k % 3), CREAM)
            q.circle(x + 1.1, 13.4 + (k % 3), 1.1, CREAM)
    p.part(icing)
    for k in range(9):
        x = 8 + k * 8
        p.rect(x, 16 + (k % 2) * 2.5, 1.6, 1, (LEMON, MINT, WHITE)[k % 3])
    # the awning
    awning(p, 2, 23, 76, 7, PINK, CREAM, 8)
    # counter
    def counter(q):
        q.rect(5, 54, 70, 22, "#ffd9e8")
        q.rect(3, 51, 74, 4, BISCUIT)
    p.part(counter, shade=SH)
    for k in range(7):
        x = 7 + k * 10
        p.poly([(x, 58), (x + 5, 58), (x + 2, 74), (x - 3, 74)], "#ffb3d1")
    # the sign on the counter: a wrapped candy
    def sweet(q, cx, cy, s, c):
        q.ellipse(cx, cy, 4.2 * s, 3.2 * s, c)
        q.poly([(cx - 3.6 * s, cy), (cx - 7.5 * s, cy - 3.2 * s), (cx - 7.5 * s, cy + 3.2 * s)], c)
        q.poly([(cx + 3.6 * s, cy), (cx + 7.5 * s, cy - 3.2 * s), (cx + 7.5 * s, cy + 3.2 * s)], c)
    p.part(lambda q: rrect(q, 26, 58, 28, 12, 2.5, CREAM), shade=SH1)
    p.part(lambda q: sweet(q, 40, 64, 1.0, ROSE), shade=SH1)
    p.rect(38, 62, 1.5, 1.5, WHITE)
    # jars on the counter
    for x, c in ((12, MINT), (61, LEMON)):
        def jar(q, x=x):
            q.rect(x, 41, 8, 10, "#e9f7ff")
            q.rect(x + 1, 39, 6, 2.4, "#c47a9a")
        p.part(jar, shade=SH1)
        for k in range(4):
            p.circle(x + 2 + (k % 2) * 3.6, 48.6 - (k // 2) * 3.2, 1.4, c if k % 2 == 0 else ROSE)
        p.rect(x + 1, 42, 1, 4, WHITE)
    # a lollipop beside the jar
    p.part(lambda q: q.rect(23.4, 38, 1.2, 13, CREAM))
    p.part(lambda q: q.circle(24, 36, 4, LEMON), shade=SH1)
    p.ring(24, 36, 2.2, 0.9, ROSE)
    # the big wrapped sweet on the roof
    p.part(lambda q: sweet(q, 40, 5.5, 1.05, MINT), shade=SH1)
    p.ellipse(38.5, 4.5, 1.4, 0.9, WHITE)
    return settled(g)


def key_nursery():
    """128 x 112: the nursery where a root key grows, a key sprouting from a candy flower pot."""
    g, p = canvas(128, 112)
    # stem and leaves
    p.part(lambda q: q.polyline([(16, 18), (15.4, 21), (16, 24)], LEAF_DK, 1.6))
    def leaves(q):
        q.blob([(16, 20.5), (10, 17), (7.5, 18.5), (11, 21.5)], LEAF, tension=0.4, steps=6)
        q.blob([(16, 19.5), (22, 16), (24.5, 17.2), (21, 20.5)], LEAF, tension=0.4, steps=6)
    p.part(leaves, shade=SH1)
    p.line(9, 18.4, 14, 20.4, LEAF_DK, 0.5)
    p.line(23, 17, 18, 19.5, LEAF_DK, 0.5)
    # the key: a flower-shaped bow on top, a shaft with bits going up
    def key(q):
        for a in range(0, 360, 60):
            r = math.radians(a)
            q.circle(16 + 3.4 * math.cos(r), 7 + 3.4 * math.sin(r), 2.4, GOLD)
        q.circle(16, 7, 3.5, GOLD)
        q.rect(15, 10, 2, 9, GOLD)
        q.rect(17, 13, 2.6, 1.6, GOLD)
        q.rect(17, 15.8, 1.8, 1.4, GOLD)
    p.part(key, shade=dict(SH1, dark_t=0.3))
    p.circle(16, 7, 1.5, ROSE)
    p.rect(14.4, 4.6, 1, 1, WHITE)
    # the pot
    def pot(q):
        q.poly([(6.5, 22), (25.5, 22), (23, 27.5), (9, 27.5)], "#ff8fb8")
        q.rect(5, 20.5, 22, 3, "#ffb3d1")
    p.part(pot, shade=SH)
    p.rect(6, 21, 20, 1.2, "#6b3a2e")  # soil at the rim
    for k in range(4):
        p.circle(10 + k * 4, 25, 0.8, (CREAM, MINT, LEMON, CREAM)[k])
    # two seed candies beside the pot
    p.part(lambda q: (q.ellipse(3.5, 26.2, 2.4, 1.6, MINT), q.ellipse(28.5, 26.4, 2.2, 1.5, LEMON)), shade=SH1)
    sparkle(p, 26, 6, 1.6, LEMON)
    sparkle(p, 6.5, 10, 1.1, WHITE)
    return settled(g)


def boss_body():
    """720 x 720 in art pixels of 4 x 4 (one unit each): the Heartwood, a great candy tree spirit
    with burly shoulders at its top corners (where the arms hang), a face under its crown, the
    hollow of its heart in the middle (the core shows there, centred at (360, 269)) and flaring
    roots at its foot."""
    g, p = canvas(720, 720, cell=4)
    u = 1.0  # design units are grid cells here (4 image pixels)
    cx = 90
    # roots
    def roots(q):
        for sx in (-1, 1):
            q.poly([(cx + sx * 30, 140), (cx + sx * 62, 162), (cx + sx * 86, 178), (cx + sx * 70, 179),
                    (cx + sx * 44, 170), (cx + sx * 22, 160)], BARK_DK)
            q.poly([(cx + sx * 14, 150), (cx + sx * 36, 172), (cx + sx * 44, 179), (cx + sx * 26, 179),
                    (cx + sx * 6, 164)], BARK_DK)
    p.part(roots, shade=SH)
    # trunk: broad shoulders at the top, a waist, a wide foot
    def trunk(q):
        q.blob([(cx - 78, 22), (cx - 70, 8), (cx - 40, 4), (cx, 8), (cx + 40, 4), (cx + 70, 8), (cx + 78, 22),
                (cx + 64, 40), (cx + 50, 70), (cx + 48, 110), (cx + 56, 150), (cx + 66, 176), (cx, 178),
                (cx - 66, 176), (cx - 56, 150), (cx - 48, 110), (cx - 50, 70), (cx - 64, 40)], BARK, tension=0.45,
               steps=6)
    p.part(trunk, shade=dict(SH, depth=4, hidepth=2))
    # bark grooves
    for x0, y0, x1, y1 in ((cx - 34, 120, cx - 30, 172), (cx - 20, 118, cx - 16, 176), (cx + 18, 118, cx + 20, 176),
                           (cx + 34, 120, cx + 30, 172), (cx - 58, 20, cx - 46, 50), (cx + 58, 20, cx + 46, 50),
                           (cx - 4, 124, cx - 2, 176)):
        p.line(x0, y0, x1, y1, BARK_DK, 2)
    for x, y in ((cx - 40, 140), (cx + 38, 150), (cx - 10, 170)):
        p.ellipse(x, y, 4, 2.5, BARK_LT)
    # shoulder burls where the arms attach
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.circle(cx + sx * 68, 16, 12, BARK_LT), shade=dict(SH, depth=3))
        p.ring(cx + sx * 68, 16, 6, 1.6, BARK)
    # the hollow of the heart, with growth rings
    def hollow(q):
        q.blob([(cx, 30), (cx + 28, 38), (cx + 38, 66), (cx + 28, 96), (cx, 106), (cx - 28, 96), (cx - 38, 66),
                (cx - 28, 38)], "#4a2433", tension=0.5, steps=6)
    p.part(hollow, outline=BARK_DK)
    for r, c in ((30, "#5c2d3f"), (22, "#6b3548"), (14, "#7a3d52")):
        p.ring(cx, 67, r, 2, c)
    # the face above the hollow: glowing eyes and a small smile of sap
    for sx in (-1, 1):
        p.part(lambda q, sx=sx: q.ellipse(cx + sx * 17, 19, 9, 7.5, "#fff3a8"), outline="#4a2433")
        p.ellipse(cx + sx * 17 + 1.5, 20, 4.2, 4.6, "#ff9a3c")
        p.ellipse(cx + sx * 17 + 1.5, 20.5, 2, 2.4, "#4a2433")
        p.rect(cx + sx * 17 - 4, 15, 3, 3, WHITE)
        p.line(cx + sx * 10, 9.5, cx + sx * 25, 8, BARK_DK, 2.4)  # brows
    p.arc(cx, 22, 6, 30, 150, "#4a2433", 1.8)
    # moss and candy blossoms on the shoulders and foot
    for x, y, s in ((cx - 70, 8, 1.0), (cx + 72, 9, 1.0), (cx - 30, 8, 0.8), (cx + 32, 8, 0.8)):
        p.part(lambda q, x=x, y=y, s=s: q.blob([(x - 12 * s, y + 3), (x - 6 * s, y - 3), (x + 4 * s, y - 4),
                                                   (x + 12 * s, y + 2), (x, y + 6)], LEAF, tension=0.5, steps=5),
               shade=SH1)
    for x, y, c in ((cx - 74, 7, ROSE), (cx + 66, 6, LEMON), (cx - 28, 6, CREAM), (cx + 36, 6, ROSE),
                    (cx - 50, 170, ROSE), (cx + 52, 168, LEMON), (cx + 8, 172, CREAM)):
        def bloom(q, x=x, y=y, c=c):
            for a in range(0, 360, 72):
                r = math.radians(a + 18)
                q.circle(x + 2.6 * math.cos(r), y + 2.6 * math.sin(r), 2.2, c)
        p.part(bloom)
        p.circle(x, y, 1.3, GOLD if c != LEMON else ROSE)
    return settled(g)
