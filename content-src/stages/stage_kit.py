"""Helpers for writing layout documents: a stage is built by calls that add ground, props, lamps,
candies, enemies, interaction targets, gadgets, puzzles and ropes, then written as one JSON
document in the layout format (the same keys the fixture documents of tests/fixtures/layouts use).

Coordinates are stage units, the ground line is y 224; props are placed by their top-left corner
from their drawn size (the picture's size at the reference scale 0.25, times `scale` / 0.25)."""
import json
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUND = 224
TILE_DEPTH = 90  # stage units of a ground tile's picture


def png_size(path):
    with open(os.path.join(ROOT, "content", path), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Stage:
    def __init__(self, stage_id, title, width, module, table, time_limit=300):
        self.id, self.title, self.width = stage_id, title, width
        self.module, self.table = module, table
        self.time_limit = time_limit
        self.regions, self.starts, self.sets = [], [], []
        self.blocks, self.checkpoints, self.objects, self.enemies = [], [], [], []
        self.groups, self.interactions, self.gadgets = [], [], []
        self.puzzles, self.ropes, self.assets = [], [], {}
        self.candy_n = 0

    # --- Regions and backgrounds ---
    def background(self, set_id, folder):
        self.sets.append({"id": set_id, "renderer": "city_layers", "far_y": -20, "near_y": 60, "pixel_art": False,
                          "layers": [{"speed": 0.05, "art": folder + "/sky.png"}, {"speed": 0.25, "art": folder + "/far.png"},
                                     {"speed": 0.6, "art": folder + "/near.png"}]})

    def region(self, start, end, background, title, spawn_x, spawn_y=GROUND):
        self.regions.append({"start": start, "end": end, "background": background, "title": title})
        self.starts.append({"x": spawn_x, "y": spawn_y, "camera_x": start})

    # --- Records ---
    def ground(self, x, y, width, art, gap=False):
        r = {"id": "ground_%d" % len(self.blocks), "type": "ground", "art": art, "x": x, "y": y, "z": 2,
             "collision_top": -1, "scale": [0.25, 0.25], "width": width, "height": 314 - y}
        if gap:
            # A gap is no solid; left undrawn it shows as the pit it is.
            r["role"] = "gap"
            r["visible"] = False
        self.blocks.append(r)
        # A tile is drawn 90 deep: a raised ground gets the tile's depths below it.
        below = y + TILE_DEPTH
        while not gap and below < 314:
            deep = art.replace(".png", "_deep.png")
            self.blocks.append(dict(r, id="ground_%d" % len(self.blocks), y=below, height=314 - below, art=deep))
            below += TILE_DEPTH

    def size(self, art, scale=0.25):
        w, h = png_size(art)
        return w * scale, h * scale

    def prop(self, pid, art, x, foot_y=GROUND, scale=0.25, z=3, **extra):
        """A prop standing with its bottom on foot_y, its left edge at x; returns its (x, y, w, h)."""
        w, h = self.size(art, scale)
        y = foot_y - h
        r = {"id": pid, "type": "prop", "art": art, "x": x, "y": y, "z": z, "collision_top": -1,
             "scale": [scale, scale], "flip": False}
        r.update(extra)
        self.objects.append(r)
        return x, y, w, h

    def lamp(self, lid, x, foot_y=GROUND):
        art = "assets/art/layout/lantern.png"
        w, h = self.size(art, 0.2)
        self.checkpoints.append({"id": lid, "type": "checkpoint", "art": art, "x": x, "y": foot_y - h, "z": 2,
                                 "collision_top": -1, "scale": [0.2, 0.2], "flip": False})

    def candy(self, x, y, variant="pink"):
        self.candy_n += 1
        self.objects.append({"id": "candy_%d" % self.candy_n, "type": "pickup", "art": "assets/art/candy.png", "x": x,
                             "y": y, "z": 4, "collision_top": -1, "scale": [0.25, 0.25], "flip": False,
                             "candy_variant": variant})

    def candy_row(self, x0, x1, y, step=24, variant="pink"):
        x = x0
        while x <= x1:
            self.candy(x, y, variant)
            x += step

    def candy_arc(self, x0, x1, y, height, n=5, variant="lemon"):
        for i in range(n):
            t = i / (n - 1)
            self.candy(x0 + (x1 - x0) * t, y - height * 4 * t * (1 - t), variant)

    def enemy(self, eid, kind, x, mode="fixed", span=30, foot_y=GROUND, **extra):
        frames = ["game_assets/enemies/city/%s_%d.png" % (kind, k) for k in range(1, 4)]
        r = {"id": eid, "type": "enemy", "art": frames[0], "x": x, "y": foot_y, "z": 5, "collision_top": -1,
             "scale": [0.25, 0.25], "flip": False, "frames": frames, "enemy_kind": "candy_crab",
             "behavior": {"mode": mode, "speed": 30, "direction": 1, "left": -span, "right": span}}
        r.update(extra)
        self.enemies.append(r)

    def gate(self, x, foot_y=GROUND):
        art = "assets/art/ch4/gate_arch.png"
        w, h = self.size(art)
        self.objects.append({"id": "finish_gate", "type": "gate", "art": art, "x": x, "y": foot_y - h, "z": 2,
                             "collision_top": -1, "scale": [0.25, 0.25], "flip": False, "role": "finish"})

    # --- Mechanics ---
    def target(self, tid, owner, puzzle, offset=(0, 0), kind="use"):
        self.interactions.append({"id": tid, "owner": owner, "offset": list(offset), "kind": kind, "arg": 0,
                                  "puzzle": puzzle})

    def gadget(self, gid, owner, kind, offset=(0, 0)):
        self.gadgets.append({"id": gid, "owner": owner, "offset": list(offset), "kind": kind})

    def puzzle(self, entry, needs=(), targets=(), barriers=()):
        entry.setdefault("item", "")
        entry.setdefault("gate", "")
        self.puzzles.append(entry)
        self.groups.append({"id": entry["id"], "category": "puzzle", "counter": entry["id"], "required": list(needs),
                            "targets": list(targets), "gadgets": [], "barriers": list(barriers)})

    def rope(self, a, b, a_offset=None, b_offset=None):
        link = {"a": a, "b": b}
        if a_offset is not None:
            link["a_offset"] = list(a_offset)
        if b_offset is not None:
            link["b_offset"] = list(b_offset)
        self.ropes.append(link)

    # --- Output ---
    def document(self):
        return {
            "format_version": 1, "stage_id": self.id, "title": self.title, "world_width": self.width,
            "regions": self.regions, "background_sets": self.sets, "player_start": self.starts,
            "terrain": {"surface_y": GROUND, "material": {"renderer": "pixel_tiles"}, "blocks": self.blocks},
            "checkpoints": self.checkpoints, "objects": self.objects, "enemies": self.enemies, "record_order": [],
            "modules": [self.module],
            "mechanic_links": {"groups": self.groups, "interactions": self.interactions, "gadgets": self.gadgets,
                               "disabled": [], "anchors": {}},
            "presentation": {"time_limit": self.time_limit, "hud_title": self.title, "assets": self.assets},
            "extensions": {self.table: {"puzzles": self.puzzles, "ropes": self.ropes}},
        }

    def write(self):
        path = os.path.join(ROOT, "content", "data", "stages", self.id + "_layout.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(json.dumps(self.document(), indent=1, ensure_ascii=False) + "\n")
        return path
