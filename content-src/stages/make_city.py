#!/usr/bin/env python3
"""Writes the layout document of stage 4-2, the Dozodov Ozez market and canal district, to
content/data/stages/4-2_layout.json: 19200 units in five regions of 3840 (the market, the tram
yard, the prism arcade, the roof garden and the canal bridge), ten puzzles and five balloons,
played by the gumdrop_city module.

The document is the export of the code-built full-stage prototype (build/export_stage42, which
writes its floor, props, carried items, lanterns, notes, candies, trim, targets, gadgets, anchors
and the dressing log), completed here with what the live stage needs beyond the prototype: the
market's first lantern saving the run, the regions' titles and their own backgrounds, the region
scenery, the finish arch, the scale gate's shutter window, the chest's key, the rule groups with
everything each needs and the stage's time.

    python3 content-src/stages/make_city.py [--exporter build/export_stage42]
    python3 content-src/stages/make_city.py --check [--exporter build/export_stage42]
        (the packaged document is what export and completion write; a test runs this)
    python3 content-src/stages/make_city.py --from EXPORT.json   (complete a written export)
"""
import json
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from stage_doc import ROOT, GROUND  # noqa: E402

OUT = "content/data/stages/4-2_layout.json"
EXPORTER = "build/export_stage42"
LENGTH = 19200
ZONE = 3840
REF = 0.25
LAYOUT = "assets/art/layout/"
LANTERN = "k1b_lantern"

TITLES = ["Şişen Tenteler Pazarı", "Balon Tekerlekli Tramvay Avlusu", "Prizma Vitrinleri Pasajı",
          "Şeker Filizi Çatı Bostanı", "Kabarcık Kaldıran Kanal Köprüsü"]

# The rule groups as the module counts them: (id, category, required, targets, gadgets, barriers).
# Every prop a rule moves or reads is required, so a document without it is refused.
GROUPS = [
    ("scale", "puzzle", ["beam", "pan0", "pan1", "caramel", "sugar1", "weight", "scale_gate"], ["weight", "pan0", "pan1"], [],
     ["scale_gate"]),
    ("chest", "puzzle", ["key", "chest"], ["chest"], [], []),
    ("awning", "balloon", ["tent_entry", "tent1", "tent_key", "tent_practice"], [],
     ["tent_entry", "tent1", "tent_key", "tent_practice"], []),
    ("tram", "balloon", ["tram", "tram_wheel"], [], ["tram"], []),
    ("switch", "puzzle", ["tram", "switch"], ["switch", "bell"], [], []),
    ("battery", "puzzle", ["battery", "battery_socket", "elevator"], ["battery", "battery_socket"], [], []),
    ("mirrors", "puzzle", ["light_emitter", "mirror0", "mirror1", "receiver", "mirror_gate"], ["mirror0", "mirror1"], [],
     ["mirror_gate"]),
    ("shape", "puzzle", ["moon", "shape_socket", "shape_gate"], ["moon", "shape_socket"], [], ["shape_gate"]),
    ("prism", "balloon", ["prism", "prism_balloon", "crystal0", "crystal1", "crystal2"], [], ["prism", "prism2"], []),
    ("vine", "balloon", ["source", "vine", "leaf0", "leaf1", "leaf2"], ["vine"], ["water_source"], []),
    ("irrigation", "puzzle", ["valve", "dry_planter", "vine_gate"], ["valve"], [], ["vine_gate"]),
    ("bucket", "puzzle", ["tap_spout", "bucket", "planter_lift"], ["tap"], [], []),
    ("sluice", "puzzle", ["sluice_wheel", "sluice_key", "sluice_gate"], ["sluice_wheel", "sluice_gate"], [], ["sluice_gate"]),
    ("bridge", "balloon", ["bridge_left", "bridge_b1", "bridge_b2"], [], ["bridge"], []),
    ("gear", "puzzle", ["gear", "crane", "cargo"], ["gear", "gear_socket"], [], []),
]

# Targets the runtime makes itself (the chest opens by its record's `chest` and `links`).
RUNTIME_TARGETS = {"chest"}

