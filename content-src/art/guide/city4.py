"""Dozodov Ozez pictures: the gum box icon of the HUD and four pieces of the stage 4-2 arcade,
garden and canal (a mirror, the prism balloon, the water balloon and the left half of the canal
bridge). Sizes are in stage units; the pictures are drawn at a quarter of their pixel size."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY,
                 canvas, rrect, sparkle, rivets, mix)


def gum_icon():
    """96 x 96 (24 x 24 units, drawn 24 x 24 in the HUD): a pink gum bubble blown from a stick of
    gum in its mint wrapper."""
    g, p = canvas(96, 96)
    # the wrapped stick, lying at the lower left
    def stick(q):
        q.poly([(2.5, 18.5), (12.5, 13), (15, 17.5), (5, 23)], MINT)
    p.part(stick, shade=SH1)
    p.poly([(4.4, 19.4), (12.2, 15.1), (13, 16.6), (5.2, 20.9)], CREAM)
    p.poly([(7.4, 17.9), (9.2, 16.9), (10.1, 18.5), (8.3, 19.5)], PINK)
    # the bubble
    p.part(lambda q: q.circle(13.6, 10.4, 8.0, "#ff8fc4"), shade=dict(SH, depth=2, dark_t=0.2))
    p.ellipse(10.4, 7.4, 2.4, 1.7, CREAM)
    p.circle(13.8, 5.4, 0.9, WHITE)
    p.arc(13.6, 10.4, 5.8, 20, 80, "#ffc4de", 0.8)
    sparkle(p, 21.5, 19.5, 2.0, LEMON)
    return g


def mirror_left():
    """96 x 128 (24 x 32 units): a round mirror in a candy frame on a stand, turned a little to
    the right. The mirror's centre lies at (12, 14) units, where the stage puts the point that the
    light beam meets; the press point (12, 23) is on the stand."""
    g, p = canvas(96, 128)
    # stand: a striped pole on a foot
    p.part(lambda q: q.rect(11, 20, 2, 8.5, CREAM), shade=SH1)
    for y in (21.5, 24, 26.5):
        p.rect(11, y, 2, 1, PINK)
    p.part(lambda q: (rrect(q, 5, 28, 14, 3, 1.2, BERRY), q.rect(8, 27, 8, 1.6, "#d9437f")), shade=SH1)
    # the fork that holds the mirror
    p.part(lambda q: q.polyline([(4.5, 13), (5, 20), (12, 21.5), (19, 20), (19.5, 13)], GOLD, 1.5))
    # frame and glass
    p.part(lambda q: q.ellipse(12, 14, 8.6, 9.6, "#ff9ecb"), shade=SH)
    p.part(lambda q: q.ellipse(12.6, 14, 6.6, 7.6, "#bfe9ff"), outline=BERRY)
    p.poly([(8.5, 10.5), (11, 8), (12.2, 9), (9.6, 11.8)], WHITE)
    p.poly([(9.8, 13.6), (13.8, 9.6), (14.6, 10.6), (10.6, 14.6)], "#e6f7ff")
    p.ellipse(15.5, 18, 2.6, 1.6, "#9ad6f5")
    rivets(p, [(12, 4.8), (12, 23.2), (3.6, 14), (20.4, 14)], LEMON, 0.8)
    sparkle(p, 18.6, 6.4, 1.8, WHITE)
    return g


def prism_balloon():
    """96 x 128 (24 x 32 units): a balloon cut like a crystal, its facets in candy colours, with
    its knot and string below. The light the stage draws crosses it from (4, 10) to (24, 24)."""
    g, p = canvas(96, 128)
    top, mid, low, knot = 2.0, 10.0, 17.0, 25.0
    pts = [(12, top), (20, 6), (22, mid), (20.5, low), (12, knot), (3.5, low), (2, mid), (4, 6)]
    p.part(lambda q: q.poly(pts, "#d9c8ff"))
    facets = [
        ([(12, top), (20, 6), (14.5, mid)], "#c3f3ff"),
        ([(12, top), (14.5, mid), (9.5, mid), (4, 6)], "#ffffff"),
        ([(4, 6), (9.5, mid), (2, mid)], "#ffd6ea"),
        ([(20, 6), (22, mid), (14.5, mid)], "#a8e3ff"),
        ([(2, mid), (9.5, mid), (8.5, low), (3.5, low)], "#ffb3d1"),
        ([(9.5, mid), (14.5, mid), (15.5, low), (8.5, low)], "#fff2a8"),
        ([(14.5, mid), (22, mid), (20.5, low), (15.5, low)], "#9fe8d0"),
        ([(3.5, low), (8.5, low), (12, knot)], "#e7a0d8"),
        ([(8.5, low), (15.5, low), (12, knot)], "#c9b6f0"),
        ([(15.5, low), (20.5, low), (12, knot)], "#8fc8f0"),
    ]
    lay = p.layer()
    for pts_, c in facets:
        lay.poly(pts_, c)
    p.g.paste(lay.g.outlined(PLUM))
    for a, b in (((12, top), (14.5, mid)), ((12, top), (9.5, mid)), ((2, mid), (22, mid)), ((3.5, low), (20.5, low)),
                 ((9.5, mid), (8.5, low)), ((14.5, mid), (15.5, low)), ((8.5, low), (12, knot)), ((15.5, low), (12, knot)),
                 ((4, 6), (9.5, mid)), ((20, 6), (14.5, mid))):
        p.line(a[0], a[1], b[0], b[1], "#8a6fb8", 0.45, cap=False)
    # knot and string
    p.part(lambda q: q.poly([(10.5, 27), (13.5, 27), (12, 25)], "#c9b6f0"))
    p.polyline([(12, 27.5), (11, 29), (12.6, 30.5), (12, 31.4)], PLUM, 0.6)
    sparkle(p, 7, 5.5, 1.6, WHITE)
    sparkle(p, 19.5, 14, 1.1, WHITE)
    return g


def water_balloon():
    """60 x 80 (15 x 20 units, the 3 x 4 of its drops): a round balloon of water with a wave in
    it and its knot, in pale colours that the stage tints blue."""
    g, p = canvas(60, 80)
    p.part(lambda q: q.blob([(7.5, 1.5), (13, 5), (13.4, 10), (10.5, 15), (7.5, 16.2), (4.5, 15), (1.6, 10),
                             (2, 5)], "#eaf8ff", tension=0.5, steps=6))
    # the water inside, with a wave on top
    lay = p.layer()
    lay.blob([(7.5, 1.5), (13, 5), (13.4, 10), (10.5, 15), (7.5, 16.2), (4.5, 15), (1.6, 10), (2, 5)], "#9ed8f6",
             tension=0.5, steps=6)
    water = lay.g
    for x, y, c in list(water.cells()):
        yy = (y + 0.5) / 2.0  # grid rows to units
        wave = 8.0 + 0.8 * math.sin((x + 0.5) / 2.0 * 1.3)
        if yy < wave:
            water.erase(x, y)
        elif yy < wave + 0.6:
            water.put(x, y, (255, 255, 255, 255))
    p.g.paste(water)
    p.ellipse(5, 5.2, 1.6, 2.2, WHITE)
    p.circle(9.5, 12.5, 0.8, "#d4f1ff")
    p.part(lambda q: q.poly([(6.2, 18.4), (8.8, 18.4), (7.5, 16.4)], "#bfe9ff"))
    return g


def bridge_left():
    """400 x 176 (100 x 44 units): the left half of the canal drawbridge. The stage lays a deck
    rising to the right over it, its top from (1, 35) to (99, 2) and its underside from (1, 41)
    to (99, 8), and turns the half about its hinge at (8, 33); a lattice girder hangs under the
    deck."""
    g, p = canvas(400, 176)
    w, h = 100.0, 44.0

    def deck_y(x, off):
        # top of the deck at off 0, its underside at off 6
        return (h - 9 + off) + (x - 1) * ((2 + off) - (h - 9 + off)) / (w - 2)

    # the lattice girder: a bottom chord 7 units under the deck, struts between
    def girder(q):
        bottom = [(x, deck_y(x, 13)) for x in (4, 98)]
        q.line(bottom[0][0], bottom[0][1], bottom[1][0], bottom[1][1], "#c9b6f0", 2.0)
        xs = [4 + k * 9.4 for k in range(11)]
        for k, x in enumerate(xs):
            q.line(x, deck_y(x, 6), x, deck_y(x, 13), "#c9b6f0", 1.4)
            if k + 1 < len(xs):
                x2 = xs[k + 1]
                if k % 2 == 0:
                    q.line(x, deck_y(x, 6.5), x2, deck_y(x2, 12.5), "#c9b6f0", 1.2)
                else:
                    q.line(x, deck_y(x, 12.5), x2, deck_y(x2, 6.5), "#c9b6f0", 1.2)
    p.part(girder, shade=SH1)
    # the deck: wafer planks with a pink trim
    def deck(q):
        q.poly([(1, deck_y(1, 0)), (99, deck_y(99, 0)), (99, deck_y(99, 6)), (1, deck_y(1, 6))], "#f2c27f")
    p.part(deck, shade=SH1)
    for k in range(1, 14):
        x = 1 + k * 7.5
        p.line(x, deck_y(x, 0.6), x, deck_y(x, 3.8), "#d9964f", 0.6, cap=False)
    p.polyline([(1.5, deck_y(1.5, 4.6)), (98.5, deck_y(98.5, 4.6))], PINK, 1.4)
    p.polyline([(2, deck_y(2, 0.7)), (98, deck_y(98, 0.7))], CREAM, 0.6)
    # candy lamps on the girder's bottom chord
    for x in (36, 72):
        p.part(lambda q, x=x: q.circle(x, deck_y(x, 13.5) + 1.6, 1.6, LEMON))
    # the hinge wheel at (8, 33)
    p.part(lambda q: q.circle(8, 33, 5, "#ff86bb"), shade=SH1)
    p.ring(8, 33, 3, 1, BERRY)
    p.circle(8, 33, 1.2, GOLD)
    for a in range(0, 360, 90):
        r = math.radians(a + 45)
        p.circle(8 + 3 * math.cos(r), 33 + 3 * math.sin(r), 0.5, CREAM)
    # a pink cap on the raised end
    p.part(lambda q: q.poly([(96, deck_y(96, -0.2)), (99.2, deck_y(99.2, -0.2)), (99.2, deck_y(99.2, 6.2)),
                             (96, deck_y(96, 6.2))], PINK), shade=SH1)
    return g
