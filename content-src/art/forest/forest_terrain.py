"""Terrain bands of the Candy Forest materials.

Each picture is one column of ground: a cap at the top (the surface) and a body band further down
that the terrain painter repeats downward; both also repeat sideways, column after column, so
every shape that crosses an edge is drawn again on the other side.

- "cake" (terrain_cake_r1): 128 x 118 units; the cap is the top 24 rows (squeezed into at most 9
  units when drawn, so it is made of broad bands), the body rows 30-117 (88 rows) repeat.
- every other material: 32 x 60 units; the cap is rows 0-13, the body rows 20-59 (40 rows)."""
import math

from forest_kit import (Grid, Pen, PLUM, CREAM, WHITE, mix, rgba, alpha, Lcg, SH1, SOFT, ROSE, LEMON, MINT, SKYBLUE,
                        SPONGE, SPONGE_DK, SPONGE_LT, FROST, FROST_DK, JAM, COCOA, COCOA_DK, WAFER, WAFER_DK,
                        WAFER_LT, BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK, SOUR, SOUR_DK, SOUR_LT, ACID, SOUR_LEMON,
                        SOUR_MOSS, SOUR_NIGHT, SOUR_STONE, SOUR_STONE_DK, SOUR_STONE_LT, NIGHT, NIGHT_DK, GLOW,
                        sprinkles)


def tile(w, h, draw):
    """A w x h grid whose content repeats both ways: draw(pen) runs nine times, moved by whole
    tiles, so shapes cut by an edge continue on the opposite one."""
    g = Grid(w, h)
    for dy in (-h, 0, h):
        for dx in (-w, 0, w):
            draw(Pen(g).moved(dx, dy))
    return g


def column(w, h, cap_rows, body_top, body_rows, body_draw, cap_draw):
    """A terrain column: the body tile repeated from above the picture down to its bottom (it
    also fills the unused rows between cap and body), the cap drawn over the top."""
    g = Grid(w, h)
    body = tile(w, body_rows, body_draw)
    y = body_top
    while y > 0:
        y -= body_rows
    while y < h:
        g.paste(body, 0, y)
        y += body_rows
    cap = Grid(w, cap_rows + 4)
    for dx in (-w, 0, w):
        cap_draw(Pen(cap).moved(dx, 0))
    g.paste(cap)
    return g


def speckle(p, w, h, n, seed, cols, size=1):
    rnd = Lcg(seed)
    for i in range(n):
        p.rect(int(rnd.range(0, w)), int(rnd.range(0, h)), size, size, cols[i % len(cols)])


# -- cake -----------------------------------------------------------------------------------------

