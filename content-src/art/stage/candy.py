"""The spinning candy strips: 8 frames of 72 x 64 in a row, one strip per colour. A round sweet in a
twisted wrapper turns about its upright axis; its stripes roll and a glint slides across it.
Art pixels are 2 x 2 sheet pixels (a 36 x 32 grid per frame)."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, mix

COLOURS = {
    # body, stripe, wrapper
    "pink": ("#ff8fcb", "#d9437f", "#ffd0e8"),
    "mint": ("#7bffca", "#2fae86", "#d4fff0"),
    "lemon": ("#fff48b", "#e6a93a", "#fff9d8"),
}

FRAMES, CELL_W, CELL_H = 8, 36, 32


def frame(pen, colour, i):
    body, stripe, wrap = COLOURS[colour]
    th = 2 * math.pi * i / FRAMES
    cs = math.cos(th)
    cx, cy = 18, 16
    rx = 8.5 * (0.82 + 0.18 * abs(cs))
    ry = 8.0
    reach = 6.0 * abs(cs)

    # The wrapper's twisted ends, behind the sweet.
    def ends(q):
        for side in (-1, 1):
            x0 = cx + side * (rx - 1.5)
            x1 = cx + side * (rx + 1.5 + reach)
            q.poly([(x0, cy - 1.8), (x1, cy - 5.5), (x1 - side * 1.2, cy - 2), (x1, cy),
                    (x1 - side * 1.2, cy + 2), (x1, cy + 5.5), (x0, cy + 1.8)], wrap)
            q.rect(min(x0, x0 + side * 2.5), cy - 1.5, 2.5, 3, mix(wrap, body, 0.5))
    if reach > 0.8:
        pen.part(ends, shade=dict(shadow=(0, 1), depth=1, highlight=None, dark_t=0.18))

    # The sweet with its rolling stripes, clipped to the round body.
    lay = pen.layer()
    lay.ellipse(cx, cy, rx, ry, body)
    stripes = pen.layer()
    shift = (i % 4) * 1.25
    for k in range(-4, 5):
        x = cx + k * 5 + shift * 2
        stripes.poly([(x - 0.9, cy - 10), (x + 0.9, cy - 10), (x - 4.1, cy + 10), (x - 5.9, cy + 10)], stripe)
    g = lay.g
    for x, y, c in stripes.g.cells():
        if g.get(x, y) is not None:
            g.put(x, y, c)
    g = g.shaded(shadow=(1, 1), depth=2, highlight=(-1, -1), hidepth=1, dark_t=0.22, light_t=0.5)
    pen.g.paste(g.outlined(PLUM))
    # The glint slides with the turn.
    gx = cx - 3.5 + 3 * math.sin(th)
    pen.rect(gx - 1, cy - 5, 2, 2, WHITE)
    pen.rect(gx + 1, cy - 6, 1, 1, CREAM)
    # Front knot when the sweet faces sideways.
    if abs(cs) < 0.45:
        side = 1 if math.sin(th) > 0 else -1
        pen.part(lambda q: q.poly([(cx - 2 + side, cy - 3), (cx + 2 + side, cy - 3), (cx + 1 + side, cy),
                                   (cx + 2 + side, cy + 3), (cx - 2 + side, cy + 3), (cx - 1 + side, cy)], wrap))


def strip(colour):
    g = Grid(CELL_W * FRAMES, CELL_H)
    for i in range(FRAMES):
        frame(Pen(g).moved(i * CELL_W, 0), colour, i)
    return g
