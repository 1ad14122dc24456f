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


W8C = "game_assets/ch8_3/objects/"
W5B = "game_assets/ch5_2/objects/"
FRAMES = [W8C + "ifrit_%s.png" % pose for pose in ("idle", "awaken", "attack", "defeated")]


class BossStage(Stage):
    """A stage whose table also names the fire spirit's four poses."""

    def document(self):
        doc = super().document()
        doc["extensions"][self.table]["ifrit_frames"] = FRAMES
        return doc


def path(s, x, pieces):
    """Lays the ground from x as consecutive (width, y) pieces; a y of None is a pit, with lava
    glowing at its bottom."""
    for width, y in pieces:
        if y is None:
            s.ground(x, GROUND, width, CRUST, gap=True)
            if width < 64:
                s.prop("lava_%d" % x, W8C + "lava_pool.png", x, 276, z=1)
                s.objects[-1]["scale"] = [0.25 * width / 64, 0.25]  # squeezed into a narrow pit
            for k in sorted({min(k, width - 64) for k in range(0, width, 64)} if width >= 64 else []):
                s.prop("lava_%d_%d" % (x, k), W8C + "lava_pool.png", x + k, 276, z=1)
        else:
            s.ground(x, y, width, CRUST)
        x += width
    return x


def ledge(s, lid, x, top):
    """A toffee ledge to stand on, its top at `top`."""
    s.prop(lid, W8C + "toffee_ledge.png", x, top + 16, z=3, collision_top=0)


def valve_tower(s, puzzle, spots, order, gate):
    """Three valves numbered on their wheels; `spots` are (x, foot) left to right, `order` the
    number each shows; they are played by number."""
    ids = ["%s_valve_%d" % (puzzle, k) for k in range(3)]
    for k, (x, foot) in enumerate(spots):
        s.prop(ids[k], W8 + "objects/steam_valve.png", x, foot, z=3,
               label={"text": str(order[k]), "position": [-36, -4], "scale": [1, 1], "color": "#5a3a55", "font_size": 56})
        s.prop(ids[k] + "_plume", W8 + "objects/plume.png", x, foot - 24, z=4, visible=False)
        s.target(ids[k], ids[k], puzzle, (8, 12))
    played = sorted(range(3), key=lambda k: order[k])
    s.puzzle({"id": puzzle, "basis": "steam_sequence", "valves": [ids[k] for k in played],
              "plumes": [ids[k] + "_plume" for k in played], "gate": gate},
             needs=ids, targets=ids, barriers=[gate])


def caramel_gate(s, gid, x, foot=GROUND):
    s.prop(gid, GATE, x, foot, z=4, barrier=GATE_BARRIER)


