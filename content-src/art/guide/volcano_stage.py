"""The stage pieces of the caramel volcano (world 8) that the guide cards do not supply: the
ground tile, the steam valve and its plume, a pipe, the bellows, the caramel gate, the chain, the
marker of a gauge, and the three background layers. Sizes in stage units; background layers use
art pixels of 4 x 4."""
import math

from kit import SH, SH1, CREAM, WHITE, GOLD, canvas, rrect, rivets, settled, mix
from peaks_stage import _rand, _sky, _ridge
from pix import bands, alpha, rgba

CARAMEL, CARAMEL_DK, CARAMEL_LT = "#d98a3a", "#9a5a2a", "#f6c27a"
TOFFEE = "#7a4a3a"
COPPER, COPPER_DK = "#e0875a", "#a8583a"
STEAM = "#fff4e8"
LAVA = "#ff8a4a"


def caramel_ground():
    """128 x 360 (32 x 90 units), opaque and seamless along x: a crust of set caramel over layers
    of toffee and chocolate, with bubbles of sugar."""
    g, p = canvas(128, 360, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#f0b060", "#d98a3a", "#b86e34", "#8a5232", "#6a3e30"])
    k = 7
    for i in range(14):
        k = _rand(k)
        x, y = (k % 30) + 1, 14 + (k >> 6) % 72
        p.circle(x, y, 1.0 + (k >> 3) % 2 * 0.5, "#5a3028" if i % 2 else "#ffd8a0")
    for y in (34, 58):
        for x in range(0, 32, 2):
            g.put(x, y + (x // 2) % 2, rgba("#9a5a3a"))
    p.rect(0, 0, 32, 6, CARAMEL_LT)
    for x in range(0, 32):
        d = 6 + 1.5 * (1 + math.sin(x * 2 * math.pi / 16))
        p.rect(x, 5, 1, d - 5, CARAMEL_LT)
    p.rect(0, 0, 32, 1, "#fff0c8")
    for x in range(0, 32, 4):
        p.rect(x + 1, 2, 2, 1, WHITE)
    return g


def caramel_ground_deep():
    """128 x 360 (32 x 90 units), opaque and seamless along x and y: the toffee and chocolate
    under a raised crust, with bubbles of sugar (the tile below caramel_ground)."""
    g, p = canvas(128, 360, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#8a5232", "#7a4834", "#6a3e30", "#7a4834", "#8a5232"])
    k = 11
    for i in range(12):
        k = _rand(k)
        x, y = (k % 30) + 1, 6 + (k >> 6) % 78
        p.circle(x, y, 1.0 + (k >> 3) % 2 * 0.5, "#5a3028" if i % 2 else "#c8884a")
    for y in (22, 52, 80):
        for x in range(0, 32, 2):
            g.put(x, y + (x // 2) % 2, rgba("#9a5a3a"))
    return g


def steam_valve():
    """64 x 96 (16 x 24 units): a steam valve, a copper wheel on a stubby pipe."""
    g, p = canvas(64, 96)
    p.part(lambda q: rrect(q, 4, 12, 8, 12, 1.5, COPPER_DK), shade=SH1)
    p.part(lambda q: q.ring(8, 8, 6, 1.6, COPPER), shade=SH1)
    for a in (0, 60, 120):
        t = math.radians(a)
        p.line(8 - 5 * math.cos(t), 8 - 5 * math.sin(t), 8 + 5 * math.cos(t), 8 + 5 * math.sin(t), COPPER, 0.9)
    p.circle(8, 8, 1.6, GOLD)
    rivets(p, [(6, 20), (10, 20)], CREAM, 0.5)
    return settled(g)


def plume():
    """64 x 128 (16 x 32 units): a puff of steam rising from a valve."""
    g, p = canvas(64, 128)
    for k, (x, y, r) in enumerate(((8, 27, 5), (6, 20, 5.5), (10, 13, 5), (7, 6, 4.5))):
        p.circle(x, y, r, alpha(STEAM, 0.85 - 0.12 * k))
        p.circle(x - 1.5, y - 1.5, r * 0.45, alpha(WHITE, 0.8))
    return g


def pipe():
    """128 x 32 (32 x 8 units): a length of copper pipe with two collars."""
    g, p = canvas(128, 32)
    p.part(lambda q: q.rect(0, 2, 32, 4, COPPER), shade=SH1)
    p.rect(0, 2.5, 32, 0.8, alpha(WHITE, 0.5))
    for x in (3, 27):
        p.part(lambda q, x=x: rrect(q, x, 1, 2.5, 6, 0.8, COPPER_DK), shade=SH1)
    return g


def bellows():
    """128 x 96 (32 x 24 units): the steam bellows, a pleated caramel bag between two boards."""
    g, p = canvas(128, 96)
    p.part(lambda q: rrect(q, 1, 0.5, 30, 3, 1, TOFFEE), shade=SH1)
    def bag(q):
        for k in range(4):
            q.poly([(3, 3 + k * 4.5), (29, 3 + k * 4.5), (31, 5.2 + k * 4.5), (29, 7.5 + k * 4.5), (3, 7.5 + k * 4.5),
                    (1, 5.2 + k * 4.5)], CARAMEL if k % 2 else CARAMEL_LT)
    p.part(bag, shade=SH)
    p.part(lambda q: rrect(q, 1, 20.5, 30, 3, 1, TOFFEE), shade=SH1)
    rivets(p, [(4, 2), (28, 2), (4, 22), (28, 22)], GOLD, 0.5)
    return settled(g)


def caramel_gate():
    """96 x 320 (24 x 80 units): a column of hardened caramel drips, the closed way."""
    g, p = canvas(96, 320)
    def column(q):
        rrect(q, 3, 0, 18, 80, 4, CARAMEL)
        for k in range(5):
            q.ellipse(12 + (3 if k % 2 else -3), 10 + k * 15, 8, 6, CARAMEL_LT if k % 2 else "#c87a34")
    p.part(column, shade=SH)
    for k in range(5):
        p.circle(8 + (k % 3) * 3, 7 + k * 15, 1.2, alpha(WHITE, 0.7))
    return settled(g)


def chain():
    """12 x 64 (3 x 16 units): a chain of copper links."""
    g, p = canvas(12, 64, cell=1)
    for k in range(4):
        y = k * 4
        p.rect(0.25, y + 0.25, 2.5, 3.5, COPPER_DK)
        p.rect(0.75, y + 0.75, 1.5, 2.5, COPPER if k % 2 else CARAMEL_LT)
        p.rect(1.25, y + 1.25, 0.5, 1.5, COPPER_DK)
    return g


def marker():
    """20 x 32 (5 x 8 units): the needle of a gauge."""
    g, p = canvas(20, 32, cell=1)
    p.poly([(0, 0), (5, 0), (2.5, 8)], TOFFEE)
    p.poly([(1, 0.8), (4, 0.8), (2.5, 5.5)], CREAM)
    return g


def volcano_sky():
    return _sky("#e8786a", "#ffe0b0", False, 17)


def volcano_far():
    """1920 x 1320 (480 x 330 units), seamless along x: two ranges of caramel cones, transparent
    above."""
    g, p = canvas(1920, 1320, cell=4)
    _ridge(g, p, 330, (130, 210), "#c88a78", "#ffd0a0", 13)
    _ridge(g, p, 330, (70, 130), "#a86a5a", "#f0a060", 25)
    return g


def volcano_near():
    """1920 x 900 (480 x 225 units), seamless along x: toffee hills with caramel geysers and sugar
    rocks."""
    g, p = canvas(1920, 900, cell=4)
    for dx in (-480, 0, 480):
        for cx, r in ((80, 100), (250, 85), (420, 115)):
            p.ellipse(cx + dx, 225 + r * 0.35, r * 1.4, r * 0.8, "#e8a070")
    k = 6
    for i in range(8):
        k = _rand(k)
        x = (i * 61 + k % 30) % 480
        h = 26 + (k >> 5) % 26
        base = 205 - (k >> 9) % 30
        for dx in (-480, 0, 480):
            def rock(q, x=x + dx, h=h, base=base):
                q.poly([(x - h * 0.45, base + 6), (x - h * 0.2, base - h), (x + h * 0.25, base - h * 0.8), (x + h * 0.5, base + 6)],
                       "#c87a54" if i % 2 else "#b0644a")
            p.part(rock, shade=SH1, outline=None)
            p.circle(x + dx - h * 0.1, base - h * 0.7, 2, alpha(LAVA, 0.7))
    return g




def caramel_block():
    """128 x 64 (32 x 16 units): a block of set caramel, the cast of the mould."""
    g, p = canvas(128, 64)
    p.part(lambda q: rrect(q, 1, 1, 30, 14, 2.5, CARAMEL), shade=SH)
    p.rect(3, 2.5, 26, 1.5, alpha(WHITE, 0.45))
    for x in (9, 16, 23):
        p.rect(x, 5, 0.8, 8, CARAMEL_DK)
    return settled(g)


def block_socket():
    """160 x 96 (40 x 24 units): a toffee pedestal with a hollow the cast block fits."""
    g, p = canvas(160, 96)
    p.part(lambda q: rrect(q, 1, 6, 38, 18, 2.5, TOFFEE), shade=SH1)
    rrect(p, 4, 4, 32, 8, 1.5, "#4a2a22")
    rivets(p, [(4, 19), (36, 19)], GOLD, 0.6)
    return settled(g)
