"""The picture list of the stage 4-2 prototype steps and of the live stage, and the drawing helpers
the set scripts share (make_step3.py, make_k1b.py, make_3c.py, make_3d.py, make_1b.py).

Every picture is drawn on a grid one art pixel per stage unit at the size it is drawn in the world
(its "drawn" size below) and saved at four times that size, as the stage draws its pictures at a
quarter. The sizes are what the builders' positions, standing tops, pedestal heights, rope anchors
and barrier boxes are tied to; `save` refuses a drawing of any other size."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "stage"))
sys.dont_write_bytecode = True

import make_market as m  # noqa: E402
from pix import PLUM, CREAM, WHITE, mix, alpha, rgba, bands, dark, light  # noqa: E402,F401

STEP3 = "content/game_assets/ch4_2_v3_step3/"
K1B = "content/game_assets/ch4_2_v3b_k1/"
C3 = "content/game_assets/ch4_2_v3c/"
D3 = "content/game_assets/ch4_2_v3d/"
B1 = "content/game_assets/ch4_2_region_bg_1b/"
B1P = "content/game_assets/ch4_2_region_bg_1b/props/"

ROSE, ROSE_DK, MINT, MINT_DK = m.ROSE, m.ROSE_DK, m.MINT, m.MINT_DK
LEMON, GOLD, GOLD_DK = m.LEMON, m.GOLD, m.GOLD_DK
CARAMEL, CARAMEL_DK, WOOD, WOOD_DK = m.CARAMEL, m.CARAMEL_DK, m.WOOD, m.WOOD_DK
SKYBLUE, LILAC, BERRY = m.SKYBLUE, m.LILAC, m.BERRY
SH, SH2 = m.SH, m.SH2
IRON, IRON_DK = "#6a5a8a", "#4a3a68"
GLASS = alpha("#d8f4ff", 0.55)
WATER, WATER_DK, WATER_LT = "#5fb8ea", "#3f7ac0", "#9fe8ff"
LEAF, LEAF_DK = "#5fbf7f", "#3f9a5f"
TEAL = "#5fa8a0"
AMBER = "#ffb84a"

# Drawn sizes (w, h) in stage units, folder by folder. The four pictures marked "guide" are drawn by
# the guide card script (content-src/art/guide) and only listed here.
PICTURES = {
    STEP3: {
        "rope": (64, 4), "chest_open": (34, 36), "c2_station_fan": (40, 40), "c2_tram_bell": (24, 28),
        "rail_tile": (128, 10), "c2_tram": (136, 64), "rail_switch": (36, 36), "stall_c": (84, 62),
        "battery": (16, 24), "elevator": (68, 20), "prism": (40, 48), "crystal_step": (40, 14),
        "cake_stand": (56, 68), "c3_mirror_left": (24, 32), "c3_mirror_right": (24, 32), "moon": (20, 24),
        "water_tank": (52, 76), "c4_vine": (40, 109), "c4_planter_lift": (44, 30), "c4_berry_basket": (28, 24),
        "c4_water_valve": (28, 36), "c4_bucket": (26, 28), "gear": (24, 24), "c5_bridge_left": (72, 36),
        "c5_bridge_right": (72, 36), "c5_cargo_boat": (48, 20), "waterwheel": (40, 40), "c5_sluice_key": (20, 28),
        "crane": (96, 108), "c5_cargo_crate": (32, 30), "water_tile": (64, 40),
    },
    K1B: {
        "stall": (96, 98), "wheel_stand": (16, 56), "wheel": (48, 48), "crate": (32, 31), "awning": (200, 32),
        "pole": (16, 96), "bubble": (44, 44), "terrace": (132, 108), "hopper": (44, 44), "jar": (24, 42),
        "sign": (28, 50), "scale_body": (32, 122), "scale_beam": (160, 22), "scale_pan": (60, 56),
        "caramel": (28, 26), "sugar": (16, 16), "gate_frame": (102, 130), "shutter": (74, 80),
        "key_post": (72, 200), "key": (22, 30), "chest": (60, 48), "chest_open": (60, 60), "lantern": (20, 114),
        "bunting": (232, 24), "rope": (64, 2), "candy": (9, 9),
    },
    C3: {
        "k2_fan_stand": (70, 100), "k2_fan": (40, 40), "k2_mast": (72, 132), "k2_bell": (20, 24),
        "k2_landing": (64, 60), "k2_tram": (160, 104), "k2_balloon_wheel": (42, 42), "k2_buffer": (40, 34),
        "k2_switch": (48, 40), "k2_rail": (120, 12), "k2_rail_bridge": (200, 64), "k2_battery": (16, 24),
        "k2_lift_frame": (100, 140), "k2_socket": (40, 40), "k2_cable": (70, 30), "k2_elevator": (84, 24),
        "k3_arch": (180, 150), "k3_prism": (40, 48), "k3_prism_balloon": (24, 32), "k3_crystal": (40, 24),
        "k3_pedestal": (34, 64), "k3_cakes": (72, 70), "k3_receiver": (52, 82), "k3_mirror_left": (58, 92),
        "k3_mirror_right": (58, 92), "k3_display": (64, 104), "k3_lock": (88, 70), "k3_moon": (20, 24),
        "k4_tank": (60, 110), "k4_source": (52, 60), "k4_vine": (138, 142), "k4_leaf": (40, 14),
        "k4_gantry": (190, 164), "k4_basket": (56, 40), "k4_planter_live": (60, 64), "k4_pipes": (160, 44),
        "k4_valve": (40, 42), "k4_planter_dry": (60, 52), "k4_trellis": (60, 110), "k4_tap": (28, 24),
        "k4_bucket": (48, 36), "k4_pulley": (26, 26), "k4_planter_lift": (84, 40), "k4_water_balloon": (15, 20),
        "k5_bridge_left": (100, 44), "k5_bridge_right": (100, 44), "k5_bridge_post": (16, 48), "k5_boat": (120, 84),
        "k5_water": (180, 64), "k5_wheel_stand": (62, 60), "k5_waterwheel": (80, 80), "k5_sluice": (100, 140),
        "k5_handwheel": (46, 46), "k5_key": (24, 36), "k5_gear": (42, 42), "k5_crane": (200, 180),
        "k5_cargo": (58, 48),
    },
    D3: {
        "k2_ticket": (40, 60), "k2_flower_cart": (56, 40), "k2_timetable": (48, 64), "k2_luggage": (44, 40),
        "k2_bench": (56, 34), "k2_signal": (20, 90), "k2_clock": (24, 100), "k2_perron": (128, 28),
        "k3_portal": (180, 160), "k3_showcase_round": (72, 96), "k3_showcase_low": (80, 48), "k3_column": (28, 150),
        "k3_cake_table": (64, 56), "k3_jewel_stand": (36, 44), "k3_ribbon": (120, 40), "k3_chandelier": (40, 100),
        "k4_trellis_fan": (120, 164), "k4_workbench": (80, 60), "k4_seed_sacks": (48, 36), "k4_herb_bed": (72, 50),
        "k4_fence": (96, 30), "k4_berry_rack": (52, 80), "k4_cistern": (60, 96), "k4_pipe_run": (100, 70),
        "k5_quay_rail": (120, 24), "k5_pier": (80, 60), "k5_mooring": (24, 36), "k5_waterplants": (48, 40),
        "k5_waterfall": (60, 110), "k5_barrels": (44, 40), "k5_boat_open": (96, 44), "k5_canal_water": (192, 80),
    },
    B1P: {
        "k2_platform_canopy": (200, 110), "k2_cable_posts": (160, 140), "k2_rail_pier": (120, 120),
        "k2_fan_tower": (90, 170), "k2_ticket_annex": (140, 100), "threshold_arcade": (120, 170),
        "threshold_roofdoor": (100, 150), "threshold_canal_path": (160, 80),
    },
    B1: {"k%d_%s" % (k, layer): (480, 270) for k in (2, 3, 4, 5) for layer in ("sky", "far", "near")},
}

GUIDE = {(STEP3, "c3_mirror_left"), (C3, "k3_prism_balloon"), (C3, "k4_water_balloon"), (C3, "k5_bridge_left")}


def canvas(folder, name):
    """A blank grid of the picture's drawn size, and its pen."""
    w, h = PICTURES[folder][name]
    return m.canvas(w, h)


