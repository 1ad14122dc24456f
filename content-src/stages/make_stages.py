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


CORAL_BARRIER = {"shapes": [{"position": [12, 40], "size": [24, 80]}]}


def stage_7_1():
    """7-1 "Jöle Koyu": a jelly bridge to clamp still, two buoys to pump level, a shell for the
    coral scale."""
    s = Stage("7-1", "Voziv Ezovaz 7-1: Jöle Koyu", 3600, "world7_lagoon", "stage7")
    s.background("lagoon", W7 + "backgrounds")
    art_keys(s, 7)

    # Region 0: the jelly bridge over the cove wobbles; clamp it to both sockets, watch the needle
    # settle and ring the bell. The coral gate beyond the cove opens.
    s.region(0, 1200, "lagoon", "Jöle Köprüsü", 60)
    s.ground(0, GROUND, 600, SAND)
    s.ground(600, GROUND, 64, SAND, gap=True)
    s.ground(664, GROUND, 536, SAND)
    s.candy_row(100, 170, 200)
    s.prop("clamp_a", "game_assets/ch7_1/objects/clamp.png", 200, carryable=True, z=5)
    s.prop("clamp_b", "game_assets/ch7_1/objects/clamp.png", 300, carryable=True, z=5)
    s.target("clamp_a", "clamp_a", "c01-p1", (12, 12), kind="pickup")
    s.target("clamp_b", "clamp_b", "c01-p1", (12, 12), kind="pickup")
    s.prop("socket_a", W7 + "objects/socket.png", 500, z=4)
    s.prop("socket_b", W7 + "objects/socket.png", 550, z=4)
    s.target("socket_a", "socket_a", "c01-p1", (12, 19))
    s.target("socket_b", "socket_b", "c01-p1", (12, 19))
    s.prop("cove_water", W7 + "objects/water.png", 600, 290, z=1)
    s.prop("jelly_bridge", W7 + "objects/jelly_platform.png", 600, 239.4, z=3, collision_top=0)
    s.prop("jelly_dial", W7 + "objects/dial.png", 380, z=3)
    s.objects.append({"id": "jelly_needle", "type": "prop", "art": W7 + "objects/needle.png", "x": 390, "y": 214, "z": 4,
                      "collision_top": -1, "scale": [0.25, 0.25], "flip": False, "centered": True})
    s.prop("jelly_bell", W7 + "objects/bell.png", 412, z=3)
    s.target("jelly_bell", "jelly_bell", "c01-p1", (8, 12))
    s.prop("coral_gate_1", W7 + "objects/coral_gate.png", 720, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "jelly_damping", "clamps": ["clamp_a", "clamp_b"], "sockets": ["socket_a", "socket_b"],
              "platform": "jelly_bridge", "needle": "jelly_needle", "gate": "coral_gate_1"},
             needs=["jelly_bridge", "socket_a", "socket_b"], targets=["socket_a", "socket_b", "jelly_bell", "clamp_a", "clamp_b"],
             barriers=["coral_gate_1"])
    s.rope("socket_a", "jelly_bridge", (12, 18), (4, 4))
    s.rope("socket_b", "jelly_bridge", (12, 18), (30, 4))
    s.candy_arc(610, 660, 200, 24, 3, "mint")
    s.candy_row(860, 960, 200)
    s.enemy("cube_1", "jelly_cube", 1020)
    s.candy_arc(990, 1050, 196, 40, 4)
    s.candy_row(1080, 1160, 200, variant="mint")

    # Region 1: two buoys carry a plank. Pump them to the same height and hold it; ring the dial.
    s.region(1200, 2400, "lagoon", "Şamandıralar", 1240)
    s.ground(1200, GROUND, 1200, SAND)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1350, 200, variant="lemon")
    s.prop("pump_l", "game_assets/ch7_2/objects/pump.png", 1400, z=3)
    s.prop("buoy_pool", W7 + "objects/water.png", 1470, 284, z=1)
    s.prop("buoy_l", "game_assets/ch7_2/objects/buoy_pink.png", 1480, 230, z=3)
    s.prop("buoy_r", "game_assets/ch7_2/objects/buoy_pink.png", 1530, 230, z=3, tint=[0.75, 0.9, 1, 1])
    s.prop("buoy_load", W7 + "objects/load.png", 1486, 168, z=4)
    s.prop("pump_r", "game_assets/ch7_2/objects/pump.png", 1620, z=3, flip=True)
    s.prop("buoy_dial", W7 + "objects/dial.png", 1700, z=3)
    s.target("pump_l", "pump_l", "c02-p1", (16, 30))
    s.target("pump_r", "pump_r", "c02-p1", (16, 30))
    s.target("buoy_dial", "buoy_dial", "c02-p1", (10, 10))
    s.prop("coral_gate_2", W7 + "objects/coral_gate.png", 1780, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "jelly_buoyancy", "pumps": ["pump_l", "pump_r"], "buoys": ["buoy_l", "buoy_r"],
              "load": "buoy_load", "gauge": "buoy_dial", "gate": "coral_gate_2"},
             needs=["buoy_l", "buoy_r", "buoy_load"], targets=["pump_l", "pump_r", "buoy_dial"], barriers=["coral_gate_2"])
    s.rope("buoy_l", "buoy_load", (14, 4), (8, 4))
    s.rope("buoy_r", "buoy_load", (14, 4), (48, 4))
    s.rope("pump_l", "buoy_l", (26, 10), (4, 12))
    s.rope("pump_r", "buoy_r", (6, 10), (24, 12))
    s.candy_row(1840, 2000, 200)
    s.enemy("cube_2", "jelly_cube", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: the shell lies on a jelly ledge; the coral scale takes it and opens the way.
    s.region(2400, 3600, "lagoon", "İnci Terazisi", 2440)
    s.ground(2400, GROUND, 1200, SAND)
    s.lamp("lamp_2", 2428)
    s.prop("shell_ledge", W7 + "objects/jelly_platform.png", 2520, 206, z=3, collision_top=0)
    s.prop("shell", W7 + "objects/shell.png", 2544, 190, carryable=True, z=5)
    s.target("shell", "shell", "c03-p1", (10, 8), kind="pickup")
    s.candy_row(2530, 2570, 176, variant="mint")
    s.prop("coral_scale", W7 + "objects/scale.png", 2800, z=3)
    s.target("coral_scale", "coral_scale", "c03-p1", (20, 20))
    s.prop("coral_gate_3", W7 + "objects/coral_gate.png", 2960, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "scale", "item": "shell", "station": "coral_scale", "gate": "coral_gate_3"},
             needs=["shell", "coral_scale"], targets=["shell", "coral_scale"], barriers=["coral_gate_3"])
    s.candy_row(3020, 3140, 200)
    s.enemy("cube_3", "jelly_cube", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


W5B = "game_assets/ch5_2/objects/"


def stage_5_2():
    """5-2 "Buz Mağarası": the lens that melts the ice gate, the bucket lift with its key, the
    pressure plate up the frozen rope."""
    s = Stage("5-2", "Zovodo Zuvez 5-2: Buz Mağarası", 3600, "sorbet_peaks", "stage5")
    s.background("peaks", W5 + "backgrounds")
    art_keys(s, 5)

    # Region 0: light the stove, turn the lens until it faces the ice, and wait for the melt.
    s.region(0, 1200, "peaks", "Buz Kapısı", 60)
    s.ground(0, GROUND, 1200, SNOW)
    s.candy_row(110, 250, 200)
    s.prop("stove", W5B + "stove.png", 300, z=3)
    s.prop("heat_gauge", W5B + "frost_gauge.png", 288, 188, z=4)
    s.prop("lens", "game_assets/ch5_2/objects/lens.png", 420, z=3)
    s.prop("ice_block", W5B + "ice_block.png", 560, z=4, barrier={"shapes": [{"position": [20, 24], "size": [40, 48]}]})
    s.prop("gem", W5B + "gem.png", 572, z=3, visible=False)
    s.target("stove", "stove", "c01-p1", (12, 16))
    s.target("lens", "lens", "c01-p1", (16, 28))
    s.puzzle({"id": "c01-p1", "basis": "thermal_melt", "boiler": "stove", "station": "lens", "gauge": "heat_gauge",
              "ice": "ice_block", "reward": "gem", "gate": "ice_block"},
             needs=["stove", "lens", "ice_block"], targets=["stove", "lens"], barriers=["ice_block"])
    s.candy_row(640, 780, 200, variant="mint")
    s.enemy("slime_1", "mint_slime", 900)
    s.candy_arc(870, 930, 196, 40, 4)
    s.candy_row(980, 1160, 200)

    # Region 1, the snow region: the winch lifts the platform and the key on it up the cliff; the
    # lock on top opens the ice gate. A frozen rope climbs the cliff too, for a second try.
    s.region(1200, 2400, "peaks", "Kova Asansörü", 1240)
    s.ground(1200, GROUND, 276, SNOW)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1350, 200, variant="lemon")
    s.prop("winch", W5B + "crank.png", 1392, z=3)
    s.prop("bucket", W5B + "bucket.png", 1396, 150, z=4)
    s.prop("bucket_lift", W5B + "lift.png", 1420, 236, z=3, collision_top=0)
    s.prop("frost_key", W5B + "key.png", 1440, GROUND, carryable=True, z=5)
    s.prop("cliff_rope", W5B + "icicle_rope.png", 1468, 240, z=3)
    s.ground(1476, 160, 924, SNOW)
    s.prop("key_lock", W5B + "lock_post.png", 1540, 160, z=3)
    s.prop("ice_gate_1", W5 + "objects/ice_wall.png", 1640, 160, z=4, barrier=ICE_BARRIER)
    s.target("winch", "winch", "c02-p1", (8, 16))
    s.target("frost_key", "frost_key", "c02-p1", (8, 6), kind="pickup")
    s.target("key_lock", "key_lock", "c02-p1", (8, 22))
    s.puzzle({"id": "c02-p1", "basis": "bucket", "item": "frost_key", "lock": "key_lock", "bucket": "bucket",
              "platform": "bucket_lift", "grip": "cliff_rope", "gate": "ice_gate_1"},
             needs=["bucket", "bucket_lift", "frost_key"], targets=["winch", "frost_key", "key_lock"], barriers=["ice_gate_1"])
    s.rope("winch", "bucket", (8, 4), (10, 2))
    s.rope("bucket", "bucket_lift", (10, 2), (6, 0))
    s.candy_row(1700, 1880, 136, variant="mint")
    s.enemy("slime_2", "mint_slime", 2000, foot_y=160)
    s.candy_arc(1970, 2030, 132, 40, 4)
    s.candy_row(2080, 2360, 136)

    # Region 2: the pressure plate waits on an ice pillar; climb the frozen rope up its face.
    s.region(2400, 3600, "peaks", "Buzlu Halat", 2440)
    s.ground(2400, GROUND, 290, SNOW)
    s.lamp("lamp_2", 2420)
    s.candy_row(2470, 2620, 200, variant="lemon")
    s.ground(2690, 168, 56, SNOW)
    s.ground(2746, GROUND, 854, SNOW)
    s.prop("ledge_rope", W5B + "icicle_rope.png", 2682, 248, z=-1)
    s.prop("touch_plate", W5B + "touch_plate.png", 2706, 168, z=4)
    s.puzzle({"id": "c03-p1", "basis": "latch", "station": "touch_plate", "grip": "ledge_rope", "gate": "ice_gate_2"},
             needs=["touch_plate", "ledge_rope"], barriers=["ice_gate_2"])
    s.candy_arc(2690, 2740, 150, 20, 3, "mint")
    s.prop("ice_gate_2", W5 + "objects/ice_wall.png", 2900, z=4, barrier=ICE_BARRIER)
    s.candy_row(2960, 3140, 200)
    s.enemy("cube_1", "jelly_cube", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


W5C = "game_assets/ch5_3/objects/"


def sails(s, puzzle, x0, order, gate, foot=GROUND):
    """Three sails from x0, 100 apart; `order` gives each sail's number on its pennant."""
    ids = ["%s_sail_%d" % (puzzle, k) for k in range(3)]
    for k, sid in enumerate(ids):
        x = x0 + k * 100
        s.prop(sid, W5 + "objects/sail.png", x, foot, z=4,
               label={"text": str(order[k]), "position": [36, 90], "scale": [1, 1], "color": "#7a3a6a", "font_size": 44})
        s.target(sid, sid, puzzle, (10, 46))
    played = sorted(range(3), key=lambda k: order[k])
    s.puzzle({"id": puzzle, "basis": "wind_sequence", "sails": [ids[k] for k in played], "gate": gate},
             needs=ids, targets=ids, barriers=[gate])
    s.rope(ids[0], ids[1], (14, 6), (14, 6))
    s.rope(ids[1], ids[2], (14, 6), (14, 6))


def windbreak(s, puzzle, x, ground_y, anchor_dx=160):
    """The windbreak at x on ground ground_y, its anchor `anchor_dx` further on, its reset post
    100 before it, and a crevasse of 88 right after its travel for the laid screen to bridge."""
    wid, wheels, anchor, reset = puzzle + "_screen", puzzle + "_wheels", puzzle + "_anchor", puzzle + "_reset"
    s.prop(wid, "game_assets/ch5_2/objects/windbreak.png", x, ground_y, z=5,
           barrier={"shapes": [{"position": [16, 24], "size": [28, 48]}]})
    s.prop(wheels, W5 + "objects/wheels.png", x, ground_y, z=6)
    s.prop(anchor, W5 + "objects/anchor_post.png", x + anchor_dx, ground_y)
    s.prop(reset, W5 + "objects/reset_post.png", x - 100, ground_y)
    s.target(wid, wid, puzzle, (26, 20))
    s.target(anchor, anchor, puzzle, (6, 26))
    s.target(reset, reset, puzzle, (8, 22))
    s.puzzle({"id": puzzle, "basis": "wind_occlusion", "shield": wid, "wheels": wheels, "reset": reset},
             needs=[wid, anchor], targets=[wid, anchor, reset])
    s.rope(anchor, wid, (6, 4), (30, 6))


def queen_arena(s, source, gate, tint=None):
    """The summit queen's seat, her x at 3000: a fountain of water bubbles (`source` gadget kind),
    the helm over her heart, two fists, three rings over a lift, two imps she accepts, and the
    puzzle of her rings opening `gate`. The latch puzzle "c05-p1" is the stage's own."""
    extra = {"tint": tint} if tint else {}
    s.prop("crown_fountain", W5C + "crown_source.png", 2924, z=3, **extra)
    s.gadget("crown_water", "crown_fountain", source, (14, 10))
    s.prop("boss_head_armor", W5C + "boss_head_armor.png", 2968, 144, z=6, **extra)
    s.prop("boss_core", W5C + "boss_core.png", 2988, 144, z=5, visible=False)
    s.prop("boss_fist_left", W5C + "boss_fist.png", 2836, 190, z=6)
    s.prop("boss_fist_right", W5C + "boss_fist.png", 3136, 190, z=6, flip=True)
    for k in range(3):
        s.prop("queen_ring_%d" % k, W5C + "ring.png", 2975 + k * 18, 168, z=4)
    s.prop("queen_lift", W5B + "lift.png", 2972, 236, z=3, collision_top=0, **extra)
    s.target("queen_stack", "queen_lift", "c05-p2", (28, -10))
    s.puzzle({"id": "c05-p2", "basis": "boss_cycle", "rings": ["queen_ring_0", "queen_ring_1", "queen_ring_2"],
              "platform": "queen_lift", "x": 3000, "gate": gate}, needs=["boss_core", "queen_lift"],
             targets=["queen_stack"], barriers=[gate])
    s.rope("boss_fist_left", "boss_head_armor", (14, 2), (4, 30))
    s.rope("boss_fist_right", "boss_head_armor", (14, 2), (60, 30))
    for k, x in enumerate((2580, 2680)):
        s.enemy("imp_%d" % k, "mint_slime", x, weight=1, needs=1, lift_source="c05-p2")


def stage_5_3():
    """5-3 "Zirve": the sails, the windbreak in the squall, and the summit queen."""
    s = Stage("5-3", "Zovodo Zuvez 5-3: Zirve", 3600, "sorbet_peaks", "stage5")
    s.background("peaks", W5 + "backgrounds")
    art_keys(s, 5)

    # Region 0: sails again, numbered out of order this time.
    s.region(0, 1200, "peaks", "Rüzgâr Çanları", 60)
    s.ground(0, GROUND, 1200, SNOW)
    s.candy_row(110, 330, 200)
    sails(s, "c01-p1", 400, [3, 1, 2], "ice_gate_0")
    s.prop("ice_gate_0", W5 + "objects/ice_wall.png", 720, z=4, barrier=ICE_BARRIER)
    s.candy_row(780, 940, 200, variant="mint")
    s.enemy("slime_1", "mint_slime", 1000)
    s.candy_arc(970, 1030, 196, 40, 4)
    s.candy_row(1060, 1160, 200)

    # Region 1, the snow region: the squall and the windbreak to lay over the crevasse.
    s.region(1200, 2400, "peaks", "Fırtına Sırtı", 1240, 200)
    s.ground(1200, 200, 400, SNOW)
    s.lamp("lamp_1", 1228, 200)
    windbreak(s, "c02-p1", 1400, 200)
    s.ground(1600, 200, 88, SNOW, gap=True)
    s.ground(1688, 176, 712, SNOW)
    s.candy_arc(1610, 1680, 170, 30, 4, "mint")
    s.candy_row(1720, 2360, 152, step=32)
    s.enemy("slime_2", "mint_slime", 2050, foot_y=176)

    # Region 2: the summit queen. Touch her crown latch to lift the helm for twenty seconds, fill
    # the three rings under her heart with water from the crown fountain or with captured imps,
    # ride the lift up and land on her heart. Three times; her fists slam while the helm is shut.
    s.region(2400, 3600, "peaks", "Kraliçenin Tahtı", 2440)
    s.ground(2400, GROUND, 1200, SNOW)
    s.lamp("lamp_2", 2420)
    s.candy_row(2470, 2650, 200, variant="lemon")
    s.prop("crown_latch", W5B + "touch_plate.png", 2760, z=4)
    s.target("crown_latch", "crown_latch", "c05-p1", (12, 4))
    s.puzzle({"id": "c05-p1", "basis": "boss_latch", "station": "crown_latch"}, needs=["boss_core", "crown_latch"],
             targets=["crown_latch"])
    queen_arena(s, "crown_source", "ice_gate_3")
    s.prop("ice_gate_3", W5 + "objects/ice_wall.png", 3200, z=4, barrier=ICE_BARRIER)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


W7B = "game_assets/ch7_2/objects/"
DEEP = [1, 1, 1, 0.7]


def deep_water(s, prefix, x0, x1, foot=284, z=11):
    """Water laid over the ground from x0 to x1: in front of the heroine, she wades through it."""
    k = 0
    x = x0
    while x < x1:
        s.prop("%s_%d" % (prefix, k), W7 + "objects/water.png", x, foot, z=z, tint=DEEP)
        x += 64
        k += 1


def stage_7_2():
    """7-2 "Derin Su": the diving bell across deep water, the sluice and its pearl, the thirsty
    flower."""
    s = Stage("7-2", "Voziv Ezovaz 7-2: Derin Su", 3600, "world7_lagoon", "stage7")
    s.background("lagoon", W7 + "backgrounds")
    art_keys(s, 7)

    # Region 0: set the pump to one stroke, take the bubble at the ring and wade through the deep
    # water to ring the bell before the bubble runs out. Without it the water sends her back.
    s.region(0, 1200, "lagoon", "Dalış Çanı", 60)
    s.ground(0, GROUND, 1200, SAND)
    s.candy_row(100, 230, 200)
    s.prop("dive_pump", "game_assets/ch7_2/objects/pump.png", 280, z=3)
    s.prop("dive_gauge", W7B + "coral_gauge.png", 272, 178, z=4)
    s.prop("dive_ring", W7B + "bubble_ring.png", 400, z=3)
    s.target("dive_pump", "dive_pump", "c01-p1", (16, 30))
    s.target("dive_ring", "dive_ring", "c01-p1", (12, 12))
    deep_water(s, "deep", 500, 800, foot=254)
    s.prop("dive_bell", W7 + "objects/bell.png", 740, z=3)
    s.target("dive_bell", "dive_bell", "c01-p1", (8, 12))
    s.prop("coral_gate_1", W7 + "objects/coral_gate.png", 840, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "diving_bubble", "station": "dive_pump", "ring": "dive_ring", "zone": [500, 800],
              "x": 460, "gauge": "dive_gauge", "gate": "coral_gate_1"},
             needs=["dive_bell", "dive_gauge"], targets=["dive_pump", "dive_ring", "dive_bell"], barriers=["coral_gate_1"])
    s.rope("dive_pump", "dive_ring", (28, 12), (12, 12))
    s.candy_row(560, 700, 180, variant="mint")
    s.candy_row(900, 960, 200)
    s.enemy("cube_1", "jelly_cube", 1020)
    s.candy_arc(990, 1050, 196, 40, 4)
    s.candy_row(1080, 1160, 200, variant="lemon")

    # Region 1: the valve sets the sluice's level; at the first mark the pearl on the float comes
    # within reach. The clam lock takes it.
    s.region(1200, 2400, "lagoon", "Savak", 1240)
    s.ground(1200, GROUND, 1200, SAND)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1340, 200, variant="mint")
    s.prop("sluice_valve", W7B + "valve.png", 1380, z=3)
    s.target("sluice_valve", "sluice_valve", "c02-p1", (8, 12))
    s.prop("sluice_float", "game_assets/ch7_2/objects/buoy_pink.png", 1446, 254, z=3)
    s.prop("sluice_pearl", W7B + "pearl.png", 1454, 218, carryable=True, z=4)
    s.target("sluice_pearl", "sluice_pearl", "c02-p1", (6, 6), kind="pickup")
    deep_water(s, "basin", 1430, 1494)
    s.prop("clam_lock", W7B + "shell_lock.png", 1560, z=3)
    s.target("clam_lock", "clam_lock", "c02-p1", (10, 14))
    s.prop("coral_gate_2", W7 + "objects/coral_gate.png", 1640, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "sluice", "item": "sluice_pearl", "lock": "clam_lock", "float": "sluice_float",
              "gate": "coral_gate_2"}, needs=["sluice_float", "sluice_pearl"],
             targets=["sluice_valve", "sluice_pearl", "clam_lock"], barriers=["coral_gate_2"])
    s.rope("sluice_valve", "sluice_float", (8, 20), (4, 10))
    s.candy_row(1700, 1940, 200)
    s.enemy("cube_2", "jelly_cube", 2050)
    s.candy_arc(2020, 2080, 196, 40, 4, "mint")
    s.candy_row(2120, 2360, 200, variant="lemon")

    # Region 2: open the valve and keep it open until the flower has drunk its fill.
    s.region(2400, 3600, "lagoon", "Çiçek Bahçesi", 2440)
    s.ground(2400, GROUND, 1200, SAND)
    s.lamp("lamp_2", 2428)
    s.candy_row(2470, 2560, 200, variant="mint")
    s.prop("garden_valve", W7B + "valve.png", 2600, z=3)
    s.target("garden_valve", "garden_valve", "c03-p1", (8, 12))
    s.prop("jelly_flower", W7B + "plant_dry.png", 2700, z=3)
    s.prop("jelly_flower_bloom", W7B + "plant_bloom.png", 2700, z=3, visible=False)
    s.prop("coral_gate_3", W7 + "objects/coral_gate.png", 2820, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "irrigation", "plant": "jelly_flower", "live": "jelly_flower_bloom",
              "gate": "coral_gate_3"}, needs=["jelly_flower", "jelly_flower_bloom"], targets=["garden_valve"],
             barriers=["coral_gate_3"])
    s.rope("garden_valve", "jelly_flower", (8, 20), (12, 28))
    s.candy_row(2880, 3060, 200)
    s.enemy("cube_3", "jelly_cube", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


W7C = "game_assets/ch7_3/objects/"


def stage_7_3():
    """7-3 "Akıntı Sarayı": the current to turn aside, the battery lift, and the queen of the
    lagoon's palace."""
    s = Stage("7-3", "Voziv Ezovaz 7-3: Akıntı Sarayı", 3600, "world7_lagoon", "stage7")
    s.background("lagoon", W7 + "backgrounds")
    art_keys(s, 7)

    # Region 0: close the two shutters in order to turn the current aside, take the bubble and
    # wade to the bell. A wrong shutter opens them both again.
    s.region(0, 1200, "lagoon", "Akıntı Kapakları", 60)
    s.ground(0, GROUND, 1200, SAND)
    s.candy_row(100, 250, 200)
    for k, x in enumerate((300, 370)):
        s.prop("shutter_%d" % k, W7C + "shutter.png", x, z=3)
        s.prop("flow_%d" % k, W7C + "flow.png", x + 4, 190, z=4)
        s.target("shutter_%d" % k, "shutter_%d" % k, "c01-p1", (16, 30))
    s.prop("current_ring", W7B + "bubble_ring.png", 450, z=3)
    s.target("current_ring", "current_ring", "c01-p1", (12, 12))
    deep_water(s, "current", 520, 860, foot=254)
    s.prop("current_bell", W7 + "objects/bell.png", 820, z=3)
    s.target("current_bell", "current_bell", "c01-p1", (8, 12))
    s.prop("coral_gate_1", W7 + "objects/coral_gate.png", 900, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "current_diverter", "shutters": ["shutter_0", "shutter_1"],
              "flows": ["flow_0", "flow_1"], "ring": "current_ring", "zone": [520, 860], "x": 480,
              "gate": "coral_gate_1"}, needs=["shutter_0", "shutter_1", "current_bell"],
             targets=["shutter_0", "shutter_1", "current_ring", "current_bell"], barriers=["coral_gate_1"])
    s.rope("shutter_0", "shutter_1", (16, 6), (16, 6))
    s.candy_row(580, 780, 180, variant="mint")
    s.candy_row(960, 1000, 200)
    s.enemy("cube_1", "jelly_cube", 1060)
    s.candy_arc(1030, 1090, 196, 40, 4)

    # Region 1: the battery into its socket sets the lift going; ride it to the ledge and touch
    # the shell switch there.
    s.region(1200, 2400, "lagoon", "Pil Asansörü", 1240)
    s.ground(1200, GROUND, 340, SAND)
    s.lamp("lamp_1", 1228)
    s.prop("jelly_battery", W7C + "battery.png", 1300, carryable=True, z=4)
    s.target("jelly_battery", "jelly_battery", "c02-p1", (8, 8), kind="pickup")
    s.prop("battery_socket", W7C + "battery_socket.png", 1420, z=3)
    s.target("battery_socket", "battery_socket", "c02-p1", (12, 10))
    s.prop("battery_lift", W7 + "objects/jelly_platform.png", 1476, 240, z=3, collision_top=0)
    s.ground(1540, 140, 860, SAND)
    s.prop("shell_switch", W7C + "cover_switch.png", 1600, 140, z=4)
    s.target("shell_switch", "shell_switch", "c02-p1", (8, 6))
    s.prop("coral_gate_2", W7 + "objects/coral_gate.png", 1700, 140, z=4, barrier=CORAL_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "battery", "item": "jelly_battery", "station": "battery_socket",
              "platform": "battery_lift", "cover": "shell_switch", "gate": "coral_gate_2"},
             needs=["jelly_battery", "battery_lift"], targets=["jelly_battery", "battery_socket", "shell_switch"],
             barriers=["coral_gate_2"])
    s.rope("battery_socket", "battery_lift", (22, 6), (4, 4))
    s.candy_row(1760, 2000, 116, variant="lemon")
    s.enemy("cube_2", "jelly_cube", 2100, foot_y=140)
    s.candy_arc(2070, 2130, 112, 40, 4, "mint")
    s.candy_row(2170, 2360, 116)

    # Region 2: the queen of the palace. Climb the rope up the pillar to her latch, then fill her
    # rings with lagoon water or imps, ride the lift and land on her heart, three times.
    s.region(2400, 3600, "lagoon", "Kraliçenin Sarayı", 2440)
    s.ground(2400, GROUND, 340, SAND)
    s.lamp("lamp_2", 2428)
    s.candy_row(2470, 2650, 200, variant="lemon")
    s.ground(2740, 184, 56, SAND)
    s.ground(2796, GROUND, 804, SAND)
    s.prop("latch_rope", W5B + "icicle_rope.png", 2732, 264, z=-1, tint=[1, 0.85, 0.8, 1])
    s.prop("palace_latch", W7C + "cover_switch.png", 2760, 184, z=4)
    s.target("palace_latch", "palace_latch", "c05-p1", (8, 6))
    s.puzzle({"id": "c05-p1", "basis": "boss_latch", "station": "palace_latch", "grip": "latch_rope"},
             needs=["boss_core", "palace_latch"], targets=["palace_latch"])
    queen_arena(s, "lagoon_source", "coral_gate_3", tint=[0.75, 0.95, 1, 1])
    s.prop("coral_gate_3", W7 + "objects/coral_gate.png", 3200, z=4, barrier=CORAL_BARRIER)
    s.candy_row(3260, 3380, 200, variant="mint")
    s.gate(3440)
    return s


def main():
    for make in (stage_5_1, stage_5_2, stage_5_3, stage_7_1, stage_7_2, stage_7_3):
        print(make().write())


if __name__ == "__main__":
    main()
