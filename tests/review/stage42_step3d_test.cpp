// Step 3d of the stage 4-2 prototype: the 119 dressing rows (five replacements, then 114 pieces
// from "d_5"), the floor fit and the screen field, pieces in front and behind, the canal layer
// and the bobbing boats.
#include "src/review/stage42_step3d.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas/texture.hpp"
#include "review/stage42_prototype_bench.hpp"
#include "src/review/canal_dressing.hpp"
#include "src/review/k1_bg_step1c.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::PrototypeBench<Stage42Step3D>;

// Finds the row by group and art in log order, where nth counts matches from 0. The decrement
// comes last in the condition, so only rows that match both names use it up. It gives null when
// there are too few matches; the pointer leads into the log itself and holds only while the log is
// unchanged.
const DressingRow* row_of(const Stage42Step3D& s, std::string_view group, std::string_view art, int nth = 0) {
  for (const DressingRow& r : s.dressing_log) {
    if (r.group == group && r.art == art && nth-- == 0) return &r;
  }
  return nullptr;
}

// The first five rows swap the art of props that already exist, so they keep those props' ids; the
// rows after them carry ids of their own.
TEST(Stage42Step3D, TheLogHolds119RowsFromTheReplacementsOn) {
  Bench b("s3d-log");
  const Stage42Step3D& s = b.s();
  ASSERT_EQ(s.dressing_log.size(), 119u);
  const char* replaced[] = {"prism_arch2", "gallery_showcase", "exit_display", "basket_frame", "garden_practice"};
  for (size_t i = 0; i < 5; ++i) {
    const DressingRow& r = s.dressing_log[i];
    EXPECT_EQ(r.id, replaced[i]);
    EXPECT_EQ(r.group, std::string("unique_replacement_") + replaced[i]);
    EXPECT_EQ(r.role, "replacement");
    EXPECT_EQ(r.foot, 224.0f);
    EXPECT_EQ(s.prop(r.id)->art, r.art) << "the prop names its new picture";
  }
  EXPECT_EQ(s.dressing_log[0].art, "3d_k3_portal");
  EXPECT_EQ(s.dressing_log[5].id, "d_5");
  EXPECT_EQ(s.dressing_log[5].group, "K2_E09_arrival");
  EXPECT_EQ(s.dressing_log[5].art, "3d_k2_ticket");
  EXPECT_EQ(s.dressing_log.back().id, "d_118");
  EXPECT_EQ(s.dressing_log.back().group, "K5_E40_exit_quay");
  int groups = 0;
  // From here on a row's id is its index in the log, so inserting or moving a row renames all the
  // rows behind it.
  for (size_t i = 5; i < s.dressing_log.size(); ++i) {
    const DressingRow& r = s.dressing_log[i];
    EXPECT_EQ(r.id, "d_" + std::to_string(i));
    // Screens are 480 px wide and counted from 1; the cast drops the fraction.
    EXPECT_EQ(r.screen, static_cast<int>(r.x / 480) + 1) << r.id;
    // A top of 0 or more makes a piece playable, a negative one decor; the same test picks its z
    // below, 2 or -1.
    EXPECT_EQ(r.role, r.top >= 0 ? "playable" : "decor") << r.id;
    // Counts runs of equal group names. Row 5 opens the first run whatever row 4 holds, and a
    // group that came back after another would count twice, so 32 also shows that each group lies
    // in one piece.
    groups += i == 5 || r.group != s.dressing_log[i - 1].group ? 1 : 0;
    const PropEntry& p = *s.prop(r.id);
    EXPECT_EQ(p.sprite->z_index, r.top >= 0 ? 2 : -1) << r.id;
  }
  EXPECT_EQ(groups, 32);
  EXPECT_EQ(row_of(s, "K5_E34_watermill", "3c_k5_cargo"), nullptr);
  EXPECT_NE(row_of(s, "K5_E33_bridge_bank", "3c_k5_cargo"), nullptr) << "the step-3c crate keeps its key";
  EXPECT_EQ(s.prop("basket")->sprite->z_index, 3) << "in front of its new trellis";
}

