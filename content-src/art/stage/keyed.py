"""The keyed images of assets/art/ that worlds 2 and 3 draw (one art pixel per stage unit): the exit
gate, the lamp checkpoint, a spike tile, the fence and the bush on wide ground, the gum bubble, the
40 x 40 frame strips of the world 2 and world 3 enemies; and the hand-written SVG pictures the
host and the enemy actor load as they are (the honey tree and the enemy pictures)."""
import math

from pix import Grid, Pen, PLUM, CREAM, WHITE, PINK, mix, alpha, rgba
import creatures

SH = creatures.SH1
SH2 = creatures.SH


def gate():
    """56 x 72, drawn over the gate point from (-28, -69): an arch of two candy-cane pillars."""
    g = Grid(56, 72)
    p = Pen(g)
    # the doorway glow behind
    def door(q):
        q.blob([(12, 69), (12, 30), (18, 20), (28, 16), (38, 20), (44, 30), (44, 69)], "#ffe0ef", tension=0.3,
               steps=4)
    p.part(door, shade=dict(shadow=(0, 1), depth=0, highlight=(1, 0), hidepth=2, light_t=0.5))
    for k in range(5):
        p.rect(16 + k * 5, 36 + (k % 2) * 6, 2, 2, "#ffffff")
    p.rect(22, 50, 12, 2, "#ffb3d1")
    p.rect(20, 56, 16, 2, "#ffb3d1")
    p.rect(18, 62, 20, 2, "#ffb3d1")
    # pillars: striped candy canes
    for x0 in (3, 44):
        def pillar(q, x0=x0):
            q.rect(x0, 22, 9, 47, WHITE)
            for y in range(22, 69, 6):
                q.poly([(x0, y), (x0 + 9, y - 4), (x0 + 9, y - 1), (x0, y + 3)], "#ff5f8f")
        p.part(pillar, shade=SH)
        p.part(lambda q, x0=x0: q.rect(x0 - 2, 64, 13, 5, "#d9437f"), shade=SH)
    # arch band on top
    def arch(q):
        pts_out = [(28 + 25 * math.cos(math.radians(a)), 28 - 24 * math.sin(math.radians(a))) for a in range(0, 181, 10)]
        pts_in = [(28 + 16 * math.cos(math.radians(a)), 28 - 14 * math.sin(math.radians(a))) for a in range(180, -1, -10)]
        q.poly(pts_out + pts_in, "#ff86bb")
    p.part(arch, shade=SH2)
    for a in range(20, 180, 32):
        x = 28 + 20.5 * math.cos(math.radians(a))
        y = 28 - 19 * math.sin(math.radians(a))
        p.rect(x - 1, y - 1, 2, 2, "#fff48b")
    # a heart keystone
    def heart(q):
        q.poly([(22, 6), (25, 2), (28, 5), (31, 2), (34, 6), (28, 13)], "#d9437f")
    p.part(heart, shade=SH)
    p.rect(24, 4, 2, 1, "#ffc4de")
    return g


def checkpoint(lit=True):
    """32 x 48, drawn over the lamp point from (-16, -44): a lollipop lamp post."""
    g = Grid(32, 48)
    p = Pen(g)
    if lit:
        p.circle(16, 12, 12, alpha("#fff2a8", 0.35))
        p.circle(16, 12, 9, alpha("#fff2a8", 0.45))
    p.part(lambda q: q.rect(14, 20, 4, 24, "#fff8ee"), shade=SH)
    for y in range(22, 44, 5):
        p.rect(14, y, 4, 2, "#ff86bb")
    p.part(lambda q: q.rect(9, 42, 14, 4, "#d9437f"), shade=SH)
    def bulb(q):
        q.circle(16, 12, 7, "#ffe56a" if lit else "#c9b6f0")
    p.part(bulb, shade=SH2)
    p.part(lambda q: q.rect(11, 18, 10, 3, "#b45c8c"), shade=SH)
    p.part(lambda q: q.poly([(12, 5), (16, 1), (20, 5)], "#b45c8c"), shade=SH)
    p.rect(13, 9, 2, 2, WHITE)
    return g


def spike():
    """20 x 22: rock-candy spikes standing on the tile's bottom."""
    g = Grid(20, 22)
    p = Pen(g)
    for x0, x1, top, col in ((0, 10, 4, "#ffd0e8"), (10, 20, 4, "#ffd0e8"), (5, 15, 9, "#ffffff")):
        def s(q, x0=x0, x1=x1, top=top, col=col):
            q.poly([(x0 + 0.5, 21), ((x0 + x1) / 2, top), (x1 - 0.5, 21)], col)
        p.part(s, shade=dict(shadow=(1, 0), depth=2, highlight=(-1, 0), hidepth=1, dark_t=0.2, light_t=0.5))
    p.part(lambda q: q.rect(0, 19, 20, 3, "#d9437f"), shade=SH)
    return g


def fence():
    """72 x 34, standing on the ground: a cream picket fence (the stage tint colours it)."""
    g = Grid(72, 34)
    p = Pen(g)
    p.part(lambda q: (q.rect(1, 12, 70, 4, "#fff8ee"), q.rect(1, 23, 70, 4, "#fff8ee")), shade=SH)
    for x in range(3, 70, 11):
        def post(q, x=x):
            q.poly([(x, 33), (x, 6), (x + 3.5, 2), (x + 7, 6), (x + 7, 33)], WHITE)
        p.part(post, shade=SH)
        p.rect(x + 2, 9, 3, 2, "#ff9ecb")
    return g


