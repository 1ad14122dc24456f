// The controllers as the game's gamepad, and the world-1 swaps of the heroine's bubble button:
// the mixed-reality host on a fake headset, in a QA level run of 1-1 unless a test starts another.
#include "src/xr/xr_input_remap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/classic/prompt_style.hpp"
#include "src/forest/forest_world.hpp"
#include "src/xr/inflate13.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/minimal13.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

// Both hands' state is plain data that a test writes. A value stays until the test changes it, so
// a button set to true is held through all following frames.
struct Headset {
  LiveBench bench;
  explicit Headset(const char* level = "--qa-level=1") : bench({level}, /*xr=*/true) {
    // The remap alone: 1-1's presentation would open its how-to-play panel, paused, at the start.
    bench.presentations = false;
    bench.start();
    // These frames let the run get going before a test reads game() or heroine().
    bench.frames(5);
  }
  eng::XrControllerState& left() { return bench.headset->hands[0]; }
  eng::XrControllerState& right() { return bench.headset->hands[1]; }
  eng::Input& input() { return bench.tree.service<eng::Input>(); }
  // Asked of the host on each call, so after start_level it gives the game then running. A Game or
  // Player pointer taken earlier must be fetched again.
  Game* game() { return bench.host->valid_game(); }
  Player* heroine() { return game() ? game()->player.get() : nullptr; }
};

// An enemy in front of the heroine, where her bubble reaches it (she is moved next to it).
Enemy* enemy_in_reach(Headset& h) {
  // Needs a running game, since neither the heroine nor the game is checked for null here. The
  // search has side effects: each try moves the heroine and runs a frame, and she stays beside the
  // enemy found.
  Player* p = h.heroine();
  for (const auto& entry : h.game()->enemies) {
    Enemy* e = entry.get();
    if (!e) continue;
    // The offset runs against her facing: facing 1 puts her 30 units left of the enemy, facing -1
    // puts her 30 units right, so it is in front of her either way.
    p->position = e->position + eng::Vec2{-30.0f * p->facing, 4};
    h.bench.frame();
    if (h.game()->capture_target() == e) return e;
  }
  // No enemy became the capture target; callers assert on this null before going on.
  return nullptr;
}

// Every joypad event that reaches the game's nodes.
struct PadEvents : eng::Node {
  std::vector<eng::InputEvent> seen;
  PadEvents() : eng::Node("PadEvents") {}
  void input(eng::InputEvent& ev) override {
    // Stores a copy, because the event is only lent for the call and the test reads it frames
    // later.
    if (ev.type == eng::InputEventType::JoypadMotion || ev.type == eng::InputEventType::JoypadButton) seen.push_back(ev);
  }
};

// The steps build on one another, as the stick is never centred between them. From 0.5, a move to
// 0.51 sends nothing, while 0.53 is sent. Raising y to 0.8 then sends only LEFT_Y as -0.8, since x
// has not changed.
TEST(XrInputRemap, TheStickSendsOnlyChangesBeyondItsStepAndUpIsNegative) {
  Headset h;
  auto* events = h.bench.tree.root()->create_child<PadEvents>();
  const struct {
    float x, y;
    std::vector<std::pair<int, float>> sent;  // axis, value
  } steps[] = {{0.5f, 0, {{eng::JoyAxis::LEFT_X, 0.5f}}},
               {0.51f, 0, {}},
               {0.53f, 0, {{eng::JoyAxis::LEFT_X, 0.53f}}},
               {0.53f, 0.8f, {{eng::JoyAxis::LEFT_Y, -0.8f}}},
               {0.53f, 0.81f, {}}};
  for (const auto& s : steps) {
    events->seen.clear();
    h.left().primary = {s.x, s.y};
    h.bench.frame();
    h.bench.frame();  // the events reach the nodes in the frame after they were sent
    // An assert, not an expect: the loop below indexes seen by the expected count.
    ASSERT_EQ(events->seen.size(), s.sent.size()) << s.x << ", " << s.y;
    for (size_t i = 0; i < s.sent.size(); ++i) {
      EXPECT_EQ(events->seen[i].device, 0);
      EXPECT_EQ(events->seen[i].axis, s.sent[i].first);
      EXPECT_FLOAT_EQ(events->seen[i].axis_value, s.sent[i].second);
    }
  }
}

