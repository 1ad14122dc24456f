// The stage 4-2 module on the fixture street (tests/fixtures/layouts/fx-city_layout.json, made by
// content-src/stages/make_fixtures.py): the scale, the mirrors, the tram, the sluice key, the
// drawbridge, ropes to missing anchors, and the art keys.
#include "src/runtime/stages/gumdrop_city.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/canvas/command_list.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using runtime_test::fixture;
using runtime_test::RuntimeWorld;

constexpr double DT = 1.0 / 60.0;

class GumdropCityTest : public testing::Test {
 protected:
  void SetUp() override { start(fixture("fx-city")); }
  void start(const eng::Dictionary& doc) {
    rt = w.start(doc);
    ASSERT_TRUE(rt && rt->initialized);
    m = dynamic_cast<GumdropCity*>(rt->puzzle.get());
    ASSERT_NE(m, nullptr);
  }
  PropEntry& prop(const std::string& id) { return rt->props[id]; }
  const InteractionTarget& target(const std::string& id) {
    for (const InteractionTarget& t : rt->targets) {
      if (t.id == id) return t;
    }
    ADD_FAILURE() << "no target " << id;
    return rt->targets.front();
  }
  // Puts her body point on a point, standing still.
  void reach(Vec2 point) {
    rt->player->position = point + Vec2{0, StageRuntime::BODY_RAISE};
    rt->player->velocity = {};
  }
  void press(const std::string& id) {
    const InteractionTarget& t = target(id);
    reach(t.kind == "pickup" ? prop(id).sprite->position + prop(id).size / 2 : t.p);
    rt->interact();
  }
  void tick(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += DT) m->tick(DT);
  }

  RuntimeWorld w{"city"};
  StageRuntime* rt = nullptr;
  GumdropCity* m = nullptr;
};

TEST_F(GumdropCityTest, TheWeightOnTheRightPanBalancesTheScaleHalfASecondLater) {
  press("weight");
  ASSERT_EQ(rt->carried, "weight");
  reach({0, 0});
  tick(0.1);  // the pan targets follow the pans
  press("pan_right");
  EXPECT_TRUE(rt->carried.empty());
  EXPECT_EQ(m->scale_slot, 1);
  EXPECT_EQ(rt->events.back().as_dictionary().get("weight_pan"), eng::Variant(int64_t{1}));
  reach({0, 0});
  tick(0.45);
  EXPECT_FALSE(rt->solved.count("scale")) << "balanced only 0.45 s";
  EXPECT_EQ(prop("scale_gate").barrier->collision_layer(), 1u);
  tick(0.1);
  EXPECT_TRUE(rt->solved.count("scale"));
  EXPECT_EQ(prop("scale_gate").barrier->collision_layer(), 0u);
  // Solved, the weight cannot be taken again and the gate slides up out of its window.
  EXPECT_FALSE(m->target_available(target("weight")));
  tick(2.0);
  EXPECT_FLOAT_EQ(prop("scale_gate").sprite->position.y, rt->base("scale_gate").y - GumdropCity::GATE_LIFT);
  EXPECT_FLOAT_EQ(prop("scale_gate").visual->position.y, -GumdropCity::GATE_LIFT);
}

TEST_F(GumdropCityTest, TheWeightOnTheLeftPanNeverBalancesAndCanBeTakenBack) {
  press("weight");
  reach({0, 0});
  tick(0.1);
  press("pan_left");
  EXPECT_EQ(m->scale_slot, 0);
  reach({0, 0});
  tick(5.0);
  EXPECT_FALSE(rt->solved.count("scale"));
  EXPECT_NEAR(m->tilt, 0.24f, 1e-4f);
  EXPECT_NEAR(prop("pan0").sprite->position.y, rt->local_point("pan0", {0, 0.24f * GumdropCity::PAN_TRAVEL}).y, 1e-3f);
  press("pan_left");  // empty hands take it back
  EXPECT_EQ(rt->carried, "weight");
  EXPECT_EQ(m->scale_slot, -1);
}

