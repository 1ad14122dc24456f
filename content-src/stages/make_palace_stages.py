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


def main():
    for make in (stage_9_1, stage_9_2):
        print(make().write())


if __name__ == "__main__":
    main()
