"""The concept sheets under assets/reference/ that the reference art library cuts: the cut-outs
(each drawn inside the contour the library cuts along, on transparent ground), the backdrop and
terrain atlas regions of worlds 2 and 3, and the oven with the five panels stretched over it.
Coordinates are sheet pixels, as the library reads them."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, rgba, mix, alpha, bands, smooth
import creatures

SIZES = {
    "m7_oven": (1600, 880),
    "m7_catch": (1632, 944),
    "m8_wind": (1920, 640),
    "m8_sizes": (768, 800),
    "candy_concept": (1792, 800),
}

# piece: sheet, anchor, scale, outline points, outline bounds (left, top, right, bottom)
PIECES = {
    "oven": ("m7_oven", (1163, 868), 0.17, 40, (788, 225, 1538, 866)),
    "bee": ("m7_oven", (768, 198), 0.25, 19, (712, 96, 824, 198)),
    "caramel": ("m7_oven", (1025, 206), 0.26, 20, (969, 82, 1076, 208)),
    "wings": ("m7_oven", (1285, 187), 0.24, 23, (1205, 96, 1365, 188)),
    "gum_ball": ("m8_wind", (904, 465), 0.235, 21, (730, 308, 1079, 627)),
    "cloud_palace": ("m8_wind", (1795, 548), 0.23, 39, (1666, 80, 1916, 548)),
    "island_cloud": ("m8_wind", (537, 566), 0.45, 27, (472, 321, 599, 565)),
    "gumdrop": ("candy_concept", (1047, 742), 0.36, 12, (999, 650, 1098, 745)),
    "mushroom": ("candy_concept", (1018, 481), 0.31, 21, (968, 374, 1075, 480)),
    "snail": ("candy_concept", (1708, 786), 0.28, 18, (1629, 686, 1768, 789)),
}

GUMDROP = [(999, 690), (1010, 664), (1036, 650), (1062, 650), (1086, 663), (1098, 689), (1096, 717),
           (1081, 735), (1055, 745), (1030, 739), (1010, 723), (999, 704)]

OVEN_PANELS = [((1374, 543, 56, 90), (795, 420, 30, 165)), ((1100, 570, 160, 125), (880, 536, 430, 234)),
               ((1374, 543, 56, 90), (1328, 642, 115, 82)), ((1374, 543, 56, 90), (803, 510, 70, 288)),
               ((1090, 668, 175, 65), (900, 698, 375, 53))]

THEMES = {
    1: dict(sheet="m7_catch", backdrop=(1168, 0, 455, 618), terrain=(15, 672, 128, 256), cap=20, offset=80, limit=None),
    2: dict(sheet="m8_sizes", backdrop=(500, 385, 240, 280), terrain=(210, 527, 128, 256), cap=24, offset=96, limit=128),
}


def oval(n, left, top, right, bottom):
    """The contour the library cuts a piece along: a rounded square through the bounds, n points
    from the bottom middle going round (as src/classic/reference_art.cpp makes it)."""
    cx, cy = (left + right) / 2.0, (top + bottom) / 2.0
    rx, ry = (right - left) / 2.0, (bottom - top) / 2.0
    out = []
    for i in range(n):
        a = math.pi / 2 + 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        x = math.copysign(abs(c) ** 0.6, c)
        y = math.copysign(abs(s) ** 0.6, s)
        out.append((cx + rx * x, cy + ry * y))
    return out


def outline(key):
    if key == "gumdrop":
        return GUMDROP
    _, _, _, n, b = PIECES[key]
    return oval(n, *b)


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (xa, ya), (xb, yb) = poly[i], poly[(i + 1) % n]
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            hit = not hit
    return hit


def keyed(c):
    """True when the cut-out's colour key makes the colour transparent."""
    r, g, b = c[0] / 255.0, c[1] / 255.0, c[2] / 255.0
    return (b > 1.08 * r and g > 1.12 * r and b > 0.98 * g) or (r > 0.25 and b > 1.25 * r and g < 0.9 * r)


class Layer:
    """A grid placed on a sheet: its cell (i, j) covers sheet pixels (x0 + i cw, y0 + j ch) of size
    cw x ch."""

    def __init__(self, x0, y0, w, h, cw, ch=None):
        self.x0, self.y0, self.cw, self.ch = x0, y0, cw, ch or cw
        self.grid = Grid(w, h)

    def sheet_pen(self):
        """A pen taking sheet pixel coordinates."""
        return Pen(self.grid).scaled(1.0 / self.cw, 1.0 / self.ch).moved(-self.x0, -self.y0)

    def entry(self):
        return (self.grid, self.x0, self.y0, self.cw, self.ch)


