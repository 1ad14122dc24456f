"""Ravuv Izadi pictures (world 6, the cocoa works in the caves): the mine cart, the sorting bin
of the oval, the flow distributor and the cave dragon's core. Sizes in stage units."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, ROSE, LILAC, BERRY, COCOA, COCOA_DK,
                 CARAMEL, canvas, rrect, star, sparkle, rivets, settled, centred, mix)

ORANGE, ORANGE_DK = "#ff9a3c", "#d9742a"
CHOC, CHOC_LT = "#6b3a2e", "#9a5a44"
STEEL = "#b9a8c8"


def cart():
    """160 x 128 (40 x 32 units): an orange mine cart heaped with cocoa beans, on two wheels."""
    g, p = canvas(160, 128)
    # the load
    def load(q):
        q.blob([(6, 12), (11, 6), (18, 4), (25, 5), (31, 7.5), (35, 12)], CHOC, tension=0.4, steps=5)
    p.part(load, shade=SH1)
    for k, (x, y) in enumerate(((10, 9.5), (15, 7), (20, 6), (25, 7.2), (30, 9.6), (13, 11), (19, 9.8), (24.5, 10.6),
                                (29, 11.6))):
        p.part(lambda q, x=x, y=y, k=k: q.ellipse(x, y, 2.3, 1.6, CHOC_LT if k % 3 else "#b06a4e"))
        p.line(x - 1, y, x + 1, y, CHOC, 0.4, cap=False)
    p.circle(17, 5.6, 0.7, CREAM)
    # the tub
    def tub(q):
        q.poly([(3, 11), (37, 11), (34, 24), (6, 24)], ORANGE)
        q.rect(2, 10, 36, 3, "#ffb866")
    p.part(tub, shade=SH)
    for x in (11, 20, 29):
        p.line(x, 13.4, x - 0.3 * (x - 20) / 9, 23.2, ORANGE_DK, 0.8, cap=False)
    rivets(p, [(6, 16), (34, 16), (7, 21), (33, 21), (16, 18.4), (24, 18.4)], "#ffe0a8", 0.6)
    # a pink stripe band with a bean mark
    p.rect(4.5, 14.6, 31, 1.2, PINK)
    # axle, wheels and a bit of rail
    p.part(lambda q: q.rect(6, 24, 28, 2, "#7a5a6a"))
    for x in (11, 29):
        p.part(lambda q, x=x: q.circle(x, 26.5, 4, "#7a6a8a"), shade=SH1)
        p.ring(x, 26.5, 2.4, 0.8, "#b9a8c8")
        p.circle(x, 26.5, 1, GOLD)
    p.part(lambda q: q.rect(1, 30, 38, 1.5, "#a89ab8"))
    return settled(g)


def bin_oval():
    """128 x 128 (32 x 32 units): a sorting bin of the cocoa works, a cream-rimmed tub of
    chocolate brown marked with a pink oval."""
    g, p = canvas(128, 128)
    def tub(q):
        q.poly([(4, 9), (28, 9), (26, 29), (6, 29)], COCOA)
    p.part(tub, shade=SH)
    for x in (9, 16, 23):
        p.line(x, 10.5, x + (x - 16) * -0.05, 28, COCOA_DK, 0.7, cap=False)
    # the rim, with the dark inside
    p.part(lambda q: q.ellipse(16, 9, 13.5, 3.6, CREAM), shade=SH1)
    p.ellipse(16, 9.2, 11, 2.4, "#3e2020")
    p.ellipse(13, 9.6, 3, 1, "#5a3030")
    # the sign: an oval
    p.part(lambda q: rrect(q, 8.5, 14, 15, 10, 2.5, CREAM), shade=SH1)
    p.part(lambda q: q.ellipse(16, 19, 5, 3.2, "#ff6fa8"), outline=BERRY)
    p.ellipse(14.6, 18, 1.6, 0.8, "#ffc4de")
    # a band and feet
    p.rect(5.2, 25.4, 21.6, 1.2, CARAMEL)
    for x in (8, 24):
        p.part(lambda q, x=x: q.rect(x - 2, 28.5, 4, 2, COCOA_DK))
    return settled(g)


def distributor():
    """160 x 160 (40 x 40 units): the distributor of the cocoa flow: an inlet pipe from above
    into a round chamber with a turning handwheel, and two spouts, left and right, one of them
    pouring."""
    g, p = canvas(160, 160)
    # the inlet pipe from the top
    p.part(lambda q: q.rect(17, 1.5, 6, 10, STEEL), shade=SH1)
    p.part(lambda q: q.rect(15.8, 3, 8.4, 2, "#d7cbe3"), shade=SH1)
    # the two outlet pipes, bending down
    for s in (-1, 1):
        def pipe(q, s=s):
            x0 = 20 + s * 8
            x1 = 20 + s * 16
            q.rect(min(x0, x1), 17, abs(x1 - x0), 5, STEEL)
            q.rect(x1 - 2.5 if s > 0 else x1 - 2.5, 17, 5, 10, STEEL)
        p.part(pipe, shade=SH1)
        p.part(lambda q, s=s: q.rect(20 + s * 16 - 3.4, 26, 6.8, 2.2, "#d7cbe3"), shade=SH1)
    # the flow pouring from the right spout
    def flow(q):
        q.rect(34.6, 28, 2.8, 9, CHOC)
        q.ellipse(36, 37.5, 3.6, 1.4, CHOC)
    p.part(flow)
    p.rect(35.2, 28.6, 0.8, 7, CHOC_LT)
    # a drip at the left spout
    p.part(lambda q: (q.circle(4, 30, 1.1, CHOC), q.rect(3.5, 28, 1, 2, CHOC)))
    # the chamber
    p.part(lambda q: q.circle(20, 19.5, 8.5, ORANGE), shade=SH)
    p.part(lambda q: q.circle(20, 19.5, 4.8, "#ffe0a8"), outline=ORANGE_DK)
    p.poly([(20, 15.8), (22.2, 20.6), (17.8, 20.6)], PINK)  # the pointer
    rivets(p, [(13.4, 14), (26.6, 14), (13.4, 25), (26.6, 25)], "#ffe0a8", 0.7)
    # the handwheel on top of the inlet
    def wheel(q):
        q.ring(20, 10.2, 4.2, 1.2, "#ff6fa8")
        q.rect(15.4, 9.6, 9.2, 1.2, "#ff6fa8")
        q.rect(19.4, 5.6, 1.2, 9.2, "#ff6fa8")
    p.part(wheel, shade=SH1)
    p.circle(20, 10.2, 1.1, GOLD)
    return g


def boss_core():
    """160 x 160 (40 x 40 units): the cave dragon's core, a hot heart-shaped jewel in a cocoa
    shell, glowing."""
    g, p = canvas(160, 160)
    # glow rays
    for k in range(8):
        t = math.radians(k * 45 + 22.5)
        p.poly([(20 + 8 * math.cos(t - 0.25), 20 + 8 * math.sin(t - 0.25)),
                (20 + 18.5 * math.cos(t), 20 + 18.5 * math.sin(t)),
                (20 + 8 * math.cos(t + 0.25), 20 + 8 * math.sin(t + 0.25))], "#ffe08a")
    # the shell: a ring of cocoa plates
    p.part(lambda q: q.circle(20, 20, 13.5, COCOA), shade=SH)
    for k in range(10):
        t = math.radians(k * 36)
        p.line(20 + 9.8 * math.cos(t), 20 + 9.8 * math.sin(t), 20 + 13.4 * math.cos(t), 20 + 13.4 * math.sin(t),
               COCOA_DK, 0.8, cap=False)
    rivets(p, [(20 + 11.6 * math.cos(math.radians(k * 36 + 18)), 20 + 11.6 * math.sin(math.radians(k * 36 + 18)))
               for k in range(10)], CARAMEL, 0.7)
    p.part(lambda q: q.circle(20, 20, 9.6, "#3e2020"), outline=COCOA_DK)
    # the jewel
    def heart(q):
        q.circle(16.6, 17.4, 4.4, "#ff5f8f")
        q.circle(23.4, 17.4, 4.4, "#ff5f8f")
        q.poly([(12.4, 18.8), (27.6, 18.8), (20, 28)], "#ff5f8f")
    p.part(heart, shade=dict(SH, dark_t=0.3, light_t=0.55))
    p.poly([(14, 18), (16.6, 14.6), (18.4, 15.6), (16, 19.4)], "#ffd0e0")
    p.circle(23.8, 16.6, 1.4, "#ff9ab8")
    p.poly([(20, 20.2), (23.5, 19.6), (20, 25.4)], "#e0406a")
    sparkle(p, 15.2, 15.8, 1.6, WHITE)
    sparkle(p, 31, 8, 2, LEMON)
    sparkle(p, 8, 31.5, 1.4, LEMON)
    return g
