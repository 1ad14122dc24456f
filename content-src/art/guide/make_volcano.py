#!/usr/bin/env python3
"""Writes the SVG sources of the stage pieces of the caramel volcano (world 8) and the sky palace
(world 9) and their manifest.

    python3 content-src/art/guide/make_volcano.py     (from the repository root)
    tools/art/build_art.sh                            (rasterises every manifest into content/)

The drawings are in volcano_stage.py and sky_palace_stage.py beside this file; each picture is written as an SVG under
content-src/art/guide/ mirroring its packaged path and listed in content-src/art/volcano.json."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, "content-src", "art", "stage"))
sys.dont_write_bytecode = True

import ifrit_stage as fs  # noqa: E402
import sky_palace_stage as sp  # noqa: E402
import volcano_stage as v  # noqa: E402
from make_guide import write  # noqa: E402
from pix import svg_doc  # noqa: E402

W8 = "game_assets/ch8_1/"
W8C = "game_assets/ch8_3/objects/"
W9 = "game_assets/ch9_1/"
W9C = "game_assets/ch9_3/objects/"
PICTURES = [
    (W8 + "terrain/caramel_ground.png", v.caramel_ground, 128, 360, 4, "the caramel ground tile"),
    (W8 + "terrain/caramel_ground_deep.png", v.caramel_ground_deep, 128, 360, 4, "the toffee under a raised crust"),
    (W8 + "objects/steam_valve.png", v.steam_valve, 64, 96, 2, "a steam valve"),
    (W8 + "objects/plume.png", v.plume, 64, 128, 2, "a plume of steam"),
    (W8 + "objects/pipe.png", v.pipe, 128, 32, 2, "a copper pipe"),
    (W8 + "objects/bellows.png", v.bellows, 128, 96, 2, "the steam bellows"),
    (W8 + "objects/caramel_gate.png", v.caramel_gate, 96, 320, 2, "a caramel gate"),
    (W8 + "objects/chain.png", v.chain, 12, 64, 1, "a copper chain"),
    (W8 + "objects/marker.png", v.marker, 20, 32, 1, "a gauge's needle"),
    ("game_assets/ch8_2/objects/caramel_block.png", v.caramel_block, 128, 64, 2, "the cast block"),
    ("game_assets/ch8_2/objects/block_socket.png", v.block_socket, 160, 96, 2, "the pedestal of the cast block"),
    (W8 + "backgrounds/sky.png", v.volcano_sky, 1920, 1320, 4, "the volcano's sky"),
    (W8 + "backgrounds/far.png", v.volcano_far, 1920, 1320, 4, "the far volcanoes"),
    (W8 + "backgrounds/near.png", v.volcano_near, 1920, 900, 4, "the toffee hills"),
    (W8C + "ifrit_idle.png", lambda: fs.ifrit("idle"), 640, 896, 4, "the fire spirit asleep"),
    (W8C + "ifrit_awaken.png", lambda: fs.ifrit("awaken"), 640, 896, 4, "the fire spirit awake"),
    (W8C + "ifrit_attack.png", lambda: fs.ifrit("attack"), 640, 896, 4, "the fire spirit attacking"),
    (W8C + "ifrit_defeated.png", lambda: fs.ifrit("defeated"), 640, 896, 4, "the fire spirit beaten"),
    (W8C + "boss_core.png", fs.boss_core, 96, 96, 2, "the fire spirit's core"),
    (W8C + "core_ring.png", fs.core_ring, 64, 64, 2, "a ring of the spirit's belt"),
    (W8C + "seal.png", fs.seal, 80, 80, 2, "a seal of the spirit's prison"),
    (W8C + "caramel_spring.png", fs.caramel_spring, 96, 128, 2, "a spring of cool water"),
    (W8C + "latch_station.png", fs.latch_station, 64, 96, 2, "the spirit's latch"),
    (W8C + "boss_platform.png", fs.boss_platform, 256, 48, 2, "the grate that rises to the core"),
    (W8C + "drop_mark.png", fs.drop_mark, 96, 16, 2, "a scorched plate"),
    (W8C + "vent_grate.png", fs.vent_grate, 96, 24, 2, "the steam pillar's vent"),
    (W8C + "crater_column.png", fs.crater_column, 96, 512, 2, "a column of the crater"),
    (W8C + "toffee_ledge.png", fs.toffee_ledge, 256, 64, 2, "a toffee ledge"),
    (W8C + "lift_guard.png", fs.lift_guard, 48, 416, 2, "the steam lift's guard"),
    (W8C + "lava_pool.png", fs.lava_pool, 256, 96, 2, "the lava at the bottom of a pit"),
    (W9 + "terrain/marble_ground.png", sp.marble_ground, 128, 360, 4, "the marble ground tile"),
    (W9 + "objects/star_lamp.png", sp.star_lamp, 64, 128, 2, "a star lamp"),
    (W9 + "objects/receiver.png", sp.receiver, 64, 128, 2, "the crystal receiver"),
    (W9 + "objects/star_map.png", sp.star_map, 224, 128, 2, "the star map"),
    (W9 + "objects/comet.png", sp.comet, 48, 48, 2, "the comet"),
    (W9 + "objects/cup.png", sp.cup, 96, 64, 2, "a golden cup"),
    (W9 + "objects/goal_cup.png", sp.goal_cup, 96, 64, 2, "the goal cup"),
    (W9 + "objects/switch.png", sp.switch, 64, 112, 2, "the chute's switch"),
    (W9 + "objects/lever.png", sp.lever, 56, 104, 2, "the release lever"),
    (W9 + "objects/palace_gate.png", sp.palace_gate, 96, 320, 2, "a gate of night glass"),
    (W9 + "objects/cable.png", sp.cable, 12, 64, 1, "a gilt cord"),
    (W9 + "objects/chute.png", sp.chute, 576, 288, 2, "the comet's chute"),
    ("game_assets/ch9_2/objects/star_button_small.png", sp.star_button_small, 64, 96, 2, "a star button, small star"),
    ("game_assets/ch9_2/objects/star_button_middle.png", sp.star_button_middle, 64, 96, 2, "a star button, middle star"),
    ("game_assets/ch9_2/objects/star_button_big.png", sp.star_button_big, 64, 96, 2, "a star button, big star"),
    ("game_assets/ch9_2/objects/order_plaque.png", sp.order_plaque, 192, 96, 2, "the plaque of the buttons' order"),
    ("game_assets/ch9_2/objects/floor_plate.png", sp.floor_plate, 96, 24, 2, "a floor plate"),
    ("game_assets/ch9_2/objects/plate_plaque.png", sp.plate_plaque, 192, 96, 2, "the plaque of the plates' order"),
    ("game_assets/ch9_2/objects/shelf_slot.png", sp.shelf_slot, 96, 112, 2, "a bay of the atlas shelf"),
    (W9 + "backgrounds/sky.png", sp.palace_sky, 1920, 1320, 4, "the palace's night sky"),
    (W9 + "backgrounds/far.png", sp.palace_far, 1920, 1320, 4, "the cloud towers"),
    (W9 + "backgrounds/near.png", sp.palace_near, 1920, 900, 4, "the marble colonnade"),
    (W9C + "colour_filter.png", sp.colour_filter, 64, 128, 2, "the colour filter"),
    (W9C + "sluice_tank.png", sp.sluice_tank, 160, 160, 2, "the tank of the float sluice"),
    (W9C + "sluice_float.png", sp.sluice_float, 96, 48, 2, "the sluice's float"),
    (W9C + "star_key.png", sp.star_key, 64, 64, 2, "the star key"),
    (W9C + "key_lock.png", sp.key_lock, 64, 128, 2, "the star key's lock"),
    (W9C + "phase_lamp.png", sp.phase_lamp, 48, 64, 2, "a hit lamp of the dragon"),
    (W9C + "boss_arm.png", sp.boss_arm, 48, 144, 2, "the dragon's foreleg"),
    (W9C + "boss_fist.png", sp.boss_fist, 112, 112, 2, "the dragon's paw"),
    (W9C + "boss_core.png", sp.boss_core, 96, 96, 2, "the dragon's heart"),
    (W9C + "palace_lift.png", sp.palace_lift, 224, 48, 2, "the floating step"),
    (W9C + "star_fountain.png", sp.star_fountain, 112, 144, 2, "the fountain of starwater"),
    (W9C + "dragon_idle.png", sp.dragon_idle, 480, 440, 2, "the star dragon asleep"),
    (W9C + "dragon_awaken.png", sp.dragon_awaken, 480, 440, 2, "the star dragon awake"),
    (W9C + "dragon_attack.png", sp.dragon_attack, 480, 440, 2, "the star dragon attacking"),
    (W9C + "dragon_defeated.png", sp.dragon_defeated, 480, 440, 2, "the star dragon beaten"),
]


def main():
    manifest = []
    for out, draw, w, h, cell, note in PICTURES:
        src = "content-src/art/guide/" + out[:-len(".png")] + ".svg"
        manifest.append({"src": src, "out": "content/" + out, "width": w, "height": h})
        grid = draw()
        assert (grid.w * cell, grid.h * cell) == (w, h), out
        write(src, svg_doc(w, h, [(grid, 0, 0, cell, cell)], "%s, %d x %d" % (note, w, h)))
    manifest.sort(key=lambda e: e["out"])
    write("content-src/art/volcano.json", json.dumps(manifest, indent=1) + "\n")


if __name__ == "__main__":
    main()