TEST_F(GumdropCityTest, TheMirrorsLightTheReceiverAfterOneTurnOfTheFirstAndTwoOfTheSecond) {
  struct Case {
    const char* turn;  // the target pressed before the check
    bool lit;
  };
  // From the start states 0 and 2.
  const Case cases[] = {{nullptr, false}, {"turn0", false}, {"turn1", false}, {"turn1", true}, {"turn1", false}};
  for (const Case& c : cases) {
    if (c.turn) press(c.turn);
    m->trace_beam();
    EXPECT_EQ(m->receiver_lit, c.lit) << (c.turn ? c.turn : "start") << " states " << m->mirror_states[0] << m->mirror_states[1];
  }
  EXPECT_EQ(m->mirror_states[0], 1);
  EXPECT_EQ(m->mirror_states[1], 2);
  // Lit, the beam runs emitter, mirror 0, mirror 1, receiver; the tick completes the puzzle.
  press("turn1");
  press("turn1");
  reach({0, 0});
  tick(2 * DT);  // the gates follow the puzzles one update later
  ASSERT_TRUE(m->receiver_lit);
  ASSERT_EQ(m->beam.size(), 4u);
  EXPECT_NEAR(m->beam[1].y, 180.0f, 0.01f);
  EXPECT_NEAR(m->beam[3].x, rt->local_point("receiver", {26, 26}).x, 0.01f);
  EXPECT_TRUE(rt->solved.count("mirrors"));
  EXPECT_EQ(prop("mirror_gate").barrier->collision_layer(), 0u);
}

TEST_F(GumdropCityTest, TheTramStopsAtTheDeadEndAndRunsOnOnlyOnTheThroughRoute) {
  m->tram_speed = GumdropCity::TRAM_PUSH;
  tick(4.0);
  EXPECT_FLOAT_EQ(m->tram_distance, GumdropCity::DEAD_END);
  EXPECT_FALSE(rt->solved.count("switch"));
  EXPECT_FLOAT_EQ(prop("tram").sprite->position.x, rt->base("tram").x + GumdropCity::DEAD_END);
  press("switch");
  EXPECT_EQ(m->route, 1);
  reach({0, 0});
  tick(1.0);
  EXPECT_GT(m->tram_distance, GumdropCity::SWITCH_SOLVED_PAST);
  EXPECT_TRUE(rt->solved.count("switch"));
  // Back on the dead end beyond 180, it stands at 180 at once; recalling brings it home.
  press("switch");
  tick(DT);
  EXPECT_FLOAT_EQ(m->tram_distance, GumdropCity::DEAD_END);
  press("recall");
  EXPECT_EQ(m->tram_distance, 0.0f);
  EXPECT_EQ(m->tram_speed, 0.0f);
  // The balloon wheel travels with the tram.
  m->tram_distance = 50;
  const BalloonGadget& wheel = rt->gadgets.front();
  EXPECT_EQ(m->gadget_point(wheel, wheel.p), (wheel.p + Vec2{50, 0}));
}

TEST_F(GumdropCityTest, TheSluiceKeyCanBeTakenOnlyAtTheMiddleLevel) {
  const float levels[] = {252, 205, 160};
  for (int index : {0, 2, 1}) {
    m->water_index = index;
    reach({0, 0});
    tick(5.0);
    ASSERT_FLOAT_EQ(m->water_y, levels[index]);
    reach(prop("sluice_key").sprite->position + Vec2{12, 18});
    tick(DT);
    EXPECT_EQ(rt->inventory.count("sluice_key") > 0, index == 1) << "level " << levels[index];
  }
  EXPECT_FALSE(prop("sluice_key").sprite->visible);
  press("sluice_gate");
  EXPECT_TRUE(rt->solved.count("sluice"));
}

TEST_F(GumdropCityTest, TheDrawbridgeLiesFlatWithTwoBalloons) {
  struct Case {
    int charges;
    float angle;
    bool b1, b2, done;
  };
  const Case cases[] = {{0, 0.65f, false, false, false}, {1, 0.325f, true, false, false}, {2, 0.0f, true, true, true}, {3, 0.0f, true, true, true}};
  for (const Case& c : cases) {
    while (m->bridge_balloons < std::min(c.charges, 2)) m->charge("bridge");
    if (c.charges == 3) m->charge("bridge");
    tick(DT);
    EXPECT_EQ(m->bridge_balloons, std::min(c.charges, 2));
    EXPECT_FLOAT_EQ(GumdropCity::bridge_angle(m->bridge_balloons), c.angle);
    const PropEntry& bridge = prop("bridge_left");
    EXPECT_NEAR(bridge.sprite->rotation, c.angle, 1e-6f) << c.charges;
    EXPECT_NEAR(bridge.body->rotation, c.angle, 1e-6f) << c.charges;
    // It turns about its local point (8, 33).
    const Vec2 pivot = rt->local_point("bridge_left", {8, 33});
    const Vec2 turned = bridge.sprite->position + Vec2{8, 33}.rotated(c.angle);
    EXPECT_NEAR(turned.distance_to(pivot), 0.0f, 1e-3f) << c.charges;
    EXPECT_EQ(prop("bridge_b1").sprite->visible, c.b1);
    EXPECT_EQ(prop("bridge_b2").sprite->visible, c.b2);
    EXPECT_EQ(rt->mechanisms.count("bridge") > 0, c.done);
  }
}

