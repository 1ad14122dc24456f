#pragma once
// The hands of the journeys through the puzzle-table stages of worlds 5 to 9: the application
// started on the chapters screen with the keyboard, a stage chosen by its world and number, and
// the heroine walked, jumped and pressed as a player would; at the end the complete screen and
// nothing missing from the content tree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/menu_journey_fixture.hpp"
#include "engine/io/files.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune::journey_test {

namespace Key = eng::Key;

constexpr int PATIENCE = 1800;  // frames any one leg of the route may take

class PuzzleStageJourney : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    start({.headless = true, .real_stages = true});
    register_game_scenes(tree->scenes());
    app->ignore_progress = true;
  }
  StageRuntime* rt() const { return dynamic_cast<StageRuntime*>(app->game.get()); }
  Player& hero() const { return *rt()->player.get(); }

  void key_event(int code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = down;
    send(ev);
  }
  // From the chapters screen: world `world` (1-based), its first stage, then the stage's number.
  void open_stage(int world, int stage) {
    show("chapters");
    key(Key::UP);
    for (int w = 1; w < world; ++w) key(Key::RIGHT);
    key(Key::DOWN);
    for (int s = 1; s < stage; ++s) key(Key::RIGHT);
    key(Key::ENTER);
    ASSERT_EQ(app->screen, "game");
    ASSERT_NE(rt(), nullptr);
    ASSERT_EQ(rt()->stage_id, std::to_string(world) + "-" + std::to_string(stage));
    frames(2);
  }
  // A short press of the action key.
  void tap() {
    key_event(Key::E, true);
    frames(2);
    key_event(Key::E, false);
    frames(2);
  }
  // Walks toward x (jumping where `jumps` says: a jump starts 34 before each x) until she is
  // within 3 of it, or `done` says so.
  void walk_to(float x, std::vector<float> jumps = {}, std::function<bool()> done = {}) {
    const bool right = x > hero().position.x;
    const int key = right ? Key::D : Key::A;
    key_event(key, true);
    int release = -1;
    for (int frame = 0; frame < PATIENCE && app->screen == "game"; ++frame) {
      const float at = hero().position.x;
      if (done ? done() : std::abs(at - x) < 3 || (right ? at > x : at < x)) break;
      for (float j : jumps) {
        if (release < 0 && hero().is_on_floor() && (right ? at > j - 34 && at < j - 8 : at < j + 34 && at > j + 8)) {
          key_event(Key::SPACE, true);
          release = frame + 12;
        }
      }
      if (frame == release) {
        key_event(Key::SPACE, false);
        release = -1;
      }
      frames(1);
    }
    key_event(Key::SPACE, false);
    key_event(key, false);
    frames(8);
  }
  void wait_for(const std::function<bool()>& ready) {
    bool met = ready();
    for (int frame = 0; frame < PATIENCE && !met; ++frame) {
      frames(1);
      met = ready();
    }
    ASSERT_TRUE(met);
  }
  void expect_complete(const std::string& stage) {
    for (int frame = 0; frame < 120 && app->screen == "game"; ++frame) frames(1);
    ASSERT_EQ(app->screen, "complete") << stage;
    EXPECT_TRUE(prefs->completed.has(stage));
    EXPECT_EQ(app->result.get("deaths").to_int(), 0) << stage;
    std::set<std::string> missing = tree->os().files().content_misses();
    std::string list;
    for (const std::string& path : missing) list += "\n  " + path;
    EXPECT_TRUE(missing.empty()) << "missing from content/:" << list;
  }
};

}  // namespace noralune::journey_test
