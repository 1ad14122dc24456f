"""A small pixel-art drawing kit for the stage art.

Pictures are drawn from plain shapes (polygons, ellipses, thick lines) onto a grid of art pixels
by point sampling at each pixel's centre, so every edge stays a hard pixel edge. Body parts are
drawn on layers of their own, shaded and outlined in dark plum, then pasted over what lies below.
A finished grid is written as SVG: one path of axis-aligned rectangles per colour, placed on the
output sheet at whole output pixels, so the rasteriser reproduces the grid exactly.
"""
import math

PLUM = "#301628"
CREAM = "#fff8ee"
PINK = "#d9437f"
WHITE = "#ffffff"


def rgba(c):
    """A colour as an (r, g, b, a) tuple of 0..255 from "#rrggbb", "#rrggbbaa" or a tuple."""
    if isinstance(c, tuple):
        return c if len(c) == 4 else (c[0], c[1], c[2], 255)
    s = c.lstrip("#")
    r, g, b = int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16)
    a = int(s[6:8], 16) if len(s) == 8 else 255
    return (r, g, b, a)


def hexof(c):
    c = rgba(c)
    return "#%02x%02x%02x" % c[:3]


def mix(c1, c2, t):
    """c1 blended toward c2 by t (0..1), keeping c1's alpha."""
    a, b = rgba(c1), rgba(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (a[3],)


def alpha(c, a):
    c = rgba(c)
    return (c[0], c[1], c[2], int(round(255 * a)))


def dark(c, t=0.28):
    return mix(c, PLUM, t)


def light(c, t=0.45):
    return mix(c, CREAM, t)


class Grid:
    """A w x h grid of art pixels; None is transparent, else an (r, g, b, a) tuple."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [None] * (w * h)
        self.box = None  # bounds of what was drawn: [x0, y0, x1, y1) or None

    # -- pixels --------------------------------------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return None

    def _grow(self, x0, y0, x1, y1):
        if self.box is None:
            self.box = [x0, y0, x1, y1]
        else:
            b = self.box
            b[0], b[1], b[2], b[3] = min(b[0], x0), min(b[1], y0), max(b[2], x1), max(b[3], y1)

    def put(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h) or c is None:
            return
        i = y * self.w + x
        if c[3] >= 255 or self.px[i] is None:
            self.px[i] = c
        else:
            under = self.px[i]
            t = c[3] / 255.0
            out_a = t + under[3] / 255.0 * (1 - t)
            if out_a <= 0:
                self.px[i] = None
                return
            mixed = tuple(
                int(round((c[k] * t + under[k] * (under[3] / 255.0) * (1 - t)) / out_a)) for k in range(3))
            self.px[i] = mixed + (int(round(out_a * 255)),)
        self._grow(x, y, x + 1, y + 1)

    def span(self, y, x0, x1, c):
        """Fills cells x0..x1-1 of row y."""
        if not (0 <= y < self.h):
            return
        x0, x1 = max(0, x0), min(self.w, x1)
        if x0 >= x1:
            return
        if c[3] >= 255:
            base = y * self.w
            self.px[base + x0:base + x1] = [c] * (x1 - x0)
            self._grow(x0, y, x1, y + 1)
        else:
            for x in range(x0, x1):
                self.put(x, y, c)

    def erase(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = None

    def cells(self):
        """(x, y, colour) of every drawn cell within the drawn bounds."""
        if self.box is None:
            return
        x0, y0, x1, y1 = self.box
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                c = self.px[row + x]
                if c is not None:
                    yield x, y, c

    # -- shapes in grid coordinates ----------------------------------------------------------------
    def fill(self, contours, c, evenodd=False):
        """Fills closed contours (lists of (x, y) in grid units) by sampling each cell's centre."""
        c = rgba(c)
        edges = []
        ymin, ymax = float("inf"), float("-inf")
        for pts in contours:
            n = len(pts)
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if ya == yb:
                    continue
                edges.append((xa, ya, xb, yb, 1 if yb > ya else -1))
                ymin, ymax = min(ymin, ya, yb), max(ymax, ya, yb)
        if not edges:
            return
        r0 = max(0, int(math.floor(ymin - 0.5)))
        r1 = min(self.h - 1, int(math.ceil(ymax - 0.5)))
        for row in range(r0, r1 + 1):
            yc = row + 0.5
            xs = []
            for xa, ya, xb, yb, d in edges:
                lo, hi = (ya, yb) if ya < yb else (yb, ya)
                if lo <= yc < hi:
                    xs.append((xa + (yc - ya) * (xb - xa) / (yb - ya), d))
            if not xs:
                continue
            xs.sort()
            wind = 0
            for k in range(len(xs) - 1):
                wind = (wind + 1) if evenodd else (wind + xs[k][1])
                inside = (wind % 2 == 1) if evenodd else (wind != 0)
                if inside:
                    xa, xb = xs[k][0], xs[k + 1][0]
                    self.span(row, int(math.ceil(xa - 0.5)), int(math.ceil(xb - 0.5)), c)

    # -- layers ----------------------------------------------------------------------------------
    def blank(self):
        return Grid(self.w, self.h)

    def paste(self, other, dx=0, dy=0):
        for x, y, c in other.cells():
            self.put(x + dx, y + dy, c)

    def outlined(self, col=PLUM, diagonal=False):
        """A copy with a one-cell outline of col around everything drawn."""
        col = rgba(col)
        out = Grid(self.w, self.h)
        out.px = list(self.px)
        out.box = list(self.box) if self.box else None
        if self.box is None:
            return out
        x0, y0, x1, y1 = self.box
        near = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            near += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(y0 - 1, y1 + 1):
            for x in range(x0 - 1, x1 + 1):
                if self.get(x, y) is not None or not (0 <= x < self.w and 0 <= y < self.h):
                    continue
                for dx, dy in near:
                    v = self.get(x + dx, y + dy)
                    if v is not None and v[3] > 40:
                        out.put(x, y, col)
                        break
        return out

    def shaded(self, shadow=(1, 1), depth=2, highlight=(-1, -1), hidepth=1, dark_t=0.26, light_t=0.42,
               only=None):
        """A copy with the cells near the edge facing `shadow` darkened and those near the edge
        facing `highlight` lightened (light from the upper left by default)."""
        out = Grid(self.w, self.h)
        out.px = list(self.px)
        out.box = list(self.box) if self.box else None
        keep = None if only is None else {rgba(c) for c in only}
        for x, y, c in self.cells():
            if keep is not None and c not in keep:
                continue
            edge_dark = any(self.get(x + shadow[0] * k, y + shadow[1] * k) is None for k in range(1, depth + 1))
            edge_light = highlight and any(
                self.get(x + highlight[0] * k, y + highlight[1] * k) is None for k in range(1, hidepth + 1))
            if edge_dark and depth:
                out.px[y * self.w + x] = mix(c, PLUM, dark_t)
            elif edge_light:
                out.px[y * self.w + x] = mix(c, CREAM, light_t)
        return out

    def flipped(self):
        out = Grid(self.w, self.h)
        for x, y, c in self.cells():
            out.put(self.w - 1 - x, y, c)
        return out

    def opaque_count(self):
        return sum(1 for _ in self.cells())


class Pen:
    """Draws shapes given in design coordinates onto a grid through an affine transform
    (design point (x, y) -> grid point (a x + c y + e, b x + d y + f))."""

    def __init__(self, grid, m=(1, 0, 0, 1, 0, 0)):
        self.g = grid
        self.m = m

    # -- transform -------------------------------------------------------------------------------
    def _then(self, n):
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = n
        return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)

    def moved(self, x, y):
        return Pen(self.g, self._then((1, 0, 0, 1, x, y)))

    def scaled(self, sx, sy=None):
        return Pen(self.g, self._then((sx, 0, 0, sx if sy is None else sy, 0, 0)))

    def rotated(self, deg, cx=0, cy=0):
        r = math.radians(deg)
        cs, sn = math.cos(r), math.sin(r)
        p = self.moved(cx, cy)
        return Pen(self.g, p._then((cs, sn, -sn, cs, 0, 0))).moved(-cx, -cy)

    def mirrored(self, about_x=0):
        return Pen(self.g, self._then((-1, 0, 0, 1, 2 * about_x, 0)))

    def on(self, grid):
        """The same transform onto another grid (a layer)."""
        return Pen(grid, self.m)

    def layer(self):
        return self.on(self.g.blank())

    def unit(self):
        """Grid cells per design unit (the mean scale), for sizes that do not transform."""
        a, b, c, d, _, _ = self.m
        return math.sqrt(abs(a * d - b * c))

    def pt(self, x, y):
        a, b, c, d, e, f = self.m
        return (a * x + c * y + e, b * x + d * y + f)

    # -- shapes ----------------------------------------------------------------------------------
    def poly(self, pts, c, evenodd=False):
        self.g.fill([[self.pt(x, y) for x, y in pts]], c, evenodd)
        return self

    def polys(self, contours, c, evenodd=True):
        self.g.fill([[self.pt(x, y) for x, y in pts] for pts in contours], c, evenodd)
        return self

    def rect(self, x, y, w, h, c):
        return self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], c)

    def _n(self, rx, ry):
        return max(16, int(2 * math.pi * max(rx, ry) * self.unit() / 1.5))

    def ellipse(self, cx, cy, rx, ry, c, a0=0.0, a1=360.0):
        pts = ellipse_pts(cx, cy, rx, ry, self._n(rx, ry), a0, a1)
        if a1 - a0 < 360:
            pts.append((cx, cy))
        return self.poly(pts, c)

    def circle(self, cx, cy, r, c):
        return self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, w, c):
        n = self._n(r, r)
        return self.polys([ellipse_pts(cx, cy, r + w / 2, r + w / 2, n),
                           ellipse_pts(cx, cy, max(0.01, r - w / 2), max(0.01, r - w / 2), n)], c)

    def line(self, x0, y0, x1, y1, c, w=1.0, cap=True):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        if ln > 1e-9:
            nx, ny = -dy / ln * w / 2, dx / ln * w / 2
            self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], c)
        if cap:
            self.circle(x0, y0, w / 2, c)
            self.circle(x1, y1, w / 2, c)
        return self

    def polyline(self, pts, c, w=1.0, closed=False):
        seq = list(pts) + ([pts[0]] if closed else [])
        for (xa, ya), (xb, yb) in zip(seq, seq[1:]):
            self.line(xa, ya, xb, yb, c, w, cap=True)
        return self

    def arc(self, cx, cy, r, a0, a1, c, w=1.0):
        return self.polyline(ellipse_pts(cx, cy, r, r, max(6, int(abs(a1 - a0) / 8)), a0, a1, closed_arc=True), c, w)

    def blob(self, pts, c, tension=0.5, steps=8):
        """A closed smooth shape through the points (Catmull-Rom)."""
        return self.poly(smooth(pts, tension, steps), c)

    # -- layered parts -----------------------------------------------------------------------------
    def part(self, draw, outline=PLUM, shade=None, diagonal=False):
        """Draws `draw(pen)` on a layer of its own, shades it (a dict of Grid.shaded arguments, or
        None), outlines it and pastes it here."""
        lay = self.layer()
        draw(lay)
        g = lay.g
        if shade is not None:
            g = g.shaded(**shade)
        if outline:
            g = g.outlined(outline, diagonal)
        self.g.paste(g)
        return self


