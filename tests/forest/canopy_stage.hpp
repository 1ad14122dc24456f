#pragma once
// Stage 1-2 built as the game builds it, without its enemies, on a test bench: the canopy
// controller, the heroine landed by her own steps or held still as on a moving support, and a
// stick that only pushes.
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "tests/classic/game_fixture.hpp"

#include <gtest/gtest.h>

namespace noralune::canopy_bench {

using game_bench::Bench;
using game_bench::HeardGame;

constexpr int FPS = 60;

// A push on the stick and nothing else.
struct Push : InputFacade {
  float x = 0.0f;
  float axis() const override { return x; }
  bool jump_pressed() const override { return false; }
  bool jump_held() const override { return false; }
  bool bubble_pressed() const override { return false; }
  bool bubble_held() const override { return false; }
  void end_frame() override {}
  void clear() override { x = 0.0f; }
};

inline LevelData quiet_stage_1_2() {
  LevelData d = *Levels::make(0, 1);
  d.enemies.clear();
  return d;
}

struct Stage12 {
  Bench bench{"forest-canopy"};
  HeardGame* host = bench.start(0, 1, quiet_stage_1_2());
  ForestCanopyWorld& canopy = *dynamic_cast<ForestCanopyWorld*>(host->forest);
  Player& heroine = bench.heroine();

  void seconds(double s) { bench.steps(static_cast<int>(s * FPS + 0.5)); }
  // Standing at x on the ground, landed by her own step.
  void stand_at(float x) {
    heroine.set_physics_process(true);
    heroine.position = {x, 220};
    seconds(0.5);
    ASSERT_TRUE(heroine.is_on_floor());
  }
  // Held still at p as on a moving support, the window open at its full size or shut.
  void held_at(Vec2 p, bool window) {
    heroine.set_physics_process(false);
    heroine.position = p;
    heroine.velocity = {};
    heroine.lift_support = 100;
    heroine.bubbling = window;
    heroine.bubble_size = window ? 1.0 : 0.0;
    if (!window) heroine.close_window();
  }
};

}  // namespace noralune::canopy_bench