def spirit_arena(s):
    """The fire spirit's crater, x 30160 to 30724 on ground 224. The spirit's core (centre 30530,
    93) floats just above the right end of the grate's top when the grate has risen (y 99), so
    that a hop from the grate comes down on it; its drops fall on the three scorched plates and
    its pillar rises from the vent. The latch stands on a toffee pillar at the crater's edge; two
    springs stand between it and the first plate, the third beyond the grate among the hazards.
    A whole round (latch, three bubbles, the ride up, the hop) takes about 12 s of the core's 20."""
    s.prop("crater_column_l", W8C + "crater_column.png", 30160, z=1)
    s.prop("crater_column_r", W8C + "crater_column.png", 30656, z=1)
    s.prop("boss_body", FRAMES[0], 30450, z=1)
    s.prop("boss_core", W8C + "boss_core.png", 30518, 105, z=5, visible=False)
    rings, seals, springs = [], [], []
    for k in range(3):
        rings.append("spirit_ring_%d" % k)
        s.prop(rings[-1], W8C + "core_ring.png", 30500 + 22 * k, 133, z=4)
        seals.append("spirit_seal_%d" % k)
        s.prop(seals[-1], W8C + "seal.png", 30300 + 36 * k, 108, z=2)
    for k, x in enumerate((30278, 30378, 30562)):
        springs.append("spring_%d" % k)
        s.prop(springs[-1], W8C + "caramel_spring.png", x, z=3)
        s.gadget(springs[-1], springs[-1], "caramel_source", (12, 12))
    for k, x in enumerate((30432, 30534, 30636)):
        s.prop("drop_mark_%d" % k, W8C + "drop_mark.png", x - 12, 226, z=3)
    s.prop("pillar_vent", W8C + "vent_grate.png", 30590, 227, z=3)
    s.prop("boss_platform", W8C + "boss_platform.png", 30450, 236, z=3, collision_top=0)
    s.prop("c05-p1_station", W8C + "latch_station.png", 30248, 184, z=3)
    s.target("c05-p1_station", "c05-p1_station", "c05-p1", (8, 12))
    s.target("spirit_feed", "boss_platform", "c05-p2", (32, -10))
    s.puzzle({"id": "c05-p1", "basis": "boss_latch", "station": "c05-p1_station"},
             needs=["boss_core", "c05-p1_station"], targets=["c05-p1_station"])
    caramel_gate(s, "caramel_gate_9", 30700)
    s.puzzle({"id": "c05-p2", "basis": "boss_cycle", "rings": rings, "platform": "boss_platform", "source_ids": springs,
              "seals": seals, "gate": "caramel_gate_9"},
             needs=["boss_core", "boss_body", "boss_platform"] + rings + seals + springs, targets=["spirit_feed"],
             barriers=["caramel_gate_9"])
    s.rope("c05-p1_station", "boss_core")


