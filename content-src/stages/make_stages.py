#!/usr/bin/env python3
"""Writes the layout documents of stage 4-3 (the clockwork rooftops) and the cocoa mine stages of
world 6 to content/data/stages/, with the art of content-src/art/roofs/make_roofs.py.

    python3 content-src/stages/make_stages.py      (from the repository root)

Each region of a stage teaches one idea of its module in a safe place and closes with a gate that
its puzzle opens; a lamp stands at every region's start, candies trace the way."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from stage_doc import Doc, GROUND, drawn  # noqa: E402

A43 = "game_assets/ch4_3/"
O43 = A43 + "objects/"
LAMP = "assets/art/layout/lantern.png"


def city_enemy(kind):
    return ["game_assets/enemies/city/%s_%d.png" % (kind, i) for i in range(4)]


def solid(rid_art, w, h):
    """A barrier covering the whole picture."""
    return {"offset": [0, 0], "shapes": [{"position": [w / 2, h / 2], "size": [w, h]}]}


class Roofs:
    """Stage 4-3: ten regions of 480 across the clock-tower roofs; the clock boss in region index 9."""

    def __init__(self):
        self.d = Doc("4-3", "Saat Kuleleri", 4800, ["clockwork_roofs"], time_limit=420, hud_title="Saat Kuleleri")
        self.rows = []
        d = self.d
        d.background("roofs", sky=A43 + "backgrounds/sky.png", far=A43 + "backgrounds/far.png",
                     near=A43 + "backgrounds/near.png", pixel_art=True)
        titles = ["Saat Kulesi Kapısı", "Pil Deposu", "Sakız Bacası", "Ayna Odası", "Baloncuk Asansörü",
                  "Su Kapağı", "Kova Terazisi", "Mandal Kulesi", "Son Mola", "Tik-Tak Arenası"]
        for k, title in enumerate(titles):
            d.region(480 * k, 480 * (k + 1), "roofs", title)
            d.lamp("lamp_%d" % k, LAMP, 480 * k + 24)
        d.ground("roof", A43 + "terrain/roof_tile.png", 0, 4800)
        d.assets(bubble="assets/art/bubble.png", chest_open="assets/art/layout/chest_open.png",
                 checkpoint_effect="assets/art/layout/checkpoint_effect.png")

    def row(self, pid, basis, title, station, item="", targets=(), **extra):
        r = {"id": pid, "basis": basis, "title": title, "item": item, "station": station}
        r.update(extra)
        self.rows.append(r)
        self.d.group(pid, [station], targets=[station] + list(targets))
        self.d.target(station, puzzle=pid)
        for t in targets:
            self.d.target(t, puzzle=pid)
        if item:
            self.d.target(item, kind="pickup", puzzle=pid)

    def portcullis(self, rid, x):
        w, h = drawn(O43 + "portcullis.png")
        self.d.prop(rid, O43 + "portcullis.png", x, foot=GROUND, art_key="portcullis", barrier=solid(rid, w, h))

    def chimney(self, rid, x, foot=GROUND):
        w, h = drawn(O43 + "chimney.png")
        return self.d.prop(rid, O43 + "chimney.png", x, foot=foot, top=0, art_key="chimney", barrier=solid(rid, w, h))

    def build(self):
        d = self.d
        # R0: carry the cog to its socket; the portcullis lifts.
        d.candy_line("c0", 110, 196, 4)
        d.prop("cog_c01", O43 + "cog.png", 210, foot=GROUND, carryable=True, art_key="cog")
        d.prop("socket_c01", O43 + "socket.png", 330, foot=GROUND, art_key="gear_socket")
        d.prop("lift_c01", O43 + "lift.png", 366, 196, top=0, art_key="lift")
        d.prop("gear_deco_0", O43 + "big_gear.png", 250, 120, art_key="gear_deco", z=1)
        self.portcullis("gate_c01", 440)
        d.candy_line("c0b", 372, 150, 2)
        self.row("c01-p1", "gear", "Dişli yuvası", "socket_c01", item="cog_c01", platform="lift_c01", gate="gate_c01")
        # R1: a beetle patrols the battery store; the battery sits on a low ledge.
        d.prop("ledge_c02", O43 + "ledge.png", 610, 192, top=2, art_key="ledge")
        d.prop("battery_c02", O43 + "battery.png", 636, foot=194, carryable=True, art_key="battery")
        d.prop("socket_c02", O43 + "battery_socket.png", 850, foot=GROUND, art_key="battery_socket")
        d.prop("lift_c02", O43 + "lift.png", 760, 204, top=0, art_key="lift")
        d.candy_line("c1", 770, 150, 3)
        self.portcullis("gate_c02", 920)
        d.enemy("beetle_r1", city_enemy("sprinkle_beetle"), 740, city_profile="sprinkle_beetle", weight=1,
                behavior={"mode": "walk", "speed": 18, "direction": -1, "left": -40, "right": 40})
        self.row("c02-p1", "battery", "Pil yuvası", "socket_c02", item="battery_c02", platform="lift_c02", gate="gate_c02")
        # R2: the gum chimney: push against the gum with breath to climb; the star key waits on top.
        self.chimney("chimney_c03", 1150)
        d.prop("c03-p1_gum", O43 + "gum_wall.png", 1124, foot=GROUND, art_key="gum_wall", z=3)
        d.prop("ledge_c03", O43 + "ledge_wide.png", 1178, 168, top=2, art_key="ledge")
        d.prop("star_c03", O43 + "star_key.png", 1240, foot=170, carryable=True, art_key="star_key")
        d.candy_line("c2", 1196, 150, 4, dx=24)
        d.prop("lock_c03", O43 + "star_lock.png", 1340, foot=GROUND, art_key="star_lock")
        self.portcullis("gate_c03", 1400)
        self.row("c03-p1", "shape", "Yıldız kilidi", "lock_c03", item="star_c03", gate="gate_c03")
        # R3: a quiet room of mirrors: turn the first once and the second twice.
        d.candy_line("c3", 1500, 200, 5, dx=18)
        d.prop("mirror_c04a", O43 + "mirror.png", 1620, foot=GROUND, art_key="mirror")
        d.prop("mirror_c04b", O43 + "mirror.png", 1740, foot=GROUND, art_key="mirror")
        d.prop("clock_deco_3", O43 + "clock_face.png", 1680, 90, art_key="clock_deco", z=1)
        d.candy_line("c3b", 1780, 200, 3, dx=18)
        self.portcullis("gate_c04", 1870)
        self.row("c04-p1", "mirrors", "Ayna ışığı", "mirror_c04a", mirror2="mirror_c04b", gate="gate_c04", targets=["mirror_c04b"])
        # R4: two boxes in the cage lift the platform up the double chimney.
        for i, x in enumerate((2030, 2090)):
            d.enemy("box_r4_%d" % i, city_enemy("caramel_box"), x, city_profile="caramel_box", weight=2, lift_source="c05-p1",
                    behavior={"mode": "walk", "speed": 10, "direction": -1, "left": -16, "right": 16})
        d.prop("cage_c05", O43 + "cage.png", 2150, foot=GROUND, art_key="stack_cage")
        d.prop("ring_c05_0", O43 + "ring.png", 2152, 178, art_key="ring")
        d.prop("ring_c05_1", O43 + "ring.png", 2166, 178, art_key="ring")
        d.prop("lift_c05", O43 + "lift.png", 2196, 214, top=0, art_key="lift")
        self.chimney("tower_c05a", 2250)
        self.chimney("tower_c05b", 2250, foot=168)
        d.candy_line("c4", 2254, 96, 2, dx=12)
        self.row("c05-p1", "bubble_lift", "Baloncuk asansörü", "cage_c05", platform="lift_c05",
                 rings=["ring_c05_0", "ring_c05_1"], required=2)
        d.candy_line("c4b", 2300, 200, 4)
        # R5: the sluice lever lowers the valve wheel from its shelf; bring it back to the lever.
        d.prop("shelf_c06", O43 + "ledge.png", 2600, 120, top=2, art_key="ledge")
        d.prop("valve_c06", O43 + "cog.png", 2620, foot=122, carryable=True, art_key="valve")
        d.prop("lever_c06", O43 + "lever.png", 2540, foot=GROUND, art_key="sluice_lever")
        self.portcullis("gate_c06", 2820)
        d.candy_line("c5", 2660, 200, 3)
        self.row("c06-p1", "sluice", "Su kapağı", "lever_c06", item="valve_c06", gate="gate_c06")
        # R6: start the bucket; three seconds later the platform rises to the double chimney.
        d.prop("lever_c07", O43 + "lever.png", 3000, foot=GROUND, art_key="bucket_lever")
        d.prop("bucket_c07", O43 + "bucket.png", 3040, 120, art_key="bucket")
        d.prop("lift_c07", O43 + "lift.png", 3096, 214, top=0, art_key="lift")
        self.chimney("tower_c07a", 3150)
        self.chimney("tower_c07b", 3150, foot=168)
        d.candy_line("c6", 3154, 96, 2, dx=12)
        d.enemy("beetle_r6", city_enemy("sprinkle_beetle"), 3260, city_profile="sprinkle_beetle", weight=1,
                behavior={"mode": "walk", "speed": 18, "direction": -1, "left": -40, "right": 40})
        self.row("c07-p1", "bucket", "Kova", "lever_c07", bucket="bucket_c07", platform="lift_c07")
        # R7: one box in the cage, then a touch of the latch.
        d.enemy("box_r7", city_enemy("caramel_box"), 3480, city_profile="caramel_box", weight=3, lift_source="c08-p1",
                behavior={"mode": "walk", "speed": 10, "direction": -1, "left": -16, "right": 16})
        d.prop("cage_c08", O43 + "cage.png", 3560, foot=GROUND, art_key="latch_cage")
        d.prop("ring_c08_0", O43 + "ring.png", 3569, 178, art_key="ring")
        d.prop("lift_c08", O43 + "lift.png", 3620, 214, top=0, art_key="lift")
        d.candy_line("c7", 3628, 120, 2, dx=14)
        self.portcullis("gate_c08", 3790)
        self.row("c08-p1", "latch", "Mandal", "cage_c08", platform="lift_c08", rings=["ring_c08_0"], required=1, gate="gate_c08")
        # R8: a rest with candies, and a last battery for the arena's gate.
        d.candy_line("c8", 3900, 200, 6, dx=20)
        d.prop("battery_c09", O43 + "battery.png", 4040, foot=GROUND, carryable=True, art_key="battery")
        d.prop("socket_c09", O43 + "battery_socket.png", 4200, foot=GROUND, art_key="battery_gate")
        self.portcullis("gate_c09", 4270)
        self.row("c09-p1", "battery_gate", "Arena kapısı", "socket_c09", item="battery_c09", gate="gate_c09")
        # R9: the clock. Fill its cage with three boxes, ride the lift to the latch, fall on the core.
        for i, x in enumerate((4400, 4440, 4480)):
            d.enemy("box_boss_%d" % i, city_enemy("caramel_box"), x, city_profile="caramel_box", weight=2, lift_source="c10-p2",
                    behavior={"mode": "walk", "speed": 8, "direction": -1, "left": -10, "right": 10})
        d.prop("boss_stack", O43 + "cage.png", 4530, foot=GROUND, art_key="boss_cage")
        for i in range(3):
            d.prop("boss_ring_%d" % i, O43 + "ring.png", 4530 + 9 * i, 178, art_key="ring")
        d.prop("boss_lift", O43 + "lift.png", 4580, 214, top=0, art_key="lift")
        d.prop("perch_c10", O43 + "ledge.png", 4630, 100, top=2, art_key="ledge")
        d.prop("boss_latch", O43 + "lever.png", 4640, foot=102, art_key="boss_latch")
        d.prop("boss_body", O43 + "boss_head.png", 4690, 30, art_key="boss_head", z=1)
        d.prop("boss_core", O43 + "boss_core.png", 4696, 112, art_key="boss_core", z=3)
        d.prop("boss_head_armor", O43 + "boss_armor.png", 4696, 94, art_key="boss_armor", z=4)
        d.prop("boss_fist_left", O43 + "boss_fist.png", 4556, 140, art_key="boss_fist", z=4)
        d.prop("boss_fist_right", O43 + "boss_fist.png", 4740, 140, art_key="boss_fist", z=4)
        self.row("c10-p1", "boss_latch", "Saat mandalı", "boss_latch")
        self.row("c10-p2", "boss_cycle", "Saat kafesi", "boss_stack", platform="boss_lift",
                 rings=["boss_ring_%d" % i for i in range(3)], required=3)
        d.gate(O43 + "finish_arch.png", 4770)
        d.extension("stage43", {"puzzles": self.rows})
        d.write("content/data/stages/4-3_layout.json")


if __name__ == "__main__":
    r = Roofs()
    r.build()
