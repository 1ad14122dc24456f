"""The Candy Forest drawing kit, on top of the stage art's pixel kit (pix.py), the city's shading
and the guide's shared helpers (kit.py).

Forest pictures are authored at four image pixels per stage unit in art pixels of 4 x 4 image
pixels, so one grid cell is one stage unit and pens take stage units directly. Pictures that
stand on the ground are drawn with the pen's origin at their bottom centre (y grows downward, so
everything above the foot has negative y); the rest from their top-left corner.

Three palettes: the sweet forest everyone sees, the sour layer seen only through the heroine's
bubble window (acid greens, lemon and a dark mossy plum) and the night of stage 1-3."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, rgba, bands, smooth  # noqa: F401
from kit import canvas, rrect, rrect_pts, star, star_pts, sparkle, rivets, centred  # noqa: F401
from city import SH, SH1, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, stripes, awning, settled  # noqa: F401
from forest import BARK, BARK_DK, BARK_LT, LEAF, LEAF_DK, BISCUIT  # noqa: F401
from creatures import eyes, blush, mouth  # noqa: F401

# -- palettes ---------------------------------------------------------------------------------------

ROSE = "#ff86bb"
ROSE_LT = "#ffc4de"
LILAC = "#c9b6f0"
SPONGE, SPONGE_DK, SPONGE_LT = "#f6c27c", "#d99a52", "#ffdca6"
FROST, FROST_DK = "#ff9ecb", "#e0679f"
JAM = "#e8577f"
COCOA, COCOA_DK = "#8a4f38", "#5e3326"
WAFER, WAFER_DK, WAFER_LT = "#f2b868", "#c98a3f", "#ffd99a"
COTTON_PINK, COTTON_BLUE, COTTON_MINT = "#ffb3d9", "#b9dcff", "#aef0cf"
SKY_DAY = ("#9fe0ff", "#bfeaff", "#ffe6f2", "#fff3e0")

SOUR, SOUR_DK, SOUR_LT = "#9fe34a", "#4f9a3a", "#dcff8f"
ACID = "#c8ff4a"
SOUR_LEMON = "#f2ff5c"
SOUR_MOSS, SOUR_NIGHT = "#2f4a3c", "#223226"
SOUR_STONE, SOUR_STONE_DK, SOUR_STONE_LT = "#93b58a", "#5f7f62", "#c6e0a8"
SOUR_PLUM = "#4a3550"

NIGHT, NIGHT_DK, NIGHT_LT = "#3a3072", "#241d4e", "#5d4f9e"
GLOW = "#ffd27a"
MOON = "#fff3c4"

SH2 = dict(SH, depth=2)
SOFT = dict(SH1, dark_t=0.16, light_t=0.38)


# -- grids and pens ---------------------------------------------------------------------------------

def standing(w_u, h_u):
    """A grid for a picture w x h units standing on its bottom centre, and a pen in units with the
    origin at that foot (one cell per unit)."""
    g = Grid(int(w_u), int(h_u))
    return g, Pen(g).moved(g.w / 2, g.h)


def centred_on(w_u, h_u):
    """A grid w x h units and a pen with the origin at its middle."""
    g = Grid(int(w_u), int(h_u))
    return g, Pen(g).moved(g.w / 2, g.h / 2)


def top_left(w_u, h_u):
    g = Grid(int(w_u), int(h_u))
    return g, Pen(g)


class Lcg:
    """A small repeatable random source, so the same drawing always gives the same picture."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0x7fffffff

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s

    def unit(self):
        return (self.next() >> 8) / float(1 << 23)

    def range(self, a, b):
        return a + (b - a) * self.unit()

    def pick(self, seq):
        return seq[self.next() % len(seq)]


def wrap_x(width, draw):
    """Calls draw(dx) for dx = -width, 0 and width, so that what it draws tiles sideways."""
    for dx in (-width, 0, width):
        draw(dx)


def wrap_y(height, draw):
    for dy in (-height, 0, height):
        draw(dy)