def stage_8_3():
    """8-3 "Ateş Ruhu": the valves again out of order, the cast block carried to its pedestal,
    the long steam line, the cooling pool, the lava river, the bucket lift with its key, the
    latch of three bubbles, the valve tower, and the fire spirit in its crater."""
    s = BossStage("8-3", "Zorazez Ozediro 8-3: Ateş Ruhu", 30900, "world8_caramel", "stage8", time_limit=900)
    s.background("volcano", W8 + "backgrounds")
    art_keys(s)
    s.assets.update({"cable": W8 + "objects/chain.png", "boss_core": W8C + "boss_core.png"})

    # Region 0: the plaque shows the order by dots, the wheels carry numbers; the middle one
    # stands on a step. Then pits and ledges down the crater's foot.
    s.region(0, 3400, "volcano", "Kraterin Eteği", 60)
    path(s, 0, [(480, GROUND), (120, 192), (500, GROUND), (60, None), (340, GROUND), (300, 192), (56, None),
                (444, GROUND), (64, None), (1036, GROUND)])
    s.candy_row(110, 250, 200)
    s.prop("valve_plaque", W8C + "sequence_plaque.png", 300, z=2)
    valve_tower(s, "c01-p1", [(420, GROUND), (532, 192), (660, GROUND)], [2, 3, 1], "caramel_gate_1")
    caramel_gate(s, "caramel_gate_1", 760)
    s.candy_row(820, 1060, 200)
    s.candy_arc(1084, 1176, 190, 40, 5, "lemon")
    s.enemy("slime_1", "mint_slime", 1350)
    s.candy_arc(1320, 1380, 196, 40, 4, "mint")
    s.candy_row(1520, 1780, 168, step=32)
    s.candy_arc(1790, 1870, 170, 34, 4)
    ledge(s, "ledge_0", 1960, 188)
    ledge(s, "ledge_1", 2060, 152)
    s.candy_row(1972, 2012, 170, variant="lemon")
    s.candy_row(2072, 2112, 134, variant="mint")
    s.candy_arc(2290, 2374, 190, 36, 4)
    s.enemy("cube_1", "jelly_cube", 2700)
    s.candy_arc(2670, 2730, 196, 40, 4, "lemon")
    s.candy_row(2900, 3360, 200, step=32)

    # Region 1: pour and cool the caramel, take the set block up the step to its pedestal.
    s.region(3400, 6800, "volcano", "Döküm Ocağı", 3440)
    path(s, 3400, [(800, GROUND), (500, 192), (60, None), (640, GROUND), (64, None), (1336, GROUND)])
    s.lamp("lamp_1", 3428)
    s.candy_row(3470, 3560, 200, variant="lemon")
    s.prop("mould", W8B + "mold.png", 3600, z=3)
    s.prop("pour_stream", W8 + "objects/plume.png", 3612, 204, z=4, visible=False, tint=[1, 0.7, 0.35, 1])
    s.prop("caramel_block", W8B + "caramel_block.png", 3604, 218, z=5, carryable=True, visible=False)
    s.prop("mould_gauge", W8B + "heat_gauge.png", 3670, 200, z=3)
    s.target("mould", "mould", "c02-p1", (6, 14))
    s.target("mould_gauge", "mould_gauge", "c02-p1", (24, 6))
    s.target("caramel_block", "caramel_block", "c02-p1", (16, 8), kind="pickup")
    s.puzzle({"id": "c02-p1", "basis": "caramel_casting", "station": "mould", "flow": "pour_stream", "reward": "caramel_block",
              "gauge": "mould_gauge"},
             needs=["mould", "pour_stream", "caramel_block", "mould_gauge"], targets=["mould", "mould_gauge", "caramel_block"])
    s.candy_row(3800, 4160, 200, step=40)
    s.prop("block_socket", W8B + "block_socket.png", 4420, 192, z=3)
    s.target("block_socket", "block_socket", "c02-p2", (20, 8))
    caramel_gate(s, "caramel_gate_2", 4600, 192)
    s.puzzle({"id": "c02-p2", "basis": "shape", "item": "caramel_block", "station": "block_socket", "requires": "c02-p1",
              "gate": "caramel_gate_2"},
             needs=["caramel_block", "block_socket"], targets=["block_socket"], barriers=["caramel_gate_2"])
    s.candy_arc(4690, 4770, 166, 30, 4, "lemon")
    s.candy_row(4800, 5060, 200)
    s.enemy("slime_2", "mint_slime", 5100)
    s.candy_arc(5070, 5130, 196, 40, 4)
    s.candy_arc(5390, 5474, 190, 36, 4, "mint")
    ledge(s, "ledge_2", 5800, 188)
    s.candy_row(5812, 5852, 170, variant="lemon")
    s.enemy("snail_1", "toffee_snail", 6100)
    s.candy_arc(6070, 6130, 196, 40, 4, "lemon")
    s.candy_row(6300, 6760, 200, step=32)

    # Region 2: the inlet on the low ground, the pipe along the floor up to the outlet and the
    # bellows on the ledge; the inlet alone only vents.
    s.region(6800, 10200, "volcano", "Buhar Hattı", 6840)
    path(s, 6800, [(700, GROUND), (400, 184), (60, None), (2240, GROUND)])
    s.lamp("lamp_2", 6828)
    s.candy_row(6870, 7040, 200)
    s.prop("inlet_valve", W8 + "objects/steam_valve.png", 7100, z=3)
    s.target("inlet_valve", "inlet_valve", "c03-p1", (8, 12))
    s.prop("vent_plume", W8 + "objects/plume.png", 7100, 200, z=4, visible=False)
    pipes = []
    for i in range(12):
        pipes.append("pipe_%d" % i)
        s.prop(pipes[-1], W8 + "objects/pipe.png", 7116 + 32 * i, 224, z=3)
    for i in range(2):
        pipes.append("pipe_%d" % (12 + i))
        s.prop(pipes[-1], W8 + "objects/pipe.png", 7500 + 32 * i, 184, z=3)
    s.candy_row(7140, 7460, 200, step=40, variant="mint")
    s.prop("outlet_valve", W8 + "objects/steam_valve.png", 7564, 184, z=3)
    s.target("outlet_valve", "outlet_valve", "c03-p1", (8, 12))
    s.prop("bellows", W8 + "objects/bellows.png", 7620, 184, z=3)
    s.prop("flow_plume", W8 + "objects/plume.png", 7628, 160, z=4, visible=False)
    s.prop("bellows_gauge", W8B + "heat_gauge.png", 7612, 148, z=3)
    caramel_gate(s, "caramel_gate_3", 7760, 184)
    s.puzzle({"id": "c03-p1", "basis": "steam_routing", "inlet": "inlet_valve", "steam": "vent_plume", "flow_steam": "flow_plume",
              "pipes": pipes, "bellows": "bellows", "gauge": "bellows_gauge", "gate": "caramel_gate_3"},
             needs=["inlet_valve", "outlet_valve", "bellows"], targets=["inlet_valve", "outlet_valve"], barriers=["caramel_gate_3"])
    s.candy_arc(7890, 7970, 160, 30, 4, "lemon")
    s.candy_row(8000, 8560, 200, step=40)
    s.enemy("slime_3", "mint_slime", 8600)
    s.candy_arc(8570, 8630, 196, 40, 4)
    ledge(s, "ledge_3", 8900, 188)
    ledge(s, "ledge_4", 9000, 152)
    s.candy_row(9012, 9052, 134, variant="mint")
    s.enemy("cube_2", "jelly_cube", 9400)
    s.candy_arc(9370, 9430, 196, 40, 4, "lemon")
    s.candy_row(9600, 10160, 200, step=40)

    # Region 3: the hot casting cools at the gauge; switch the cooling off inside the pale band,
    # or warm it again at the burner.
    s.region(10200, 13600, "volcano", "Soğutma Havuzu", 10240)
    path(s, 10200, [(900, GROUND), (64, None), (600, GROUND), (300, 200), (1536, GROUND)])
    s.lamp("lamp_3", 10228)
    s.candy_row(10270, 10400, 200, variant="lemon")
    s.prop("burner", W8 + "objects/boiler.png", 10450, z=3)
    s.target("burner", "burner", "c04-p1", (20, 30))
    s.prop("casting", W8B + "mold.png", 10560, z=3)
    s.prop("cooling_gauge", W8B + "heat_gauge.png", 10660, 200, z=3)
    s.target("cooling_gauge", "cooling_gauge", "c04-p1", (24, 12))
    caramel_gate(s, "caramel_gate_4", 10820)
    s.puzzle({"id": "c04-p1", "basis": "thermal_cooling", "reheat": "burner", "casting": "casting", "gauge": "cooling_gauge",
              "gate": "caramel_gate_4"},
             needs=["burner", "casting", "cooling_gauge"], targets=["burner", "cooling_gauge"], barriers=["caramel_gate_4"])
    s.candy_row(10880, 11060, 200)
    s.candy_arc(11090, 11174, 190, 36, 4, "mint")
    s.enemy("slime_4", "mint_slime", 11450)
    s.candy_arc(11420, 11480, 196, 40, 4)
    s.candy_row(11780, 12040, 176, step=40, variant="lemon")
    s.enemy("box_1", "caramel_box", 12600)
    s.candy_arc(12570, 12630, 196, 40, 4, "lemon")
    ledge(s, "ledge_5", 12900, 188)
    s.candy_row(12912, 12952, 170, variant="mint")
    s.candy_row(13100, 13560, 200, step=40)

    # Region 4: the lava river, crossed on ledges and the crust's steps; a rest at its end.
    s.region(13600, 17000, "volcano", "Lav Nehri", 13640)
    path(s, 13600, [(500, GROUND), (64, None), (136, GROUND), (64, None), (136, GROUND), (180, None), (420, GROUND),
                    (300, 192), (260, 160), (64, None), (276, 192), (1000, GROUND)])
    s.lamp("lamp_4", 13628)
    s.candy_row(13670, 14060, 200, step=40)
    s.candy_arc(14090, 14174, 186, 36, 4, "lemon")
    s.candy_arc(14290, 14374, 186, 36, 4, "mint")
    ledge(s, "ledge_6", 14556, 208)
    s.candy_row(14570, 14610, 190, variant="lemon")
    s.enemy("slime_5", "mint_slime", 14900)
    s.candy_arc(14870, 14930, 196, 40, 4)
    s.candy_row(15120, 15380, 168, step=40)
    s.candy_row(15420, 15640, 136, step=40, variant="mint")
    s.candy_arc(15650, 15734, 130, 30, 4, "lemon")
    s.candy_row(15760, 15980, 168, step=40)
    ledge(s, "ledge_7", 16300, 188)
    ledge(s, "ledge_8", 16400, 152)
    s.candy_row(16412, 16452, 134, variant="lemon")
    s.candy_row(16100, 16960, 200, step=32)

    # Region 5: stand on the lift and turn the winch; the lift brings her and the key up to the
    # ledge, where the key opens the lock of the gate.
    s.region(17000, 20400, "volcano", "Kova Asansörü", 17040)
    path(s, 17000, [(396, GROUND), (504, 160), (2500, GROUND)])
    s.lamp("lamp_5", 17028)
    s.candy_row(17070, 17260, 200)
    s.prop("winch", W5B + "crank.png", 17318, z=3, tint=[1, 0.8, 0.6, 1])
    s.prop("lift_weight", W5B + "bucket.png", 17300, 168, z=4, tint=[1, 0.8, 0.6, 1])
    s.prop("steam_lift", W5B + "lift.png", 17340, 236, z=3, collision_top=0, tint=[1, 0.8, 0.6, 1])
    s.prop("lift_key", W5B + "key.png", 17370, GROUND, z=5, carryable=True, tint=[1, 0.75, 0.4, 1])
    # The guard over the lift's left end: she walks under it onto the lift; up on the lift it
    # keeps her from stepping off backwards with the key and the winch out of reach.
    s.prop("lift_guard", W8C + "lift_guard.png", 17332, 188, z=4,
           barrier={"shapes": [{"position": [6, 52], "size": [8, 104]}]})
    s.target("winch", "winch", "c06-p1", (8, 16))
    s.target("lift_key", "lift_key", "c06-p1", (8, 6), kind="pickup")
    s.puzzle({"id": "c06-p1", "basis": "bucket", "bucket": "lift_weight", "platform": "steam_lift", "reward": "lift_key",
              "reward_on_lift": True},
             needs=["lift_weight", "steam_lift", "lift_key"], targets=["winch", "lift_key"])
    s.rope("winch", "lift_weight", (8, 4), (10, 2))
    s.rope("lift_weight", "steam_lift", (10, 2), (6, 0))
    s.prop("key_lock", W5B + "lock_post.png", 17560, 160, z=3, tint=[1, 0.8, 0.6, 1])
    s.target("key_lock", "key_lock", "c06-p2", (8, 22))
    caramel_gate(s, "caramel_gate_5", 17700, 160)
    s.puzzle({"id": "c06-p2", "basis": "shape", "item": "lift_key", "station": "key_lock", "requires": "c06-p1",
              "gate": "caramel_gate_5"},
             needs=["lift_key", "key_lock"], targets=["key_lock"], barriers=["caramel_gate_5"])
    s.candy_row(17760, 17880, 136)
    s.candy_arc(17900, 17990, 170, 30, 4, "lemon")
    s.enemy("snail_2", "toffee_snail", 18500)
    s.candy_arc(18470, 18530, 196, 40, 4)
    ledge(s, "ledge_9", 18900, 188)
    s.candy_row(18912, 18952, 170, variant="mint")
    s.enemy("cube_3", "jelly_cube", 19400)
    s.candy_arc(19370, 19430, 196, 40, 4, "lemon")
    s.candy_row(19600, 20360, 200, step=40)

    # Region 6: three bubbles of the boiler's water up the steps to the rings, then a touch of
    # the latch's valve on the top step.
    s.region(20400, 23800, "volcano", "Üç Kabarcık", 20440)
    path(s, 20400, [(600, GROUND), (300, 192), (200, 160), (100, 192), (2200, GROUND)])
    s.lamp("lamp_6", 20428)
    s.candy_row(20470, 20800, 200, step=40)
    s.prop("water_boiler", W8 + "objects/boiler.png", 20880, z=3)
    s.gadget("water_boiler", "water_boiler", "caramel_source", (20, 24))
    rings = []
    for i in range(3):
        rings.append("latch_ring_%d" % i)
        s.prop(rings[-1], W8C + "core_ring.png", 21060 + 20 * i, 176, z=3)
    s.target("latch_receiver", "latch_ring_0", "c07-p1", (18, 8))
    s.prop("latch_valve", W8 + "objects/steam_valve.png", 21420, 160, z=3)
    caramel_gate(s, "caramel_gate_6", 21700)
    s.puzzle({"id": "c07-p1", "basis": "latch", "receiver": "latch_receiver", "station": "latch_valve", "rings": rings,
              "required": 3, "gate": "caramel_gate_6"},
             needs=rings + ["latch_valve"], targets=["latch_receiver"], barriers=["caramel_gate_6"])
    s.rope("latch_ring_2", "latch_valve", (8, 8), (8, 12))
    s.candy_row(21780, 22200, 200, step=40)
    s.enemy("slime_6", "mint_slime", 22300)
    s.candy_arc(22270, 22330, 196, 40, 4)
    ledge(s, "ledge_10", 22600, 188)
    ledge(s, "ledge_11", 22700, 152)
    s.candy_row(22712, 22752, 134, variant="lemon")
    s.enemy("box_2", "caramel_box", 23000)
    s.candy_arc(22970, 23030, 196, 40, 4, "mint")
    s.candy_row(23200, 23760, 200, step=40)

    # Region 7: the valve tower, numbered out of order on three heights.
    s.region(23800, 27200, "volcano", "Vana Kulesi", 23840)
    path(s, 23800, [(400, GROUND), (120, 192), (120, 160), (40, 192), (1320, GROUND), (64, None), (1336, GROUND)])
    s.lamp("lamp_7", 23828)
    s.candy_row(23870, 23940, 200)
    s.prop("tower_plaque", W8C + "sequence_plaque.png", 23980, z=2)
    valve_tower(s, "c08-p1", [(24100, GROUND), (24250, 192), (24372, 160)], [3, 1, 2], "caramel_gate_7")
    caramel_gate(s, "caramel_gate_7", 24600)
    s.candy_row(24660, 25100, 200, step=40)
    s.enemy("cube_4", "jelly_cube", 25200)
    s.candy_arc(25170, 25230, 196, 40, 4, "lemon")
    s.candy_arc(25750, 25834, 190, 36, 4)
    s.enemy("snail_3", "toffee_snail", 26000)
    s.candy_arc(25970, 26030, 196, 40, 4, "mint")
    ledge(s, "ledge_12", 26300, 188)
    s.candy_row(26312, 26352, 170, variant="lemon")
    s.candy_row(26500, 27160, 200, step=40)

    # Region 8: the last climb and a rest, then the fire spirit. It wakes at the crater's edge;
    # pull its latch to open its core, fetch the three springs' water to the grate, ride up and
    # land on the core. Three times; every hit lights a seal and adds an attack.
    s.region(27200, 30900, "volcano", "Ateş Ruhu", 27240)
    path(s, 27200, [(800, GROUND), (64, None), (436, GROUND), (300, 192), (64, None), (1372, GROUND), (40, 184),
                    (624, GROUND)])
    s.lamp("lamp_8", 27228)
    s.candy_row(27270, 27640, 200, step=40)
    s.enemy("slime_7", "mint_slime", 27700)
    s.candy_arc(27670, 27730, 196, 40, 4)
    s.candy_arc(27990, 28074, 190, 36, 4, "lemon")
    s.candy_row(28520, 28780, 168, step=40)
    s.candy_arc(28790, 28874, 170, 30, 4, "mint")
    s.enemy("box_3", "caramel_box", 29200)
    s.candy_arc(29170, 29230, 196, 40, 4, "lemon")
    s.lamp("lamp_9", 29880)
    s.candy_row(29920, 30120, 200, step=25, variant="lemon")
    # the latch stands on the toffee pillar at x 30236 to 30276
    spirit_arena(s)
    s.gate(30780)
    return s

def main():
    for make in (stage_8_1, stage_8_2, stage_8_3):
        print(make().write())


if __name__ == "__main__":
    main()
