"""The pieces of stage 8-3, the fire spirit's crater: the spirit in its four poses, its core, the
rings on its belly that fill with water, the three seals of its prison, the caramel springs that
give the water, the latch that opens it, the grate that lifts the heroine, the marks of its rain
and the vent of its steam pillar, the crater's columns and the toffee ledges of the way there.
Sizes in stage units; the spirit uses art pixels of 4 x 4, the rest 2 x 2.

The spirit is 160 x 224 units and stands with its lava bowl on the ground; its open core sits in
the hollow of its chest, centred 80 units in and 94 units down, just above the top of the grate
that rises beside it, so that the heroine can hop from the grate onto the core."""
import math

from kit import SH, SH1, PLUM, CREAM, WHITE, GOLD, LEMON, MINT, canvas, rrect, rivets, settled, sparkle, star, mix
from pix import alpha

FLAME, FLAME_LT, FLAME_DK = "#ff9a3c", "#ffd36b", "#e0602e"
EMBER = "#c8463a"
TOFFEE, TOFFEE_DK = "#7a4a3a", "#5a3028"
CARAMEL, CARAMEL_LT = "#d98a3a", "#f6c27a"
COPPER, COPPER_DK = "#e0875a", "#a8583a"
BRASS = "#ffd36b"
SMOKE = "#9a8a9a"
WATER, WATER_LT = "#8fd8ff", "#e8f8ff"


# --- The fire spirit ---------------------------------------------------------------------------------

def _bowl(p, dim=False):
    """The lava bowl it rises from, 112 units wide on the ground."""
    p.part(lambda q: q.poly([(24, 196), (136, 196), (128, 222), (32, 222)], TOFFEE), shade=SH)
    p.part(lambda q: rrect(q, 18, 190, 124, 9, 4, COPPER_DK), shade=SH1)
    for x in range(30, 136, 16):
        p.circle(x, 194.5, 1.4, BRASS)
    lava = "#c8563a" if dim else "#ff7a3c"
    p.ellipse(80, 191, 54, 4, lava)
    p.ellipse(80, 190.5, 40, 2.4, FLAME if dim else FLAME_LT)


def _flame_body(p, lean=0.0, height=1.0, bright=True):
    """The tapering flame of its body, from the bowl up to the shoulders, a tail curling up."""
    top = 190 - 150 * height
    c1, c2 = (FLAME, FLAME_LT) if bright else (FLAME_DK, FLAME)

    def body(q):
        q.blob([(80 + lean, top), (118 + lean, top + 22), (126, top + 70), (112, 150), (98, 188), (62, 188),
                (48, 150), (34, top + 70), (42 + lean, top + 22)], c1, tension=0.55, steps=8)
    p.part(body, shade=dict(SH, depth=3, hidepth=2), outline=EMBER)
    # inner glow and licks of flame on its sides
    p.blob([(80 + lean, top + 14), (104, top + 40), (100, 150), (80, 180), (60, 150), (56, top + 40)], c2, tension=0.5)
    for side in (-1, 1):
        for k, y in enumerate((top + 60, top + 96)):
            x = 80 + side * (40 - k * 4)
            p.part(lambda q, x=x, y=y, s=side: q.blob([(x, y), (x + s * 12, y - 10), (x + s * 4, y + 12)], c1, tension=0.4),
                   outline=EMBER)


def _head(p, cx, cy, face, hair=1.0, bright=True):
    """Its head, a round flame with a crown of licks; `face` is sleep, wake, roar or beaten."""
    c1, c2 = (FLAME, FLAME_LT) if bright else (FLAME_DK, FLAME)
    for k, (dx, h) in enumerate(((-18, 9), (-8, 15), (4, 18), (15, 14), (24, 8))):
        p.part(lambda q, dx=dx, h=h: q.blob([(cx + dx - 7, cy - 12), (cx + dx + 2, cy - 12 - h * hair), (cx + dx + 8, cy - 10)],
                                            c1 if k % 2 else c2, tension=0.4), outline=EMBER)
    p.part(lambda q: q.ellipse(cx, cy, 30, 26, c1), shade=dict(SH, depth=3, hidepth=2), outline=EMBER)
    p.ellipse(cx - 4, cy - 6, 18, 12, c2)
    if face == "sleep":
        for s in (-1, 1):
            p.arc(cx + s * 11, cy - 2, 4.5, 20, 160, PLUM, 1.6)
        p.arc(cx, cy + 10, 4, 20, 160, PLUM, 1.4)
    elif face == "beaten":
        for s in (-1, 1):
            p.line(cx + s * 11 - 3.5, cy - 6, cx + s * 11 + 3.5, cy + 1, PLUM, 1.6)
            p.line(cx + s * 11 - 3.5, cy + 1, cx + s * 11 + 3.5, cy - 6, PLUM, 1.6)
        p.arc(cx, cy + 15, 5, 200, 340, PLUM, 1.4)
    else:
        wide = face == "roar"
        for s in (-1, 1):
            p.ellipse(cx + s * 11, cy - 3, 5, 6.5 if wide else 5.5, WHITE)
            p.circle(cx + s * 11 + 1, cy - 2, 2.6, PLUM)
            p.circle(cx + s * 11 + 2, cy - 3.6, 0.9, WHITE)
            # brows, angry when roaring
            p.line(cx + s * 5, cy - (13 if wide else 11), cx + s * 17, cy - (9 if wide else 12), TOFFEE_DK, 1.8)
        if wide:
            p.part(lambda q: q.ellipse(cx, cy + 13, 9, 7, "#7a2a3a"), outline=PLUM)
            p.ellipse(cx, cy + 16, 5, 2.5, "#ff6a6a")
            for s in (-1, 1):
                p.poly([(cx + s * 6, cy + 7), (cx + s * 3, cy + 7), (cx + s * 4.5, cy + 10)], WHITE)
        else:
            p.part(lambda q: q.ellipse(cx, cy + 12, 6, 3.5, "#7a2a3a"), outline=PLUM)
    # cheeks
    for s in (-1, 1):
        p.ellipse(cx + s * 19, cy + 6, 4, 2.5, alpha("#ff6a8a", 0.6))


