"""Zorazez Ozediro pictures (world 8, the caramel foundry of boilers and ovens): the boiler, the
heat gauge, the caramel mould and the plaque of the valve order. Sizes in stage units."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY,
                 CARAMEL, canvas, rrect, star, sparkle, rivets, settled, centred, mix)

COPPER, COPPER_DK, COPPER_LT = "#f0913c", "#c0662a", "#ffb866"
AMBER = "#ffb938"
BRASS = "#ffd36b"
IRON = "#7a5a6a"


def boiler():
    """160 x 192 (40 x 48 units): a round copper boiler with a pressure dial, a chimney puffing
    steam, a glowing firebox door and four stout legs."""
    g, p = canvas(160, 192)
    # steam
    for x, y, r in ((27, 6.5, 3.2), (31, 3.8, 2.6), (24, 3, 2.2)):
        p.part(lambda q, x=x, y=y, r=r: q.circle(x, y, r, "#f4ecff"), outline="#b9a8d8")
    # chimney
    p.part(lambda q: q.rect(24, 8, 5, 9, COPPER_DK), shade=SH1)
    p.part(lambda q: q.rect(23, 8, 7, 2, COPPER), shade=SH1)
    # legs
    for x in (9, 29):
        p.part(lambda q, x=x: q.rect(x, 40, 3, 6.5, IRON), shade=SH1)
    # the body
    def body(q):
        rrect(q, 5, 14, 30, 28, 9, COPPER)
    p.part(body, shade=dict(SH, depth=3, hidepth=2))
    for y in (20, 36):
        p.line(6.2, y, 33.8, y, COPPER_DK, 0.8, cap=False)
    rivets(p, [(8 + k * 4.8, 20) for k in range(6)] + [(8 + k * 4.8, 36) for k in range(6)], COPPER_LT, 0.55)
    # the dial
    p.part(lambda q: q.circle(13.5, 27.5, 5, CREAM), outline=PLUM)
    p.ring(13.5, 27.5, 4.4, 0.7, BRASS)
    for k in range(7):
        t = math.radians(150 + k * 40)
        p.line(13.5 + 2.6 * math.cos(t), 27.5 + 2.6 * math.sin(t), 13.5 + 3.4 * math.cos(t),
               27.5 + 3.4 * math.sin(t), PLUM, 0.45, cap=False)
    p.line(13.5, 27.5, 15.8, 25.2, "#ff5f8f", 0.7)
    p.circle(13.5, 27.5, 0.7, PLUM)
    # the firebox door
    p.part(lambda q: rrect(q, 21, 24, 10, 9, 2.5, IRON), shade=SH1)
    p.rect(22.8, 27.5, 6.4, 3.8, "#ff7a3c")
    p.rect(23.8, 28.8, 4.4, 2.5, AMBER)
    p.rect(25, 29.6, 2, 1.6, LEMON)
    p.line(22.4, 26.2, 29.6, 26.2, "#9a7a8a", 0.6, cap=False)
    # a highlight on the copper
    p.rect(8, 16.5, 8, 1, COPPER_LT)
    p.rect(7, 18, 3, 1, COPPER_LT)
    return settled(g)


def heat_gauge():
    """192 x 48 (48 x 12 units): the foundry's heat gauge, a bar from cold (blue, left) through
    the right heat (mint, middle) to too hot (red, right), in a brass frame; the stage slides its
    marker along it."""
    g, p = canvas(192, 48)
    p.part(lambda q: rrect(q, 1, 1.5, 46, 9, 3, BRASS), shade=SH1)
    p.part(lambda q: rrect(q, 3, 3.4, 42, 5.2, 2, "#5a3a55"), outline=mix(BRASS, PLUM, 0.4))
    zones = (("#8fc8ff", 3.5, 17), ("#8ff0cf", 17, 31), ("#ff7a6a", 31, 44.5))
    lay = p.layer()
    for c, x0, x1 in zones:
        lay.rect(x0, 3.9, x1 - x0, 4.2, c)
    bar = lay.g
    inner = p.layer()
    rrect(inner, 3.5, 3.9, 41, 4.2, 1.6, WHITE)
    for x, y, c in list(bar.cells()):
        if inner.g.get(x, y) is None:
            bar.erase(x, y)
    p.g.paste(bar.shaded(shadow=(0, 1), depth=1, highlight=(0, -1), hidepth=1, dark_t=0.2, light_t=0.45))
    for x in (17, 31):
        p.rect(x - 0.25, 3.6, 0.5, 4.8, "#5a3a55")
    for k in range(1, 12):
        x = 3.5 + k * 41 / 12
        p.rect(x - 0.2, 8.6 if k % 2 else 8.3, 0.4, 1.2 if k % 2 else 1.6, "#a8783a")
    return g


def mold():
    """160 x 112 (40 x 28 units): a caramel mould, a pink tray with three star cavities, two of
    them poured full of shining amber caramel, with handles at its ends."""
    g, p = canvas(160, 112)
    # handles
    for x in (1.5, 33.5):
        p.part(lambda q, x=x: rrect(q, x, 12, 5, 4, 1.6, "#d7cbe3"), shade=SH1)
    # the tray, seen a little from above
    def tray(q):
        q.poly([(5, 8), (35, 8), (37, 21), (3, 21)], "#ff9ecb")
        q.rect(3, 21, 34, 3, "#e2679f")
    p.part(tray, shade=SH)
    p.poly([(6, 9), (34, 9), (34.4, 10), (5.8, 10)], "#ffd0e4")
    for k, (cx, filled) in enumerate(((11, True), (20, True), (29, False))):
        p.part(lambda q, cx=cx: star(q, cx, 15, 4.2, "#b84d7e", inner=0.5), outline="#9a3a68")
        if filled:
            star(p, cx, 15.4, 3.4, AMBER, inner=0.5)
            star(p, cx - 0.4, 14.8, 1.6, "#ffe08a", inner=0.5)
            p.rect(cx - 1.6, 13, 0.8, 0.8, WHITE)
    # a ladle pouring caramel into the last star
    p.part(lambda q: q.line(34, 2.8, 38.6, 1.4, "#b9a8c8", 1.2))
    p.part(lambda q: q.ellipse(31.4, 3.2, 3.4, 2.4, "#b9a8c8", 0, 180), shade=SH1)
    p.poly([(28.4, 3.6), (29.8, 3.6), (29.6, 10.6), (28.8, 10.6)], "#e08a20")
    p.poly([(28.8, 3.6), (29.4, 3.6), (29.3, 10.6), (29.0, 10.6)], "#ffe08a")
    p.ellipse(29.2, 11.2, 1.8, 0.9, AMBER)
    sparkle(p, 35, 4, 1.6, LEMON)
    return settled(g)


def valve_icon(p, cx, cy, c):
    def d(q):
        q.ring(cx, cy, 2.6, 1.0, c)
        q.rect(cx - 3.4, cy - 0.5, 6.8, 1.0, c)
        q.rect(cx - 0.5, cy - 3.4, 1.0, 6.8, c)
    p.part(d)
    p.circle(cx, cy, 0.7, GOLD)


def sequence_plaque():
    """160 x 112 (40 x 28 units): a brass plaque showing the valve order: three valve wheels in
    pink, mint and lemon, each marked with one, two or three dots, with arrows between them."""
    g, p = canvas(160, 112)
    # hanging chains
    for x in (8, 32):
        p.line(x, 1, x, 5, IRON, 0.7)
    p.part(lambda q: rrect(q, 1.5, 4, 37, 20, 3, BRASS), shade=SH)
    p.part(lambda q: rrect(q, 3.8, 6.2, 32.4, 15.6, 2, "#5a3a55"), outline=mix(BRASS, PLUM, 0.45))
    for k, (x, c) in enumerate(((10, "#ff6fa8"), (20, "#3fcf9f"), (30, "#ffd84a"))):
        valve_icon(p, x, 12, c)
        for d in range(k + 1):
            p.circle(x - k * 1.1 + d * 2.2, 18.4, 0.75, CREAM)
    for x in (14.2, 24.2):
        p.poly([(x, 10.8), (x + 1.8, 12), (x, 13.2)], CREAM)
    rivets(p, [(3.6, 5.8), (36.4, 5.8), (3.6, 22.2), (36.4, 22.2)], "#fff0b8", 0.6)
    # a curl of caramel on its top corner
    p.part(lambda q: q.blob([(30, 4.5), (34, 3.2), (37, 4.6), (33.5, 5.8)], AMBER, tension=0.5, steps=4))
    return settled(g)
