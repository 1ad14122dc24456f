"""Noralune as she appears on the menus: pink bubblegum hair with two buns tied by mint bands,
a mint dress with a cream collar and a pink heart, cream socks and berry shoes, dark plum
outlines. Drawn from shapes in a 32x46 figure space (feet on y = 46), at any scale and pose."""
import math

from pixels import Grid

PLUM = "#301628"
CREAM = "#fff8ee"
HAIR, HAIR_DK, HAIR_LT = "#ff86bb", "#d9437f", "#ffc4de"
SKIN, SKIN_DK = "#ffe4d2", "#f4b9a3"
BLUSH = "#ff9bc0"
DRESS, DRESS_DK, DRESS_LT = "#86e0b9", "#48b38c", "#c9f6e2"
BAND = "#7fe3c4"
SHOE, SHOE_LT = "#b4407e", "#e27ab0"
EYE_SHINE = "#ffffff"
GUM, GUM_DK, GUM_LT = "#ff9ccc", "#e8629f", "#ffe0ef"


class Pen:
    """Draws figure-space shapes into a grid at an offset and scale, optionally mirrored."""

    def __init__(self, grid, ox, oy, s, flip=False):
        self.g, self.ox, self.oy, self.s, self.flip = grid, ox, oy, s, flip

    def p(self, x, y):
        if self.flip:
            x = 32 - x
        return self.ox + x * self.s, self.oy + y * self.s

    def fresh(self):
        return Pen(Grid(self.g.w, self.g.h), self.ox, self.oy, self.s, self.flip)

    def ellipse(self, cx, cy, rx, ry, col):
        x, y = self.p(cx, cy)
        self.g.ellipse(x, y, rx * self.s, ry * self.s, col)

    def shaded(self, cx, cy, rx, ry, base, dark=None, light=None, dark_at=0.45, light_r=0.28):
        x, y = self.p(cx, cy)
        if self.flip and dark:
            # keep the light from the upper left in both facings
            pass
        self.g.shaded_ellipse(x, y, rx * self.s, ry * self.s, base, dark, light, dark_at, light_r)

    def poly(self, pts, col):
        self.g.poly([self.p(x, y) for x, y in pts], col)

    def line(self, x0, y0, x1, y1, col, width):
        a, b = self.p(x0, y0), self.p(x1, y1)
        self.g.line(a[0], a[1], b[0], b[1], col, width * self.s)

    def rect(self, x, y, w, h, col):
        a, b = self.p(x, y), self.p(x + w, y + h)
        self.g.rect(min(a[0], b[0]), min(a[1], b[1]), abs(b[0] - a[0]), abs(b[1] - a[1]), col)

    def cell(self, x, y, col):
        px, py = self.p(x, y)
        self.g.put(int(math.floor(px)), int(math.floor(py)), col)

    def paste_outlined(self, part, col=PLUM):
        self.g.paste(part.g.outlined(col))


def _arm(pen, shoulder, angle, length=8.5, bend=0.0, sleeve=True):
    """An arm from the shoulder at `angle` degrees from straight down (positive: away from the
    body on the figure's left side, mirrored by the caller for the right side)."""
    sx, sy = shoulder
    a = math.radians(angle)
    ex, ey = sx - math.sin(a) * length * 0.5, sy + math.cos(a) * length * 0.5
    b = a + math.radians(bend)
    hx, hy = ex - math.sin(b) * length * 0.5, ey + math.cos(b) * length * 0.5
    part = pen.fresh()
    part.line(sx, sy, ex, ey, SKIN, 2.8)
    part.line(ex, ey, hx, hy, SKIN, 2.6)
    part.ellipse(hx, hy, 1.7, 1.7, SKIN)
    if sleeve:
        part.ellipse(sx, sy + 0.3, 2.4, 2.2, DRESS)
    pen.paste_outlined(part)
    return hx, hy


def _mirror_angle(angle):
    return -angle


