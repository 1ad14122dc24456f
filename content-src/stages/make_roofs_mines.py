#!/usr/bin/env python3
"""Writes the layout documents of stage 4-3 (the clockwork rooftops) and the cocoa mine stages of
world 6 to content/data/stages/, with the art of content-src/art/roofs/make_roofs.py.

    python3 content-src/stages/make_roofs_mines.py      (from the repository root)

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
        # A salt shaker guards it: salt on the roof stops the gum, so catch the shaker first.
        d.enemy("shaker_r2", city_enemy("salt_shaker"), 1070, city_profile="salt_shaker", weight=1,
                behavior={"mode": "walk", "speed": 12, "direction": -1, "left": -20, "right": 20})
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
        d.prop("chain_c07", O43 + "chain.png", 3047, 30, art_key="chain", z=1)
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


A6 = "game_assets/ch6_1/"
O6 = A6 + "objects/"
DRAGON_FRAMES = [O6 + "dragon_%s.png" % pose for pose in ("idle", "awaken", "breath", "defeated")]


def cocoa_enemy(design, kind, x, y=GROUND, **extra):
    frames = ["game_assets/enemies/cocoa/%s_%d.png" % (design, i) for i in range(4)]
    record = dict(enemy_ai="cocoa_frp", proposal_id=design, city_profile="caramel_box", telegraph=0.9, recovery=1.4,
                enemy_kind=kind, needs=[kind], weight=1, behavior={"speed": 12, "direction": -1, "left": -24, "right": 24})
    record.update(extra)
    return frames, x, y, record


class Mine:
    """A cocoa mine stage of world 6: regions of 480, a lamp at each start, mine ropes overhead."""

    def __init__(self, stage_id, title, regions):
        self.stage_id = stage_id
        self.d = Doc(stage_id, title, 480 * len(regions), ["world6_cocoa"], time_limit=420, hud_title=title)
        self.rows = []
        self.ropes = []
        self.beams = []
        d = self.d
        d.background("mine", sky=A6 + "backgrounds/sky.png", far=A6 + "backgrounds/far.png",
                     near=A6 + "backgrounds/near.png", pixel_art=True)
        for k, t in enumerate(regions):
            d.region(480 * k, 480 * (k + 1), "mine", t)
            d.lamp("lamp_%d" % k, LAMP, 480 * k + 24)
        d.assets(bubble="assets/art/bubble.png", chest_open="assets/art/layout/chest_open.png",
                 checkpoint_effect="assets/art/layout/checkpoint_effect.png", rope=O6 + "rope.png")

    def grounds(self, pits=()):
        """Rock floor across the stage, with pits (start, end) left open."""
        x = 0
        width = 480 * len(self.d.d["regions"])
        for k, (a, b) in enumerate(sorted(pits)):
            self.d.ground("rock_%d" % k, A6 + "terrain/mine_rock.png", x, a - x)
            x = b
        self.d.ground("rock_end", A6 + "terrain/mine_rock.png", x, width - x)

    def beam(self, x):
        rid = "beam_%d" % len(self.beams)
        self.d.prop(rid, O6 + "beam.png", x, foot=GROUND, art_key="beam", z=1)
        if self.beams:
            self.ropes.append({"a": self.beams[-1], "b": rid})
        self.beams.append(rid)

    def row(self, pid, basis, station, item="", targets=(), **extra):
        r = {"id": pid, "basis": basis, "item": item, "station": station}
        r.update(extra)
        self.rows.append(r)
        self.d.group(pid, [station], targets=[station] + list(targets))
        self.d.target(station, puzzle=pid)
        for t in targets:
            self.d.target(t, puzzle=pid)
        for it in (item, extra.get("other_item", "")):
            if it:
                self.d.target(it, kind="pickup", puzzle=pid)

    def door(self, rid, x):
        w, h = drawn(O6 + "mine_door.png")
        self.d.prop(rid, O6 + "mine_door.png", x, foot=GROUND, art_key="mine_door", barrier=solid(rid, w, h))

    def pillar(self, rid, x, foot=GROUND):
        w, h = drawn(O6 + "rock_pillar.png")
        self.d.prop(rid, O6 + "rock_pillar.png", x, foot=foot, top=0, art_key="rock_pillar", barrier=solid(rid, w, h))

    def enemy(self, rid, made):
        frames, x, y, record = made
        self.d.enemy(rid, frames, x, y, **record)

    def finish(self):
        width = 480 * len(self.d.d["regions"])
        self.d.gate(O6 + "finish_arch.png", width - 70)
        self.d.extension("stage6", {"puzzles": self.rows, "dragon_frames": DRAGON_FRAMES, "ropes": self.ropes})
        self.d.write("content/data/stages/%s_layout.json" % self.stage_id)


def mine_61():
    m = Mine("6-1", "Kakao Madeni", ["Maden Ağzı", "Raylar", "Ayıklama", "Tırmanış", "Sallanan Raflar", "Terazi",
                                      "Çıkış"])
    d = m.d
    m.grounds(pits=[(700, 880)])
    for x in range(470, 3360, 480):
        m.beam(x)
    # R0: push the loaded cart and brake it over the plate.
    d.candy_line("c0", 80, 196, 3)
    d.prop("cart_c01", "game_assets/ch6_1/objects/cart.png", 120, foot=GROUND, top=6, art_key="cart")
    d.prop("wheel_c01", O6 + "wheel.png", 133, foot=GROUND, art_key="cart_wheel", z=3)
    d.prop("reset_c01", O6 + "lever.png", 60, foot=GROUND, art_key="cart_reset")
    d.prop("brake_c01", O6 + "brake.png", 286, foot=GROUND, art_key="brake")
    d.prop("plate_c01", O6 + "plate.png", 330, foot=GROUND + 2, art_key="plate", z=1)
    m.door("door_c01", 440)
    m.row("c01-p1", "cart_brake", "brake_c01", targets=["cart_c01", "reset_c01"], cart="cart_c01", wheel="wheel_c01",
          reset="reset_c01", plate="plate_c01", loaded=True, gate="door_c01")
    # R1: fill the tram's balloon, set the points to the long rail and ride over the pit.
    d.prop("post_c02", O6 + "lantern_post.png", 540, foot=GROUND, art_key="tram_post")
    d.gadget("tram_balloon", "post_c02", "tram_charge", offset=(8, 8), puzzle="c02-p1")
    d.prop("reset_c02", O6 + "lever.png", 520, foot=GROUND, art_key="cart_reset")
    d.prop("switch_c02", O6 + "lever.png", 600, foot=GROUND, art_key="rail_switch")
    d.prop("cart_c02", "game_assets/ch6_1/objects/cart.png", 648, foot=GROUND, top=6, art_key="cart")
    d.prop("wheel_c02", O6 + "wheel.png", 661, foot=GROUND, art_key="cart_wheel", z=3)
    d.candy_line("c1", 720, 168, 6, dx=24)
    m.row("c02-p1", "tram", "switch_c02", targets=["reset_c02"], cart="cart_c02", wheel="wheel_c02", reset="reset_c02")
    # R2: beans to the bean bin, sugar to the sugar bin, then the check lever. A lantern shows
    # what hides in the dark.
    d.prop("bean_c03", O6 + "cocoa_bean.png", 1030, foot=GROUND, carryable=True, art_key="cocoa_bean")
    d.prop("sugar_c03", O6 + "sugar_cube.png", 1070, foot=GROUND, carryable=True, art_key="sugar_cube")
    d.prop("bin_c03a", "game_assets/ch6_1/objects/bin_oval.png", 1150, foot=GROUND, art_key="bin")
    d.prop("bin_c03b", "game_assets/ch6_1/objects/bin_oval.png", 1210, foot=GROUND, art_key="bin")
    d.prop("sign_c03a", O6 + "sign_bean.png", 1159, 170, art_key="sign_bean")
    d.prop("sign_c03b", O6 + "sign_sugar.png", 1219, 170, art_key="sign_sugar")
    d.prop("check_c03", O6 + "lever.png", 1280, foot=GROUND, art_key="sort_check")
    d.prop("lantern_c03", O6 + "lantern_post.png", 1320, foot=GROUND, art_key="lantern_post")
    d.gadget("lantern_balloon", "lantern_c03", "frp_lantern", offset=(8, 8))
    m.enemy("moth_r2", cocoa_enemy("e10", "lantern_moth", 1360))
    m.door("door_c03", 1400)
    m.row("c03-p1", "sorting", "check_c03", item="bean_c03", other_item="sugar_c03", bins=["bin_c03a", "bin_c03b"],
          targets=["bin_c03a", "bin_c03b"], gate="door_c03")
    # R3: a rest; the key lies above a climbing grip, the chest beyond.
    d.candy_line("c3", 1480, 200, 4, dx=20)
    w, h = drawn(O6 + "grip_wall.png")
    d.prop("grip_c04", O6 + "grip_wall.png", 1600, foot=GROUND, top=0, art_key="grip", barrier=solid("grip_c04", w, h))
    d.prop("ledge_c04", O6 + "ledge.png", 1624, 152, top=2, art_key="ledge")
    d.prop("key_c04", O6 + "key.png", 1660, foot=154, carryable=True, art_key="key")
    d.candy_line("c3b", 1636, 134, 3, dx=16)
    d.prop("chest_c04", "assets/art/layout/chest.png", 1780, foot=GROUND, art_key="chest")
    m.row("c04-p1", "chest", "chest_c04", item="key_c04", grip="grip_c04")
    m.enemy("shade_r3", cocoa_enemy("e02", "shade", 1850))
    # R4: the drill gear in the motor sets the shelves swinging; ride one over the rock wall.
    d.prop("gear_c06", O6 + "drill_gear.png", 2000, foot=GROUND, carryable=True, art_key="drill_gear")
    d.prop("motor_c06", O6 + "motor.png", 2080, foot=GROUND, art_key="motor_socket")
    d.prop("swing_c06", O6 + "lift.png", 2146, 204, top=0, art_key="swing_shelf")
    m.pillar("wall_c06a", 2200)
    m.pillar("wall_c06b", 2200, foot=168)
    d.candy_line("c4", 2204, 96, 2, dx=12)
    m.row("c06-p1", "gear", "motor_c06", item="gear_c06", platform="swing_c06", motor="motor_c06")
    kit_scale(m, 5, "c07-p1")
    # R6: the way out, past an alarm.
    d.candy_line("c6", 2930, 200, 5, dx=24)
    m.enemy("alarm_r6", cocoa_enemy("e11", "alarm", 3120))
    m.finish()


# -- region kits of the deeper mine: each fills region k (x from 480 k) with one idea -------------

def kit_brake(m, k, pid):
    d, x0 = m.d, 480 * k
    d.candy_line("cb%d" % k, x0 + 80, 196, 3)
    d.prop("cart_r%d" % k, "game_assets/ch6_1/objects/cart.png", x0 + 120, foot=GROUND, top=6, art_key="cart")
    d.prop("wheel_r%d" % k, O6 + "wheel.png", x0 + 133, foot=GROUND, art_key="cart_wheel", z=3)
    d.prop("reset_r%d" % k, O6 + "lever.png", x0 + 60, foot=GROUND, art_key="cart_reset")
    d.prop("brake_r%d" % k, O6 + "brake.png", x0 + 286, foot=GROUND, art_key="brake")
    d.prop("plate_r%d" % k, O6 + "plate.png", x0 + 330, foot=GROUND + 2, art_key="plate", z=1)
    m.door("door_r%d" % k, x0 + 440)
    m.row(pid, "cart_brake", "brake_r%d" % k, targets=["cart_r%d" % k, "reset_r%d" % k], cart="cart_r%d" % k,
          wheel="wheel_r%d" % k, reset="reset_r%d" % k, plate="plate_r%d" % k, loaded=True, gate="door_r%d" % k)


def kit_tram(m, k, pid):
    """The pit of this region is (x0 + 220, x0 + 400): the grounds must leave it open."""
    d, x0 = m.d, 480 * k
    d.prop("post_r%d" % k, O6 + "lantern_post.png", x0 + 60, foot=GROUND, art_key="tram_post")
    d.gadget("tram_balloon_r%d" % k, "post_r%d" % k, "tram_charge", offset=(8, 8), puzzle=pid)
    d.prop("reset_r%d" % k, O6 + "lever.png", x0 + 40, foot=GROUND, art_key="cart_reset")
    d.prop("switch_r%d" % k, O6 + "lever.png", x0 + 120, foot=GROUND, art_key="rail_switch")
    d.prop("cart_r%d" % k, "game_assets/ch6_1/objects/cart.png", x0 + 168, foot=GROUND, top=6, art_key="cart")
    d.prop("wheel_r%d" % k, O6 + "wheel.png", x0 + 181, foot=GROUND, art_key="cart_wheel", z=3)
    d.candy_line("ct%d" % k, x0 + 240, 168, 6, dx=24)
    m.row(pid, "tram", "switch_r%d" % k, targets=["reset_r%d" % k], cart="cart_r%d" % k, wheel="wheel_r%d" % k,
          reset="reset_r%d" % k)


def kit_sorting(m, k, pid, lantern=True):
    d, x0 = m.d, 480 * k
    d.prop("bean_r%d" % k, O6 + "cocoa_bean.png", x0 + 70, foot=GROUND, carryable=True, art_key="cocoa_bean")
    d.prop("sugar_r%d" % k, O6 + "sugar_cube.png", x0 + 110, foot=GROUND, carryable=True, art_key="sugar_cube")
    # The bins stand the other way round from 6-1: read the signs.
    d.prop("bin_r%da" % k, "game_assets/ch6_1/objects/bin_oval.png", x0 + 190, foot=GROUND, art_key="bin")
    d.prop("bin_r%db" % k, "game_assets/ch6_1/objects/bin_oval.png", x0 + 250, foot=GROUND, art_key="bin")
    d.prop("sign_r%da" % k, O6 + "sign_bean.png", x0 + 199, 170, art_key="sign_bean")
    d.prop("sign_r%db" % k, O6 + "sign_sugar.png", x0 + 259, 170, art_key="sign_sugar")
    d.prop("check_r%d" % k, O6 + "lever.png", x0 + 320, foot=GROUND, art_key="sort_check")
    if lantern:
        d.prop("lantern_r%d" % k, O6 + "lantern_post.png", x0 + 360, foot=GROUND, art_key="lantern_post")
        d.gadget("lantern_balloon_r%d" % k, "lantern_r%d" % k, "frp_lantern", offset=(8, 8))
        m.enemy("moth_r%d" % k, cocoa_enemy("e10", "lantern_moth", x0 + 400))
    m.door("door_r%d" % k, x0 + 440)
    m.row(pid, "sorting", "check_r%d" % k, item="bean_r%d" % k, other_item="sugar_r%d" % k,
          bins=["bin_r%da" % k, "bin_r%db" % k], targets=["bin_r%da" % k, "bin_r%db" % k], gate="door_r%d" % k)


def kit_flow(m, k, pid):
    """Route the cocoa to the third vat: the valve steps the route, the drain empties them all."""
    d, x0 = m.d, 480 * k
    d.prop("valve_r%d" % k, O6 + "valve.png", x0 + 150, foot=GROUND, art_key="valve")
    gauges = []
    for i in range(3):
        d.prop("vat_r%d_%d" % (k, i), O6 + "vat.png", x0 + 200 + 44 * i, foot=GROUND, top=4, art_key="vat", z=1)
        d.prop("gauge_r%d_%d" % (k, i), O6 + "gauge.png", x0 + 211 + 44 * i, 110, art_key="gauge")
        gauges.append("gauge_r%d_%d" % (k, i))
    d.prop("drain_r%d" % k, O6 + "drain.png", x0 + 340, foot=GROUND, art_key="drain")
    d.prop("piston_r%d" % k, O6 + "piston.png", x0 + 380, foot=GROUND, art_key="piston")
    d.candy_line("cf%d" % k, x0 + 216, 150, 3, dx=44)
    m.door("door_r%d" % k, x0 + 440)
    m.row(pid, "flow_routing", "valve_r%d" % k, targets=["drain_r%d" % k], drain="drain_r%d" % k, gauges=gauges,
          connected_vat=2, piston="piston_r%d" % k, gate="door_r%d" % k)


def kit_sluice(m, k, pid):
    """The lever steps the water; at the middle level the key floats within reach; the lock opens."""
    d, x0 = m.d, 480 * k
    d.prop("pool_r%d" % k, O6 + "cocoa_pool.png", x0 + 150, foot=GROUND, art_key="cocoa_pool", z=1)
    d.prop("lever_r%d" % k, O6 + "lever.png", x0 + 100, foot=GROUND, art_key="sluice_lever")
    d.prop("float_r%d" % k, O6 + "float.png", x0 + 190, 214, top=0, art_key="float")
    d.prop("key_r%d" % k, O6 + "key.png", x0 + 204, 150, carryable=True, art_key="key")
    d.prop("lock_r%d" % k, "assets/art/layout/chest.png", x0 + 330, foot=GROUND, art_key="lock_chest")
    d.prop("reward_r%d" % k, O6 + "sugar_cube.png", x0 + 336, 170, art_key="reward", visible=False)
    m.door("door_r%d" % k, x0 + 440)
    m.row(pid, "sluice", "lever_r%d" % k, item="key_r%d" % k, targets=["lock_r%d" % k], levels=[214, 190, 150],
          float="float_r%d" % k, lock="lock_r%d" % k, reward="reward_r%d" % k, gate="door_r%d" % k)


def kit_bucket(m, k, pid):
    """Pour the bucket from the shelf: as it fills the shelf rises to the top of the rock wall."""
    d, x0 = m.d, 480 * k
    d.prop("tap_r%d" % k, O6 + "lever.png", x0 + 176, foot=GROUND, art_key="bucket_lever")
    d.prop("chain_r%d" % k, O6 + "chain.png", x0 + 127, 20, art_key="chain", z=1)
    d.prop("bucket_r%d" % k, O6 + "bucket.png", x0 + 120, 110, art_key="bucket")
    d.prop("shelf_r%d" % k, O6 + "lift.png", x0 + 200, 214, top=0, art_key="bucket_shelf")
    m.pillar("wall_r%da" % k, x0 + 254)
    m.pillar("wall_r%db" % k, x0 + 254, foot=168)
    d.candy_line("cu%d" % k, x0 + 258, 96, 2, dx=12)
    m.row(pid, "bucket", "tap_r%d" % k, bucket="bucket_r%d" % k, platform="shelf_r%d" % k)


def kit_grip_chest(m, k, pid):
    d, x0 = m.d, 480 * k
    d.candy_line("cg%d" % k, x0 + 60, 200, 4, dx=20)
    w, h = drawn(O6 + "grip_wall.png")
    d.prop("grip_r%d" % k, O6 + "grip_wall.png", x0 + 160, foot=GROUND, top=0, art_key="grip", barrier=solid("grip", w, h))
    d.prop("ledge_r%d" % k, O6 + "ledge.png", x0 + 184, 152, top=2, art_key="ledge")
    d.prop("key_r%d" % k, O6 + "key.png", x0 + 220, foot=154, carryable=True, art_key="key")
    d.candy_line("cg%db" % k, x0 + 196, 134, 3, dx=16)
    d.prop("chest_r%d" % k, "assets/art/layout/chest.png", x0 + 340, foot=GROUND, art_key="chest")
    m.row(pid, "chest", "chest_r%d" % k, item="key_r%d" % k, grip="grip_r%d" % k)


def kit_dragon(m, k):
    """The cave dragon: its latch, the cocoa tap, the three-load stack and its lift, the core."""
    d, x0 = m.d, 480 * k
    d.prop("cocoa_tap", O6 + "cocoa_tap.png", x0 + 70, foot=GROUND, art_key="cocoa_tap")
    d.gadget("cocoa_balloon", "cocoa_tap", "cocoa_source", offset=(12, 8))
    d.prop("dragon_latch", O6 + "lever.png", x0 + 140, foot=GROUND, art_key="dragon_latch")
    # The stack stands by the lift: the last load can be put in from the lift itself.
    d.prop("dragon_stack", O6 + "vat.png", x0 + 194, foot=GROUND, art_key="dragon_stack")
    rings, seals = [], []
    for i in range(3):
        d.prop("dragon_ring_%d" % i, O6 + "ring.png", x0 + 196 + 10 * i, 176, art_key="ring")
        d.prop("dragon_seal_%d" % i, O6 + "seal.png", x0 + 330 + 16 * i, 40, art_key="seal")
        rings.append("dragon_ring_%d" % i)
        seals.append("dragon_seal_%d" % i)
    d.prop("dragon_lift", O6 + "lift.png", x0 + 230, 214, top=0, art_key="dragon_lift")
    d.prop("boss_body", DRAGON_FRAMES[0], x0 + 340, 90, art_key="dragon", z=1)
    d.prop("boss_core", O6 + "dragon_core.png", x0 + 296, 100, art_key="dragon_core", z=3)
    m.row("c05-p1", "boss_latch", "dragon_latch")
    m.row("c05-p2", "boss_cycle", "dragon_stack", platform="dragon_lift", rings=rings, seals=seals, x=x0 + 350)
    m.enemy("miner_r%d" % k, cocoa_enemy("e02", "shade", x0 + 20, lift_source="c05-p2"))


def kit_scale(m, k, pid):
    """The weight on the golden pan (the grey one sends it back), then the cover lever: the shelf
    swings up the rock wall."""
    d, x0 = m.d, 480 * k
    d.prop("weight_r%d" % k, O6 + "weight.png", x0 + 70, foot=GROUND, carryable=True, art_key="weight")
    d.prop("decoy_r%d" % k, O6 + "decoy_pan.png", x0 + 110, foot=GROUND, art_key="decoy_pan")
    d.prop("pan_r%d" % k, O6 + "scale_pan.png", x0 + 160, foot=GROUND, art_key="scale_pan")
    d.prop("cover_r%d" % k, O6 + "lever.png", x0 + 200, foot=GROUND, art_key="scale_cover")
    d.prop("swing_r%d" % k, O6 + "lift.png", x0 + 236, 204, top=0, art_key="swing_shelf")
    m.pillar("wall_r%da" % k, x0 + 290)
    m.pillar("wall_r%db" % k, x0 + 290, foot=168)
    d.candy_line("cs%d" % k, x0 + 294, 96, 2, dx=12)
    m.row(pid, "scale", "pan_r%d" % k, item="weight_r%d" % k, targets=["decoy_r%d" % k, "cover_r%d" % k],
          wrong_pan="decoy_r%d" % k, cover="cover_r%d" % k, cover_required=True, platform="swing_r%d" % k)


def mine_62():
    m = Mine("6-2", "Derin Galeriler", ["Kuyu Başı", "Su Kapağı", "Tırmanış", "Kakao Kovası", "Raylar", "Ayıklama",
                                        "Galeri Çıkışı"])
    m.grounds(pits=[(480 * 4 + 220, 480 * 4 + 400)])
    for x in range(470, 3360, 480):
        m.beam(x)
    kit_flow(m, 0, "c01-p1")
    kit_sluice(m, 1, "c02-p1")
    kit_grip_chest(m, 2, "c03-p1")
    m.enemy("shade_r2", cocoa_enemy("e02", "shade", 480 * 2 + 420))
    kit_bucket(m, 3, "c04-p1")
    kit_tram(m, 4, "c04-p2")
    kit_sorting(m, 5, "c06-p1")
    m.d.candy_line("c6", 480 * 6 + 60, 200, 6, dx=24)
    m.enemy("alarm_r6", cocoa_enemy("e11", "alarm", 480 * 6 + 240))
    m.enemy("picker_r6", cocoa_enemy("e01", "pick_miner", 480 * 6 + 340))
    m.finish()


def mine_63():
    m = Mine("6-3", "Ejder Mağarası", ["Ejder Yolu", "Kuyu", "Su Kapağı", "Kova", "Raylar", "Ejder İni", "Mağara Çıkışı"])
    m.grounds(pits=[(480 * 4 + 220, 480 * 4 + 400)])
    for x in range(470, 3360, 480):
        m.beam(x)
    kit_brake(m, 0, "c01-p1")
    kit_flow(m, 1, "c02-p1")
    kit_sluice(m, 2, "c03-p1")
    kit_bucket(m, 3, "c04-p1")
    kit_tram(m, 4, "c04-p2")
    kit_dragon(m, 5)
    m.d.candy_line("c6", 480 * 6 + 60, 200, 6, dx=24)
    m.enemy("archer_r6", cocoa_enemy("e13", "cocoa_archer", 480 * 6 + 300))
    m.enemy("slime_r3", cocoa_enemy("e06", "pudding_slime", 480 * 3 + 60))
    m.finish()


if __name__ == "__main__":
    r = Roofs()
    r.build()
    mine_61()
    mine_62()
    mine_63()
