"""The shared art of the layout stages: the background sets (sky, far and near layers and three
near panels each), the quay pieces the terrain is drawn with, the chest, the open chest, the
lamp sparkle and the lantern.

Every picture is drawn one art pixel per stage unit and written at four times that size (the
layout stages draw their art at a quarter of its size), except where a picture says otherwise.
Tiled pictures (the skies, the far skylines, the quay's middle) join their own edges seamlessly.
"""
from pix import Grid, Pen, PLUM, CREAM, WHITE, alpha, bands, dark, light, rgba

SCALE = 4  # output pixels per art pixel
SOFT = dict(shadow=(1, 1), depth=1, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.42)

# A background set: its palette, from the top of the sky down, and its building colours.
SETS = {
    "dusk": {
        "sky": ["#3a2a6e", "#4d3480", "#6a3c8e", "#93469a", "#c25c9f", "#e888a8", "#ffb7b4"],
        "far": "#6b4d9a", "far_lit": "#ffe38a", "near": ["#8a5cb0", "#c65c92", "#4e8fa8"], "trim": "#ffd6e8",
        "stars": True,
    },
    "day": {
        "sky": ["#7cc7f2", "#8fd0f3", "#a4d9f4", "#bde3f4", "#d4ecf2", "#e8f4ee", "#fff6e0"],
        "far": "#a9b8dc", "far_lit": "#fff6d2", "near": ["#f08aa8", "#7fc8a9", "#f4b860"], "trim": "#fff8ee",
        "stars": False,
    },
}

SKY_W, SKY_H = 480, 330      # layers 0 and 1 stand at y -57 and must reach below the view
PANEL_W, PANEL_H = 400, 170  # near panels at y 103; neighbours overlap by 80
NEAR_W, NEAR_H = 480, 225    # the regional near layer


def _rand(k):
    return (k * 1103515245 + 12345) & 0x7FFFFFFF


def sky(name):
    s = SETS[name]
    g = Grid(SKY_W, SKY_H)
    p = Pen(g)
    bands(g, 0, 0, SKY_W, SKY_H, s["sky"])
    if s["stars"]:
        for k in range(60):
            x, y = (k * 97) % SKY_W, (k * 53) % 150
            g.put(x, y, rgba(CREAM if k % 3 else "#fff48b"))
    # soft candy clouds, placed so that they wrap around the picture's edges
    k = 7 if s["stars"] else 11
    for i in range(6):
        k = _rand(k)
        cx, cy = (i * 83 + k % 40) % SKY_W, 40 + (k >> 8) % 110
        col = alpha(light(s["sky"][3], 0.55), 0.55)
        for dx in (-SKY_W, 0, SKY_W):
            p.ellipse(cx + dx, cy, 34, 7, col)
            p.ellipse(cx + dx + 14, cy - 5, 18, 6, col)
    return g


def far(name):
    """A skyline along the lower part of the picture, transparent above; seamless along x."""
    s = SETS[name]
    g = Grid(SKY_W, SKY_H)
    p = Pen(g)
    base = SKY_H
    x, k = 0, 3
    while x < SKY_W:
        k = _rand(k)
        w = 18 + k % 22
        w = min(w, SKY_W - x) if SKY_W - x < 18 + 10 else w
        k = _rand(k)
        h = 110 + k % 90
        top = base - h
        p.rect(x, top, w, h, s["far"])
        roof = k % 3
        if roof == 0:
            p.poly([(x, top), (x + w / 2, top - 10), (x + w, top)], s["far"])
        elif roof == 1:
            p.ellipse(x + w / 2, top, w / 2 - 1, 6, s["far"], 180, 360)
        for wy in range(int(top) + 6, base - 8, 9):
            for wx in range(int(x) + 3, int(x + w) - 3, 6):
                k = _rand(k)
                if k % 5 < 2:
                    p.rect(wx, wy, 2, 3, alpha(s["far_lit"], 0.8))
        x += w
    return g


def _house(p, x, w, h, base, col, trim, k):
    top = base - h
    p.part(lambda q: q.rect(x, top, w, h, col), shade=SOFT)
    p.part(lambda q: q.poly([(x - 3, top + 1), (x + w / 2, top - 14), (x + w + 3, top + 1)], dark(col, 0.35)))
    # scalloped awning
    for ax in range(int(x), int(x + w) - 3, 6):
        p.ellipse(ax + 3, top + 22, 3, 3, trim, 0, 180)
    p.rect(x, top + 19, w, 3, trim)
    for wy in range(int(top) + 30, base - 20, 18):
        for wx in range(int(x) + 5, int(x + w) - 9, 12):
            p.part(lambda q, wx=wx, wy=wy: q.rect(wx, wy, 6, 9, "#ffe9a8" if _rand(k + wx + wy) % 3 else "#6c5a9e"))
    door = x + w / 2 - 5
    p.part(lambda q: q.rect(door, base - 16, 10, 16, dark(col, 0.45)))


def near_panel(name, n):
    """Near panel n (0 to 2): a row of candy houses standing on the lower edge."""
    s = SETS[name]
    g = Grid(PANEL_W, PANEL_H)
    p = Pen(g)
    x, k = 4, 101 + n * 37
    while x < PANEL_W - 40:
        k = _rand(k)
        w = 46 + k % 30
        h = 90 + (k >> 7) % 70
        _house(p, x, w, h, PANEL_H, s["near"][(k >> 3) % 3], s["trim"], k)
        x += w + 8 + (k >> 11) % 10
    return g


