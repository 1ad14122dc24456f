"""A small builder for layout stage documents (content/data/stages/<id>_layout.json).

Positions are stage units (the ground line is y 224); a prop's picture is drawn at a quarter of
its pixel size (scale 0.25), so a prop's drawn size is its image size / 4. The builder reads the
image sizes from the PNG headers, so puzzles can be laid out by the props' real sizes."""
import json
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUND = 224


def image_size(path):
    full = os.path.join(ROOT, "content", path)
    with open(full, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    return w, h


def drawn(path):
    w, h = image_size(path)
    return w / 4.0, h / 4.0


class Doc:
    def __init__(self, stage_id, title, width, modules, time_limit=300, hud_title=None):
        self.stage_id = stage_id
        self.d = {
            "format_version": 1,
            "stage_id": stage_id,
            "title": title,
            "world_width": width,
            "regions": [],
            "background_sets": [],
            "player_start": [],
            "terrain": {"surface_y": GROUND, "material": {"renderer": "pixel_tiles"}, "blocks": []},
            "checkpoints": [],
            "objects": [],
            "enemies": [],
            "record_order": [],
            "modules": modules,
            "mechanic_links": {"groups": [], "interactions": [], "gadgets": [], "disabled": [], "anchors": {}},
            "presentation": {"time_limit": time_limit, "hud_title": hud_title or title, "assets": {}},
            "extensions": {},
        }

    # -- regions and backgrounds ------------------------------------------------------------------
    def background(self, set_id, sky=None, far=None, near=None, **extra):
        if sky:
            layers = [{"speed": 0.05, "art": sky}, {"speed": 0.3, "art": far}, {"speed": 0.6, "art": near}]
            entry = {"id": set_id, "renderer": "city_layers", "layers": layers}
        else:
            entry = {"id": set_id, "renderer": "none", "layers": [{"speed": 0}, {"speed": 0.3}, {"speed": 0.6}]}
        entry.update(extra)
        self.d["background_sets"].append(entry)

    def region(self, start, end, background, title, spawn_x=None):
        self.d["regions"].append({"start": start, "end": end, "background": background, "title": title})
        x = spawn_x if spawn_x is not None else start + 60
        self.d["player_start"].append({"x": x, "y": GROUND, "camera_x": start})

    # -- records ------------------------------------------------------------------------------------
    def _record(self, rid, rtype, art, x, y, z=2, top=-1, **extra):
        r = {"id": rid, "type": rtype, "art": art, "x": x, "y": y, "z": z, "collision_top": top,
             "scale": [0.25, 0.25], "flip": False}
        r.update(extra)
        return r

    def ground(self, rid, art, x, width, y=GROUND, height=90, gap=False):
        r = self._record(rid, "ground", art, x, y, width=width, height=height)
        r.pop("flip")
        if gap:
            r["role"] = "gap"
        self.d["terrain"]["blocks"].append(r)
        return r

    def prop(self, rid, art, x, y=None, foot=None, top=-1, z=2, art_key=None, **extra):
        """A prop; give `foot` to stand its bottom edge on that y instead of giving its top."""
        if y is None:
            y = foot - drawn(art)[1]
        r = self._record(rid, "prop", art, x, y, z=z, top=top, **extra)
        r["art_key"] = art_key or rid
        self.d["objects"].append(r)
        return r

    def lamp(self, rid, art, x, foot=GROUND):
        r = self._record(rid, "checkpoint", art, x, foot - drawn(art)[1])
        r["art_key"] = "checkpoint"
        self.d["checkpoints"].append(r)
        return r

    def candy(self, rid, x, y, variant=None):
        r = self._record(rid, "pickup", "assets/art/candy.png", x, y)
        if variant:
            r["candy_variant"] = variant
        self.d["objects"].append(r)

    def candy_line(self, prefix, x0, y0, n, dx=22, dy=0, variant=None):
        for i in range(n):
            self.candy("%s_%d" % (prefix, i), x0 + dx * i, y0 + dy * i, variant)

    def gate(self, art, x, foot=GROUND):
        r = self._record("finish_gate", "gate", art, x, foot - drawn(art)[1], role="finish")
        r["art_key"] = "gate"
        self.d["objects"].append(r)

    def enemy(self, rid, frames, x, y=GROUND, **extra):
        r = self._record(rid, "enemy", frames[0], x, y, z=5, frames=frames, **extra)
        self.d["enemies"].append(r)
        return r

    # -- rules ----------------------------------------------------------------------------------------
    def group(self, gid, required, targets=(), gadgets=(), barriers=(), category="puzzle"):
        self.d["mechanic_links"]["groups"].append({"id": gid, "category": category, "counter": gid, "required": list(required),
                                                   "targets": list(targets), "gadgets": list(gadgets), "barriers": list(barriers)})

    def target(self, tid, owner=None, offset=None, kind="station", puzzle=None):
        owner = owner or tid
        if offset is None:
            rec = self.find(owner)
            w, h = drawn(rec["art"])
            offset = [w / 2, h / 2]  # the centre
        entry = {"id": tid, "owner": owner, "offset": offset, "kind": kind, "arg": 0}
        if puzzle:
            entry["puzzle"] = puzzle
        self.d["mechanic_links"]["interactions"].append(entry)

    def gadget(self, gid, owner, kind, offset=(0, 0), puzzle=None):
        entry = {"id": gid, "owner": owner, "offset": list(offset), "kind": kind, "arg": 0}
        if puzzle:
            entry["puzzle"] = puzzle
        self.d["mechanic_links"]["gadgets"].append(entry)

    def find(self, rid):
        for lst in (self.d["objects"], self.d["checkpoints"], self.d["enemies"], self.d["terrain"]["blocks"]):
            for r in lst:
                if r["id"] == rid:
                    return r
        raise KeyError(rid)

    def assets(self, **paths):
        self.d["presentation"]["assets"].update(paths)

    def extension(self, key, value):
        self.d["extensions"][key] = value

    def write(self, path):
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            json.dump(self.d, f, ensure_ascii=False, indent=1)
            f.write("\n")