def piece_layer(key, cell=2, margin=10):
    _, _, _, _, (l, t, r, b) = PIECES[key]
    x0 = (l - margin) // cell * cell
    y0 = (t - margin) // cell * cell
    w = (r + margin - x0) // cell + 1
    h = (b + margin - y0) // cell + 1
    return Layer(x0, y0, w, h, cell)


def outside_cells(key, layer):
    """Drawn cells that the cut-out would not show whole (a corner outside its contour); keyed
    colours of the gumdrop's background do not count."""
    poly = outline(key)
    bad = 0
    e = 0.01
    for x, y, c in layer.grid.cells():
        if key == "gumdrop" and keyed(c):
            continue
        sx, sy = layer.x0 + x * layer.cw, layer.y0 + y * layer.ch
        corners = ((sx + e, sy + e), (sx + layer.cw - e, sy + e), (sx + e, sy + layer.ch - e),
                   (sx + layer.cw - e, sy + layer.ch - e))
        if not all(inside(poly, px, py) for px, py in corners):
            bad += 1
    return bad


def fit(key, draw, lift=None, start=None, cell=2):
    """Draws `draw(pen)` (creature space: bottom centre at (0, 0), about 32 units across) at the
    piece's anchor, raised just clear of the contour's bottom, at the largest scale whose picture
    lies wholly inside the contour."""
    _, (ax, ay), _, _, (l, t, r, b) = PIECES[key]
    base = lift if lift is not None else max(2.0, ay - b + 2.0 * cell + 1.0)
    for extra in (0.0, 2.0, 4.0, 8.0):
        s = start or min(r - l, b - t) / 30.0
        while s > 1.0:
            lay = piece_layer(key, cell)
            pen = lay.sheet_pen().moved(ax, ay - base - extra).scaled(s)
            draw(pen)
            if outside_cells(key, lay) == 0:
                return lay, s
            s *= 0.97
    raise RuntimeError("no scale fits " + key)


# -- cut-outs ---------------------------------------------------------------------------------------

def creature_piece(key, kind):
    return fit(key, lambda p: creatures.KINDS[kind](p, 0.0, False))[0]


def gumdrop_piece():
    """The gumdrop on its blue and violet ground, which the colour key removes."""
    lay = piece_layer("gumdrop", cell=2, margin=8)
    sp = lay.sheet_pen()
    g = lay.grid
    # ground: a blue run into violet over the whole cut area and a little more
    x1, y1 = lay.x0 + g.w, lay.y0 + g.h
    bands(g, 0, 0, g.w, g.h, ["#6aa8ff", "#5f8cf0", "#7060d8", "#7c48c8"])
    # the gumdrop fills its contour, a few pixels in, on that ground
    cx = sum(x for x, _ in GUMDROP) / len(GUMDROP)
    cy = sum(y for _, y in GUMDROP) / len(GUMDROP)
    body = []
    for x, y in GUMDROP:
        d = math.hypot(x - cx, y - cy)
        body.append((x - (x - cx) / d * 7, y - (y - cy) / d * 7))
    sub = Layer(lay.x0, lay.y0, g.w, g.h, 2)
    sub_pen = sub.sheet_pen()
    sub_pen.part(lambda q: q.blob(body, "#ff5fa2", tension=0.4, steps=6), shade=dict(creatures.SH, depth=3,
                                                                                     hidepth=2))
    for sx, sy in ((1016, 686), (1030, 668), (1050, 662), (1072, 672), (1084, 694), (1022, 712), (1078, 716),
                   (1060, 690)):
        sub_pen.rect(sx, sy, 3, 3, "#ffe0ef")
    face = sub_pen.moved(1040, 704).scaled(2.6)
    creatures.eyes(face, 0, 0, 1.0, "cross", gap=6)
    creatures.mouth(face, 0, 4.5, "grr", 0.9)
    creatures.blush(face, 0, 3, 10)
    assert outside_cells("gumdrop", sub) == 0
    g.paste(sub.grid)
    return lay