def draw(grid, ox, oy, s, pose=None, flip=False):
    """Draws the heroine with her figure space's (0, 0) at (ox, oy), s cells per unit."""
    pose = dict(pose or {})
    arms = pose.get("arms", (8, 8))        # left and right arm angles, outward from straight down
    bends = pose.get("bends", (0, 0))
    legs = pose.get("legs", "stand")
    face = pose.get("face", "smile")
    eyes = pose.get("eyes", "open")
    lift = pose.get("lift", 0.0)           # raises the upper body (a jump tucks the legs)
    pen = Pen(grid, ox, oy, s, flip)

    # Hair behind everything: the back of the bob and the two buns with their bands.
    hair = pen.fresh()
    hair.shaded(16, 14 - lift, 12, 11.2, HAIR, HAIR_DK, None, 0.62)
    hair.poly([(5, 14 - lift), (27, 14 - lift), (27.5, 24 - lift), (22, 25 - lift), (10, 25 - lift), (4.5, 24 - lift)], HAIR)
    hair.poly([(20, 16 - lift), (27, 14 - lift), (27.5, 24 - lift), (23, 25 - lift)], HAIR_DK)
    for bx in (6.0, 26.0):
        hair.shaded(bx, 4.6 - lift, 4.3, 4.1, HAIR, HAIR_DK, HAIR_LT, 0.5, 0.3)
    pen.paste_outlined(hair)
    for bx in (6.0, 26.0):
        band = pen.fresh()
        band.ellipse(bx + (1.6 if bx < 16 else -1.6), 8.0 - lift, 2.4, 1.3, BAND)
        pen.paste_outlined(band)

    # Legs, socks and shoes.
    leg = pen.fresh()
    if legs == "sit":
        for fx in (11.2, 20.8):
            leg.ellipse(fx, 39.2, 2.2, 1.6, CREAM)
            leg.ellipse(fx + (-0.5 if fx < 16 else 0.5), 40.6, 2.8, 1.8, SHOE)
    else:
        if legs == "jump":
            feet = [((12.5, 36 - lift), (10.5, 42.5 - lift)), ((19.5, 36 - lift), (22.5, 41.5 - lift))]
        elif legs == "run":
            feet = [((12.5, 36), (8.5, 44)), ((19.5, 36), (22.0, 43.0))]
        elif legs == "wide":
            feet = [((12.5, 36 - lift), (9.8, 44 - lift)), ((19.5, 36 - lift), (22.2, 44 - lift))]
        else:
            feet = [((12.5, 36), (12.0, 44)), ((19.5, 36), (20.0, 44))]
        for (hx, hy), (fx, fy) in feet:
            leg.line(hx, hy, fx, fy - 1.2, SKIN, 3.0)
            leg.line(hx + (fx - hx) * 0.55, hy + (fy - hy) * 0.55, fx, fy - 1.4, CREAM, 3.0)
            side = -1 if fx < 16 else 1
            leg.ellipse(fx + side * 0.6, fy - 0.4, 2.5, 1.7, SHOE)
    pen.paste_outlined(leg)
    shine = pen.fresh()
    pen.g.paste(shine.g)

    # The arm behind the dress (only when it reaches across or hangs behind).
    shoulders = [(11.8, 25.6 - lift), (20.2, 25.6 - lift)]

    # Dress: bodice and a flared skirt with a scalloped hem.
    body = pen.fresh()
    top = 23.2 - lift
    hem = 37.5 - lift
    body.poly([(11.2, top), (20.8, top), (22.5, 30 - lift), (25.5, hem), (6.5, hem), (9.5, 30 - lift)], DRESS)
    for i in range(7):
        body.ellipse(7.8 + i * 2.75, hem, 1.55, 1.3, DRESS)
    body.poly([(19.5, top + 2), (20.8, top), (22.5, 30 - lift), (25.5, hem), (21.5, hem)], DRESS_DK)
    body.ellipse(23.6, hem, 1.55, 1.3, DRESS_DK)
    body.poly([(9.8, 30.5 - lift), (11.6, 30.5 - lift), (10.4, hem - 1), (8.5, hem - 1)], DRESS_LT)
    pen.paste_outlined(body)
    collar = pen.fresh()
    collar.ellipse(13.7, top + 0.6, 2.6, 1.6, CREAM)
    collar.ellipse(18.3, top + 0.6, 2.6, 1.6, CREAM)
    pen.paste_outlined(collar)
    heart = pen.fresh()
    hx, hy = pen.p(16, 29.2 - lift)
    heart.g.heart(hx, hy, 3.4 * s, HAIR_DK)
    pen.g.paste(heart.g)
    pen.cell(15.2, 28.3 - lift, HAIR_LT)
    # A belt line of darker mint.
    belt = pen.fresh()
    belt.rect(10.2, 31.0 - lift, 11.6, 0.9, DRESS_DK)
    pen.g.paste(belt.g)

    # Arms (raised arms are drawn after the head, so they show beside it).
    hands = []

    def draw_arms():
        for i, (sh, ang, bend) in enumerate(zip(shoulders, arms, bends)):
            if i == 0:
                hands.append(_arm(pen, sh, ang, bend=bend))
            else:
                hands.append(_arm_mirror(pen, sh, ang, bend))
    arms_front = pose.get("arms_front", False)
    if not arms_front:
        draw_arms()

    # Head: face, fringe and the side locks over the cheeks.
    head = pen.fresh()
    fy = 15.2 - lift
    head.shaded(16, fy, 9.2, 8.4, SKIN, SKIN_DK, None, 0.72)
    pen.paste_outlined(head)
    fringe = pen.fresh()
    fringe.poly([(6.4, fy + 1), (7.2, fy - 5.2), (11, fy - 8.6), (16, fy - 9.6), (21, fy - 8.6), (24.8, fy - 5.2),
                 (25.6, fy + 1), (24.2, fy - 1.2), (22.6, fy - 3.6), (21.4, fy - 1.6), (19.6, fy - 4.6),
                 (17.2, fy - 2.2), (15.6, fy - 5.0), (13.2, fy - 2.0), (11.4, fy - 4.4), (9.6, fy - 1.2), (8.0, fy - 3.4)], HAIR)
    fringe.poly([(6.4, fy + 1), (7.2, fy - 5.2), (8.6, fy - 3.0), (8.0, fy + 4.5), (6.6, fy + 5.5)], HAIR)
    fringe.poly([(25.6, fy + 1), (24.8, fy - 5.2), (23.4, fy - 3.0), (24.0, fy + 4.5), (25.4, fy + 5.5)], HAIR_DK)
    fringe.poly([(11, fy - 8.6), (16, fy - 9.6), (14.5, fy - 7.6), (11.5, fy - 6.8)], HAIR_LT)
    pen.paste_outlined(fringe)

    if arms_front:
        draw_arms()

    # Face.
    ey = fy + 1.5
    for ex in (12.2, 19.8):
        if eyes == "happy":
            pen.line(ex - 1.3, ey + 0.6, ex, ey - 0.8, PLUM, 0.9)
            pen.line(ex, ey - 0.8, ex + 1.3, ey + 0.6, PLUM, 0.9)
        elif eyes == "closed":
            pen.line(ex - 1.3, ey + 0.2, ex + 1.3, ey + 0.2, PLUM, 0.9)
        else:
            pen.ellipse(ex, ey, 1.15, 1.75, PLUM)
            pen.cell(ex - 0.45, ey - 0.9, EYE_SHINE)
            if s >= 2:
                pen.cell(ex + 0.25, ey + 0.6, "#6b3a66")
            if eyes == "sad":
                side = -1 if ex < 16 else 1
                pen.line(ex - 1.4 * side, ey - 3.0, ex + 1.2 * side, ey - 2.2, PLUM, 0.7)
    for bx in (10.0, 22.0):
        pen.ellipse(bx, fy + 4.4, 1.5, 0.8, BLUSH)
    my = fy + 5.0
    if face == "open":
        pen.ellipse(16, my + 0.4, 1.6, 1.3, PLUM)
        pen.ellipse(16, my + 1.0, 0.9, 0.5, "#ff6b8e")
    elif face == "sad":
        pen.line(14.6, my + 0.9, 16, my + 0.2, PLUM, 0.7)
        pen.line(16, my + 0.2, 17.4, my + 0.9, PLUM, 0.7)
        tear = pen.fresh()
        tear.ellipse(10.8, ey + 3.0, 0.8, 1.2, "#9fdcff")
        pen.g.paste(tear.g)
    elif face == "blow":
        pass
    else:
        pen.line(14.8, my, 16, my + 0.8, PLUM, 0.7)
        pen.line(16, my + 0.8, 17.2, my, PLUM, 0.7)
    return pen, hands


