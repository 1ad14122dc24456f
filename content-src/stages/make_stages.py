#!/usr/bin/env python3
"""Writes the layout documents of the puzzle-table stages of worlds 5 and 7:

    python3 content-src/stages/make_stages.py     (from the repository root)

Each stage is described below as the player meets it, region by region; stage_kit.py turns the
description into content/data/stages/<id>_layout.json. Check the results with
`build/layout_check --strict` and the journey tests. The same description always gives the
same file."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

from stage_kit import GROUND, Stage  # noqa: E402

W5 = "game_assets/ch5_1/"
W7 = "game_assets/ch7_1/"
SNOW = W5 + "terrain/snow_ground.png"
SAND = W7 + "terrain/lagoon_ground.png"
ICE_BARRIER = {"shapes": [{"position": [12, 40], "size": [24, 80]}]}


def art_keys(s, world):
    s.assets.update({"bubble": "assets/art/bubble.png", "chest_open": "assets/art/layout/chest_open.png",
                     "checkpoint_effect": "assets/art/layout/checkpoint_effect.png",
                     "rope": W5 + "objects/rope.png", "chain": W5 + "objects/chain.png",
                     "snowdrift": W5 + "objects/snowdrift.png"})


def stage_5_1():
    """5-1 "Karlı Yamaç": the sled and its brake, the windbreak in the squall, the three sails."""
    s = Stage("5-1", "Zovodo Zuvez 5-1: Karlı Yamaç", 3600, "sorbet_peaks", "stage5")
    s.background("peaks", W5 + "backgrounds")
    art_keys(s, 5)

    # Region 0: the sled. Push it down the slope, pull the brake when it stands on the berry mat:
    # the ice gate opens. A resting field with a slime to hop over follows.
    s.region(0, 1200, "peaks", "Kızak Yokuşu", 60)
    s.ground(0, GROUND, 1200, SNOW)
    s.candy_row(110, 230, 200)
    s.prop("sled_reset", W5 + "objects/reset_post.png", 250)
    s.prop("sled", W5 + "objects/sled.png", 320, z=5)
    s.prop("brake_plate", W5 + "objects/plate.png", 560, z=3)
    s.prop("brake", W5 + "objects/brake.png", 640)
    s.prop("ice_gate_1", W5 + "objects/ice_wall.png", 720, z=4, barrier=ICE_BARRIER)
    s.target("sled_reset", "sled_reset", "c01-p1", (8, 22))
    s.target("sled", "sled", "c01-p1", (20, 12))
    s.target("brake", "brake", "c01-p1", (7, 18))
    s.puzzle({"id": "c01-p1", "basis": "ski_friction", "sled": "sled", "reset": "sled_reset", "plate": "brake_plate",
              "gate": "ice_gate_1"}, needs=["sled", "brake_plate", "brake"], targets=["sled", "brake", "sled_reset"],
             barriers=["ice_gate_1"])
    s.candy_row(780, 940, 200, variant="mint")
    s.enemy("slime_1", "mint_slime", 1000)
    s.candy_arc(970, 1030, 196, 40, 4)
    s.candy_row(1060, 1160, 200)

    # Region 1, the snow region: a squall blows down the pass. Walk the windbreak to its anchor,
    # keeping in its lee, and lay it over the crevasse as a bridge.
    s.region(1200, 2400, "peaks", "Tipi Geçidi", 1240, 200)
    s.ground(1200, 200, 400, SNOW)
    s.lamp("lamp_1", 1228, 200)
    s.candy_row(1260, 1340, 176, variant="lemon")
    s.prop("windbreak", "game_assets/ch5_2/objects/windbreak.png", 1400, 200, z=5,
           barrier={"shapes": [{"position": [16, 24], "size": [28, 48]}]})
    s.prop("windbreak_wheels", W5 + "objects/wheels.png", 1400, 200, z=6)
    s.prop("wind_anchor", W5 + "objects/anchor_post.png", 1560, 200)
    s.prop("wind_reset", W5 + "objects/reset_post.png", 1300, 200)
    s.target("windbreak", "windbreak", "c02-p1", (26, 20))
    s.target("wind_anchor", "wind_anchor", "c02-p1", (6, 26))
    s.target("wind_reset", "wind_reset", "c02-p1", (8, 22))
    s.puzzle({"id": "c02-p1", "basis": "wind_occlusion", "shield": "windbreak", "wheels": "windbreak_wheels",
              "reset": "wind_reset"}, needs=["windbreak", "wind_anchor"],
             targets=["windbreak", "wind_anchor", "wind_reset"])
    s.rope("wind_anchor", "windbreak", (6, 4), (30, 6))
    s.ground(1600, 200, 88, SNOW, gap=True)
    s.ground(1688, 176, 712, SNOW)
    s.candy_arc(1610, 1680, 170, 30, 4, "mint")
    s.candy_row(1720, 2360, 152, step=32)
    s.enemy("slime_2", "mint_slime", 2050, foot_y=176)

    # Region 2: three sails. Their pennants number the order the wind must sound; a wrong sail
    # starts the tune again. The last ice gate opens on the third note.
    s.region(2400, 3600, "peaks", "Yelken Tepesi", 2440)
    s.ground(2400, GROUND, 1200, SNOW)
    s.lamp("lamp_2", 2420)
    s.candy_row(2470, 2590, 200, variant="lemon")
    order = {"sail_a": "2", "sail_b": "1", "sail_c": "3"}
    for k, sid in enumerate(("sail_a", "sail_b", "sail_c")):
        x = 2650 + k * 100
        s.prop(sid, W5 + "objects/sail.png", x, z=4,
               label={"text": order[sid], "position": [36, 90], "scale": [1, 1], "color": "#7a3a6a", "font_size": 44})
        s.target(sid, sid, "c03-p1", (10, 46))
        s.candy(x + 12, 164, "mint")
    s.prop("ice_gate_2", W5 + "objects/ice_wall.png", 3000, z=4, barrier=ICE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "wind_sequence", "sails": ["sail_b", "sail_a", "sail_c"], "gate": "ice_gate_2"},
             needs=["sail_a", "sail_b", "sail_c"], targets=["sail_a", "sail_b", "sail_c"], barriers=["ice_gate_2"])
    s.rope("sail_a", "sail_b", (14, 6), (14, 6))
    s.rope("sail_b", "sail_c", (14, 6), (14, 6))
    s.candy_row(3060, 3140, 200)
    s.enemy("slime_3", "jelly_cube", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


def main():
    for make in (stage_5_1,):
        print(make().write())


if __name__ == "__main__":
    main()
