"""Noralune's frame sheet: pink bubblegum hair in two buns tied with mint bands, a mint dress with
a cream collar and a pink heart, cream socks and berry shoes, dark plum outlines.

Drawn facing right in a figure space of sheet pixels with her feet at (0, 0) and y growing
downward; a frame is 96 x 112 with her feet 48 right of its left edge and 104 below its top."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, rgba, mix

HAIR, HAIR_DK, HAIR_LT = "#ff86bb", "#d9437f", "#ffc4de"
SKIN, SKIN_DK = "#ffe4d2", "#f4b9a3"
BLUSH = "#ff9bc0"
DRESS, DRESS_DK, DRESS_LT = "#86e0b9", "#48b38c", "#c9f6e2"
BAND, BAND_DK = "#7fe3c4", "#3fa888"
SHOE, SHOE_LT = "#b4407e", "#e27ab0"
HEART = "#d9437f"
SOCK = CREAM
EYE = PLUM

FRAME_W, FRAME_H = 96, 112
FOOT_X, FOOT_Y = 48, 104

SHADE = dict(shadow=(1, 1), depth=1, highlight=(-1, -1), hidepth=1, dark_t=0.22, light_t=0.4)


def _limb(p, a, b, c, col, w0, w1):
    p.line(a[0], a[1], b[0], b[1], col, w0)
    p.line(b[0], b[1], c[0], c[1], col, w1)


def _fk(origin, angle, bend, l1, l2):
    """Joint and end of a two-part limb hanging from origin: angle from straight down, positive
    forward (+x); bend adds to the angle at the middle joint."""
    a = math.radians(angle)
    j = (origin[0] + math.sin(a) * l1, origin[1] + math.cos(a) * l1)
    b = math.radians(angle + bend)
    e = (j[0] + math.sin(b) * l2, j[1] + math.cos(b) * l2)
    return j, e


def draw(pen, pose):
    """Draws the heroine onto pen (figure space: feet at (0, 0))."""
    dy = pose.get("dy", 0)
    lean = pose.get("lean", 0)
    legs = pose.get("legs", ((-4, 4), (4, -4)))   # back, front: (hip angle, knee bend)
    arms = pose.get("arms", ((-10, 10), (12, -8)))  # back, front: (shoulder angle, elbow bend)
    eyes = pose.get("eyes", "open")
    mouth = pose.get("mouth", "smile")
    flare = pose.get("flare", 0.0)
    buns = pose.get("buns", 0.0)
    hip_y = -18 + dy
    hips = ((-2.5, hip_y), (3.0, hip_y))
    # The upper body turns about the middle of the hips.
    up = pen.rotated(lean, 0, hip_y)

    def leg(i, shade_back):
        hx, hy = hips[i]
        ang, bend = legs[i]
        knee, ankle = _fk((hx, hy), ang, bend, 8.0, 8.5)
        foot_dir = 1.0
        def d(q):
            _limb(q, (hx, hy), knee, ankle, SKIN, 5.0, 4.6)
            # the sock covers the shin from a little below the knee
            sx, sy = knee[0] + (ankle[0] - knee[0]) * 0.3, knee[1] + (ankle[1] - knee[1]) * 0.3
            q.line(sx, sy, ankle[0], ankle[1], SOCK, 4.8)
            q.ellipse(ankle[0] + 1.8 * foot_dir, ankle[1] + 0.2, 4.6, 2.8, SHOE)
            q.rect(ankle[0] - 1.0, ankle[1] - 1.2, 3.0, 1.0, SHOE_LT)
        if shade_back:
            lay = pen.layer()
            d(lay)
            g = lay.g
            for x, y, c in list(g.cells()):
                g.px[y * g.w + x] = mix(c, PLUM, 0.16)
            pen.g.paste(g.shaded(**SHADE).outlined(PLUM))
        else:
            pen.part(d, shade=SHADE)

    def arm(i, shade_back):
        sx, sy = (-4.5 if i == 0 else 5.0), -37.5 + dy
        ang, bend = arms[i]
        elbow, hand = _fk((sx, sy), ang, bend, 7.0, 6.5)
        def d(q):
            _limb(q, (sx, sy), elbow, hand, SKIN, 4.0, 3.8)
            q.circle(hand[0], hand[1], 2.5, SKIN)
            q.ellipse(sx, sy + 1.0, 3.4, 3.2, DRESS)  # puff sleeve
        lay = up.layer()
        d(lay)
        g = lay.g
        if shade_back:
            for x, y, c in list(g.cells()):
                g.px[y * g.w + x] = mix(c, PLUM, 0.16)
        pen.g.paste(g.shaded(**SHADE).outlined(PLUM))

    # Back arm and back leg first.
    arm(0, True)
    leg(0, True)

    # Hair at the back: the bob and the two buns, with mint bands.
    hy = -55 + dy
    def back_hair(q):
        q.ellipse(-1.5, hy - 1, 15.5, 14.5, HAIR)
        q.poly([(-16, hy), (12, hy), (11, hy + 13), (4, hy + 15), (-10, hy + 15), (-16.5, hy + 11)], HAIR)
        q.ellipse(-9, hy + 12, 7, 4, HAIR_DK)
    up.part(back_hair, shade=dict(SHADE, depth=2))
    for bx, by in ((-12.5, hy - 14 + buns), (9.5, hy - 15 + buns)):
        up.part(lambda q, bx=bx, by=by: q.circle(bx, by, 6.6, HAIR), shade=dict(SHADE, depth=2, hidepth=2))
        up.part(lambda q, bx=bx, by=by: q.ellipse(bx + (2.5 if bx < 0 else -2.5), by + 4.6, 3.2, 2.0, BAND),
                shade=SHADE)

    # Front leg.
    leg(1, False)

    # Dress: bodice and flared skirt with a scalloped hem.
    top = -42 + dy
    hem = -16.5 + dy - flare * 3
    half = 13.5 + flare * 4
    def dress(q):
        q.poly([(-6.5, top), (6.5, top), (7.5, top + 9), (half, hem), (-half, hem), (-7.5, top + 9)], DRESS)
        n = 6
        for k in range(n):
            q.circle(-half + 2.2 + k * (2 * half - 4.4) / (n - 1), hem, 2.3, DRESS)
        q.poly([(4.5, top + 9), (7.5, top + 9), (half, hem), (half - 6, hem)], DRESS_DK)
        q.poly([(-5.5, top + 11), (-3.5, top + 11), (-half + 5, hem - 1), (-half + 2, hem - 1)], DRESS_LT)
    up.part(dress, shade=SHADE)
    # Collar and heart.
    def collar(q):
        q.ellipse(-2.6, top + 1.0, 3.6, 2.3, CREAM)
        q.ellipse(3.4, top + 1.0, 3.6, 2.3, CREAM)
    up.part(collar)
    # Waist ribbon.
    up.rect(-7, top + 9.5, 15, 2, HAIR_DK)
    hx0, hy0 = 1.5, top + 6
    up.poly([(hx0 - 3.5, hy0 - 1.2), (hx0 - 1.8, hy0 - 3.2), (hx0, hy0 - 1.6), (hx0 + 1.8, hy0 - 3.2),
             (hx0 + 3.5, hy0 - 1.2), (hx0, hy0 + 2.8)], HEART)
    up.rect(hx0 - 2.5, hy0 - 2.5, 1, 1, CREAM)

    # Head: face, bangs, eyes, blush, mouth.
    cx, cy = 2.0, -54 + dy
    def face(q):
        q.ellipse(cx, cy, 11.5, 10.5, SKIN)
        q.ellipse(cx + 9.5, cy + 1, 3.0, 3.4, SKIN)  # cheek toward the viewer's right
    up.part(face, shade=dict(SHADE, depth=1))
    def bangs(q):
        q.poly([(cx - 12, cy - 1), (cx - 11, cy - 8), (cx - 4, cy - 12.5), (cx + 6, cy - 12), (cx + 12, cy - 6),
                (cx + 12.5, cy - 2), (cx + 9, cy - 4.5), (cx + 7, cy - 2), (cx + 4, cy - 5.5), (cx + 1, cy - 3),
                (cx - 2, cy - 6), (cx - 5, cy - 2.5), (cx - 8, cy - 5), (cx - 10.5, cy + 3)], HAIR)
        q.rect(cx - 3, cy - 11, 5, 1.5, HAIR_LT)
        q.rect(cx - 6, cy - 10, 2, 1.5, HAIR_LT)
    up.part(bangs, shade=dict(SHADE, depth=1))

    ex = (cx - 1.5, cx + 6.5)
    ey = cy + 1
    for i, x in enumerate(ex):
        if eyes == "open":
            up.rect(x - 1, ey - 2.5, 2.6, 5, EYE)
            up.rect(x - 1, ey - 2.5, 1.2, 1.4, WHITE)
        elif eyes == "wide":
            up.rect(x - 1.3, ey - 3, 3, 6, EYE)
            up.rect(x - 1.3, ey - 3, 1.4, 1.6, WHITE)
            up.rect(x + 0.4, ey + 1.5, 1, 1, WHITE)
        elif eyes == "closed":
            up.line(x - 1.6, ey + 0.8, x + 1.8, ey + 0.8, EYE, 1.1, cap=False)
            up.rect(x - 1.6, ey - 0.2, 1, 1, EYE)
        elif eyes == "happy":
            up.polyline([(x - 1.8, ey + 1.2), (x, ey - 1.0), (x + 1.8, ey + 1.2)], EYE, 1.1)
        elif eyes == "squeeze":
            s = 1 if i == 0 else -1
            up.polyline([(x - 1.8 * s, ey - 1.8), (x + 1.4 * s, ey), (x - 1.8 * s, ey + 1.8)], EYE, 1.0)
    up.rect(cx - 6, cy + 4.5, 3, 1.5, BLUSH)
    up.rect(cx + 8.5, cy + 4.5, 2.5, 1.5, BLUSH)
    mx, my = cx + 3.5, cy + 7
    if mouth == "smile":
        up.polyline([(mx - 1.5, my - 0.5), (mx, my + 0.6), (mx + 1.5, my - 0.5)], PLUM, 0.9)
    elif mouth == "open":
        up.ellipse(mx, my + 0.5, 1.8, 1.6, PLUM)
        up.rect(mx - 1, my + 1, 2, 1, "#ff7fa8")
    elif mouth == "grin":
        up.ellipse(mx, my, 2.4, 1.8, PLUM, 0, 180)
        up.rect(mx - 1.2, my + 0.5, 2.4, 1, "#ff7fa8")
    elif mouth == "o":
        up.ellipse(mx + 1, my, 1.3, 1.3, PLUM)
    elif mouth == "puff":
        up.ellipse(mx + 4.5, my - 0.5, 1.6, 1.6, PLUM)
        up.rect(cx - 7, cy + 3.5, 4, 2.5, BLUSH)
        up.rect(cx + 8, cy + 3.5, 3.5, 2.5, BLUSH)
    elif mouth == "ouch":
        up.poly([(mx - 2, my + 1), (mx - 1, my - 0.5), (mx + 0, my + 0.6), (mx + 1, my - 0.5), (mx + 2, my + 1)],
                PLUM)

    # Front arm over everything.
    arm(1, False)


# The seventeen frames the heroine controller uses, in sheet order.
def _walk(i):
    ph = 2 * math.pi * i / 8
    s = math.sin(ph)
    c = math.cos(ph)
    front = (30 * s, -10 - 30 * max(0.0, -c) if s < 0 else -6)
    back = (-30 * s, -10 - 30 * max(0.0, c) if s > 0 else -6)
    # the leg swinging forward lifts its knee
    def leg(a, phase):
        lift = max(0.0, math.sin(phase + math.pi / 2))
        return (a, -34 * lift)
    return dict(dy=-round(abs(math.sin(2 * ph)) * 1.5), lean=5,
                legs=(leg(-40 * s, ph + math.pi), leg(40 * s, ph)),
                arms=((32 * s, 24), (-34 * s, 30)),
                mouth="open" if i % 4 == 1 else "smile", flare=0.25 * abs(c), buns=round(abs(s) * 1.0))


POSES = [
    dict(),                                              # 0 idle
    dict(dy=1, buns=1, arms=((-8, 10), (10, -6))),       # 1 idle, breathing out
    dict(),                                              # 2 idle
    dict(eyes="closed", buns=0, arms=((-10, 12), (12, -10))),  # 3 idle, blink
] + [_walk(i) for i in range(8)] + [                     # 4-11 walk
    dict(dy=-3, lean=-4, legs=((-12, -55), (62, -95)), arms=((-150, -10), (108, 45)), eyes="happy",
         mouth="grin", flare=0.4, buns=2),                                          # 12 jump up
    dict(dy=0, lean=3, legs=((-16, 18), (18, -6)), arms=((-95, -25), (105, 25)), eyes="wide",
         mouth="o", flare=1.0, buns=-2),                                            # 13 jump down
    dict(dy=0, lean=6, legs=((-6, 6), (6, -4)), arms=((30, 60), (50, 50)), eyes="closed",
         mouth="puff"),                                                             # 14 blow
    dict(dy=1, lean=-14, legs=((-22, 30), (14, 30)), arms=((-130, -20), (60, 80)), eyes="squeeze",
         mouth="ouch", flare=0.6, buns=-2),                                         # 15 hurt
    dict(dy=2, lean=2, legs=((-18, 30), (18, -30)), arms=((-80, -30), (85, 30)), eyes="happy",
         mouth="grin", flare=0.3),                                                  # 16 ride
]


# Frames in which she stands on the floor: their lowest pixels rest on the row above the foot point.
GROUNDED = set(range(12)) | {14}


def frame(i):
    """Frame i on a grid of its own, her feet on the foot point."""
    g = Grid(FRAME_W, FRAME_H)
    draw(Pen(g).moved(FOOT_X, FOOT_Y), POSES[i])
    lowest = g.box[3] - 1
    shift = (FOOT_Y - 1 - lowest) if (i in GROUNDED or lowest > FOOT_Y - 1) else 0
    if shift:
        out = Grid(FRAME_W, FRAME_H)
        out.paste(g, 0, shift)
        g = out
    return g


def sheet():
    """The 4 x 5 sheet grid (384 x 560 sheet pixels); frames 17 to 19 stay empty."""
    g = Grid(FRAME_W * 4, FRAME_H * 5)
    for i in range(len(POSES)):
        g.paste(frame(i), (i % 4) * FRAME_W, (i // 4) * FRAME_H)
    return g
