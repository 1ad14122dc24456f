#!/usr/bin/env python3
"""Writes the small module fixtures of the runtime tests: tests/fixtures/layouts/fx-roofs_layout.json
(the stage 4-3 module: every basis, a gum wall, stacks and the clock boss in region index 9) and
fx-cocoa_layout.json (the world 6 module: cart brake, sorting, a chest that waits for the sorting,
the lantern, the cocoa source and the cave dragon). They use the shared art only.

    python3 content-src/stages/make_fixtures.py      (from the repository root)"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from stage_doc import Doc, GROUND  # noqa: E402

HEART = "assets/art/heart.png"
JAR = "assets/art/jar.png"
FENCE = "assets/art/fence.png"
BUBBLE = "assets/art/bubble.png"
OVEN = "assets/art/oven.png"
GATE = "assets/art/gate.png"
BEE = ["assets/art/bee.png"] * 4


def plain(doc, width, regions):
    doc.background("plain")
    step = width // regions
    for k in range(regions):
        doc.region(k * step, (k + 1) * step, "plain", "Bölge %d" % (k + 1))
    doc.ground("ground", "assets/art/cookie.png", 0, width)
    doc.gate(GATE, width - 100)
    doc.assets(bubble=BUBBLE, chest_open="assets/art/layout/chest_open.png", checkpoint_effect=HEART)


def roofs():
    d = Doc("fx-roofs", "Fixture roofs", 3000, ["clockwork_roofs"])
    plain(d, 3000, 10)
    rows = []

    def row(pid, basis, station, required_props, item="", title=None, **extra):
        r = {"id": pid, "basis": basis, "title": title or pid, "item": item, "station": station}
        r.update(extra)
        rows.append(r)
        d.group(pid, required_props, targets=[station])
        d.target(station, puzzle=pid)
        for f in ("mirror2", "wrong_pan"):
            if f in extra:
                d.target(extra[f], puzzle=pid)
        if item:
            d.target(item, kind="pickup", puzzle=pid)

    d.prop("cog", HEART, 100, foot=GROUND, carryable=True)
    d.prop("decoy_pan", JAR, 130, foot=GROUND)
    d.prop("socket_a", JAR, 160, foot=GROUND)
    d.prop("lift_a", FENCE, 220, 200, top=0)
    row("c01-p1", "gear", "socket_a", ["socket_a"], item="cog", platform="lift_a", wrong_pan="decoy_pan", title="Dişli")
    d.prop("stack_a", JAR, 400, foot=GROUND)
    d.prop("ring_a1", BUBBLE, 390, 150)
    d.prop("ring_a2", BUBBLE, 405, 150)
    d.prop("lift_b", FENCE, 450, 200, top=0)
    row("c02-p1", "bubble_lift", "stack_a", ["stack_a"], platform="lift_b", rings=["ring_a1", "ring_a2"], required=2)
    d.prop("c01-p1_gum", OVEN, 600, foot=GROUND)
    d.prop("mirror_a", HEART, 700, foot=GROUND)
    d.prop("mirror_b", HEART, 760, foot=GROUND)
    row("c03-p1", "mirrors", "mirror_a", ["mirror_a"], mirror2="mirror_b")
    d.prop("float_key", HEART, 900, 150, carryable=True)
    d.prop("sluice_lever", JAR, 950, foot=GROUND)
    row("c04-p1", "sluice", "sluice_lever", ["sluice_lever"], item="float_key")
    d.prop("latch_a", JAR, 1100, foot=GROUND)
    d.prop("lift_c", FENCE, 1150, 200, top=0)
    row("c05-p1", "latch", "latch_a", ["latch_a"], platform="lift_c", required=1)
    d.prop("bucket_lever", JAR, 1300, foot=GROUND)
    d.prop("bucket_a", HEART, 1340, 120)
    d.prop("lift_d", FENCE, 1380, 200, top=0)
    row("c06-p1", "bucket", "bucket_lever", ["bucket_lever"], bucket="bucket_a", platform="lift_d")
    d.prop("broken_lever", JAR, 1500, foot=GROUND)
    row("c07-p1", "spring", "broken_lever", ["broken_lever"])
    # The arena: region index 9, from x 2700.
    d.prop("boss_latch_lever", JAR, 2720, foot=GROUND)
    d.prop("boss_stack", JAR, 2760, foot=GROUND)
    for i in range(3):
        d.prop("boss_ring_%d" % i, BUBBLE, 2750 + 14 * i, 150)
    d.prop("boss_lift", FENCE, 2800, 210, top=0)
    d.prop("boss_core", HEART, 2880, 120)
    d.prop("boss_head_armor", GATE, 2870, 90)
    d.prop("boss_fist_left", FENCE, 2840, 150)
    d.prop("boss_fist_right", FENCE, 2920, 150)
    row("c10-p1", "boss_latch", "boss_latch_lever", ["boss_latch_lever"], title="Mandal")
    row("c10-p2", "boss_cycle", "boss_stack", ["boss_stack"], platform="boss_lift",
        rings=["boss_ring_0", "boss_ring_1", "boss_ring_2"], required=3)
    for i in range(5):
        d.enemy("bee_%d" % i, BEE, 1700 + 60 * i, enemy_kind="bee", behavior={"mode": "fixed"}, weight=2,
                lift_source="c02-p1" if i < 2 else "c10-p2")
    d.enemy("feather", BEE, 2100, enemy_kind="bee", behavior={"mode": "fixed"}, weight=0.5)
    d.enemy("unweighed", BEE, 2160, enemy_kind="bee", behavior={"mode": "fixed"})
    d.extension("stage43", {"puzzles": rows})
    d.write("tests/fixtures/layouts/fx-roofs_layout.json")


def cocoa():
    d = Doc("fx-cocoa", "Fixture mine", 2400, ["world6_cocoa"])
    plain(d, 2400, 5)
    rows = []

    def row(pid, basis, station, item="", targets=(), **extra):
        r = {"id": pid, "basis": basis, "item": item, "station": station}
        r.update(extra)
        rows.append(r)
        d.group(pid, [station], targets=[station] + list(targets))
        d.target(station, puzzle=pid)
        for t in targets:
            d.target(t, puzzle=pid)
        for it in (item, extra.get("other_item", "")):
            if it:
                d.target(it, kind="pickup", puzzle=pid)

    d.prop("brake", JAR, 100, foot=GROUND)
    d.prop("cart_reset", HEART, 40, foot=GROUND)
    d.prop("cart", "game_assets/ch6_1/objects/cart.png", 200, foot=GROUND, top=4)
    d.prop("plate", FENCE, 411, foot=GROUND + 8)
    row("c01-p1", "cart_brake", "brake", targets=["cart", "cart_reset"], cart="cart", reset="cart_reset", plate="plate", loaded=True)
    d.prop("cocoa_bean", HEART, 600, foot=GROUND, carryable=True)
    d.prop("sugar_cube", BUBBLE, 630, foot=GROUND, carryable=True)
    d.prop("bin_a", "game_assets/ch6_1/objects/bin_oval.png", 680, foot=GROUND)
    d.prop("bin_b", "game_assets/ch6_1/objects/bin_oval.png", 730, foot=GROUND)
    d.prop("sort_check", JAR, 780, foot=GROUND)
    row("c02-p1", "sorting", "sort_check", item="cocoa_bean", other_item="sugar_cube", bins=["bin_a", "bin_b"],
        targets=["bin_a", "bin_b"])
    d.prop("chest_key", HEART, 850, foot=GROUND, carryable=True)
    d.prop("mine_chest", "assets/art/layout/chest.png", 900, foot=GROUND)
    row("c03-p1", "chest", "mine_chest", item="chest_key", requires="c02-p1")
    d.prop("sluice_lever", JAR, 980, foot=GROUND)
    d.prop("raft", FENCE, 1010, 214, top=0)
    d.prop("raft_key", HEART, 1014, 150, carryable=True)
    d.prop("raft_lock", "assets/art/layout/chest.png", 1050, foot=GROUND)
    row("c04-p1", "sluice", "sluice_lever", item="raft_key", targets=["raft_lock"], levels=[214, 190, 150], float="raft",
        lock="raft_lock")
    d.prop("leaky_lever", JAR, 1070, foot=GROUND)
    row("c09-p1", "sluice", "leaky_lever", item="raft_key", levels=[214, 190], float="raft", lock="raft_lock")
    d.prop("lantern_post", JAR, 1100, foot=GROUND)
    d.gadget("lantern_balloon", "lantern_post", "frp_lantern")
    d.enemy("hidden", ["game_assets/enemies/cocoa/e10_%d.png" % i for i in range(4)], 1160, enemy_ai="cocoa_frp",
            proposal_id="e10", city_profile="caramel_box", telegraph=0.8, recovery=1.2, enemy_kind="lantern_moth",
            behavior={"speed": 15, "direction": -1, "left": -20, "right": 20})
    d.prop("cocoa_tap", JAR, 1400, foot=GROUND)
    d.gadget("cocoa_balloon", "cocoa_tap", "cocoa_source")
    d.prop("dragon_latch", JAR, 1500, foot=GROUND)
    d.prop("dragon_stack", JAR, 1560, foot=GROUND)
    for i in range(3):
        d.prop("dragon_ring_%d" % i, BUBBLE, 1550 + 14 * i, 150)
        d.prop("dragon_seal_%d" % i, BUBBLE, 1550 + 14 * i, 130)
    d.prop("dragon_lift", FENCE, 1620, 210, top=0)
    d.prop("boss_body", "game_assets/ch6_2/objects/distributor.png", 1750, 60)
    d.prop("boss_core", "game_assets/ch6_3/objects/boss_core.png", 1700, 80)
    row("c05-p1", "boss_latch", "dragon_latch")
    row("c05-p2", "boss_cycle", "dragon_stack", platform="dragon_lift", x=1700,
        rings=["dragon_ring_%d" % i for i in range(3)], seals=["dragon_seal_%d" % i for i in range(3)])
    d.enemy("plain_bee", BEE, 1300, enemy_kind="bee", behavior={"mode": "fixed"}, weight=1, needs=["bee"], lift_source="c05-p2")
    d.enemy("stubborn_bee", BEE, 1340, enemy_kind="bee", behavior={"mode": "fixed"}, weight=1)
    d.enemy("half_bee", BEE, 1380, enemy_kind="bee", behavior={"mode": "fixed"}, weight=1, needs=["bee"], stack_units=0)
    d.extension("stage6", {"puzzles": rows, "dragon_frames": ["game_assets/ch6_2/objects/distributor.png", HEART, OVEN, JAR],
                           "ropes": [{"a": "lantern_post", "b": "cocoa_tap"}]})
    d.write("tests/fixtures/layouts/fx-cocoa_layout.json")


def city():
    """The stage 4-2 module's records on a short street: every puzzle and balloon, a few anchors."""
    d = Doc("fx-city", "Fixture city", 2400, ["gumdrop_city"])
    plain(d, 2400, 5)
    d.assets(k1b_rope=FENCE, k1b_candy=HEART, **{"3c_k4_water_balloon": BUBBLE})

    def group(gid, required, targets=(), gadgets=(), barriers=(), category="puzzle"):
        d.group(gid, required, targets=targets, gadgets=gadgets, barriers=barriers, category=category)

    def barrier(w, h):
        return {"shapes": [{"position": [w / 2, h / 2], "size": [w, h]}]}

    # The scale, its weight and gate.
    d.prop("beam", FENCE, 100, 120)
    d.prop("pan0", FENCE, 80, 150, top=0)
    d.prop("pan1", FENCE, 160, 150, top=0)
    d.prop("caramel", HEART, 84, 135)
    d.prop("sugar1", HEART, 164, 135)
    d.prop("weight", HEART, 40, foot=GROUND, carryable=True)
    d.prop("scale_gate", GATE, 220, foot=GROUND, barrier=barrier(14, 18), clip_size=[56, 72])
    d.target("weight", kind="pickup")
    d.target("pan_left", owner="pan0", offset=[9, 0], kind="pan")
    d.target("pan_right", owner="pan1", offset=[9, 0], kind="pan")
    d.d["mechanic_links"]["interactions"][-1]["arg"] = 1
    group("scale", ["beam", "pan0", "pan1", "weight", "scale_gate"], targets=["weight", "pan_left", "pan_right"],
          barriers=["scale_gate"])
    d.prop("key", HEART, 300, foot=GROUND)
    # The tram, its wheel and switch, the battery and elevator.
    d.prop("tram", OVEN, 500, 150)
    d.prop("tram_wheel", FENCE, 520, 200, top=0)
    d.gadget("tram_balloon", "tram_wheel", "wheel", offset=[18, 4])
    d.prop("switch", JAR, 480, foot=GROUND)
    d.target("switch", kind="switch")
    d.target("recall", owner="switch", offset=[0, 0], kind="recall_tram")
    group("tram", ["tram", "tram_wheel"], gadgets=["tram_balloon"], category="balloon")
    group("switch", ["switch", "tram"], targets=["switch", "recall"])
    d.prop("battery", HEART, 700, foot=GROUND, carryable=True)
    d.prop("socket", JAR, 760, foot=GROUND)
    d.prop("elevator", FENCE, 820, 200, top=0)
    d.target("battery", kind="pickup")
    d.target("socket", kind="battery_socket")
    group("battery", ["battery", "socket", "elevator"], targets=["battery", "socket"])
    # The light: the emitter's beam at y 180 turns up at mirror 0 (800, 180), right at mirror 1
    # (800, 100) and meets the receiver at (900, 100).
    d.prop("light_emitter", HEART, 700, 150)
    d.prop("mirror0", HEART, 771, 152)
    d.prop("mirror1", HEART, 771, 72)
    d.prop("receiver", HEART, 874, 74)
    d.prop("mirror_gate", GATE, 940, foot=GROUND, barrier=barrier(14, 18))
    d.target("turn0", owner="mirror0", offset=[29, 28], kind="mirror")
    d.target("turn1", owner="mirror1", offset=[29, 28], kind="mirror")
    d.d["mechanic_links"]["interactions"][-1]["arg"] = 1
    group("mirrors", ["light_emitter", "mirror0", "mirror1", "receiver"], targets=["turn0", "turn1"], barriers=["mirror_gate"])
    # The sluice and its key, the drawbridge.
    d.prop("sluice_lever", JAR, 1500, foot=GROUND)
    d.prop("sluice_key", HEART, 1560, 200)
    d.prop("sluice_gate", GATE, 1620, foot=GROUND, barrier=barrier(14, 18))
    d.target("sluice_lever", kind="sluice")
    d.target("sluice_gate", kind="sluice_gate")
    group("sluice", ["sluice_lever", "sluice_key", "sluice_gate"], targets=["sluice_lever", "sluice_gate"],
          barriers=["sluice_gate"])
    d.prop("bridge_left", FENCE, 1700, 180, top=0)
    d.prop("bridge_b1", BUBBLE, 1700, 200, visible=False)
    d.prop("bridge_b2", BUBBLE, 1730, 200, visible=False)
    d.prop("bridge_post", JAR, 1680, foot=GROUND)
    d.gadget("bridge_balloon", "bridge_post", "bridge")
    group("bridge", ["bridge_left", "bridge_post"], gadgets=["bridge_balloon"], category="balloon")
    d.prop("boat", FENCE, 1900, 210)
    d.prop("moored", FENCE, 2000, 206)
    d.extension("gumdrop_city", {"dressing_log": [{"id": "moored", "group": "fixture", "art": "3d_k5_boat_open", "x": 2000,
                                                   "foot": 214, "screen": 5, "top": -1, "role": "decor"}]})
    d.d["mechanic_links"]["anchors"] = {
        "a27": {"owner": "beam", "offset": [0, 0]}, "a28": {"owner": "beam", "offset": [40, -40]},
        "a29": {"owner": "pan1", "offset": [30, -60]},
        "a30": {"owner": "pan0", "offset": [0, -50]}, "a31": {"owner": "pan0", "offset": [30, -60]},
        "a37": {"owner": "pan0", "offset": [10, -10]},
        # a33 names a record the document lacks: its rope is left out.
        "a33": {"owner": "no_such_record", "offset": [0, 0]}, "a34": {"owner": "beam", "offset": [10, 10]},
    }
    d.write("tests/fixtures/layouts/fx-city_layout.json")


if __name__ == "__main__":
    roofs()
    cocoa()
    city()
