// A busy stage's physics: 200 static rectangles (ground, ledges, walls) and 40 characters
// walking and falling among them; one physics step per iteration.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace {

class Walker : public eng::CharacterBody2D {
 public:
  float speed = 60.0f;

 protected:
  void physics_process(double dt) override {
    if (is_on_wall()) speed = -speed;
    velocity.x = speed;
    velocity.y += 900.0f * static_cast<float>(dt);
    move_and_slide();
  }
};

void build_stage(eng::SceneTree& tree) {
  auto* stage = tree.root()->create_child<eng::Node2D>("Stage");
  // Ten rows of twenty ledges, 32x8, over a 1280-wide stage; the bottom row is the ground.
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 20; ++col) {
      auto* b = stage->create_child<eng::StaticBody2D>();
      b->position = {32.0f + 64.0f * static_cast<float>(col), 40.0f + 48.0f * static_cast<float>(row)};
      b->add_rectangle(row == 9 ? eng::Vec2{64, 16} : eng::Vec2{40, 8});
      if (row % 3 == 1) b->set_shape_one_way(0, true);
    }
  }
  for (int i = 0; i < 40; ++i) {
    auto* w = stage->create_child<Walker>();
    w->position = {20.0f + 31.0f * static_cast<float>(i), 20.0f + 11.0f * static_cast<float>(i % 9) * 4.0f};
    w->speed = i % 2 ? 60.0f : -75.0f;
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  eng::SceneTree tree;
  build_stage(tree);
  for (int i = 0; i < 120; ++i) tree.step_physics();  // let them land
  for (auto _ : state) tree.step_physics();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
