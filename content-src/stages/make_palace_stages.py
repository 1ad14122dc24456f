#!/usr/bin/env python3
"""Writes the layout documents of the sky palace (world 9):

    python3 content-src/stages/make_palace_stages.py     (from the repository root)

Each stage is described below as the player meets it, region by region; stage_kit.py turns the
description into content/data/stages/<id>_layout.json. Check the results with
`build/layout_check --strict` and the journey tests. The same description always gives the
same file."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

from stage_kit import GROUND, Stage  # noqa: E402

W9 = "game_assets/ch9_1/"
MARBLE = W9 + "terrain/marble_ground.png"
GATE = W9 + "objects/palace_gate.png"
GATE_BARRIER = {"shapes": [{"position": [12, 40], "size": [24, 80]}]}
MIRROR = "game_assets/ch4_2_v3_step3/c3_mirror_left.png"


def art_keys(s):
    s.assets.update({"bubble": "assets/art/bubble.png", "chest_open": "assets/art/layout/chest_open.png",
                     "checkpoint_effect": "assets/art/layout/checkpoint_effect.png",
                     "cable": W9 + "objects/cable.png"})


def stage_9_1():
    """9-1 "Yıldız Salonu": two mirrors that carry the lamp's light to the crystal, a telescope
    turned onto the star map, a comet steered down its chute into the violet cup."""
    s = Stage("9-1", "Zerezaraz Ivivur 9-1: Yıldız Salonu", 3600, "world9_palace", "stage9")
    s.background("palace", W9 + "backgrounds")
    art_keys(s)

    # Region 0: the lamp's beam stops at the first mirror. Turn each mirror until the light runs
    # on to the crystal; the glass gate opens.
    s.region(0, 1200, "palace", "Aynalar", 60)
    s.ground(0, GROUND, 1200, MARBLE)
    s.candy_row(110, 250, 200)
    s.prop("star_lamp", W9 + "objects/star_lamp.png", 300, z=3)
    s.prop("mirror_0", MIRROR, 420, z=3)
    s.prop("mirror_1", MIRROR, 540, z=3)
    s.prop("crystal", W9 + "objects/receiver.png", 660, z=3)
    s.target("mirror_0", "mirror_0", "c01-p1", (12, 20))
    s.target("mirror_1", "mirror_1", "c01-p1", (12, 20))
    s.prop("palace_gate_1", GATE, 760, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "mirrors", "mirrors": ["mirror_0", "mirror_1"], "lamp": "star_lamp",
              "receiver": "crystal", "gate": "palace_gate_1"},
             needs=["mirror_0", "mirror_1", "star_lamp", "crystal"], targets=["mirror_0", "mirror_1"], barriers=["palace_gate_1"])
    s.candy_arc(820, 900, 196, 30, 4, "lemon")
    s.candy_row(920, 980, 200)
    s.enemy("needle_1", "pear_needle", 1040)
    s.candy_arc(1010, 1070, 196, 40, 4, "mint")
    s.candy_row(1100, 1160, 200)

    # Region 1: the telescope points at the floor. Raise it notch by notch until the three stars
    # of the map light up.
    s.region(1200, 2400, "palace", "Teleskop", 1240)
    s.ground(1200, GROUND, 1200, MARBLE)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1400, 200, variant="lemon")
    s.prop("telescope", "game_assets/ch9_2/objects/telescope.png", 1500, z=3)
    s.target("telescope", "telescope", "c02-p1", (20, 28))
    s.prop("star_map", W9 + "objects/star_map.png", 1580, 176, z=2)
    s.prop("palace_gate_2", GATE, 1800, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "telescope_alignment", "station": "telescope", "map": "star_map", "gate": "palace_gate_2"},
             needs=["telescope", "star_map"], targets=["telescope"], barriers=["palace_gate_2"])
    s.candy_row(1860, 2000, 200)
    s.enemy("needle_2", "pear_needle", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: set the switch, pull the lever: the comet runs down the chute and the switch
    # steers it into a cup. The violet cup opens the gate; the post sets a miss back.
    s.region(2400, 3600, "palace", "Kuyruklu Yıldız", 2440)
    s.ground(2400, GROUND, 1200, MARBLE)
    s.lamp("lamp_2", 2428)
    s.prop("comet_reset", "game_assets/ch5_1/objects/reset_post.png", 2500, z=3)
    s.target("comet_reset", "comet_reset", "c03-p1", (8, 12))
    s.prop("chute_switch", W9 + "objects/switch.png", 2560, z=3)
    s.target("chute_switch", "chute_switch", "c03-p1", (8, 14))
    s.prop("chute_lever", W9 + "objects/lever.png", 2604, z=3)
    s.target("chute_lever", "chute_lever", "c03-p1", (7, 14))
    s.prop("chute", W9 + "objects/chute.png", 2640, 200, z=2)
    s.objects.append({"id": "comet", "type": "prop", "art": W9 + "objects/comet.png", "x": 2640, "y": 121.5, "z": 5,
                      "collision_top": -1, "scale": [0.25, 0.25], "flip": False})
    s.prop("cup_gold", W9 + "objects/cup.png", 2780, z=3)
    s.prop("cup_goal", W9 + "objects/goal_cup.png", 2840, z=3)
    s.prop("palace_gate_3", GATE, 2960, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "comet_chute", "release": "chute_lever", "station": "chute_switch", "ball": "comet",
              "cups": ["cup_gold", "cup_goal"], "reset": "comet_reset", "gate": "palace_gate_3"},
             needs=["chute_switch", "comet", "cup_gold", "cup_goal"], targets=["chute_lever", "chute_switch", "comet_reset"],
             barriers=["palace_gate_3"])
    s.candy_row(3020, 3140, 200, variant="mint")
    s.enemy("needle_3", "pear_needle", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200)
    s.gate(3440)
    return s


W9B = "game_assets/ch9_2/objects/"
BOOKS = (("book_pink", [1, 0.5, 0.78, 1]), ("book_mint", [0.45, 1, 0.72, 1]), ("book_lemon", [1, 0.9, 0.35, 1]))


def stage_9_2():
    """9-2 "Gök Kütüphanesi": three star buttons pressed in the plaque's order, three floor
    plates stepped on in order (one of them jumped over), three books shelved by colour."""
    s = Stage("9-2", "Zerezaraz Ivivur 9-2: Gök Kütüphanesi", 3600, "world9_palace", "stage9")
    s.background("palace", W9 + "backgrounds")
    art_keys(s)

    # Region 0: the plaque shows the stars big, small, middle. A right press lights its button; a
    # wrong one puts them all out.
    s.region(0, 1200, "palace", "Yıldız Düğmeleri", 60)
    s.ground(0, GROUND, 1200, MARBLE)
    s.candy_row(110, 230, 200)
    s.prop("button_plaque", W9B + "order_plaque.png", 280, z=2)
    buttons = []
    for i, size in enumerate(("small", "middle", "big")):
        s.prop("star_button_%d" % i, W9B + "star_button_%s.png" % size, 400 + 60 * i, z=3)
        s.target("star_button_%d" % i, "star_button_%d" % i, "c01-p1", (8, 12))
        buttons.append("star_button_%d" % i)
    s.prop("palace_gate_1", GATE, 700, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "constellation_sequence", "buttons": buttons, "order": [2, 0, 1], "gate": "palace_gate_1"},
             needs=buttons, targets=buttons, barriers=["palace_gate_1"])
    s.candy_arc(760, 840, 196, 30, 4, "lemon")
    s.candy_row(880, 960, 200)
    s.enemy("needle_1", "pear_needle", 1040)
    s.candy_arc(1010, 1070, 196, 40, 4, "mint")
    s.candy_row(1100, 1160, 200)

    # Region 1: the plaque counts the plates' turns in dots: left, right, middle. Walking to the
    # right plate crosses the middle one, so it is jumped over.
    s.region(1200, 2400, "palace", "Yıldız Taşları", 1240)
    s.ground(1200, GROUND, 1200, MARBLE)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1330, 200, variant="lemon")
    s.prop("plate_plaque", W9B + "plate_plaque.png", 1370, z=2)
    plates = []
    for i in range(3):
        s.prop("floor_plate_%d" % i, W9B + "floor_plate.png", 1480 + 120 * i, z=2)
        plates.append("floor_plate_%d" % i)
    s.candy_arc(1580, 1650, 190, 40, 4, "mint")
    s.prop("palace_gate_2", GATE, 1840, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "constellation_steps", "buttons": plates, "order": [0, 2, 1], "gate": "palace_gate_2"},
             needs=plates, barriers=["palace_gate_2"])
    s.candy_row(1900, 2000, 200)
    s.enemy("needle_2", "pear_needle", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: the books lie about in the wrong order; each goes into the bay of its colour.
    s.region(2400, 3600, "palace", "Atlas", 2440)
    s.ground(2400, GROUND, 1200, MARBLE)
    s.lamp("lamp_2", 2428)
    for x, (book, tint) in zip((2580, 2520, 2640), BOOKS):
        s.prop(book, W9B + "book_star.png", x, scale=0.2, z=5, carryable=True, tint=tint)
        s.target(book, book, "c03-p1", (8, 11), kind="book")
    slots = []
    for i, (book, tint) in enumerate(BOOKS):
        s.prop("shelf_%d" % i, W9B + "shelf_slot.png", 2760 + 30 * i, 200, z=3, tint=tint)
        s.target("shelf_%d" % i, "shelf_%d" % i, "c03-p1", (12, 14))
        slots.append("shelf_%d" % i)
    s.prop("palace_gate_3", GATE, 2960, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "atlas_order", "slots": slots, "books": [b for b, _ in BOOKS], "gate": "palace_gate_3"},
             needs=slots + [b for b, _ in BOOKS], targets=slots + [b for b, _ in BOOKS], barriers=["palace_gate_3"])
    s.candy_row(3020, 3140, 200, variant="mint")
    s.enemy("needle_3", "pear_needle", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200)
    s.gate(3440)
    return s


W9C = "game_assets/ch9_3/objects/"
DRAGON_FRAMES = [W9C + "dragon_%s.png" % pose for pose in ("idle", "awaken", "attack", "defeated")]
ROSE = [1, 0.62, 0.86, 1]


class ThroneStage(Stage):
    """The last stage: its table also names the star dragon's four poses."""

    def document(self):
        doc = super().document()
        doc["extensions"][self.table]["dragon_frames"] = DRAGON_FRAMES
        return doc