def ellipse_pts(cx, cy, rx, ry, n, a0=0.0, a1=360.0, closed_arc=False):
    pts = []
    full = abs(a1 - a0) >= 360
    count = n if full else n + 1
    for i in range(count):
        t = math.radians(a0 + (a1 - a0) * i / (n if not full else n))
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def smooth(pts, tension=0.5, steps=8):
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            m1 = ((p2[0] - p0[0]) * tension, (p2[1] - p0[1]) * tension)
            m2 = ((p3[0] - p1[0]) * tension, (p3[1] - p1[1]) * tension)
            h00, h10, h01, h11 = 2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, -2 * t3 + 3 * t2, t3 - t2
            out.append((h00 * p1[0] + h10 * m1[0] + h01 * p2[0] + h11 * m2[0],
                        h00 * p1[1] + h10 * m1[1] + h01 * p2[1] + h11 * m2[1]))
    return out


def bezier(p0, p1, p2, p3, n=12):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


# -- SVG output ------------------------------------------------------------------------------------

def _runs(grid):
    """Rectangles (x, y, w, h) per colour covering the grid's drawn cells."""
    by_colour = {}
    if grid.box is None:
        return by_colour
    x0, y0, x1, y1 = grid.box
    rows = {}
    for y in range(y0, y1):
        base = y * grid.w
        x = x0
        while x < x1:
            c = grid.px[base + x]
            if c is None:
                x += 1
                continue
            s = x
            while x < x1 and grid.px[base + x] == c:
                x += 1
            rows.setdefault(c, {}).setdefault(y, []).append((s, x - s))
    for c, per_row in rows.items():
        rects = []
        open_ = {}
        for y in range(y0, y1 + 1):
            here = set(per_row.get(y, []))
            for key in list(open_):
                if key not in here:
                    sy = open_.pop(key)
                    rects.append((key[0], sy, key[1], y - sy))
            for key in here:
                if key not in open_:
                    open_[key] = y
        by_colour[c] = rects
    return by_colour