def _arm(p, x0, y0, x1, y1, x2, y2, bright=True):
    """An arm of flame from the shoulder (x0, y0) by the elbow (x1, y1) to the hand (x2, y2)."""
    c = FLAME if bright else FLAME_DK

    def arm(q):
        q.line(x0, y0, x1, y1, c, 13)
        q.line(x1, y1, x2, y2, c, 11)
        q.circle(x2, y2, 8, c)
    p.part(arm, shade=SH, outline=EMBER)
    p.circle(x2 - 2, y2 - 2, 3.5, FLAME_LT if bright else FLAME)


def _hollow(p, glow):
    """The hollow of its chest where the core shows, centred on (80, 94)."""
    p.part(lambda q: q.ellipse(80, 94, 16, 15, TOFFEE_DK), outline=EMBER)
    p.ring(80, 94, 15, 2.4, BRASS)
    rivets(p, [(80 + 15 * math.cos(math.radians(a)), 94 + 15 * math.sin(math.radians(a))) for a in range(0, 360, 45)],
           "#fff0b8", 0.9)
    if glow:
        p.ellipse(80, 94, 10, 9, alpha(FLAME_LT, 0.35))


def _belt(p):
    """A band of brass round its waist, where the rings of water are set."""
    p.part(lambda q: rrect(q, 46, 118, 68, 14, 5, COPPER_DK), shade=SH1)
    rivets(p, [(52, 125), (108, 125)], BRASS, 1.0)


def ifrit(pose):
    """640 x 896 (160 x 224 units): the fire spirit in one of its poses."""
    g, p = canvas(640, 896, cell=4)
    if pose == "defeated":
        # slumped and smoking, its fire low; the belt and its rings stay where they were
        _bowl(p, dim=True)
        _flame_body(p, height=0.76, bright=False)
        _arm(p, 50, 122, 34, 152, 40, 178, bright=False)
        _arm(p, 110, 122, 126, 152, 120, 178, bright=False)
        _belt(p)
        _head(p, 80, 84, "beaten", hair=0.4, bright=False)
        for k, (x, y, r) in enumerate(((66, 46, 7), (84, 34, 9), (100, 20, 7), (88, 8, 5))):
            p.part(lambda q, x=x, y=y, r=r: q.circle(x, y, r, alpha(SMOKE, 0.75 - 0.1 * k)), outline=None)
        return settled(g)
    _bowl(p)
    _flame_body(p, lean=-4.0 if pose == "attack" else 0.0, bright=pose != "idle")
    if pose == "idle":
        _arm(p, 48, 84, 40, 110, 58, 122)
        _arm(p, 112, 84, 120, 110, 102, 122)
    elif pose == "awaken":
        _arm(p, 48, 80, 26, 70, 18, 50)
        _arm(p, 112, 80, 134, 70, 142, 50)
    else:
        _arm(p, 48, 80, 22, 78, 6, 84)
        _arm(p, 112, 80, 138, 78, 154, 84)
        for x in (6, 154):
            sparkle(p, x, 96, 5, LEMON)
    _belt(p)
    _hollow(p, glow=pose != "idle")
    _head(p, 80, 40, {"idle": "sleep", "awaken": "wake", "attack": "roar"}[pose], hair=0.7 if pose == "idle" else 1.0,
          bright=pose != "idle")
    if pose == "idle":
        for k, (x, y) in enumerate(((112, 10), (120, 2))):
            p.rect(x, y, 5, 1.2, PLUM)
            p.rect(x, y + 4, 5, 1.2, PLUM)
            p.line(x + 5, y + 1, x, y + 4.5, PLUM, 1.0)
    return settled(g)


