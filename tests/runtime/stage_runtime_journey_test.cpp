// A layout stage played through the application: the chapters screen starts stage 4-2 (the
// fixture street as its document), the keyboard walks the heroine along the street, opens the
// chest, jumps the gap and reaches the gate; the complete screen shows and the profile file
// holds the run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/menu_journey_fixture.hpp"
#include "engine/io/json.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

namespace Key = eng::Key;

class LayoutJourneyTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    eng::Dictionary doc = runtime_test::fixture("fx-small");
    doc.set("stage_id", "4-2");
    dir.write("user/stages/4-2_layout.json", eng::to_json(doc));
    start({.headless = true, .real_stages = true});
    register_game_scenes(tree->scenes());
    app->ignore_progress = true;
  }
  StageRuntime* runtime() const { return dynamic_cast<StageRuntime*>(app->game.get()); }
  void key_event(int code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = down;
    send(ev);
  }
};

TEST_F(LayoutJourneyTest, FromTheChaptersScreenThroughTheStreetToTheCompleteScreen) {
  show("chapters");
  key(Key::UP);
  for (int w = 0; w < 3; ++w) key(Key::RIGHT);
  key(Key::DOWN);
  key(Key::RIGHT);
  key(Key::ENTER);
  ASSERT_EQ(app->screen, "game");
  StageRuntime* rt = runtime();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->stage_id, "4-2");
  ASSERT_TRUE(rt->initialized);

  // The route a player takes: right along the street, a tap of E at the chest, a jump over the
  // bee and one over the gap, on to the gate.
  const float chest_x = rt->props["chest"].home.x + rt->props["chest"].size.x / 2;
  key_event(Key::D, true);
  int jump_release = -1;
  for (int frame = 0; frame < 3000 && app->screen == "game"; ++frame) {
    const Player& hero = *rt->player.get();
    const float x = hero.position.x;
    if (!rt->opened_chests.count("chest") && std::abs(x - chest_x) < 6) {
      key_event(Key::D, false);
      key_event(Key::E, true);
      frames(2);
      key_event(Key::E, false);
      frames(1);
      key_event(Key::D, true);
    }
    const bool before_bee = x > 650 && x < 670;  // the street's bee stands at x 700
    if ((before_bee || (x > 776 && x < 800)) && hero.is_on_floor() && jump_release < 0) {
      key_event(Key::SPACE, true);
      jump_release = frame + 10;
    }
    if (frame == jump_release) {
      key_event(Key::SPACE, false);
      jump_release = -1;
    }
    frames(1);
  }
  ASSERT_EQ(app->screen, "complete");
  EXPECT_FALSE(app->game.valid());
  EXPECT_EQ(app->result.get("chapter").to_int(), 3);
  EXPECT_EQ(app->result.get("stage").to_int(), 1);
  EXPECT_EQ(app->result.get("candies").to_int(), 2);
  EXPECT_EQ(app->result.get("deaths").to_int(), 0);
  EXPECT_EQ(app->result.get("stars").to_int(), 3);
  EXPECT_GE(app->result.get("score").to_int(), 2 * 10 + 50 + 10 * 10);
  EXPECT_TRUE(prefs->completed.has("4-2"));
  ASSERT_EQ(prefs->runs.size(), 1u);
  // Saved: the profile file names the stage.
  std::ifstream file(dir / "user" / "noralune.cfg");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("4-2"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace noralune