def wings_piece():
    def draw(p):
        for side in (-1, 1):
            q = p.mirrored() if side > 0 else p
            def wing(r):
                r.blob([(-1, -2), (-8, -9), (-16, -17), (-20, -13), (-18, -6), (-11, -1.5)], alpha("#bfe9ff", 0.9),
                       tension=0.45)
                r.blob([(-2, -1), (-9, 0), (-15, 4), (-12, 6.5), (-6, 4)], alpha("#ffc4e4", 0.9), tension=0.45)
            q.part(lambda r: (wing(r.moved(0, 0))), shade=dict(creatures.SH, dark_t=0.15, light_t=0.55))
            q.line(-3, -3, -14, -13, alpha("#ffffff", 0.8), 1.0)
        p.part(lambda r: r.circle(0, -1.5, 2.6, "#ff86bb"), shade=creatures.SH1)
    # wings grow up from their anchor at the bottom middle; draw them raised in the contour
    return fit("wings", lambda p: draw(p.moved(0, -7)), start=4.6)[0]


def gum_ball_piece():
    lay = piece_layer("gum_ball")
    sp = lay.sheet_pen()
    cx, cy, r = 904, 467, 150
    sp.circle(cx, cy, r + 2, PLUM)
    sp.ring(cx, cy, r - 4, 8, "#ff6fae")
    g = lay.grid
    inner = lay.grid.blank()
    Pen(inner, sp.m).circle(cx, cy, r - 8, alpha("#ffb3d9", 0.5))
    Pen(inner, sp.m).ellipse(cx + 20, cy + 40, r - 40, r - 60, alpha("#ff8cc6", 0.35))
    # clear the middle so the tinted fill shows through
    for x, y, c in list(Pen(g.blank(), sp.m).circle(cx, cy, r - 8, WHITE).g.cells()):
        g.erase(x, y)
    g.paste(inner)
    sp.arc(cx, cy, r - 26, 195, 255, alpha(WHITE, 0.95), 14)
    sp.circle(cx - 62, cy - 92, 9, WHITE)
    sp.circle(cx + 88, cy + 76, 6, alpha(WHITE, 0.8))
    sp.arc(cx, cy, r - 22, 20, 60, alpha(WHITE, 0.5), 6)
    assert outside_cells("gum_ball", lay) == 0
    return lay


CLOUD, CLOUD_DK = "#ffffff", "#dfe2ff"
PASTEL = ["#ffc4de", "#bfe9ff", "#d9c8ff", "#c9f6e2", "#fff1b8"]


def cloud_puffs(p, puffs, col=CLOUD, shade=True):
    def d(q):
        for cx, cy, r in puffs:
            q.circle(cx, cy, r, col)
    p.part(d, shade=dict(creatures.SH, depth=3, dark_t=0.14, light_t=0.5) if shade else None)


