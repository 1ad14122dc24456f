#pragma once
// A small stage for the heroine's tests: input the test steers, two test hosts that record what
// she asks of them (one with the common contract only, like the layout runtime, and one classic
// stage whose services and economy answer from plain fields), level solids and a scene tree
// stepped by hand.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"

namespace noralune::player_test {

inline constexpr double STEP = 1.0 / 60.0;
inline constexpr float GROUND = 224.0f;

// The heroine's controls, set by the test before each step.
class ScriptedInput : public InputFacade {
 public:
  float x = 0.0f;
  bool jump = false;
  bool jump_edge = false;
  bool bubble = false;
  bool bubble_edge = false;
  float joy_y = 0.0f;

  void press_jump() { jump = jump_edge = true; }
  void press_bubble() { bubble = bubble_edge = true; }

  float axis() const override { return x; }
  bool jump_pressed() const override { return jump_edge; }
  bool jump_held() const override { return jump; }
  bool bubble_pressed() const override { return bubble_edge; }
  bool bubble_held() const override { return bubble; }
  void end_frame() override { jump_edge = bubble_edge = false; }
  void clear() override { *this = ScriptedInput{}; }
  float joystick_y() const override { return joy_y; }
};

// What a host was asked.
struct HostLog {
  std::vector<std::string> sounds;
  std::vector<std::string> toasts;
  int hits = 0;
  int falls = 0;
  int bursts = 0;
  int captures = 0;
  int throws = 0;
  std::vector<Vec2> soft_falls;
  int cooks = 0;
  int bridges = 0;
  int city_bubbles = 0;

  int count(std::string_view sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound;
    return n;
  }
};

// The common contract answered from plain fields, on either kind of host.
template <class Base>
class Recorder : public Base {
 public:
  template <class... Args>
  explicit Recorder(Args&&... args) : Base(std::forward<Args>(args)...) {}

  HostLog log;
  Enemy* target = nullptr;     // what capture_target gives
  std::vector<Rect2> salted;   // where gum_salted is true
  bool forest = false;
  bool economy_live = false;

  void damage(bool fall = false) override {
    ++log.hits;
    log.falls += fall;
  }
  void sfx(std::string_view key) override { log.sounds.emplace_back(key); }
  void burst(Vec2) override { ++log.bursts; }
  bool is_forest() const override { return forest; }
  bool economy_enabled() const override { return economy_live; }
  double world_rate() const override { return 1.0; }
  Enemy* capture_target() override { return target; }
  bool capture() override {
    ++log.captures;
    return target != nullptr;
  }
  bool throw_enemy() override {
    ++log.throws;
    return true;
  }
  int64_t candy_balance() const override { return 0; }
  bool city_safe(bool) const override { return false; }
  Rect2 city_visible_rect() const override { return {0, 0, 480, 270}; }
  bool city_attack_visible(Vec2) const override { return true; }
  int city_attackers() const override { return 0; }
  Vec2 salt_target(Vec2) const override { return StageHost::NO_POINT; }
  void salt_trail(Vec2, std::optional<Vec2>) override {}
  bool gum_salted(Vec2 p) const override {
    for (const Rect2& r : salted) {
      if (r.has_point(p)) return true;
    }
    return false;
  }
  void add_city_hazard(Vec2, Vec2, std::string_view, double, Enemy*) override {}
  eng::Signal<bool, eng::Dictionary>& end_signal() override { return end; }
  void toast(std::string_view key) override { log.toasts.emplace_back(key); }

  eng::Signal<bool, eng::Dictionary> end;
};

// A host with the common contract only, as the layout stage runtime offers it (chapter 4).
class RuntimeHost : public Recorder<StageHost> {
 public:
  RuntimeHost() : Recorder<StageHost>(std::string("Runtime")) {
    chapter = 4;
    data.width = 2000.0f;
  }
};

// The candy economy with its effects and shops answered from plain fields.
class TestEconomy : public CityEconomy {
 public:
  using CityEconomy::CityEconomy;
  bool shop = false;  // a shop is in reach
  int opened = 0;

  bool has(std::string_view key) const override {
    auto it = effects.find(key);
    return it != effects.end() && it->second > 0.0;
  }
  bool open() override {
    if (!shop) return false;
    ++opened;
    return true;
  }
};

// A classic stage, never built: its members are set by the test, its services recorded.
class TestStage : public Recorder<Game> {
 public:
  TestStage() {
    economy = std::make_unique<TestEconomy>(*this);
    data.width = 2000.0f;
  }
  TestEconomy& shop() { return static_cast<TestEconomy&>(*economy); }

  double time_rate = 1.0;
  Vec2 wind;
  bool oven = false;

  void soft_fall(Vec2 back) override { log.soft_falls.push_back(back); }
  double player_time_rate() const override { return time_rate; }
  double legacy_player_speed() const override { return 1.0; }
  Vec2 wind_at(Vec2) const override { return wind; }
  bool near_oven() const override { return oven; }
  bool cook() override {
    ++log.cooks;
    return true;
  }
  void gum_bridge() override { ++log.bridges; }
  void blow_city_bubble() override { ++log.city_bubbles; }
};

// A scene with one host, its scripted controls and the heroine.
template <class Host>
struct Scene {
  ScriptedInput input;
  Host host;
  std::unique_ptr<Enemy> enemy = std::make_unique<Enemy>();  // an enemy to carry or aim at
  eng::SceneTree tree;
  Player* hero = nullptr;

  Scene() { host.controls = &input; }

  // A rectangle of level solid on layer 1, as the host builds them.
  void solid(Rect2 r) {
    auto* b = tree.root()->create_child<eng::StaticBody2D>();
    b->position = r.center();
    b->add_rectangle(r.size);
    b->set_collision_layer(1);
    b->set_collision_mask(2);
  }
  void ground() { solid({0, GROUND, 2000, 90}); }

  Player& spawn(Vec2 at, Vec2 velocity = {}) {
    auto made = std::make_unique<Player>();
    made->game = &host;
    made->position = at;
    made->velocity = velocity;
    hero = tree.root()->add_child(std::move(made));
    host.player = hero;
    return *hero;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) tree.step_physics();
  }
  eng::Input& devices() { return tree.service<eng::Input>(); }
};

using Runtime = Scene<RuntimeHost>;
using Classic = Scene<TestStage>;

}  // namespace noralune::player_test