def _arm_mirror(pen, shoulder, angle, bend):
    """The figure's right arm: the left arm's geometry mirrored about the shoulder."""
    sx, sy = shoulder
    a = math.radians(angle)
    length = 8.5
    ex, ey = sx + math.sin(a) * length * 0.5, sy + math.cos(a) * length * 0.5
    b = a + math.radians(bend)
    hx, hy = ex + math.sin(b) * length * 0.5, ey + math.cos(b) * length * 0.5
    part = pen.fresh()
    part.line(sx, sy, ex, ey, SKIN, 2.8)
    part.line(ex, ey, hx, hy, SKIN, 2.6)
    part.ellipse(hx, hy, 1.7, 1.7, SKIN)
    part.ellipse(sx, sy + 0.3, 2.4, 2.2, DRESS_DK)
    pen.paste_outlined(part)
    return hx, hy


def gum_bubble(grid, cx, cy, r):
    """A glossy pink gum bubble with a plum rim."""
    part = Grid(grid.w, grid.h)
    part.shaded_ellipse(cx, cy, r, r, GUM, GUM_DK, None, 0.55)
    part.ring(cx, cy, r * 0.55, r * 0.68, None)
    grid.paste(part.outlined(PLUM))
    hl = Grid(grid.w, grid.h)
    hl.ellipse(cx - r * 0.42, cy - r * 0.42, r * 0.22, r * 0.16, GUM_LT)
    hl.ellipse(cx - r * 0.12, cy - r * 0.62, r * 0.08, r * 0.08, GUM_LT)
    grid.paste(hl)
