// Step 3c of the stage 4-2 prototype: 137 candies, the turning bridge half, the fading gates
// that block only the middle fifth, the pedestals, the rail tiles and the 3c tram and vine rules.
#include "src/review/stage42_step3c.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas/texture.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "review/stage42_prototype_bench.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::PrototypeBench<Stage42Step3C>;

TEST(Stage42Step3C, TheStageHolds137CandiesAndOnlyMarketOr3cArt) {
  Bench b("s3c-count");
  Stage42Step3C& s = b.s();
  EXPECT_EQ(s.candies.size(), 137u);
  // Step 3 keeps two candies at this point. Here one remains and another lies close by at (6552,
  // 98), so a count of 1 catches both a lost candy and a leftover double.
  EXPECT_EQ(std::count(s.candies.begin(), s.candies.end(), Vec2(6553, 104)), 1);
  for (Vec2 c : {Vec2(6552, 98), Vec2(7040, 146), Vec2(14790, 135), Vec2(18100, 100)}) {
    EXPECT_EQ(std::count(s.candies.begin(), s.candies.end(), c), 1) << c.x;
  }
  for (const auto& [id, entry] : s.props) {
    EXPECT_TRUE(entry.art.starts_with("k1b_") || entry.art.starts_with("3c_")) << id << " " << entry.art;
  }
  EXPECT_EQ(s.elevator_y, 200.0f);
}

TEST(Stage42Step3C, TheLeftBridgeHalfTurnsAboutItsPivot) {
  Bench b("s3c-bridge");
  Stage42Step3C& s = b.s();
  b.body_at({300, 190});
  // Each balloon takes off half of the starting angle: 0.65, then 0.325, then level at 0.
  for (const auto& [balloons, angle] : {std::pair{0, 0.65f}, std::pair{1, 0.325f}, std::pair{2, 0.0f}}) {
    SCOPED_TRACE(balloons);
    s.bridge_balloons = balloons;
    // One frame is enough, since the angle follows the balloon count at once and is not eased.
    b.frames(1);
    const PropEntry& half = *s.prop("bridge_left");
    EXPECT_NEAR(half.sprite->rotation, angle, 1e-5f);
    // The sprite turns about its own origin, not the hinge, so its position has to shift with the
    // angle. Adding the rotated hinge offset back must give (15696, 204) at all three angles, or
    // the half would drift off its pivot.
    const Vec2 hinge = half.sprite->position + Stage42Step3C::BRIDGE_HINGE.rotated(angle);
    EXPECT_NEAR(hinge.x, 15696, 0.01f);
    EXPECT_NEAR(hinge.y, 204, 0.01f);
    // The body she walks on needs the same position and rotation as the picture, otherwise she
    // would stand beside the drawn bridge.
    EXPECT_EQ(half.body->position, half.sprite->position);
    EXPECT_NEAR(half.body->rotation, angle, 1e-5f);
    EXPECT_EQ(s.prop("bridge_b1")->sprite->visible, balloons >= 1);
    EXPECT_EQ(s.prop("bridge_b2")->sprite->visible, balloons >= 2);
  }
  EXPECT_TRUE(s.is_counted("bridge"));
}

TEST(Stage42Step3C, AGateBlocksOnlyTheMiddleFifthAndFadesWhenSolved) {
  Bench b("s3c-gate");
  Stage42Step3C& s = b.s();
  b.body_at({300, 190});
  for (const auto& [gate_id, puzzle] : {std::pair{"mirror_gate", "mirrors"}, std::pair{"shape_gate", "shape"},
                                        std::pair{"vine_gate", "irrigation"}, std::pair{"sluice_gate", "sluice"}}) {
    SCOPED_TRACE(gate_id);
    const PropEntry& gate = *s.prop(gate_id);
    ASSERT_TRUE(gate.barrier);
    // The shape's position is relative to its barrier, so the two are added to get a world centre.
    // For a gate 100 px wide, the blocked strip runs from 40 to 60 px past its left edge, over the
    // full height.
    const eng::BodyShape& shape = gate.barrier->shape(0);
    const float centre = gate.barrier->position.x + shape.position.x;
    EXPECT_NEAR(centre - shape.size.x / 2, gate.home.x + 0.4f * gate.size.x, 0.01f);
    EXPECT_NEAR(centre + shape.size.x / 2, gate.home.x + 0.6f * gate.size.x, 0.01f);
    EXPECT_NEAR(shape.size.y, gate.size.y, 0.01f);
    EXPECT_NEAR(gate.home.y + gate.size.y, 224, 0.01f) << "stands on the ground line";
    s.complete(puzzle);
    b.frames(60);
    EXPECT_EQ(gate.barrier->collision_layer(), 0u);
    // Unlike the market's shutter, a solved gate stays where it is. It turns faint at alpha 0.35
    // and drops its collision layer to 0.
    EXPECT_EQ(gate.sprite->position, gate.home) << "does not slide";
    EXPECT_NEAR(gate.sprite->modulate.a, 0.35f, 1e-5f);
  }
}

