"""The stage pieces of the sky palace (world 9) that the guide cards do not supply: the ground
tile, the star lamp and its crystal receiver, the star map, the comet and its cups, the chute's
switch and release lever, the palace gate, the cable, and the three background layers. Sizes in
stage units; background layers use art pixels of 4 x 4."""
import math

from kit import SH, SH1, CREAM, WHITE, GOLD, LEMON, LILAC, canvas, rrect, rivets, settled, star, sparkle
from peaks_stage import _rand, _sky, _ridge
from pix import bands, alpha, rgba

MARBLE, MARBLE_DK = "#ece4ff", "#b8a8e0"
NIGHT, NIGHT_LT = "#3a2e6a", "#5b4a9a"
STARLIGHT = "#fff5a0"
VIOLET = "#9a7ae0"


def marble_ground():
    """128 x 360 (32 x 90 units), opaque and seamless along x: a marble floor over layers of
    night-blue stone with little stars."""
    g, p = canvas(128, 360, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#d8ccff", "#a898e0", "#7a6ac0", "#5b4a9a", "#3a2e6a"])
    k = 9
    for i in range(16):
        k = _rand(k)
        x, y = (k % 30) + 1, 14 + (k >> 6) % 72
        g.put(int(x * 4) % g.w, int(y * 4) % g.h, rgba(STARLIGHT if i % 2 else WHITE))
    p.rect(0, 0, 32, 6, MARBLE)
    for x in range(0, 32, 8):
        p.rect(x, 0, 0.5, 6, MARBLE_DK)
    p.rect(0, 0, 32, 1, WHITE)
    p.rect(0, 5.5, 32, 0.5, MARBLE_DK)
    return g


def star_lamp():
    """64 x 128 (16 x 32 units): a lamp of starlight on a marble post."""
    g, p = canvas(64, 128)
    p.part(lambda q: rrect(q, 6, 12, 4, 19, 1, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 3, 28, 10, 4, 1, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.circle(8, 7, 6, NIGHT_LT), shade=SH1)
    star(p, 8, 7, 4.5, STARLIGHT)
    sparkle(p, 11, 3, 1.5)
    return settled(g)


def receiver():
    """64 x 128 (16 x 32 units): a crystal on a marble post that takes the light."""
    g, p = canvas(64, 128)
    p.part(lambda q: rrect(q, 6, 12, 4, 19, 1, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 3, 28, 10, 4, 1, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.poly([(8, 0.5), (13, 6), (8, 13), (3, 6)], "#b8f0ff"), shade=SH1)
    p.poly([(8, 2), (10.5, 6), (8, 9), (6, 6)], WHITE)
    return settled(g)


def star_map():
    """224 x 128 (56 x 32 units): a chart of three stars in a gilt frame, hung on the wall."""
    g, p = canvas(224, 128)
    p.part(lambda q: rrect(q, 0.5, 0.5, 55, 31, 2, GOLD), shade=SH1)
    rrect(p, 2.5, 2.5, 51, 27, 1.5, NIGHT)
    for k in range(3):
        p.circle(14 + 16 * k, 18, 4, alpha(WHITE, 0.25))
    p.line(14, 18, 30, 18, alpha(LILAC, 0.6), 0.6)
    p.line(30, 18, 46, 18, alpha(LILAC, 0.6), 0.6)
    rivets(p, [(3, 3), (53, 3), (3, 29), (53, 29)], CREAM, 0.5)
    return g


def comet():
    """48 x 48 (12 x 12 units): the comet, a ball of starlight with a short tail."""
    g, p = canvas(48, 48)
    p.ellipse(4, 7, 4, 2, alpha(STARLIGHT, 0.5))
    p.part(lambda q: q.circle(7, 6, 4.5, LEMON), shade=SH1)
    p.circle(6, 5, 2, WHITE)
    return g


def cup():
    """96 x 64 (24 x 16 units): a golden cup on a short foot."""
    g, p = canvas(96, 64)
    def bowl(q):
        q.poly([(1, 1), (23, 1), (19, 11), (5, 11)], GOLD)
        q.rect(10, 11, 4, 3, GOLD)
        q.rect(6, 14, 12, 2, GOLD)
    p.part(bowl, shade=SH)
    p.rect(2, 1, 20, 1.2, LEMON)
    return settled(g)


def goal_cup():
    """96 x 64 (24 x 16 units): the goal cup, violet with a star."""
    g, p = canvas(96, 64)
    def bowl(q):
        q.poly([(1, 1), (23, 1), (19, 11), (5, 11)], VIOLET)
        q.rect(10, 11, 4, 3, VIOLET)
        q.rect(6, 14, 12, 2, VIOLET)
    p.part(bowl, shade=SH)
    star(p, 12, 6, 3.2, STARLIGHT)
    return settled(g)


def switch():
    """64 x 112 (16 x 28 units): the chute's switch, an arrow sign on a post that flips."""
    g, p = canvas(64, 112)
    p.part(lambda q: q.rect(7, 10, 2.4, 18, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.poly([(1, 3), (10, 3), (10, 0.5), (15, 6), (10, 11.5), (10, 9), (1, 9)], LILAC), shade=SH1)
    return settled(g)


def lever():
    """56 x 104 (14 x 26 units): the release lever, a starry knob on a marble box."""
    g, p = canvas(56, 104)
    p.part(lambda q: q.line(7, 20, 10.5, 4, MARBLE_DK, 2.2), shade=SH1)
    p.part(lambda q: q.circle(10.5, 3.5, 2.6, STARLIGHT), shade=SH1)
    p.part(lambda q: rrect(q, 1.5, 18, 11, 7.5, 1.6, NIGHT_LT), shade=SH1)
    rivets(p, [(3.5, 20), (10.5, 20)], CREAM, 0.55)
    return settled(g)


def palace_gate():
    """96 x 320 (24 x 80 units): a column of night-blue glass with stars, the closed way."""
    g, p = canvas(96, 320)
    p.part(lambda q: rrect(q, 3, 0, 18, 80, 5, NIGHT_LT), shade=SH)
    for k in range(5):
        star(p, 12 + (3 if k % 2 else -3), 10 + k * 15, 3, STARLIGHT)
    p.rect(6, 4, 1.2, 70, alpha(WHITE, 0.35))
    return settled(g)


def cable():
    """12 x 64 (3 x 16 units): a gilt cord."""
    g, p = canvas(12, 64, cell=1)
    p.rect(0.5, 0, 2, 16, GOLD)
    for y in range(0, 16, 2):
        p.line(0.5, y, 2.5, y + 1.4, LEMON, 0.6, cap=False)
    return g


def palace_sky():
    return _sky("#3a2e6a", "#c9a8f0", True, 23)


def palace_far():
    """1920 x 1320 (480 x 330 units), seamless along x: banks of lilac clouds with far towers,
    transparent above."""
    g, p = canvas(1920, 1320, cell=4)
    _ridge(g, p, 330, (90, 150), "#8a78c8", None, 31)
    for cx, h in ((60, 120), (200, 150), (350, 110)):
        for dx in (-480, 0, 480):
            p.rect(cx + dx - 6, 330 - h, 12, h, "#a898e0")
            p.poly([(cx + dx - 9, 330 - h), (cx + dx, 330 - h - 22), (cx + dx + 9, 330 - h)], "#c9b6f0")
            p.rect(cx + dx - 1.5, 330 - h + 12, 3, 5, STARLIGHT)
    return g


def palace_near():
    """1920 x 900 (480 x 225 units), seamless along x: puffs of cloud with marble columns."""
    g, p = canvas(1920, 900, cell=4)
    for dx in (-480, 0, 480):
        for cx, r in ((70, 90), (240, 80), (410, 100)):
            p.ellipse(cx + dx, 225 + r * 0.3, r * 1.4, r * 0.7, "#e6dcff")
    k = 5
    for i in range(7):
        k = _rand(k)
        x = (i * 71 + k % 30) % 480
        h = 40 + (k >> 5) % 40
        for dx in (-480, 0, 480):
            p.part(lambda q, x=x + dx, h=h: rrect(q, x - 5, 225 - h, 10, h, 2, MARBLE), shade=SH1, outline=None)
            p.rect(x + dx - 7, 225 - h - 3, 14, 4, MARBLE_DK)
    return g


def chute():
    """576 x 288 (144 x 72 units): the comet's chute, a marble rail sloping down to the right on
    two posts."""
    g, p = canvas(576, 288)
    for x, top in ((20, 20), (120, 62)):
        p.part(lambda q, x=x, top=top: q.rect(x, top, 4, 72 - top, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.line(2, 8, 142, 66, MARBLE, 5), shade=SH1)
    p.line(2, 6.2, 142, 64.2, WHITE, 0.8)
    for k in range(1, 7):
        t = k / 7
        star(p, 2 + 140 * t, 8 + 58 * t, 1.3, GOLD)
    return g


def _button(size):
    g, p = canvas(64, 96)
    p.part(lambda q: rrect(q, 3, 16, 10, 8, 1.5, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.rect(7, 10, 2, 7, MARBLE), shade=SH1)
    star(p, 8, 8, size, STARLIGHT)
    return settled(g)


def star_button_small():
    """64 x 96 (16 x 24 units): a star button with a small star."""
    return _button(3.0)


def star_button_middle():
    """64 x 96 (16 x 24 units): a star button with a middle star."""
    return _button(4.8)


def star_button_big():
    """64 x 96 (16 x 24 units): a star button with a big star."""
    return _button(6.8)


def order_plaque():
    """192 x 96 (48 x 24 units): a plaque of night glass showing the big, the small and the middle
    star in that order, with arrows between."""
    g, p = canvas(192, 96)
    p.part(lambda q: rrect(q, 0.5, 0.5, 47, 23, 2.5, GOLD), shade=SH1)
    rrect(p, 2.5, 2.5, 43, 19, 1.5, NIGHT)
    for x, r in ((10, 5.5), (24, 2.6), (38, 4)):
        star(p, x, 12, r, STARLIGHT)
    for x in (17, 31):
        p.poly([(x - 1.5, 10.5), (x + 1, 12), (x - 1.5, 13.5)], LILAC)
    return g


def floor_plate():
    """96 x 24 (24 x 6 units): a marble plate set into the floor with a star."""
    g, p = canvas(96, 24)
    p.part(lambda q: rrect(q, 0.5, 0.5, 23, 5, 1.4, MARBLE_DK), shade=SH1)
    star(p, 12, 3, 2.2, STARLIGHT)
    return settled(g)


def plate_plaque():
    """192 x 96 (48 x 24 units): a plaque showing three plates and the order to step on them, as
    dots: the left one first, the right one second, the middle one last."""
    g, p = canvas(192, 96)
    p.part(lambda q: rrect(q, 0.5, 0.5, 47, 23, 2.5, GOLD), shade=SH1)
    rrect(p, 2.5, 2.5, 43, 19, 1.5, NIGHT)
    for k, n in enumerate((1, 3, 2)):
        x = 9 + 15 * k
        p.rect(x - 5, 15, 10, 2.5, MARBLE_DK)
        for d in range(n):
            p.circle(x - (n - 1) * 1.6 + d * 3.2, 9, 1.2, STARLIGHT)
    return g


def shelf_slot():
    """96 x 112 (24 x 28 units): one bay of the atlas shelf."""
    g, p = canvas(96, 112)
    p.part(lambda q: rrect(q, 0.5, 0.5, 23, 27, 2, "#8a6ac0"), shade=SH1)
    rrect(p, 3, 3, 18, 22, 1, NIGHT)
    return g


# --- The throne of the star dragon (stage 9-3) -----------------------------------------------------

ROSE_GLASS = "#ffd6f0"
DRAGON, DRAGON_DK, DRAGON_LT = "#8f78d8", "#6550a8", "#b9a8f0"
BELLY = "#f6e8ff"
WING, WING_DK = "#c9b6f0", "#9a86d8"


def colour_filter():
    """64 x 128 (16 x 32 units): a disc of pale glass in a gilt ring on a marble post; the module
    tints it with the colour it lets through."""
    g, p = canvas(64, 128)
    p.part(lambda q: rrect(q, 6.5, 14, 3, 15, 1, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 3, 28, 10, 4, 1, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.circle(8, 8, 7.5, GOLD), shade=SH1)
    p.circle(8, 8, 5.6, "#f4f4ff")
    p.ellipse(6, 6, 2.4, 1.4, WHITE)
    rivets(p, [(8, 1.3), (1.3, 8), (14.7, 8)], CREAM, 0.5)
    return settled(g)


def sluice_tank():
    """160 x 160 (40 x 40 units): a glass tank of starwater on marble feet, open at the top."""
    g, p = canvas(160, 160)
    p.part(lambda q: rrect(q, 1, 4, 38, 32, 2, alpha("#b8e8ff", 0.55)), shade=None)
    bands(g, 4, 20, 76, 70, [alpha("#7fc8f0", 0.6), alpha("#5fa8e0", 0.7)])
    for x in (1, 37):
        p.part(lambda q, x=x: q.rect(x, 2, 2, 34, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 0, 35, 40, 5, 1.5, MARBLE_DK), shade=SH1)
    p.rect(4, 8, 1, 22, alpha(WHITE, 0.5))
    for k in range(4):
        sparkle(p, 9 + 7 * k, 26 + (k % 2) * 4, 0.9, STARLIGHT)
    return g


def sluice_float():
    """96 x 48 (24 x 12 units): a float, a pink drum with a gilt band."""
    g, p = canvas(96, 48)
    p.part(lambda q: q.ellipse(12, 7, 11, 4.6, "#ff9ecf"), shade=SH1)
    p.rect(2, 6.2, 20, 1.4, GOLD)
    p.ellipse(8, 4.6, 4, 1.2, alpha(WHITE, 0.6))
    return settled(g)


def star_key():
    """64 x 64 (16 x 16 units): a key whose bow is a star."""
    g, p = canvas(64, 64)
    def key(q):
        q.rect(6.6, 7, 2.8, 8.5, GOLD)
        q.rect(9, 11.5, 3, 1.8, GOLD)
        q.rect(9, 14, 2.4, 1.5, GOLD)
    p.part(key, shade=SH1)
    p.part(lambda q: star(q, 8, 5, 4.8, LEMON, inner=0.5), outline="#b07a20")
    p.circle(8, 5, 1.2, WHITE)
    return settled(g)


def key_lock():
    """64 x 128 (16 x 32 units): a marble post with a star-shaped keyhole in a violet plate."""
    g, p = canvas(64, 128)
    p.part(lambda q: rrect(q, 4, 8, 8, 21, 1.5, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 2.5, 28, 11, 4, 1, MARBLE_DK), shade=SH1)
    p.part(lambda q: rrect(q, 3, 2, 10, 11, 2, VIOLET), shade=SH1)
    star(p, 8, 7, 3.2, NIGHT)
    p.rect(7.4, 8.5, 1.2, 3, NIGHT)
    rivets(p, [(5, 17), (11, 17), (5, 24), (11, 24)], CREAM, 0.5)
    return settled(g)


def phase_lamp():
    """48 x 64 (12 x 16 units): a hanging lamp of pale glass under a gilt cap; the module lights it
    for every hit on the dragon."""
    g, p = canvas(48, 64)
    p.part(lambda q: q.rect(5.2, 0, 1.6, 3, GOLD), shade=None)
    p.part(lambda q: q.poly([(2, 4), (10, 4), (8, 2.5), (4, 2.5)], GOLD), shade=SH1)
    p.part(lambda q: q.poly([(2, 4.5), (10, 4.5), (11, 10), (6, 15), (1, 10)], "#f4f0ff"), shade=SH1)
    star(p, 6, 9, 2.6, WHITE)
    return g


def boss_arm():
    """48 x 144 (12 x 36 units): the dragon's foreleg, scaled scales down to the wrist; the module
    stretches it as the fist below it falls."""
    g, p = canvas(48, 144)
    p.part(lambda q: rrect(q, 2, 0, 8, 36, 3.5, DRAGON), shade=SH1)
    for y in range(3, 34, 5):
        p.ellipse(6, y, 2.6, 1.2, DRAGON_LT)
    p.rect(3.5, 31, 5, 3, GOLD)
    return g


def boss_fist():
    """112 x 112 (28 x 28 units): the dragon's paw, clenched, with three gilt claws."""
    g, p = canvas(112, 112)
    p.part(lambda q: q.ellipse(14, 13, 12.5, 11, DRAGON), shade=SH)
    for k in range(3):
        p.part(lambda q, k=k: q.poly([(6 + 8 * k, 22), (10 + 8 * k, 22), (8 + 8 * k, 27.5)], GOLD), shade=SH1)
    for k in range(3):
        p.ellipse(8 + 6 * k, 9, 2, 3, DRAGON_LT)
    star(p, 14, 15, 3, STARLIGHT)
    return g


def boss_core():
    """96 x 96 (24 x 24 units): the dragon's heart, a star of rose light."""
    g, p = canvas(96, 96)
    p.circle(12, 12, 11, alpha("#ff9edc", 0.45))
    p.part(lambda q: star(q, 12, 12.5, 9.5, "#ff8ccf", inner=0.55), shade=SH1, outline="#a0306a")
    p.circle(12, 12, 3.5, WHITE)
    sparkle(p, 17, 6, 1.6)
    return g


def palace_lift():
    """224 x 48 (56 x 12 units): a floating step of marble with a gilt edge and a star under it."""
    g, p = canvas(224, 48)
    p.part(lambda q: rrect(q, 1, 1, 54, 6, 2, MARBLE), shade=SH1)
    p.rect(2, 1.2, 52, 1, GOLD)
    p.part(lambda q: q.poly([(14, 7), (42, 7), (28, 11.5)], MARBLE_DK), shade=SH1)
    star(p, 28, 8.3, 2, STARLIGHT)
    return g


def star_fountain():
    """112 x 144 (28 x 36 units): a basin of starwater on a marble foot, from which the heroine
    draws water bubbles."""
    g, p = canvas(112, 144)
    p.part(lambda q: rrect(q, 10, 18, 8, 15, 1.5, MARBLE), shade=SH1)
    p.part(lambda q: rrect(q, 6, 32, 16, 4, 1, MARBLE_DK), shade=SH1)
    p.part(lambda q: q.ellipse(14, 17, 13, 5, MARBLE), shade=SH1)
    p.ellipse(14, 15.5, 10.5, 2.6, "#8fd8ff")
    for k, (x, y) in enumerate(((10, 9), (15, 5), (19, 10), (13, 2))):
        p.circle(x, y, 1.6 if k % 2 else 1.2, alpha("#c8f0ff", 0.9))
    sparkle(p, 21, 4, 1.5, STARLIGHT)
    return settled(g)


def _dragon(pose):
    """480 x 440 (120 x 110 units): the star dragon of the palace, its head under the helm (the helm
    is a prop of its own, over local (28..92, 26..74)), wings and coiled tail around it. Poses:
    "idle" asleep with folded wings, "awaken" wings raised, "attack" wings spread and the breast
    glowing, "defeated" slumped with its face showing (the helm is gone)."""
    g, p = canvas(480, 440)
    drop = 8 if pose == "defeated" else 0
    # wings
    if pose == "idle" or pose == "defeated":
        tips = [(6, 70 + drop), (30, 96 + drop)]
    elif pose == "awaken":
        tips = [(4, 24), (30, 14)]
    else:
        tips = [(0, 8), (16, 2)]
    for side in (1, -1):
        def wing(q, side=side):
            m = (lambda x: x) if side == 1 else (lambda x: 120 - x)
            (ax, ay), (bx, by) = tips
            q.poly([(m(40), 58 + drop), (m(ax), ay), (m(bx), by), (m(44), 86 + drop)], WING)
        p.part(wing, shade=SH1)
        m = (lambda x: x) if side == 1 else (lambda x: 120 - x)
        (ax, ay), (bx, by) = tips
        for t in (0.35, 0.7):
            p.line(m(40), 60 + drop, m(ax + (bx - ax) * t), ay + (by - ay) * t, WING_DK, 0.8)
    # tail coiled under the body
    p.part(lambda q: q.ellipse(60, 96 + drop / 2, 46, 12, DRAGON_DK), shade=SH1)
    p.part(lambda q: q.poly([(100, 92), (118, 80), (114, 96)], DRAGON_DK), shade=SH1)
    # body and belly
    p.part(lambda q: q.ellipse(60, 72 + drop, 30, 26, DRAGON), shade=SH)
    p.ellipse(60, 80 + drop, 17, 16, BELLY)
    for y in range(68, 96, 5):
        p.line(47, y + drop, 73, y + drop, alpha(DRAGON_LT, 0.8), 0.6)
    if pose == "attack":
        p.circle(60, 80, 9, alpha("#ff9edc", 0.55))
        for k in range(5):
            a = k * 72 * math.pi / 180
            sparkle(p, 60 + 14 * math.cos(a), 80 + 14 * math.sin(a), 1.6, STARLIGHT)
    # back spines of stars
    for k, x in enumerate((34, 44, 76, 86)):
        star(p, x, 50 + drop + (k % 2) * 3, 3, STARLIGHT if pose != "defeated" else "#b8a8d0")
    # head and horns
    for side in (1, -1):
        hx = 60 - 22 * side
        p.part(lambda q, hx=hx, side=side: q.poly([(hx, 34 + drop), (hx - 10 * side, 10 + drop * 2), (hx + 5 * side, 30 + drop)], CREAM), shade=SH1)
    p.part(lambda q: q.ellipse(60, 50 + drop, 26, 21, DRAGON), shade=SH)
    # the muzzle, long and flat, with two little fangs
    for side in (1, -1):
        p.part(lambda q, side=side: q.poly([(60 - 6 * side, 68 + drop), (60 - 9 * side, 68 + drop), (60 - 7.5 * side, 72 + drop)], WHITE),
               shade=None)
    p.part(lambda q: q.ellipse(60, 63 + drop, 18, 6.5, DRAGON_LT), shade=SH1)
    for side in (1, -1):
        p.line(60 - 7 * side, 61 + drop, 60 - 4 * side, 60 + drop, DRAGON_DK, 0.9)
    p.line(48, 66 + drop, 72, 66 + drop, DRAGON_DK, 0.6)
    if pose == "defeated":
        for side in (1, -1):
            ex = 60 - 11 * side
            p.line(ex - 3, 44 + drop, ex + 3, 48 + drop, NIGHT, 0.9)
            p.line(ex - 3, 48 + drop, ex + 3, 44 + drop, NIGHT, 0.9)
        for k in range(3):
            star(p, 44 + 16 * k, 20 + (k % 2) * 4, 2.2, STARLIGHT)
    else:
        for side in (1, -1):
            ex = 60 - 11 * side
            p.ellipse(ex, 46, 3.4, 2.6 if pose != "idle" else 0.7, "#ff6fb8" if pose == "attack" else NIGHT)
    return settled(g)


def dragon_idle():
    return _dragon("idle")


def dragon_awaken():
    return _dragon("awaken")


def dragon_attack():
    return _dragon("attack")


def dragon_defeated():
    return _dragon("defeated")