def svg_layer(grid, x0, y0, cw, ch):
    """SVG text of a grid placed with its top-left at output pixel (x0, y0), each art pixel
    cw x ch output pixels."""
    out = ['<g transform="translate(%d %d) scale(%d %d)">' % (x0, y0, cw, ch)]
    for c, rects in sorted(_runs(grid).items()):
        d = "".join("M%d %dh%dv%dh-%dz" % (x, y, w, h, w) for x, y, w, h in rects)
        op = "" if c[3] >= 255 else ' fill-opacity="%.3f"' % (c[3] / 255.0)
        out.append('<path fill="%s"%s d="%s"/>' % (hexof(c), op, d))
    out.append("</g>")
    return "\n".join(out)


def svg_doc(width, height, layers, note=""):
    """A whole SVG of the output size from (grid, x0, y0, cw, ch) layers, drawn in order."""
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">' % (width, height, width, height))
    parts = [head]
    if note:
        parts.append("<!-- %s -->" % note)
    for grid, x0, y0, cw, ch in layers:
        parts.append(svg_layer(grid, x0, y0, cw, ch))
    parts.append("</svg>\n")
    return "\n".join(parts)


BAYER4 = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))


def bands(grid, x0, y0, x1, y1, colours, horizontal=False):
    """Fills grid cells [x0, x1) x [y0, y1) with a vertical (or horizontal) run through the given
    colours, in flat bands joined by an ordered dither."""
    cols = [rgba(c) for c in colours]
    n = len(cols) - 1
    span = (x1 - x0) if horizontal else (y1 - y0)
    for y in range(max(0, y0), min(grid.h, y1)):
        for x in range(max(0, x0), min(grid.w, x1)):
            u = ((x - x0) if horizontal else (y - y0)) / max(1, span - 1) * n
            k = min(n - 1, int(u)) if n > 0 else 0
            f = u - k
            thr = (BAYER4[y % 4][x % 4] + 0.5) / 16.0
            # a band's middle stays flat; only the last third of it dithers into the next
            f = max(0.0, (f - 0.62) / 0.38)
            grid.put(x, y, cols[k + 1] if (n > 0 and f > thr) else cols[k])