def save(folder, name, grid):
    want = PICTURES[folder][name]
    if (grid.w, grid.h) != want:
        raise SystemExit("%s%s: drawn %dx%d, listed %dx%d" % (folder, name, grid.w, grid.h, want[0], want[1]))
    if (folder, name) in GUIDE:
        raise SystemExit("%s%s is drawn by the guide card script" % (folder, name))
    m.save(folder, name, grid)


def write_all(folder, drawings):
    """Draws and saves every picture of one folder; each name must be listed."""
    for name in sorted(drawings):
        save(folder, name, drawings[name]())


# -- shared shapes ---------------------------------------------------------------------------------

def wood_plank(p, x, y, w, h, col=WOOD):
    p.part(lambda q: q.rect(x, y, w, h, col), shade=SH)
    for gx in range(int(x) + 5, int(x + w) - 2, 9):
        p.rect(gx, y + h / 2, 3, 1, dark(col, 0.2))


def crate_box(p, x, y, w, h, col=WOOD, dot=ROSE):
    def body(q):
        q.rect(x, y, w, h, col)
    p.part(body, shade=SH)
    p.rect(x + 1, y + 1, w - 2, 2, CARAMEL)
    for yy in range(int(y) + 7, int(y + h) - 2, 7):
        p.rect(x + 1, yy, w - 2, 1, dark(col, 0.25))
    p.line(x + 2, y + 4, x + w - 3, y + h - 3, alpha(CARAMEL, 0.9), 2)
    p.rect(x + 3, y + h - 7, 3, 3, dot)


