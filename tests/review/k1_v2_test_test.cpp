/*
 * Drives a K1V2Test scene with key presses and physics ticks, then reads the outcome from its
 * public fields, chiefly the list of logged interactions. The scene tests build a fresh Bench, so
 * nothing carries over between tests or table cases. Places are feet positions with y growing
 * downwards, and the hero is left to settle before a key is pressed or a height taken. The last
 * test builds no scene and calls the static picture functions on images made in memory.
 */
#include "src/review/k1_v2_test.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/keys.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "review/review_bench.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::Bench<K1V2Test>;

constexpr Vec2 ON_AWNING{258, 110};  // dropped here, the hero settles on the middle of the awning

TEST(K1V2Test, OpensWithItsWholeLayout) {
  Bench b;
  EXPECT_TRUE(b.scene->missing_pictures().empty());
  EXPECT_EQ(b.scene->canopy_frames.size(), 11u);
  EXPECT_EQ(b.scene->canopy_bodies.size(), 21u);
  EXPECT_EQ(b.scene->enemy_nodes.size(), 5u);
  for (const char* tag : {"left_stall", "right_stall", "upper_stall", "left_flags", "center_flags", "jar", "chest",
                          "wheel", "scale_beam", "left_pan", "right_pan", "cage", "awning", "bubble", "key", "crab",
                          "snake", "bee", "cake", "snail"}) {
    EXPECT_TRUE(b.scene->layout_boxes.count(tag)) << tag;
  }
  EXPECT_EQ(b.scene->layout_boxes["awning"], eng::Rect2(170, 125, 176, 33));
}

TEST(K1V2Test, TheGateOpensThirtyTicksAfterTheLoadIsPlaced) {
  Bench b;
  b.stand({121, 190});
  b.press(eng::Key::E);
  ASSERT_EQ(b.scene->interactions.entries(), std::vector<std::string>{"weight_placed"});
  // press runs no ticks, so the count starts here: the gate is still shut after tick 29 and opens
  // on tick 30.
  b.steps(29);
  EXPECT_FALSE(b.scene->gate_open);
  b.steps(1);
  EXPECT_TRUE(b.scene->gate_open);
  EXPECT_EQ(b.scene->interactions.entries().back(), "gate_open");
  // These bring the total to 90 ticks, well past the 0.48 s (0.12 / 0.25) the beam needs, and show
  // that an open gate is not logged again.
  b.steps(60);
  EXPECT_EQ(b.scene->interactions.count("gate_open"), 1u);
  EXPECT_NEAR(b.scene->scale_tilt, 0.0, 1e-9);  // 0.12 rad settles at 0.25 rad/s within 1.5 s
}

TEST(K1V2Test, PlacingTheLoadComesBeforeInflatingTheAwning) {
  Bench b;
  b.stand({130, 190});  // both near the load and under the awning's reach
  b.press(eng::Key::E);
  // The same key serves both: the placed load no longer claims it, so this press reaches the
  // awning.
  b.press(eng::Key::E);
  EXPECT_EQ(b.scene->interactions.entries(), (std::vector<std::string>{"weight_placed", "awning_inflated"}));
  EXPECT_EQ(b.scene->inflate_target, 1.0);
}

