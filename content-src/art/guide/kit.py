"""Shared helpers of the guide pictures, on top of the stage art's drawing kit (pix.py).

Every picture is drawn on a grid of art pixels with a pen that takes stage units: the pictures are
authored at four image pixels per stage unit, so with art pixels of 2 x 2 image pixels (the
default) one unit is two grid cells, with art pixels of 4 x 4 one cell. Pens start at the
picture's top-left corner."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, rgba, ellipse_pts  # noqa: F401
# The city's shading (darker toward the lower right, a cream rim toward the upper left), palette
# and building parts.
from city import SH, SH1, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, BERRY, stripes, awning, settled  # noqa: F401

ROSE = "#ff86bb"
LILAC = "#c9b6f0"
COCOA = "#8a4f38"
COCOA_DK = "#5e3326"
CARAMEL = "#e59a48"
ICE = "#dff6ff"


def canvas(w_px, h_px, cell=2):
    """A grid for a picture of w_px x h_px image pixels in art pixels of cell x cell, and a pen in
    stage units (four image pixels each) from its top-left corner."""
    g = Grid(w_px // cell, h_px // cell)
    return g, Pen(g).scaled(4.0 / cell)


def rrect_pts(x, y, w, h, r, n=6):
    """A rectangle with corners rounded by r, as a polygon."""
    r = max(0.0, min(r, w / 2, h / 2))
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, 270), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            t = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def rrect(p, x, y, w, h, r, c):
    return p.poly(rrect_pts(x, y, w, h, r), c)


def star_pts(cx, cy, r_out, r_in, n=5, turn=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        t = math.radians(turn + 180.0 * i / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def star(p, cx, cy, r, c, inner=0.45, n=5):
    return p.poly(star_pts(cx, cy, r, r * inner, n), c)


def sparkle(p, cx, cy, r, c=WHITE):
    """A four-pointed glint."""
    p.poly([(cx, cy - r), (cx + r * 0.25, cy - r * 0.25), (cx + r, cy), (cx + r * 0.25, cy + r * 0.25), (cx, cy + r),
            (cx - r * 0.25, cy + r * 0.25), (cx - r, cy), (cx - r * 0.25, cy - r * 0.25)], c)


def rivets(p, pts, c=GOLD, r=0.7):
    for x, y in pts:
        p.circle(x, y, r, c)


def snow_cap(p, x0, x1, y, depth=2.2, c=WHITE, seed=0):
    """A cushion of snow along y from x0 to x1, with a few drips."""
    def d(q):
        pts = [(x0 - 0.8, y + 0.6)]
        n = max(3, int((x1 - x0) / 3))
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            pts.append((x, y - depth * (0.75 + 0.25 * math.sin(i * 1.9 + seed))))
        pts.append((x1 + 0.8, y + 0.6))
        for i in range(n, -1, -1):
            x = x0 + (x1 - x0) * i / n
            drip = 1.6 if (i + seed) % 3 == 0 else 0.7
            pts.append((x, y + drip))
        q.poly(pts, c)
    p.part(d, shade=dict(SH1, dark_t=0.12))


def centred(g):
    """The picture moved so that what was drawn sits in the middle of the grid."""
    x0, y0, x1, y1 = g.box
    dx = (g.w - (x1 - x0)) // 2 - x0
    dy = (g.h - (y1 - y0)) // 2 - y0
    if not dx and not dy:
        return g
    out = Grid(g.w, g.h)
    out.paste(g, dx, dy)
    return out
