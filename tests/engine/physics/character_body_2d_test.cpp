// A character whose box sits off its position: the box moves, collides and is seen by queries
// where the offset puts it, and the position follows it.
#include "engine/physics/character_body_2d.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace eng {
namespace {

constexpr float SKIN = 0.01f;

// A 15x30 box standing on its position (its feet), falling under gravity.
class Feet : public CharacterBody2D {
 public:
  Feet() {
    set_box_size({15, 30});
    set_box_offset({0, -15});
  }

 protected:
  void physics_process(double dt) override {
    velocity.y += 900.0f * static_cast<float>(dt);
    move_and_slide();
  }
};

struct Fixture {
  SceneTree tree;
  Node2D* stage = tree.root()->create_child<Node2D>("stage");

  StaticBody2D* solid(Vec2 centre, Vec2 size) {
    auto* b = stage->create_child<StaticBody2D>();
    b->position = centre;
    b->add_rectangle(size);
    return b;
  }
};

TEST(CharacterBody2D, BoxOffsetPutsTheBoxAboveItsFeet) {
  Fixture f;
  f.solid({0, 110}, {400, 20});  // top face at y 100
  auto* body = f.stage->create_child<Feet>();
  body->position = {0, 40};
  EXPECT_EQ(body->box(), (Rect2{-7.5f, 10, 15, 30}));
  for (int i = 0; i < 90; ++i) f.tree.step_physics();
  EXPECT_TRUE(body->is_on_floor());
  EXPECT_NEAR(body->position.y, 100 - SKIN, 0.02f);  // the feet, not the centre, rest on the floor
  EXPECT_NEAR(body->box().end().y, 100 - SKIN, 0.02f);
}

TEST(CharacterBody2D, BoxOffsetStopsTheBoxAgainstCeilingsAndWalls) {
  Fixture f;
  f.solid({0, -10}, {400, 20});  // bottom face at y 0
  f.solid({60, 50}, {20, 200});  // left face at x 50
  auto* body = f.stage->create_child<CharacterBody2D>();
  body->set_box_size({15, 30});
  body->set_box_offset({0, -15});
  body->position = {0, 60};
  body->velocity = {0, -3000};  // the head reaches the ceiling when the feet are at 30
  f.tree.step_physics();
  body->move_and_slide();
  EXPECT_TRUE(body->is_on_ceiling());
  EXPECT_NEAR(body->position.y, 30 + SKIN, 0.02f);
  body->position = {0, 80};
  body->velocity = {3000, 0};
  body->move_and_slide();
  EXPECT_TRUE(body->is_on_wall());
  EXPECT_NEAR(body->position.x, 50 - 7.5f - SKIN, 0.02f);
}

TEST(CharacterBody2D, QueriesSeeTheBoxWhereTheOffsetPutsIt) {
  Fixture f;
  auto* body = f.stage->create_child<CharacterBody2D>();
  body->set_collision_layer(2);
  body->set_box_size({10, 10});
  body->set_box_offset({0, -20});
  body->position = {100, 100};
  f.tree.step_physics();
  PhysicsWorld2D& world = f.tree.service<PhysicsWorld2D>();
  std::vector<ShapeHit> hits;
  QueryFilter layer2{.mask = 2};
  EXPECT_EQ(world.intersect_shape(QueryShape::circle({100, 80}, 1.0f), hits, layer2), 1u);
  EXPECT_EQ(world.intersect_shape(QueryShape::circle({100, 100}, 1.0f), hits, layer2), 0u);
  // Moving the offset moves the shape the world holds.
  body->set_box_offset({0, 0});
  EXPECT_EQ(world.intersect_shape(QueryShape::circle({100, 100}, 1.0f), hits, layer2), 1u);
}

TEST(CharacterBody2D, MoveAndSlideOverItsOwnStepKeepsTheVelocity) {
  Fixture f;
  f.solid({100, 0}, {20, 400});  // left face at x 90
  auto* body = f.stage->create_child<CharacterBody2D>();
  body->set_box_size({10, 10});
  f.tree.step_physics();
  body->velocity = {60, 0};
  body->move_and_slide(0.5);  // half a second, whatever the world's step
  EXPECT_NEAR(body->position.x, 30, 0.001f);
  EXPECT_EQ(body->velocity, (Vec2{60, 0}));
  body->move_and_slide(2.0);  // stopped by the wall: the velocity into it is cleared
  EXPECT_NEAR(body->box().end().x, 90 - SKIN, 0.02f);
  EXPECT_EQ(body->velocity, (Vec2{}));
}

}  // namespace
}  // namespace eng
