"""Zovodo Zuvez pictures (world 5, the snowy sorbet peaks): the sled, the windbreak, the heat
lens and the plaque of wind notes. Objects stand on their bottom centre; sizes in stage units."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY, ICE,
                 canvas, rrect, star, sparkle, rivets, snow_cap, settled, mix)

SORBET = "#ff9ec4"
BERRY_ICE = "#b98ae0"
FROST = "#bfe6ff"


def snowflake(p, cx, cy, r, c, w=0.6):
    for a in range(0, 180, 60):
        t = math.radians(a + 90)
        dx, dy = r * math.cos(t), r * math.sin(t)
        p.line(cx - dx, cy - dy, cx + dx, cy + dy, c, w, cap=False)
        for s in (-1, 1):
            bx, by = cx + s * dx * 0.6, cy + s * dy * 0.6
            for b in (-1, 1):
                tb = t + b * math.radians(45)
                p.line(bx, by, bx - s * 0.35 * r * math.cos(tb), by - s * 0.35 * r * math.sin(tb), c, w * 0.8, cap=False)


def sled():
    """160 x 96 (40 x 24 units): a sled of wafer slats on curled candy-stick runners, with a
    pull rope."""
    g, p = canvas(160, 96)
    # runners: a pink-and-cream candy stick curling up at the front (right)
    def runners(q):
        pts = [(4, 20.5), (30, 20.5), (34.2, 19.6), (36.8, 17), (37, 13.8), (35, 11.8), (32.6, 12.2), (31.8, 14.2),
               (33.2, 15.6)]
        q.polyline(pts, SORBET, 2.6)
    p.part(runners, shade=SH1)
    for k in range(9):
        x = 6 + k * 3.2
        p.line(x, 19.4, x + 1.4, 21.6, CREAM, 0.9, cap=False)
    for a in (40, 100, 160, 230):
        t = math.radians(a - 90)
        x, y = 34.2 + 2.6 * math.sin(t + 1.6), 15.4 - 2.6 * math.cos(t + 1.6)
        p.circle(x, y, 0.6, CREAM)
    # struts
    for x in (9, 19, 29):
        p.part(lambda q, x=x: q.rect(x, 14.5, 2, 5.5, "#d9964f"))
    # the seat of slats
    def seat(q):
        rrect(q, 3, 10.5, 30, 4.4, 1.2, "#f2c27f")
        q.rect(29, 8.2, 4.5, 3.2, "#f2c27f")
    p.part(seat, shade=SH1)
    for x in (9.5, 16, 22.5):
        p.line(x, 11, x, 14.4, "#c9803f", 0.5, cap=False)
    p.rect(4, 11.2, 25, 0.8, CREAM)
    # a red-berry cushion and the rope
    p.part(lambda q: rrect(q, 6, 7.8, 12, 3.4, 1.4, "#ff7fa8"), shade=SH1)
    p.rect(7, 8.4, 4, 0.8, "#ffc4de")
    p.polyline([(33.5, 9), (36, 7.5), (37.8, 9.4), (38.6, 12)], "#c47a9a", 0.7)
    # snow on the seat and sparkle
    snow_cap(p, 20, 28, 10.6, 1.6, WHITE, seed=1)
    sparkle(p, 24, 4, 1.6, WHITE)
    return settled(g)


def windbreak():
    """128 x 192 (32 x 48 units): a tall screen of painted planks between two posts, a snowflake
    on it and snow on its top, on a heavy foot."""
    g, p = canvas(128, 192)
    for x in (3, 26):
        p.part(lambda q, x=x: q.rect(x, 6, 3, 38, "#a8694c"), shade=SH1)
        p.part(lambda q, x=x: q.circle(x + 1.5, 6, 2.1, SORBET), shade=SH1)
    def planks(q):
        for k in range(6):
            y = 9 + k * 5.4
            q.rect(6, y, 20, 4.8, MINT if k % 2 == 0 else "#b8f6e0")
    p.part(planks, shade=SH1)
    for k in range(6):
        y = 9 + k * 5.4
        p.rect(7, y + 0.4, 18, 0.6, "#e6fff6")
        p.circle(8, y + 2.4, 0.5, MINT_DK)
        p.circle(24, y + 2.4, 0.5, MINT_DK)
    # the emblem: a snowflake in a berry disc
    p.part(lambda q: q.circle(16, 25, 6.5, BERRY_ICE), shade=SH1)
    snowflake(p, 16, 25, 5, WHITE, 0.9)
    # the foot
    p.part(lambda q: rrect(q, 1, 42, 30, 4.5, 1.5, "#7d4a3a"), shade=SH1)
    p.rect(2, 42.6, 28, 0.8, "#a8694c")
    snow_cap(p, 3.5, 28.5, 8.2, 2.6, WHITE, seed=2)
    snow_cap(p, 2, 30, 42.2, 1.8, WHITE, seed=5)
    return settled(g)


def lens():
    """128 x 160 (32 x 40 units): a great burning lens in a lemon ring, held in a fork on a
    tripod, with a spark of gathered sunlight."""
    g, p = canvas(128, 160)
    # tripod
    def tripod(q):
        q.line(16, 26, 6, 38.5, "#a8694c", 1.6)
        q.line(16, 26, 26, 38.5, "#a8694c", 1.6)
        q.line(16, 26, 16, 39, "#c98c62", 1.6)
    p.part(tripod, shade=SH1)
    p.part(lambda q: q.circle(16, 26, 2.2, GOLD), shade=SH1)
    # fork
    p.part(lambda q: q.polyline([(4, 14), (4.5, 22), (16, 25), (27.5, 22), (28, 14)], GOLD, 1.6))
    # the lens
    p.part(lambda q: q.circle(16, 14, 11.2, "#ffd84a"), shade=SH)
    p.part(lambda q: q.circle(16, 14, 8.8, "#dff6ff"), outline="#e0a030")
    p.ellipse(16, 14, 8.8, 8.8, "#dff6ff")
    # a warm glow gathered in the middle
    for r, c in ((6, "#fff4c2"), (3.6, "#ffe27a"), (1.8, "#ffb04a")):
        p.circle(17, 15, r, c)
    p.poly([(9.6, 10.4), (13, 7.4), (14.2, 8.6), (10.8, 11.6)], WHITE)
    p.poly([(11.2, 13), (13.4, 11), (14, 11.8), (11.8, 13.8)], WHITE)
    rivets(p, [(16, 3.6), (5.6, 14), (26.4, 14), (16, 24.4)], CREAM, 0.7)
    # the hot spot it throws
    sparkle(p, 27, 31, 2.6, "#ffb04a")
    sparkle(p, 27, 31, 1.4, LEMON)
    snow_cap(p, 10.5, 21.5, 3.2, 1.6, WHITE, seed=3)
    return settled(g)


def note(p, cx, cy, c, flag=True):
    """A musical note: its head at (cx, cy), its stem up."""
    def d(q):
        q.ellipse(cx, cy, 2.2, 1.6, c)
        q.rect(cx + 1.2, cy - 7, 1, 7, c)
        if flag:
            q.poly([(cx + 2.2, cy - 7), (cx + 4.6, cy - 4.6), (cx + 4, cy - 3.6), (cx + 2.2, cy - 5.2)], c)
    p.part(d)


def note_plaque():
    """160 x 112 (40 x 28 units): an ice plaque on two posts showing three notes in order, pink,
    mint and lemon, with arrows between them."""
    g, p = canvas(160, 112)
    for x in (8, 30):
        p.part(lambda q, x=x: q.rect(x, 18, 2.4, 9.5, "#a8694c"), shade=SH1)
    def plaque(q):
        rrect(q, 1.5, 3, 37, 17, 3, "#b8dcff")
    p.part(plaque, shade=SH)
    p.part(lambda q: rrect(q, 3.6, 5.2, 32.8, 12.6, 2, "#e6f5ff"), outline="#7fa8d8")
    for x, c, fl in ((10, "#ff6fa8", True), (20, "#3fcf9f", False), (30, "#ffb938", True)):
        note(p, x - 1.5, 14.6, c, fl)
    for x in (13.5, 23.5):
        p.poly([(x, 10.4), (x + 2.2, 11.6), (x, 12.8)], "#7fa8d8")
        p.rect(x - 1.6, 11.2, 1.8, 0.8, "#7fa8d8")
    rivets(p, [(4, 5.4), (36, 5.4), (4, 17.6), (36, 17.6)], CREAM, 0.6)
    snow_cap(p, 3, 37, 3.4, 2.2, WHITE, seed=4)
    return settled(g)
