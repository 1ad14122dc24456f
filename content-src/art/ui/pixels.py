"""A small pixel canvas for writing the menu and HUD art as SVG sources.

A Grid holds one colour (or nothing) per cell. Shapes fill the cells whose centres they cover,
parts can be outlined one cell wide and pasted over each other, and `save_svg` writes the grid as
an SVG of whole-cell rectangles (one path per colour) that the project's rasteriser turns into a
PNG at a whole multiple of the grid, so every cell becomes a crisp square block of pixels.
"""
import math


def _parse(col):
    return col


class Grid:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.c = [[fill] * w for _ in range(h)]

    # --- cells -------------------------------------------------------------------------------
    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def put(self, x, y, col):
        if col is not None and self.inside(x, y):
            self.c[y][x] = None if col == "clear" else col

    def get(self, x, y):
        return self.c[y][x] if self.inside(x, y) else None

    def cells(self, test, col, box=None):
        """Fills every cell whose centre passes test(px, py); col may be a function of (px, py)."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                if test(px, py):
                    self.put(x, y, col(px, py) if callable(col) else col)

    # --- shapes ------------------------------------------------------------------------------
    def rect(self, x, y, w, h, col):
        self.cells(lambda px, py: x <= px < x + w and y <= py < y + h, col, (x, y, x + w, y + h))

    def ellipse(self, cx, cy, rx, ry, col):
        self.cells(lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0, col,
                   (cx - rx, cy - ry, cx + rx, cy + ry))

    def circle(self, cx, cy, r, col):
        self.ellipse(cx, cy, r, r, col)

    def ring(self, cx, cy, r0, r1, col):
        self.cells(lambda px, py: r0 * r0 <= (px - cx) ** 2 + (py - cy) ** 2 <= r1 * r1, col,
                   (cx - r1, cy - r1, cx + r1, cy + r1))

    def shaded_ellipse(self, cx, cy, rx, ry, base, dark=None, light=None, dark_at=0.45, light_r=0.28):
        """An ellipse lit from the upper left: a darker crescent at the lower right, a spot of light."""
        def colour(px, py):
            u, v = (px - cx) / rx, (py - cy) / ry
            if light and (u + 0.4) ** 2 + (v + 0.45) ** 2 < light_r ** 2:
                return light
            if dark and 0.55 * u + 0.85 * v > dark_at:
                return dark
            return base
        self.ellipse(cx, cy, rx, ry, colour)

    def poly(self, pts, col):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        n = len(pts)

        def test(px, py):
            inside = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            return inside
        self.cells(test, col, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, x0, y0, x1, y1, col, width=1.0):
        r = width / 2.0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy

        def test(px, py):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
            qx, qy = x0 + t * dx - px, y0 + t * dy - py
            return qx * qx + qy * qy <= r * r
        self.cells(test, col, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))

    def polyline(self, pts, col, width=1.0):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], col, width)

    def round_rect(self, x, y, w, h, r, col):
        def test(px, py):
            if not (x <= px < x + w and y <= py < y + h):
                return False
            qx = min(px - x, x + w - px)
            qy = min(py - y, y + h - py)
            if qx < r and qy < r:
                return (r - qx) ** 2 + (r - qy) ** 2 <= r * r
            return True
        self.cells(test, col, (x, y, x + w, y + h))

    def star(self, cx, cy, r_out, r_in, col, points=5, turn=-90.0):
        pts = []
        for k in range(points * 2):
            a = math.radians(turn + k * 180.0 / points)
            r = r_out if k % 2 == 0 else r_in
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        self.poly(pts, col)
        return pts

    def heart(self, cx, cy, size, col):
        """A heart of the given width centred on (cx, cy)."""
        s = size / 2.0

        def test(px, py):
            u, v = (px - cx) / s, -(py - cy) / s * 1.1 + 0.15
            return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
        self.cells(test, col, (cx - s * 1.3, cy - s * 1.3, cx + s * 1.3, cy + s * 1.3))

    # --- composing ---------------------------------------------------------------------------
    def paste(self, other, ox=0, oy=0):
        for y in range(other.h):
            for x in range(other.w):
                col = other.c[y][x]
                if col is not None:
                    self.put(x + ox, y + oy, col)

    def outlined(self, col, diagonal=False):
        """A copy with a one-cell ring of `col` around every filled cell."""
        out = Grid(self.w, self.h)
        out.c = [row[:] for row in self.c]
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.c[y][x] is not None:
                    continue
                if any(self.get(x + dx, y + dy) is not None for dx, dy in steps):
                    out.c[y][x] = col
        return out

    def recolour(self, col, keep=None):
        for y in range(self.h):
            for x in range(self.w):
                if self.c[y][x] is not None and self.c[y][x] != keep:
                    self.c[y][x] = col

    def flipped(self):
        out = Grid(self.w, self.h)
        out.c = [row[::-1] for row in self.c]
        return out

    def mask_where(self, test):
        """Clears every filled cell whose centre fails test(px, py)."""
        for y in range(self.h):
            for x in range(self.w):
                if self.c[y][x] is not None and not test(x + 0.5, y + 0.5):
                    self.c[y][x] = None

    def map(self, fn):
        """Replaces each filled cell's colour by fn(x, y, colour)."""
        for y in range(self.h):
            for x in range(self.w):
                if self.c[y][x] is not None:
                    self.c[y][x] = fn(x, y, self.c[y][x])

    # --- output ------------------------------------------------------------------------------
    def save_svg(self, path, comment=""):
        paths = {}
        active = {}
        rects = []
        for y in range(self.h):
            row = self.c[y]
            runs = []
            x = 0
            while x < self.w:
                col = row[x]
                if col is None:
                    x += 1
                    continue
                x1 = x
                while x1 < self.w and row[x1] == col:
                    x1 += 1
                runs.append((x, x1, col))
                x = x1
            fresh = {}
            for r in runs:
                if r in active:
                    a = active.pop(r)
                    a[1] += 1
                    fresh[r] = a
                else:
                    fresh[r] = [y, 1]
            for r, a in active.items():
                rects.append((r[0], a[0], r[1] - r[0], a[1], r[2]))
            active = fresh
        for r, a in active.items():
            rects.append((r[0], a[0], r[1] - r[0], a[1], r[2]))
        for x, y, w, h, col in rects:
            paths.setdefault(col, []).append("M%d %dh%dv%dh%dz" % (x, y, w, h, -w))
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                 'shape-rendering="crispEdges">' % (self.w, self.h, self.w, self.h)]
        if comment:
            lines.append("<!-- %s -->" % comment.replace("--", "-"))
        for col in sorted(paths):
            fill = col
            extra = ""
            if len(col) == 9:
                fill = col[:7]
                extra = ' fill-opacity="%.3f"' % (int(col[7:], 16) / 255.0)
            lines.append('<path fill="%s"%s d="%s"/>' % (fill, extra, "".join(paths[col])))
        lines.append("</svg>")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")


def lerp_hex(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# A blocky 5x7 alphabet for the few words drawn as shapes (logo, studio card, medal digits).
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"],
}