# -- shapes -----------------------------------------------------------------------------------------

def gear_pts(cx, cy, r, teeth, depth=None, turn=0.0):
    """A gear's outline: teeth square-ish, depth deep (default a fifth of the radius)."""
    depth = r * 0.22 if depth is None else depth
    pts = []
    n = teeth * 4
    for i in range(n):
        k = i % 4
        rr = r if k in (1, 2) else r - depth
        a = math.radians(turn) + 2 * math.pi * (i + 0.5) / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def gear(p, cx, cy, r, teeth, col, hub_col=None, hole=0.28, spokes=0, shade=SH1):
    """A toothed wheel with a hub and an axle hole; `spokes` cuts that many windows."""
    def body(q):
        q.poly(gear_pts(cx, cy, r, teeth), col)
    p.part(body, shade=shade)
    inner = r * 0.62
    if spokes:
        for k in range(spokes):
            a = 2 * math.pi * (k + 0.5) / spokes
            p.circle(cx + inner * 0.62 * math.cos(a), cy + inner * 0.62 * math.sin(a), inner * 0.26, mix(col, PLUM, 0.55))
    p.ring(cx, cy, inner, 1.0, mix(col, PLUM, 0.3))
    p.part(lambda q: q.circle(cx, cy, r * 0.3, hub_col or mix(col, CREAM, 0.35)), shade=SH1)
    p.circle(cx, cy, max(0.8, r * hole * 0.45), PLUM)


def puff(p, cx, cy, rx, ry, col, n=9, seed=1, shade=None, outline=PLUM):
    """A cotton-candy cloud: a cluster of round lumps filling an ellipse, shaded as one part."""
    rnd = Lcg(seed)
    def d(q):
        q.ellipse(cx, cy, rx * 0.82, ry * 0.78, col)
        for i in range(n):
            a = 2 * math.pi * i / n + rnd.range(-0.3, 0.3)
            r = min(rx, ry) * rnd.range(0.34, 0.48)
            q.circle(cx + (rx - r) * 0.92 * math.cos(a), cy + (ry - r) * 0.92 * math.sin(a), r, col)
    p.part(d, outline=outline, shade=shade if shade is not None else dict(SH, depth=2, dark_t=0.18, light_t=0.45))


def swirl(p, cx, cy, r, c1, c2, arms=3, turn=0.0, shade=SH):
    """A lollipop disc with spiral stripes."""
    p.part(lambda q: q.circle(cx, cy, r, c1), shade=shade)
    for k in range(arms):
        pts = []
        for i in range(28):
            t = i / 27.0
            a = math.radians(turn) + 2 * math.pi * k / arms + t * 3.6
            rr = 0.8 + t * (r - 1.6)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        p.polyline(pts, c2, max(1.0, r * 0.22))
    p.circle(cx - r * 0.42, cy - r * 0.42, max(0.8, r * 0.14), WHITE)


def leaf(p, cx, cy, length, width, angle, col, vein=None):
    """A pointed leaf centred at (cx, cy), turned by angle degrees."""
    q = p.rotated(angle, cx, cy)
    q.part(lambda r: r.blob([(cx - length / 2, cy), (cx, cy - width / 2), (cx + length / 2, cy), (cx, cy + width / 2)],
                            col, tension=0.45, steps=6), shade=SOFT)
    if vein:
        q.line(cx - length * 0.38, cy, cx + length * 0.38, cy, vein, 0.7, cap=False)


