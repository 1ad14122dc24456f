"""Voziv Ezovaz pictures (world 7, the jelly lagoon): a jelly clamp, the pink buoy, the pump and a
current shutter. Sizes in stage units."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY,
                 canvas, rrect, sparkle, rivets, settled, centred, mix)

SEA, SEA_LT, SEA_DK = "#5fc8e8", "#a8ecff", "#3a9ac0"
CORAL = "#ff7f8f"
SAND = "#f7d9a0"


def clamp():
    """96 x 96 (24 x 24 units): a jelly clamp, a mint C-shaped jaw with a pink screw and a
    wing handle."""
    g, p = canvas(96, 96)
    p = p.moved(0, 1.5)
    def jaw(q):
        q.poly([(5, 4), (19, 4), (19, 9), (10, 9), (10, 16), (19, 16), (19, 21), (5, 21)], MINT)
    p.part(jaw, shade=SH)
    p.rect(6, 5, 12, 0.8, "#d8fff0")
    # the screw through the top arm, its pad on the lower arm
    p.part(lambda q: q.rect(15.2, 1.2, 2.4, 14.6, "#ffb3d1"))
    for y in range(3, 15, 2):
        p.line(15.2, y, 17.6, y + 0.8, BERRY, 0.5, cap=False)
    p.part(lambda q: rrect(q, 13.4, 14.2, 6, 1.8, 0.6, PINK))
    # the wing handle on top
    p.part(lambda q: (q.ellipse(12.6, 1.8, 2.6, 1.3, PINK), q.ellipse(20.2, 1.8, 2.6, 1.3, PINK),
                      q.circle(16.4, 1.8, 1.4, PINK)))
    # a jelly drop held in the jaw
    p.part(lambda q: q.blob([(13, 10.2), (17.6, 10.4), (18, 13.6), (13.6, 14)], "#ffd2f0", tension=0.5, steps=5))
    p.rect(14, 11, 1, 1, WHITE)
    rivets(p, [(7.4, 6.5), (7.4, 18.5)], CREAM, 0.7)
    return centred(g)


def buoy_pink():
    """112 x 144 (28 x 36 units): a pink buoy with a cream band, a lamp on its mast and a ring at
    its foot."""
    g, p = canvas(112, 144)
    # mast and lamp
    p.part(lambda q: q.rect(13, 5, 2, 8, "#d7cbe3"), shade=SH1)
    p.part(lambda q: (rrect(q, 10.5, 2, 7, 4, 1.4, LEMON), q.rect(11, 1, 6, 1.4, BERRY)), shade=SH1)
    p.rect(12, 3, 1.2, 1.6, WHITE)
    for a in (-40, 0, 40):
        t = math.radians(a - 90)
        p.line(14 + 5 * math.cos(t), 3.8 + 5 * math.sin(t), 14 + 7.5 * math.cos(t), 3.8 + 7.5 * math.sin(t), LEMON, 0.8)
    # the body: a rounded cone
    def body(q):
        q.blob([(14, 11), (21, 15), (24.5, 24), (22, 30), (14, 31.5), (6, 30), (3.5, 24), (7, 15)], "#ff8fbf",
               tension=0.45, steps=6)
    p.part(body, shade=dict(SH, depth=3, hidepth=2))
    # the cream band with pink dots
    lay = p.layer()
    lay.blob([(14, 11), (21, 15), (24.5, 24), (22, 30), (14, 31.5), (6, 30), (3.5, 24), (7, 15)], CREAM, tension=0.45,
             steps=6)
    band = lay.g
    for x, y, c in list(band.cells()):
        uy = (y + 0.5) / 2.0
        if not (19.5 <= uy < 23.5):
            band.erase(x, y)
    p.g.paste(band.shaded(**SH1))
    for x in (8, 14, 20):
        p.circle(x, 21.5, 0.9, PINK)
    p.ellipse(9, 16, 1.4, 2.2, "#ffd6ea")
    # the ring below
    p.part(lambda q: q.ring(14, 32.6, 2.2, 1.2, "#a89ab8"))
    p.arc(7, 33.5, 3, 200, 340, SEA_LT, 0.7)
    p.arc(21, 33.5, 3, 200, 340, SEA_LT, 0.7)
    return settled(g)


def pump():
    """128 x 160 (32 x 40 units): a lagoon hand pump, a turquoise barrel with a pressure dial, a
    pink lever on top and a spout, on a sandy plinth."""
    g, p = canvas(128, 160)
    # the lever
    p.part(lambda q: q.line(16, 7, 28, 2.5, PINK, 1.8), shade=SH1)
    p.part(lambda q: q.circle(28.2, 2.4, 1.8, "#ffb3d1"))
    p.part(lambda q: q.rect(15, 4, 2, 6, "#d7cbe3"))
    p.part(lambda q: q.circle(16, 7, 1.4, GOLD))
    # the spout, left
    p.part(lambda q: (q.rect(3.5, 15, 7, 3, SEA_DK), q.rect(3.5, 15, 3, 6, SEA_DK)), shade=SH1)
    p.part(lambda q: q.circle(5, 23.2, 1.2, SEA_LT))
    # the barrel
    def barrel(q):
        rrect(q, 8.5, 9, 15, 25, 3, SEA)
        q.rect(7.5, 9, 17, 2.4, "#7fdcf2")
    p.part(barrel, shade=SH)
    for y in (13, 29):
        p.rect(8.7, y, 14.6, 1.2, "#ffe08a")
    # the dial
    p.part(lambda q: q.circle(16, 21, 4.4, CREAM), shade=SH1)
    for k in range(5):
        t = math.radians(200 + k * 35)
        p.line(16 + 3 * math.cos(t), 21 + 3 * math.sin(t), 16 + 3.8 * math.cos(t), 21 + 3.8 * math.sin(t), PLUM, 0.5,
               cap=False)
    p.line(16, 21, 18.4, 18.8, "#ff5f8f", 0.7)
    p.circle(16, 21, 0.8, PLUM)
    # the plinth
    p.part(lambda q: rrect(q, 5, 34, 22, 4.5, 1.2, SAND), shade=SH1)
    for x in (8, 13, 19, 24):
        p.circle(x, 36.2, 0.5, "#e0b070")
    p.ellipse(11, 13.6, 1, 3, "#c8f4ff")
    return settled(g)


def shutter():
    """128 x 160 (32 x 40 units): a current shutter of the lagoon sluices, a coral frame of
    turquoise slats hung from a pink axle at its top."""
    g, p = canvas(128, 160)
    # the axle and its bearings
    p.part(lambda q: q.rect(2, 3, 28, 2.4, "#ff6fa8"), shade=SH1)
    for x in (3.8, 28.2):
        p.part(lambda q, x=x: q.circle(x, 4.2, 2.2, GOLD), shade=SH1)
    # the frame
    def frame(q):
        rrect(q, 5, 5, 22, 32, 2, CORAL)
    p.part(frame, shade=SH)
    p.part(lambda q: q.rect(7.5, 7.5, 17, 27, "#2e6f8a"), outline=mix(CORAL, PLUM, 0.35))
    # slats, tilted
    for k in range(6):
        y = 8 + k * 4.5
        p.part(lambda q, y=y: q.poly([(8, y + 1), (24, y), (24, y + 2.6), (8, y + 3.6)], SEA), shade=SH1)
        p.line(8.5, y + 1.2, 23.5, y + 0.3, SEA_LT, 0.5, cap=False)
    # a handle at the bottom
    p.part(lambda q: q.polyline([(13, 37), (13, 38.6), (19, 38.6), (19, 37)], LEMON, 1.2))
    # bubbles
    for x, y, r in ((28.5, 14, 1.2), (29.5, 19, 0.8), (2.6, 28, 1.0)):
        p.ring(x, y, r, 0.5, SEA_LT)
    return settled(g)