TEST(K1V2Test, DroppingThroughTheAwningWorksOnlyFromOnTop) {
  struct Case {
    const char* name;
    Vec2 stand;
    bool drops;
  };
  const Case cases[] = {{"on the ground", {121, 190}, false}, {"on the awning", ON_AWNING, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.stand(c.stand, 40);
    const float before = b.scene->hero->feet().y;
    b.press(eng::Key::S);
    EXPECT_EQ(b.scene->interactions.contains("canopy_drop"), c.drops);
    b.steps(30);
    if (c.drops) {
      EXPECT_GT(b.scene->hero->feet().y, before + 20) << "the slats let the hero through";
    } else {
      EXPECT_NEAR(b.scene->hero->feet().y, before, 0.5f);
    }
  }
}

TEST(K1V2Test, SlatsCarryAgainOnceTheDropIsOver) {
  Bench b;
  b.stand(ON_AWNING, 40);
  const float rest = b.scene->hero->feet().y;
  b.press(eng::Key::DOWN);
  b.steps(17);
  // The drop lasts 18 ticks: some time is left after 17, and the next must end on exactly zero,
  // with no small remainder.
  EXPECT_GT(b.scene->drop_time, 0.0);
  b.steps(1);
  EXPECT_EQ(b.scene->drop_time, 0.0);
  b.stand(ON_AWNING, 40);
  EXPECT_NEAR(b.scene->hero->feet().y, rest, 0.5f);
  EXPECT_TRUE(b.scene->hero_on_awning());
}

TEST(K1V2Test, TheHeroRidesTheInflatingAwning) {
  Bench b;
  b.stand(ON_AWNING, 40);
  const float rest = b.scene->hero->feet().y;
  b.press(eng::Key::E);
  ASSERT_EQ(b.scene->interactions.entries().back(), "awning_inflated");
  b.steps(100);  // full inflation takes about 1.43 s
  EXPECT_EQ(b.scene->inflate, 1.0);
  // Half a sine wave over the awning's 176 px: (258 - 170) / 176 = 0.5 gives a sine of 1 and the
  // full 10 px, subtracted below because y grows downwards.
  const double rise = 10 * std::sin((ON_AWNING.x - 170) / 176 * M_PI);
  EXPECT_NEAR(b.scene->hero->feet().y, rest - rise, 1.0);
  EXPECT_TRUE(b.scene->hero_on_awning());
}

TEST(K1V2Test, ReturningToTheStartCountsNoDamageButAFallDoes) {
  Bench b;
  b.stand({400, 190});
  b.press(eng::Key::R);
  EXPECT_EQ(b.scene->hero->feet(), Vec2(121, 190));
  EXPECT_EQ(b.scene->damage_count, 0);
  b.scene->hero->put({305, 240});  // the gap between the crate and the stall ground
  b.steps(60);
  EXPECT_EQ(b.scene->damage_count, 1);
  EXPECT_GT(b.scene->hurt_time, 0.0);
}

// The frames and slats read only the part of the awning picture that exists.
TEST(K1V2Test, FramesAndSlatsReadOnlyThePictureTheyAreGiven) {
  struct Case {
    const char* name;
    int width, height;
    int fabric_top;  // first opaque row
    int last_slat_with_fabric;
  };
  const Case cases[] = {
      {"the full fabric", 704, 132, 8, 20},
      {"a narrow, short picture", 100, 20, 4, 2},  // columns 16, 48, 80 lie inside it
      {"an empty picture", 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Image awning(c.width, c.height);
    for (int y = c.fabric_top; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) awning.set_pixel(x, y, {1, 0.5f, 0.7f, 1});
    }
    const auto frames = K1V2Test::inflation_frames(awning);
    ASSERT_EQ(frames.size(), 11u);
    // The size is fixed whatever the picture: 172 rows are the full fabric's 132 plus 40 of
    // headroom for the highest lift, so an unlifted row r lies at 40 + r.
    for (const eng::Image& f : frames) {
      EXPECT_EQ(f.width(), 704);
      EXPECT_EQ(f.height(), 172);
    }
    if (c.width == 704) {
      // Level n lifts the middle of the fabric by 4n art pixels and leaves the ends.
      EXPECT_GT(frames[10].get_pixel(352, 40 + c.fabric_top - 40).a, 0.5f);
      // Picture row 8, lifted by 4 * 10 = 40, lands on row 40 + 8 - 40 = 8, so row 7 is still
      // empty.
      EXPECT_EQ(frames[10].get_pixel(352, 40 + c.fabric_top - 41).a, 0.0f);
      EXPECT_GT(frames[10].get_pixel(0, 40 + c.fabric_top).a, 0.5f);
      EXPECT_EQ(frames[0].get_pixel(352, 40 + c.fabric_top - 1).a, 0.0f);
    }
    if (c.width > 0 && c.width < 704) {
      EXPECT_EQ(frames[5].get_pixel(c.width + 10, 100).a, 0.0f);
    }
    const auto tops = K1V2Test::slat_tops(awning);
    for (int i = 0; i < 21; ++i) {
      // Four art pixels make one scene pixel (704 over 176): row 8 of the full fabric gives 2, row
      // 4 of the narrow one gives 1, and a slat with no fabric in its column reads 0.
      EXPECT_FLOAT_EQ(tops[static_cast<size_t>(i)], i <= c.last_slat_with_fabric ? c.fabric_top / 4.0f : 0.0f) << i;
    }
  }
}

}  // namespace
}  // namespace noralune
