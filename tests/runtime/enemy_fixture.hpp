#pragma once
// Layout enemies in the fixture street (tests/fixtures/layouts/fx-small): records made to order,
// a started stage whose heroine stands still where a test puts her (her own update is off, so
// her invulnerability only changes when a test or a hit sets it), and steps of play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune::enemy_test {

// The four frames of a packaged enemy: family "city", "cocoa" or "volcano".
inline eng::Array frames_of(const std::string& family, const std::string& name, int count = 4) {
  eng::Array out;
  for (int i = 0; i < count; ++i) out.push_back("game_assets/enemies/" + family + "/" + name + "_" + std::to_string(i) + ".png");
  return out;
}

// A layout enemy record at x standing on the fixture's ground (y 224).
inline eng::Dictionary record(const std::string& id, float x, eng::Dictionary extra = {}) {
  eng::Dictionary r{{"id", id},
                    {"type", "enemy"},
                    {"art", "game_assets/enemies/city/caramel_box_1.png"},
                    {"x", static_cast<double>(x)},
                    {"y", 224.0},
                    {"z", 5.0},
                    {"collision_top", -1.0},
                    {"scale", eng::Array{0.25, 0.25}},
                    {"flip", false}};
  for (const auto& [key, value] : extra) r.set(key, value);
  return r;
}

inline eng::Dictionary patrol(double speed, double left = -48, double right = 48, const std::string& mode = "walk",
                              double direction = 1) {
  return eng::Dictionary{{"mode", mode}, {"speed", speed}, {"direction", direction}, {"left", left}, {"right", right}};
}

// A telegraphing enemy record of a profile.
inline eng::Dictionary telegraphing(const std::string& id, float x, const std::string& profile, double speed = 20) {
  return record(id, x, {{"city_profile", profile}, {"behavior", patrol(speed)}, {"frames", frames_of("city", profile)}});
}

// A special enemy record of world 6 ("cocoa_frp") or world 8 ("volcano_frp").
inline eng::Dictionary special(const std::string& id, float x, const std::string& ai, const std::string& design,
                               double telegraph = 0.5, double recovery = 1.0) {
  const std::string family = ai == "cocoa_frp" ? "cocoa" : "volcano";
  return record(id, x, {{"enemy_ai", ai},
                        {"proposal_id", design},
                        {"city_profile", "caramel_box"},
                        {"telegraph", telegraph},
                        {"recovery", recovery},
                        {"behavior", patrol(20, -40, 40)},
                        {"frames", frames_of(family, design)}});
}

// The fixture street with these enemies in place of its own.
struct Street {
  explicit Street(const std::string& tag, const std::vector<eng::Dictionary>& enemies) : w(tag) {
    eng::Dictionary doc = runtime_test::fixture("fx-small");
    eng::Array list;
    for (const eng::Dictionary& e : enemies) list.push_back(e);
    doc.set("enemies", list);
    rt = w.start(doc);
    rt->player->set_physics_process(false);
    hero().position = {100, 224};
    hero().facing = 1;
  }
  Player& hero() const { return *rt->player.get(); }
  template <class T = StageEnemy>
  T* enemy(size_t i) const {
    return dynamic_cast<T*>(rt->enemies.at(i).get());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tree.step_frame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  runtime_test::RuntimeWorld w;
  StageRuntime* rt = nullptr;
};

}  // namespace noralune::enemy_test