# The region scenery behind the world: canopies, posts and piers of K2, a threshold at each
# region's start.
SCENERY = [("k2_platform_canopy", 4048), ("k2_cable_posts", 4704), ("k2_rail_pier", 5490), ("k2_fan_tower", 6080),
           ("k2_ticket_annex", 7110), ("threshold_arcade", 7710), ("threshold_roofdoor", 11535), ("threshold_canal_path", 15475)]
SCENERY_FOLDER = "game_assets/ch4_2_region_bg_1b/props/"
SCENERY_TINT = [0.82, 0.79, 0.86, 1]
FIT_MARGIN = 2


def exists(path):
    return os.path.isfile(os.path.join(ROOT, "content", path))


def png_size(path):
    with open(os.path.join(ROOT, "content", path), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Completion:
    def __init__(self, exported):
        self.d = exported
        self.objects = {r["id"]: r for r in self.d["objects"]}

    def prop(self, rid):
        return self.objects[rid]

    # --- Regions, lamps and backgrounds -------------------------------------------------------------
    def regions(self):
        sets = [{
            "id": "city", "renderer": "approved_city_1c",
            "layers": [{"speed": 0.05, "art": "game_assets/ch4_2_bg_step1/sky.png"},
                       {"speed": 0.25, "art": "game_assets/ch4_2_bg_step1/far.png"},
                       {"speed": 0.55, "panels": ["game_assets/ch4_2_bg_step1b/near_%s.png" % c for c in "abc"]}]}]
        # The regional backgrounds of K2 to K5: three layers each over the city's sky.
        folder = "game_assets/ch4_2_region_bg_1b/"
        for k, far_y, near_y in ((2, 0, 45), (3, 32, 68), (4, 0, 24), (5, 10, 45)):
            entry = {"id": "k%d" % k, "renderer": "city_layers", "far_y": far_y, "near_y": near_y,
                     "layers": [{"speed": 0.05, "art": folder + "k%d_sky.png" % k}, {"speed": 0.25, "art": folder + "k%d_far.png" % k},
                                {"speed": 0.55, "art": folder + "k%d_near.png" % k}]}
            if k == 3:
                entry["glass_ceiling"] = True
            sets.append(entry)
        self.d["background_sets"] = sets
        self.d["regions"] = [{"start": ZONE * k, "end": ZONE * (k + 1), "background": "city" if k == 0 else "k%d" % (k + 1),
                              "title": "K%d · %s" % (k + 1, title), "hud_title": title} for k, title in enumerate(TITLES)]
        # The exported lanterns save the run from K2 on; a region without one takes its first
        # lantern (the market's), or a lamp at its start when it has none.
        path = LAYOUT + "lantern.png"
        _, h = png_size(path)
        checkpoints = list(self.d["checkpoints"])
        for k in range(len(TITLES)):
            if any(int(c["x"] // ZONE) == k for c in checkpoints):
                continue
            lanterns = [r for r in self.d["objects"] if r.get("art_key") == LANTERN and int(r["x"] // ZONE) == k]
            if lanterns:
                lamp = min(lanterns, key=lambda r: r["x"])
                self.d["objects"].remove(lamp)
                lamp.update({"type": "checkpoint", "art_key": "checkpoint"})
            else:
                lamp = {"id": "lamp_%d" % k, "type": "checkpoint", "art": path, "art_key": "checkpoint", "x": ZONE * k + 42,
                        "y": GROUND - h * REF, "z": 2, "collision_top": -1, "scale": [REF, REF], "flip": False}
            checkpoints.append(lamp)
        self.d["checkpoints"] = sorted(checkpoints, key=lambda c: c["x"])

    # --- Props -------------------------------------------------------------------------------------
    def props(self):
        # The scale gate is a shutter rolled up inside its frame's window; its barrier goes with it.
        gate = self.prop("scale_gate")
        gate.pop("visible", None)
        gate["clip_size"] = [74, 80]
        chest = self.prop("chest")
        chest["chest"] = True
        chest["links"] = ["key"]

    def floor_fit(self, x, w):
        blocks = self.d["terrain"]["blocks"]
        for b in blocks:
            if b["x"] <= x < b["x"] + b["width"]:
                return max(b["x"] + FIT_MARGIN, min(x, b["x"] + b["width"] - w - FIT_MARGIN))
        for b in blocks:
            if b["x"] > x:
                return b["x"] + FIT_MARGIN
        return x

    def scenery(self):
        objects = self.d["objects"]
        for n, (name, x) in enumerate(SCENERY):
            path = SCENERY_FOLDER + name + ".png"
            if not exists(path):
                continue
            w, h = png_size(path)
            x = self.floor_fit(x, w * REF)
            objects.append({"id": "1B_%d" % n, "type": "prop", "art": path, "art_key": "1B_" + name, "x": round(x, 2),
                            "y": GROUND - h * REF, "z": -1, "collision_top": -1, "scale": [REF, REF], "flip": False,
                            "tint": SCENERY_TINT})
        path = "game_assets/ch4_2_v3d/k2_timetable.png"
        if exists(path):
            objects.append({"id": "1B_stop_sign", "type": "prop", "art": path, "art_key": "3d_k2_timetable", "x": 4092, "y": 112,
                            "z": -1, "collision_top": -1, "scale": [REF, REF], "flip": False, "tint": SCENERY_TINT,
                            "label": {"text": "TRAMVAY →", "position": [2, 35], "font_size": 6, "color": "3c294a", "scale": [4, 4]}})

    def finish(self):
        path = "game_assets/ch4_3/objects/finish_arch.png"
        _, h = png_size(path)
        gate = self.prop("finish_gate")
        gate.pop("offset_native", None)
        gate.update({"art": path, "x": LENGTH - 60, "y": GROUND - h * REF, "scale": [REF, REF]})

    # --- Rules ------------------------------------------------------------------------------------
    def links(self):
        links = self.d["mechanic_links"]
        links["groups"] = [{"id": g, "category": c, "counter": g, "required": r, "targets": t, "gadgets": ga, "barriers": b}
                           for g, c, r, t, ga, b in GROUPS]
        links["interactions"] = [t for t in links["interactions"] if t["id"] not in RUNTIME_TARGETS]

    def presentation(self):
        p = self.d["presentation"]
        p["time_limit"] = 600
        p["hud_title"] = "Dozodov Ozez"
        p["assets"]["chest_open"] = self.prop("chest")["art"].replace("/chest.png", "/chest_open.png")

    def build(self):
        self.regions()
        self.props()
        self.scenery()
        self.finish()
        self.links()
        self.presentation()
        self.d["record_order"] = [r["id"] for r in self.d["objects"]]
        return self.d


def export(exporter):
    """The prototype's export, written by the exporter into a file of its own and read back."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "4-2_export.json")
        subprocess.run([exporter, os.path.join(ROOT, "content"), path], check=True, stdout=subprocess.DEVNULL)
        with open(path, encoding="utf-8") as f:
            return json.load(f)


def text(exported):
    return json.dumps(Completion(exported).build(), ensure_ascii=False, indent=1) + "\n"


def main(args):
    exporter = os.path.join(ROOT, EXPORTER)
    exported = None
    if "--exporter" in args:
        exporter = args[args.index("--exporter") + 1]
    if "--from" in args:
        with open(args[args.index("--from") + 1], encoding="utf-8") as f:
            exported = json.load(f)
    if exported is None:
        try:
            exported = export(exporter)
        except (OSError, subprocess.CalledProcessError) as e:
            print("the 4-2 export could not be written (build export_stage42 first): %s" % e, file=sys.stderr)
            return 2
    path = os.path.join(ROOT, OUT)
    if "--check" in args:
        with open(path, encoding="utf-8") as f:
            same = f.read() == text(exported)
        print("4-2 document %s" % ("matches the completed export" if same else "differs from the completed export: run make_city.py"))
        return 0 if same else 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text(exported))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