# --- Its parts -------------------------------------------------------------------------------------------

def boss_core():
    """96 x 96 (24 x 24 units): the spirit's core, a caramel heart of fire in a ring of brass."""
    g, p = canvas(96, 96)
    p.part(lambda q: q.circle(12, 12, 11, BRASS), shade=SH1)
    p.part(lambda q: q.circle(12, 12, 8.5, "#ff6a3c"), shade=dict(SH, depth=2))
    p.blob([(12, 4.5), (16.5, 10), (15, 17), (9, 17), (7.5, 10)], FLAME_LT, tension=0.5)
    p.blob([(12, 9), (14, 12.5), (12, 16), (10, 12.5)], WHITE, tension=0.5)
    sparkle(p, 7, 6.5, 2.2)
    rivets(p, [(12, 1.8), (22.2, 12), (12, 22.2), (1.8, 12)], "#fff0b8", 0.7)
    return g


def core_ring():
    """64 x 64 (16 x 16 units): a ring of the spirit's belt, a glass socket with a swirl of water
    drawn pale; the stage tints it mint when a spring's water is brought to it."""
    g, p = canvas(64, 64)
    p.part(lambda q: q.ring(8, 8, 6, 2.6, "#f4f0f8"), shade=SH1)
    p.circle(8, 8, 4.6, alpha(WATER_LT, 0.8))
    p.arc(8, 8, 2.6, 200, 430, WATER, 0.9)
    p.circle(6, 6, 0.9, WHITE)
    return g


def seal():
    """80 x 80 (20 x 20 units): a seal of the spirit's prison, a pale medallion with a drop of
    water in a star; the stage shows it dark until a hit lights it gold."""
    g, p = canvas(80, 80)
    p.part(lambda q: q.circle(10, 10, 9, "#fff8ec"), shade=SH1)
    p.ring(10, 10, 7, 0.8, "#e8dcd0")
    p.part(lambda q: star(q, 10, 10.4, 6, "#fffdf8", inner=0.55))
    p.blob([(10, 6), (12.6, 10.8), (10, 13.4), (7.4, 10.8)], "#e8e4f0", tension=0.5)
    for x in (4, 16):
        p.line(x, 0, x, 2.5, PLUM, 0.6)
    return settled(g)


def caramel_spring():
    """96 x 128 (24 x 32 units): a spring of cool water in a caramel basin, where the heroine's
    bubble fills with water."""
    g, p = canvas(96, 128)
    for k, (x, y, r) in enumerate(((12, 9, 4.2), (8, 5, 2.6), (16, 4, 2.2), (12, 2.2, 1.6))):
        p.part(lambda q, x=x, y=y, r=r: q.circle(x, y, r, WATER if k == 0 else WATER_LT), outline="#4a8ac0")
    p.part(lambda q: q.poly([(10.6, 12), (13.4, 12), (14.4, 20), (9.6, 20)], WATER), outline="#4a8ac0")
    p.part(lambda q: q.poly([(2, 19), (22, 19), (19, 31.5), (5, 31.5)], CARAMEL), shade=SH)
    p.part(lambda q: rrect(q, 1, 17.5, 22, 4, 2, CARAMEL_LT), shade=SH1)
    p.ellipse(12, 19.5, 9, 1.4, WATER)
    for x in (7, 12, 17):
        p.circle(x, 26, 1.0, TOFFEE)
    return settled(g)


def latch_station():
    """64 x 96 (16 x 24 units): the spirit's latch, a brass lever with a red knob on a post and a
    ring for its chain."""
    g, p = canvas(64, 96)
    p.part(lambda q: q.rect(6, 10, 4, 13, COPPER_DK), shade=SH1)
    p.part(lambda q: rrect(q, 2, 20, 12, 4, 1.5, TOFFEE), shade=SH1)
    p.part(lambda q: q.line(8, 12, 3.5, 3.5, BRASS, 1.6))
    p.part(lambda q: q.circle(3.5, 3.5, 2.6, "#ff5f6f"), shade=SH1)
    p.ring(12, 12, 2, 0.9, BRASS)
    rivets(p, [(8, 14), (8, 19)], "#fff0b8", 0.6)
    return settled(g)