def cloud_palace_piece():
    def draw(p):
        # creature-like space: bottom centre at (0, 0); about 54 wide and 100 high (in art units)
        cloud_puffs(p, [(-18, -9, 10), (-6, -12, 12), (8, -11, 11), (19, -8, 9), (0, -6, 10)])
        # towers
        for tx, tw, th, roof in ((-14, 9, 46, "#ffb3d1"), (14, 9, 50, "#bfe9ff"), (0, 14, 72, "#d9c8ff")):
            def tower(q, tx=tx, tw=tw, th=th, roof=roof):
                q.rect(tx - tw / 2, -th, tw, th - 10, "#fff8ee")
                q.rect(tx + tw / 2 - 2.5, -th, 2.5, th - 10, "#f0e2ff")
            p.part(tower, shade=dict(creatures.SH1, dark_t=0.15))
            p.part(lambda q, tx=tx, tw=tw, th=th, roof=roof: q.poly(
                [(tx - tw / 2 - 2, -th), (tx, -th - tw * 1.3 - 4), (tx + tw / 2 + 2, -th)], roof), shade=creatures.SH1)
            p.part(lambda q, tx=tx, tw=tw, th=th: q.line(tx, -th - tw * 1.3 - 4, tx, -th - tw * 1.3 - 9,
                                                        "#ffd84a", 1.2))
            p.poly([(tx, -th - tw * 1.3 - 9), (tx + 4, -th - tw * 1.3 - 8), (tx, -th - tw * 1.3 - 6.5)], "#ff6fae")
            for k in range(int((th - 16) // 12)):
                wy = -th + 6 + k * 12
                p.part(lambda q, tx=tx, wy=wy: q.blob([(tx - 1.8, wy + 5), (tx - 1.8, wy + 1), (tx, wy - 0.5),
                                                        (tx + 1.8, wy + 1), (tx + 1.8, wy + 5)], "#8a7ad8",
                                                       tension=0.3, steps=3))
        # wall and gate
        def wall(q):
            q.rect(-19, -30, 38, 18, "#fff8ee")
            for k in range(6):
                q.rect(-19 + k * 7, -33, 4, 3.5, "#fff8ee")
        p.part(wall, shade=dict(creatures.SH1, dark_t=0.15))
        p.part(lambda q: q.blob([(-4.5, -12), (-4.5, -21), (0, -25), (4.5, -21), (4.5, -12)], "#ff8fcb",
                                tension=0.3, steps=4), shade=creatures.SH1)
        cloud_puffs(p, [(-20, -4, 7), (-9, -3, 8), (5, -3, 8), (18, -4, 7)])
    return fit("cloud_palace", lambda p: draw(p.moved(0, -8)), start=4.6)[0]


def island_cloud_piece():
    def draw(p):
        # a pillar of cloud rising from a cloud bank, with a little candy island on top
        cloud_puffs(p, [(-13, -8, 9), (0, -10, 11), (13, -8, 9)])
        cloud_puffs(p, [(-6, -22, 8.5), (6, -24, 8.5), (-1, -34, 8), (6, -43, 7.5), (-5, -50, 7.5), (2, -58, 8)])
        def island(q):
            q.poly([(-13, -66), (13, -66), (8, -60), (3, -57), (-3, -57), (-8, -60)], "#d9a0ff")
            q.rect(-13, -69, 26, 3.5, "#9fe3c6")
        p.part(island, shade=creatures.SH1)
        p.part(lambda q: q.rect(-1, -80, 2.5, 12, "#fff8ee"), shade=creatures.SH1)
        p.part(lambda q: (q.circle(-3, -83, 5, "#ffb3d1"), q.circle(3.5, -82, 4.5, "#ffc4de"), q.circle(0, -88, 4.5,
                                                                                                       "#ff9ecb")),
               shade=creatures.SH)
        cloud_puffs(p, [(-13, -3, 6), (0, -3, 7), (13, -3, 6)])
    return fit("island_cloud", lambda p: draw(p.moved(0, -8)), start=2.6)[0]


# -- the oven ---------------------------------------------------------------------------------------

BRICK, BRICK_DK, MORTAR = "#f0b25c", "#d98a3a", "#b8672a"


def bricks(pen, x0, y0, x1, y1, bw=40, bh=20, col=BRICK, line=MORTAR, origin=(790, 250)):
    """Running-bond bricks over [x0, x1) x [y0, y1), laid from a common origin so neighbouring
    areas line up."""
    pen.rect(x0, y0, x1 - x0, y1 - y0, col)
    ox, oy = origin
    r = int(math.floor((y0 - oy) / bh))
    while oy + r * bh < y1:
        y = oy + r * bh
        top, bottom = max(y, y0), min(y + bh, y1)
        if y >= y0:
            pen.rect(x0, y, x1 - x0, min(3, y1 - y), line)
        off = (bw / 2) if r % 2 else 0
        k = int(math.floor((x0 - ox + off) / bw))
        while ox - off + k * bw < x1:
            x = ox - off + k * bw
            if x >= x0:
                pen.rect(x, top, 3, bottom - top, line)
            k += 1
        r += 1


def oven_layers():
    """The oven's base picture (inside its contour) and the panel sources, in sheet pixels."""
    out = []
    base = Layer(780, 216, 262, 222, 3)
    sp = base.sheet_pen()
    g = base.grid
    # dome and body, in bricks, within a rounded silhouette a little inside the contour; the
    # lowest band is the plinth
    body = base.grid.blank()
    bp = Pen(body, sp.m)
    bricks(bp, 790, 250, 1540, 770)
    bp.rect(790, 770, 750, 100, "#a85f22")
    bp.rect(790, 770, 750, 12, "#c8782e")
    sil = base.grid.blank()
    Pen(sil, sp.m).poly(oval(160, 800, 236, 1526, 852), WHITE)
    for x, y, c in list(body.cells()):
        if sil.get(x, y) is None:
            body.erase(x, y)
    body = body.shaded(shadow=(1, 1), depth=5, highlight=(-1, -1), hidepth=3, dark_t=0.22, light_t=0.4)
    g.paste(body.outlined(PLUM))
    # an arch of darker bricks over the mouth
    sp.arc(1095, 700, 250, 190, 350, BRICK_DK, 24)
    # honey drips from the dome's top edge
    for hx, ln in ((960, 40), (1040, 26), (1120, 52), (1200, 30), (1290, 44), (1370, 24)):
        sp.part(lambda q, hx=hx, ln=ln: (q.line(hx, 300, hx, 300 + ln, "#ffc94a", 14), q.circle(hx, 302 + ln, 10,
                                                                                              "#ffc94a")),
                shade=dict(creatures.SH1, dark_t=0.15))
    sp.part(lambda q: q.blob([(880, 330), (1000, 268), (1163, 252), (1330, 268), (1450, 330), (1163, 300)],
                             "#ffc94a", tension=0.4), shade=dict(creatures.SH1, dark_t=0.15))
    # chimney
    def chimney(q):
        q.rect(1236, 240, 70, 90, "#c47d32")
        q.rect(1226, 236, 90, 18, "#9a5a2a")
    sp.part(chimney, shade=dict(creatures.SH1, dark_t=0.2))
    # feet under the plinth
    for fx in (1070, 1163, 1256):
        sp.part(lambda q, fx=fx: q.rect(fx - 22, 840, 44, 12, "#7a3f26"), shade=dict(creatures.SH1, dark_t=0.2))
    # a honeycomb badge on the dome
    for k, (hx, hy) in enumerate(((1163, 380), (1136, 396), (1190, 396))):
        sp.part(lambda q, hx=hx, hy=hy: q.poly([(hx + 22 * math.cos(math.radians(60 * i)),
                                                 hy + 22 * math.sin(math.radians(60 * i))) for i in range(6)],
                                               "#ffd84a"), shade=creatures.SH1)
    assert outside_cells("oven", base) == 0
    out.append(base)

    # Panel 1 source (also shown in place): a vent tile with three slots.
    tile = Layer(1374, 543, 56, 90, 1)
    tp = tile.sheet_pen()
    tp.rect(1374, 543, 56, 90, PLUM)
    tp.rect(1378, 547, 48, 82, "#c8782e")
    tp.rect(1378, 547, 48, 6, "#e59a48")
    for k in range(3):
        tp.rect(1384 + k * 14, 558, 8, 62, "#6b3a2a")
        tp.rect(1384 + k * 14, 558, 8, 6, "#4a2520")
    out.append(tile)

    # Panel 2 source: the oven mouth, drawn in the panel's destination space and squeezed into
    # its source rectangle (the panel stretches it back).
    (sx, sy, sw, sh), (dx, dy, dw, dh) = OVEN_PANELS[1]
    mouth = Layer(sx, sy, sw, sh, 1)
    mp = mouth.sheet_pen().moved(sx, sy).scaled(sw / dw, sh / dh).moved(-dx, -dy)
    bricks(mp, dx, dy, dx + dw, dy + dh)
    def arch(q):
        q.blob([(900, 770), (900, 640), (960, 570), (1095, 548), (1230, 570), (1290, 640), (1290, 770)], "#5a2f2a",
               tension=0.35, steps=8)
    mp.part(arch)
    fire = Layer(sx, sy, sw, sh, 1)
    fp = Pen(fire.grid, mp.m)
    fp.blob([(930, 770), (930, 650), (980, 595), (1095, 578), (1210, 595), (1260, 650), (1260, 770)], "#ff8a3a",
            tension=0.35, steps=8)
    fp.blob([(960, 770), (975, 680), (1030, 640), (1095, 630), (1160, 640), (1215, 680), (1230, 770)], "#ffc94a",
            tension=0.35, steps=8)
    fp.blob([(1010, 770), (1040, 700), (1095, 680), (1150, 700), (1180, 770)], "#fff3b0", tension=0.35, steps=8)
    mouth.grid.paste(fire.grid)
    # a loaf on the tray
    mp.part(lambda q: (q.ellipse(1095, 700, 120, 34, "#e59a48"),), shade=dict(creatures.SH1, depth=2))
    for k in range(3):
        mp.line(1035 + k * 60, 688, 1060 + k * 60, 676, "#b8672a", 6)
    mp.rect(dx, dy, dw, 10, "#b8672a")
    out.append(mouth)

    # Panel 5 source: the tray ledge, over the lowest rows of the mouth (the sources share them).
    (sx, sy, sw, sh), (dx, dy, dw, dh) = OVEN_PANELS[4]
    ledge = Layer(sx, sy, sw, sh, 1)
    lp = ledge.sheet_pen().moved(sx, sy).scaled(sw / dw, sh / dh).moved(-dx, -dy)
    lp.rect(dx, dy, dw, dh, PLUM)
    lp.rect(dx + 4, dy + 4, dw - 8, dh - 8, "#9a5a2a")
    lp.rect(dx + 4, dy + 4, dw - 8, 10, "#e59a48")
    lp.rect(dx + 4, dy + dh - 14, dw - 8, 10, "#7a3f26")
    for k in range(5):
        lp.rect(dx + 40 + k * 72, dy + 22, 24, 8, "#ffd84a")
    out.append(ledge)
    return out


# -- terrain and backdrops --------------------------------------------------------------------------

def terrain_honey():
    """Theme 1 terrain, 128 x 256 at 2 x 2 sheet pixels: a honey-glazed crust cap (20 units, 40
    cells) over a layered honey cake that repeats every 80 cells below row 40."""
    t = THEMES[1]["terrain"]
    lay = Layer(t[0], t[1], 64, 128, 2)
    g = lay.grid
    p = Pen(g)
    # body: sponge with cream and jam layers, period 80 rows from row 40, 64 columns across
    for rep in (40, 120):
        p.rect(0, rep, 64, 80, "#f2bd6e")
        p.rect(0, rep + 18, 64, 5, "#fff1d6")
        p.rect(0, rep + 23, 64, 3, "#e0913f")
        p.rect(0, rep + 52, 64, 4, "#d9437f")
        p.rect(0, rep + 56, 64, 3, "#fff1d6")
        for k in range(8):
            x = (k * 23 + (rep // 40) * 7) % 64
            y = rep + 30 + (k * 7) % 16
            p.rect(x, y, 2, 2, "#d9944a")
            p.rect((x + 31) % 64, rep + 5 + (k * 5) % 10, 2, 2, "#d9944a")
            p.rect((x + 13) % 64, rep + 64 + (k * 3) % 12, 2, 2, "#d9944a")
    # cap: dark crust top, honey glaze with drips hanging over the sponge
    p.rect(0, 0, 64, 40, "#f2bd6e")
    p.rect(0, 0, 64, 4, "#b8672a")
    p.rect(0, 4, 64, 12, "#ffc94a")
    p.rect(0, 6, 64, 3, "#ffe08a")
    for x, ln in ((3, 8), (11, 14), (19, 6), (27, 12), (36, 9), (44, 15), (52, 7), (59, 11)):
        p.rect(x, 16, 4, ln, "#ffc94a")
        p.rect(x + 1, 16 + ln, 2, 2, "#ffc94a")
        p.rect(x + 3, 16, 1, ln - 1, "#e0a030")
    for x in range(0, 64, 8):
        p.rect(x + 1, 2, 3, 1, "#d98a3a")
    p.rect(0, 16, 64, 1, "#e0a030")
    return lay


def terrain_cloud():
    """Theme 2 terrain, 128 x 256 at 2 x 2 sheet pixels: a cloud-frosted cap (24 units, 48 cells)
    over pastel meringue blocks that repeat every 64 cells below row 48."""
    t = THEMES[2]["terrain"]
    lay = Layer(t[0], t[1], 64, 128, 2)
    g = lay.grid
    p = Pen(g)
    for rep in (48, 112):
        p.rect(0, rep, 64, 64, "#c9b6f0")
        for row in range(4):
            y = rep + row * 16
            p.rect(0, y, 64, 2, "#a892dc")
            off = 16 if row % 2 else 0
            for x in range(-off, 64, 32):
                if x > 0:
                    p.rect(x, y, 2, 16, "#a892dc")
                p.rect(max(0, x + 3), y + 3, 6, 2, "#e3d8ff")
    p.rect(0, 14, 64, 34, "#c9b6f0")
    # cloud frosting: white puffs, periodic across the 64 columns
    lay2 = g.blank()
    q = Pen(lay2)
    q.rect(0, 6, 64, 18, WHITE)
    for x in range(-8, 72, 16):
        q.circle(x + 8, 10, 9, WHITE)
        q.circle(x + 16, 22, 6, WHITE)
    for x, y, c in list(lay2.cells()):
        if y < 1:
            lay2.erase(x, y)
    shaded = lay2.shaded(shadow=(0, 1), depth=2, highlight=(0, -1), hidepth=2, dark_t=0.12, light_t=0.0)
    for x, y, c in shaded.cells():
        if c == rgba(WHITE):
            continue
        shaded.px[y * 64 + x] = rgba("#e6e0ff")
    g.paste(shaded)
    # plum line under the frosting
    for x in range(64):
        for y in range(47, 0, -1):
            if lay2.get(x, y) is not None:
                g.put(x, y + 1, rgba("#8a7ad8"))
                break
    p.rect(0, 32, 64, 2, "#b9a6ec")
    for x in range(2, 64, 12):
        p.rect(x, 38, 2, 2, "#ffc4de")
        p.rect(x + 6, 42, 2, 2, "#bfe9ff")
    return lay


def backdrop_honey():
    """Theme 1 backdrop: designed at 480 x 270 and squeezed into its 455 x 618 region (art pixels
    of 1 x 2 sheet pixels, about a stage unit each once the host stretches it back)."""
    x, y, w, h = THEMES[1]["backdrop"]
    lay = Layer(x, y, w, h // 2, 1, 2)
    g = lay.grid
    p = Pen(g).scaled(w / 480.0, (h // 2) / 270.0)
    bands(g, 0, 0, g.w, g.h, ["#fff3da", "#ffe6bd", "#ffd79c", "#ffc98a"])
    # the sun, a soft yolk
    p.circle(356, 70, 40, "#fff6cf")
    p.circle(356, 70, 30, "#ffe7a0")
    p.circle(356, 70, 22, "#ffd56a")
    p.rect(344, 58, 8, 4, "#fff6cf")
    # whipped-cream clouds
    for cx, cy, s in ((90, 52, 1.0), (210, 34, 0.7), (460, 110, 0.8), (40, 130, 0.6)):
        def cl(q, cx=cx, cy=cy, s=s):
            for dx, dy, r in ((-24, 4, 12), (-8, -4, 16), (10, -2, 14), (26, 5, 10), (0, 8, 12)):
                q.circle(cx + dx * s, cy + dy * s, r * s, "#fffaf0")
        p.part(cl, outline=None, shade=dict(shadow=(0, 1), depth=2, highlight=None, dark_t=0.0))
    # far hills: loaves
    hill = []
    for k in range(0, 481, 20):
        hill.append((k, 178 - 16 * math.sin(k / 480 * 2 * math.pi * 2 + 0.6) - 6 * math.sin(k / 37.0)))
    p.poly(hill + [(480, 270), (0, 270)], "#f5c88e")
    p.poly([(x_, y_ + 4) for x_, y_ in hill] + [(480, 270), (0, 270)], "#eeb776")
    # honeycomb towers
    def comb(q, bx, by, cols, rows, col):
        r = 9
        for cx in range(cols):
            for cy in range(rows - (cx % 2)):
                hx, hy = bx + cx * r * 1.5, by - cy * r * 1.73 - (cx % 2) * r * 0.87
                q.poly([(hx + r * math.cos(math.radians(60 * i)), hy + r * math.sin(math.radians(60 * i)))
                        for i in range(6)], col)
                q.poly([(hx + (r - 3) * math.cos(math.radians(60 * i)), hy + (r - 3) * math.sin(math.radians(60 * i)))
                        for i in range(6)], mix(col, "#fff3da", 0.35))
    comb(p, 40, 208, 4, 6, "#f2a83e")
    comb(p, 300, 214, 3, 5, "#f2a83e")
    # a bakery row on the mid hills
    mid = []
    for k in range(0, 481, 16):
        mid.append((k, 214 - 10 * math.sin(k / 480 * 2 * math.pi * 3 + 1.7)))
    for bx, bw, bh, roof in ((120, 38, 34, "#d9437f"), (176, 30, 26, "#b8672a"), (400, 42, 30, "#d9437f"),
                             (236, 24, 40, "#b8672a")):
        base_y = 214 - 10 * math.sin(bx / 480 * 2 * math.pi * 3 + 1.7) + 4
        p.rect(bx, base_y - bh, bw, bh, "#fbe2bd")
        p.poly([(bx - 4, base_y - bh + 1), (bx + bw / 2, base_y - bh - bw * 0.45), (bx + bw + 4, base_y - bh + 1)],
               roof)
        for wx in range(int(bx + 5), int(bx + bw - 6), 10):
            p.rect(wx, base_y - bh + 8, 5, 6, "#f6b54a")
        p.rect(bx + bw / 2 - 3, base_y - 10, 6, 10, "#b8672a")
    # a windmill with pancake sails
    p.poly([(442, 216), (452, 150), (462, 216)], "#fbe2bd")
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        p.line(452, 156, 452 + 34 * math.cos(r), 156 + 34 * math.sin(r), "#eeb776", 5)
    p.circle(452, 156, 4, "#b8672a")
    p.poly(mid + [(480, 270), (0, 270)], "#e9a561")
    p.poly([(x_, y_ + 3) for x_, y_ in mid] + [(480, 270), (0, 270)], "#dd9550")
    # wheat and honey field at the bottom
    p.rect(0, 246, 480, 24, "#d98a3a")
    for k in range(0, 480, 6):
        p.rect(k, 240 + (k * 7) % 6, 2, 8, "#f2b25c")
    return lay


def backdrop_cloud():
    """Theme 2 backdrop: designed at 480 x 270 and squeezed into its 240 x 280 region (art pixels of
    1 x 2 sheet pixels)."""
    x, y, w, h = THEMES[2]["backdrop"]
    lay = Layer(x, y, w, h // 2, 1, 2)
    g = lay.grid
    p = Pen(g).scaled(w / 480.0, (h // 2) / 270.0)
    bands(g, 0, 0, g.w, g.h, ["#aee0ff", "#c6e8ff", "#e2e6ff", "#ffe1f0", "#ffd3e6"])
    for sx, sy in ((40, 30), (150, 18), (300, 40), (420, 22), (240, 70), (90, 90), (460, 80)):
        p.rect(sx, sy, 4, 2, WHITE)
        p.rect(sx + 1, sy - 1, 2, 4, WHITE)
    # distant palace silhouettes
    for bx, s in ((70, 1.0), (330, 0.8)):
        col = "#d7d0ff"
        for tx, th, tw in ((-18, 60, 12), (0, 90, 18), (18, 66, 12)):
            p.rect(bx + tx * s - tw * s / 2, 200 - th * s, tw * s, th * s, col)
            p.poly([(bx + tx * s - tw * s / 2 - 2, 200 - th * s), (bx + tx * s, 200 - th * s - tw * s * 1.2),
                    (bx + tx * s + tw * s / 2 + 2, 200 - th * s)], col)
    # floating islands, far
    for ix, iy, s in ((200, 110, 1.0), (420, 150, 0.7), (20, 160, 0.6)):
        p.poly([(ix - 30 * s, iy), (ix + 30 * s, iy), (ix + 14 * s, iy + 16 * s), (ix, iy + 26 * s),
                (ix - 14 * s, iy + 16 * s)], "#e4c8ff")
        p.rect(ix - 30 * s, iy - 4 * s, 60 * s, 5 * s, "#c9f6e2")
        p.circle(ix - 8 * s, iy - 12 * s, 8 * s, "#ffc4de")
        p.rect(ix - 9 * s, iy - 8 * s, 2 * s, 6 * s, "#fff8ee")
    # a few drifting clouds
    for cx, cy, sc in ((150, 150, 1.0), (410, 118, 0.8), (300, 176, 0.7)):
        def cl(q, cx=cx, cy=cy, sc=sc):
            for dx, dy, r in ((-26, 4, 11), (-10, -5, 15), (8, -3, 13), (24, 4, 10), (0, 7, 11)):
                q.circle(cx + dx * sc, cy + dy * sc, r * sc, WHITE)
        p.part(cl, outline=None, shade=dict(shadow=(0, 1), depth=2, highlight=None, dark_t=0.0))
    # cloud banks in three depths, each a row of puffs
    for base, col, rmin, rmax, step, ph in ((206, "#efe8ff", 14, 22, 26, 0), (228, "#f8f4ff", 12, 19, 22, 5),
                                            (250, "#ffffff", 11, 16, 18, 11)):
        def bank(q, base=base, col=col, rmin=rmin, rmax=rmax, step=step, ph=ph):
            k = 0
            for x_ in range(-20, 510, step):
                r = rmin + (rmax - rmin) * (0.5 + 0.5 * math.sin(k * 2.3 + ph))
                q.circle(x_, base - r * 0.35, r, col)
                k += 1
            q.rect(-20, base, 520, 40, col)
        p.part(bank, outline=None, shade=dict(shadow=(0, -1), depth=0, highlight=(0, -1), hidepth=1,
                                              light_t=0.0, dark_t=0.0))
        p.part(lambda q, base=base, col=col: q.rect(-20, base + 8, 520, 2, mix(col, "#d9c8ff", 0.3)), outline=None)
    # wind swirls
    for wx, wy in ((120, 60), (360, 96)):
        pts = [(wx + i * 4, wy + 6 * math.sin(i / 4.0)) for i in range(14)]
        p.polyline(pts, "#ffffff", 2)
    return lay


def sheet_layers(name):
    """Every layer of a sheet, in drawing order."""
    if name == "m7_oven":
        return oven_layers() + [creature_piece("bee", "bee"), creature_piece("caramel", "caramel"), wings_piece()]
    if name == "m7_catch":
        return [backdrop_honey(), terrain_honey()]
    if name == "m8_wind":
        return [gum_ball_piece(), cloud_palace_piece(), island_cloud_piece()]
    if name == "m8_sizes":
        return [backdrop_cloud(), terrain_cloud()]
    if name == "candy_concept":
        return [gumdrop_piece(), creature_piece("mushroom", "mushroom"), creature_piece("snail", "snail")]
    raise KeyError(name)
