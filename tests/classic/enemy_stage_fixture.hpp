#pragma once
// A small stage for enemy tests: a stage host that answers the contract's questions from plain
// fields and records the calls the enemies make, a heroine whose members the test sets (she is
// kept out of the tree, so only her plain members and body_point matter), and level solids that
// are both in `data.solids` and bodies on collision layer 1.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_host.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"

namespace noralune::testing {

class FakeStage : public StageHost {
 public:
  FakeStage() : StageHost("FakeStage") { chapter = 3; }

  // --- Answers -----------------------------------------------------------------------------
  bool forest = false;
  bool economy = false;
  double rate = 1.0;
  bool safe = false;      // city_safe with or without the grip
  bool gripping = false;  // city_safe only when the grip counts
  Rect2 visible{-2000, -2000, 8000, 4000};
  std::optional<Vec2> salt_aim;

  // --- Records -----------------------------------------------------------------------------
  struct Trail {
    Vec2 source;
    std::optional<Vec2> target;
  };
  struct Hazard {
    Vec2 pos;
    Vec2 velocity;
    std::string kind;
    double life;
    Enemy* source;
  };
  int hits = 0;
  std::vector<std::string> sounds;
  std::vector<Vec2> bursts;
  std::vector<Trail> trails;
  std::vector<Hazard> hazards;
  eng::Signal<bool, eng::Dictionary> finished;

  int sound_count(std::string_view key) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == key;
    return n;
  }

  void damage(bool) override { ++hits; }
  void sfx(std::string_view key) override { sounds.emplace_back(key); }
  void burst(Vec2 pos) override { bursts.push_back(pos); }
  bool is_forest() const override { return forest; }
  bool economy_enabled() const override { return economy; }
  double world_rate() const override { return rate; }
  Enemy* capture_target() override { return nullptr; }
  bool capture() override { return false; }
  bool throw_enemy() override { return false; }
  int64_t candy_balance() const override { return 0; }
  bool city_safe(bool include_grip) const override { return safe || (include_grip && gripping); }
  Rect2 city_visible_rect() const override { return visible; }
  bool city_attack_visible(Vec2 pos) const override { return visible.encloses(Rect2{pos + Vec2{-44, -38}, {88, 62}}); }
  Vec2 salt_target(Vec2) const override { return salt_aim.value_or(NO_POINT); }
  void salt_trail(Vec2 source, std::optional<Vec2> target) override { trails.push_back({source, target}); }
  bool gum_salted(Vec2) const override { return false; }
  void add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source) override {
    hazards.push_back({pos, velocity, std::string(kind), life, source});
  }
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return finished; }
};

class EnemyStage : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::OsConfig c = eng::testing::folder_os(dir.path());
    tree.set_service(std::make_shared<eng::Os>(c));
    host = tree.root()->add_child(std::make_unique<FakeStage>());
    hero = std::make_unique<Player>();
    hero->position = {-5000, 224};  // far from everything until a test places her
    host->player = hero.get();
  }
  void TearDown() override {
    Enemy::make_forest_ai = nullptr;
    Enemy::make_forest_sheet = nullptr;
  }

  // A level solid: in the level dictionary and as a body on layer 1.
  eng::StaticBody2D* solid(Rect2 r) {
    host->data.solids.push_back(r);
    auto* body = host->create_child<eng::StaticBody2D>("Solid");
    body->position = r.center();
    body->add_rectangle(r.size);
    return body;
  }

  // An enemy of the kind at home p; `setup` may set its record fields before it enters the tree.
  template <class Setup>
  Enemy* spawn(std::string kind, Vec2 p, float range, Setup setup) {
    auto e = std::make_unique<Enemy>();
    e->game = host;
    e->kind = std::move(kind);
    e->home = p;
    e->position = p;
    e->patrol = range;
    setup(*e);
    Enemy* raw = host->add_child(std::move(e));
    host->enemies.emplace_back(raw);
    return raw;
  }
  Enemy* spawn(std::string kind, Vec2 p, float range = 24.0f) {
    return spawn(std::move(kind), p, range, [](Enemy&) {});
  }

  // Puts the heroine where her body_point(12), the point enemies measure against, lies at p.
  void aim_body(Vec2 p) {
    hero->position = p;
    hero->position += p - hero->body_point(12);
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) tree.step_frame();
  }

  static constexpr double STEP = 1.0 / 60.0;

  eng::testing::TempDir dir{"enemies"};
  eng::SceneTree tree;
  FakeStage* host = nullptr;
  std::unique_ptr<Player> hero;
};

// A stand-in for the Candy Forest behaviour: moves its enemy by `step` each tick and counts the
// actor's calls.
class FakeForestAi : public EnemyAi {
 public:
  explicit FakeForestAi(Enemy& e) : EnemyAi(AiState::Idle, 1.0f), owner(&e) {}
  Enemy* owner;
  Vec2 step;
  bool jelly = false;
  int ticks = 0;
  int hops = 0;
  int blocked = 0;
  void tick(double) override {
    ++ticks;
    owner->position += step;
  }
  void blocked_by_solid() override {
    ++blocked;
    if (state == AiState::Attack) state = AiState::Recover;
  }
  bool jelly_hop() const override { return jelly; }
  void hop(double) override { ++hops; }
};

}  // namespace noralune::testing