TEST(XrInputRemap, TheMenuButtonPausesAndAHeldAIsLetGoOfWhenPlayStops) {
  Headset h;
  ASSERT_EQ(h.bench.host->app->screen, "game");
  // A is never let go in this test, so the release checked below can only come from the pause.
  h.right().ax_button = true;
  h.bench.frame();
  EXPECT_TRUE(h.input().is_action_pressed("jump"));
  h.left().menu_button = true;
  h.bench.frames(3);
  EXPECT_EQ(h.bench.host->app->screen, "pause");
  EXPECT_FALSE(h.bench.host->remap.input_held.count(eng::JoyButton::A)) << "no press outlives play";
  EXPECT_FALSE(h.input().is_action_pressed("jump"));
  // The menu button is still down, and unlike A its START press stays held outside play.
  EXPECT_TRUE(h.bench.host->remap.input_held.count(eng::JoyButton::START));
}

// One enemy goes through all phases in order: left alone by X, captured by B, thrown by the next
// B. Each phase needs the button let go first, so that the following one is a new press.
TEST(XrInputRemap, InOneOneBCapturesAndThrowsWhileXNeverCaptures) {
  Headset h;
  Player* p = h.heroine();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(dynamic_cast<Inflate13*>(p->bubble_rule.get()), nullptr);
  Enemy* foe = enemy_in_reach(h);
  ASSERT_NE(foe, nullptr);

  // X presses the forest button: no capture, however near the enemy.
  h.left().ax_button = true;
  h.bench.frames(2);
  EXPECT_FALSE(foe->caught);
  EXPECT_FALSE(h.game()->carried.valid());
  h.left().ax_button = false;
  h.bench.frames(2);

  // B captures; held on, it blows nothing.
  h.right().by_button = true;
  h.bench.frames(2);
  EXPECT_TRUE(foe->caught);
  // The dynamic_cast asserted at the start of the test makes this static_cast valid.
  auto* rule = static_cast<Inflate13*>(p->bubble_rule.get());
  // The flag marks a press already spent on the capture; it stays set while B is held and is clear
  // again after the release below.
  EXPECT_TRUE(rule->v2_b_consumed);
  // Twice the 10 frames in which a free press is seen blowing a bubble at the end, so a bubble
  // would have had time to show.
  h.bench.frames(20);
  EXPECT_FALSE(p->bubbling) << "a held B after a capture blows no bubble";
  // Let go and press again: the enemy is thrown.
  h.right().by_button = false;
  h.bench.frames(2);
  EXPECT_FALSE(rule->v2_b_consumed);
  h.right().by_button = true;
  h.bench.frames(2);
  EXPECT_TRUE(foe->thrown);
  h.right().by_button = false;
  h.bench.frames(2);

  // Pressed with nothing to take, B blows the bubble.
  h.right().by_button = true;
  h.bench.frames(10);
  EXPECT_TRUE(p->bubbling);
}

TEST(XrInputRemap, InOneOneXAtAMechanismWorksItAndNeverCaptures) {
  Headset h;
  Game& g = *h.game();
  Player& p = *h.heroine();
  g.economy->effects["yellow"] = 10.0;  // the seal opens with the yellow power
  const ForestMechanism* seal = nullptr;
  for (const ForestMechanism& m : g.data.mechanisms) {
    // With several yellow mechanisms the last one wins. The pointer refers into the level's own
    // list.
    if (m.kind == "yellow") seal = &m;
  }
  ASSERT_NE(seal, nullptr);
  Enemy* foe = g.enemies.front().get();
  ASSERT_NE(foe, nullptr);
  // Each frame may move both figures, so they are put back until she stands on the floor with the
  // enemy as her target. It gives up after 20 frames, and the asserts below tell which condition
  // failed.
  for (int i = 0; i < 20 && !(p.is_on_floor() && g.capture_target() == foe); ++i) {
    p.position = seal->pos + eng::Vec2{0, -2};
    p.facing = 1;
    foe->position = p.position + eng::Vec2{30, -4};
    h.bench.frame();
  }
  ASSERT_TRUE(p.is_on_floor());
  ASSERT_EQ(g.capture_target(), foe) << "an enemy in reach";
  ::testing::internal::CaptureStdout();
  h.left().ax_button = true;
  h.bench.frames(2);
  // Ends the capture before the checks, so that their own failure messages are printed normally.
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(g.forest->is_solved("yellow"));
  EXPECT_FALSE(foe->caught);
  EXPECT_NE(log.find("[V8_XR_X] pressed=true x="), std::string::npos) << log;
}