def terrain_cake_r1():
    """512 x 472: layered sponge cake under pink frosting. The cap (24 rows drawn into 9 units):
    a cream rim, a thick pink frosting with round drips, sprinkles, then sponge. The body (88
    rows): sponge layers parted by cream and jam, a chocolate band, little sponge holes."""
    w = 128

    def body(p):
        p.rect(0, 0, w, 88, SPONGE)
        for y0, hh in ((0, 24), (30, 22), (58, 24)):
            p.rect(0, y0 + hh - 3, w, 3, SPONGE_DK)
            p.rect(0, y0, w, 2, SPONGE_LT)
        # cream and jam between the layers
        p.rect(0, 24, w, 4, CREAM)
        p.rect(0, 28, w, 2, JAM)
        p.rect(0, 52, w, 6, COCOA)
        p.rect(0, 52, w, 1, mix(COCOA, CREAM, 0.35))
        p.rect(0, 57, w, 1, COCOA_DK)
        p.rect(0, 82, w, 4, CREAM)
        p.rect(0, 86, w, 2, mix(FROST, JAM, 0.3))
        # jam oozing into the layers
        rnd = Lcg(11)
        for i in range(9):
            x = rnd.range(0, w)
            p.rect(x, 30, 2, rnd.range(1, 4), JAM)
            p.rect(x + 30, 88, 2, rnd.range(1, 3), mix(FROST, JAM, 0.3))
        # sponge holes
        rnd = Lcg(5)
        for i in range(40):
            x, y = rnd.range(0, w), rnd.pick((4, 8, 12, 16, 36, 40, 44, 62, 66, 70, 74))
            p.rect(int(x), y + int(rnd.range(0, 3)), 2, 1, SPONGE_DK)
            p.rect(int(x), y + 1 + int(rnd.range(0, 3)), 1, 1, mix(SPONGE, CREAM, 0.4))

    def cap(p):
        p.rect(0, 0, w, 28, SPONGE)
        p.rect(0, 0, w, 15, FROST)
        p.rect(0, 0, w, 3, CREAM)
        p.rect(0, 3, w, 2, mix(FROST, CREAM, 0.45))
        p.rect(0, 13, w, 2, FROST_DK)
        # drips: wide and round, so they survive the squeeze
        x = 2
        k = 0
        while x < w:
            dw = 7 + (k * 5) % 6
            dl = 4 + (k * 7) % 5
            p.rect(x, 14, dw, dl, FROST)
            p.ellipse(x + dw / 2, 14 + dl, dw / 2, 2.5, FROST)
            p.rect(x + dw - 2, 15, 2, dl, FROST_DK)
            x += dw + 5 + (k * 3) % 5
            k += 1
        rnd = Lcg(2)
        cols = (CREAM, LEMON, MINT, SKYBLUE, WHITE)
        for i in range(22):
            x = rnd.range(0, w)
            y = rnd.range(5, 11)
            p.rect(int(x), int(y), 3, 2, cols[i % len(cols)])
        p.rect(0, 24, w, 2, SPONGE_LT)

    return column(w, 118, 24, 30, 88, body, cap)


# -- wafer ----------------------------------------------------------------------------------------

def terrain_wafer():
    """128 x 240: stacked wafer sheets with a cross-hatched grid, parted by cream fillings; the
    cap is a crisp wafer top with a cream lip (drawn stretched 1.5 times sideways)."""
    w = 32

    def sheet(p, y0, hh):
        p.rect(0, y0, w, hh, WAFER)
        for x in range(0, w, 4):
            p.rect(x, y0, 1, hh, WAFER_DK)
        for y in range(y0 + 2, y0 + hh, 4):
            p.rect(0, y, w, 1, WAFER_DK)
        for x in range(2, w, 4):
            for y in range(y0, y0 + hh - 1, 4):
                p.rect(x, y, 1, 1, WAFER_LT)

    def body(p):
        for y0 in (0, 20):
            sheet(p, y0, 16)
            p.rect(0, y0 + 16, w, 4, CREAM)
            p.rect(0, y0 + 19, w, 1, mix(CREAM, WAFER_DK, 0.4))

    def cap(p):
        p.rect(0, 0, w, 18, WAFER)
        p.rect(0, 0, w, 2, CREAM)
        p.rect(0, 2, w, 1, WAFER_LT)
        sheet(p, 3, 8)
        p.rect(0, 11, w, 3, CREAM)
        p.rect(0, 13, w, 1, mix(CREAM, WAFER_DK, 0.4))
        for x in (3, 13, 22, 29):
            p.rect(x, 0, 2, 1, WHITE)

    return column(w, 60, 14, 20, 40, body, cap)


# -- bark, sweet, sour and night ----------------------------------------------------------------------

