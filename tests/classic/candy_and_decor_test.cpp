// Candies, their sparkle, the swept-circle test and standing props on floors.
#include <gtest/gtest.h>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/candy_pop.hpp"
#include "src/classic/decor_placement.hpp"
#include "src/classic/solid_sweep.hpp"

namespace noralune {
namespace {

using eng::Rect2;
using eng::Vec2;

TEST(CandyArt, ColourNamesAndFrames) {
  EXPECT_EQ(CandyArt::color_name("mint"), "mint");
  EXPECT_EQ(CandyArt::color_name("blue"), "pink");
  EXPECT_EQ(CandyArt::color_name(""), "pink");
  struct Case {
    double time, offset;
    int frame;
  };
  const Case cases[] = {{0, 0, 0}, {0.2, 0, 1}, {1.6, 0, 0}, {-0.1, 0, 7}, {-3.3, 0, 7}, {0, 0.4, 2}};
  for (const Case& c : cases) EXPECT_EQ(CandyArt::frame_index(c.time, c.offset), c.frame) << c.time;
}

TEST(CandyPop, SparklesForItsLifeThenLeaves) {
  eng::SceneTree tree;
  CandyPop* pop = tree.service<CandyArt>().pop(*tree.root(), {10, 20}, "sky");
  EXPECT_EQ(pop->variant, "pink");
  EXPECT_EQ(pop->z_index, 30);
  eng::Weak<CandyPop> weak(pop);
  for (int i = 0; i < 26; ++i) tree.step_frame();  // 0.43 s
  EXPECT_TRUE(weak.valid());
  for (int i = 0; i < 3; ++i) tree.step_frame();
  EXPECT_FALSE(weak.valid());
}

TEST(SolidSweep, StartsInsideGivesZeroElseTheSafeFraction) {
  eng::SceneTree tree;
  auto* wall = tree.root()->create_child<eng::StaticBody2D>();
  wall->add_rectangle({20, 100});
  wall->position = {100, 0};
  tree.step_physics();
  auto& space = tree.service<eng::PhysicsWorld2D>();
  EXPECT_EQ(SolidSweep::fraction(space, {100, 0}, {300, 0}, 4), 0.0f);  // inside, even moving out
  EXPECT_FLOAT_EQ(SolidSweep::fraction(space, {0, 200}, {200, 200}, 4), 1.0f);
  float f = SolidSweep::fraction(space, {0, 0}, {200, 0}, 4);
  EXPECT_NEAR(f, (90.0f - 4) / 200, 0.01);
}

class DecorPlacementTest : public testing::Test {
 protected:
  // A 20x20 prop whose two lowest rows are faint shadow.
  eng::Sprite2D* prop() {
    eng::Image img(20, 20, eng::Color(0, 0, 0, 0));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) img.set_pixel(x, y, eng::Color(1, 0, 0, y >= 18 ? 0.05f : 1.0f));
    }
    auto* s = tree.root()->create_child<eng::Sprite2D>();
    s->set_texture(std::make_shared<eng::Texture>(std::move(img)));
    s->set_centered(false);
    return s;
  }
  eng::SceneTree tree;
  DecorPlacement place;
};

TEST_F(DecorPlacementTest, FaintShadowSinksAndThePropStandsOnItsSolidPart) {
  eng::Sprite2D* s = prop();
  EXPECT_EQ(place.bounds(*s), (Rect2{0, 0, 20, 18}));
  std::vector<Rect2> occupied;
  const Rect2 floors[] = {{0, 224, 200, 90}};
  auto p = place.ground(*s, {100, 224}, floors, occupied);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->base, (Vec2{100, 224}));
  EXPECT_EQ(p->visible, (Rect2{90, 224 + 2.5f - 18, 20, 18}));
  EXPECT_EQ(s->position, p->visible.position);
  EXPECT_EQ(occupied.size(), 1u);
  // The next prop avoids the first.
  auto q = place.ground(*prop(), {100, 224}, floors, occupied);
  ASSERT_TRUE(q);
  EXPECT_GE(std::abs(q->base.x - 100), 20 + 3);
}

TEST_F(DecorPlacementTest, FullSizeNearbyBeatsAShrunkSpotUnlessThatIsMoreThan24Nearer) {
  // A narrow ledge (fits only at 0.85) right under the wish, a wide floor some distance away.
  struct Case {
    float wide_floor_x;
    float expected_base_x;
    float expected_scale;
  };
  const Case cases[] = {
      {100 + 5, 118, 1.0f},   // the full-size spot is 18 away, less than the 24 a shrink costs: it wins
      {100 + 40, 100, 0.85f},  // it is 53 away: the shrunk spot under the wish wins
  };
  for (const Case& c : cases) {
    std::vector<Rect2> occupied;
    const Rect2 floors[] = {{100 - 11.5f, 224, 23, 90}, {c.wide_floor_x, 224, 200, 90}};
    eng::Sprite2D* s = prop();
    auto p = place.ground(*s, {100, 224}, floors, occupied);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->base.x, c.expected_base_x, 0.01) << c.wide_floor_x;
    EXPECT_NEAR(p->scale.x, c.expected_scale, 1e-6) << c.wide_floor_x;
  }
  std::vector<Rect2> occupied;
  const Rect2 tiny[] = {{0, 224, 15, 90}};
  EXPECT_FALSE(place.ground(*prop(), {5, 224}, tiny, occupied));  // too wide even at 0.55
}

}  // namespace
}  // namespace noralune
