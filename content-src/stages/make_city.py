#!/usr/bin/env python3
"""Writes the layout document of stage 4-2, the Dozodov Ozez market and canal district, to
content/data/stages/4-2_layout.json: 19200 units in five regions of 3840 (the market, the tram
yard, the prism arcade, the roof garden and the canal bridge), ten puzzles and five balloons,
played by the gumdrop_city module.

    python3 content-src/stages/make_city.py      (from the repository root)
    python3 content-src/stages/make_city.py --check   (the packaged document is what it writes)

The records stand where the full-stage review scenes of the district put them; the module works
on their ids, on the anchors a0 to a38 and on fixed places of the district (the moon socket, the
drops of the tap and the valve, the sluice water, the crane's gear, the boat's rope, the canal),
so those are laid out here together.

Art keys carry their folder prefix ("k1b_", "3c_", "3d_"). A key whose picture is not yet in
content/ is drawn with a stand-in picture of the shared art at the key's size, so the stage plays
before all of its own pictures are drawn; run this again once they are, and the document takes
them (the stand-ins are listed in STAND_INS)."""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from stage_doc import ROOT, GROUND  # noqa: E402

OUT = "content/data/stages/4-2_layout.json"
LENGTH = 19200
ZONE = 3840
REF = 0.25

FOLDERS = {"k1b_": "game_assets/ch4_2_v3b_k1/", "3c_": "game_assets/ch4_2_v3c/", "3d_": "game_assets/ch4_2_v3d/",
           "1B_": "game_assets/ch4_2_region_bg_1b/props/"}

V2 = "game_assets/ch4_2_v2/k1/"
R2 = "game_assets/ch4_2_v2/k1_r2/"
C43 = "game_assets/ch4_3/objects/"
CH4 = "assets/art/ch4/"
LAYOUT = "assets/art/layout/"

# Stand-ins: art key -> (picture, drawn size). Puzzle props that the module moves by local points
# keep the quarter scale, so their size is the stand-in's own (None).
STAND_INS = {
    # The market.
    "k1b_stall": (V2 + "stall_a.png", (96, 98)),
    "k1b_wheel_stand": (V2 + "scale_base.png", (12, 56)),
    "k1b_wheel": (V2 + "display_wheel.png", None),
    "k1b_crate": (V2 + "crate.png", (30, 31)),
    "k1b_awning": (V2 + "awning.png", (192, 36)),
    "k1b_pole": (R2 + "post_candy.png", (12, 96)),
    "k1b_bubble": (V2 + "bubble.png", None),
    "k1b_terrace": (V2 + "stall_b.png", (84, 108)),
    "k1b_hopper": (V2 + "jar.png", (30, 36)),
    "k1b_jar": (V2 + "jar.png", (22, 42)),
    "k1b_sign": (V2 + "sign.png", (30, 20)),
    "k1b_scale_body": (V2 + "scale_base.png", (32, 122)),
    "k1b_scale_beam": (V2 + "scale_beam.png", None),
    "k1b_scale_pan": (V2 + "scale_pan.png", None),
    "k1b_caramel": (V2 + "weight_caramel.png", None),
    "k1b_sugar": (V2 + "weight_sugar.png", None),
    "k1b_gate_frame": (R2 + "post.png", (88, 130)),
    "k1b_shutter": (V2 + "cage.png", None),
    "k1b_key_post": (R2 + "post.png", (12, 64)),
    "k1b_key": (V2 + "key.png", None),
    "k1b_chest": (V2 + "chest.png", None),
    "k1b_chest_open": (LAYOUT + "chest_open.png", None),
    "k1b_lantern": (LAYOUT + "lantern.png", None),
    "k1b_bunting": (V2 + "bunting.png", (240, 26)),
    "k1b_rope": (R2 + "rope.png", None),
    "k1b_candy": ("assets/art/candy.png", None),
    # The tram yard.
    "3c_k2_fan_stand": (R2 + "post.png", (20, 110)),
    "3c_k2_fan": (C43 + "big_gear.png", None),
    "3c_k2_mast": (R2 + "post.png", (14, 130)),
    "3c_k2_bell": (C43 + "clock_face.png", None),
    "3c_k2_landing": (CH4 + "caramel_box.png", (80, 30)),
    "3c_k2_tram": (CH4 + "tram_stop.png", None),
    "3c_k2_balloon_wheel": (C43 + "big_gear.png", None),
    "3c_k2_buffer": (C43 + "socket.png", (24, 28)),
    "3c_k2_switch": (C43 + "lever.png", None),
    "3c_k2_rail": (CH4 + "canal_rail.png", (120, 12)),
    "3c_k2_rail_bridge": (CH4 + "bridge_arch.png", (124, 62)),
    "3c_k2_battery": (C43 + "battery.png", None),
    "3c_k2_lift_frame": (CH4 + "lantern_tower.png", (60, 124)),
    "3c_k2_socket": (C43 + "battery_socket.png", None),
    "3c_k2_cable": (C43 + "chain.png", (4, 40)),
    "3c_k2_elevator": (C43 + "ledge.png", None),
    # The prism arcade.
    "3c_k3_arch": (V2 + "mid_arch.png", (106, 112)),
    "3c_k3_prism": (C43 + "clock_face.png", None),
    "3c_k3_prism_balloon": ("game_assets/ch4_2_v3c/k3_prism_balloon.png", None),
    "3c_k3_crystal": (C43 + "ledge.png", None),
    "3c_k3_pedestal": (C43 + "chain.png", (8, 40)),
    "3c_k3_cakes": (V2 + "cake_0.png", (62, 46)),
    "3c_k3_receiver": (V2 + "display_wheel.png", None),
    "3c_k3_mirror_left": ("game_assets/ch4_2_v3_step3/c3_mirror_left.png", None),
    "3c_k3_mirror_right": ("game_assets/ch4_2_v3_step3/c3_mirror_left.png", None),
    "3c_k3_display": (V2 + "cage.png", None),
    "3c_k3_lock": (C43 + "star_lock.png", None),
    "3c_k3_moon": (C43 + "star_key.png", None),
    # The roof garden.
    "3c_k4_tank": (CH4 + "sugar_fountain.png", (60, 72)),
    "3c_k4_source": (C43 + "socket.png", None),
    "3c_k4_vine": (CH4 + "pinwheel.png", None),
    "3c_k4_leaf": (C43 + "lift.png", None),
    "3c_k4_gantry": (CH4 + "lantern_tower.png", (40, 124)),
    "3c_k4_basket": (C43 + "bucket.png", None),
    "3c_k4_planter_live": (V2 + "cake_1.png", None),
    "3c_k4_planter_dry": (V2 + "cake_0.png", None),
    "3c_k4_pipes": (C43 + "chain.png", (60, 8)),
    "3c_k4_valve": (C43 + "cog.png", None),
    "3c_k4_trellis": (V2 + "cage.png", None),
    "3c_k4_tap": (C43 + "lever.png", None),
    "3c_k4_bucket": (C43 + "bucket.png", None),
    "3c_k4_pulley": (C43 + "cog.png", None),
    "3c_k4_planter_lift": (C43 + "ledge_wide.png", None),
    "3c_k4_water_balloon": ("game_assets/ch4_2_v3c/k4_water_balloon.png", None),
    # The canal bridge.
    "3c_k5_bridge_left": ("game_assets/ch4_2_v3c/k5_bridge_left.png", None),
    "3c_k5_bridge_right": ("game_assets/ch4_2_v3c/k5_bridge_left.png", None),
    "3c_k5_bridge_post": (R2 + "post.png", (14, 32)),
    "3c_k5_boat": (CH4 + "caramel_box.png", None),
    "3c_k5_wheel_stand": (R2 + "post.png", (20, 60)),
    "3c_k5_waterwheel": (C43 + "big_gear.png", None),
    "3c_k5_sluice": (V2 + "cage.png", None),
    "3c_k5_handwheel": (C43 + "cog.png", None),
    "3c_k5_key": (C43 + "star_key.png", None),
    "3c_k5_gear": (C43 + "cog.png", None),
    "3c_k5_crane": (CH4 + "lantern_tower.png", (60, 124)),
    "3c_k5_cargo": (CH4 + "caramel_box.png", (64, 32)),
    "3d_k5_boat_open": (CH4 + "gum_fish.png", None),
    "3d_k5_canal_water": (R2 + "water.png", None),
}

