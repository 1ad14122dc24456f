#pragma once
// A puzzle-table module on its small fixture stage: the runtime started from the fixture, the
// module set up, and the hands a module test needs (put her at a point, press a target, hold an
// enemy as if caught).
#include <gtest/gtest.h>

#include <string>

#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune::runtime_test {

template <class Module>
class ModuleStageTest : public testing::Test {
 protected:
  ModuleStageTest(const char* fixture_name, const char* tag) : fixture_name_(fixture_name), w(tag) {}
  void SetUp() override {
    rt = w.start(fixture(fixture_name_));
    ASSERT_TRUE(rt && rt->initialized);
    m = dynamic_cast<Module*>(rt->puzzle.get());
    ASSERT_NE(m, nullptr);
    m->setup();
  }
  Player& hero() { return *rt->player.get(); }
  PropEntry& prop(const std::string& id) { return rt->props[id]; }
  Vec2 centre(const std::string& id) { return prop(id).sprite->position + prop(id).size / 2; }
  // Puts her body point on a point, standing still.
  void reach(Vec2 point) {
    hero().position = point + Vec2{0, StageRuntime::BODY_RAISE};
    hero().velocity = {};
  }
  void press(const std::string& target) {
    reach(centre(target));
    rt->interact();
  }
  StageEnemy* enemy(const std::string& id) {
    for (const auto& e : rt->enemies) {
      auto* s = dynamic_cast<StageEnemy*>(e.get());
      if (s && s->spec.get("id") == eng::Variant(id)) return s;
    }
    ADD_FAILURE() << "no enemy " << id;
    return nullptr;
  }
  void hold(StageEnemy* e) {
    e->caught = true;
    rt->held_enemy = e;
  }

 private:
  const char* fixture_name_;

 protected:
  RuntimeWorld w;
  StageRuntime* rt = nullptr;
  Module* m = nullptr;
};

}  // namespace noralune::runtime_test