def star_dragon(s, x, gate):
    """The star dragon of the throne room, its x at `x`: a fountain of starwater (`crown_source`
    bubbles), the dragon behind its helm with its heart under it, two forelegs whose paws slam while
    the helm is shut, three rings over a floating step, three hit lamps hung on gilt cords, and the
    puzzle of its rings opening `gate`. The latch puzzle "c05-p1" is the stage's own."""
    s.prop("star_fountain", W9C + "star_fountain.png", x - 150, z=3)
    s.gadget("star_water", "star_fountain", "crown_source", (14, 10))
    # The step rises 140 to a top of 84: the heart sits just above it, to be landed on from a jump.
    s.prop("boss_body", DRAGON_FRAMES[0], x - 60, 136, z=1)
    s.prop("boss_head_armor", W9C + "boss_head_armor.png", x - 32, 100, z=6)
    s.prop("boss_core", W9C + "boss_core.png", x - 12, 100, z=5, visible=False)
    for side, fist_x in (("left", x - 58), ("right", x + 30)):
        s.prop("boss_arm_" + side, W9C + "boss_arm.png", fist_x + 8, 166, z=5)
        s.prop("boss_fist_" + side, W9C + "boss_fist.png", fist_x, 190, z=6, flip=side == "right")
    rings = []
    for k in range(3):
        s.prop("throne_ring_%d" % k, "game_assets/ch5_3/objects/ring.png", x - 25 + k * 18, 168, z=4, tint=[1, 0.9, 1, 1])
        rings.append("throne_ring_%d" % k)
    lamps = []
    for k in range(3):
        s.prop("phase_lamp_%d" % k, W9C + "phase_lamp.png", x - 46 + 40 * k, 30 + (k % 2) * 6, z=4)
        lamps.append("phase_lamp_%d" % k)
    s.rope(lamps[0], lamps[1])
    s.rope(lamps[1], lamps[2])
    s.prop("throne_step", W9C + "palace_lift.png", x - 28, 236, z=3, collision_top=0)
    s.target("throne_stack", "throne_step", "c05-p2", (28, -10))
    s.puzzle({"id": "c05-p2", "basis": "boss_cycle", "rings": rings, "platform": "throne_step", "x": x,
              "phase_lamps": lamps, "gate": gate}, needs=["boss_core", "throne_step"], targets=["throne_stack"],
             barriers=[gate])