# A standing top that starts switched off (the module switches it on).
OFF_TOP = {"enabled": False, "shapes": [{"position": [0, 0], "size": [4, 4], "one_way": True}]}

TITLES = ["Şişen Tenteler Pazarı", "Balon Tekerlekli Tramvay Avlusu", "Prizma Vitrinleri Pasajı",
          "Şeker Filizi Çatı Bostanı", "Kabarcık Kaldıran Kanal Köprüsü"]


def exists(path):
    return os.path.isfile(os.path.join(ROOT, "content", path))


def png_size(path):
    with open(os.path.join(ROOT, "content", path), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def own_path(key):
    for prefix, folder in FOLDERS.items():
        if key.startswith(prefix):
            return folder + key[len(prefix):] + ".png"
    raise KeyError(key)


def picture(key):
    """(path, scale, drawn size) of an art key: its own picture when drawn, else its stand-in."""
    path = own_path(key)
    if exists(path):
        w, h = png_size(path)
        return path, [REF, REF], (w * REF, h * REF)
    stand_in, size = STAND_INS[key]
    w, h = png_size(stand_in)
    if size is None:
        return stand_in, [REF, REF], (w * REF, h * REF)
    return stand_in, [size[0] / w, size[1] / h], size


class City:
    def __init__(self):
        self.d = {
            "format_version": 1, "stage_id": "4-2", "title": "Dozodov Ozez", "world_width": LENGTH,
            "regions": [], "background_sets": [], "player_start": [],
            "terrain": {"surface_y": GROUND, "material": {"renderer": "quay", "pieces": [
                "game_assets/ch4_2_v2/k1_step2c/quay_%d.png" % i for i in range(4)]}, "blocks": []},
            "checkpoints": [], "objects": [], "enemies": [], "record_order": [], "modules": ["gumdrop_city"],
            "mechanic_links": {"groups": [], "interactions": [], "gadgets": [], "disabled": [], "anchors": {}},
            "presentation": {"time_limit": 600, "hud_title": "Dozodov Ozez", "assets": {}},
            "extensions": {"gumdrop_city": {"dressing_log": []}},
        }
        self.grounds = []
        self.ids = {}
        self.candies = 0
        self.dressed = 5  # dressing ids count on from the five replaced pictures

    # --- Records -------------------------------------------------------------------------------------
    def obj(self, rid, key, x, y, top=-1, z=2, **extra):
        path, scale, (w, h) = picture(key)
        r = {"id": rid, "type": "prop", "art": path, "art_key": key, "x": round(x, 2), "y": round(y, 2), "z": z,
             "collision_top": top, "scale": [round(s, 6) for s in scale], "flip": False}
        r.update(extra)
        if rid in self.ids:
            raise ValueError("two records " + rid)
        self.ids[rid] = (r, w, h)
        self.d["objects"].append(r)
        return r

    def size(self, rid):
        _, w, h = self.ids[rid]
        return w, h

    def ground_part(self, rid, key, x, top=-1, **extra):
        _, _, (_, h) = picture(key)
        return self.obj(rid, key, x, GROUND - h, top, **extra)

    def base(self, rid):
        r = self.ids[rid][0]
        return r["x"], r["y"]

    def target(self, tid, owner, at, kind, arg=0):
        bx, by = self.base(owner)
        self.d["mechanic_links"]["interactions"].append(
            {"id": tid, "owner": owner, "offset": [round(at[0] - bx, 2), round(at[1] - by, 2)], "kind": kind, "arg": arg})

    def pickup(self, item):
        w, h = self.size(item)
        self.target(item, item, (self.base(item)[0] + w / 2, self.base(item)[1] + h / 2), "pickup")

    def gadget(self, gid, owner, at, kind):
        bx, by = self.base(owner)
        self.d["mechanic_links"]["gadgets"].append(
            {"id": gid, "owner": owner, "offset": [round(at[0] - bx, 2), round(at[1] - by, 2)], "kind": kind, "arg": 0})

    def group(self, gid, category, required, targets=(), gadgets=(), barriers=()):
        self.d["mechanic_links"]["groups"].append({"id": gid, "category": category, "counter": gid, "required": list(required),
                                                   "targets": list(targets), "gadgets": list(gadgets), "barriers": list(barriers)})

    def anchor(self, aid, owner, at):
        bx, by = self.base(owner)
        self.d["mechanic_links"]["anchors"][aid] = {"owner": owner, "offset": [round(at[0] - bx, 2), round(at[1] - by, 2)]}

    def sweet(self, x, y, variant=None):
        r = {"id": "candy_%d" % self.candies, "type": "pickup", "art": "assets/art/candy.png", "x": x, "y": y, "z": 4,
             "collision_top": -1, "scale": [REF, REF], "flip": False}
        if variant:
            r["candy_variant"] = variant
        self.candies += 1
        self.d["objects"].append(r)

    def note(self, x, y, *lines):
        self.d["objects"].append({"id": "note_%d_%d" % (x, y), "type": "note", "role": "note", "art": "", "text": "\n".join(lines),
                                  "x": x, "y": y, "z": 15, "collision_top": -1, "scale": [1, 1]})

    def lamp(self, k, x):
        path = LAYOUT + "lantern.png"
        w, h = png_size(path)
        r = {"id": "lamp_%d" % k, "type": "checkpoint", "art": path, "art_key": "checkpoint", "x": x, "y": GROUND - h * REF,
             "z": 2, "collision_top": -1, "scale": [REF, REF], "flip": False}
        self.d["checkpoints"].append(r)

    def crate(self, prefix, x, tiers=1):
        for i in range(tiers):
            self.obj("%s_%d_%d" % (prefix, x, i), "k1b_crate", x, 193 - 20 * i, 3)

    def gate(self, rid, key, x):
        """A gate of the arcade, the garden and the canal: its middle fifth blocks the way."""
        _, _, (w, h) = picture(key)
        path, scale, _ = picture(key)
        ratio = scale[1] / REF
        barrier = {"offset": [0, 0], "shapes": [{"position": [w / 2 / (scale[0] / REF), h / 2 / ratio],
                                                 "size": [w / 5 / (scale[0] / REF), h / ratio]}]}
        return self.ground_part(rid, key, x, barrier=barrier)

    # --- The floor -----------------------------------------------------------------------------------
    def floor(self):
        pits = [(400, 48), (880, 56), (1360, 64), (1840, 72)]
        widths = [48, 56, 64, 72]
        for e in (6, 8, 10, 12, 15, 16, 18, 20, 23, 24, 26, 28, 31, 32, 33, 34, 36, 38, 39):
            pits.append((480 * e - 80, widths[e % 4]))
        left = -128
        for x, w in pits + [(LENGTH + 128, 0)]:
            self.grounds.append((left, x))
            left = x + w
        for i, (a, b) in enumerate(self.grounds):
            self.d["terrain"]["blocks"].append({"id": "quay_%d" % i, "type": "ground", "art": "game_assets/ch4_2_v2/k1_step2c/quay_0.png",
                                                "x": a, "y": GROUND, "z": 0, "collision_top": -1, "scale": [REF, REF],
                                                "width": b - a, "height": 176})

    def floor_fit(self, x, w):
        for a, b in self.grounds:
            if a <= x < b:
                return max(a + 2, min(x, b - w - 2))
        for a, _ in self.grounds:
            if a > x:
                return a + 2
        return x

    # --- Regions -------------------------------------------------------------------------------------
    def regions(self):
        self.d["background_sets"].append({
            "id": "city", "renderer": "approved_city_1c",
            "layers": [{"speed": 0.05, "art": "game_assets/ch4_2_bg_step1/sky.png"},
                       {"speed": 0.25, "art": "game_assets/ch4_2_bg_step1/far.png"},
                       {"speed": 0.55, "panels": ["game_assets/ch4_2_bg_step1b/near_%s.png" % c for c in "abc"]}]})
        # The regional backgrounds of K2 to K5: three layers each over the city's sky.
        folder = "game_assets/ch4_2_region_bg_1b/"
        for k, far_y, near_y in ((2, 0, 45), (3, 32, 68), (4, 0, 24), (5, 10, 45)):
            entry = {"id": "k%d" % k, "renderer": "city_layers", "far_y": far_y, "near_y": near_y,
                     "layers": [{"speed": 0.05, "art": folder + "k%d_sky.png" % k}, {"speed": 0.25, "art": folder + "k%d_far.png" % k},
                                {"speed": 0.55, "art": folder + "k%d_near.png" % k}]}
            if k == 3:
                entry["glass_ceiling"] = True
            self.d["background_sets"].append(entry)
        for k, title in enumerate(TITLES):
            self.d["regions"].append({"start": ZONE * k, "end": ZONE * (k + 1), "background": "city" if k == 0 else "k%d" % (k + 1),
                                      "title": "K%d · %s" % (k + 1, title), "hud_title": title})
            self.d["player_start"].append({"x": ZONE * k + 100, "y": GROUND, "camera_x": ZONE * k})
            self.lamp(k, ZONE * k + 42)

    def tent(self, tid, x):
        _, _, (pw, _) = picture("k1b_pole")
        pole = picture("k1b_pole")
        parts = [{"art": pole[0], "offset": [off, -22], "scale": pole[1], "rotation_speed": 0}
                 for off in (-4, 184)]
        self.obj(tid, "k1b_awning", x, 150, 8, components=parts)
        self.obj(tid + "_bubble", "k1b_bubble", x + 78, 174, visible=False)
        self.gadget(tid, tid, (x + 100, 199), "awning")

    def market(self):
        """K1: the scale that balances 3 = 1 + 2, the hanging key and the mint chest, four awnings."""
        self.obj("market_a", "k1b_stall", 34, 126, 24)
        self.obj("wheel_stand", "k1b_wheel_stand", 69, 168)
        self.obj("wheel", "k1b_wheel", 53, 147)
        self.crate("market_crate", 181)
        self.crate("market_crate", 218, 2)
        self.tent("tent_entry", 268)
        self.obj("entry_terrace", "k1b_terrace", 497, 116, 2)
        self.obj("entry_hopper", "k1b_hopper", 499, 73)
        self.obj("entry_jar", "k1b_jar", 602, 76)
        self.obj("entry_sign", "k1b_sign", 158, 174)
        self.note(251, 87, "B/J basılı: balonu tentenin altına gönder", "Kumaşa in → satış masasına sıçra")
        self.crate("market_crate", 631)
        self.tent("tent1", 670)
        self.sweet(802, 93)
        # The scale.
        self.obj("scale_base", "k1b_scale_body", 1114, 102)
        self.obj("beam", "k1b_scale_beam", 1050, 108)
        self.obj("pan0", "k1b_scale_pan", 1024, 120, 49)
        self.obj("pan1", "k1b_scale_pan", 1176, 120, 49)
        self.obj("caramel", "k1b_caramel", 1040, 146)
        self.obj("sugar1", "k1b_sugar", 1185, 153)
        self.obj("weight", "k1b_sugar", 980, 177, carryable=True)
        self.pickup("weight")
        self.target("pan0", "pan0", (1054, 178), "pan", 0)
        self.target("pan1", "pan1", (1206, 178), "pan", 1)
        self.crate("market_crate", 976)
        self.crate("market_crate", 1136)
        self.obj("scale_frame", "k1b_gate_frame", 1260, 94)
        shutter = self.obj("scale_gate", "k1b_shutter", 1274, 144, clip_size=[74, 80],
                           barrier={"offset": [0, 0], "shapes": [{"position": [37, 40], "size": [74, 80]}]})
        del shutter
        self.note(1022, 64, "3 karamel = 1 + 2 şeker", "E: al / kefeye bırak")
        self.group("scale", "puzzle", ["beam", "pan0", "pan1", "caramel", "sugar1", "weight", "scale_gate"],
                   targets=["weight", "pan0", "pan1"], barriers=["scale_gate"])
        self.obj("rest_stall", "k1b_stall", 1510, 126, 24)
        self.crate("market_crate", 1660)
        self.obj("rest_jar", "k1b_jar", 1701, 182)
        # The key up on its post, the chest further on.
        self.crate("market_crate", 2090)
        self.crate("market_crate", 2128, 2)
        self.tent("tent_key", 2166)
        self.obj("key_terrace", "k1b_terrace", 2367, 116, 2)
        self.obj("key_post", "k1b_key_post", 2390, 24)
        self.obj("key", "k1b_key", 2443, 82)
        self.note(2140, 61, "Asılı altın anahtar → ileride naneli sandık")
        self.obj("chest", "k1b_chest", 2690, 176, 5, chest=True, links=["key"])
        self.obj("chest_sign", "k1b_sign", 2630, 174)
        self.note(2660, 145, "E: anahtarla aç")
        self.group("chest", "puzzle", ["key", "chest"], targets=["chest"])
        self.crate("market_crate", 3060)
        self.crate("market_crate", 3098, 2)
        self.obj("market_b", "k1b_terrace", 3140, 116, 2)
        self.obj("jar_fall", "k1b_hopper", 3142, 73)
        self.tent("tent_practice", 3300)
        self.obj("last_stall", "k1b_stall", 3550, 126, 24)
        self.crate("market_crate", 3690)
        self.obj("last_jar", "k1b_jar", 3730, 182)
        self.group("awning", "balloon", ["tent_entry", "tent1", "tent_key", "tent_practice"],
                   gadgets=["tent_entry", "tent1", "tent_key", "tent_practice"])
        # The market's ropes, candy hoppers and pan labels.
        self.anchor("a27", "entry_sign", (266, 147))
        self.anchor("a28", "entry_sign", (284, 148))
        self.anchor("a29", "scale_frame", (1311, 125))
        self.anchor("a30", "scale_frame", (1311, 125))
        self.anchor("a31", "scale_frame", (1311, 144))
        self.anchor("a33", "key_post", (2454, 80))
        self.anchor("a34", "key_post", (2454, 84))
        self.anchor("a35", "entry_hopper", (502, 108))
        self.anchor("a36", "jar_fall", (3145, 108))
        self.anchor("a37", "scale_base", (1036, 145))
        self.anchor("a38", "scale_base", (1184, 145))
        # Lanterns and bunting.
        for x in (12, 940, 1428, 1918, 2610, 3504):
            self.obj("lantern_%d" % x, "k1b_lantern", x, 110)
        self.obj("entry_flags", "k1b_bunting", 27, 145, z=0)
        for x in (1450, 2880, 3440):
            self.obj("flags_%d" % x, "k1b_bunting", x + 12, 143, z=0)
            self.obj("flagpost_l_%d" % x, "k1b_pole", x, 128)
            self.obj("flagpost_r_%d" % x, "k1b_pole", x + 244, 128)

    def tram_yard(self):
        """K2: the balloon wheel pushes the tram; the switch sends it through; the battery lifts the elevator."""
        self.ground_part("fan_frame", "3c_k2_fan_stand", 3996)
        self.obj("fan", "3c_k2_fan", 4011, 117)
        self.ground_part("bell_mast", "3c_k2_mast", 4310)
        self.obj("bell", "3c_k2_bell", 4364, 101)
        self.target("bell", "bell", (4358, 205), "recall_tram")
        self.crate("step3c", 4314)
        self.ground_part("entry_landing", "3c_k2_landing", 4350, 13)
        self.obj("tram", "3c_k2_tram", 4420, 116, 24)
        self.obj("tram_wheel", "3c_k2_balloon_wheel", 4432, 182, 2, visible=False, body=OFF_TOP)
        self.gadget("tram", "tram_wheel", (4453, 204), "wheel")
        self.group("tram", "balloon", ["tram", "tram_wheel"], gadgets=["tram"])
        self.ground_part("buffer", "3c_k2_buffer", 4770, 4)
        self.ground_part("switch", "3c_k2_switch", 4900)
        self.target("switch", "switch", (4924, 203), "switch")
        self.group("switch", "puzzle", ["tram", "switch"], targets=["switch", "bell"])
        self.obj("rail_fork", "3c_k2_rail", 4840, 208, rotation=0.09)
        self.ground_part("upper_rail", "3c_k2_rail_bridge", 5480, 24)
        self.crate("step3c", 5398)
        self.ground_part("rail_landing", "3c_k2_landing", 5434, 3)
        self.crate("step3c", 5890)
        self.ground_part("battery_stall", "3c_k2_landing", 5930, 3)
        stall_top = self.base("battery_stall")[1] + 3
        bw, bh = picture("3c_k2_battery")[2]
        self.obj("battery", "3c_k2_battery", 5955, stall_top - bh, carryable=True)
        self.pickup("battery")
        self.ground_part("lift_frame", "3c_k2_lift_frame", 6496)
        self.ground_part("battery_socket", "3c_k2_socket", 6400)
        self.target("battery_socket", "battery_socket", (6421, 203), "battery_socket")
        self.obj("blue_cable", "3c_k2_cable", 6434, 181, z=1)
        self.obj("elevator", "3c_k2_elevator", 6510, 200, 2)
        self.group("battery", "puzzle", ["battery", "battery_socket", "elevator"], targets=["battery", "battery_socket"])
        self.sweet(6552, 98)
        self.ground_part("station_upper", "3c_k2_rail_bridge", 6640, 24)
        self.crate("step3c", 6960)
        self.ground_part("station_landing", "3c_k2_landing", 7000, 3)
        self.sweet(7040, 146)
        self.ground_part("exit_mast", "3c_k2_mast", 7360)
        self.ground_part("line_mast", "3c_k2_mast", 5390)
        self.note(4370, 62, "B/J: eksik tekerleği şişir", "Balona zıpla → vagon ilerler · E: zil ile çağır")
        self.note(4835, 139, "E: makası GEÇİŞ hattına çevir", "Sonra vagona dön")
        self.note(5860, 109, "E: pili al · ileride boş çerçeveye taşı")
        self.note(6380, 112, "Pili tak → sahanlığa bin", "E: asansörü tekrar çağır")
        # The tram cable, the switch sign and the elevator rope.
        self.anchor("a0", "tram", (4450, 160))
        self.anchor("a1", "bell_mast", (4380, 116))
        self.anchor("a2", "line_mast", (5440, 116))
        self.anchor("a3", "bell_mast", (4380, 101))
        self.anchor("a4", "bell_mast", (4380, 116))
        self.anchor("a5", "line_mast", (5440, 101))
        self.anchor("a6", "line_mast", (5440, 116))
        self.anchor("a7", "switch", (4900, 200))
        self.anchor("a8", "switch", (4900, 166))
        self.anchor("a9", "lift_frame", (6550, 160))
        self.anchor("a10", "lift_frame", (6552, 86))

    def stand(self, rid, x, height):
        if height < 10:
            return
        path, scale, (w, h) = picture("3c_k3_pedestal")
        self.obj(rid, "3c_k3_pedestal", x, GROUND - height, z=1)
        self.ids[rid][0]["scale"] = [scale[0], round(scale[1] * height / h, 6)]

    def arcade(self):
        """K3: the prism balloon lights crystal steps; two mirrors bring the light to the receiver; the crescent."""
        self.ground_part("prism_arch", "3c_k3_arch", 7830)
        self.obj("prism", "3c_k3_prism", 7900, 112)
        self.obj("prism_balloon", "3c_k3_prism_balloon", 7918, 174, visible=False)
        self.gadget("prism", "prism", (7924, 202), "prism")
        for i in range(3):
            x, y = 7970 + 60 * i, 194 - 30 * i
            self.obj("crystal%d" % i, "3c_k3_crystal", x, y, 3, body=OFF_TOP)
            self.stand("crystal_support%d" % i, x + 9, 224 - (y + 24))
        self.ground_part("cakes", "3c_k3_cakes", 8390, 28)
        self.crate("step3c", 8314)
        self.crate("step3c", 8352, 2)
        # The light: emitter (8620, 160), mirrors (8702, 160) and (8789, 120), receiver (8904, 120).
        self.obj("light_emitter", "3c_k3_receiver", 8594, 130)
        self.stand("emitter_support", 8600, 12)
        self.obj("mirror0", "3c_k3_mirror_left", 8673, 132)
        self.target("mirror0", "mirror0", (8702, 203), "mirror", 0)
        self.obj("mirror1", "3c_k3_mirror_right", 8760, 92)
        self.stand("mirror_support", 8769, 40)
        self.target("mirror1", "mirror1", (8789, 162), "mirror", 1)
        self.crate("step3c", 8730)
        self.crate("step3c", 8798, 2)
        self.obj("receiver", "3c_k3_receiver", 8878, 94)
        self.stand("receiver_support", 8883, 48)
        self.gate("mirror_gate", "3c_k3_display", 9020)
        self.group("mirrors", "puzzle", ["light_emitter", "mirror0", "mirror1", "receiver", "mirror_gate"],
                   targets=["mirror0", "mirror1"], barriers=["mirror_gate"])
        # The crescent.
        self.ground_part("moon_stand", "3c_k3_lock", 9790, 13)
        self.crate("step3c", 9752)
        stand_top = self.base("moon_stand")[1] + 13
        self.obj("moon", "3c_k3_moon", 9830, stand_top - picture("3c_k3_moon")[2][1], carryable=True)
        self.pickup("moon")
        self.ground_part("shape_socket", "3c_k3_lock", 10310, 3)
        self.target("shape_socket", "shape_socket", (10361, 198), "shape")
        self.gate("shape_gate", "3c_k3_display", 10470)
        self.group("shape", "puzzle", ["moon", "shape_socket", "shape_gate"], targets=["moon", "shape_socket"],
                   barriers=["shape_gate"])
        self.ground_part("prism_arch2", "3c_k3_arch", 10740)
        self.obj("prism2", "3c_k3_prism", 10808, 112)
        self.gadget("prism2", "prism2", (10830, 202), "prism")
        self.obj("bonus_crystal", "3c_k3_crystal", 10890, 177, 3, body=OFF_TOP)
        self.stand("bonus_support", 10900, 20)
        self.group("prism", "balloon", ["prism", "prism_balloon", "crystal0", "crystal1", "crystal2"], gadgets=["prism", "prism2"])
        self.ground_part("exit_display", "3c_k3_display", 11260, 24)
        self.crate("step3c", 11140)
        self.crate("step3c", 11178, 2)
        self.ground_part("display_step", "3c_k3_lock", 11216, 3)
        self.note(7790, 39, "B/J: prizma balonu", "Kırılan ışık → kristal basamak")
        self.note(8600, 64, "E: iki aynayı hizala", "Kehribar alıcı ışık bekliyor")
        self.note(10288, 117, "★ yerinde · ☾ boş", "E: mavi hilali kilide yerleştir")
        self.anchor("a11", "mirror1", (8780, 160))
        self.anchor("a12", "prism", (7920, 160))
        self.anchor("a13", "prism", (7922, 184))
        self.anchor("a14", "prism", (7942, 198))
        self.anchor("a15", "prism", (7942, 198))
        self.anchor("a16", "prism", (8000, 197))
        self.anchor("a17", "shape_socket", (10350, 190))

    def garden(self):
        """K4: water for the sprout, the valve for the dry planter, the tap that lifts the planter."""
        self.ground_part("tank", "3c_k4_tank", 11680)
        self.ground_part("source", "3c_k4_source", 11790)
        self.gadget("water_source", "source", (11816, 203), "water")
        self.obj("vine", "3c_k4_vine", 11900, 82)
        self.target("vine", "vine", (11920, 207), "vine")
        for i in range(3):
            self.obj("leaf%d" % i, "3c_k4_leaf", 11903 + 40 * i, 196 - 30 * i, 3, visible=False, body=OFF_TOP)
        self.group("vine", "balloon", ["source", "vine", "leaf0", "leaf1", "leaf2"], targets=["vine"], gadgets=["water_source"])
        self.ground_part("basket_frame", "3c_k4_gantry", 12160)
        self.obj("basket", "3c_k4_basket", 12260, 100, z=3)
        self.ground_part("basket_planter", "3c_k4_planter_live", 12350, 31)
        self.ground_part("irrigation_tank", "3c_k4_tank", 12590)
        self.obj("irrigation_pipes", "3c_k4_pipes", 12660, 142)
        self.obj("valve", "3c_k4_valve", 12676, 182)
        self.target("valve", "valve", (12696, 204), "valve")
        self.ground_part("dry_planter", "3c_k4_planter_dry", 12800, 17)
        self.ground_part("wrong_planter", "3c_k4_planter_live", 12500, 31)
        self.gate("vine_gate", "3c_k4_trellis", 12940)
        self.group("irrigation", "puzzle", ["valve", "dry_planter", "vine_gate"], targets=["valve"], barriers=["vine_gate"])
        self.crate("step3c", 13530)
        self.crate("step3c", 13568, 2)
        self.ground_part("tap_stand", "3c_k4_tank", 13606, 18)
        self.ground_part("tap_step", "3c_k4_planter_live", 13588, 31)
        self.obj("tap_spout", "3c_k4_tap", 13670, 100)
        self.target("tap", "tap_spout", (13670, 133), "tap")
        self.obj("bucket", "3c_k4_bucket", 13704, 112, z=3)
        self.ground_part("counter_frame", "3c_k4_gantry", 13692)
        self.obj("counter_pulley", "3c_k4_pulley", 13795, 59)
        self.obj("planter_lift", "3c_k4_planter_lift", 13830, 166, 26)
        self.group("bucket", "puzzle", ["tap_spout", "bucket", "planter_lift"], targets=["tap"])
        self.ground_part("lift_destination", "3c_k4_planter_live", 14045, 31)
        self.ground_part("garden_practice", "3c_k4_vine", 14650)
        self.crate("step3c", 14608)
        self.ground_part("garden_step", "3c_k4_planter_live", 14760, 31)
        self.sweet(14790, 135)
        self.note(11670, 67, "B/J: su balonu doldur", "E: filize dök → yapraklara tırman")
        self.note(12580, 74, "E: iki kollu boruyu sağa çevir", "Solmuş saksı canlanınca kapı açılır")
        self.note(13520, 50, "E: musluğu aç", "Kova ağırlaşır, saksı yükselir")
        self.anchor("a18", "basket_frame", (12280, 120))
        self.anchor("a19", "basket_frame", (12288, 65))
        self.anchor("a20", "counter_frame", (13800, 150))
        self.anchor("a21", "counter_frame", (13728, 67))
        self.anchor("a22", "counter_frame", (13872, 67))
        self.anchor("a23", "dry_planter", (12800, 180))

    def canal(self):
        """K5: two balloons lay the drawbridge flat; the water level floats the sluice key; the mint gear."""
        bw, bh = picture("3c_k5_bridge_left")[2]
        deck_l = [[1, bh - 9], [bw - 1, 2], [bw - 1, 8], [1, bh - 3]]
        deck_r = [[1, 2], [bw - 1, bh - 9], [bw - 1, bh - 3], [1, 8]]
        for rid, key, x, deck in (("bridge_left", "3c_k5_bridge_left", 15688, deck_l), ("bridge_right", "3c_k5_bridge_right", 15788, deck_r)):
            self.obj(rid, key, x, 171, 0, body={"offset": [0, 0], "shapes": [{"polygon": deck, "one_way": True}]})
        for rid, x in (("bridge_pier_l", 15682), ("bridge_pier_r", 15862)):
            self.obj(rid, "3c_k5_bridge_post", x, 192, z=1)
        self.gadget("bridge", "bridge_left", (15720, 208), "bridge")
        self.obj("bridge_b1", "3c_k2_balloon_wheel", 15720, 220, visible=False)
        self.obj("bridge_b2", "3c_k2_balloon_wheel", 15754, 212, visible=False)
        self.group("bridge", "balloon", ["bridge_left", "bridge_b1", "bridge_b2"], gadgets=["bridge"])
        self.obj("boat", "3c_k5_boat", 16010, 136, z=-1)
        self.ground_part("waterwheel_stand", "3c_k5_wheel_stand", 16212)
        self.obj("waterwheel", "3c_k5_waterwheel", 16203, 131)
        self.ground_part("sluice_cage", "3c_k5_sluice", 16600)
        self.obj("sluice_wheel", "3c_k5_handwheel", 16546, 178)
        self.target("sluice_wheel", "sluice_wheel", (16569, 202), "sluice")
        self.obj("sluice_key", "3c_k5_key", 16638, 240)
        self.gate("sluice_gate", "3c_k5_sluice", 17060)
        self.target("sluice_gate", "sluice_gate", (17040, 208), "sluice_gate")
        self.group("sluice", "puzzle", ["sluice_wheel", "sluice_key", "sluice_gate"], targets=["sluice_wheel", "sluice_gate"],
                   barriers=["sluice_gate"])
        self.ground_part("gear", "3c_k5_gear", 17430, carryable=True)
        self.pickup("gear")
        self.crate("step3c", 17824)
        self.crate("step3c", 17862, 2)
        self.ground_part("crane", "3c_k5_crane", 17905)
        self.target("gear_socket", "crane", (17960, 173), "gear_socket")
        self.obj("cargo", "3c_k5_cargo", 18048, 176, 3)
        self.group("gear", "puzzle", ["gear", "crane", "cargo"], targets=["gear", "gear_socket"])
        self.ground_part("cargo_practice", "3c_k5_cargo", 18680, 3)
        self.crate("step3c", 18642)
        self.note(15560, 103, "B/J: iki kaldırma balonu", "Arada bırak, yeniden bas")
        self.note(16480, 80, "E: suyu 1 / 2 / 3 yap", "Anahtar orta açıklığa yüzmeli")
        self.note(17790, 53, "E: nane dişlisini boş yuvaya tak", "Hareketli kargoya bin → ödül")
        self.anchor("a24", "sluice_cage", (16650, 210))
        self.anchor("a25", "crane", (18040, 160))
        self.anchor("a26", "crane", (18083, 135))

    # --- Breathing spaces, candies and dressing -------------------------------------------------------
    def breathing(self):
        for e in range(40):
            x = 480 * e
            for dx in (80, 112, 144):
                self.sweet(x + dx, round(190 - 20 * math.sin((dx - 80) / 64 * math.pi), 2))
        for x, y in ((1285, 150), (2730, 164), (6553, 104), (8075, 104), (10440, 150), (12008, 104), (14100, 108), (18200, 110),
                     (5540, 98), (9270, 54), (12290, 80), (13870, 86), (18100, 100)):
            self.sweet(x, y)
        self.ground_part("waiting_landing", "3c_k2_landing", 5710, 3)
        self.ground_part("gallery_showcase", "3c_k3_display", 9260, 24)
        self.crate("step3c", 9160)
        self.crate("step3c", 9198, 2)
        self.ground_part("gallery_low", "3c_k3_lock", 9236, 3)
        self.ground_part("garden_breath", "3c_k4_planter_live", 13230, 31)
        self.ground_part("canal_cargo_low", "3c_k5_cargo", 18380, 3)
        self.crate("step3c", 18342)

    def dress(self, group, name, x, top=-1, foot=GROUND):
        key = name if name.startswith("3c_") else "3d_" + name
        if not exists(own_path(key)) and key not in STAND_INS:
            self.dressed += 1  # drawn later; the row is written once its picture is in content/
            return
        _, _, (w, h) = picture(key)
        if foot == GROUND:
            x = self.floor_fit(x, w)
        log = self.d["extensions"]["gumdrop_city"]["dressing_log"]
        rid = "d_%d" % self.dressed
        self.dressed += 1
        r = self.obj(rid, key, x, foot - h, top, z=2 if top >= 0 else -1)
        if top < 0:
            r["tint"] = [0.89, 0.85, 0.91, 0.94]
        log.append({"id": rid, "group": group, "art": key, "x": round(x, 2), "foot": foot, "screen": int(x // 480) + 1,
                    "top": top, "role": "playable" if top >= 0 else "decor"})

    def dressing(self):
        log = self.d["extensions"]["gumdrop_city"]["dressing_log"]
        # Five replaced pictures keep their slots in the log (their pictures come with the dressing).
        for rid, name, x, top in (("prism_arch2", "k3_portal", 10740, -1), ("gallery_showcase", "k3_showcase_round", 9260, 24),
                                  ("exit_display", "k3_showcase_low", 11260, 8), ("basket_frame", "k4_trellis_fan", 12228, -1),
                                  ("garden_practice", "k4_workbench", 14650, 32)):
            key = "3d_" + name
            if exists(own_path(key)):
                r, _, _ = self.ids.pop(rid)
                self.d["objects"].remove(r)
                _, _, (_, h) = picture(key)
                self.obj(rid, key, x, GROUND - h, top)
            log.append({"id": rid, "group": "unique_replacement_" + rid, "art": key, "x": x, "foot": GROUND,
                        "screen": int(x // 480) + 1, "top": top, "role": "replacement"})
        for group, entries in DRESSING:
            for entry in entries:
                name, x = entry[0], entry[1]
                extra = entry[2] if len(entry) > 2 else {}
                self.dress(group, name, x, extra.get("top", -1), extra.get("foot", GROUND))

    def scenery(self):
        """The region scenery behind the world: canopies, posts and piers of K2, a threshold at each region's start."""
        scenery = [("k2_platform_canopy", 4048), ("k2_cable_posts", 4704), ("k2_rail_pier", 5490), ("k2_fan_tower", 6080),
                  ("k2_ticket_annex", 7110), ("threshold_arcade", 7710), ("threshold_roofdoor", 11535),
                  ("threshold_canal_path", 15475)]
        for n, (name, x) in enumerate(scenery):
            key = "1B_" + name
            if not exists(own_path(key)):
                continue
            _, _, (w, h) = picture(key)
            x = self.floor_fit(x, w)
            self.obj("1B_%d" % n, key, x, GROUND - h, z=-1, tint=[0.82, 0.79, 0.86, 1])
        if exists(own_path("3d_k2_timetable")):
            self.obj("1B_stop_sign", "3d_k2_timetable", 4092, 112, z=-1, tint=[0.82, 0.79, 0.86, 1],
                     label={"text": "TRAMVAY →", "position": [2, 35], "font_size": 6, "color": "3c294a", "scale": [4, 4]})

    def finish(self):
        path = "game_assets/ch4_3/objects/finish_arch.png"
        w, h = png_size(path)
        self.d["objects"].append({"id": "finish_gate", "type": "gate", "art": path, "art_key": "gate", "x": LENGTH - 60,
                                  "y": GROUND - h * REF, "z": 3, "collision_top": -1, "scale": [REF, REF], "flip": False,
                                  "role": "finish"})
        assets = {"bubble": "assets/art/bubble.png", "chest_open": picture("k1b_chest_open")[0],
                  "checkpoint_effect": LAYOUT + "checkpoint_effect.png"}
        # Keys the module asks for whose own pictures are still stand-ins.
        for key in ("k1b_rope", "k1b_candy", "3c_k3_moon", "3c_k4_planter_live", "3c_k4_planter_dry", "3c_k4_water_balloon",
                    "3c_k5_gear", "3d_k5_canal_water"):
            if not exists(own_path(key)):
                assets[key] = picture(key)[0]
        if not exists(own_path("3d_k5_canal_water")):
            assets["3c_k5_water"] = picture("3d_k5_canal_water")[0]
        self.d["presentation"]["assets"] = assets

    def build(self):
        self.floor()
        self.regions()
        self.market()
        self.tram_yard()
        self.arcade()
        self.garden()
        self.canal()
        self.breathing()
        self.dressing()
        self.scenery()
        self.finish()
        self.d["record_order"] = [r["id"] for r in self.d["objects"]]
        return self.d


# The composed screens of K2 to K5: (group, [(art name, x, {top, foot}), ...]).
DRESSING = [
    ("K2_E09_arrival", [("k2_ticket", 3850), ("k2_flower_cart", 4140), ("k2_timetable", 4260)]),
    ("K2_E10_departure", [("k2_luggage", 4290), ("k2_bench", 4605), ("k2_signal", 4680)]),
    ("K2_E11_switchyard", [("k2_clock", 4990), ("k2_bench", 5090), ("k2_flower_cart", 5200)]),
    ("K2_E12_overpass", [("k2_ticket", 5300), ("k2_luggage", 5620), ("k2_signal", 5740)]),
    ("K2_E13_parcels", [("k2_clock", 5790), ("k2_flower_cart", 6030), ("k2_luggage", 6180, {"top": 18}), ("k2_timetable", 6230)]),
    ("K2_E14_lift", [("k2_bench", 6280, {"top": 20}), ("k2_signal", 6620)]),
    ("K2_E15_waiting", [("k2_ticket", 6860), ("k2_perron", 6840, {"top": 6}), ("k2_luggage", 7044)]),
    ("K2_E16_terminal", [("k2_perron", 7230, {"top": 6}), ("k2_bench", 7440), ("k2_luggage", 7488), ("k2_timetable", 7550)]),
    ("K3_E17_prism_entry", [("k3_column", 7690), ("k3_cake_table", 7740)]),
    ("K3_E18_patisserie", [("k3_showcase_round", 8170), ("k3_cake_table", 8290, {"top": 34}), ("k3_column", 8500)]),
    ("K3_E19_mirrors", [("k3_column", 8640), ("k3_showcase_low", 8918), ("k3_column", 9080)]),
    ("K3_E20_macarons", [("k3_cake_table", 9140), ("k3_showcase_low", 9390, {"top": 8}), ("k3_column", 9540)]),
    ("K3_E21_moon_counter", [("k3_column", 9620), ("k3_showcase_round", 9660), ("k3_cake_table", 9920, {"top": 34}),
                             ("k3_jewel_stand", 10030, {"top": 4})]),
    ("K3_E22_crystal_salon", [("k3_column", 10080), ("k3_column", 10240), ("k3_ribbon", 10101, {"foot": 92}),
                              ("k3_chandelier", 10135, {"foot": 172}), ("k3_showcase_low", 10090)]),
    ("K3_E23_jewel_portal", [("k3_showcase_round", 10580), ("k3_jewel_stand", 10940, {"top": 4})]),
    ("K3_E24_checkout", [("k3_cake_table", 11060), ("k3_column", 11430), ("k3_jewel_stand", 11480, {"top": 4})]),
    ("K4_E25_water_source", [("k4_seed_sacks", 11530), ("k4_herb_bed", 11580), ("k4_fence", 11810)]),
    ("K4_E26_harvest", [("k4_seed_sacks", 11990, {"top": 20}), ("k4_workbench", 12030, {"top": 32}), ("k4_berry_rack", 12010),
                        ("k4_cistern", 12160)]),
    ("K4_E27_irrigation", [("k4_fence", 12480), ("k4_seed_sacks", 12870)]),
    ("K4_E28_nursery", [("k4_herb_bed", 13020, {"top": 36}), ("k4_berry_rack", 13120), ("k4_seed_sacks", 13340, {"top": 20}),
                        ("k4_workbench", 13390, {"top": 32}), ("k4_fence", 12980)]),
    ("K4_E29_counterweight", [("k4_cistern", 13460), ("k4_seed_sacks", 13448)]),
    ("K4_E30_seed_market", [("k4_berry_rack", 13945), ("k4_herb_bed", 14155, {"top": 36}), ("k4_fence", 14230),
                            ("k4_workbench", 14280, {"top": 32})]),
    ("K4_E31_waterworks", [("k4_cistern", 14440), ("k4_pipe_run", 14560), ("k4_seed_sacks", 14578, {"top": 20})]),
    ("K4_E32_roof_exit", [("k4_workbench", 14900, {"top": 32}), ("k4_berry_rack", 15050), ("k4_seed_sacks", 15180, {"top": 20}),
                          ("k4_herb_bed", 15200), ("k4_fence", 14880), ("k4_pipe_run", 15190)]),
    ("K5_E33_bridge_bank", [("k5_quay_rail", 15390), ("k5_pier", 15410, {"top": 14}), ("3c_k5_cargo", 15585, {"top": 3}),
                            ("k5_mooring", 15610)]),
    ("K5_E34_watermill", [("k5_waterplants", 15875, {"foot": 203}), ("k5_pier", 15860, {"top": 14}),
                          ("k5_mooring", 15905, {"foot": 175}), ("k5_pier", 16160, {"top": 14, "foot": 223.99}),
                          ("k5_waterfall", 16210, {"foot": 290})]),
    ("K5_E35_sluice_pool", [("3c_k5_cargo", 16320, {"top": 3}), ("k5_barrels", 16350), ("k5_quay_rail", 16370),
                            ("k5_boat_open", 16710, {"foot": 208}), ("k5_waterplants", 16470, {"foot": 200})]),
    ("K5_E36_moorings", [("k5_pier", 16830, {"top": 14}), ("k5_mooring", 16850, {"foot": 175}), ("k5_boat_open", 16940, {"foot": 206}),
                         ("k5_quay_rail", 17190), ("k5_barrels", 17200)]),
    ("K5_E37_cargo_queue", [("k5_barrels", 17320), ("k5_mooring", 17500), ("k5_boat_open", 17520, {"foot": 208}),
                            ("k5_waterplants", 17680, {"foot": 201})]),
    ("K5_E38_crane_quay", [("k5_pier", 17770, {"top": 14}), ("k5_quay_rail", 18224)]),
    ("K5_E39_docks", [("k5_barrels", 18270), ("k5_boat_open", 18470, {"foot": 206}), ("k5_mooring", 18450),
                      ("k5_waterplants", 18560, {"foot": 202}), ("k5_pier", 18500, {"top": 14})]),
    ("K5_E40_exit_quay", [("k5_quay_rail", 18750), ("k5_pier", 18820, {"top": 14}), ("k5_barrels", 18900, {"foot": 175}),
                          ("k5_mooring", 19010), ("k5_waterplants", 19040, {"foot": 201})]),
]


def document():
    return City().build()


def text():
    return json.dumps(document(), ensure_ascii=False, indent=1) + "\n"


if __name__ == "__main__":
    path = os.path.join(ROOT, OUT)
    if "--check" in sys.argv[1:]:
        # The packaged document must be exactly what the plan writes (a test runs this).
        with open(path, encoding="utf-8") as f:
            same = f.read() == text()
        print("4-2 document %s" % ("matches its plan" if same else "differs from its plan: run make_city.py"))
        sys.exit(0 if same else 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text())
