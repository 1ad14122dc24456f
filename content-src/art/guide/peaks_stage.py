"""The stage pieces of the layout stages of worlds 5 and 7 that the guide cards do not supply: the
ground tiles, the sled's plate, brake and reset post, the sails, the ice gate, the windbreak's
wheels and anchor post, the rope, chain and snowdrift images, the lagoon's sockets, jelly platform,
needle, load, dial, bell and coral gate, and the background layers of both worlds. Sizes in stage
units; background layers use art pixels of 4 x 4."""
import math

from kit import (SH, SH1, PLUM, CREAM, WHITE, PINK, MINT, MINT_DK, LEMON, GOLD, SKYBLUE, ROSE, LILAC, BERRY, ICE,
                 canvas, rrect, sparkle, rivets, snow_cap, settled, mix)
from pix import bands, alpha, rgba

SORBET = "#ff9ec4"
BERRY_ICE = "#b98ae0"
FROST = "#bfe6ff"
WOOD, WOOD_DK = "#a8694c", "#7d4a3a"
SEA, SEA_LT, SEA_DK = "#5fc8e8", "#a8ecff", "#3a9ac0"
CORAL = "#ff7f8f"
SAND = "#f7d9a0"


def _rand(k):
    return (k * 1103515245 + 12345) & 0x7FFFFFFF


# --- World 5 ---------------------------------------------------------------------------------------------