def near(name):
    """The near layer of a regional panel: houses across the whole width, seamless along x."""
    s = SETS[name]
    g = Grid(NEAR_W, NEAR_H)
    p = Pen(g)
    x, k = 4, 211
    while x < NEAR_W - 60:
        k = _rand(k)
        w = 50 + k % 26
        h = 100 + (k >> 7) % 80
        _house(p, x, w, h, NEAR_H, s["near"][(k >> 3) % 3], s["trim"], k)
        x += w + 10
    return g


# -- the quay ------------------------------------------------------------------------------------------------

QUAY_H = 24
STONE = "#c9a9d6"
COPING = "#f4e2f0"
MORTAR = "#7b5a8e"


def _quay_band(g, x0, x1, seed):
    p = Pen(g)
    p.rect(x0, 0, x1 - x0, QUAY_H, STONE)
    p.rect(x0, 0, x1 - x0, 4, COPING)
    p.rect(x0, 4, x1 - x0, 1, MORTAR)
    for row, y in enumerate((5, 12, 19)):
        p.rect(x0, y + 6, x1 - x0, 1, MORTAR)
        off = 0 if row % 2 == 0 else 9
        for bx in range(x0 + off, x1, 17):
            p.rect(bx, y, 1, 6, MORTAR)
            if _rand(seed + bx + y) % 4 == 0:
                p.rect(bx + 3, y + 2, 3, 1, light(STONE, 0.4))


def quay_piece(n):
    """Quay piece n: 0 is 528 art pixels wide with a left cap (0 to 172), a middle that repeats
    (172 to 393) and a right cap (393 to 528); pieces 1 to 3 are whole short quays 432, 424 and
    416 wide."""
    widths = [528, 432, 424, 416]
    w = widths[n]
    g = Grid(w, QUAY_H)
    p = Pen(g)
    _quay_band(g, 0, w, n * 13)
    if n == 0:
        # the middle repeats: its bricks are laid again from its own left edge
        g2 = Grid(w, QUAY_H)
        _quay_band(g2, 172, 393, 0)
        for y in range(QUAY_H):
            for x in range(172, 393):
                g.px[y * w + x] = g2.px[y * w + x]
    # rounded ends with a mooring post at the left
    for side in (0, 1):
        ex = 0 if side == 0 else w - 6
        p.rect(ex, 0, 6, QUAY_H, dark(STONE, 0.2))
        p.rect(ex, 0, 6, 4, COPING)
    p.rect(10, -2, 6, 6, "#5b4579")
    p.rect(10, -2, 6, 2, "#8a7ab8")
    for x in range(w):
        g.put(x, QUAY_H - 1, rgba(PLUM))
    return g


# -- chests, sparkle, lantern ----------------------------------------------------------------------------------

WOOD = "#b46a52"
BAND = "#ffd36a"


def chest(opened):
    """A candy chest 24 x 20 units, shut or open with its sweets showing."""
    g = Grid(24, 24)
    p = Pen(g)
    p.part(lambda q: q.rect(2, 12, 20, 11, WOOD), shade=SOFT)
    p.rect(2, 15, 20, 2, BAND)
    if opened:
        p.part(lambda q: q.rect(2, 2, 20, 5, dark(WOOD, 0.15)))
        p.rect(2, 6, 20, 1, BAND)
        for i, c in enumerate(("#ff6fa8", "#7fe0b0", "#ffe56a", "#ff6fa8")):
            p.circle(6 + i * 4, 11, 2.2, c)
            g.put(5 + i * 4, 10, rgba(WHITE))
    else:
        p.part(lambda q: q.rect(2, 7, 20, 6, WOOD), shade=SOFT)
        p.rect(2, 9, 20, 2, BAND)
        p.rect(10, 11, 4, 5, "#7a5cb0")
        g.put(11, 13, rgba(BAND))
    return g


def sparkle():
    """The lamp's sparkle: a four-pointed mint star, 20 art pixels, written 20 times larger."""
    g = Grid(20, 20)
    p = Pen(g)
    p.poly([(10, 0), (12, 8), (20, 10), (12, 12), (10, 20), (8, 12), (0, 10), (8, 8)], "#a8ffc0")
    p.poly([(10, 4), (11, 9), (16, 10), (11, 11), (10, 16), (9, 11), (4, 10), (9, 9)], "#e8fff0")
    p.rect(9, 9, 2, 2, WHITE)
    return g


def lantern(frame=0):
    """A street lantern 24 x 64 units: the warm glass at the top (the lit lamp shades it mint),
    the post below. Frames 0 to 3 flicker the flame."""
    g = Grid(24, 64)
    p = Pen(g)
    p.part(lambda q: q.rect(10, 16, 4, 46, "#5b4579"), shade=SOFT)
    p.part(lambda q: q.blob([(5, 63), (6, 59), (18, 59), (19, 63)], "#5b4579", tension=0.2, steps=2))
    p.part(lambda q: q.poly([(5, 4), (12, 0), (19, 4)], "#7a5cb0"))
    glass = ["#ffb25a", "#ffa04e", "#ffbe66", "#ff9a48"][frame % 4]
    p.part(lambda q: q.rect(6, 4, 12, 10, glass))
    p.rect(11, 7 + (frame % 2), 2, 4, "#fff2a8")
    p.part(lambda q: q.rect(5, 14, 14, 2, "#7a5cb0"))
    return g


def lantern_strip():
    frames = [lantern(i) for i in range(4)]
    g = Grid(24 * 4, 64)
    for i, f in enumerate(frames):
        g.paste(f, i * 24, 0)
    return g