def cane(p, x0, y0, x1, y1, w, c1, c2, step=3.0):
    """A candy-cane stick from (x0, y0) to (x1, y1), w thick, striped every `step` units."""
    p.part(lambda q: q.line(x0, y0, x1, y1, c1, w), shade=SH1)
    ln = math.hypot(x1 - x0, y1 - y0)
    if ln < 1e-6:
        return
    ux, uy = (x1 - x0) / ln, (y1 - y0) / ln
    nx, ny = -uy, ux
    k = 0
    s = step * 0.5
    while s < ln - step * 0.3:
        a = (x0 + ux * s, y0 + uy * s)
        p.poly([(a[0] + nx * w * 0.45, a[1] + ny * w * 0.45), (a[0] + ux * step * 0.5 + nx * w * 0.45, a[1] + uy * step * 0.5 + ny * w * 0.45),
                (a[0] + ux * step + -nx * w * 0.45, a[1] + uy * step - ny * w * 0.45),
                (a[0] + ux * step * 0.5 - nx * w * 0.45, a[1] + uy * step * 0.5 - ny * w * 0.45)], c2)
        s += step * 2
        k += 1


def drips(p, x0, x1, y, col, seed=3, long=4.0, step=5.0):
    """Icing along y from x0 to x1 with drips hanging below."""
    rnd = Lcg(seed)
    p.rect(x0, y - 1.5, x1 - x0, 2.5, col)
    x = x0 + rnd.range(0.5, step * 0.6)
    while x < x1 - 1:
        ln = rnd.range(1.2, long)
        p.rect(x, y, 1.6, ln, col)
        p.circle(x + 0.8, y + ln, 0.9, col)
        x += rnd.range(step * 0.6, step * 1.3)


def sprinkles(p, x0, y0, x1, y1, n, seed, cols=(ROSE, LEMON, MINT, SKYBLUE, CREAM)):
    rnd = Lcg(seed)
    for i in range(n):
        x, y = rnd.range(x0, x1), rnd.range(y0, y1)
        c = cols[i % len(cols)]
        if rnd.next() % 2:
            p.rect(x, y, 1, 2, c)
        else:
            p.rect(x, y, 2, 1, c)


def flower(p, x, y, r, col, centre=GOLD, petals=5):
    def bloom(q):
        for a in range(petals):
            t = 2 * math.pi * a / petals - math.pi / 2
            q.circle(x + r * 0.9 * math.cos(t), y + r * 0.9 * math.sin(t), r * 0.75, col)
    p.part(bloom)
    p.circle(x, y, max(0.6, r * 0.5), centre)


def glow(p, cx, cy, r, col, steps=3, a=0.16):
    """Soft round light: stacked translucent discs."""
    for k in range(steps):
        p.circle(cx, cy, r * (1 - k / (steps + 0.5)), alpha(col, a))


def bark_lines(p, x0, y0, x1, y1, col, n, seed, w=1.0):
    """Wavy vertical grooves across a trunk."""
    rnd = Lcg(seed)
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n + rnd.range(-1, 1)
        pts = []
        y = y0 + rnd.range(0, 3)
        end = y1 - rnd.range(0, 4)
        k = rnd.range(0, 6)
        while y < end:
            pts.append((x + math.sin(y * 0.3 + k) * 0.8, y))
            y += 2
        if len(pts) > 1:
            p.polyline(pts, col, w)


def stone_blob(p, cx, cy, rx, ry, col, seed=0, shade=SH1, outline=PLUM):
    rnd = Lcg(seed)
    pts = []
    for i in range(9):
        a = 2 * math.pi * i / 9
        k = rnd.range(0.82, 1.08)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    p.part(lambda q: q.blob(pts, col, tension=0.45, steps=4), outline=outline, shade=shade)


def clipped_part(p, shape, decor, shade=SH, outline=PLUM):
    """A part whose decoration (stripes, spots) is kept only where its shape is: shape(pen) and
    decor(pen) draw on layers of their own; the result is shaded, outlined and pasted."""
    base = p.layer()
    shape(base)
    deco = p.layer()
    decor(deco)
    for x, y, _ in list(deco.g.cells()):
        if base.g.get(x, y) is None:
            deco.g.erase(x, y)
    base.g.paste(deco.g)
    g = base.g
    if shade is not None:
        g = g.shaded(**shade)
    if outline:
        g = g.outlined(outline)
    p.g.paste(g)
