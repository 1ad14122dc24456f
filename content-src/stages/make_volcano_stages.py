#!/usr/bin/env python3
"""Writes the layout documents of the caramel volcano (world 8):

    python3 content-src/stages/make_volcano_stages.py     (from the repository root)

Each stage is described below as the player meets it, region by region; stage_kit.py turns the
description into content/data/stages/<id>_layout.json. Check the results with
`build/layout_check --strict` and the journey tests. The same description always gives the
same file."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

from stage_kit import GROUND, Stage  # noqa: E402

W8 = "game_assets/ch8_1/"
W8B = "game_assets/ch8_2/objects/"
CRUST = W8 + "terrain/caramel_ground.png"
GATE = W8 + "objects/caramel_gate.png"
GATE_BARRIER = {"shapes": [{"position": [12, 40], "size": [24, 80]}]}


def art_keys(s):
    s.assets.update({"bubble": "assets/art/bubble.png", "chest_open": "assets/art/layout/chest_open.png",
                     "checkpoint_effect": "assets/art/layout/checkpoint_effect.png",
                     "chain": W8 + "objects/chain.png", "steam": W8 + "objects/plume.png",
                     "valve": W8 + "objects/marker.png"})


def stage_8_1():
    """8-1 "Buhar Kazanı": three steam valves worked in order and in time, a casting cooled into
    its window, steam routed through the pipes into the bellows."""
    s = Stage("8-1", "Zorazez Ozediro 8-1: Buhar Kazanı", 3600, "world8_caramel", "stage8")
    s.background("volcano", W8 + "backgrounds")
    art_keys(s)

    # Region 0: the plaque shows the valves' order. Open a valve, let its plume rise, close it
    # again; all three in turn melt the caramel gate.
    s.region(0, 1200, "volcano", "Buhar Vanaları", 60)
    s.ground(0, GROUND, 1200, CRUST)
    s.candy_row(110, 250, 200)
    s.prop("valve_plaque", "game_assets/ch8_3/objects/sequence_plaque.png", 300, z=2)
    valves, plumes = [], []
    for i in range(3):
        x = 420 + 70 * i
        s.prop("valve_%d" % i, W8 + "objects/steam_valve.png", x, z=3)
        s.prop("plume_%d" % i, W8 + "objects/plume.png", x, 200, z=4, visible=False)
        s.target("valve_%d" % i, "valve_%d" % i, "c01-p1", (8, 12))
        valves.append("valve_%d" % i)
        plumes.append("plume_%d" % i)
    s.prop("caramel_gate_1", GATE, 700, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "steam_sequence", "valves": valves, "plumes": plumes, "gate": "caramel_gate_1"},
             needs=valves + plumes, targets=valves, barriers=["caramel_gate_1"])
    s.candy_arc(760, 840, 196, 30, 4, "lemon")
    s.candy_row(880, 960, 200)
    s.enemy("slime_1", "mint_slime", 1020)
    s.candy_arc(990, 1050, 196, 40, 4, "mint")
    s.candy_row(1080, 1160, 200)

    # Region 1: the casting glows in its mould. Switch the cooling on at the gauge, watch the
    # needle fall and switch it off inside the pale band; too far, and the burner warms it again.
    s.region(1200, 2400, "volcano", "Soğutma Kalıbı", 1240)
    s.ground(1200, GROUND, 1200, CRUST)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1350, 200, variant="lemon")
    s.prop("burner", "game_assets/ch8_1/objects/boiler.png", 1420, z=3)
    s.target("burner", "burner", "c02-p1", (20, 30))
    s.prop("casting", W8B + "mold.png", 1540, z=3)
    s.prop("cooling_gauge", W8B + "heat_gauge.png", 1640, 200, z=3)
    s.target("cooling_gauge", "cooling_gauge", "c02-p1", (24, 12))
    s.prop("caramel_gate_2", GATE, 1800, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "thermal_cooling", "reheat": "burner", "casting": "casting", "gauge": "cooling_gauge",
              "gate": "caramel_gate_2"},
             needs=["burner", "casting", "cooling_gauge"], targets=["burner", "cooling_gauge"], barriers=["caramel_gate_2"])
    s.candy_row(1860, 2000, 200)
    s.enemy("slime_2", "mint_slime", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: open the inlet, then the outlet: steam runs through the pipes and fills the
    # bellows, which pushes the last gate aside. The inlet alone only vents.
    s.region(2400, 3600, "volcano", "Körük", 2440)
    s.ground(2400, GROUND, 1200, CRUST)
    s.lamp("lamp_2", 2428)
    s.candy_row(2470, 2550, 200)
    s.prop("inlet_valve", W8 + "objects/steam_valve.png", 2600, z=3)
    s.target("inlet_valve", "inlet_valve", "c03-p1", (8, 12))
    s.prop("vent_plume", W8 + "objects/plume.png", 2600, 200, z=4, visible=False)
    pipes = []
    for i in range(3):
        s.prop("pipe_%d" % i, W8 + "objects/pipe.png", 2616 + 32 * i, 214, z=2)
        pipes.append("pipe_%d" % i)
    s.prop("outlet_valve", W8 + "objects/steam_valve.png", 2712, z=3)
    s.target("outlet_valve", "outlet_valve", "c03-p1", (8, 12))
    s.prop("bellows", W8 + "objects/bellows.png", 2780, z=3)
    s.prop("flow_plume", W8 + "objects/plume.png", 2788, 200, z=4, visible=False)
    s.prop("bellows_gauge", W8B + "heat_gauge.png", 2772, 168, z=3)
    s.prop("caramel_gate_3", GATE, 2900, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "steam_routing", "inlet": "inlet_valve", "steam": "vent_plume", "flow_steam": "flow_plume",
              "pipes": pipes, "bellows": "bellows", "gauge": "bellows_gauge", "gate": "caramel_gate_3"},
             needs=["inlet_valve", "outlet_valve", "bellows"], targets=["inlet_valve", "outlet_valve"], barriers=["caramel_gate_3"])
    s.candy_row(2960, 3140, 200, variant="mint")
    s.enemy("slime_3", "mint_slime", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200)
    s.gate(3440)
    return s


def stage_8_2():
    """8-2 "Karamel Dökümhanesi": caramel poured into the mould and cooled into a block, the block
    set on its pedestal, two bubbles of the boiler's water carried to the steam latch."""
    s = Stage("8-2", "Zorazez Ozediro 8-2: Karamel Dökümhanesi", 3600, "world8_caramel", "stage8")
    s.background("volcano", W8 + "backgrounds")
    art_keys(s)

    # Region 0: pour the caramel until the mould is full, stop, switch the cooling on and wait for
    # the block to set; taking it out opens the gate.
    s.region(0, 1200, "volcano", "Döküm Kalıbı", 60)
    s.ground(0, GROUND, 1200, CRUST)
    s.candy_row(110, 300, 200)
    s.prop("mould", W8B + "mold.png", 400, z=3)
    s.prop("pour_stream", W8 + "objects/plume.png", 412, 204, z=4, visible=False, tint=[1, 0.7, 0.35, 1])
    s.prop("caramel_block", W8B + "caramel_block.png", 404, 218, z=5, carryable=True, visible=False)
    s.prop("mould_gauge", W8B + "heat_gauge.png", 470, 200, z=3)
    s.target("mould", "mould", "c01-p1", (6, 14))
    s.target("mould_gauge", "mould_gauge", "c01-p1", (24, 6))
    s.target("caramel_block", "caramel_block", "c01-p1", (16, 8), kind="pickup")
    s.prop("caramel_gate_1", GATE, 700, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c01-p1", "basis": "caramel_casting", "station": "mould", "flow": "pour_stream", "reward": "caramel_block",
              "gauge": "mould_gauge", "gate": "caramel_gate_1"},
             needs=["mould", "pour_stream", "caramel_block", "mould_gauge"], targets=["mould", "mould_gauge", "caramel_block"],
             barriers=["caramel_gate_1"])
    s.candy_arc(760, 840, 196, 30, 4, "lemon")
    s.candy_row(880, 960, 200)
    s.enemy("slime_1", "mint_slime", 1020)
    s.candy_arc(990, 1050, 196, 40, 4, "mint")
    s.candy_row(1080, 1160, 200)

    # Region 1: the block fits the hollow of the pedestal.
    s.region(1200, 2400, "volcano", "Kaide", 1240)
    s.ground(1200, GROUND, 1200, CRUST)
    s.lamp("lamp_1", 1228)
    s.candy_row(1270, 1480, 200, variant="lemon")
    s.prop("block_socket", W8B + "block_socket.png", 1560, z=3)
    s.target("block_socket", "block_socket", "c02-p1", (20, 8))
    s.prop("caramel_gate_2", GATE, 1800, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c02-p1", "basis": "shape", "item": "caramel_block", "station": "block_socket", "requires": "c01-p1",
              "gate": "caramel_gate_2"},
             needs=["caramel_block", "block_socket"], targets=["block_socket"], barriers=["caramel_gate_2"])
    s.candy_row(1860, 2000, 200)
    s.enemy("slime_2", "mint_slime", 2150)
    s.candy_arc(2120, 2180, 196, 40, 4, "mint")
    s.candy_row(2220, 2360, 200, variant="lemon")

    # Region 2: hold the bubble at the boiler for a bubble of its water and carry it to the rings;
    # two lit rings charge the latch, and a touch of its valve lifts the last gate.
    s.region(2400, 3600, "volcano", "Buhar Mandalı", 2440)
    s.ground(2400, GROUND, 1200, CRUST)
    s.lamp("lamp_2", 2428)
    s.candy_row(2470, 2520, 200)
    s.prop("water_boiler", "game_assets/ch8_1/objects/boiler.png", 2560, z=3)
    s.gadget("water_boiler", "water_boiler", "caramel_source", (20, 24))
    rings = []
    for i in range(2):
        s.prop("latch_ring_%d" % i, "game_assets/ch5_3/objects/ring.png", 2680 + 20 * i, 200, z=3)
        rings.append("latch_ring_%d" % i)
    s.target("latch_receiver", "latch_ring_0", "c03-p1", (18, 8))
    s.prop("latch_valve", W8 + "objects/steam_valve.png", 2780, z=3)
    s.prop("caramel_gate_3", GATE, 2900, z=4, barrier=GATE_BARRIER)
    s.puzzle({"id": "c03-p1", "basis": "latch", "receiver": "latch_receiver", "station": "latch_valve", "rings": rings,
              "required": 2, "gate": "caramel_gate_3"},
             needs=rings + ["latch_valve"], targets=["latch_receiver"], barriers=["caramel_gate_3"])
    s.candy_row(2960, 3140, 200, variant="mint")
    s.enemy("slime_3", "mint_slime", 3200)
    s.candy_arc(3170, 3230, 196, 40, 4)
    s.candy_row(3260, 3380, 200)
    s.gate(3440)
    return s


def main():
    for make in (stage_8_1, stage_8_2):
        print(make().write())


if __name__ == "__main__":
    main()