// Fitted x values are checked first on floor_fit itself, then on rows of the log, where pieces
// whose place falls in a pit must have moved.
TEST(Stage42Step3D, TheFloorFitAndTheScreenFollowTheFittedX) {
  Bench b("s3d-fit");
  Stage42Step3D& s = b.s();
  // The first segment that starts strictly right of x. The result is read without an end check, so
  // x must have floor somewhere to its right.
  const auto segment_after = [&](float x) {
    return *std::find_if(s.floor.begin(), s.floor.end(), [x](const eng::Rect2& r) { return r.position.x > x; });
  };
  // A segment owns its left edge but not its right one: x equal to end().x already counts as pit.
  const auto in_pit = [&](float x) {
    return std::none_of(s.floor.begin(), s.floor.end(),
                        [x](const eng::Rect2& r) { return r.position.x <= x && x < r.end().x; });
  };
  // The column and the barrels further down are expected at the segments after these same two
  // pits.
  for (float x : {9540.0f, 17200.0f}) {
    SCOPED_TRACE(x);
    ASSERT_TRUE(in_pit(x));
    EXPECT_EQ(s.floor_fit(x, 30), segment_after(x).position.x + 2) << "2 px inside the next segment";
  }
  const eng::Rect2& first_after = s.floor[1];
  // A 40 px piece starting 5 px before the end would overhang by 35, so it moves left to end - 42:
  // its width plus the 2 px margin.
  EXPECT_EQ(s.floor_fit(first_after.end().x - 5, 40), first_after.end().x - 42) << "ends 2 px before the pit";
  EXPECT_EQ(s.floor_fit(20000, 10), 20000.0f) << "beyond the floor: unchanged";
  // Both margins cannot hold for 2000 px, and the left one wins.
  EXPECT_EQ(s.floor_fit(first_after.position.x + 10, 2000), first_after.position.x + 2)
      << "a piece wider than its segment stands 2 px inside its left end";
  const DressingRow* luggage = row_of(s, "K2_E10_departure", "3d_k2_luggage");
  ASSERT_NE(luggage, nullptr);
  EXPECT_EQ(luggage->x, 4290.0f);
  // 4290 / 480 is 8.94, cut to 8, plus 1 gives screen 9.
  EXPECT_EQ(luggage->screen, 9);
  const DressingRow* sacks = row_of(s, "K4_E26_harvest", "3d_k4_seed_sacks");
  ASSERT_NE(sacks, nullptr);
  EXPECT_EQ(sacks->x, 11990.0f);
  // 11990 / 480 is 24.98, so this is still screen 25; 10 px further right it would be 26.
  EXPECT_EQ(sacks->screen, 25);
  const DressingRow* column = row_of(s, "K3_E20_macarons", "3d_k3_column");
  EXPECT_EQ(column->x, segment_after(9540).position.x + 2);
  const DressingRow* barrels = row_of(s, "K5_E36_moorings", "3d_k5_barrels");
  EXPECT_EQ(barrels->x, segment_after(17200).position.x + 2);
  // The 1 asks for the second pier of this group, as nth starts at 0.
  const DressingRow* pier = row_of(s, "K5_E34_watermill", "3d_k5_pier", 1);
  ASSERT_NE(pier, nullptr);
  EXPECT_EQ(pier->x, 16160.0f) << "foot 223.99 escapes the fit";
  EXPECT_NEAR(pier->foot, 223.99f, 1e-4f);
  const DressingRow* ribbon = row_of(s, "K3_E22_crystal_salon", "3d_k3_ribbon");
  EXPECT_EQ(ribbon->x, 10101.0f);
  EXPECT_EQ(ribbon->foot, 92.0f);
}

TEST(Stage42Step3D, TheBoatsBobAndTheCanalLayerDrawsOnlyNearK5) {
  Bench b("s3d-canal");
  Stage42Step3D& s = b.s();
  ASSERT_NE(s.canal_layer, nullptr);
  EXPECT_EQ(s.canal_layer->z_index, -2);
  EXPECT_FALSE(s.prop("boat_water0")->sprite->visible);
  // Far from the canal on purpose: the water's clock and the boats must move even while the canal
  // is out of view.
  b.body_at({300, 190});
  b.frames(30);
  EXPECT_GT(s.water_motion, 0.0);
  int boats = 0;
  for (const DressingRow& r : s.dressing_log) {
    if (r.art != Stage42Step3D::BOAT_ART) continue;
    ++boats;
    const PropEntry& p = *s.prop(r.id);
    // The swing is 1.2 px around home.y, and home.x serves as the phase, so boats at different
    // places are out of step.
    EXPECT_NEAR(p.sprite->position.y - p.home.y, 1.2f * std::sin(1.1 * s.water_motion + p.home.x), 1e-3f);
  }
  EXPECT_EQ(boats, 4);
  const eng::Texture* water = s.asset("3d_k5_canal_water").get();
  EXPECT_EQ(s.asset("3c_k5_water").get(), water) << "the step-3c water is the canal water";
  // The view is brought up to date after each move of the body, before the canal is drawn into the
  // recorded commands.
  s.update_view(0);
  EXPECT_EQ(Bench::count_texture(b.drawn([&](eng::Canvas& c) { s.draw_canal(c); }), water), 0);
  b.body_at({17000, 190});
  s.update_view(0);
  const auto commands = b.drawn([&](eng::Canvas& c) { s.draw_canal(c); });
  EXPECT_GT(Bench::count_texture(commands, water), 0);
  for (const eng::DrawCommand& c : commands) {
    // Only the water tiles are held to the canal's bounds; other pictures drawn by the layer are
    // passed over.
    if (c.texture != water) continue;
    EXPECT_GE(c.rect.position.x, CanalDressing::LEFT);
    EXPECT_LE(c.rect.end().x, CanalDressing::RIGHT);
    // Whatever the size of the picture (the stand-in is tiny), the tiles show parts of it.
    EXPECT_LE(c.src.end().x, water->size().x + 0.01f);
    EXPECT_LE(c.src.end().y, water->size().y + 0.01f);
  }
}

}  // namespace
}  // namespace noralune