TEST(XrInputRemap, OneThreeSwapsOnlyTheHeroineAndWorldTwoNothing) {
  Headset h;
  ASSERT_NE(h.game(), nullptr);
  EXPECT_NE(h.game()->forest->prompt_style, nullptr);
  EXPECT_EQ(h.game()->forest->prompt_style->name(), "prompt_forest13");
  EXPECT_EQ(h.game()->economy->prompt_style->name(), "prompt_economy13");

  // Chapter and stage count from zero: (0, 2) is 1-3, and (1, 0) further down is 2-1.
  h.bench.host->app->start_level(0, 2);
  h.bench.frames(2);
  ASSERT_NE(h.game(), nullptr);
  EXPECT_EQ(h.game()->stage, 2);
  EXPECT_NE(dynamic_cast<Inflate13*>(h.heroine()->bubble_rule.get()), nullptr);
  // The stage may have no forest, in which case there is no style to check.
  if (h.game()->forest) {
    EXPECT_EQ(h.game()->forest->prompt_style, nullptr);
  }
  EXPECT_EQ(h.game()->economy->prompt_style, nullptr);

  h.bench.host->app->start_level(1, 0);
  h.bench.frames(2);
  ASSERT_NE(h.game(), nullptr);
  EXPECT_EQ(h.game()->chapter, 1);
  EXPECT_EQ(h.heroine()->bubble_rule, nullptr);
  EXPECT_EQ(h.game()->economy->prompt_style, nullptr);
  Enemy* foe = enemy_in_reach(h);
  ASSERT_NE(foe, nullptr);
  // Compared as a difference, so captures made before this point do not matter.
  const int captures = h.heroine()->captures;
  h.right().by_button = true;
  h.bench.frames(3);
  EXPECT_EQ(h.heroine()->captures, captures) << "B is inert outside world 1";
  EXPECT_FALSE(h.heroine()->bubbling);
  h.right().by_button = false;
  // Placed again, since the frames with B held may have moved the enemy out of reach.
  foe = enemy_in_reach(h);
  ASSERT_NE(foe, nullptr);
  h.left().ax_button = true;
  h.bench.frames(2);
  EXPECT_EQ(h.heroine()->captures, captures + 1) << "X captures (into a jar here), as a pad's X does";

  // Three levels have started by now, all sharing one input map, so a repeated binding would show
  // as a count above 1.
  const auto& bindings = h.bench.tree.service<eng::InputMap>().action_get_bindings(Inflate13::ACTION);
  EXPECT_EQ(bindings.size(), 1u) << "three bindings add the action once";
}

TEST(XrInputRemap, TheSwapsKeepEveryValueOfTheObjectsTheyChange) {
  Headset h;
  Game& g = *h.game();
  Player& p = *h.heroine();
  p.position = {812, 190};
  p.breath = 37.5;
  p.forest_consumed = true;
  g.economy->effects["yellow"] = 4.5;
  const int64_t wallet = g.economy->wallet();
  ForestWorld* forest = g.forest;
  ASSERT_NE(forest, nullptr);
  Player* before = &p;
  // The level start has already applied the first style, so this call works on a game that is
  // already set up. No frame runs from here to the checks, which is why position and breath can be
  // compared exactly.
  Minimal13::setup(g, h.bench.tree.service<eng::InputMap>());
  Minimal13::setup15(g);
  EXPECT_EQ(g.player.get(), before) << "the same heroine";
  EXPECT_EQ(g.forest, forest);
  EXPECT_EQ(p.position, (eng::Vec2{812, 190}));
  EXPECT_EQ(p.breath, 37.5);
  EXPECT_TRUE(p.forest_consumed);
  EXPECT_EQ(g.economy->effects["yellow"], 4.5);
  EXPECT_EQ(g.economy->wallet(), wallet);
  // The later of the two setups decides the style.
  EXPECT_EQ(g.forest->prompt_style->name(), "prompt_forest15");
}

}  // namespace
}  // namespace noralune
