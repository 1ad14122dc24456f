"""Writes the SVG sources of the menu, HUD and studio card art and their manifest.

    python3 content-src/art/ui/make_ui.py     (from the repository root)
    tools/art/build_art.sh                    (rasterises every manifest into content/)

Every picture is drawn on a grid of cells (pixels.Grid) and rasterised at a whole multiple of
it, so the art stays crisp pixel art: flat candy colours, dark plum outlines, cream highlights.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pixels import FONT, Grid, lerp_hex  # noqa: E402
import heroine  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
PLUM = "#301628"
CREAM = "#fff8ee"
PINK = "#d9437f"
LAVENDER = "#cdb8ef"

ENTRIES = []
GRIDS = []


def emit(grid, out, scale, note=""):
    """Saves the grid's SVG beside this script (mirroring `out` below content/assets/) and
    lists it in the manifest at `scale` pixels per cell."""
    rel = out[len("content/assets/"):]
    src = os.path.join("content-src/art/ui", os.path.splitext(rel)[0] + ".svg")
    os.makedirs(os.path.dirname(os.path.join(ROOT, src)), exist_ok=True)
    grid.save_svg(os.path.join(ROOT, src), note)
    GRIDS.append((out, grid))
    ENTRIES.append({"src": src, "out": out, "width": grid.w * scale, "height": grid.h * scale})


def ui2(grid, key, scale, note=""):
    emit(grid, "content/assets/ui2/%s.png" % key, scale, note)


def outlined_part(g, draw, col=PLUM, diagonal=False):
    part = Grid(g.w, g.h)
    draw(part)
    g.paste(part.outlined(col, diagonal))
    return part


# --- nine-patch faces ---------------------------------------------------------------------------
FACES = {
    # kind: (outline, rim, fill, light, shade)
    "panel_cream": (PLUM, "#d9578f", "#fff4df", "#ffffff", "#f6dcc8"),
    "panel_mint": (PLUM, "#4c8f6a", "#afe8bd", "#e1f9e6", "#8fd3a4"),
    "button_mint": (PLUM, None, "#a7e7bc", "#e0fae8", "#6fc795"),
    "button_pink": (PLUM, None, "#ff9bc9", "#ffd6ea", "#e0679f"),
    "button_cream": (PLUM, None, "#fff2dc", "#ffffff", "#e9cfb4"),
    "button_plum": ("#1a0b16", None, "#42213c", "#7a4670", "#2b1328"),
}


def face(kind):
    outline, rim, fill, light, shade = FACES[kind]
    g = Grid(32, 32)
    r = 4.5
    g.round_rect(0, 0, 32, 32, r, outline)
    g.round_rect(1, 1, 30, 30, r - 1, rim or fill)
    inner = 2 if rim else 1
    g.round_rect(inner, inner, 32 - 2 * inner, 32 - 2 * inner, r - inner, fill)
    if rim:
        # a white rim inside the coloured one, a soft shade along the bottom
        g.rect(inner + 2, inner, 32 - 2 * inner - 4, 1, light)
        g.rect(inner, inner + 2, 1, 32 - 2 * inner - 5, light)
        g.rect(inner + 2, 32 - inner - 1, 32 - 2 * inner - 4, 1, shade)
        g.rect(32 - inner - 1, inner + 2, 1, 32 - 2 * inner - 5, shade)
        g.rect(inner + 1, inner + 1, 1, 1, light)
    else:
        # a glossy top, a lip of shade along the bottom, a shine in the top-left corner
        g.rect(3, 1, 26, 1, light)
        g.rect(2, 2, 1, 1, light)
        g.rect(29, 2, 1, 1, light)
        g.rect(1, 29, 30, 1, shade)
        g.rect(2, 30, 28, 1, shade)
        g.rect(1, 3, 1, 25, light if kind != "button_plum" else fill)
        g.rect(3, 3, 2, 1, "#ffffff" if kind != "button_plum" else light)
        g.rect(3, 4, 1, 1, "#ffffff" if kind != "button_plum" else light)
    return g


def make_faces():
    for kind in FACES:
        ui2(face(kind), kind, 4, "%s: nine-patch face, 32 px margins" % kind)


# --- heading ribbon -----------------------------------------------------------------------------
def make_ribbon():
    g = Grid(140, 17)
    tail_dark, tail, fold = "#c8336f", "#e8559a", "#8e2257"
    band, band_lt, band_dk = "#ff86bb", "#ffc4de", "#e0629e"

    def draw(p):
        # the two tails behind the band, notched at their outer ends
        p.poly([(0, 5), (16, 5), (16, 17), (0, 17), (4, 11)], tail)
        p.poly([(140, 5), (124, 5), (124, 17), (140, 17), (136, 11)], tail)
    outlined_part(g, draw)
    g.rect(6, 13, 10, 2, tail_dark)
    g.rect(124, 13, 10, 2, tail_dark)

    def folds(p):
        p.poly([(10, 13), (16, 13), (16, 17)], fold)
        p.poly([(130, 13), (124, 13), (124, 17)], fold)
    folds(g)

    def main(p):
        p.rect(10, 0, 120, 14, band)
    outlined_part(g, main)
    g.rect(11, 1, 118, 1, band_lt)
    g.rect(11, 12, 118, 1, band_dk)
    g.rect(12, 2, 3, 1, "#ffffff")
    g.rect(12, 3, 1, 1, "#ffffff")
    # a row of small candy dots along the band's top and bottom
    for x in range(16, 126, 6):
        g.put(x, 2, band_lt)
        g.put(x + 3, 11, "#ffb0d3")
    ui2(g, "ribbon", 4, "heading ribbon, stretched to each heading's rectangle")


# --- stars, medals, hearts, icons ---------------------------------------------------------------
def star_grid(on):
    g = Grid(17, 17)
    base, dark, light = ("#ffd84a", "#f0a52e", "#fff6c2") if on else ("#c6b6dc", "#a393bf", "#e2d8ef")

    def draw(p):
        p.star(8.5, 9.0, 8.0, 3.9, base)
    outlined_part(g, draw)
    g.map(lambda x, y, c: dark if c == base and (x - 8) * 0.4 + (y - 9) * 0.9 > 2.2 else c)
    g.rect(6, 6, 2, 1, light)
    g.rect(6, 7, 1, 1, light)
    if on:
        g.put(8, 4, light)
    return g


def make_stars():
    ui2(star_grid(True), "star_on", 4, "an earned star")
    ui2(star_grid(False), "star_off", 4, "a star not yet earned")


def draw_digit(g, ch, x, y, col, scale=1):
    rows = FONT[ch]
    for j, row in enumerate(rows):
        for i, bit in enumerate(row):
            if bit == "1":
                g.rect(x + i * scale, y + j * scale, scale, scale, col)


def make_medals():
    metals = {1: ("#ffd84a", "#e39c25", "#fff6c2"), 2: ("#dfe3f0", "#a7aac4", "#ffffff"), 3: ("#f0a66e", "#c06a3c", "#ffd9b8")}
    ribbons = {1: ("#ff86bb", "#d9437f"), 2: ("#86e0b9", "#48b38c"), 3: ("#9fc9ff", "#5b8ed9")}
    for rank, (base, dark, light) in metals.items():
        g = Grid(14, 16)
        ra, rb = ribbons[rank]

        def strap(p):
            p.poly([(2, 0), (6, 0), (8, 6), (5, 7)], ra)
            p.poly([(12, 0), (8, 0), (6, 6), (9, 7)], rb)
        outlined_part(g, strap)

        def disc(p):
            p.circle(7, 10, 5.3, base)
        outlined_part(g, disc)
        g.map(lambda x, y, c: dark if c == base and (x - 7) * 0.5 + (y - 10) * 0.8 > 2.6 else c)
        draw_digit(g, str(rank), 6 if rank == 1 else 6, 8, PLUM)
        g.put(4, 7, light)
        g.put(3, 8, light)
        ui2(g, "medal_%d" % rank, 4, "medal of rank %d" % rank)


def heart_grid(base, dark, light, size=17):
    g = Grid(size, size)

    def draw(p):
        p.heart(size / 2.0, size / 2.0 + 0.3, size - 2.6, base)
    outlined_part(g, draw)
    g.map(lambda x, y, c: dark if c == base and (x - size / 2) * 0.5 + (y - size / 2) * 0.9 > 2.0 else c)
    g.rect(4, 4, 2, 1, light)
    g.rect(3, 5, 1, 2, light)
    return g


def make_hearts():
    ui2(heart_grid("#d8c8df", "#b3a1c2", "#f3ecf6"), "heart_off", 4, "a lost heart")
    emit(heart_grid("#ff5a7e", "#d12f5e", "#ffd0dc"), "content/assets/art/heart.png", 4, "HUD heart")


def icon_candy(w=20, h=18):
    g = Grid(w, h)
    cx, cy = w / 2.0, h / 2.0

    def wraps(p):
        p.poly([(cx - 4, cy), (1, cy - 5.5), (3, cy), (1, cy + 5.5)], "#ffd84a")
        p.poly([(cx + 4, cy), (w - 1, cy - 5.5), (w - 3, cy), (w - 1, cy + 5.5)], "#ffd84a")
    outlined_part(g, wraps)
    g.put(2, int(cy) - 3, "#fff6c2")
    g.put(w - 4, int(cy) + 2, "#f0a52e")

    def body(p):
        p.ellipse(cx, cy, 5.6, 5.0, "#ff7fb4")
    outlined_part(g, body)
    # a mint swirl stripe and a shine
    g.map(lambda x, y, c: "#86e0b9" if c == "#ff7fb4" and abs((x - cx + 0.5) + (y - cy + 0.5) * 0.8) < 1.1 else c)
    g.map(lambda x, y, c: "#d9437f" if c == "#ff7fb4" and (x - cx) * 0.5 + (y - cy) * 0.9 > 2.4 else c)
    g.rect(int(cx) - 3, int(cy) - 3, 2, 1, "#ffffff")
    return g


def icon_trophy():
    g = Grid(24, 20)
    gold, dark, light = "#ffd84a", "#e39c25", "#fff6c2"

    def handles(p):
        p.ring(6, 7, 2.2, 3.6, gold)
        p.ring(18, 7, 2.2, 3.6, gold)
    outlined_part(g, handles)

    def cup(p):
        p.poly([(5, 2), (19, 2), (18, 8), (15, 12), (9, 12), (6, 8)], gold)
        p.rect(10, 11, 4, 4, gold)
        p.rect(7, 15, 10, 3, "#b4407e")
    outlined_part(g, cup)
    g.map(lambda x, y, c: dark if c == gold and x >= 14 and y < 14 else c)
    g.rect(7, 3, 2, 4, light)
    g.rect(8, 16, 8, 1, "#e27ab0")
    g.star(12, 6.5, 3.0, 1.3, "#fff6c2")
    return g


def icon_clock():
    g = Grid(18, 18)

    def bells(p):
        p.circle(4, 3.5, 2.6, "#ff7fb4")
        p.circle(14, 3.5, 2.6, "#ff7fb4")
        p.rect(3, 14, 2, 3, "#ff7fb4")
        p.rect(13, 14, 2, 3, "#ff7fb4")
    outlined_part(g, bells)

    def face_(p):
        p.circle(9, 9.5, 7.0, "#ff7fb4")
    outlined_part(g, face_)
    g.circle(9, 9.5, 5.3, CREAM)
    g.map(lambda x, y, c: "#f1dccb" if c == CREAM and (x - 9) * 0.5 + (y - 9.5) * 0.9 > 2.8 else c)
    g.line(9, 9.5, 9, 5.8, PLUM, 1.2)
    g.line(9, 9.5, 12, 11, PLUM, 1.2)
    g.put(5, 6, "#ffffff")
    return g


def icon_play():
    g = Grid(18, 18)

    def draw(p):
        p.poly([(4, 2), (16, 9), (4, 16)], CREAM)
    outlined_part(g, draw)
    g.map(lambda x, y, c: "#f6d7c6" if c == CREAM and y > 11 else c)
    return g


def icon_restart():
    g = Grid(18, 18)

    def draw(p):
        p.cells(lambda x, y: 4.0 <= math.hypot(x - 9, y - 9.5) <= 6.8 and not (x > 9 and y < 9.5 and (y - 9.5) < -(x - 9) * 0.2), "#86e0b9")
        p.poly([(10, 0.5), (16.5, 3.5), (10.5, 8.5)], "#86e0b9")
    outlined_part(g, draw)
    g.map(lambda x, y, c: "#48b38c" if c == "#86e0b9" and y > 12 else c)
    return g


def icon_home():
    g = Grid(18, 18)

    def draw(p):
        p.poly([(9, 1.5), (17, 9), (15, 9), (15, 16), (3, 16), (3, 9), (1, 9)], CREAM)
    outlined_part(g, draw)
    g.poly([(9, 1.5), (17, 9), (1, 9)], "#ff7fb4")
    g.rect(2, 8, 14, 1, PLUM)
    g.rect(7, 11, 4, 5, "#b4407e")
    g.put(10, 13, "#ffd84a")
    g.rect(12, 10, 2, 2, "#9fdcff")
    return g


def icon_back():
    g = Grid(18, 18)

    def draw(p):
        p.poly([(1.5, 9), (8, 2.5), (8, 6), (16, 6), (16, 12), (8, 12), (8, 15.5)], CREAM)
    outlined_part(g, draw)
    g.map(lambda x, y, c: "#f6d7c6" if c == CREAM and y >= 11 else c)
    return g


def icon_gear():
    g = Grid(18, 18)

    def draw(p):
        cx, cy = 9, 9

        def test(x, y):
            d = math.hypot(x - cx, y - cy)
            a = math.atan2(y - cy, x - cx)
            tooth = 0.5 + 0.5 * math.cos(8 * a)
            return d <= 5.6 + (2.2 if tooth > 0.55 else 0.0)
        p.cells(test, "#c6b6dc")
    outlined_part(g, draw)
    g.map(lambda x, y, c: "#a393bf" if c == "#c6b6dc" and (x - 9) * 0.5 + (y - 9) * 0.9 > 2.0 else c)
    g.circle(9, 9, 2.4, PLUM)
    g.circle(9, 9, 1.3, CREAM)
    g.put(6, 5, "#ffffff")
    return g


def icon_quit():
    g = Grid(18, 18)

    def door(p):
        p.rect(2, 1, 9, 16, "#b4407e")
    outlined_part(g, door)
    g.rect(3, 2, 7, 14, "#e27ab0")
    g.put(8, 9, "#ffd84a")

    def arrow(p):
        p.poly([(8, 7.5), (13, 7.5), (13, 4.5), (17.5, 9), (13, 13.5), (13, 10.5), (8, 10.5)], CREAM)
    outlined_part(g, arrow)
    return g


def icon_music():
    g = Grid(18, 18)

    def draw(p):
        p.circle(5, 14, 3.0, "#ff7fb4")
        p.circle(13.5, 12, 3.0, "#ff7fb4")
        p.rect(7, 2, 2, 12, "#ff7fb4")
        p.rect(15.5, 0.5, 2, 12, "#ff7fb4")
        p.poly([(7, 2), (17.5, 0), (17.5, 4), (7, 6)], "#ff7fb4")
    outlined_part(g, draw)
    g.put(4, 13, "#ffd6ea")
    g.put(12, 11, "#ffd6ea")
    return g


def icon_sound():
    g = Grid(18, 18)

    def draw(p):
        p.poly([(1.5, 6), (5, 6), (10, 1.5), (10, 16.5), (5, 12), (1.5, 12)], "#86e0b9")
    outlined_part(g, draw)
    g.rect(2, 7, 2, 4, "#c9f6e2")
    for r in (2.8, 5.5):
        g.cells(lambda x, y, r=r: r - 0.6 <= math.hypot(x - 10.5, y - 9) <= r + 0.6 and x > 12 and abs(y - 9) < r * 0.8, PLUM)
    return g


def icon_vibration():
    g = Grid(18, 18)

    def draw(p):
        p.round_rect(5, 1, 8, 16, 1.5, "#ff7fb4")
    outlined_part(g, draw)
    g.rect(6, 3, 6, 10, "#9fdcff")
    g.rect(6, 3, 2, 1, "#ffffff")
    g.put(9, 15, "#ffd6ea")
    for x in (1, 16):
        g.rect(x, 5, 1, 2, PLUM)
        g.rect(x + (1 if x == 1 else -1), 8, 1, 2, PLUM)
        g.rect(x, 11, 1, 2, PLUM)
    return g


def make_icons():
    ui2(icon_candy(), "icon_candy", 4, "candy icon")
    ui2(icon_trophy(), "icon_trophy", 4, "trophy icon")
    for key, fn in (("icon_clock", icon_clock), ("icon_play", icon_play), ("icon_restart", icon_restart),
                    ("icon_home", icon_home), ("icon_back", icon_back), ("icon_gear", icon_gear),
                    ("icon_quit", icon_quit), ("icon_music", icon_music), ("icon_sound", icon_sound),
                    ("icon_vibration", icon_vibration)):
        ui2(fn(), key, 4, key.replace("_", " "))


# --- backgrounds --------------------------------------------------------------------------------
import random  # noqa: E402

BW, BH = 240, 135  # backgrounds: 2 design units per cell, 960x540 pixels


def sky(g, colours, y0=0, y1=None):
    """Horizontal bands from the first colour to the last, dithered where they meet."""
    y1 = BH if y1 is None else y1
    n = len(colours)
    band = (y1 - y0) / float(n)
    for y in range(y0, y1):
        t = (y - y0) / band
        i = min(n - 1, int(t))
        frac = t - i
        for x in range(g.w):
            col = colours[i]
            if i + 1 < n and frac > 0.75 and (x + y) % 2 == 0:
                col = colours[i + 1]
            if i > 0 and frac < 0.25 and (x + y) % 2 == 1:
                col = colours[i - 1]
            g.put(x, y, col)


def cloud(g, x, y, w, body="#fbf4ff", shade="#e6dcf7", rim="#b9a5e0"):
    part = Grid(g.w, g.h)
    h = w * 0.42
    part.ellipse(x + w * 0.5, y + h * 0.62, w * 0.5, h * 0.38, body)
    part.circle(x + w * 0.32, y + h * 0.45, h * 0.36, body)
    part.circle(x + w * 0.6, y + h * 0.34, h * 0.46, body)
    part.circle(x + w * 0.8, y + h * 0.55, h * 0.3, body)
    part.map(lambda px, py, c: shade if py > y + h * 0.78 else c)
    g.paste(part.outlined(rim))


def hills(g, base_y, amp, period, phase, col, rim=None, top_col=None):
    part = Grid(g.w, g.h)
    for x in range(g.w):
        top = base_y - amp * (0.5 + 0.5 * math.sin((x + phase) * 2 * math.pi / period))
        for y in range(int(top), g.h):
            part.put(x, y, top_col if top_col and y < top + 2 else col)
    g.paste(part.outlined(rim) if rim else part)


def sprinkles(g, seed, count, colours, box=None, avoid=None):
    rng = random.Random(seed)
    x0, y0, x1, y1 = box or (0, 0, g.w, g.h)
    for _ in range(count):
        x, y = rng.randrange(x0, x1), rng.randrange(y0, y1)
        if avoid and avoid(x, y):
            continue
        col = rng.choice(colours)
        kind = rng.randrange(3)
        if kind == 0:
            g.rect(x, y, 2, 1, col)
        elif kind == 1:
            g.rect(x, y, 1, 2, col)
        else:
            g.put(x, y, col)
            g.put(x + 1, y + 1, col)


def twinkle(g, x, y, col, big=False):
    g.put(x, y, col)
    for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        g.put(x + d[0], y + d[1], col)
    if big:
        for d in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            g.put(x + d[0], y + d[1], col)


def lollipop_tree(g, x, ground, h, head, swirl, stick="#fff8ee", rim="#7b4f9e"):
    part = Grid(g.w, g.h)
    part.rect(x - 1, ground - h, 2, h, stick)
    r = h * 0.33
    cy = ground - h - r * 0.6
    part.circle(x, cy, r, head)

    def sw(px, py):
        a = math.atan2(py - cy, px - x)
        d = math.hypot(px - x, py - cy)
        return ((a / (2 * math.pi)) * r * 0.9 + d) % (r * 0.55) < r * 0.2
    part.cells(lambda px, py: math.hypot(px - x, py - cy) <= r - 0.5 and sw(px, py), swirl, (x - r, cy - r, x + r, cy + r))
    g.paste(part.outlined(rim))


def bg_start():
    g = Grid(BW, BH)
    sky(g, ["#b9a3ea", "#c5b1f0", "#d3c2f4", "#e0d2f6", "#f0dff2"], 0, 100)
    for x, y, w in ((14, 16, 38), (70, 6, 26), (150, 12, 44), (205, 30, 30), (110, 34, 22)):
        cloud(g, x, y, w)
    twinkle(g, 60, 30, "#fff8ee")
    twinkle(g, 196, 8, "#fff8ee", True)
    twinkle(g, 128, 20, "#ffe7a3")
    hills(g, 92, 10, 120, 10, "#b6e6cf", "#8cc5b0")
    hills(g, 104, 8, 90, 50, "#ffc4de", "#e59cc2")
    for x, h, head, sw in ((18, 16, "#ff9bc9", "#fff8ee"), (42, 11, "#86e0b9", "#fff8ee"), (208, 18, "#ffd84a", "#ff86bb"),
                           (228, 12, "#9fc9ff", "#fff8ee"), (120, 9, "#ff9bc9", "#fff8ee")):
        lollipop_tree(g, x, 104 + int(4 * math.sin(x)), h, head, sw)
    hills(g, 118, 5, 70, 5, "#a7e7bc", "#6fb592", "#d9f7e3")
    # a path of candy tiles along the ground
    for x in range(0, BW, 8):
        g.rect(x + 1, 126, 6, 3, "#ffe9f3" if (x // 8) % 2 else "#fff8ee")
    sprinkles(g, 3, 90, ["#ff86bb", "#ffd84a", "#86e0b9", "#9fc9ff", "#fff8ee"], (0, 120, BW, BH))
    ui2(g, "bg_start", 4, "start screen backdrop: candy hills under a lavender sky")


def bg_chapters():
    g = Grid(BW, BH)
    sky(g, ["#a993e4", "#b8a2ea", "#c7b4f0", "#d6c6f4", "#e5d8f6"])
    for i, (x, y) in enumerate(((10, 10), (200, 4), (40, 60), (180, 56), (100, 8), (224, 90), (0, 96))):
        twinkle(g, x + 6, y + 2, "#fff8ee", i % 2 == 0)
    sprinkles(g, 11, 60, ["#efe6ff", "#ffe7a3", "#ffd6ea"], (0, 0, BW, 90))
    # a deep cloud sea at the bottom
    for x in range(-10, BW + 20, 26):
        cloud(g, x, 106 + (x // 26) % 2 * 3, 40, "#f6efff", "#e2d6f7", "#ad98dd")
    g.rect(0, 124, BW, 11, "#e2d6f7")
    for x in range(-6, BW, 30):
        cloud(g, x, 116 + (x // 30) % 2 * 2, 36, "#fdf9ff", "#ece4fa", "#b9a5e0")
    cloud(g, 6, 30, 30, "#f3ebff", "#e3d8f7", "#b9a5e0")
    cloud(g, 206, 36, 28, "#f3ebff", "#e3d8f7", "#b9a5e0")
    ui2(g, "bg_chapters", 4, "chapters backdrop: a twilight sky over a sea of clouds")


def stripes(g, a, b, width=10, slope=1):
    for y in range(g.h):
        for x in range(g.w):
            g.put(x, y, a if ((x + slope * y) // width) % 2 == 0 else b)


def dots(g, col, step=12, r=1.6, offset=True):
    for j, y in enumerate(range(step // 2, g.h + step, step)):
        for x in range(step // 2 + (step // 2 if offset and j % 2 else 0), g.w + step, step):
            g.circle(x, y, r, col)


def bg_howto():
    g = Grid(BW, BH)
    stripes(g, "#cdb8ef", "#d6c4f2", 8)
    sprinkles(g, 5, 160, ["#ff9bc9", "#86e0b9", "#ffd84a", "#fff8ee", "#9fc9ff"])
    hills(g, 128, 2, 30, 0, "#bda5e8", None)
    ui2(g, "bg_howto", 4, "how-to and guide backdrop: lavender ribbon stripes with sprinkles")


def bg_settings():
    g = Grid(BW, BH, "#cdb8ef")
    dots(g, "#d9c8f3", 14, 3.2)
    dots(g, "#e4d7f7", 14, 1.2)
    for y in (0, BH - 6):
        for x in range(0, BW, 12):
            g.rect(x, y, 6, 6, "#e8b3d6")
            g.rect(x + 6, y, 6, 6, "#f4d1e6")
    ui2(g, "bg_settings", 4, "settings backdrop: soft polka dots between candy-check borders")


def bg_leaderboard():
    g = Grid(BW, BH)
    sky(g, ["#b59fe9", "#c1adee", "#cdb8ef", "#d8c7f2"])
    rng = random.Random(9)
    for _ in range(26):
        x, y = rng.randrange(4, BW - 4), rng.randrange(4, BH - 4)
        twinkle(g, x, y, rng.choice(["#fff8ee", "#ffe7a3", "#ffd6ea"]), rng.random() < 0.3)
    sprinkles(g, 21, 110, ["#ff9bc9", "#86e0b9", "#ffd84a", "#9fc9ff"])
    # ribbons of light from below
    for cx in (20, 220):
        g.cells(lambda x, y, cx=cx: abs(x - cx - (BH - y) * (0.4 if cx < 100 else -0.4)) < 6 and (x + y) % 2 == 0, "#dccdf5")
    ui2(g, "bg_leaderboard", 4, "leaderboard backdrop: confetti and twinkles")


def bg_pause():
    g = Grid(BW, BH)
    sky(g, ["#5d477f", "#6a5290", "#765e9e", "#8368ab"])
    dots(g, "#7a62a3", 16, 2.6)
    rng = random.Random(4)
    for _ in range(30):
        twinkle(g, rng.randrange(BW), rng.randrange(BH), rng.choice(["#a890d2", "#c2acea"]), rng.random() < 0.2)
    ui2(g, "bg_pause", 4, "pause and shop backdrop: a dim plum curtain of dots")


def bg_complete():
    g = Grid(BW, BH)
    cx, cy = BW / 2.0, BH * 0.58

    def ray(x, y):
        a = math.atan2(y - cy, x - cx)
        return "#ffe7a3" if int((a + math.pi) / (math.pi / 10)) % 2 == 0 else "#ffc4de"
    g.cells(lambda x, y: True, ray)
    g.cells(lambda x, y: math.hypot(x - cx, y - cy) < 30, "#fff4d6")
    g.cells(lambda x, y: 30 <= math.hypot(x - cx, y - cy) < 33 and (int(x) + int(y)) % 2 == 0, "#fff4d6")
    sprinkles(g, 7, 240, ["#ff86bb", "#86e0b9", "#9fc9ff", "#b873f2", "#fff8ee", "#ff9a3c"])
    for x in range(-8, BW + 10, 24):
        cloud(g, x, 118, 34, "#fff8ee", "#f3e3f1", "#e4a7c9")
    g.rect(0, 130, BW, 5, "#f3e3f1")
    ui2(g, "bg_complete", 4, "stage complete backdrop: a sunburst with confetti")


def bg_gameover():
    g = Grid(BW, BH)
    sky(g, ["#4f3f78", "#5e4b88", "#6e5a9a", "#8170ad", "#9786be"])
    for x, y, w in ((10, 12, 40), (90, 4, 50), (176, 16, 44)):
        cloud(g, x, y, w, "#8c7bb6", "#7b6aa7", "#5a4884")
    rng = random.Random(13)
    for _ in range(70):
        x, y = rng.randrange(BW), rng.randrange(30, BH)
        g.rect(x, y, 1, 3, "#a99ad0")
    hills(g, 122, 5, 80, 30, "#6c5c98", "#54457f")
    ui2(g, "bg_gameover", 4, "game over backdrop: a rainy dusk")


def make_backgrounds():
    for fn in (bg_start, bg_chapters, bg_howto, bg_settings, bg_leaderboard, bg_pause, bg_complete, bg_gameover):
        fn()


# --- words drawn as shapes ----------------------------------------------------------------------
def word_mask(text, bit, gap, round_corners=True):
    """A grid holding the word in the blocky alphabet, each bit a bit x bit block with its outer
    corners rounded off; returns the mask and the x where each letter starts."""
    widths = [len(FONT[ch][0]) * bit if ch != " " else 3 * bit for ch in text]
    w = sum(widths) + gap * (len(text) - 1)
    h = 7 * bit
    g = Grid(w, h)
    x = 0
    starts = []
    for ch, cw in zip(text, widths):
        starts.append(x)
        if ch != " ":
            rows = FONT[ch]
            for j, row in enumerate(rows):
                for i, b in enumerate(row):
                    if b != "1":
                        continue
                    g.rect(x + i * bit, j * bit, bit, bit, "#000000")

                    def on(ii, jj):
                        return 0 <= jj < len(rows) and 0 <= ii < len(rows[0]) and rows[jj][ii] == "1"
                    if round_corners:
                        r = max(1, bit // 3)
                        for cx, cy, dx, dy in ((0, 0, -1, -1), (1, 0, 1, -1), (0, 1, -1, 1), (1, 1, 1, 1)):
                            if not on(i + dx, j) and not on(i, j + dy):
                                for k in range(r):
                                    for m in range(r - k):
                                        px = x + i * bit + (k if cx == 0 else bit - 1 - k)
                                        py = j * bit + (m if cy == 0 else bit - 1 - m)
                                        g.put(px, py, "clear")
        x += cw + gap
    return g, starts


def bubble_word(text, step, radius, gap):
    """The word in the blocky alphabet drawn with round, overlapping strokes: one disc per bit,
    joined to its neighbours (diagonal ones too when nothing else joins them)."""
    widths = [(len(FONT[ch][0]) - 1) * step + 2 * radius for ch in text]
    w = int(math.ceil(sum(widths) + gap * (len(text) - 1)))
    h = int(math.ceil(6 * step + 2 * radius))
    masks = []
    x = 0.0
    for ch, cw in zip(text, widths):
        m = Grid(w, h)
        rows = FONT[ch]

        def on(i, j):
            return 0 <= j < len(rows) and 0 <= i < len(rows[0]) and rows[j][i] == "1"
        for j, row in enumerate(rows):
            for i, b in enumerate(row):
                if b != "1":
                    continue
                cx, cy = x + radius + i * step, radius + j * step
                m.circle(cx, cy, radius, "#000000")
                for di, dj in ((1, 0), (0, 1), (1, 1), (-1, 1)):
                    if not on(i + di, j + dj):
                        continue
                    if di != 0 and dj != 0 and (on(i + di, j) or on(i, j + dj)):
                        continue
                    m.line(cx, cy, cx + di * step, cy + dj * step, "#000000", radius * 2)
        masks.append(m)
        x += cw + gap
    return masks, w, h


def logo():
    g = Grid(240, 70)
    masks, w, h = bubble_word("NORALUNE", 4.5, 3.1, 1.5)
    ox, oy = (240 - w) // 2, 11
    fills = ["#ff86bb", "#ffa8cf", "#ff86bb", "#86e0b9", "#ff86bb", "#ffa8cf", "#ff86bb", "#ffd84a"]
    darks = {"#ff86bb": "#d9437f", "#ffa8cf": "#e8629f", "#86e0b9": "#48b38c", "#ffd84a": "#e39c25"}
    lights = {"#ff86bb": "#ffd6ea", "#ffa8cf": "#ffe4f1", "#86e0b9": "#d7f8e8", "#ffd84a": "#fff6c2"}
    letters = Grid(240, 70)
    for li, m in enumerate(masks):
        bob = 2 if li % 2 else 0
        base = fills[li]
        for y in range(h):
            for x in range(w):
                if m.c[y][x] is None:
                    continue
                below = m.get(x, y + 3) is None
                above = m.get(x, y - 2) is None
                col = darks[base] if below else lights[base] if above else base
                letters.put(ox + x, oy + y + bob, col)
    # an extruded plum back and a thick outline
    back = Grid(240, 70)
    for y in range(70):
        for x in range(240):
            if letters.c[y][x] is not None:
                for d in range(1, 5):
                    back.put(x + (1 if d > 2 else 0), y + d, "#6e2350")
    g.paste(back.outlined(PLUM).outlined(PLUM))
    g.paste(letters.outlined(PLUM).outlined(PLUM))
    g.paste(letters)
    # a glossy dot at the top left of each letter
    x = ox
    for li, m in enumerate(masks):
        bob = 2 if li % 2 else 0
        for yy in range(h):
            row = [xx for xx in range(w) if m.c[yy][xx] is not None]
            if row:
                g.rect(ox + row[0] + 1, oy + yy + bob + 1, 2, 1, "#ffffff")
                g.put(ox + row[0] + 1, oy + yy + bob + 2, "#ffffff")
                break
    # gum bubbles and twinkles around the word
    for cx, cy, r in ((ox - 4, 20, 4), (ox + w + 6, 16, 5), (ox + w + 10, 29, 2.5), (ox - 8, 34, 2.5)):
        heroine.gum_bubble(g, cx, cy, r)
    for x, y in ((40, 5), (206, 50), (122, 4), (62, 58), (176, 61)):
        twinkle(g, x, y, "#fff8ee", True)
        g.put(x, y, "#ffd84a")

    # a mint ribbon below the word with candy dots
    def ribbon(p):
        p.poly([(66, 56), (174, 56), (180, 60), (174, 64), (66, 64), (60, 60)], "#86e0b9")
    outlined_part(g, ribbon)
    g.rect(66, 57, 108, 1, "#d7f8e8")
    for x in range(70, 172, 8):
        g.rect(x, 59, 3, 2, ["#ff86bb", "#ffd84a", "#fff8ee", "#9fc9ff"][(x // 8) % 4])
    ui2(g, "logo_noralune", 2, "the game's name drawn as candy letters")


# --- the heroine's menu poses -------------------------------------------------------------------
def sparkle_ring(g, pts):
    for x, y, big in pts:
        twinkle(g, x, y, "#fff8ee", big)
        g.put(x, y, "#ffd84a")


def make_heroine_poses():
    g = Grid(64, 96)
    heroine.draw(g, 0, 2, 2.0, {})
    ui2(g, "nl_stand", 4, "Noralune standing")

    g = Grid(64, 64)
    heroine.draw(g, 11.2, 2.5, 1.3, {"arms_front": True, "arms": (130, 130), "bends": (20, 20), "face": "open",
                                    "eyes": "happy", "legs": "wide"})
    sparkle_ring(g, ((6, 10, True), (57, 8, True), (4, 40, False), (60, 36, False), (54, 52, True)))
    ui2(g, "nl_cheer", 4, "Noralune cheering")

    g = Grid(56, 56)
    heroine.draw(g, 9.6, 2.5, 1.15, {"arms": (-4, -4), "face": "sad", "eyes": "sad"})
    for x, y in ((6, 20), (49, 14), (46, 30)):
        g.rect(x, y, 1, 3, "#9fdcff")
    ui2(g, "nl_sad", 4, "Noralune sad")

    g = Grid(40, 40)
    heroine.draw(g, 5.6, 1.0, 0.9, {"legs": "sit", "arms": (28, 28), "bends": (-30, -30)})
    ui2(g, "nl_sit", 4, "Noralune sitting")

    g = Grid(56, 64)
    heroine.gum_bubble(g, 28, 44, 19)
    heroine.draw(g, 14.8, -0.5, 0.8, {"legs": "sit", "arms": (40, 40), "bends": (-40, -40), "eyes": "happy", "face": "open"})
    ui2(g, "nl_title_bubble", 4, "Noralune riding a gum bubble")


# --- HUD ----------------------------------------------------------------------------------------
def make_hud():
    # The HUD reads the portrait from the region (40, 17, 116, 102) of this 160x128 picture.
    g = Grid(40, 32)
    heroine.draw(g, 8.5, 4.8, 1.0, {})
    emit(g, "content/assets/ui/hud_B.png", 4, "HUD portrait sheet: the portrait fills the region (40, 17, 116, 102)")


# --- world islands ------------------------------------------------------------------------------
IW, IH = 168, 112
ICX, ITOP = 84, 64   # centre of the island's top surface


def island_base(g, top, top_lt, lip, strata, drip=None, tip=108, rx=72, seed=1, rim=PLUM):
    rng = random.Random(seed)
    part = Grid(IW, IH)
    # the rock (or cake, or cloud) under the top, in bands, with a ragged point
    jag = [rng.uniform(-3, 3) for _ in range(IW)]
    for x in range(IW):
        u = (x + 0.5 - ICX) / float(rx - 4)
        if abs(u) >= 1:
            continue
        bottom = ITOP + (tip - ITOP) * (1 - abs(u) ** 1.6) ** 1.3 + jag[x // 6 * 6] * (1 - abs(u))
        for y in range(ITOP, int(bottom)):
            depth = (y - ITOP) / float(tip - ITOP)
            band = strata[min(len(strata) - 1, int(depth * len(strata) + 0.15 * math.sin(x * 0.3)))]
            part.put(x, y, band)
    part.ellipse(ICX, ITOP, rx, 13, lip)
    part.ellipse(ICX, ITOP - 3, rx - 1, 11, top)
    g.paste(part.outlined(rim))
    g.ellipse(ICX - 18, ITOP - 8, 30, 4, top_lt)
    g.ellipse(ICX, ITOP - 3, rx - 1, 11, lambda x, y: g.get(int(x), int(y)))  # keep
    if drip:
        for x in range(ICX - rx + 8, ICX + rx - 8, 9):
            u = (x - ICX) / float(rx)
            y0 = ITOP + 13 * math.sqrt(max(0, 1 - u * u)) - 1
            length = 3 + (x * 7) % 6
            d = Grid(IW, IH)
            d.rect(x, int(y0), 3, length, drip)
            d.circle(x + 1.5, y0 + length, 1.8, drip)
            g.paste(d.outlined(rim))
    return g


def prop(g, draw, rim=PLUM):
    part = Grid(IW, IH)
    draw(part)
    g.paste(part.outlined(rim))
    return part


def island_1():
    g = Grid(IW, IH)
    island_base(g, "#a7e7bc", "#d7f8e8", "#6fc795", ["#9a6a50", "#845640", "#6e4434", "#5a3629"], "#6fc795", seed=1)
    for x, h, head, sw in ((44, 26, "#ff9bc9", "#fff8ee"), (118, 32, "#ffd84a", "#ff86bb"), (76, 18, "#9fc9ff", "#fff8ee")):
        lollipop_tree(g, x, ITOP - 2, h, head, sw, "#fff8ee", PLUM)
    prop(g, lambda p: (p.ellipse(100, ITOP - 6, 8, 5, "#ff6b8e"), p.rect(98, ITOP - 4, 4, 5, "#fff8ee")))
    g.circle(97, ITOP - 8, 1.2, "#fff8ee")
    g.circle(103, ITOP - 7, 1.0, "#fff8ee")
    prop(g, lambda p: (p.circle(24, ITOP - 4, 6, "#ffc4de"), p.circle(31, ITOP - 5, 5, "#ffc4de"), p.circle(140, ITOP - 4, 6, "#c9f6e2"), p.circle(147, ITOP - 3, 4, "#c9f6e2")))
    for x in (58, 90, 132):
        g.rect(x, ITOP - 3, 1, 2, "#48b38c")
    return g


def island_2():
    g = Grid(IW, IH)
    island_base(g, "#f7c46a", "#ffe6a8", "#e0954a", ["#f7d9a0", "#fff8ee", "#e8629f", "#f2c27f", "#d98e48"], "#ffb938", seed=2)
    # waffle marks on the top
    for x in range(24, 150, 8):
        g.cells(lambda px, py, x=x: abs(px - x) < 0.6 and g.get(int(px), int(py)) == "#f7c46a", "#e0a24e")

    def house(p):
        p.rect(66, 26, 38, 34, "#ffe3c0")
        p.poly([(60, 28), (85, 10), (110, 28)], "#e8629f")
        p.rect(94, 8, 7, 14, "#b4407e")
    prop(g, house)
    for x in range(62, 110, 6):
        g.rect(x, 27, 3, 2, "#ffd6ea")
    g.rect(78, 42, 14, 18, "#9a6a50")
    g.rect(79, 43, 12, 8, "#ff9a3c")
    g.rect(80, 44, 10, 2, "#ffd84a")
    g.rect(70, 32, 6, 6, "#9fdcff")
    g.rect(94, 32, 6, 6, "#9fdcff")
    for y, r in ((4, 3), (0, 2)):
        g.circle(98 + r, y, r, "#fff8ee")
    # a honey pot and a bee
    prop(g, lambda p: (p.ellipse(36, ITOP - 9, 9, 8, "#ffd84a"), p.rect(30, ITOP - 20, 12, 5, "#e39c25")))
    g.rect(31, ITOP - 11, 10, 2, "#fff6c2")
    prop(g, lambda p: (p.ellipse(134, 30, 6, 5, "#ffd84a"), p.ellipse(131, 24, 3, 3, "#e1f4ff"), p.ellipse(137, 24, 3, 3, "#e1f4ff")))
    g.rect(132, 28, 1, 6, PLUM)
    g.rect(136, 28, 1, 6, PLUM)
    g.put(138, 29, PLUM)
    return g


def island_3():
    g = Grid(IW, IH)
    # a cloud island: puffs instead of rock
    def puffs(p):
        for x, y, r in ((40, 70, 16), (64, 80, 18), (90, 84, 18), (116, 76, 17), (136, 66, 14), (26, 60, 12), (146, 56, 11),
                        (84, 96, 12), (60, 62, 16), (108, 60, 16), (84, 58, 18)):
            p.circle(x, y, r, "#fbf4ff")
    prop(g, puffs, "#8a75c4")
    g.map(lambda x, y, c: "#e3d8f7" if c == "#fbf4ff" and y > 78 else c)

    def palace(p):
        p.rect(62, 20, 44, 40, "#ffd6ea")
        p.rect(54, 30, 10, 30, "#c9f6e2")
        p.rect(104, 30, 10, 30, "#c9f6e2")
        p.circle(84, 20, 13, "#ffa8cf")
        p.circle(59, 30, 6, "#86e0b9")
        p.circle(109, 30, 6, "#86e0b9")
        p.rect(83, 2, 2, 6, "#ffd84a")
    prop(g, palace)
    g.rect(62, 20, 44, 1, PLUM)
    g.rect(78, 42, 12, 18, "#b873f2")
    g.circle(84, 42, 6, "#b873f2")
    for x in (67, 97):
        g.rect(x, 30, 4, 6, "#fff8ee")
    g.put(80, 13, "#ffe4f1")
    g.put(79, 14, "#ffe4f1")
    # macaron stacks beside it
    for x, cols in ((30, ("#86e0b9", "#ffd84a", "#ff9bc9")), (138, ("#9fc9ff", "#ff9bc9"))):
        y = 56
        for col in cols:
            prop(g, lambda p, x=x, y=y, col=col: (p.ellipse(x, y, 9, 4, col),))
            g.rect(x - 8, y, 16, 1, "#fff8ee")
            y -= 8
    return g


def island_4():
    g = Grid(IW, IH)
    island_base(g, "#9d8fc2", "#c2b6e3", "#7a6aa7", ["#4a3a70", "#3e2f60", "#332552"], None, seed=4)
    for x in range(20, 150, 12):
        g.put(x, ITOP + 8, "#ff71b6")
        g.put(x + 6, ITOP + 16, "#62e8ff")
    towers = ((30, 22, 16, "#ff86bb"), (50, 8, 18, "#62b8ff"), (74, 16, 14, "#b873f2"), (92, 0, 20, "#ff71b6"), (116, 12, 16, "#6fd9b0"), (136, 26, 14, "#ffd84a"))
    for x, top, w, col in towers:
        prop(g, lambda p, x=x, top=top, w=w: p.rect(x - w / 2, top + 6, w, ITOP - top - 6, "#5b4a88"))
        g.rect(x - w / 2, top + 6, w, 2, col)
        for wy in range(top + 11, ITOP - 6, 5):
            for wx in range(int(x - w / 2) + 2, int(x + w / 2) - 2, 4):
                g.rect(wx, wy, 2, 2, col if (wx + wy) % 3 else "#fff6c2")
    # a gum bubble lift and a neon sign
    heroine.gum_bubble(g, 66, 14, 6)
    prop(g, lambda p: p.round_rect(96, 30, 20, 8, 2, "#ff71b6"))
    g.rect(98, 33, 16, 2, "#fff8ee")
    # a canal at the front
    g.ellipse(ICX, ITOP + 2, 58, 4, "#62b8ff")
    g.ellipse(ICX - 10, ITOP + 1, 20, 1.2, "#bfe3ff")
    return g


def island_5():
    g = Grid(IW, IH)
    island_base(g, "#f6f8ff", "#ffffff", "#c7dcf7", ["#9fc9ff", "#7eb1f0", "#6093dd"], "#dcecff", seed=5)
    for x, s in ((34, 1.0), (58, 1.3), (118, 1.4), (142, 1.0)):
        def tree(p, x=x, s=s):
            for k in range(3):
                w = (14 - k * 4) * s
                y = ITOP - 6 - k * 9 * s
                p.poly([(x - w, y), (x + w, y), (x, y - 12 * s)], "#86e0b9")
            p.rect(x - 1.5, ITOP - 6, 3, 5, "#b4407e")
        prop(g, tree)
        for k in range(3):
            y = ITOP - 6 - k * 9 * s
            g.rect(int(x - 3 * s), int(y - 1), int(6 * s), 1, "#ffffff")
    # a candy sled
    def sled(p):
        p.rect(72, ITOP - 16, 26, 8, "#ff6b8e")
        p.rect(70, ITOP - 6, 32, 2, "#ffd84a")
        p.rect(74, ITOP - 8, 2, 3, "#ffd84a")
        p.rect(94, ITOP - 8, 2, 3, "#ffd84a")
    prop(g, sled)
    g.rect(74, ITOP - 14, 22, 1, "#ffd6ea")
    for x, y in ((20, 10), (60, 4), (100, 16), (150, 6), (130, 30), (40, 30), (84, 26)):
        g.put(x, y, "#ffffff")
        g.put(x + 1, y + 1, "#ffffff")
    return g


def island_6():
    g = Grid(IW, IH)
    island_base(g, "#8a5a44", "#a5704f", "#6e4434", ["#5a3629", "#4e2e24", "#3f241d"], "#fff2dc", seed=6)

    def factory(p):
        p.rect(56, 22, 50, 38, "#c98a62")
        p.rect(64, 4, 8, 20, "#9a6a50")
        p.rect(86, 10, 8, 14, "#9a6a50")
        p.poly([(56, 22), (68, 14), (80, 22), (92, 14), (106, 22)], "#e8629f")
    prop(g, factory)
    for x in range(60, 104, 10):
        g.rect(x, 30, 6, 6, "#ffd84a")
    g.rect(74, 44, 14, 16, "#5a3629")
    for cx, cy in ((68, 0), (90, 6)):
        g.circle(cx, cy, 3, "#f3e3f1")
    # a cocoa cart on rails
    g.rect(18, ITOP - 2, 40, 1, PLUM)
    prop(g, lambda p: (p.rect(24, ITOP - 14, 20, 10, "#ff9a3c"), p.circle(28, ITOP - 3, 2.5, "#5a3629"), p.circle(40, ITOP - 3, 2.5, "#5a3629")))
    g.rect(25, ITOP - 16, 18, 3, "#7a4a3a")
    # sorting bins
    for x, col in ((120, "#ff86bb"), (134, "#86e0b9"), (148, "#9fc9ff")):
        prop(g, lambda p, x=x, col=col: p.ellipse(x, ITOP - 8, 6, 7, col))
    return g


def island_7():
    g = Grid(IW, IH)
    island_base(g, "#ffe3a8", "#fff4d6", "#f2c27f", ["#ff9bc0", "#f27aa8", "#d95d8e"], None, seed=7)
    g.ellipse(ICX + 4, ITOP - 4, 52, 7, "#62b8ff")
    g.ellipse(ICX + 4, ITOP - 4, 52, 7, lambda x, y: "#4aa3f0" if y > ITOP - 2 else "#62b8ff")
    for x in range(50, 130, 12):
        g.rect(x, ITOP - 6, 5, 1, "#bfe3ff")
    # a pink buoy, a palm of candy, a shell
    prop(g, lambda p: (p.ellipse(100, ITOP - 10, 7, 6, "#ff6b8e"), p.rect(99, ITOP - 22, 2, 8, "#fff8ee")))
    g.rect(93, ITOP - 11, 14, 2, "#fff8ee")
    def palm(p):
        p.polyline([(34, ITOP - 4), (36, ITOP - 20), (40, ITOP - 36)], "#c98a62", 3.5)
        for dx, dy in ((-14, 4), (14, 2), (-8, -6), (10, -6)):
            p.line(40, ITOP - 36, 40 + dx, ITOP - 36 + dy + 6, "#86e0b9", 4)
    prop(g, palm)
    prop(g, lambda p: p.ellipse(134, ITOP - 5, 6, 4, "#fff2dc"))
    for k in range(-4, 5, 2):
        g.line(134, ITOP - 3, 134 + k, ITOP - 8, "#ffb0d3", 0.8)
    return g


def island_8():
    g = Grid(IW, IH)
    island_base(g, "#e59a4a", "#ffc074", "#c4722f", ["#a5563a", "#8a432e", "#6f3525"], "#ffb938", seed=8)

    def boiler(p):
        p.round_rect(58, 20, 40, 40, 8, "#ff9a3c")
        p.rect(90, 8, 8, 16, "#a5563a")
        p.rect(100, 36, 24, 5, "#c4722f")
        p.rect(120, 36, 5, 24, "#c4722f")
    prop(g, boiler)
    g.rect(60, 30, 36, 2, "#ffc074")
    g.circle(78, 44, 7, "#fff8ee")
    g.line(78, 44, 82, 40, PLUM, 1.2)
    for i in range(0, 360, 45):
        g.put(int(78 + 5.5 * math.cos(math.radians(i))), int(44 + 5.5 * math.sin(math.radians(i))), PLUM)
    for cx, cy, r in ((94, 4, 4), (102, 0, 3), (86, 0, 2.5)):
        prop(g, lambda p, cx=cx, cy=cy, r=r: p.circle(cx, cy, r, "#fbf4ff"), "#b9a5e0")
    # caramel molds
    for x in (28, 42):
        prop(g, lambda p, x=x: p.poly([(x - 6, ITOP - 12), (x + 6, ITOP - 12), (x + 4, ITOP - 2), (x - 4, ITOP - 2)], "#ffd84a"))
    return g


def island_9():
    g = Grid(IW, IH)
    island_base(g, "#b59fe9", "#d6c6f4", "#8e74cf", ["#5a4a90", "#4a3a80", "#3a2c6a"], None, seed=9)
    for x, y in ((30, 78), (60, 88), (100, 82), (130, 72), (84, 98)):
        twinkle(g, x, y, "#ffe7a3")

    def dome(p):
        p.rect(64, 30, 40, 30, "#e1d6f8")
        p.ellipse(84, 30, 20, 16, "#9fc9ff")
        p.line(90, 24, 114, 6, "#ffd84a", 6)
    prop(g, dome)
    g.rect(64, 30, 40, 1, PLUM)
    g.rect(79, 44, 10, 16, "#5a4a90")
    g.ellipse(78, 24, 6, 3, "#d7ecff")
    # a stack of books and a marble ramp
    for i, col in enumerate(("#ff86bb", "#86e0b9", "#ffd84a")):
        prop(g, lambda p, i=i, col=col: p.rect(24 + i, ITOP - 8 - i * 6, 22, 6, col))
        g.rect(26 + i, ITOP - 6 - i * 6, 18, 1, "#fff8ee")
    prop(g, lambda p: p.polyline([(118, ITOP - 26), (134, ITOP - 18), (118, ITOP - 10), (136, ITOP - 4)], "#ffa8cf", 3))
    for cx, cy, col in ((116, ITOP - 30, "#62b8ff"), (138, ITOP - 7, "#ffd84a")):
        prop(g, lambda p, cx=cx, cy=cy, col=col: p.circle(cx, cy, 2.6, col))
    return g


def make_islands():
    notes = ["Candy Forest", "a honey bakery", "a cloud palace", "a neon candy city", "a snowy candy slope",
             "a cocoa factory", "a candy lagoon", "a caramel steam works", "a star observatory"]
    for i, fn in enumerate((island_1, island_2, island_3, island_4, island_5, island_6, island_7, island_8, island_9)):
        ui2(fn(), "island_%d" % (i + 1), 2, "world %d island: %s" % (i + 1, notes[i]))


# --- how-to-play pictures -----------------------------------------------------------------------
def ground(g, y, top="#a7e7bc", body="#9a6a50", lt="#d7f8e8"):
    part = Grid(g.w, g.h)
    part.rect(-1, y, g.w + 2, g.h - y + 1, body)
    part.rect(-1, y, g.w + 2, 3, top)
    g.paste(part.outlined(PLUM))
    g.rect(0, y, g.w, 1, lt)
    for x in range(3, g.w, 9):
        g.rect(x, y + 3, 2, 1, "#6fc795")
        g.rect(x + 4, y + 7, 2, 1, "#845640")


def arrow(g, x, y, direction, size=8, col="#ffd84a"):
    def draw(p):
        s = size
        if direction == "right":
            p.poly([(x, y - s * 0.35), (x + s * 0.5, y - s * 0.35), (x + s * 0.5, y - s * 0.8), (x + s * 1.2, y),
                    (x + s * 0.5, y + s * 0.8), (x + s * 0.5, y + s * 0.35), (x, y + s * 0.35)], col)
        elif direction == "left":
            p.poly([(x, y - s * 0.35), (x - s * 0.5, y - s * 0.35), (x - s * 0.5, y - s * 0.8), (x - s * 1.2, y),
                    (x - s * 0.5, y + s * 0.8), (x - s * 0.5, y + s * 0.35), (x, y + s * 0.35)], col)
        else:
            p.poly([(x - s * 0.35, y), (x - s * 0.35, y - s * 0.5), (x - s * 0.8, y - s * 0.5), (x, y - s * 1.2),
                    (x + s * 0.8, y - s * 0.5), (x + s * 0.35, y - s * 0.5), (x + s * 0.35, y)], col)
    part = Grid(g.w, g.h)
    draw(part)
    g.paste(part.outlined(PLUM))


def critter(g, cx, cy, r):
    """A small gumdrop critter, the kind of foe a bubble can trap."""
    part = Grid(g.w, g.h)
    part.poly([(cx - r, cy + r * 0.8), (cx - r * 0.8, cy - r * 0.2), (cx - r * 0.4, cy - r * 0.9), (cx, cy - r),
               (cx + r * 0.4, cy - r * 0.9), (cx + r * 0.8, cy - r * 0.2), (cx + r, cy + r * 0.8)], "#ff9a3c")
    part.map(lambda x, y, c: "#e0702a" if x > cx + r * 0.3 else c)
    g.paste(part.outlined(PLUM))
    for ex in (cx - r * 0.35, cx + r * 0.35):
        g.rect(int(ex), int(cy - r * 0.15), max(1, int(r * 0.18)), max(2, int(r * 0.3)), PLUM)
    g.line(cx - r * 0.25, cy + r * 0.4, cx + r * 0.25, cy + r * 0.4, PLUM, max(1.0, r * 0.1))
    for k in range(-2, 3):
        g.put(int(cx + k * r * 0.3), int(cy - r * 0.55 + abs(k)), "#ffd84a")


def howto_backdrop(g, seed):
    sky(g, ["#d6c6f4", "#e0d2f6", "#ece1f8"], 0, g.h)
    rng = random.Random(seed)
    for _ in range(3):
        cloud(g, rng.randrange(-10, g.w - 20), rng.randrange(2, g.h // 3), rng.randrange(18, 30))


def frame(g):
    """A soft rounded card edge so the picture sits in its panel."""
    w, h = g.w, g.h
    g.mask_where(lambda x, y: not ((min(x, w - x) < 3 and min(y, h - y) < 3) and math.hypot(3 - min(x, w - x), 3 - min(y, h - y)) > 3))


def howto_move():
    g = Grid(124, 93)
    howto_backdrop(g, 1)
    ground(g, 78)
    for y in (44, 54, 64):
        g.rect(36, y, 10 + (y % 3) * 3, 1, "#fff8ee")
    heroine.draw(g, 46, 8, 1.55, {"legs": "run", "arms": (45, 28), "bends": (-55, 25)})
    arrow(g, 30, 50, "left", 8)
    arrow(g, 94, 50, "right", 8)
    frame(g)
    ui2(g, "howto_move", 4, "how to play: running left and right")


def howto_jump():
    g = Grid(128, 74)
    howto_backdrop(g, 2)
    ground(g, 64)
    for i in range(9):
        t = i / 8.0
        x = 40 + 48 * t
        y = 62 - 50 * 4 * t * (1 - t)
        g.rect(int(x), int(y), 2, 2, "#fff8ee")
    heroine.draw(g, 51, 1, 1.1, {"legs": "jump", "arms": (120, 120), "bends": (20, 20), "arms_front": True,
                                 "eyes": "happy", "face": "open", "lift": 2})
    arrow(g, 44, 40, "up", 9)
    frame(g)
    ui2(g, "howto_jump", 4, "how to play: jumping")


def howto_inflate():
    g = Grid(96, 80)
    howto_backdrop(g, 3)
    ground(g, 70)
    heroine.draw(g, 4, 10, 1.3, {"arms": (60, 8), "bends": (-70, 0), "face": "blow"})
    for i, (cx, cy, r) in enumerate(((46, 30, 3), (56, 28, 6), (72, 26, 11))):
        heroine.gum_bubble(g, cx, cy, r)
    for y in (14, 38):
        g.rect(84, y, 4, 1, "#fff8ee")
    g.rect(88, 26, 4, 1, "#fff8ee")
    g.circle(27.5, 30.5, 2.2, "#ff9ccc")
    frame(g)
    ui2(g, "howto_inflate", 4, "how to play: blowing a gum bubble")


def howto_trap():
    g = Grid(96, 80)
    howto_backdrop(g, 4)
    ground(g, 70)
    heroine.draw(g, 2, 10, 1.3, {"arms": (80, 8), "bends": (-10, 0), "eyes": "happy"})
    critter(g, 66, 36, 9)
    bub = Grid(g.w, g.h)
    bub.ring(66, 36, 15, 17, "#ff9ccc")
    g.paste(bub.outlined(PLUM))
    g.cells(lambda x, y: math.hypot(x - 66, y - 36) < 15 and (int(x) + int(y)) % 2 == 0 and g.get(int(x), int(y)) not in (PLUM, "#ff9a3c", "#e0702a", "#ffd84a"), "#ffd6ea")
    g.ellipse(58, 27, 3, 2, "#ffffff")
    for x, y in ((46, 16), (86, 18), (88, 52)):
        twinkle(g, x, y, "#fff8ee")
    frame(g)
    ui2(g, "howto_trap", 4, "how to play: a foe trapped in a bubble")


def make_howto():
    howto_move()
    howto_jump()
    howto_inflate()
    howto_trap()


# --- keyed art for the HUD and the guide --------------------------------------------------------
def make_keyed_art():
    emit(icon_candy(25, 17), "content/assets/art/candy.png", 4, "HUD candy counter icon")

    g = Grid(23, 31)

    def jar(p):
        p.round_rect(1, 6, 21, 24, 5, "#e1f4ff")
        p.rect(3, 1, 17, 6, "#ff86bb")
    outlined_part(g, jar)
    g.rect(3, 1, 17, 1, "#ffd6ea")
    g.rect(3, 6, 17, 1, "#d9437f")
    g.rect(3, 9, 2, 12, "#ffffff")
    g.rect(18, 10, 2, 16, "#bcdcf2")
    g.rect(4, 27, 15, 1, "#bcdcf2")
    emit(g, "content/assets/art/jar.png", 4, "an ingredient jar")

    g = Grid(33, 19)

    def wings(p):
        for side in (-1, 1):
            def x(u):
                return 16.5 + side * u
            p.poly([(x(2), 12), (x(5), 5), (x(10), 1.5), (x(16), 1), (x(15.5), 6), (x(13), 11), (x(7), 15), (x(2.5), 15)], "#fbf4ff")
            for k, (u, v) in enumerate(((14.2, 8.5), (11.5, 12.2), (7.5, 14.6))):
                p.circle(x(u), v, 2.3, "#fbf4ff")
    outlined_part(g, wings)
    g.map(lambda x, y, c: "#d8ecff" if c == "#fbf4ff" and y > 11 else c)
    for side in (-1, 1):
        for u0, v0, u1, v1 in ((4, 10, 13, 4), (4, 12, 11, 9)):
            g.line(16.5 + side * u0, v0, 16.5 + side * u1, v1, "#b9a5e0", 0.9)
    g.circle(16.5, 11, 2.6, "#ff86bb")
    g.put(15, 10, "#ffd6ea")
    emit(g, "content/assets/art/wings.png", 4, "the wings power")

    g = Grid(34, 36)

    def oven(p):
        p.round_rect(2, 6, 30, 28, 4, "#ffc074")
        p.rect(22, 0, 6, 8, "#a5563a")
    outlined_part(g, oven)
    g.rect(4, 8, 26, 2, "#ffe0ad")
    door = Grid(34, 36)
    door.round_rect(6, 14, 22, 16, 3, "#6f3525")
    g.paste(door.outlined(PLUM))
    g.round_rect(9, 17, 16, 10, 2, "#ff9a3c")
    g.rect(10, 18, 14, 2, "#ffd84a")
    for x in (8, 13, 18):
        g.circle(x + 2, 10.5, 1.2, "#d9437f")
    g.rect(2, 33, 30, 1, "#c4722f")
    emit(g, "content/assets/art/oven.png", 4, "a bakery oven, for the world 2 guide card")


# --- the maker's opening card -------------------------------------------------------------------
def word_into(g, text, x0, y0, step, radius, gap, fill, shade, light, rim=PLUM, extrude="#6e2350"):
    masks, w, h = bubble_word(text, step, radius, gap)
    letters = Grid(g.w, g.h)
    for m in masks:
        for y in range(h):
            for x in range(w):
                if m.c[y][x] is not None:
                    col = shade if m.get(x, y + 3) is None else light if m.get(x, y - 2) is None else fill
                    letters.put(int(x0) + x, int(y0) + y, col)
    back = Grid(g.w, g.h)
    for y in range(g.h):
        for x in range(g.w):
            if letters.c[y][x] is not None:
                for d in range(1, 4):
                    back.put(x, y + d, extrude)
    g.paste(back.outlined(rim).outlined(rim))
    g.paste(letters.outlined(rim).outlined(rim))
    g.paste(letters)
    return w, h


def make_card():
    g = Grid(320, 180)
    sky(g, ["#0b1430", "#111a3d", "#17204a", "#1e2656", "#262c62"], 0, 180)
    rng = random.Random(17)
    for _ in range(60):
        x, y = rng.randrange(320), rng.randrange(180)
        col = rng.choice(["#3a4480", "#56609e", "#fff8ee", "#ffd6ea"])
        if rng.random() < 0.15:
            twinkle(g, x, y, col)
        else:
            g.put(x, y, col)
    # a soft glow behind the mark
    g.cells(lambda x, y: math.hypot(x - 160, y - 64) < 46 and (int(x) + int(y)) % 2 == 0, "#2c3370")
    g.cells(lambda x, y: math.hypot(x - 160, y - 64) < 36, "#2c3370")
    # the studio mark: a round flask of pink candy brew with bubbles rising from it
    flask = Grid(320, 180)
    flask.circle(160, 76, 24, "#e1f4ff")
    flask.rect(151, 34, 18, 26, "#e1f4ff")
    flask.round_rect(146, 30, 28, 7, 2, "#ff86bb")
    g.paste(flask.outlined("#fff8ee").outlined(PLUM))
    brew = Grid(320, 180)
    brew.cells(lambda x, y: math.hypot(x - 160, y - 76) < 21.5 and y > 70 + 2 * math.sin(x * 0.35), "#ff86bb")
    brew.map(lambda x, y, c: "#d9437f" if (x - 160) * 0.5 + (y - 76) * 0.9 > 12 else c)
    g.paste(brew)
    g.cells(lambda x, y: math.hypot(x - 160, y - 76) < 21.5 and abs(y - (71 + 2 * math.sin(x * 0.35))) < 1, "#ffd6ea")
    g.rect(146, 30, 28, 1, "#ffd6ea")
    g.rect(143, 60, 3, 14, "#ffffff")
    g.rect(142, 66, 1, 6, "#ffffff")
    for cx, cy, r in ((152, 86, 3), (166, 80, 2), (160, 92, 2.5), (170, 90, 1.5)):
        g.ring(cx, cy, r - 1, r, "#fff8ee")
    for cx, cy, r in ((176, 20, 4), (188, 10, 3), (150, 14, 2.5)):
        heroine.gum_bubble(g, cx, cy, r)
    h = Grid(320, 180)
    h.heart(160, 80, 12, "#fff8ee")
    g.paste(h.outlined("#d9437f"))
    g.rect(156, 77, 2, 1, "#ffffff")
    # the name, drawn as shapes
    step, radius, gap = 4.4, 3.0, 2.0
    masks, w1, hh = bubble_word("BEXA", step, radius, gap)
    masks, w2, hh = bubble_word("LABS", step, radius, gap)
    space = 14
    x0 = (320 - (w1 + space + w2)) // 2
    word_into(g, "BEXA", x0, 114, step, radius, gap, "#fff8ee", "#f2cbe0", "#ffffff")
    word_into(g, "LABS", x0 + w1 + space, 114, step, radius, gap, "#ff86bb", "#d9437f", "#ffd6ea")
    # a candy-dot line under the name
    for i, x in enumerate(range(x0 + 4, x0 + w1 + space + w2 - 2, 8)):
        g.rect(x, 160, 4, 2, ["#ff86bb", "#86e0b9", "#ffd84a", "#9fc9ff"][i % 4])
    emit(g, "content/assets/intro/bexalabs_card.jpg", 4, "the maker's opening still card: the Bexa Labs flask and name")


# --- slider handle (written by hand as SVG, not from the grid) ------------------------------------
SLIDER_HANDLE = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<!-- The settings sliders' handle: a cream candy button with a plum rim and a pink shine. -->
<circle cx="8" cy="8" r="7.5" fill="#301628"/>
<circle cx="8" cy="8.6" r="6" fill="#e9cfb4"/>
<circle cx="8" cy="7.6" r="5.6" fill="#fff8ee"/>
<path d="M5 8.2 a3 3 0 0 1 3 -3" fill="none" stroke="#ff9bc9" stroke-width="1.6" stroke-linecap="round"/>
<circle cx="10.2" cy="9.8" r="1.3" fill="#ff9bc9"/>
</svg>
"""


def make_slider_handle():
    path = os.path.join(ROOT, "content/assets/ui/slider_handle.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(SLIDER_HANDLE)


def main():
    make_faces()
    make_ribbon()
    make_backgrounds()
    logo()
    make_islands()
    make_heroine_poses()
    make_stars()
    make_medals()
    make_hearts()
    make_icons()
    make_howto()
    make_hud()
    make_keyed_art()
    make_card()
    make_slider_handle()
    with open(os.path.join(ROOT, "content-src/art/ui.json"), "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(e) for e in ENTRIES) + "\n]\n")


if __name__ == "__main__":
    main()