def boss_platform():
    """256 x 48 (64 x 12 units): the copper grate that lifts the heroine up to the core."""
    g, p = canvas(256, 48)
    p.part(lambda q: rrect(q, 0.5, 0.5, 63, 5, 1.5, COPPER), shade=SH1)
    p.part(lambda q: q.poly([(6, 5.5), (58, 5.5), (50, 11.5), (14, 11.5)], COPPER_DK), shade=SH1)
    for x in range(4, 62, 6):
        p.rect(x, 1.6, 2.4, 2.6, COPPER_DK)
    rivets(p, [(3, 3), (61, 3)], BRASS, 0.7)
    p.ring(32, 8.6, 2, 0.8, BRASS)
    return g


def drop_mark():
    """96 x 16 (24 x 4 units): a scorched plate set in the ground, where the spirit's drops fall."""
    g, p = canvas(96, 16)
    p.part(lambda q: q.ellipse(12, 2, 11.5, 1.8, "#6a3e30"), outline=None)
    p.ellipse(12, 2, 8, 1.1, EMBER)
    p.ellipse(12, 1.8, 4, 0.6, FLAME)
    return g


def vent_grate():
    """96 x 24 (24 x 6 units): the iron vent of the steam pillar."""
    g, p = canvas(96, 24)
    p.part(lambda q: rrect(q, 0.5, 0.5, 23, 5, 1.5, "#7a5a6a"), shade=SH1)
    for x in range(3, 22, 4):
        p.rect(x, 1.6, 2, 2.8, "#3a2a35")
    p.rect(3, 2.4, 18, 0.6, alpha(FLAME, 0.7))
    return g


def crater_column():
    """96 x 512 (24 x 128 units): a column of set caramel at the edge of the crater, with a brazier."""
    g, p = canvas(96, 512)
    p.part(lambda q: q.rect(5, 18, 14, 104, CARAMEL), shade=SH)
    for y in range(30, 120, 18):
        p.rect(6, y, 12, 1.2, mix(CARAMEL, TOFFEE, 0.5))
    p.part(lambda q: rrect(q, 1, 120, 22, 8, 2, TOFFEE), shade=SH1)
    p.part(lambda q: rrect(q, 2, 12, 20, 7, 2, COPPER_DK), shade=SH1)
    for k, (dx, h) in enumerate(((-4, 7), (0, 11), (4, 8))):
        p.part(lambda q, dx=dx, h=h: q.blob([(12 + dx - 3, 12), (12 + dx, 12 - h), (12 + dx + 3, 12)], FLAME if k % 2 else FLAME_LT,
                                            tension=0.4), outline=EMBER)
    p.rect(7, 24, 1.2, 90, alpha(WHITE, 0.3))
    return settled(g)


def toffee_ledge():
    """256 x 64 (64 x 16 units): a ledge of hard toffee with a caramel top, to stand on."""
    g, p = canvas(256, 64)
    p.part(lambda q: q.poly([(1, 3), (63, 3), (56, 15.5), (8, 15.5)], TOFFEE), shade=SH)
    p.part(lambda q: rrect(q, 0.5, 0.5, 63, 5, 2.5, CARAMEL_LT), shade=SH1)
    for x in (10, 24, 40, 52):
        p.ellipse(x, 5.2, 2, 1.6, CARAMEL_LT)
    for x, y in ((20, 10), (36, 8), (46, 12)):
        p.circle(x, y, 0.9, "#ffd8a0")
    return g


def lava_pool():
    """256 x 96 (64 x 24 units), seamless along x: the lava at the bottom of a pit, a wavy glowing
    top over darker depths, with bubbles."""
    g, p = canvas(256, 96)
    top = [(x, 3.5 + 1.5 * math.sin(x * 2 * math.pi / 32)) for x in range(0, 65, 2)]
    p.poly(top + [(64, 24), (0, 24)], "#e0602e")
    p.poly([(x, y + 5) for x, y in top] + [(64, 24), (0, 24)], "#c8463a")
    p.poly([(x, y + 12) for x, y in top] + [(64, 24), (0, 24)], "#9a3a3a")
    p.polyline(top, FLAME_LT, 1.2)
    for x, y, r in ((8, 9, 1.6), (22, 14, 1.1), (37, 8, 1.9), (51, 15, 1.2), (60, 10, 0.9)):
        p.ring(x, y, r, 0.5, FLAME_LT)
    return g


def lift_guard():
    """48 x 416 (12 x 104 units): a copper guard hung on a chain beside the steam lift, a grille
    that keeps the heroine on the lift while it is up and lets her walk under it onto the lift."""
    g, p = canvas(48, 416)
    for y in range(0, 60, 4):
        p.rect(5, y + 0.5, 2, 3, COPPER_DK if (y // 4) % 2 else COPPER)
    p.part(lambda q: rrect(q, 1, 58, 10, 46, 2, COPPER), shade=SH1)
    for y in range(62, 100, 6):
        p.rect(2.5, y, 7, 1.6, COPPER_DK)
    rivets(p, [(3, 60), (9, 60), (3, 102), (9, 102)], BRASS, 0.6)
    return g