def bark_column(col, dark, lit, moss, moss_dk, moss_lt, knot, seed, vein=None, blooms=None):
    w = 32

    def body(p):
        p.rect(0, 0, w, 40, col)
        rnd = Lcg(seed)
        for i in range(5):
            x = 3 + i * 6.5 + rnd.range(-1, 1)
            pts = [(x + math.sin(y * 0.16 * math.pi + i) * 1.2, y) for y in range(-2, 43, 3)]
            p.polyline(pts, dark, 1.2)
            p.polyline([(a + 1.3, b) for a, b in pts], lit, 0.6)
        p.ellipse(10, 14, 3.2, 2.2, dark)
        p.ellipse(10, 14, 1.6, 1.0, knot)
        p.ellipse(24, 31, 2.6, 1.8, dark)
        p.ellipse(24, 31, 1.2, 0.8, knot)
        if vein:
            p.polyline([(18, -1), (17, 8), (19, 16), (18, 26), (20, 34), (18, 41)], vein, 1.0)

    def cap(p):
        p.rect(0, 0, w, 18, col)
        for x0 in range(0, w, 8):
            p.rect(x0 + 2, 6, 1, 12, dark)
            p.rect(x0 + 6, 9, 1, 9, dark)
        p.rect(0, 0, w, 6, moss)
        p.rect(0, 0, w, 1, moss_lt)
        # moss hanging over the bark edge
        for i, x in enumerate(range(0, w, 4)):
            ln = (2, 4, 3, 5, 2, 3, 4, 3)[i % 8]
            p.rect(x, 6, 3, ln, moss)
            p.rect(x + 2, 6, 1, ln, moss_dk)
            p.rect(x, 5 + ln, 3, 1, moss_dk)
        for x in (5, 14, 21, 28):
            p.rect(x, 1, 1, 1, moss_lt)
        if blooms:
            for x, c in zip((4, 17, 26), blooms):
                p.rect(x, 2, 2, 2, c)
        p.rect(0, 12, w, 2, dark)

    return column(w, 60, 14, 20, 40, body, cap)


def terrain_bark():
    """128 x 240: candy bark with wavy grooves and knots under a mint moss cap dotted with tiny
    sugar blossoms."""
    return bark_column(BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK, "#d9ffe8", "#5c3428", 3, blooms=(ROSE, LEMON, CREAM))


def terrain_sour_bark():
    """128 x 240: the same bark in the sour layer: mossy dark bark with glowing lime veins under
    an acid moss cap."""
    return bark_column(SOUR_MOSS, SOUR_NIGHT, "#4f6e4e", SOUR, SOUR_DK, SOUR_LT, "#1a241c", 7, vein=ACID,
                       blooms=(SOUR_LEMON, ACID, SOUR_LEMON))


def terrain_bark_night():
    """128 x 240: the bark at night: violet-brown bark under blue moss with moonlit dew."""
    return bark_column("#6a4a6e", "#462f4e", "#8a6a8e", "#6f8fd8", "#4a5fa8", "#c4d4ff", "#2e1e36", 13,
                       blooms=(LILAC_NIGHT, GLOW, "#c4d4ff"))


LILAC_NIGHT = "#d9c4ff"


def terrain_sour_stone():
    """128 x 240: sour stone: grey-green blocks with lime cracks under a tuft of acid moss."""
    w = 32

    def body(p):
        p.rect(0, 0, w, 40, SOUR_STONE)
        for r in range(2):
            y = r * 20
            p.rect(0, y, w, 1, SOUR_STONE_DK)
            off = 8 if r else 0
            for x in range(off, w + 16, 16):
                p.rect(x % w, y, 1, 20, SOUR_STONE_DK)
                p.rect((x + 2) % w, y + 2, 6, 1, SOUR_STONE_LT)
                p.rect((x + 14) % w, y + 4, 1, 14, mix(SOUR_STONE, SOUR_STONE_DK, 0.5))
        p.polyline([(5, 4), (7, 9), (6, 13), (9, 17)], ACID, 0.8)
        p.polyline([(22, 24), (24, 28), (23, 33)], ACID, 0.8)
        speckle(p, w, 40, 14, 9, (SOUR_STONE_LT, SOUR_STONE_DK))

    def cap(p):
        p.rect(0, 0, w, 18, SOUR_STONE)
        p.rect(0, 3, w, 1, SOUR_STONE_LT)
        p.rect(0, 13, w, 1, SOUR_STONE_DK)
        for x in range(0, w, 11):
            p.rect(x, 4, 1, 9, SOUR_STONE_DK)
        p.rect(0, 0, w, 3, SOUR)
        p.rect(0, 0, w, 1, SOUR_LT)
        for i, x in enumerate(range(1, w, 5)):
            ln = (2, 3, 1, 4, 2, 3, 2)[i % 7]
            p.rect(x, 3, 2, ln, SOUR)
            p.rect(x, 2 + ln, 2, 1, SOUR_DK)
        for x in (6, 19, 27):
            p.rect(x, 7, 2, 2, ACID)
    return column(w, 60, 14, 20, 40, body, cap)


