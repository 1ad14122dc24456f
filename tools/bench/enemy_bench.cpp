// Every enemy of stage 4-1 on its own level: one physics step of all of them with their
// telegraphing AI (sight rays, support and wall tests, the attacker count), and recording their
// drawing. The stage host is a small one that answers the contract from plain fields, so the
// figure is the enemies' own share of a step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {
namespace {

class BenchStage : public StageHost {
 public:
  BenchStage() : StageHost("BenchStage") { chapter = 3; }
  eng::Signal<bool, eng::Dictionary> finished;

  void damage(bool) override {}
  void sfx(std::string_view) override {}
  void burst(Vec2) override {}
  bool is_forest() const override { return false; }
  bool economy_enabled() const override { return true; }
  double world_rate() const override { return 1.0; }
  Enemy* capture_target() override { return nullptr; }
  bool capture() override { return false; }
  bool throw_enemy() override { return false; }
  int64_t candy_balance() const override { return 0; }
  bool city_safe(bool) const override { return false; }
  Rect2 city_visible_rect() const override { return {-100000, -100000, 200000, 200000}; }
  bool city_attack_visible(Vec2) const override { return true; }
  Vec2 salt_target(Vec2 source) const override { return source + Vec2{-40, 17}; }
  void salt_trail(Vec2, std::optional<Vec2>) override {}
  bool gum_salted(Vec2) const override { return false; }
  void add_city_hazard(Vec2, Vec2, std::string_view, double, Enemy*) override {}
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return finished; }
};

void BM_CityEnemiesStep(benchmark::State& state) {
  eng::SceneTree tree;
  auto* host = tree.root()->add_child(std::make_unique<BenchStage>());
  host->data = *Levels::make(3, 0);
  for (const Rect2& r : host->data.solids) {
    auto* body = host->create_child<eng::StaticBody2D>("Solid");
    body->position = r.center();
    body->add_rectangle(r.size);
  }
  auto hero = std::make_unique<Player>();
  host->player = hero.get();
  for (const EnemySpec& record : host->data.enemies) {
    auto e = std::make_unique<Enemy>();
    e->game = host;
    e->kind = record.kind;
    e->home = e->position = record.pos;
    e->patrol = record.range;
    e->lift = record.lift;
    host->enemies.emplace_back(host->add_child(std::move(e)));
  }
  // The heroine walks along the enemies in turn, so that some always see her.
  size_t next = 0;
  int64_t stepped = 0;
  for (auto _ : state) {
    Enemy* near = host->enemies[next % host->enemies.size()].get();
    hero->position = near->home + Vec2{-40, 17};
    if (++stepped % 120 == 0) ++next;
    tree.step_physics();
    for (const auto& entry : host->enemies) entry->update_commands();
  }
  state.counters["enemies"] = static_cast<double>(host->enemies.size());
}
BENCHMARK(BM_CityEnemiesStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace noralune