def candy_ball(p, x, y, r, col):
    p.part(lambda q: q.circle(x, y, r, col), shade=SH)
    p.rect(x - r * 0.5, y - r * 0.5, max(1, r * 0.5), 1, WHITE)


def lollipop_post(p, x, y0, y1, w=4, col=CREAM, stripe=ROSE):
    p.part(lambda q: q.rect(x - w / 2, y0, w, y1 - y0, col), shade=SH)
    for yy in range(int(y0), int(y1), 6):
        p.poly([(x - w / 2, yy + 3), (x + w / 2, yy), (x + w / 2, yy + 2), (x - w / 2, yy + 5)], stripe)


def iron_post(p, x, y0, y1, w=4, col=IRON):
    p.part(lambda q: q.rect(x - w / 2, y0, w, y1 - y0, col), shade=SH)


def foot_plate(p, x, w, y, col=BERRY, h=4):
    p.part(lambda q: q.rect(x, y - h, w, h, col), shade=SH)


def wheel_spokes(p, cx, cy, r, rim, hub, n=8, spoke=None, w=2):
    p.part(lambda q: q.ring(cx, cy, r - w / 2, w, rim), shade=SH)
    for k in range(n):
        a = k * 2 * math.pi / n
        p.line(cx, cy, cx + (r - w) * math.cos(a), cy + (r - w) * math.sin(a), spoke or rim, 1, cap=False)
    p.part(lambda q: q.circle(cx, cy, max(1.5, r / 6), hub), shade=SH)


def gear_shape(p, cx, cy, r, col, teeth=10, hole=None):
    def g(q):
        pts = []
        for k in range(teeth * 4):
            a = k * 2 * math.pi / (teeth * 4)
            rr = r if (k % 4) in (1, 2) else r * 0.78
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        q.poly(pts, col)
    p.part(g, shade=SH2)
    p.part(lambda q: q.circle(cx, cy, r * 0.32, light(col, 0.3)), shade=SH)
    p.circle(cx, cy, r * 0.14, hole or PLUM)


def balloon(p, cx, cy, rx, ry, col, string_to=None):
    if string_to:
        p.line(cx, cy + ry, string_to[0], string_to[1], "#8a5a7a", 1, cap=False)
    p.part(lambda q: (q.ellipse(cx, cy, rx, ry, alpha(col, 0.85)), q.poly([(cx - 2, cy + ry + 2), (cx + 2, cy + ry + 2), (cx, cy + ry - 1)], col)),
           shade=SH)
    p.ellipse(cx - rx * 0.4, cy - ry * 0.4, rx * 0.25, ry * 0.3, alpha(WHITE, 0.85))