def terrain_cake_night():
    """128 x 240: the cake at night: lavender sponge and blackberry cream under a moonlit violet
    frosting."""
    w = 32
    sp, sp_dk, sp_lt = "#9a7ab8", "#72568f", "#b99ad6"

    def body(p):
        p.rect(0, 0, w, 40, sp)
        p.rect(0, 0, w, 1, sp_lt)
        p.rect(0, 16, w, 3, "#e8dcff")
        p.rect(0, 19, w, 2, "#5a3a7a")
        p.rect(0, 36, w, 4, "#5a3a7a")
        p.rect(0, 36, w, 1, "#7a5a9a")
        speckle(p, w, 14, 10, 4, (sp_dk, sp_lt))
        rnd = Lcg(8)
        for i in range(8):
            p.rect(int(rnd.range(0, w)), int(rnd.range(22, 34)), 2, 1, sp_dk)

    def cap(p):
        p.rect(0, 0, w, 18, sp)
        p.rect(0, 0, w, 8, "#6a4aa0")
        p.rect(0, 0, w, 2, "#c8b8ff")
        x, k = 0, 0
        while x < w:
            dw, dl = 4 + k % 2, 3 + (k * 3) % 4
            p.rect(x, 8, dw, dl, "#6a4aa0")
            p.rect(x + dw - 1, 8, 1, dl, "#4a3080")
            x += dw + 3
            k += 1
        for x, c in ((4, GLOW), (12, "#c4d4ff"), (21, "#ffb3d9"), (28, GLOW)):
            p.rect(x, 3, 2, 1, c)
        p.rect(0, 16, w, 1, sp_lt)
    return column(w, 60, 14, 20, 40, body, cap)


def terrain_bowl():
    """128 x 240: the wall of the great bonbon bowl round the pool: teal candy glaze with pink
    polka dots under a rolled pink rim."""
    w = 32
    glaze, glaze_dk, glaze_lt = "#5fb8c9", "#3f8a9e", "#9fe6ef"

    def body(p):
        p.rect(0, 0, w, 40, glaze)
        for k, (x, y) in enumerate(((5, 6), (21, 12), (13, 24), (28, 32), (2, 34))):
            p.circle(x, y, 2.6, "#ff9ecb")
            p.rect(x - 1, y - 2, 1, 1, "#ffd6ea")
        for x in range(0, w, 8):
            p.rect(x + 3, 0, 1, 40, glaze_lt if x % 16 else glaze_dk)

    def cap(p):
        p.rect(0, 0, w, 18, glaze)
        p.rect(0, 0, w, 7, "#ff8fbd")
        p.rect(0, 0, w, 2, "#ffd0e6")
        p.rect(0, 5, w, 2, "#d95a94")
        for x in range(2, w, 6):
            p.rect(x, 2, 2, 1, WHITE)
        p.rect(0, 7, w, 2, glaze_dk)
        for x in range(0, w, 8):
            p.rect(x + 3, 9, 1, 9, glaze_lt)
    return column(w, 60, 14, 20, 40, body, cap)


PICTURES = {
    "terrain_cake_r1": terrain_cake_r1,
    "terrain_wafer": terrain_wafer,
    "terrain_bark": terrain_bark,
    "terrain_sour_bark": terrain_sour_bark,
    "terrain_sour_stone": terrain_sour_stone,
    "terrain_cake_night": terrain_cake_night,
    "terrain_bowl": terrain_bowl,
    "terrain_bark_night": terrain_bark_night,
}
