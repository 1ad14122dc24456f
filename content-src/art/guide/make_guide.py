#!/usr/bin/env python3
"""Writes the SVG sources of the guide pictures and their manifest.

    python3 content-src/art/guide/make_guide.py     (from the repository root)
    tools/art/build_art.sh                          (rasterises every manifest into content/)

The pictures are the ones the mechanics guide shows on its cards, the gum icon of the world 4 HUD
and the backdrop of the world 9 closing screen. The drawings live in the modules beside this file
(one per world) and use the stage art's drawing kit (content-src/art/stage/pix.py). Each picture
is written as an SVG under content-src/art/guide/ mirroring its packaged path and listed in
content-src/art/guide.json with its pixel size. The same drawings always give the same files."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(ROOT, "content-src", "art", "stage"))
sys.dont_write_bytecode = True

import forest  # noqa: E402
import city4  # noqa: E402
import snow  # noqa: E402
import cocoa  # noqa: E402
import lagoon  # noqa: E402
import bakery  # noqa: E402
import palace  # noqa: E402
import peaks_stage  # noqa: E402
from pix import svg_doc  # noqa: E402

# packaged path (under content/), drawing, image size, art pixel size, note
PICTURES = [
    ("assets/art/ch1/shop_candy.png", forest.shop_candy, 320, 320, 2, "the candy shop"),
    ("assets/art/ch1/key_nursery.png", forest.key_nursery, 128, 112, 2, "the root key's nursery"),
    ("assets/art/ch1/boss_body.png", forest.boss_body, 720, 720, 4, "the Heartwood's body"),
    ("assets/art/ch4/gum_icon.png", city4.gum_icon, 96, 96, 2, "the gum box icon of the HUD"),
    ("game_assets/ch4_2_v3_step3/c3_mirror_left.png", city4.mirror_left, 96, 128, 2, "a mirror on its stand"),
    ("game_assets/ch4_2_v3c/k3_prism_balloon.png", city4.prism_balloon, 96, 128, 2, "the prism balloon"),
    ("game_assets/ch4_2_v3c/k4_water_balloon.png", city4.water_balloon, 60, 80, 2, "the water balloon"),
    ("game_assets/ch4_2_v3c/k5_bridge_left.png", city4.bridge_left, 400, 176, 2, "the left half of the canal bridge"),
    ("game_assets/ch5_1/objects/sled.png", snow.sled, 160, 96, 2, "the sled"),
    ("game_assets/ch5_2/objects/windbreak.png", snow.windbreak, 128, 192, 2, "the windbreak"),
    ("game_assets/ch5_2/objects/lens.png", snow.lens, 128, 160, 2, "the heat lens"),
    ("game_assets/ch5_3/objects/note_plaque.png", snow.note_plaque, 160, 112, 2, "the plaque of wind notes"),
    ("game_assets/ch6_1/objects/cart.png", cocoa.cart, 160, 128, 2, "the mine cart"),
    ("game_assets/ch6_1/objects/bin_oval.png", cocoa.bin_oval, 128, 128, 2, "the sorting bin of the oval"),
    ("game_assets/ch6_2/objects/distributor.png", cocoa.distributor, 160, 160, 2, "the cocoa flow distributor"),
    ("game_assets/ch6_3/objects/boss_core.png", cocoa.boss_core, 160, 160, 2, "the cave dragon's core"),
    ("game_assets/ch7_1/objects/clamp.png", lagoon.clamp, 96, 96, 2, "a jelly clamp"),
    ("game_assets/ch7_2/objects/buoy_pink.png", lagoon.buoy_pink, 112, 144, 2, "the pink buoy"),
    ("game_assets/ch7_2/objects/pump.png", lagoon.pump, 128, 160, 2, "the pump"),
    ("game_assets/ch7_3/objects/shutter.png", lagoon.shutter, 128, 160, 2, "a current shutter"),
    ("game_assets/ch8_1/objects/boiler.png", bakery.boiler, 160, 192, 2, "the boiler"),
    ("game_assets/ch8_2/objects/heat_gauge.png", bakery.heat_gauge, 192, 48, 2, "the heat gauge"),
    ("game_assets/ch8_2/objects/mold.png", bakery.mold, 160, 112, 2, "the caramel mould"),
    ("game_assets/ch8_3/objects/sequence_plaque.png", bakery.sequence_plaque, 160, 112, 2, "the plaque of the valve order"),
    ("game_assets/ch9_1/objects/ramp.png", palace.ramp, 192, 96, 2, "a marble ramp"),
    ("game_assets/ch9_2/objects/book_star.png", palace.book_star, 80, 112, 2, "a book of the stars"),
    ("game_assets/ch9_2/objects/telescope.png", palace.telescope, 160, 160, 2, "the telescope"),
    ("game_assets/ch9_3/backgrounds/c05_background.png", palace.backdrop, 1920, 1080, 4, "the palace under the stars"),
    ("game_assets/ch9_3/objects/boss_head_armor.png", palace.boss_head_armor, 256, 192, 2, "the last boss's head armour"),
    ("game_assets/ch5_1/terrain/snow_ground.png", peaks_stage.snow_ground, 128, 360, 4, "the snow ground tile"),
    ("game_assets/ch5_1/terrain/snow_ground_deep.png", peaks_stage.snow_ground_deep, 128, 360, 4, "the snow ground's depths"),
    ("game_assets/ch5_1/objects/plate.png", peaks_stage.plate, 128, 24, 2, "the sled's braking mark"),
    ("game_assets/ch5_1/objects/brake.png", peaks_stage.brake, 56, 104, 2, "the sled's brake lever"),
    ("game_assets/ch5_1/objects/reset_post.png", peaks_stage.reset_post, 64, 120, 2, "a reset post"),
    ("game_assets/ch5_1/objects/ice_wall.png", peaks_stage.ice_wall, 96, 320, 2, "an ice gate"),
    ("game_assets/ch5_1/objects/sail.png", peaks_stage.sail, 96, 224, 2, "a wind sail"),
    ("game_assets/ch5_1/objects/wheels.png", peaks_stage.wheels, 128, 32, 2, "the windbreak's wheels"),
    ("game_assets/ch5_1/objects/anchor_post.png", peaks_stage.anchor_post, 48, 144, 2, "the windbreak's anchor post"),
    ("game_assets/ch5_1/objects/rope.png", peaks_stage.rope, 12, 64, 1, "a rope"),
    ("game_assets/ch5_1/objects/chain.png", peaks_stage.chain, 12, 64, 1, "a chain"),
    ("game_assets/ch5_1/objects/snowdrift.png", peaks_stage.snowdrift, 48, 12, 1, "a streak of the squall"),
    ("game_assets/ch5_1/backgrounds/sky.png", peaks_stage.snow_sky, 1920, 1320, 4, "the peaks' sky"),
    ("game_assets/ch5_1/backgrounds/far.png", peaks_stage.snow_far, 1920, 1320, 4, "the far peaks"),
    ("game_assets/ch5_1/backgrounds/near.png", peaks_stage.snow_near, 1920, 900, 4, "the snowy hills"),
    ("game_assets/ch5_2/objects/stove.png", peaks_stage.stove, 96, 112, 2, "the lens's stove"),
    ("game_assets/ch5_2/objects/ice_block.png", peaks_stage.ice_block, 160, 192, 2, "a block of ice with a gem"),
    ("game_assets/ch5_2/objects/gem.png", peaks_stage.gem, 64, 80, 2, "the freed gem"),
    ("game_assets/ch5_2/objects/frost_gauge.png", peaks_stage.frost_gauge, 192, 48, 2, "the heat gauge of the lens"),
    ("game_assets/ch5_2/objects/bucket.png", peaks_stage.bucket, 80, 96, 2, "the counterweight bucket"),
    ("game_assets/ch5_2/objects/crank.png", peaks_stage.crank, 64, 112, 2, "the winch crank"),
    ("game_assets/ch5_2/objects/lift.png", peaks_stage.lift, 224, 48, 2, "a lift platform"),
    ("game_assets/ch5_2/objects/key.png", peaks_stage.key, 64, 48, 2, "the frost key"),
    ("game_assets/ch5_2/objects/lock_post.png", peaks_stage.lock_post, 64, 128, 2, "the lock post"),
    ("game_assets/ch5_2/objects/icicle_rope.png", peaks_stage.icicle_rope, 32, 320, 2, "a rope to climb"),
    ("game_assets/ch5_2/objects/touch_plate.png", peaks_stage.touch_plate, 96, 32, 2, "a pressure plate"),
    ("game_assets/ch5_3/objects/boss_head_armor.png", peaks_stage.boss_head_armor, 256, 192, 2, "the summit queen's helm"),
    ("game_assets/ch5_3/objects/boss_core.png", peaks_stage.boss_core, 96, 96, 2, "the queen's heart"),
    ("game_assets/ch5_3/objects/boss_fist.png", peaks_stage.boss_fist, 112, 112, 2, "the queen's fist"),
    ("game_assets/ch5_3/objects/ring.png", peaks_stage.ring, 64, 64, 2, "a ring of the queen's stack"),
    ("game_assets/ch5_3/objects/crown_source.png", peaks_stage.crown_source, 112, 144, 2, "the crown fountain"),
    ("game_assets/ch7_2/objects/bubble_ring.png", peaks_stage.bubble_ring, 96, 96, 2, "a ring of air bubbles"),
    ("game_assets/ch7_2/objects/coral_gauge.png", peaks_stage.coral_gauge, 192, 48, 2, "the diving pump's gauge"),
    ("game_assets/ch7_2/objects/pearl.png", peaks_stage.pearl, 48, 48, 2, "a pearl"),
    ("game_assets/ch7_2/objects/shell_lock.png", peaks_stage.shell_lock, 80, 112, 2, "the clam lock"),
    ("game_assets/ch7_2/objects/valve.png", peaks_stage.valve, 64, 96, 2, "a sluice valve"),
    ("game_assets/ch7_2/objects/plant_dry.png", peaks_stage.plant_dry, 96, 128, 2, "a thirsty jelly flower"),
    ("game_assets/ch7_2/objects/plant_bloom.png", peaks_stage.plant_bloom, 96, 128, 2, "the jelly flower in bloom"),
    ("game_assets/ch7_3/objects/flow.png", peaks_stage.flow, 128, 48, 2, "a streak of the current"),
    ("game_assets/ch7_3/objects/battery.png", peaks_stage.battery, 64, 64, 2, "a jelly battery"),
    ("game_assets/ch7_3/objects/battery_socket.png", peaks_stage.battery_socket, 96, 80, 2, "the battery socket"),
    ("game_assets/ch7_3/objects/cover_switch.png", peaks_stage.cover_switch, 64, 48, 2, "a shell switch"),
    ("game_assets/ch7_1/terrain/lagoon_ground.png", peaks_stage.lagoon_ground, 128, 360, 4, "the lagoon ground tile"),
    ("game_assets/ch7_1/terrain/lagoon_ground_deep.png", peaks_stage.lagoon_ground_deep, 128, 360, 4, "the lagoon ground's depths"),
    ("game_assets/ch7_1/objects/socket.png", peaks_stage.socket, 96, 96, 2, "a clamp socket"),
    ("game_assets/ch7_1/objects/jelly_platform.png", peaks_stage.jelly_platform, 256, 64, 2, "a jelly platform"),
    ("game_assets/ch7_1/objects/needle.png", peaks_stage.needle, 32, 96, 2, "the wobble needle"),
    ("game_assets/ch7_1/objects/load.png", peaks_stage.load_plank, 224, 32, 2, "the buoys' load"),
    ("game_assets/ch7_1/objects/dial.png", peaks_stage.dial, 80, 80, 2, "a level dial"),
    ("game_assets/ch7_1/objects/bell.png", peaks_stage.bell, 64, 80, 2, "a bell"),
    ("game_assets/ch7_1/objects/coral_gate.png", peaks_stage.coral_gate, 96, 320, 2, "a coral gate"),
    ("game_assets/ch7_1/objects/shell.png", peaks_stage.shell, 80, 64, 2, "a scallop shell"),
    ("game_assets/ch7_1/objects/scale.png", peaks_stage.scale, 160, 144, 2, "the coral scale"),
    ("game_assets/ch7_1/objects/water.png", peaks_stage.water, 256, 240, 4, "water in a gap"),
    ("game_assets/ch7_1/backgrounds/sky.png", peaks_stage.lagoon_sky, 1920, 1320, 4, "the lagoon's sky"),
    ("game_assets/ch7_1/backgrounds/far.png", peaks_stage.lagoon_far, 1920, 1320, 4, "the sea and its islands"),
    ("game_assets/ch7_1/backgrounds/near.png", peaks_stage.lagoon_near, 1920, 900, 4, "the reefs"),
]


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)


def main():
    only = set(sys.argv[1:])
    manifest = []
    for out, draw, w, h, cell, note in PICTURES:
        src = "content-src/art/guide/" + out[:-len(".png")] + ".svg"
        manifest.append({"src": src, "out": "content/" + out, "width": w, "height": h})
        if only and not any(word in out for word in only):
            continue
        grid = draw()
        assert (grid.w * cell, grid.h * cell) == (w, h), out
        write(src, svg_doc(w, h, [(grid, 0, 0, cell, cell)], "%s, %d x %d" % (note, w, h)))
    manifest.sort(key=lambda e: e["out"])
    write("content-src/art/guide.json", json.dumps(manifest, indent=1) + "\n")


if __name__ == "__main__":
    main()