TEST(Stage42Step3C, PedestalsRailTilesAndTheGrowingVine) {
  Bench b("s3c-parts");
  Stage42Step3C& s = b.s();
  EXPECT_EQ(s.prop("crystal_support0"), nullptr) << "6 px: no pedestal";
  EXPECT_NEAR(s.prop("crystal_support1")->size.y, 36, 0.01f);
  EXPECT_NEAR(s.prop("crystal_support2")->size.y, 66, 0.01f);
  int rails = 0;
  for (const auto& [id, entry] : s.props) {
    if (!id.starts_with("rail3c_")) continue;
    ++rails;
    EXPECT_GE(entry.home.x, 4110);
    EXPECT_LE(entry.home.x + 120, 5750);
    // A tile is 120 px long and must lie whole on one island, 2 px in from both edges. On an
    // island from 1000 to 1500 it could start from 1002 to 1378.
    const auto on = std::find_if(s.floor.begin(), s.floor.end(), [&](const eng::Rect2& r) {
      return entry.home.x >= r.position.x + 2 && entry.home.x + 120 <= r.end().x - 2;
    });
    EXPECT_NE(on, s.floor.end()) << id << " crosses a pit";
    EXPECT_GE(entry.home.x, 4110);
    // A tile starting at 5728 would end at 5848, past the limit of 5750.
    EXPECT_FALSE(entry.home.x >= 5728 && entry.home.x < 5750) << "the segment at 5728 gets none";
  }
  // Without this the loop would pass even if no prop had the prefix.
  EXPECT_GT(rails, 0);
  b.body_at({300, 190});
  b.frames(1);
  const PropEntry& vine = *s.prop("vine");
  // The vine starts at 0.15 of its growth, on a picture scale of 0.25. Its full height is 142 px,
  // so it begins 21.3 px tall with its top at 202.7.
  EXPECT_NEAR(vine.sprite->scale.x, 0.25f * 0.15f, 1e-6f);
  EXPECT_NEAR(vine.sprite->position.y + 142 * 0.15f, 224, 0.01f) << "its foot on the ground line";
  EXPECT_FALSE(s.prop("leaf0")->sprite->visible);
  s.inventory.insert("vine_watered");
  b.frames(200);
  // Fully grown, the top is at 82, and 82 + 142 is again 224: the vine grows upward from a fixed
  // foot.
  EXPECT_EQ(vine.sprite->position, Vec2(11900, 82));
  EXPECT_TRUE(s.prop("leaf2")->sprite->visible);
  EXPECT_TRUE(s.is_counted("vine"));
}

TEST(Stage42Step3C, TheTramCapsAtTheDeadEndAndTheBellBringsItBack) {
  Bench b("s3c-tram");
  Stage42Step3C& s = b.s();
  b.body_at({300, 190});
  // Readiness and speed are set by hand, so no balloon or ride is needed. The route keeps its
  // starting value, which ends at the dead end.
  s.tram_ready = true;
  s.tram_speed = 85;
  b.frames(240);
  EXPECT_EQ(s.tram_distance, 180.0f);
  EXPECT_EQ(s.prop("tram")->sprite->position, Vec2(4600, 116));
  // The wheel travels with the tram at a fixed offset of (12, 66).
  EXPECT_EQ(s.prop("tram_wheel")->sprite->position, Vec2(4612, 182));
  EXPECT_TRUE(s.prop("tram_wheel")->sprite->visible);
  b.press_at({4358, 205});
  EXPECT_EQ(s.tram_distance, 0.0f);
}

TEST(Stage42Step3C, EffectsSwitchToTheCanalCityAt3840) {
  Bench b("s3c-effects");
  Stage42Step3C& s = b.s();
  const eng::Texture* candy = s.asset("k1b_candy").get();
  // The market's candy picture serves as the marker: its two hoppers draw it 8 times up to 3839
  // and not at all from 3840.
  s.background->camera->position.x = 3839;
  EXPECT_EQ(Bench::count_texture(b.drawn([&](eng::Canvas& c) { s.draw_effects(c); }), candy), 8);
  s.background->camera->position.x = 3840;
  EXPECT_EQ(Bench::count_texture(b.drawn([&](eng::Canvas& c) { s.draw_effects(c); }), candy), 0);
}

}  // namespace
}  // namespace noralune
