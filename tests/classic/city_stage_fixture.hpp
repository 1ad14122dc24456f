#pragma once
// A bare stage 4-1 for the city actors (bubbles, hazards, lifts, the candy economy): a scene tree
// holding a classic host that builds and runs nothing by itself and answers the contract from
// members the test sets, a heroine that only stands where she is put (pressed gently onto what
// lies under her), enemies that keep still, and solids on layer 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "app/fake_stage_host.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"

namespace noralune::testing {

// The classic host with its build, play loop and drawing left out.
class BareHost : public Game {
 public:
  bool live_economy = true;
  bool forest = false;
  double rate = 1.0;
  bool safe = false;
  Rect2 visible{-2000, -2000, 6000, 4000};
  bool attack_visible = true;
  Enemy* target = nullptr;  // what capture_target() answers
  int hits = 0;
  std::vector<std::string> sounds;
  std::vector<Vec2> bursts;

  void damage(bool) override { ++hits; }
  void sfx(std::string_view key) override { sounds.emplace_back(key); }
  void burst(Vec2 pos) override { bursts.push_back(pos); }
  bool is_forest() const override { return forest; }
  bool economy_enabled() const override { return live_economy; }
  double world_rate() const override { return rate; }
  bool city_safe(bool) const override { return safe; }
  Rect2 city_visible_rect() const override { return visible; }
  bool city_attack_visible(Vec2) const override { return attack_visible; }
  Enemy* capture_target() override { return target; }
  void draw(eng::Canvas&) override {}

  int count(std::string_view sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

 protected:
  void enter_tree() override {}
  void exit_tree() override {}
  void physics_process(double) override {}
};

// The heroine as a thin box on her feet, pressed down by `push` each step and doing nothing else.
class StandingHeroine : public Player {
 public:
  Vec2 push{0, 30};

 protected:
  void enter_tree() override {
    set_box_size({14, 0.5f});
    set_box_offset({0, -0.25f});
  }
  void physics_process(double) override {
    velocity = push;
    move_and_slide();
  }
};

// An enemy that keeps still.
class StillEnemy : public Enemy {
 protected:
  void enter_tree() override {}
  void physics_process(double) override {}
};

// The telegraphing AI, remembering the states it was sent to.
class RecordingAi : public CityAi {
 public:
  using CityAi::CityAi;
  std::vector<AiState> entered;
  void enter(AiState next) override {
    entered.push_back(next);
    state = next;
  }
};

class CityStage : public ::testing::Test {
 protected:
  CityStage() {
    host = tree.root()->add_child(std::make_unique<BareHost>());
    host->chapter = 3;
    host->controls = &controls;
  }

  // A solid rectangle on layer 1.
  eng::StaticBody2D* solid(const Rect2& r) {
    auto* body = host->create_child<eng::StaticBody2D>();
    body->position = r.center();
    body->add_rectangle(r.size);
    return body;
  }
  // The heroine, at her feet point; added after everything made before her.
  StandingHeroine* heroine(Vec2 at) {
    auto made = std::make_unique<StandingHeroine>();
    made->game = host;
    made->position = at;
    StandingHeroine* h = host->add_child(std::move(made));
    host->player = h;
    return h;
  }
  StillEnemy* enemy(std::string_view kind, Vec2 at, int lift = -1, bool with_ai = true) {
    auto made = std::make_unique<StillEnemy>();
    made->game = host;
    made->kind = std::string(kind);
    made->position = at;
    made->home = at;
    made->lift = lift;
    if (with_ai) made->ai = std::make_unique<RecordingAi>(*made);
    StillEnemy* e = host->add_child(std::move(made));
    host->enemies.emplace_back(e);
    return e;
  }
  static RecordingAi& ai_of(Enemy& e) { return static_cast<RecordingAi&>(*e.ai); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) tree.step_frame();
  }

  FakeControls controls;  // outlives the tree that reads it
  eng::SceneTree tree;
  BareHost* host = nullptr;
};

}  // namespace noralune::testing