// The ropes drawn by the market effects: each is one texture rectangle.
size_t ropes(StageRuntime& rt, GumdropCity& m) {
  eng::CommandList list;
  eng::Canvas canvas(list);
  m.draw_market_effects(canvas);
  size_t n = 0;
  for (const eng::DrawCommand& c : list.commands) n += c.kind == eng::DrawKind::TextureRect ? 1 : 0;
  (void)rt;
  return n;
}

TEST_F(GumdropCityTest, AMissingAnchorLeavesItsRopeOutAndNothingElse) {
  // Ropes: the fixed one, a27-a28, pan 1 to a29, a30-a31; a33 names no record; candy falls
  // have no sources in the fixture.
  EXPECT_EQ(ropes(*rt, *m), 4u);
  eng::Dictionary doc = fixture("fx-city");
  eng::Dictionary anchors = doc.get("mechanic_links").as_dictionary().get("anchors").as_dictionary();
  anchors.erase("a29");
  anchors.erase("a31");
  start(doc);
  EXPECT_EQ(ropes(*rt, *m), 2u);
  EXPECT_EQ(rt->at("a29"), StageRuntime::FAR_POINT);
}

TEST_F(GumdropCityTest, TheOpenBoatsOfTheDressingBobOnTheWater) {
  PropEntry& boat = prop("moored");
  for (double motion : {0.0, 1.0, 2.5}) {
    rt->water_motion = motion;
    m->visual_tick(DT);
    EXPECT_NEAR(boat.sprite->position.y, boat.home.y + 1.2 * std::sin(1.1 * motion + boat.home.x), 1e-4) << motion;
  }
  // Not a dressing row: the drifting cargo boat is the tick's.
  EXPECT_EQ(prop("boat").sprite->position.y, prop("boat").home.y);
}

TEST(GumdropCityArt, KeysMapToTheStageFolders) {
  struct Case {
    const char* key;
    const char* path;
  };
  const Case cases[] = {
      {"k1b_rope", "game_assets/ch4_2_v3b_k1/rope.png"},
      {"3c_k4_water_balloon", "game_assets/ch4_2_v3c/k4_water_balloon.png"},
      {"3c_k5_water", "game_assets/ch4_2_v3d/k5_canal_water.png"},
      {"3d_k5_boat_open", "game_assets/ch4_2_v3d/k5_boat_open.png"},
      {"1B_lamp_post", "game_assets/ch4_2_region_bg_1b/props/lamp_post.png"},
      {"c3_mirror_left", "game_assets/ch4_2_v3_step3/c3_mirror_left.png"},
      // Keys an override could bend into a folder step or a root give nothing.
      {"k1b_../../secret", ""},
      {"3c_sub/key", ""},
      {"/etc/passwd", ""},
      {"", ""},
      {"k1b_a:b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GumdropCity::mapped_path(c.key), c.path) << c.key;
}

TEST_F(GumdropCityTest, AKeyOutsideTheStepFolderFallsBackToTheK1Folder) {
  EXPECT_EQ(m->asset_path("c3_mirror_left"), "game_assets/ch4_2_v3_step3/c3_mirror_left.png");
  EXPECT_EQ(m->asset_path("scale_pan"), "game_assets/ch4_2_v2/k1/scale_pan.png");
  EXPECT_EQ(rt->asset("../scale_pan"), nullptr);
}

TEST_F(GumdropCityTest, LabelsOfTheHintLine) {
  EXPECT_EQ(m->item_label("weight"), "2 birim şeker");
  EXPECT_EQ(m->item_label("cake"), "cake");
  EXPECT_EQ(m->action_label("battery_socket"), "Pili tak / asansörü çağır");
  EXPECT_EQ(m->action_label("recall_tram"), "Vagonu çağır");
  EXPECT_EQ(m->action_label("unknown"), "");
}

}  // namespace
}  // namespace noralune
