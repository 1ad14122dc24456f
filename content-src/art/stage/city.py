"""The Dozodov Ozez art of assets/art/ch4/, authored at four times its drawn size: art pixels of
2 x 2 sheet pixels (half a stage unit), shapes given in stage units. The neon candy city: its
backdrop, the street props and shops, the enemy strips, the terrain materials, the gum strips,
the canal rail, the lift socket, the gate arch and the lamps."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, rgba, bands
import creatures

SH = dict(shadow=(1, 1), depth=2, highlight=(-1, -1), hidepth=1, dark_t=0.24, light_t=0.42)
SH1 = dict(SH, depth=1)

MINT, MINT_DK = "#8ff0cf", "#3fbf8f"
LEMON = "#fff48b"
SKYBLUE = "#8fd8ff"
BERRY = "#b4407e"
GOLD = "#ffd84a"


def settled(g):
    """The picture moved down so that its lowest pixels lie on the grid's bottom row (props stand
    on their bottom centre)."""
    shift = g.h - g.box[3]
    if not shift:
        return g
    out = Grid(g.w, g.h)
    out.paste(g, 0, shift)
    return out


def unit_grid(w_units, h_units):
    """A grid of half-unit cells for a picture w x h stage units, and a pen in stage units with the
    origin at the bottom centre."""
    g = Grid(int(w_units * 2), int(h_units * 2))
    return g, Pen(g).moved(g.w / 2, g.h).scaled(2)


# -- building parts -----------------------------------------------------------------------------------

def stripes(p, x0, y0, w, h, a, b, n):
    sw = w / n
    for k in range(n):
        p.rect(x0 + k * sw, y0, sw, h, a if k % 2 == 0 else b)


def awning(p, x0, y0, w, h, a, b, n=6):
    def d(q):
        stripes(q, x0, y0, w, h, a, b, n)
        sw = w / n
        for k in range(n):
            q.ellipse(x0 + (k + 0.5) * sw, y0 + h, sw / 2, sw / 3, a if k % 2 == 0 else b, 0, 180)
    p.part(d, shade=SH1)


def window(p, x, y, w, h, lit=True, frame="#fff8ee"):
    def d(q):
        q.rect(x, y, w, h, frame)
        q.rect(x + 1, y + 1, w - 2, h - 2, "#ffe7a0" if lit else "#6b5a9a")
        q.rect(x + w / 2 - 0.5, y + 1, 1, h - 2, frame)
        q.rect(x + 1, y + h / 2 - 0.5, w - 2, 1, frame)
    p.part(d)
    if lit:
        p.rect(x + 1.5, y + 1.5, 1.5, 1, WHITE)


def door(p, x, y, w, h, col="#8a4a6a"):
    def d(q):
        q.blob([(x, y + h), (x, y + w / 2), (x + w / 2, y), (x + w, y + w / 2), (x + w, y + h)], col, tension=0.3,
               steps=4)
    p.part(d, shade=SH1)
    p.rect(x + w - 2.5, y + h * 0.55, 1, 1, GOLD)


def sign(p, cx, cy, w, h, col, icon, icol=WHITE):
    p.part(lambda q: q.blob([(cx - w / 2, cy - h / 2 + 1.5), (cx - w / 2 + 1.5, cy - h / 2), (cx + w / 2 - 1.5, cy - h / 2),
                             (cx + w / 2, cy - h / 2 + 1.5), (cx + w / 2, cy + h / 2 - 1.5),
                             (cx + w / 2 - 1.5, cy + h / 2), (cx - w / 2 + 1.5, cy + h / 2),
                             (cx - w / 2, cy + h / 2 - 1.5)], col, tension=0.2, steps=2), shade=SH1)
    ICONS[icon](p, cx, cy, min(w, h) * 0.36, icol)


def icon_cake(p, x, y, s, c):
    p.rect(x - s, y - s * 0.1, 2 * s, s, c)
    p.rect(x - s * 0.7, y - s * 0.8, 1.4 * s, s * 0.75, c)
    p.rect(x - 0.4, y - s * 1.2, 0.8, s * 0.4, GOLD)


def icon_candy(p, x, y, s, c):
    p.circle(x, y, s * 0.6, c)
    p.poly([(x - s * 0.5, y), (x - s * 1.2, y - s * 0.5), (x - s * 1.2, y + s * 0.5)], c)
    p.poly([(x + s * 0.5, y), (x + s * 1.2, y - s * 0.5), (x + s * 1.2, y + s * 0.5)], c)


def icon_bubble(p, x, y, s, c):
    p.ring(x, y, s * 0.8, max(1.0, s * 0.25), c)
    p.rect(x - s * 0.4, y - s * 0.45, s * 0.3, s * 0.3, c)


def icon_flower(p, x, y, s, c):
    for a in range(0, 360, 72):
        r = math.radians(a)
        p.circle(x + s * 0.55 * math.cos(r), y + s * 0.55 * math.sin(r), s * 0.38, c)
    p.circle(x, y, s * 0.3, GOLD)


def icon_toy(p, x, y, s, c):
    p.circle(x, y + s * 0.2, s * 0.6, c)
    p.circle(x - s * 0.55, y - s * 0.5, s * 0.3, c)
    p.circle(x + s * 0.55, y - s * 0.5, s * 0.3, c)


def icon_book(p, x, y, s, c):
    p.poly([(x - s, y - s * 0.6), (x, y - s * 0.4), (x + s, y - s * 0.6), (x + s, y + s * 0.6), (x, y + s * 0.8),
            (x - s, y + s * 0.6)], c)
    p.rect(x - 0.3, y - s * 0.4, 0.6, s * 1.2, PLUM)


def icon_clock(p, x, y, s, c):
    p.circle(x, y, s * 0.85, c)
    p.line(x, y, x, y - s * 0.55, PLUM, 0.8)
    p.line(x, y, x + s * 0.4, y + 0.2, PLUM, 0.8)


def icon_cup(p, x, y, s, c):
    p.rect(x - s * 0.7, y - s * 0.4, s * 1.2, s * 0.9, c)
    p.ring(x + s * 0.65, y, s * 0.3, 0.7, c)
    p.line(x - s * 0.2, y - s * 0.6, x - s * 0.1, y - s * 1.1, c, 0.6)


def icon_balloon(p, x, y, s, c):
    p.ellipse(x, y - s * 0.2, s * 0.6, s * 0.75, c)
    p.line(x, y + s * 0.5, x + s * 0.2, y + s * 1.1, c, 0.5)


def icon_ice(p, x, y, s, c):
    p.poly([(x - s * 0.5, y), (x + s * 0.5, y), (x, y + s * 1.1)], c)
    p.circle(x, y - s * 0.2, s * 0.55, c)


ICONS = {"cake": icon_cake, "candy": icon_candy, "bubble": icon_bubble, "flower": icon_flower, "toy": icon_toy,
         "book": icon_book, "clock": icon_clock, "cup": icon_cup, "balloon": icon_balloon, "ice": icon_ice}


def shop_body(p, w, h, wall, trim, roof=None, roof_col=None):
    """A shop front w wide and h high standing on (0, 0), with a roof of the given kind."""
    def facade(q):
        q.rect(-w / 2, -h, w, h, wall)
        q.rect(-w / 2, -4, w, 4, trim)
        q.rect(w / 2 - 4, -h, 4, h, mix(wall, PLUM, 0.15))
    p.part(facade, shade=SH)
    if roof == "gable":
        p.part(lambda q: q.poly([(-w / 2 - 4, -h), (0, -h - w * 0.42), (w / 2 + 4, -h)], roof_col), shade=SH)
    elif roof == "dome":
        p.part(lambda q: q.ellipse(0, -h, w / 2 + 2, w * 0.33, roof_col, 180, 360), shade=SH)
        p.part(lambda q: q.rect(-w / 2 - 3, -h - 2, w + 6, 4, trim), shade=SH1)
    elif roof == "flat":
        p.part(lambda q: q.rect(-w / 2 - 3, -h - 5, w + 6, 6, roof_col), shade=SH1)


def string_lights(p, x0, x1, y, sag, n=7):
    pts = [(x0 + (x1 - x0) * i / 20, y + sag * math.sin(math.pi * i / 20)) for i in range(21)]
    p.polyline(pts, "#5a3a55", 0.6)
    cols = ["#ff7fb4", LEMON, MINT, SKYBLUE]
    for k in range(n):
        t = (k + 0.5) / n
        p.circle(x0 + (x1 - x0) * t, y + sag * math.sin(math.pi * t) + 1, 1.1, cols[k % 4])


# -- props: one per decor kind of stage 4-1 ------------------------------------------------------------

def prop_patisserie():
    g, p = unit_grid(104, 116)
    shop_body(p, 88, 70, "#fff1e0", "#d9437f", "flat", "#ff9ecb")
    # a giant cake on the roof
    p.part(lambda q: (q.rect(-26, -92, 52, 17, "#ffd0e8"), q.rect(-18, -104, 36, 13, "#fff8ee")), shade=SH)
    for x in range(-24, 26, 8):
        p.circle(x, -92, 2.4, "#fff8ee")
    p.part(lambda q: q.circle(0, -108, 3.5, "#ff4f7a"), shade=SH1)
    awning(p, -44, -58, 88, 9, "#ff86bb", "#fff8ee", 8)
    window(p, -38, -42, 26, 22)
    window(p, 12, -42, 26, 22)
    door(p, -8, -36, 16, 32)
    sign(p, 0, -66, 34, 9, "#d9437f", "cake")
    return g


def prop_delight_shop():
    g, p = unit_grid(100, 112)
    shop_body(p, 84, 74, "#c9b6f0", "#7a5cb0", "dome", "#ff86bb")
    for x in (-30, 0, 30):
        p.part(lambda q, x=x: q.circle(x, -100 + abs(x) * 0.25, 3, LEMON), shade=SH1)
    awning(p, -42, -54, 84, 8, MINT, "#fff8ee", 7)
    window(p, -36, -40, 22, 20)
    window(p, 14, -40, 22, 20)
    door(p, -8, -34, 16, 30, "#7a5cb0")
    sign(p, 0, -64, 36, 10, "#ff86bb", "candy")
    # jars in the windows
    for x in (-30, -21, 20, 29):
        p.part(lambda q, x=x: q.rect(x - 2.5, -28, 5, 7, alpha("#ffffff", 0.8)))
        p.circle(x, -25, 1.6, ["#ff5fa2", LEMON, MINT, SKYBLUE][int(x) % 4])
    return g


def prop_gum_stand():
    g, p = unit_grid(78, 96)
    # a kiosk with a giant gumball machine on top
    def counter(q):
        q.rect(-30, -34, 60, 30, "#ff9ecb")
        q.rect(-30, -4, 60, 4, BERRY)
    p.part(counter, shade=SH)
    stripes(p, -28, -30, 56, 4, "#fff8ee", "#ffc4de", 8)
    awning(p, -34, -52, 68, 8, MINT, "#fff8ee", 6)
    for x in (-30, 28):
        p.part(lambda q, x=x: q.rect(x, -52, 2.5, 20, "#fff8ee"), shade=SH1)
    def machine(q):
        q.rect(-8, -66, 16, 12, "#d9437f")
        q.circle(0, -78, 13, alpha("#dff6ff", 0.9))
    p.part(machine, shade=SH)
    for cx, cy, c in ((-5, -74, "#ff5fa2"), (3, -72, LEMON), (5, -80, MINT), (-3, -83, SKYBLUE), (0, -77, "#ff86bb"),
                      (-7, -79, LEMON), (7, -75, "#ff5fa2")):
        p.circle(cx, cy, 2.4, c)
    p.part(lambda q: q.rect(-3, -93, 6, 3, "#d9437f"), shade=SH1)
    p.rect(-6, -86, 3, 2, WHITE)
    sign(p, 0, -18, 28, 9, "#fff8ee", "bubble", "#ff5fa2")
    return g


def prop_florist():
    g, p = unit_grid(92, 92)
    shop_body(p, 76, 62, "#d4fff0", "#3fbf8f", "gable", "#ff86bb")
    awning(p, -38, -46, 76, 8, "#ffb3d1", "#fff8ee", 6)
    window(p, -32, -34, 20, 18)
    door(p, 4, -30, 14, 26, "#3fbf8f")
    sign(p, -2, -68, 24, 9, "#3fbf8f", "flower")
    # flower pots in front
    for x, c in ((-40, "#ff5fa2"), (-30, LEMON), (28, SKYBLUE), (38, "#ff86bb")):
        p.part(lambda q, x=x: q.rect(x - 4, -8, 8, 8, "#c8782e"), shade=SH1)
        p.part(lambda q, x=x, c=c: (q.circle(x - 2.5, -11, 2.6, c), q.circle(x + 2.5, -11, 2.6, c),
                                    q.circle(x, -14, 2.6, c)), shade=SH1)
        p.circle(x, -11.5, 1, GOLD)
    return g


def prop_toy_shop():
    g, p = unit_grid(100, 104)
    shop_body(p, 84, 68, "#fff48b", "#e6a93a", "gable", "#8fb3ff")
    awning(p, -42, -50, 84, 8, "#8fb3ff", "#fff8ee", 7)
    window(p, -36, -38, 24, 22)
    window(p, 12, -38, 24, 22)
    door(p, -7, -32, 14, 28, "#8fb3ff")
    sign(p, 0, -82, 28, 10, "#ff86bb", "toy")
    # a teddy and a ball in the windows
    p.part(lambda q: (q.circle(-24, -24, 4, "#c8782e"), q.circle(-24, -30, 3, "#c8782e"), q.circle(-27, -32, 1.3,
                                                                                                  "#c8782e"),
                      q.circle(-21, -32, 1.3, "#c8782e")))
    p.part(lambda q: q.circle(24, -24, 5, "#ff5fa2"), shade=SH1)
    p.rect(20, -25, 8, 2, WHITE)
    return g


def prop_tram_stop():
    g, p = unit_grid(84, 72)
    def roof(q):
        q.blob([(-38, -56), (-34, -64), (34, -64), (38, -56)], MINT, tension=0.3, steps=3)
    for x in (-32, 30):
        p.part(lambda q, x=x: q.rect(x, -58, 3, 58, "#c9d4e6"), shade=SH1)
    p.part(lambda q: q.rect(-28, -50, 40, 30, alpha("#dff6ff", 0.55)))
    p.part(roof, shade=SH)
    p.part(lambda q: (q.rect(-24, -18, 36, 4, "#d9437f"), q.rect(-22, -14, 3, 14, "#7a5cb0"),
                      q.rect(8, -14, 3, 14, "#7a5cb0")), shade=SH1)
    # the stop sign on a post
    p.part(lambda q: q.rect(22, -48, 2.5, 48, "#c9d4e6"), shade=SH1)
    p.part(lambda q: q.circle(23, -50, 7, "#ff86bb"), shade=SH1)
    p.part(lambda q: (q.rect(18.5, -52, 9, 5, "#fff8ee"), q.rect(19.5, -47, 2, 1.5, "#fff8ee"),
                      q.rect(24.5, -47, 2, 1.5, "#fff8ee")))
    return g


def prop_sugar_fountain():
    g, p = unit_grid(78, 72)
    p.part(lambda q: q.ellipse(0, -8, 34, 8, "#c9b6f0"), shade=SH)
    p.part(lambda q: q.ellipse(0, -11, 30, 5, "#8fd8ff"), shade=dict(SH1, dark_t=0.1))
    p.part(lambda q: q.rect(-4, -40, 8, 30, "#fff8ee"), shade=SH1)
    p.part(lambda q: q.ellipse(0, -40, 18, 5, "#c9b6f0"), shade=SH)
    for side in (-1, 1):
        pts = [(side * (2 + i * 1.2), -52 + 0.12 * (i * 1.2) ** 2 * 2) for i in range(14)]
        p.polyline(pts, alpha("#dff6ff", 0.9), 2)
    p.part(lambda q: q.circle(0, -56, 5, "#ff86bb"), shade=SH1)
    for x, y in ((-16, -16), (12, -15), (-4, -13), (22, -13)):
        p.rect(x, y, 2, 1, WHITE)
    return g


def prop_bridge_arch():
    g, p = unit_grid(124, 86)
    def arch(q):
        outer = [(-58 + 116 * i / 30, -40 - 34 * math.sin(math.pi * i / 30)) for i in range(31)]
        inner = [(46 - 92 * i / 30, -36 - 24 * math.sin(math.pi * i / 30)) for i in range(31)]
        q.poly(outer + [(58, -36), (46, -36)] + inner + [(-46, -36), (-58, -36)], "#8a6aa8")
    p.part(arch, shade=SH)
    for x in (-58, 46):
        p.part(lambda q, x=x: q.rect(x, -40, 12, 40, "#8a6aa8"), shade=SH)
    string_lights(p, -52, 52, -66, 12, 9)
    for x in (-52, 52):
        p.part(lambda q, x=x: (q.rect(x - 1, -84, 2, 12, "#5b4579"), q.circle(x, -84, 3, LEMON)), shade=SH1)
    return g


def prop_lantern_tower():
    g, p = unit_grid(40, 124)
    p.part(lambda q: q.poly([(-6, 0), (-3, -96), (3, -96), (6, 0)], "#7a5cb0"), shade=SH)
    for y in (-20, -48, -76):
        p.part(lambda q, y=y: q.rect(-8, y, 16, 3, "#ff86bb"), shade=SH1)
    def lamp(q):
        q.blob([(-10, -100), (-8, -114), (0, -120), (8, -114), (10, -100), (0, -96)], LEMON, tension=0.4)
    p.circle(0, -108, 17, alpha("#fff48b", 0.25))
    p.part(lamp, shade=SH)
    p.part(lambda q: q.poly([(-9, -116), (0, -124), (9, -116)], "#d9437f"), shade=SH1)
    p.rect(-4, -112, 2, 4, WHITE)
    return g


def prop_balloon_vendor():
    g, p = unit_grid(72, 112)
    # a cart with a bunch of balloons
    def cart(q):
        q.rect(-22, -30, 44, 22, "#ff9ecb")
        q.rect(-22, -30, 44, 4, "#fff8ee")
    p.part(cart, shade=SH)
    stripes(p, -20, -24, 40, 14, "#ffc4de", "#ff9ecb", 6)
    for x in (-14, 14):
        p.part(lambda q, x=x: q.circle(x, -6, 5, "#7a5cb0"), shade=SH1)
        p.circle(x, -6, 1.5, "#fff8ee")
    cols = ["#ff5fa2", LEMON, MINT, SKYBLUE, "#c9b6f0", "#ff86bb", "#ffb347"]
    spots = [(-18, -88), (-6, -98), (8, -94), (20, -84), (-12, -74), (2, -80), (14, -70)]
    for (x, y), c in zip(spots, cols):
        p.line(0, -32, x, y + 7, "#5a3a55", 0.6)
    for (x, y), c in zip(spots, cols):
        p.part(lambda q, x=x, y=y, c=c: (q.ellipse(x, y, 6, 7.5, c), q.poly([(x - 1.5, y + 8), (x + 1.5, y + 8),
                                                                             (x, y + 6)], c)), shade=SH)
        p.rect(x - 3, y - 4, 1.5, 2, WHITE)
    sign(p, 0, -18, 20, 8, "#fff8ee", "balloon", "#ff5fa2")
    return g


def prop_icecream_cart():
    g, p = unit_grid(76, 70)
    def cart(q):
        q.blob([(-28, -12), (-28, -32), (-24, -36), (24, -36), (28, -32), (28, -12)], "#d4fff0", tension=0.2, steps=2)
    p.part(cart, shade=SH)
    for x in (-16, 16):
        p.part(lambda q, x=x: q.circle(x, -7, 6, "#ff86bb"), shade=SH1)
        p.circle(x, -7, 2, "#fff8ee")
    awning(p, -30, -52, 60, 7, "#ffc4de", "#fff8ee", 6)
    p.part(lambda q: q.rect(-1.5, -52, 3, 16, "#c9d4e6"), shade=SH1)
    # a big cone on top
    p.part(lambda q: q.poly([(-6, -60), (6, -60), (0, -46)], "#e59a48"), shade=SH1)
    p.part(lambda q: (q.circle(0, -62, 7, "#ff9ecb"), q.circle(-3, -66, 4, "#fff8ee")), shade=SH)
    sign(p, 0, -24, 22, 9, "#ff86bb", "ice")
    return g


def prop_bookshop():
    g, p = unit_grid(96, 104)
    shop_body(p, 80, 72, "#ffd9a0", "#a8643f", "gable", "#7a5cb0")
    for k in range(4):
        window(p, -34 + k * 18, -66, 12, 14, lit=(k % 2 == 0))
    window(p, -34, -42, 26, 24)
    door(p, 8, -36, 16, 32, "#a8643f")
    sign(p, 0, -86, 26, 10, "#fff8ee", "book", "#7a5cb0")
    # books stacked in the window
    for k, c in enumerate(("#ff5fa2", MINT, SKYBLUE, LEMON, "#c9b6f0")):
        p.rect(-31 + k * 4.5, -26 - (k % 2) * 2, 3.5, 8 + (k % 2) * 2, c)
    return g


def prop_post_box():
    g, p = unit_grid(26, 44)
    def box(q):
        q.blob([(-9, -2), (-9, -30), (-6, -36), (0, -38), (6, -36), (9, -30), (9, -2)], "#ff5f8f", tension=0.3,
               steps=4)
        q.rect(-10, -4, 20, 4, "#d9437f")
    p.part(box, shade=SH)
    p.part(lambda q: q.rect(-6, -28, 12, 3, PLUM))
    p.part(lambda q: q.rect(-4, -20, 8, 6, "#fff8ee"))
    p.poly([(-4, -20), (0, -16.5), (4, -20)], "#d9437f")
    return g


def prop_watchmaker():
    g, p = unit_grid(92, 118)
    shop_body(p, 76, 76, "#b9e6ff", "#5b4579", "gable", "#5b4579")
    # a big clock face in the gable
    p.part(lambda q: q.circle(0, -90, 12, "#fff8ee"), shade=SH)
    for k in range(12):
        a = math.radians(k * 30)
        p.rect(-0.5 + 9.5 * math.cos(a), -90.5 + 9.5 * math.sin(a), 1, 1, PLUM)
    p.line(0, -90, 0, -97, PLUM, 1.2)
    p.line(0, -90, 5, -88, PLUM, 1.2)
    awning(p, -38, -56, 76, 8, "#5b4579", "#c9b6f0", 6)
    window(p, -32, -42, 22, 22)
    door(p, 6, -36, 16, 32, "#5b4579")
    sign(p, -21, -64, 22, 8, "#fff8ee", "clock", "#5b4579")
    return g


def prop_tea_garden():
    g, p = unit_grid(116, 76)
    # a pergola with a table, two chairs and vines
    for x in (-50, 48):
        p.part(lambda q, x=x: q.rect(x, -58, 3, 58, "#fff8ee"), shade=SH1)
    p.part(lambda q: q.rect(-54, -62, 108, 5, "#fff8ee"), shade=SH1)
    for x in range(-48, 50, 12):
        p.part(lambda q, x=x: q.circle(x, -60, 4, "#7fdcae"), outline=None, shade=SH1)
        p.circle(x + 1, -58, 1.2, "#ff86bb")
    p.part(lambda q: (q.ellipse(0, -22, 18, 4, "#ffd0e8"), q.rect(-1.5, -22, 3, 22, "#c9d4e6")), shade=SH1)
    p.part(lambda q: (q.rect(-5, -32, 7, 7, "#fff8ee"), q.ring(3, -28.5, 2, 1, "#fff8ee")), shade=SH1)
    for x, f in ((-30, 1), (30, -1)):
        p.part(lambda q, x=x, f=f: (q.rect(x - 5, -16, 10, 3, "#ff86bb"), q.rect(x + f * 4 - 1.5, -34, 3, 18,
                                                                                 "#ff86bb"),
                                    q.rect(x - 4, -13, 2, 13, "#ff86bb"), q.rect(x + 2, -13, 2, 13, "#ff86bb")),
               shade=SH1)
    string_lights(p, -50, 50, -56, 6, 9)
    return g


def prop_market_stall():
    g, p = unit_grid(92, 80)
    def table(q):
        q.rect(-38, -26, 76, 6, "#c8782e")
        q.rect(-36, -20, 4, 20, "#a8643f")
        q.rect(32, -20, 4, 20, "#a8643f")
    p.part(table, shade=SH)
    for x in (-40, 38):
        p.part(lambda q, x=x: q.rect(x, -64, 2.5, 44, "#fff8ee"), shade=SH1)
    awning(p, -44, -72, 88, 10, LEMON, "#ff86bb", 8)
    # candy piles
    for x, c in ((-26, "#ff5fa2"), (-8, MINT), (10, LEMON), (26, SKYBLUE)):
        p.part(lambda q, x=x, c=c: (q.circle(x - 4, -29, 3.5, c), q.circle(x + 4, -29, 3.5, c), q.circle(x, -33, 3.5,
                                                                                                        c)),
               shade=SH1)
    p.part(lambda q: q.rect(-12, -50, 24, 9, "#fff8ee"), shade=SH1)
    icon_candy(p, 0, -45.5, 3.6, "#ff5fa2")
    return g


def prop_carousel():
    g, p = unit_grid(104, 100)
    p.part(lambda q: q.ellipse(0, -6, 46, 6, "#ff86bb"), shade=SH)
    p.part(lambda q: q.rect(-3, -70, 6, 64, "#fff48b"), shade=SH1)
    for x, c in ((-34, MINT), (-12, SKYBLUE), (12, "#ffb3d1"), (34, LEMON)):
        p.part(lambda q, x=x: q.rect(x - 1, -70, 2, 62, "#fff8ee"))
        p.part(lambda q, x=x, c=c: (q.ellipse(x, -24, 8, 5, c), q.circle(x - 7, -30, 3.5, c),
                                    q.rect(x - 5, -20, 2, 7, c), q.rect(x + 3, -20, 2, 7, c)), shade=SH1)
    def canopy(q):
        q.poly([(-50, -70), (0, -92), (50, -70)], "#ff86bb")
    p.part(canopy, shade=SH)
    for k in range(8):
        x = -50 + k * 12.5
        p.poly([(x, -70), (x + 6.25, -70 - 22 * (1 - abs(x + 3 - 0) / 50)), (x + 12.5, -70)],
               "#fff8ee" if k % 2 else "#ff86bb")
    awning(p, -50, -72, 100, 6, "#ff86bb", "#fff8ee", 8)
    p.part(lambda q: q.circle(0, -95, 3.5, GOLD), shade=SH1)
    return g


def prop_pinwheel():
    g, p = unit_grid(36, 64)
    p.part(lambda q: q.rect(-1.5, -44, 3, 44, "#fff8ee"), shade=SH1)
    for k, c in enumerate(("#ff5fa2", MINT, LEMON, SKYBLUE)):
        a = math.radians(k * 90 + 20)
        b = math.radians(k * 90 + 80)
        p.part(lambda q, a=a, b=b, c=c: q.poly([(0, -46), (15 * math.cos(a), -46 + 15 * math.sin(a)),
                                                (11 * math.cos(b), -46 + 11 * math.sin(b))], c), shade=SH1)
    p.part(lambda q: q.circle(0, -46, 2.5, "#d9437f"))
    return g


def prop_signpost():
    g, p = unit_grid(40, 60)
    p.part(lambda q: q.rect(-2, -52, 4, 52, "#c8782e"), shade=SH1)
    for y, d, c, ic in ((-46, 1, "#ff86bb", "candy"), (-34, -1, MINT, "cup"), (-22, 1, SKYBLUE, "balloon")):
        def arrow(q, y=y, d=d, c=c):
            q.poly([(-12 * d, y - 4), (10 * d, y - 4), (16 * d, y), (10 * d, y + 4), (-12 * d, y + 4)], c)
        p.part(arrow, shade=SH1)
        ICONS[ic](p, 1 * d, y, 2.4, "#fff8ee")
    p.part(lambda q: q.circle(0, -54, 2.5, GOLD), shade=SH1)
    return g


def prop_balcony():
    g, p = unit_grid(84, 80)
    # a two-floor house front with a flowered balcony
    shop_body(p, 68, 66, "#ffc4de", "#d9437f", "flat", "#d9437f")
    window(p, -26, -58, 14, 16)
    window(p, 12, -58, 14, 16, lit=False)
    door(p, -6, -28, 12, 24, "#d9437f")
    window(p, -26, -26, 14, 14)
    window(p, 12, -26, 14, 14)
    p.part(lambda q: q.rect(-32, -40, 64, 3, "#fff8ee"), shade=SH1)
    for x in range(-30, 32, 5):
        p.rect(x, -37, 1.5, 7, "#fff8ee")
    p.part(lambda q: q.rect(-32, -31, 64, 2, "#fff8ee"), shade=SH1)
    for x in range(-28, 30, 7):
        p.circle(x, -41, 2.2, ["#ff5fa2", LEMON, MINT][(x // 7) % 3])
    return g


def prop_clock_tower():
    g, p = unit_grid(64, 164)
    def tower(q):
        q.rect(-20, -120, 40, 120, "#ffd9a0")
        q.rect(14, -120, 6, 120, "#e9a75e")
        q.rect(-22, -4, 44, 4, "#a8643f")
    p.part(tower, shade=SH)
    for y in (-100, -76, -52):
        window(p, -6, y, 12, 14, lit=(y != -76))
    door(p, -8, -32, 16, 28, "#a8643f")
    p.part(lambda q: q.rect(-24, -126, 48, 8, "#e9a75e"), shade=SH1)
    p.part(lambda q: q.poly([(-26, -126), (0, -160), (26, -126)], "#d9437f"), shade=SH)
    p.part(lambda q: q.circle(0, -138, 9, "#fff8ee"), shade=SH1)
    for k in range(12):
        a = math.radians(k * 30)
        p.rect(-0.5 + 7 * math.cos(a), -138.5 + 7 * math.sin(a), 1, 1, PLUM)
    p.line(0, -138, 0, -143.5, PLUM, 1.1)
    p.line(0, -138, 4, -136.5, PLUM, 1.1)
    p.part(lambda q: q.circle(0, -162, 2, GOLD))
    sign(p, 0, -112, 22, 8, "#fff8ee", "clock", "#a8643f")
    return g


PROPS = {
    "patisserie": prop_patisserie, "delight_shop": prop_delight_shop, "gum_stand": prop_gum_stand,
    "florist": prop_florist, "toy_shop": prop_toy_shop, "tram_stop": prop_tram_stop,
    "sugar_fountain": prop_sugar_fountain, "bridge_arch": prop_bridge_arch, "lantern_tower": prop_lantern_tower,
    "balloon_vendor": prop_balloon_vendor, "icecream_cart": prop_icecream_cart, "bookshop": prop_bookshop,
    "post_box": prop_post_box, "watchmaker": prop_watchmaker, "tea_garden": prop_tea_garden,
    "market_stall": prop_market_stall, "carousel": prop_carousel, "pinwheel": prop_pinwheel,
    "signpost": prop_signpost, "balcony": prop_balcony, "clock_tower": prop_clock_tower,
}


# -- enemies --------------------------------------------------------------------------------------------

def enemy_strip(kind):
    """Square frames of 128 (64 art pixels), the kind's feet 4 sheet pixels above a frame's bottom;
    the kinds with an attack frame have two frames (idle, attack), the others four steps."""
    attacker = kind in creatures.CITY_ATTACKERS
    n = 2 if attacker else 4
    g = Grid(64 * n, 64)
    for i in range(n):
        pen = Pen(g).moved(i * 64 + 32, 62).scaled(1.9)
        if attacker:
            creatures.KINDS[kind](pen, 0.0, i == 1)
        else:
            creatures.KINDS[kind](pen, i / n, False)
    return g


# -- terrain, strips, fixtures -----------------------------------------------------------------------------

def terrain(material):
    """128 x 256: a cap of 20 units (40 art pixels) over a body that repeats every 80 art pixels."""
    g = Grid(64, 128)
    p = Pen(g)
    if material == "street":
        body, mortar, lightc = "#8d4673", "#6e3358", "#a85a8a"
        for rep in (40, 120):
            p.rect(0, rep, 64, 80, body)
            for r in range(5):
                y = rep + r * 16
                p.rect(0, y, 64, 2, mortar)
                off = 8 if r % 2 else 0
                for x in range(-off, 64, 16):
                    if x > 0:
                        p.rect(x, y, 2, 16, mortar)
                    p.rect(max(0, x + 3), y + 3, 5, 1, lightc)
        # cap: a pink curb, paving tiles, a gutter line
        p.rect(0, 0, 64, 40, "#c86a9a")
        p.rect(0, 0, 64, 3, "#ffd0e8")
        p.rect(0, 3, 64, 2, "#f29ac4")
        for x in range(0, 64, 16):
            p.rect(x, 5, 1, 18, "#a8507e")
            p.rect(x + 2, 7, 5, 1, "#e48ab6")
        p.rect(0, 23, 64, 2, "#a8507e")
        p.rect(0, 25, 64, 12, "#b45c8c")
        p.rect(0, 37, 64, 3, "#6e3358")
        for x in range(4, 64, 16):
            p.rect(x, 29, 8, 3, LEMON)
    elif material == "roof":
        body, dark_ = "#3b8c84", "#2c6e68"
        for rep in (40, 120):
            p.rect(0, rep, 64, 80, body)
            for r in range(10):
                y = rep + r * 8
                off = 4 if r % 2 else 0
                for x in range(-off, 64, 8):
                    p.ellipse(x + 4, y + 6, 4, 3, "#48a39a", 0, 180)
                    p.rect(x, y + 6, 8, 1, dark_)
        p.rect(0, 0, 64, 40, "#5fc9b0")
        p.rect(0, 0, 64, 4, "#d4fff0")
        p.rect(0, 4, 64, 2, "#9fe9d6")
        for x in range(0, 64, 8):
            p.ellipse(x + 4, 30, 4, 5, "#4fb7a0", 0, 180)
            p.rect(x + 1, 12, 2, 10, "#86dcc6")
        p.rect(0, 36, 64, 4, "#2c6e68")
    elif material == "tower":
        body, mortar = "#a8643f", "#8a4f30"
        for rep in (40, 120):
            p.rect(0, rep, 64, 80, body)
            for r in range(10):
                y = rep + r * 8
                p.rect(0, y, 64, 1, mortar)
                off = 6 if r % 2 else 0
                for x in range(-off, 64, 12):
                    if x > 0:
                        p.rect(x, y, 1, 8, mortar)
            # one lit window per tile
            p.rect(22, rep + 22, 20, 30, "#5a3346")
            p.rect(24, rep + 24, 16, 26, "#ffe7a0")
            p.rect(31, rep + 24, 2, 26, "#5a3346")
            p.rect(24, rep + 36, 16, 2, "#5a3346")
            p.rect(25, rep + 25, 3, 2, WHITE)
        p.rect(0, 0, 64, 40, "#e9a75e")
        p.rect(0, 0, 64, 4, "#ffe7a0")
        p.rect(0, 10, 64, 6, GOLD)
        for x in range(4, 64, 8):
            p.rect(x, 12, 2, 2, "#fff8ee")
        p.rect(0, 16, 64, 2, "#c8782e")
        for x in range(0, 64, 16):
            p.rect(x + 2, 22, 12, 12, "#d98a4a")
            p.rect(x + 4, 24, 8, 8, "#f2b25c")
        p.rect(0, 38, 64, 2, "#8a4f30")
    elif material == "bridge":
        body, mortar = "#5b4579", "#46345f"
        for rep in (40, 120):
            p.rect(0, rep, 64, 80, body)
            for r in range(4):
                y = rep + r * 20
                p.rect(0, y, 64, 2, mortar)
                off = 16 if r % 2 else 0
                for x in range(-off, 64, 32):
                    if x > 0:
                        p.rect(x, y, 2, 20, mortar)
                    p.rect(max(0, x + 4), y + 4, 10, 2, "#7a5f9a")
        p.rect(0, 0, 64, 40, "#8a6aa8")
        p.rect(0, 0, 64, 3, "#d9c8ff")
        for x in range(0, 64, 8):
            p.rect(x, 3, 7, 13, "#9a7ab8")
            p.rect(x + 7, 3, 1, 13, "#6b5088")
        p.rect(0, 16, 64, 3, "#6b5088")
        p.rect(0, 19, 64, 21, "#7a5f9a")
        for x in range(0, 64, 16):
            p.circle(x + 8, 30, 3, "#ffd84a")
            p.rect(x + 7, 28, 1, 1, WHITE)
        p.rect(0, 38, 64, 2, mortar)
    return g


def gum_wall():
    """32 x 256 (8 x 64 units): gum smeared down a wall, repeating every 32 art pixels."""
    g = Grid(16, 128)
    p = Pen(g)
    for rep in range(0, 128, 32):
        p.rect(1, rep, 14, 32, "#ff9ccc")
        p.rect(3, rep, 3, 32, "#ffc4e4")
        p.rect(12, rep, 2, 32, "#e8629f")
        p.circle(8, rep + 10, 2.5, "#ffc4e4")
        p.rect(7, rep + 9, 1, 1, WHITE)
        p.circle(10, rep + 24, 1.8, "#ffb3d9")
    for y in range(128):
        g.put(0, y, rgba("#c24a86"))
        g.put(15, y, rgba("#c24a86"))
    return g


def gum_ceiling():
    """256 x 32 (64 x 8 units): gum stretched under a ceiling, drips hanging, repeating every 32."""
    g = Grid(128, 16)
    p = Pen(g)
    for rep in range(0, 128, 32):
        p.rect(rep, 1, 32, 9, "#ff9ccc")
        p.rect(rep, 2, 32, 2, "#ffc4e4")
        p.rect(rep, 9, 32, 1, "#e8629f")
        for x, ln in ((4, 3), (13, 5), (22, 2), (28, 4)):
            p.rect(rep + x, 10, 2, ln, "#ff9ccc")
            p.rect(rep + x, 9 + ln, 2, 1, "#e8629f")
        p.circle(rep + 18, 5, 2, "#ffc4e4")
    for x in range(128):
        g.put(x, 0, rgba("#c24a86"))
    return g


def canal_rail():
    """512 x 64 (128 x 16 units): a candy railing along the canal."""
    g, p = Grid(256, 32), None
    p = Pen(g).scaled(2)
    p.part(lambda q: (q.rect(0, 2, 128, 3, "#fff8ee"), q.rect(0, 9, 128, 2, "#fff8ee")), shade=SH1)
    for x in range(4, 128, 16):
        def post(q, x=x):
            q.rect(x, 2, 4, 14, "#ff86bb")
            q.circle(x + 2, 2, 2.5, "#ff86bb")
        p.part(post, shade=SH1)
        p.rect(x + 1, 6, 2, 2, "#fff8ee")
    return g


def lift_socket():
    """160 x 48 (40 x 12 units): the socket a bubble lift's stack stands in."""
    g, p = Grid(80, 24), None
    p = Pen(g).scaled(2)
    def base(q):
        q.blob([(1, 11), (1, 5), (4, 2), (36, 2), (39, 5), (39, 11)], "#7a5cb0", tension=0.2, steps=2)
        q.rect(4, 2, 32, 3, MINT)
    p.part(base, shade=SH)
    for x in (8, 16, 24, 32):
        p.rect(x - 1, 7, 2, 2, LEMON)
    p.rect(14, 0.5, 12, 1.5, alpha("#c9fff0", 0.8))
    return g