def bush():
    """48 x 36, its bottom row on the ground line plus one: a round mint bush with gumdrop berries."""
    g = Grid(48, 36)
    p = Pen(g)
    def leaves(q):
        for cx, cy, r in ((12, 24, 11), (24, 17, 14), (36, 24, 11), (24, 27, 10), (6, 30, 6), (42, 30, 6)):
            q.circle(cx, cy, r, "#7fdcae")
        q.rect(3, 30, 42, 5, "#7fdcae")
    p.part(leaves, shade=dict(creatures.SH, depth=3, dark_t=0.22))
    for cx, cy, c in ((14, 18, "#ff5fa2"), (29, 11, "#fff48b"), (34, 24, "#ff5fa2"), (20, 27, "#8fd8ff"),
                      (8, 28, "#fff48b"), (40, 30, "#8fd8ff")):
        p.part(lambda q, cx=cx, cy=cy, c=c: q.blob([(cx - 2.5, cy + 2), (cx - 2, cy - 1), (cx, cy - 2.5),
                                                   (cx + 2, cy - 1), (cx + 2.5, cy + 2)], c, tension=0.4, steps=3),
               shade=SH)
    for cx, cy in ((18, 9), (27, 7), (9, 18)):
        p.rect(cx, cy, 2, 1, "#c9f6e2")
    return g


def bubble():
    """48 x 48: a gum bubble."""
    g = Grid(48, 48)
    p = Pen(g)
    p.circle(24, 24, 22.5, PLUM)
    p.circle(24, 24, 21.5, "#ff6fae")
    p.circle(24, 24, 19.5, alpha("#ffc4e4", 0.62))
    # clear the middle first so the fill stays see-through
    for x, y, c in list(g.cells()):
        if math.hypot(x + 0.5 - 24, y + 0.5 - 24) < 19.5:
            g.erase(x, y)
    p.circle(24, 24, 19.5, alpha("#ffb3d9", 0.55))
    p.ellipse(27, 29, 13, 10, alpha("#ff9ccc", 0.45))
    p.arc(24, 24, 15, 200, 260, WHITE, 3)
    p.rect(13, 11, 3, 3, WHITE)
    p.rect(33, 33, 2, 2, alpha(WHITE, 0.8))
    return g


def enemy_strip(kind, frames=2):
    """40 x 40 cells in a row: the kind standing on a cell's bottom, one animation step apart."""
    g = Grid(40 * frames, 40)
    for i in range(frames):
        creatures.KINDS[kind](Pen(g).moved(i * 40 + 20, 38).scaled(1.08), i / frames, False)
    return g


def vector_picture(kind):
    """34 x 34: the picture the enemy actor loads from assets/art/vector/<kind>.svg (drawn at 0.82,
    centred 14 above the foot point, so its bottom row stands on that point)."""
    g = Grid(34, 34)
    creatures.KINDS[kind](Pen(g).moved(17, 33.5).scaled(1.0), 0.0, False)
    return g


def honey_tree():
    """70 x 190, top-left 35 left of and 190 above the prop's origin: a honey tree with a hive."""
    g = Grid(70, 190)
    p = Pen(g)
    def trunk(q):
        q.poly([(28, 190), (30, 150), (31, 100), (33, 70), (37, 70), (39, 100), (40, 150), (43, 190)], "#a8643f")
        q.poly([(31, 120), (18, 96), (21, 94), (33, 110)], "#a8643f")
        q.poly([(39, 110), (52, 88), (55, 91), (40, 122)], "#a8643f")
        q.rect(24, 184, 24, 6, "#a8643f")
        for y in range(110, 188, 14):
            q.rect(33, y, 2, 6, "#8a4f30")
    p.part(trunk, shade=dict(creatures.SH, depth=2))
    def crown(q):
        for cx, cy, r in ((35, 40, 26), (16, 58, 15), (54, 58, 15), (22, 30, 16), (48, 30, 16), (35, 18, 15),
                          (35, 66, 18), (10, 44, 10), (60, 44, 10)):
            q.circle(cx, cy, r, "#ffb347")
    p.part(crown, shade=dict(creatures.SH, depth=4, hidepth=2, dark_t=0.2))
    for cx, cy in ((24, 24), (44, 20), (16, 50), (52, 48), (34, 44), (28, 66), (46, 66)):
        p.circle(cx, cy, 3.5, "#ffd27a")
        p.rect(cx - 1, cy - 2, 2, 1, "#fff1c2")
    # the hive hanging from the right bough
    p.part(lambda q: q.line(55, 86, 55, 96, "#5a3346", 1.2))
    def hive(q):
        q.blob([(48, 104), (49, 97), (55, 94), (61, 97), (62, 104), (60, 112), (55, 115), (50, 112)], "#ffd84a",
               tension=0.4, steps=4)
        for y in (99, 104, 109):
            q.rect(49, y, 12, 1.2, "#d98a3a")
    p.part(hive, shade=SH)
    p.rect(54, 105, 3, 3, PLUM)
    # honey drips from the crown
    for x, ln in ((20, 8), (38, 12), (50, 6)):
        p.part(lambda q, x=x, ln=ln: (q.line(x, 78, x, 78 + ln, "#f6a623", 2.5), q.circle(x, 79 + ln, 2, "#f6a623")),
               shade=SH)
    return g