def glass_case(p, x, y, w, h, frame=ROSE, base=BERRY, goods=(ROSE, MINT, LEMON, SKYBLUE)):
    """A sweet-shop display case: a glass box with a frame, shelves of sweets and a base."""
    bh = max(6, h // 6)
    p.part(lambda q: q.rect(x, y + h - bh, w, bh, base), shade=SH2)
    p.part(lambda q: q.rect(x + 2, y, w - 4, h - bh, alpha("#e6f8ff", 0.5)), outline=frame)
    shelves = max(1, (h - bh) // 22)
    for s in range(shelves):
        sy = y + (s + 1) * (h - bh) / (shelves + 0.3) - 2
        p.rect(x + 3, sy, w - 6, 1, light(frame, 0.3))
        for i, gx in enumerate(range(int(x) + 6, int(x + w) - 5, 8)):
            c = goods[(i + s) % len(goods)]
            p.part(lambda q, gx=gx, sy=sy, c=c: q.ellipse(gx, sy - 2.5, 3, 2.5, c, 180, 360), outline=None)
    p.rect(x + 4, y + 3, 1, h - bh - 8, alpha(WHITE, 0.8))
    p.part(lambda q: q.rect(x, y - 2, w, 4, frame), shade=SH)


def planter_box(p, x, y, w, h, col=CARAMEL, soil="#6a4030"):
    p.part(lambda q: q.poly([(x, y), (x + w, y), (x + w - 3, y + h), (x + 3, y + h)], col), shade=SH2)
    p.rect(x + 2, y + 1, w - 4, 2, soil)
    p.part(lambda q: q.rect(x - 1, y - 1, w + 2, 3, light(col, 0.2)), shade=SH)
    for k in range(int(x) + 4, int(x + w) - 4, 10):
        p.rect(k, y + h / 2, 4, 2, light(col, 0.35))


def sprouts(p, x0, x1, ybase, height, seed=0, berries=True):
    n = max(2, int((x1 - x0) / 5))
    for i in range(n):
        x = x0 + (i + 0.5) * (x1 - x0) / n
        hh = height * (0.6 + 0.4 * ((i * 7 + seed) % 5) / 4)
        p.line(x, ybase, x + ((i % 3) - 1) * 2, ybase - hh, LEAF_DK, 1, cap=False)
        p.part(lambda q, x=x, hh=hh, i=i: q.ellipse(x + ((i % 3) - 1) * 2, ybase - hh, 3, 2, LEAF), shade=SH)
        if berries and (i + seed) % 3 == 0:
            p.part(lambda q, x=x, hh=hh: q.circle(x, ybase - hh * 0.6, 1.5, (ROSE, BERRY, LEMON)[(i + seed) % 3]), outline=None)


def water_band(g, p, x0, y0, w, h, seed=0, tile=None):
    bands(g, x0, y0, x0 + w, y0 + h, [WATER_LT, WATER, WATER_DK])
    for r, y in enumerate(range(y0 + 3, y0 + h, 7)):
        step = 23 + (r * 5) % 9
        for x in range((r * 11 + seed) % step - step, w, step):
            ln = 5 + (x + r) % 5
            for k in range(ln):
                xx = x + k
                if tile:
                    xx %= tile
                if 0 <= xx < w:
                    g.put(x0 + xx, y, alpha(WHITE, 0.6 if r < 3 else 0.35))


def stripes_rect(p, x, y, w, h, cols, sw=6):
    k = 0
    xx = x
    while xx < x + w:
        p.rect(xx, y, min(sw, x + w - xx), h, cols[k % len(cols)])
        xx += sw
        k += 1


def scallops(p, x, y, w, cols, sw=8, depth=4):
    k = 0
    xx = x
    while xx < x + w - 0.5:
        p.ellipse(xx + sw / 2, y, sw / 2, depth, cols[k % len(cols)], 0, 180)
        xx += sw
        k += 1


def crescent(p, cx, cy, r, col="#7fb8ff", cut=(0.6, -0.3, 0.78)):
    """A crescent: a disc with a second disc (offset and radius in parts of r) bitten out."""
    lay = p.layer()
    lay.circle(cx, cy, r, col)
    g = lay.g
    ox, oy, rr = cx + cut[0] * r, cy + cut[1] * r, cut[2] * r
    for y in range(g.h):
        for x in range(g.w):
            if (x + 0.5 - ox) ** 2 + (y + 0.5 - oy) ** 2 < rr * rr:
                g.erase(x, y)
    g = g.shaded(**SH2).outlined(PLUM)
    p.g.paste(g)


def read_png(folder, name):
    """The packaged picture folder/name.png as rows of (r, g, b, a) tuples (8-bit grey, RGB, RGBA or
    palette files, not interlaced): for a picture drawn from another one of ours."""
    import struct
    import zlib
    with open(os.path.join(m.ROOT, folder, name + ".png"), "rb") as f:
        data = f.read()
    pos, idat, plte, trns = 8, b"", [], b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, lace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = [tuple(body[i:i + 3]) for i in range(0, n, 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    if lace or (ctype != 3 and depth != 8):
        raise SystemExit("%s%s.png: unsupported PNG layout" % (folder, name))
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bpp = max(1, channels * depth // 8)
    stride = (w * channels * depth + 7) // 8
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        px = []
        for x in range(w):
            if ctype == 3:
                bit = x * depth
                idx = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                r, g, b = plte[idx]
                px.append((r, g, b, trns[idx] if idx < len(trns) else 255))
            else:
                v = line[x * channels:(x + 1) * channels]
                px.append({1: lambda v: (v[0], v[0], v[0], 255), 2: lambda v: (v[0], v[0], v[0], v[1]),
                           3: lambda v: (v[0], v[1], v[2], 255), 4: lambda v: tuple(v)}[channels](v))
        rows.append(px)
    return rows


def write_rows(folder, name, rows):
    """Writes rows of (r, g, b, a) as folder/name.png at their own size (no scaling)."""
    want = PICTURES[folder][name]
    if (len(rows[0]), len(rows)) != (want[0] * 4, want[1] * 4):
        raise SystemExit("%s%s: %dx%d, listed %dx%d" % (folder, name, len(rows[0]), len(rows), want[0] * 4, want[1] * 4))
    g = m.Grid(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c[3]:
                g.px[y * g.w + x] = c
    path = os.path.join(m.ROOT, folder, name + ".png")
    with open(path, "wb") as f:
        f.write(m.png_bytes(g, 1))