def gate_arch():
    """224 x 288 (56 x 72 units): the exit arch of the city, neon-lit."""
    g, p = unit_grid(56, 72)
    q0 = Pen(g).scaled(2)
    def door(q):
        q.blob([(12, 69), (12, 30), (18, 20), (28, 16), (38, 20), (44, 30), (44, 69)], "#ffe0ef", tension=0.3,
               steps=4)
    q0.part(door, shade=dict(shadow=(0, 1), depth=0, highlight=(1, 0), hidepth=2, light_t=0.5))
    for y in (40, 50, 60):
        q0.rect(20, y, 16, 2, "#ffb3d1")
    for x0 in (3, 44):
        def pillar(q, x0=x0):
            q.rect(x0, 22, 9, 47, "#7a5cb0")
            for y in range(24, 68, 8):
                q.rect(x0 + 2, y, 5, 4, MINT)
        q0.part(pillar, shade=SH)
        q0.part(lambda q, x0=x0: q.rect(x0 - 2, 66, 13, 4, "#5b4579"), shade=SH)
    def arch(q):
        out = [(28 + 25 * math.cos(math.radians(a)), 28 - 24 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
        inn = [(28 + 16 * math.cos(math.radians(a)), 28 - 14 * math.sin(math.radians(a))) for a in range(180, -1, -10)]
        q.poly(out + inn, "#ff5fa2")
    q0.part(arch, shade=SH)
    for a in range(10, 180, 20):
        x = 28 + 20.5 * math.cos(math.radians(a))
        y = 28 - 19 * math.sin(math.radians(a))
        q0.circle(x, y, 1.4, LEMON)
    q0.part(lambda q: q.poly([(22, 6), (25, 2), (28, 5), (31, 2), (34, 6), (28, 13)], "#fff48b"), shade=SH1)
    return g


def checkpoint_lamp(lit):
    """128 x 192 (32 x 48 units): a street lamp with a candy globe, dark or lit."""
    g = Grid(64, 96)
    p = Pen(g).scaled(2)
    if lit:
        p.circle(16, 12, 11.5, alpha("#fff2a8", 0.3))
        p.circle(16, 12, 9.5, alpha("#fff2a8", 0.4))
    p.part(lambda q: q.rect(14, 20, 4, 24, "#5b4579"), shade=SH1)
    for y in range(23, 42, 6):
        p.rect(14, y, 4, 2, MINT)
    p.part(lambda q: q.blob([(8, 47), (9, 43), (23, 43), (24, 47)], "#5b4579", tension=0.2, steps=2), shade=SH1)
    p.part(lambda q: q.circle(16, 12, 7.5, "#ffe56a" if lit else "#8a7ab8"), shade=SH)
    if lit:
        p.rect(12, 8, 2.5, 2.5, WHITE)
        p.rect(15, 7, 1.5, 1, WHITE)
    else:
        p.rect(12, 8, 2, 2, "#b9a6ec")
    p.part(lambda q: q.rect(11, 18.5, 10, 3, "#7a5cb0"), shade=SH1)
    p.part(lambda q: q.poly([(11, 5.5), (16, 1), (21, 5.5)], "#7a5cb0"), shade=SH1)
    return g


# -- the backdrop ---------------------------------------------------------------------------------------------

def backdrop():
    """1920 x 1080, drawn on a 480 x 270 grid (one art pixel per stage unit once stretched): a
    neon candy skyline at dusk."""
    g = Grid(480, 270)
    p = Pen(g)
    bands(g, 0, 0, 480, 270, ["#3a2a6e", "#51357f", "#7a3f8f", "#b4509a", "#e57aa8", "#ffb0b8"])
    for k in range(40):
        x, y = (k * 97) % 480, (k * 53) % 120
        g.put(x, y, rgba("#fff8ee" if k % 3 else "#fff48b"))
        if k % 5 == 0:
            g.put(x + 1, y, rgba("#c9b6ff"))
    # a mint-candy moon
    p.circle(392, 62, 26, "#d4fff0")
    p.circle(392, 62, 20, "#b4f5df")
    for a in range(0, 360, 45):
        r = math.radians(a)
        p.poly([(392, 62), (392 + 20 * math.cos(r), 62 + 20 * math.sin(r)),
                (392 + 20 * math.cos(r + 0.39), 62 + 20 * math.sin(r + 0.39))], "#d4fff0")
    p.circle(392, 62, 5, "#ffffff")
    # far skyline
    def skyline(col, win_cols, base, seed, hmin, hmax, wmin, wmax, lit=0.5):
        x = -10
        k = seed
        while x < 490:
            k = (k * 1103515245 + 12345) & 0x7fffffff
            w = wmin + k % (wmax - wmin + 1)
            k = (k * 1103515245 + 12345) & 0x7fffffff
            h = hmin + k % (hmax - hmin + 1)
            p.rect(x, base - h, w, h + 60, col)
            kind = k % 4
            if kind == 0:
                p.poly([(x, base - h), (x + w / 2, base - h - w * 0.6), (x + w, base - h)], col)
            elif kind == 1:
                p.ellipse(x + w / 2, base - h, w / 2, w * 0.4, col, 180, 360)
                p.rect(x + w / 2 - 0.5, base - h - w * 0.4 - 8, 1, 8, col)
                p.circle(x + w / 2, base - h - w * 0.4 - 9, 2, win_cols[0])
            elif kind == 2:
                p.rect(x + 2, base - h - 4, w - 4, 4, col)
            for wy in range(int(base - h + 5), base + 40, 7):
                for wx in range(int(x + 3), int(x + w - 3), 5):
                    k = (k * 1103515245 + 12345) & 0x7fffffff
                    if (k % 100) / 100.0 < lit:
                        p.rect(wx, wy, 2, 3, win_cols[k % len(win_cols)])
            x += w + (k % 3)
    skyline("#4a3a86", ["#7f6fc0", "#8f7fd0"], 205, 7, 40, 110, 18, 34, 0.4)
    skyline("#6a4a9e", ["#ffe7a0", "#ff9ecb", "#8ff0cf"], 225, 19, 30, 80, 22, 40, 0.45)
    # neon signs on the near row
    for x, y, w, c in ((40, 170, 22, "#ff5fa2"), (150, 160, 18, "#8ff0cf"), (262, 176, 26, "#fff48b"),
                       (350, 166, 20, "#ff86bb"), (440, 172, 18, "#8fd8ff")):
        p.rect(x - 1, y - 1, w + 2, 10, "#2a1a4a")
        p.rect(x, y, w, 8, c)
        p.rect(x + 2, y + 3, w - 4, 2, "#2a1a4a")
    skyline("#7d5aa8", ["#ffe7a0", "#ffc4de"], 250, 31, 18, 48, 26, 46, 0.35)
    # canal glow along the bottom
    p.rect(0, 250, 480, 20, "#4d5fb8")
    for x in range(0, 480, 12):
        p.rect(x + (x * 7) % 5, 256 + (x // 12) % 3 * 4, 6, 1, "#b9d2ff")
        p.rect(x + 6, 262, 2, 1, "#ffe7a0")
    return g