def snow_ground(top=True):
    """128 x 360 (32 x 90 units), opaque and seamless along x: a cushion of snow over layers of
    raspberry and blueberry sorbet with frozen berries. Without its top, the deeper layers that
    continue a raised ground below its first tile."""
    g, p = canvas(128, 360, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#ffb3d1", "#f58fbb", "#d47ab8", "#a776c4", "#8466b0"] if top else
          ["#8466b0", "#7a5ea8", "#70579f", "#664f96", "#5c488d"])
    k = 5
    for i in range(14):
        k = _rand(k)
        x, y = (k % 30) + 1, 14 + (k >> 6) % 72
        p.circle(x, y, 1.0 + (k >> 3) % 2 * 0.5, "#7d3f8f" if i % 2 else "#ffd6e8")
    for y in (34, 58):
        for x in range(0, 32, 2):
            g.put(x, y + (x // 2) % 2, rgba("#c86fab"))
    if not top:
        return g
    p.rect(0, 0, 32, 7, WHITE)
    for x in range(0, 32):
        d = 7 + 1.5 * (1 + math.sin(x * 2 * math.pi / 16))
        p.rect(x, 6, 1, d - 6, WHITE)
    p.rect(0, 0, 32, 1, "#e6f5ff")
    for x in range(0, 32, 4):
        p.rect(x + 1, 2, 2, 1, FROST)
    return g


def plate():
    """128 x 24 (32 x 6 units): the braking mark, a striped berry mat pressed into the snow."""
    g, p = canvas(128, 24)
    def mat(q):
        rrect(q, 0.5, 1, 31, 4, 1.4, CREAM)
    p.part(mat, shade=SH1)
    for k in range(5):
        p.poly([(3 + k * 6, 1.6), (6 + k * 6, 1.6), (4.5 + k * 6, 4.4), (1.5 + k * 6, 4.4)], PINK)
    return settled(g)


def brake():
    """56 x 104 (14 x 26 units): a brake lever, a candy-striped handle on a little iron box."""
    g, p = canvas(56, 104)
    p.part(lambda q: q.line(7, 20, 10.5, 4, "#ff7fa8", 2.2), shade=SH1)
    for t in (0.3, 0.6):
        p.line(7 + 3.5 * t - 0.8, 20 - 16 * t, 7 + 3.5 * t + 0.8, 20 - 16 * t - 1.2, CREAM, 0.8, cap=False)
    p.part(lambda q: q.circle(10.5, 3.5, 2.4, LEMON), shade=SH1)
    p.part(lambda q: rrect(q, 1.5, 18, 11, 7.5, 1.6, "#7a6a9a"), shade=SH1)
    rivets(p, [(3.5, 20), (10.5, 20)], CREAM, 0.55)
    snow_cap(p, 2, 12, 18.4, 1.4, WHITE, seed=3)
    return settled(g)


def reset_post():
    """64 x 120 (16 x 30 units): a post with a round sign showing a turning arrow (back to the
    start)."""
    g, p = canvas(64, 120)
    p.part(lambda q: q.rect(7, 10, 2.4, 19, WOOD), shade=SH1)
    p.part(lambda q: q.circle(8.2, 8, 6.8, FROST), shade=SH1)
    p.arc(8.2, 8, 4, 200, 470, "#4a7fc0", 1.3)
    p.poly([(4.2, 3.6), (7.6, 4.2), (4.8, 7.0)], "#4a7fc0")
    snow_cap(p, 3, 13.5, 2.2, 1.4, WHITE, seed=1)
    return settled(g)


def ice_wall():
    """96 x 320 (24 x 80 units): a pillar of blue ice blocks with berry frost, the closed way."""
    g, p = canvas(96, 320)
    def blocks(q):
        for k in range(5):
            rrect(q, 1 + (k % 2) * 0.6, 2 + k * 15.6, 22 - (k % 2) * 1.2, 15, 2.4, "#a8dcff" if k % 2 else "#bfe8ff")
    p.part(blocks, shade=SH)
    for k in range(5):
        y = 4 + k * 15.6
        p.poly([(5, y), (9, y), (6, y + 9), (4, y + 9)], alpha(WHITE, 0.6))
        sparkle(p, 17, y + 6, 1.4, WHITE)
    snow_cap(p, 1, 23, 2.4, 2.2, WHITE, seed=4)
    return settled(g)


def sail():
    """96 x 224 (24 x 56 units): a wind sail, a wafer mast with a cream triangle of sailcloth and
    a pennant, on a snowy foot."""
    g, p = canvas(96, 224)
    p.part(lambda q: q.rect(5, 4, 2.2, 48, "#d9964f"), shade=SH1)
    def cloth(q):
        q.poly([(7.5, 6), (22, 30), (7.5, 40)], CREAM)
    p.part(cloth, shade=SH)
    for t in (0.35, 0.65):
        p.line(7.6, 6 + 34 * t, 7.6 + 12 * t, 6 + 25 * t, "#f2d6e4", 0.6, cap=False)
    p.part(lambda q: q.poly([(6.5, 1), (14, 3), (6.5, 5)], PINK), shade=SH1)
    p.part(lambda q: rrect(q, 1, 50.5, 11, 5, 1.6, "#8a7ab0"), shade=SH1)
    snow_cap(p, 1.5, 11.5, 51, 1.6, WHITE, seed=2)
    return settled(g)


def wheels():
    """128 x 32 (32 x 8 units): the windbreak's axle on two candy wheels."""
    g, p = canvas(128, 32)
    p.part(lambda q: q.rect(4, 2.5, 24, 1.6, "#7a6a9a"), shade=SH1)
    for x in (7, 25):
        p.part(lambda q, x=x: q.circle(x, 4.2, 3.4, SORBET), shade=SH1)
        p.ring(x, 4.2, 2.2, 0.6, CREAM)
        p.circle(x, 4.2, 0.8, PLUM)
    return settled(g)


def anchor_post():
    """48 x 144 (12 x 36 units): the windbreak's anchor, a stake with a mint flag where the
    screen is to be laid down."""
    g, p = canvas(48, 144)
    p.part(lambda q: q.rect(4.5, 4, 2, 31, "#7a6a9a"), shade=SH1)
    p.part(lambda q: q.poly([(6.5, 4), (11.5, 7), (6.5, 10)], MINT), shade=SH1)
    p.part(lambda q: q.circle(5.5, 3.2, 1.6, LEMON))
    snow_cap(p, 2.5, 8.5, 33.5, 1.2, WHITE, seed=6)
    return settled(g)


def rope():
    """12 x 64 (3 x 16 units): a twisted cream-and-rose cord, stretched along a rope link."""
    g, p = canvas(12, 64, cell=1)
    p.rect(0.25, 0, 2.5, 16, "#f4dcc4")
    for y in range(0, 16, 2):
        p.line(0.25, y, 2.75, y + 1.4, "#c9807a", 0.7, cap=False)
    p.rect(0, 0, 0.25, 16, "#8a5a54")
    p.rect(2.75, 0, 0.25, 16, "#8a5a54")
    return g


def chain():
    """12 x 64 (3 x 16 units): a chain of frosty candy links."""
    g, p = canvas(12, 64, cell=1)
    for k in range(4):
        y = k * 4
        p.rect(0.25, y + 0.25, 2.5, 3.5, "#6a7aa8")
        p.rect(0.75, y + 0.75, 1.5, 2.5, FROST if k % 2 else "#e6f5ff")
        p.rect(1.25, y + 1.25, 0.5, 1.5, "#6a7aa8")
    return g


def snowdrift():
    """48 x 12 (12 x 3 units): a windblown streak of snow, bright in the middle, with a blue rim
    that reads against a pale sky."""
    g, p = canvas(48, 12, cell=1)
    p.ellipse(6, 1.5, 6, 1.5, "#8fb0e0")
    p.ellipse(6.5, 1.5, 4.6, 1.0, "#d8e8ff")
    p.ellipse(7, 1.5, 3, 0.6, WHITE)
    return g


def _sky(top, bottom, stars, seed):
    g, p = canvas(1920, 1320, cell=4)
    bands(g, 0, 0, g.w, g.h, [top] + [mix(top, bottom, t / 5) for t in range(1, 5)] + [bottom])
    k = seed
    if stars:
        for i in range(70):
            k = _rand(k)
            g.put(k % g.w, (k >> 9) % 150, rgba(CREAM if i % 3 else LEMON))
    for i in range(6):
        k = _rand(k)
        cx, cy = (i * 83 + k % 40) % 480, 40 + (k >> 8) % 100
        col = alpha(WHITE, 0.45)
        for dx in (-480, 0, 480):
            p.ellipse(cx + dx, cy, 34, 7, col)
            p.ellipse(cx + dx + 14, cy - 5, 18, 6, col)
    return g


def _ridge(g, p, base, heights, colour, cap, seed, width=480):
    """A seamless mountain ridge: peaks every so often, snow on their tops."""
    k = seed
    x = 0
    peaks = []
    while x < width:
        k = _rand(k)
        w = 60 + k % 70
        k = _rand(k)
        h = heights[0] + k % (heights[1] - heights[0])
        peaks.append((x, w, h))
        x += w
    scale = width / x
    for x, w, h in peaks:
        x, w = x * scale, w * scale
        for dx in (-width, 0, width):
            apex = (x + dx + w * 0.5, base - h)
            left, right = (x + dx - w * 0.2, base), (x + dx + w * 1.2, base)
            p.poly([left, apex, right], colour)
            if not cap:
                continue
            f = 0.22
            pl = (apex[0] + f * (left[0] - apex[0]), apex[1] + f * (left[1] - apex[1]))
            pr = (apex[0] + f * (right[0] - apex[0]), apex[1] + f * (right[1] - apex[1]))
            pts = [apex, pr]
            for i in range(1, 5):
                t = i / 5
                pts.append((pr[0] + t * (pl[0] - pr[0]), pr[1] + (6 if i % 2 else -2)))
            pts.append(pl)
            p.poly(pts, cap)


def snow_sky():
    return _sky("#6fa8e8", "#ffe6f0", False, 3)


def snow_far():
    """1920 x 1320 (480 x 330 units), seamless along x: two ranges of lilac peaks with snow caps,
    transparent above."""
    g, p = canvas(1920, 1320, cell=4)
    _ridge(g, p, 330, (120, 200), "#b8a8e0", "#f4f0ff", 9)
    _ridge(g, p, 330, (70, 130), "#9a8ad0", "#ffffff", 21)
    return g


def snow_near():
    """1920 x 900 (480 x 225 units), seamless along x: snowy hills with sorbet pines."""
    g, p = canvas(1920, 900, cell=4)
    for dx in (-480, 0, 480):
        for cx, r in ((60, 110), (230, 90), (400, 120)):
            p.ellipse(cx + dx, 225 + r * 0.35, r * 1.4, r * 0.8, "#e8f0ff")
    k = 4
    for i in range(9):
        k = _rand(k)
        x = (i * 53 + k % 30) % 480
        h = 36 + (k >> 5) % 30
        base = 200 - (k >> 9) % 40
        for dx in (-480, 0, 480):
            def pine(q, x=x + dx, h=h, base=base):
                for t in range(3):
                    w = h * (0.42 - t * 0.1)
                    top = base - h + t * h * 0.22
                    q.poly([(x - w, top + h * 0.42), (x, top), (x + w, top + h * 0.42)], "#e87fb0" if i % 2 else "#7fc8b0")
                q.rect(x - 1.5, base - 4, 3, 6, WOOD)
            p.part(pine, shade=SH1, outline=None)
            snow_cap(p, x + dx - 5, x + dx + 5, base - h + 6, 2, WHITE, seed=i)
    return g


# --- World 7 ---------------------------------------------------------------------------------------------

def lagoon_ground(top=True):
    """128 x 360 (32 x 90 units), opaque and seamless along x: warm sand over pink and peach
    jelly layers with shells. Without its top, the deeper layers below a raised ground's first
    tile."""
    g, p = canvas(128, 360, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#ffd1a8", "#ffb0a0", "#f08aa0", "#c877a8", "#9a6aa8"] if top else
          ["#9a6aa8", "#8e62a0", "#825a98", "#765290", "#6a4a88"])
    k = 3
    for i in range(12):
        k = _rand(k)
        x, y = (k % 30) + 1, 14 + (k >> 6) % 72
        p.ellipse(x, y, 1.6, 1.0, "#ffe6f0" if i % 2 else "#7fd8c8")
    if not top:
        return g
    p.rect(0, 0, 32, 8, SAND)
    for x in range(0, 32):
        d = 8 + 1.2 * (1 + math.sin(x * 2 * math.pi / 16 + 1))
        p.rect(x, 7, 1, d - 7, SAND)
    for x in range(0, 32, 5):
        p.rect(x + 1, 2 + x % 3, 1, 1, "#e0b070")
    p.rect(0, 0, 32, 1, "#fff0c8")
    return g


def snow_ground_deep():
    return snow_ground(False)


def lagoon_ground_deep():
    return lagoon_ground(False)


def socket():
    """96 x 96 (24 x 24 units): a clamp socket, a coral cup bolted to the reef; a clamp put in it
    is drawn over the same square."""
    g, p = canvas(96, 96)
    p.part(lambda q: rrect(q, 1, 16, 22, 7.5, 2.2, CORAL), shade=SH1)
    p.rect(5, 17, 14, 2, "#7a3a5a")
    rivets(p, [(3.5, 20.5), (20.5, 20.5)], CREAM, 0.6)
    return settled(g)


def jelly_platform():
    """256 x 64 (64 x 16 units): a wobbling slab of lime jelly on the water, its top walkable."""
    g, p = canvas(256, 64)
    p.part(lambda q: rrect(q, 1, 1, 62, 13, 4, "#b8f070"), shade=SH)
    p.rect(4, 2.2, 50, 1.2, "#f0ffd0")
    for x in (10, 28, 46):
        p.circle(x, 8.5, 1.4, alpha(WHITE, 0.6))
    return settled(g)


def needle():
    """32 x 96 (8 x 24 units): the wobble needle, a berry pointer on a brass pin, pivoting at its
    middle."""
    g, p = canvas(32, 96)
    p.part(lambda q: q.poly([(4, 1), (5.4, 12), (4, 23), (2.6, 12)], BERRY), shade=SH1)
    p.part(lambda q: q.circle(4, 12, 1.6, GOLD))
    return g


def load_plank():
    """224 x 32 (56 x 8 units): the load the buoys carry, a wafer plank with a shell basket."""
    g, p = canvas(224, 32)
    p.part(lambda q: rrect(q, 1, 3, 54, 4, 1.2, "#f2c27f"), shade=SH1)
    for x in range(6, 52, 7):
        p.line(x, 3.4, x, 6.6, "#c9803f", 0.5, cap=False)
    p.part(lambda q: q.ellipse(28, 3, 6, 2.6, ROSE, 180, 360), shade=SH1)
    return settled(g)


def dial():
    """80 x 80 (20 x 20 units): a level dial in a shell rim, its marks at level in the middle."""
    g, p = canvas(80, 80)
    p.part(lambda q: q.circle(10, 10, 9, "#ffd6e0"), shade=SH1)
    p.part(lambda q: q.circle(10, 10, 6.8, CREAM), outline="#c87f9a")
    for a in (-40, 0, 40):
        t = math.radians(a - 90)
        p.line(10 + 4.8 * math.cos(t), 10 + 4.8 * math.sin(t), 10 + 6.2 * math.cos(t), 10 + 6.2 * math.sin(t),
               MINT_DK if a == 0 else CORAL, 0.9, cap=False)
    p.line(10, 10, 10, 4.4, PLUM, 0.8)
    p.circle(10, 10, 1.1, GOLD)
    return g


def bell():
    """64 x 80 (16 x 20 units): a brass bell on a coral post, rung to finish a mechanism."""
    g, p = canvas(64, 80)
    p.part(lambda q: q.rect(7, 8, 2.2, 11.5, CORAL), shade=SH1)
    p.part(lambda q: (q.ellipse(8, 6, 5, 5, GOLD, 180, 360), q.rect(3, 6, 10, 2.6, GOLD)), shade=SH1)
    p.circle(8, 9.4, 1.2, "#c0902a")
    sparkle(p, 12.5, 1.8, 1.4, WHITE)
    return settled(g)


def coral_gate():
    """96 x 320 (24 x 80 units): a column of knotted coral and jelly, the closed way."""
    g, p = canvas(96, 320)
    def column(q):
        for k in range(6):
            q.ellipse(12 + (2 if k % 2 else -2), 8 + k * 12.5, 10, 7.5, CORAL if k % 2 else "#ff9fb0")
    p.part(column, shade=SH)
    for k in range(6):
        p.circle(9 + (k % 3) * 3, 6 + k * 12.5, 1.3, alpha(WHITE, 0.7))
    return settled(g)


def lagoon_sky():
    return _sky("#4fb8e8", "#fff0d8", False, 11)


def lagoon_far():
    """1920 x 1320 (480 x 330 units), seamless along x: the sea to the horizon and jelly islands
    with candy palms, transparent above."""
    g, p = canvas(1920, 1320, cell=4)
    p.rect(0, 250, 480, 80, "#6fd0f0")
    for y in range(254, 330, 9):
        for x in range((y * 7) % 23, 480, 31):
            p.rect(x, y, 8, 1, "#b8f0ff")
    for cx, w, h in ((70, 70, 26), (250, 50, 18), (400, 80, 30)):
        for dx in (-480, 0, 480):
            p.ellipse(cx + dx, 252, w, h, "#ffb8c8", 180, 360)
            p.line(cx + dx, 252 - h, cx + dx + 6, 252 - h - 28, WOOD, 2.2)
            for a in (-150, -110, -70, -30):
                t = math.radians(a)
                p.line(cx + dx + 6, 252 - h - 28, cx + dx + 6 + 14 * math.cos(t), 252 - h - 28 + 8 - 10 * math.sin(-t) * 0.5,
                       MINT_DK, 2)
    return g


def lagoon_near():
    """1920 x 900 (480 x 225 units), seamless along x: reefs of coral and jelly cubes."""
    g, p = canvas(1920, 900, cell=4)
    k = 8
    for i in range(10):
        k = _rand(k)
        x = (i * 49 + k % 25) % 480
        h = 30 + (k >> 5) % 40
        for dx in (-480, 0, 480):
            def coral(q, x=x + dx, h=h):
                q.line(x, 225, x, 225 - h, CORAL if i % 2 else "#c88ae0", 4)
                q.line(x, 225 - h * 0.5, x - 9, 225 - h * 0.8, CORAL if i % 2 else "#c88ae0", 3)
                q.line(x, 225 - h * 0.6, x + 8, 225 - h * 0.95, CORAL if i % 2 else "#c88ae0", 3)
            p.part(coral, shade=SH1, outline=None)
        k = _rand(k)
        cx = (i * 47 + 20) % 480
        for dx in (-480, 0, 480):
            p.part(lambda q, cx=cx + dx: rrect(q, cx, 205, 14, 14, 3, alpha("#8ff0cf", 0.8)), shade=SH1, outline=None)
    return g


def shell():
    """80 x 64 (20 x 16 units): a pearly scallop shell, the lagoon's weight for the scale."""
    g, p = canvas(80, 64)
    def body(q):
        q.ellipse(10, 11, 8.5, 8.5, "#ffc8dc", 180, 360)
        q.rect(1.5, 10.8, 17, 2.4, "#ffc8dc")
    p.part(body, shade=SH)
    for a in range(200, 345, 24):
        t = math.radians(a)
        p.line(10, 12.5, 10 + 7.6 * math.cos(t), 11 + 7.6 * math.sin(t), "#e889b0", 0.6, cap=False)
    p.part(lambda q: rrect(q, 7, 12, 6, 3.2, 1, "#ffb0cc"), shade=SH1)
    sparkle(p, 6, 5, 1.2, WHITE)
    return settled(g)


def scale():
    """160 x 144 (40 x 36 units): a coral balance with a shell-shaped pan on a jelly column; the
    pan glows when the right weight lies in it."""
    g, p = canvas(160, 144)
    p.part(lambda q: rrect(q, 14, 30, 12, 5.5, 1.6, "#c877a8"), shade=SH1)
    p.part(lambda q: q.rect(18.5, 12, 3, 19, "#8ff0cf"), shade=SH1)
    p.part(lambda q: q.rect(4, 10, 32, 2.2, GOLD), shade=SH1)
    for x in (6, 34):
        p.line(x, 12, x - 2, 20, "#c0902a", 0.6)
        p.line(x, 12, x + 2, 20, "#c0902a", 0.6)
        p.part(lambda q, x=x: q.ellipse(x, 20, 5, 2.4, "#ffd6e0", 0, 180), shade=SH1)
    p.part(lambda q: q.circle(20, 10.5, 2.2, CORAL), shade=SH1)
    return settled(g)


def water():
    """256 x 240 (64 x 60 units): the lagoon's water filling a gap, rippled on top, deepening."""
    g, p = canvas(256, 240, cell=4)
    bands(g, 0, 0, g.w, g.h, ["#8fe0f8", "#5fc8e8", "#3a9ac0", "#2a6a9a"])
    for y in (2, 9, 17):
        for x in range(0, 64, 8):
            p.rect(x + (y % 5), y, 4, 1, "#d8f8ff")
    p.rect(0, 0, 64, 1, WHITE)
    return g


# --- World 5: the ice cave and the summit ----------------------------------------------------------------

def stove():
    """96 x 112 (24 x 28 units): a little iron stove with a berry flame, the lens's fuel."""
    g, p = canvas(96, 112)
    p.part(lambda q: q.rect(9.5, 2, 4, 8, "#6a5a7a"), shade=SH1)
    p.part(lambda q: rrect(q, 2, 9, 20, 17, 3, "#7a6a9a"), shade=SH)
    p.part(lambda q: rrect(q, 6, 13, 12, 8, 2, "#ffb04a"), outline=PLUM)
    p.poly([(12, 14), (15.5, 20), (8.5, 20)], "#ff6f8f")
    p.poly([(12, 16.5), (13.6, 20), (10.4, 20)], LEMON)
    for x in (4, 18):
        p.part(lambda q, x=x: q.rect(x, 25, 2, 3, "#5a4a6a"))
    snow_cap(p, 3, 21, 9.4, 1.6, WHITE, seed=7)
    return settled(g)


def ice_block():
    """160 x 192 (40 x 48 units): a block of blue ice with a gem frozen inside."""
    g, p = canvas(160, 192)
    p.part(lambda q: rrect(q, 1, 2, 38, 45, 4, "#a8dcff"), shade=SH)
    p.poly([(5, 6), (12, 6), (7, 30), (4, 30)], alpha(WHITE, 0.6))
    p.part(lambda q: q.poly([(20, 18), (27, 25), (20, 34), (13, 25)], "#d070d0"), shade=SH1)
    sparkle(p, 31, 10, 2, WHITE)
    snow_cap(p, 2, 38, 3, 2.4, WHITE, seed=8)
    return settled(g)


def gem():
    """64 x 80 (16 x 20 units): a berry gem freed from the ice, on a little drift of snow."""
    g, p = canvas(64, 80)
    p.part(lambda q: q.poly([(8, 2), (15, 9), (8, 17), (1, 9)], "#d070d0"), shade=SH)
    p.poly([(8, 3.5), (11, 8), (8, 8)], "#ffd6ff")
    snow_cap(p, 1, 15, 19, 1.4, WHITE, seed=9)
    return settled(g)


def frost_gauge():
    """192 x 48 (48 x 12 units): three heat segments in a frosty frame, drawn lit one by one."""
    g, p = canvas(192, 48)
    for k, c in enumerate(("#ffd06a", "#ffa04a", "#ff6f6f")):
        p.part(lambda q, k=k, c=c: rrect(q, 1 + k * 16, 1, 14, 10, 2.2, c), shade=SH1)
        p.rect(3 + k * 16, 2.2, 9, 1, "#fff4d0")
    return g


def bucket():
    """80 x 96 (20 x 24 units): a wooden counterweight bucket full of snow, on its rope handle."""
    g, p = canvas(80, 96)
    p.arc(10, 8, 7, 180, 360, "#c9807a", 0.8)
    p.part(lambda q: q.poly([(2, 8), (18, 8), (16, 23), (4, 23)], "#c98c62"), shade=SH)
    for y in (12, 19):
        p.line(2.6, y, 17.4, y, "#7a6a9a", 0.9, cap=False)
    snow_cap(p, 2.5, 17.5, 8.2, 2.2, WHITE, seed=10)
    return settled(g)


def crank():
    """64 x 112 (16 x 28 units): a winch post with a pink crank handle."""
    g, p = canvas(64, 112)
    p.part(lambda q: q.rect(5, 8, 5, 20, WOOD), shade=SH1)
    p.part(lambda q: q.circle(7.5, 8, 4.4, "#7a6a9a"), shade=SH1)
    p.part(lambda q: q.line(7.5, 8, 13.5, 3, "#ff7fa8", 1.4))
    p.part(lambda q: q.circle(13.5, 3, 1.6, LEMON))
    snow_cap(p, 4.5, 10.5, 28, 1.2, WHITE, seed=11)
    return settled(g)


def lift():
    """224 x 48 (56 x 12 units): a lift platform of wafer planks on an iron frame."""
    g, p = canvas(224, 48)
    p.part(lambda q: rrect(q, 0.5, 1, 55, 5, 1.4, "#f2c27f"), shade=SH1)
    for x in range(7, 52, 8):
        p.line(x, 1.4, x, 5.6, "#c9803f", 0.5, cap=False)
    p.part(lambda q: q.poly([(6, 6), (50, 6), (46, 10), (10, 10)], "#7a6a9a"), shade=SH1)
    snow_cap(p, 2, 54, 1.2, 1.2, WHITE, seed=12)
    return g


def key():
    """64 x 48 (16 x 12 units): a frost key with a berry bow."""
    g, p = canvas(64, 48)
    p.part(lambda q: q.ring(4.5, 6, 3.2, 1.8, "#ff7fa8"), shade=SH1)
    p.part(lambda q: (q.rect(7, 5.2, 8, 1.8, "#bfe6ff"), q.rect(12, 7, 1.6, 3, "#bfe6ff"), q.rect(14, 7, 1.4, 2.2, "#bfe6ff")),
           shade=SH1)
    return settled(g)


def lock_post():
    """64 x 128 (16 x 32 units): a post with a keyhole plate, the lock of the ice gate."""
    g, p = canvas(64, 128)
    p.part(lambda q: q.rect(6, 12, 4, 20, WOOD), shade=SH1)
    p.part(lambda q: rrect(q, 1.5, 2, 13, 12, 2.5, GOLD), shade=SH1)
    p.circle(8, 6.8, 1.8, PLUM)
    p.poly([(7, 7.5), (9, 7.5), (9.6, 11), (6.4, 11)], PLUM)
    snow_cap(p, 2, 14, 2.2, 1.6, WHITE, seed=13)
    return settled(g)


def icicle_rope():
    """32 x 320 (8 x 80 units): a frozen rope hanging from the cliff, knotted to climb by."""
    g, p = canvas(32, 320)
    p.part(lambda q: q.rect(3, 0, 2.4, 80, "#e6d0c0"), shade=SH1)
    for y in range(6, 80, 10):
        p.part(lambda q, y=y: q.ellipse(4.2, y, 2.6, 1.6, "#c9a08a"))
        p.poly([(3, y + 2), (4.2, y + 6), (5.4, y + 2)], FROST)
    return g


def touch_plate():
    """96 x 32 (24 x 8 units): a pressure plate of ice with a snowflake, worked by touch."""
    g, p = canvas(96, 32)
    p.part(lambda q: rrect(q, 0.5, 2, 23, 5.5, 1.6, "#8fd8f0"), shade=SH1)
    p.circle(12, 4.6, 1.6, WHITE)
    return settled(g)


def boss_head_armor():
    """256 x 192 (64 x 48 units): the summit queen's helm of frosted sorbet with a crown of
    icicles and two sleepy eyes."""
    g, p = canvas(256, 192)
    def helm(q):
        q.ellipse(32, 30, 30, 22, "#b8a8e0")
        q.rect(2, 30, 60, 16, "#b8a8e0")
    p.part(helm, shade=SH)
    for k in range(7):
        x = 8 + k * 8
        p.part(lambda q, x=x: q.poly([(x - 3.5, 12 + abs(k - 3) * 2), (x, 1 + abs(k - 3) * 2.2), (x + 3.5, 12 + abs(k - 3) * 2)],
                                      FROST), shade=SH1)
    for x in (20, 44):
        p.part(lambda q, x=x: q.ellipse(x, 28, 6, 3.2, CREAM), shade=SH1)
        p.rect(x - 4, 27.6, 8, 1.2, PLUM)
    p.part(lambda q: rrect(q, 22, 37, 20, 6, 2, "#8a6ab0"), shade=SH1)
    sparkle(p, 54, 16, 2.4, WHITE)
    return settled(g)


def boss_core():
    """96 x 96 (24 x 24 units): the queen's heart, a glowing berry sorbet orb."""
    g, p = canvas(96, 96)
    p.part(lambda q: q.circle(12, 12, 10.5, "#ff7fb8"), shade=SH)
    p.circle(12, 12, 6, "#ffc4e0")
    p.circle(12, 12, 3, WHITE)
    sparkle(p, 17, 6, 2, WHITE)
    return g


def boss_fist():
    """112 x 112 (28 x 28 units): a mitten of packed snow, the queen's slamming fist."""
    g, p = canvas(112, 112)
    def mitt(q):
        rrect(q, 2, 4, 24, 22, 8, "#e6f0ff")
        q.ellipse(4, 14, 4, 6, "#e6f0ff")
    p.part(mitt, shade=SH)
    for x in (9, 15, 21):
        p.line(x, 6, x, 11, "#a8b8e0", 0.8, cap=False)
    p.part(lambda q: rrect(q, 4, 22, 20, 5, 2, "#b98ae0"), shade=SH1)
    return settled(g)


def ring():
    """64 x 64 (16 x 16 units): an empty ring of the queen's stack, lit when filled."""
    g, p = canvas(64, 64)
    p.part(lambda q: q.ring(8, 8, 6.5, 2.4, "#c0c8e8"), shade=SH1)
    p.circle(8, 8, 3, alpha(WHITE, 0.5))
    return g


def crown_source():
    """112 x 144 (28 x 36 units): a fountain of meltwater in a crown-shaped basin; a bubble filled
    at it carries water."""
    g, p = canvas(112, 144)
    p.part(lambda q: q.rect(11, 18, 6, 14, "#8a7ab0"), shade=SH1)
    def basin(q):
        q.poly([(2, 12), (7, 16), (14, 10), (21, 16), (26, 12), (24, 20), (4, 20)], GOLD)
    p.part(basin, shade=SH1)
    for x, h in ((9, 5), (14, 8), (19, 5)):
        p.part(lambda q, x=x, h=h: q.ellipse(x, 11 - h / 2, 1.4, h / 2 + 0.5, "#8fe0f8"), outline="#3a9ac0")
    p.part(lambda q: rrect(q, 6, 31, 16, 4.5, 1.4, "#7a6a9a"), shade=SH1)
    snow_cap(p, 6.5, 21.5, 31.2, 1.2, WHITE, seed=14)
    return settled(g)


# --- World 7: deep water, the sluice, the garden, the current ---------------------------------------------

def bubble_ring():
    """96 x 96 (24 x 24 units): a ring of air bubbles around a shell, where a diver takes her
    protective bubble."""
    g, p = canvas(96, 96)
    for k in range(8):
        t = math.radians(k * 45)
        p.part(lambda q, t=t: q.circle(12 + 8 * math.cos(t), 12 + 8 * math.sin(t), 2.6, alpha("#dff6ff", 0.85)),
               outline="#5fa8d8")
    p.part(lambda q: q.ellipse(12, 12, 4, 3, "#ffc8dc"), shade=SH1)
    return g


def coral_gauge():
    """192 x 48 (48 x 12 units): three level segments in a coral frame, lit one by one."""
    g, p = canvas(192, 48)
    for k, c in enumerate(("#8fe0f8", "#5fc8e8", "#3a9ac0")):
        p.part(lambda q, k=k, c=c: rrect(q, 1 + k * 16, 1, 14, 10, 2.2, c), shade=SH1, outline="#c8577a")
        p.rect(3 + k * 16, 2.2, 9, 1, "#e6fbff")
    return g


def pearl():
    """48 x 48 (12 x 12 units): a big pink pearl."""
    g, p = canvas(48, 48)
    p.part(lambda q: q.circle(6, 6, 5, "#ffd6ec"), shade=SH)
    p.circle(4.4, 4.2, 1.3, WHITE)
    return g


def shell_lock():
    """80 x 112 (20 x 28 units): a clam on a coral post that closes on a pearl, the sluice's lock."""
    g, p = canvas(80, 112)
    p.part(lambda q: q.rect(8, 14, 4, 14, CORAL), shade=SH1)
    p.part(lambda q: q.ellipse(10, 10, 9, 6, "#c88ae0", 180, 360), shade=SH1)
    p.part(lambda q: q.ellipse(10, 10, 9, 4, "#b070d0", 0, 180), shade=SH1)
    p.circle(10, 10, 2, "#ffd6ec")
    return settled(g)


def valve():
    """64 x 96 (16 x 24 units): a sluice valve, a pink wheel on a brass pipe."""
    g, p = canvas(64, 96)
    p.part(lambda q: q.rect(6, 10, 4, 14, GOLD), shade=SH1)
    p.part(lambda q: q.ring(8, 8, 6, 1.6, "#ff7fa8"), shade=SH1)
    for a in (0, 60, 120):
        t = math.radians(a)
        p.line(8 - 5 * math.cos(t), 8 - 5 * math.sin(t), 8 + 5 * math.cos(t), 8 + 5 * math.sin(t), "#ff7fa8", 0.9)
    p.circle(8, 8, 1.4, GOLD)
    return settled(g)


def plant_dry():
    """96 x 128 (24 x 32 units): a drooping jelly flower, thirsty."""
    g, p = canvas(96, 128)
    p.part(lambda q: q.polyline([(12, 31), (12, 18), (15, 12), (18, 14)], "#8ab870", 1.6))
    p.part(lambda q: q.ellipse(18.5, 16, 4, 3, "#d8b0c0"), shade=SH1)
    for x, y in ((8, 24), (16, 26)):
        p.part(lambda q, x=x, y=y: q.ellipse(x, y, 3.4, 1.4, "#a8c890"), shade=SH1)
    p.part(lambda q: rrect(q, 5, 28, 14, 4, 1.4, "#c98c62"), shade=SH1)
    return settled(g)


def plant_bloom():
    """96 x 128 (24 x 32 units): the same jelly flower watered, upright and in bloom."""
    g, p = canvas(96, 128)
    p.part(lambda q: q.line(12, 31, 12, 12, "#5fbf70", 1.6))
    for k in range(6):
        t = math.radians(k * 60)
        p.part(lambda q, t=t: q.circle(12 + 4.6 * math.cos(t), 9 + 4.6 * math.sin(t), 3, "#ec78ae"), shade=SH1)
    p.part(lambda q: q.circle(12, 9, 2.6, LEMON), shade=SH1)
    for x, y in ((7, 22), (17, 20)):
        p.part(lambda q, x=x, y=y: q.ellipse(x, y, 3.8, 1.6, "#7fd890"), shade=SH1)
    p.part(lambda q: rrect(q, 5, 28, 14, 4, 1.4, "#c98c62"), shade=SH1)
    sparkle(p, 20, 3, 1.6, WHITE)
    return settled(g)


def flow():
    """128 x 48 (32 x 12 units): a streak of the current, arrows of foam on blue water."""
    g, p = canvas(128, 48)
    p.part(lambda q: rrect(q, 1, 2, 30, 8, 3, alpha(SEA, 0.85)), outline="#3a9ac0")
    for x in (6, 14, 22):
        p.poly([(x + 4, 4), (x, 6), (x + 4, 8)], WHITE)
    return settled(g)


def battery():
    """64 x 64 (16 x 16 units): a jelly battery, a lime cell with a bolt."""
    g, p = canvas(64, 64)
    p.part(lambda q: rrect(q, 2, 3, 12, 12, 2, "#b8f070"), shade=SH)
    p.part(lambda q: q.rect(6, 1, 4, 2.4, GOLD))
    p.poly([(9, 5), (6, 9.5), (8.4, 9.5), (7, 13), (10.6, 8), (8.2, 8)], LEMON)
    return settled(g)


def battery_socket():
    """96 x 80 (24 x 20 units): the socket that takes the battery and drives the lift."""
    g, p = canvas(96, 80)
    p.part(lambda q: rrect(q, 1, 4, 22, 15, 2.4, "#7a6a9a"), shade=SH)
    p.part(lambda q: rrect(q, 6, 7, 12, 8, 1.4, "#3a2a4a"))
    rivets(p, [(3.4, 6.4), (20.6, 6.4), (3.4, 16.6), (20.6, 16.6)], GOLD, 0.6)
    return settled(g)


def cover_switch():
    """64 x 48 (16 x 12 units): a shell switch at the top of the lift, touched to finish."""
    g, p = canvas(64, 48)
    p.part(lambda q: q.ellipse(8, 9, 7, 5, "#ffb0cc", 180, 360), shade=SH1)
    p.part(lambda q: rrect(q, 1, 8.6, 14, 3, 1, "#c877a8"), shade=SH1)
    return settled(g)