def stage_9_3():
    """9-3 "Yıldız Ejderi": the colour filter turned to the crystal's rose, a comet timed into its
    swinging cup, the float raised to bring the star key in reach, and the star dragon on its
    throne."""
    s = ThroneStage("9-3", "Zerezaraz Ivivur 9-3: Yıldız Ejderi", 4800, "world9_palace", "stage9", time_limit=420)
    s.background("palace", W9 + "backgrounds")
    art_keys(s)
    s.assets["boss_core"] = W9C + "boss_core.png"

    # Region 0: the lamp shines through a disc of glass onto a rose crystal. Turn the disc until
    # its light is rose too; the crystal takes it and the gate opens.
    s.region(0, 1200, "palace", "Renk Süzgeci", 60)
    s.ground(0, GROUND, 1200, MARBLE)
    s.candy_row(110, 250, 200)
    s.prop("filter_lamp", W9 + "objects/star_lamp.png", 320, z=3)
    s.prop("colour_filter", W9C + "colour_filter.png", 440, z=3)
    s.target("colour_filter", "colour_filter", "c01-p1", (8, 14))
    s.prop("rose_crystal", W9 + "objects/receiver.png", 580, z=3, tint=ROSE)
    s.prop("palace_gate_1", GATE, 720, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "spectral_filter", "station": "colour_filter", "lamp": "filter_lamp",
              "receiver": "rose_crystal", "gate": "palace_gate_1"},
             needs=["colour_filter", "filter_lamp", "rose_crystal"], targets=["colour_filter"], barriers=["palace_gate_1"])
    s.candy_arc(780, 860, 196, 30, 4, "lemon")
    s.candy_row(900, 960, 200)
    s.enemy("needle_1", "pear_needle", 1040)
    s.candy_arc(1010, 1070, 196, 40, 4, "mint")
    s.candy_row(1100, 1160, 200)

    # Region 1: the cups swing to and fro under the chute's end. Pull the lever while the violet cup
    # swings back from its far right to the middle: it lingers at its far left, under the comet's
    # fall, as the comet comes down. A miss stays where it fell until the post sets it back.
    s.region(1200, 2400, "palace", "Salınan Kâseler", 1240)
    s.ground(1200, GROUND, 1200, MARBLE)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1340, 200, variant="lemon")
    s.prop("swing_reset", "game_assets/ch5_1/objects/reset_post.png", 1370, z=3)
    s.target("swing_reset", "swing_reset", "c02-p1", (8, 12))
    s.prop("swing_lever", W9 + "objects/lever.png", 1410, z=3)
    s.target("swing_lever", "swing_lever", "c02-p1", (7, 14))
    s.prop("swing_chute", W9 + "objects/chute.png", 1440, 200, z=2)
    s.objects.append({"id": "swing_comet", "type": "prop", "art": W9 + "objects/comet.png", "x": 1440, "y": 121.5, "z": 5,
                      "collision_top": -1, "scale": [0.25, 0.25], "flip": False})
    s.prop("swing_cup_goal", W9 + "objects/goal_cup.png", 1670, z=3)
    s.prop("swing_cup_gold", W9 + "objects/cup.png", 1710, z=3)
    s.prop("palace_gate_2", GATE, 1840, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "comet_timing", "release": "swing_lever", "station": "swing_chute", "ball": "swing_comet",
              "cups": ["swing_cup_gold", "swing_cup_goal"], "reset": "swing_reset", "gate": "palace_gate_2"},
             needs=["swing_chute", "swing_comet", "swing_cup_gold", "swing_cup_goal"], targets=["swing_lever", "swing_reset"],
             barriers=["palace_gate_2"])
    s.candy_row(1900, 2000, 200)
    s.enemy("needle_2", "pear_needle", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: the star key lies on a float at the bottom of the tank. Each pull of the lever
    # lets more water in: one pull floats the key up to her hand, a second lifts it out of reach.
    # The key opens the lock beside the gate.
    s.region(2400, 3600, "palace", "Yüzen Savak", 2440)
    s.ground(2400, GROUND, 1200, MARBLE)
    s.lamp("lamp_2", 2428)
    s.candy_row(2470, 2520, 200)
    s.prop("sluice_lever", W9 + "objects/lever.png", 2550, z=3)
    s.target("sluice_lever", "sluice_lever", "c03-p1", (7, 14))
    s.prop("sluice_tank", W9C + "sluice_tank.png", 2600, z=2)
    s.prop("sluice_float", W9C + "sluice_float.png", 2608, 222, z=3)
    s.prop("star_key", W9C + "star_key.png", 2614, 222 - 12 + 2, z=5, carryable=True)
    s.target("star_key", "star_key", "c03-p1", (8, 8), kind="pickup")
    s.prop("key_lock", W9C + "key_lock.png", 2800, z=3)
    s.target("key_lock", "key_lock", "c03-p1", (8, 12))
    s.prop("palace_gate_3", GATE, 2860, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "sluice", "item": "star_key", "lock": "key_lock", "float": "sluice_float",
              "gate": "palace_gate_3"},
             needs=["star_key", "sluice_float", "key_lock"], targets=["sluice_lever", "star_key", "key_lock"],
             barriers=["palace_gate_3"])
    s.candy_row(2920, 3060, 200, variant="mint")
    s.enemy("needle_3", "pear_needle", 3150)
    s.candy_arc(3120, 3180, 196, 40, 4)
    s.candy_row(3220, 3320, 200)
    s.enemy("needle_4", "pear_needle", 3400)
    s.candy_arc(3370, 3430, 196, 40, 4, "mint")
    s.candy_row(3480, 3560, 200)

    # Region 3: the star dragon. Press the moon latch to lift its helm for twenty seconds, carry
    # three bubbles of starwater into the rings over the floating step, ride the step up and jump
    # to come down on its heart. Three times; its paws slam while the helm is shut and its stars roll in
    # along the floor from the right, to be jumped. A lamp lights for every hit.
    s.region(3600, 4800, "palace", "Ejderin Tahtı", 3640)
    s.ground(3600, GROUND, 1200, MARBLE)
    s.lamp("lamp_3", 3628)
    s.candy_row(3670, 3760, 200, variant="lemon")
    s.enemy("needle_5", "pear_needle", 3840)
    s.candy_arc(3810, 3870, 196, 40, 4, "mint")
    s.prop("moon_latch", W9B + "star_button_big.png", 3960, z=4, tint=[0.85, 0.95, 1, 1])
    s.target("moon_latch", "moon_latch", "c05-p1", (8, 12))
    s.puzzle({"id": "c05-p1", "basis": "boss_latch", "station": "moon_latch"}, needs=["boss_core", "moon_latch"],
             targets=["moon_latch"])
    star_dragon(s, 4200, "palace_gate_4")
    s.prop("palace_gate_4", GATE, 4400, z=4, barrier=GATE_BARRIER)
    s.candy_row(4460, 4600, 200, variant="mint")
    s.gate(4640)
    return s


def main():
    for make in (stage_9_1, stage_9_2, stage_9_3):
        print(make().write())


if __name__ == "__main__":
    main()
