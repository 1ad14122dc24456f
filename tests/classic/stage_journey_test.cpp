// Whole runs through the application: from the chapters screen a stage of worlds 1 to 4 is
// chosen and started with one kind of device, the heroine is steered to the gate with the same
// device (injected the way the platform delivers it), and the result screen, the run result and
// the profile show the success.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/menu_journey_fixture.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/forest/forest_world.hpp"
#include "engine/render/camera_2d.hpp"

namespace noralune {
namespace {

namespace JoyAxis = eng::JoyAxis;
namespace JoyButton = eng::JoyButton;
namespace Key = eng::Key;

enum class Device { Keyboard, Gamepad, Touch };

struct Journey {
  const char* what;
  Device device;
  int chapter;  // 1: world 2, 2: world 3
  int stage;
};
void PrintTo(const Journey& j, std::ostream* os) { *os << j.what; }

class StageJourneyTest : public menu_test::MenuFixture, public ::testing::WithParamInterface<Journey> {
 protected:
  void SetUp() override {
    const Journey& j = GetParam();
    start({.headless = true,
           .features = {j.device == Device::Touch ? "mobile" : "pc"},
           .real_stages = true});
  }

  Game* host() const { return dynamic_cast<Game*>(app->game.get()); }

  void key_event(int code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = down;
    send(ev);
  }
  void pad_event(int button_code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::JoypadButton;
    ev.device = 0;
    ev.button = button_code;
    ev.pressed = down;
    send(ev);
  }
  void stick_event(float x) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::JoypadMotion;
    ev.device = 0;
    ev.axis = JoyAxis::LEFT_X;
    ev.axis_value = x;
    send(ev);
  }
  eng::Vec2 on_screen(eng::Vec2 controls_point) const {
    return host()->touch_controls()->get_screen_transform().xform(controls_point);
  }

  // The chapters screen, its world row and the stage cards, driven by the journey's device.
  void choose_stage(const Journey& j) {
    show("chapters");
    switch (j.device) {
      case Device::Keyboard:
        key(Key::UP);
        for (int w = 0; w < j.chapter; ++w) key(Key::RIGHT);
        key(Key::DOWN);
        for (int s = 0; s < j.stage; ++s) key(Key::RIGHT);
        key(Key::ENTER);
        break;
      case Device::Gamepad:
        for (int w = 0; w < j.chapter; ++w) pad(JoyButton::RIGHT_SHOULDER);
        for (int s = 0; s < j.stage; ++s) pad(JoyButton::DPAD_RIGHT);
        pad(JoyButton::A);
        break;
      case Device::Touch: {
        const std::string card = "Stage_" + std::to_string(j.chapter + 1) + "_" + std::to_string(j.stage + 1);
        tap("World_" + std::to_string(j.chapter + 1));
        tap(card);  // the first tap selects the card, the second starts it
        if (app->screen == "chapters") tap(card);
        break;
      }
    }
  }

  // The scripted route: a short run ending at the gate. She is set down a little before it, as
  // after a respawn (a moment of grace, and the wings world 2 asks for at its gate), then the
  // device holds right and taps jump now and then.
  void run_to_gate(const Journey& j) {
    Game* h = host();
    Player* p = h->player.get();
    p->position = h->data.gate + eng::Vec2{-90, -12};
    p->velocity = {};
    p->invincible = 3.0;  // the gate's guards are walked past, not fought
    if (j.chapter == 1) p->wings = true;
    hold_right(j, true);
    for (int frame = 0; frame < 600 && app->screen == "game"; ++frame) {
      if (frame % 45 == 0) tap_jump(j, true);
      if (frame % 45 == 8) tap_jump(j, false);
      frames(1);
    }
  }

  void hold_right(const Journey& j, bool down) {
    switch (j.device) {
      case Device::Keyboard:
        key_event(Key::RIGHT, down);
        break;
      case Device::Gamepad:
        stick_event(down ? 1.0f : 0.0f);
        break;
      case Device::Touch: {
        const Controls& c = *host()->touch_controls();
        touch(on_screen(c.joy_center()), down, 0);
        if (down) drag(on_screen(c.joy_center() + eng::Vec2{40, 0}), 0);
        break;
      }
    }
  }
  void tap_left(const Journey& j, bool down) {
    switch (j.device) {
      case Device::Keyboard:
        key_event(Key::LEFT, down);
        break;
      case Device::Gamepad:
        stick_event(down ? -1.0f : 0.0f);
        break;
      case Device::Touch: {
        const Controls& c = *host()->touch_controls();
        touch(on_screen(c.joy_center()), down, 0);
        if (down) drag(on_screen(c.joy_center() + eng::Vec2{-40, 0}), 0);
        break;
      }
    }
  }
  void hold_bubble(const Journey& j, bool down) {
    switch (j.device) {
      case Device::Keyboard:
        key_event(Key::J, down);
        break;
      case Device::Gamepad:
        pad_event(JoyButton::X, down);
        break;
      case Device::Touch:
        touch(on_screen(host()->touch_controls()->bubble_center()), down, 1);
        break;
    }
  }
  void tap_jump(const Journey& j, bool down) {
    switch (j.device) {
      case Device::Keyboard:
        key_event(Key::SPACE, down);
        break;
      case Device::Gamepad:
        pad_event(JoyButton::A, down);
        break;
      case Device::Touch:
        touch(on_screen(host()->touch_controls()->jump_center()), down, 1);
        break;
    }
  }
};

TEST_P(StageJourneyTest, FromTheChaptersScreenToTheGate) {
  const Journey& j = GetParam();
  const std::string id = std::to_string(j.chapter + 1) + "-" + std::to_string(j.stage + 1);
  choose_stage(j);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(started.back(), id);
  EXPECT_EQ(host()->touch_controls()->touch_visible(), j.device == Device::Touch);
  frames(30);  // a moment of play before the route
  ASSERT_FALSE(host()->ended);

  run_to_gate(j);
  ASSERT_EQ(app->screen, "complete");
  EXPECT_FALSE(app->game.valid());
  EXPECT_EQ(app->result.get("chapter").to_int(), j.chapter);
  EXPECT_EQ(app->result.get("stage").to_int(), j.stage);
  EXPECT_GT(app->result.get("score").to_int(), 0);
  EXPECT_GE(app->result.get("seconds").to_real(), 0.5);
  EXPECT_EQ(app->result.get("health").to_int(), 3);
  EXPECT_TRUE(prefs->completed.has(id));
}

INSTANTIATE_TEST_SUITE_P(Devices, StageJourneyTest,
                         ::testing::Values(Journey{"keyboard_2_1", Device::Keyboard, 1, 0},
                                           Journey{"gamepad_3_3", Device::Gamepad, 2, 2},
                                           Journey{"touch_3_1", Device::Touch, 2, 0},
                                           Journey{"keyboard_3_2", Device::Keyboard, 2, 1},
                                           Journey{"gamepad_2_3", Device::Gamepad, 1, 2},
                                           Journey{"touch_4_1", Device::Touch, 3, 0},
                                           Journey{"keyboard_4_1", Device::Keyboard, 3, 0}),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.what); });

// Stage 1-1 with each device: the seal, the gear, the circuit lamp and the root key are solved
// where they stand, with the bubble button (and, on a touch screen, a tap on the lock's prompt),
// then she runs on to the gate.
class ForestJourneyTest : public StageJourneyTest {
 protected:
  // She is set down on her feet at x, given a moment of grace, and lands.
  void set_down(float x, float facing = 1) {
    Player* p = host()->player.get();
    p->position = {x, 200};
    p->velocity = {};
    p->facing = facing;
    p->invincible = 4.0;  // the puzzles are worked, the guards walked past
    frames(30);
    ASSERT_TRUE(p->is_on_floor()) << x;
  }
  // Holds the bubble button for a while and lets go.
  void blow(const Journey& j, int hold_frames) {
    hold_bubble(j, true);
    frames(hold_frames);
    hold_bubble(j, false);
    frames(4);
  }
  bool solved(std::string_view key) const { return host()->forest->is_solved(key); }
};

TEST_P(ForestJourneyTest, FromTheChaptersScreenThroughThePuzzlesToTheGate) {
  const Journey& j = GetParam();
  choose_stage(j);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(host(), nullptr);
  ASSERT_NE(host()->forest, nullptr);
  EXPECT_EQ(started.back(), "1-1");
  frames(30);

  // The yellow seal, with the yellow bubble power from the balloon shop.
  host()->economy->effects["yellow"] = 60;
  set_down(8430);
  blow(j, 40);
  EXPECT_TRUE(solved("yellow"));
  host()->economy->effects.erase("yellow");

  // The gear: a second under the window, her back to the pincer that guards its door.
  set_down(10030, -1);
  blow(j, 90);
  EXPECT_TRUE(solved("gear"));

  // The circuit by its lamp, which then lights.
  set_down(12800);
  blow(j, 60);
  EXPECT_TRUE(solved("circuit"));
  frames(2);
  const auto& lamps = host()->visited_lamps;
  EXPECT_NE(std::find(lamps.begin(), lamps.end(), Vec2{12800, 224}), lamps.end());

  // The root key, seen and picked up through the window (a first press may pop the snap trap).
  set_down(16700);
  for (int tries = 0; tries < 3 && !host()->forest->carrying_key; ++tries) blow(j, 30);
  ASSERT_TRUE(host()->forest->carrying_key);
  if (j.device == Device::Touch) {
    // By the lock, a tap on its prompt.
    set_down(16810);
    const eng::Transform2D to_view = host()->camera->get_canvas_transform() * host()->get_global_transform();
    const Vec2 prompt = to_view.xform(Vec2{16870, 169});
    touch(prompt, true, 2);
    touch(prompt, false, 2);
    frames(1);
  } else {
    // Walked in past the lock.
    hold_right(j, true);
    for (int frame = 0; frame < 90 && !solved("key"); ++frame) frames(1);
    hold_right(j, false);
  }
  EXPECT_TRUE(solved("key"));
  // Through the opened root door.
  host()->player->invincible = 4.0;
  hold_right(j, true);
  for (int frame = 0; frame < 120 && host()->player->position.x < 16960; ++frame) frames(1);
  hold_right(j, false);
  EXPECT_GT(host()->player->position.x, 16960);

  run_to_gate(j);
  ASSERT_EQ(app->screen, "complete");
  const eng::Dictionary solves = app->result.get("forest_solved").as_dictionary();
  for (const char* key : {"yellow", "gear", "circuit", "key"}) EXPECT_TRUE(solves.get(key).to_bool()) << key;
  EXPECT_EQ(app->result.get("forest_events").as_array().size(), 4u);
  EXPECT_TRUE(prefs->completed.has("1-1"));
}

INSTANTIATE_TEST_SUITE_P(Devices, ForestJourneyTest,
                         ::testing::Values(Journey{"keyboard_1_1", Device::Keyboard, 0, 0},
                                           Journey{"gamepad_1_1", Device::Gamepad, 0, 0},
                                           Journey{"touch_1_1", Device::Touch, 0, 0}),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.what); });

// Stage 1-2 with each device: the valve drained by holding the bubble at it, the bottle entered,
// its chest opened and its outlet fired with the bubble button, then on to the gate, where the
// celebration completes the stage.
class CanopyJourneyTest : public ForestJourneyTest {};

TEST_P(CanopyJourneyTest, FromTheChaptersScreenThroughTheBottleAndTheCelebration) {
  const Journey& j = GetParam();
  choose_stage(j);
  ASSERT_EQ(app->screen, "game");
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host()->forest);
  ASSERT_NE(canopy, nullptr);
  EXPECT_EQ(started.back(), "1-2");
  frames(30);

  // The valve: a held bubble big enough for 1.2 s, then the bottle drains in 3 s.
  set_down(6920);
  blow(j, 160);  // the bubble grows to the needed size, then 1.2 s more
  EXPECT_TRUE(canopy->valve_open);
  frames(200);
  ASSERT_TRUE(solved("valve"));

  // Into the bottle, the chest, the outlet.
  BottleChallenge& bottle = *canopy->bottle;
  set_down(6630);
  blow(j, 6);
  frames(70);
  EXPECT_TRUE(bottle.inside_bottle);
  set_down(6740);
  blow(j, 6);
  frames(90);
  EXPECT_EQ(bottle.rewards, 3);
  set_down(6950);
  blow(j, 6);
  frames(90);
  ASSERT_TRUE(solved("bottle_exit"));

  run_to_gate(j);
  ASSERT_EQ(app->screen, "complete");
  const eng::Dictionary solves = app->result.get("forest_solved").as_dictionary();
  for (const char* key : {"valve", "bottle_exit"}) EXPECT_TRUE(solves.get(key).to_bool()) << key;
  EXPECT_TRUE(prefs->completed.has("1-2"));
}

INSTANTIATE_TEST_SUITE_P(Devices, CanopyJourneyTest,
                         ::testing::Values(Journey{"keyboard_1_2", Device::Keyboard, 0, 1},
                                           Journey{"gamepad_1_2", Device::Gamepad, 0, 1},
                                           Journey{"touch_1_2", Device::Touch, 0, 1}),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.what); });

// Stage 1-3 with each device, once 1-1 and 1-2 are done: the Heartwood woken at the arena's
// edge, its core stomped three times from above with the bubble held over it, the healing seed
// turned back with the blue bubble and the sprout kept in the window as she walks west with it;
// then the dawn, the gate, the complete screen, and world 2 is open.
class FinaleJourneyTest : public ForestJourneyTest {
 protected:
  HeartwoodBoss& boss() const { return *dynamic_cast<ForestFinaleWorld*>(host()->forest)->boss; }
  // Waits up to the given seconds of play for the condition.
  template <typename Until>
  bool wait(double seconds, Until until) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !until(); ++frame) frames(1);
    return until();
  }
};

TEST_P(FinaleJourneyTest, FromTheChaptersScreenThroughTheHeartwoodToTheDawn) {
  const Journey& j = GetParam();
  app->ignore_progress = false;
  prefs->completed.set("1-1", int64_t{100});
  prefs->completed.set("1-2", int64_t{100});
  EXPECT_FALSE(app->progress_open(1, 0));
  choose_stage(j);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(dynamic_cast<ForestFinaleWorld*>(host()->forest), nullptr);
  EXPECT_EQ(started.back(), "1-3");
  frames(30);
  Player* p = host()->player.get();

  // Three stomps: woken from the arena's west recess, then dropped over the open core with the
  // bubble held, once each cycle.
  for (int hit = 1; hit <= 3; ++hit) {
    set_down(16830);
    ASSERT_TRUE(boss().active) << hit;
    ASSERT_TRUE(wait(20, [&] { return boss().exposed; })) << hit;
    hold_bubble(j, true);
    frames(80);  // the bubble grows to its full size
    p->position = {17020, 130};
    p->velocity = {};
    p->invincible = 4.0;
    EXPECT_TRUE(wait(3, [&] { return boss().hits == hit; })) << hit;
    hold_bubble(j, false);
    frames(4);
  }
  EXPECT_TRUE(solved("exposure"));
  EXPECT_TRUE(host()->forest->lamp_enabled({17290, 224}));

  // The healing: the blue bubble from the balloon shop, the seed turned back at the channel, the
  // sprout walked west inside the window.
  host()->economy->effects["blue"] = 90;
  set_down(17190);
  hold_bubble(j, true);
  ASSERT_TRUE(wait(6, [&] { return boss().sprout_age >= 0.0; }));
  hold_right(j, false);
  for (int frame = 0; frame < 240 && !boss().healed && boss().sprout_age >= 0.0; ++frame) {
    const float lead = boss().sprout_point().x - p->position.x;
    if (lead < -6) tap_left(j, true);
    if (lead > -2) tap_left(j, false);
    frames(1);
  }
  tap_left(j, false);
  hold_bubble(j, false);
  ASSERT_TRUE(boss().healed);

  // The dawn: 6 s, and then the gate completes the stage.
  EXPECT_TRUE(wait(6.2, [&] { return boss().victory; }));
  EXPECT_TRUE(solved("dawn"));
  run_to_gate(j);
  ASSERT_EQ(app->screen, "complete");
  const eng::Dictionary solves = app->result.get("forest_solved").as_dictionary();
  for (const char* key : {"exposure", "dawn"}) EXPECT_TRUE(solves.get(key).to_bool()) << key;
  EXPECT_TRUE(prefs->completed.has("1-3"));
  EXPECT_TRUE(app->progress_open(1, 0));
}

INSTANTIATE_TEST_SUITE_P(Devices, FinaleJourneyTest,
                         ::testing::Values(Journey{"keyboard_1_3", Device::Keyboard, 0, 2},
                                           Journey{"gamepad_1_3", Device::Gamepad, 0, 2},
                                           Journey{"touch_1_3", Device::Touch, 0, 2}),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.what); });

// Stage 4-1's candy shop from the street: the bubble key by a shop opens the shop screen over the
// paused stage, a purchase is paid from the wallet and starts its effect, and closing it resumes.
class ShopJourneyTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override { start({.headless = true, .real_stages = true}); }
  Game* host() const { return dynamic_cast<Game*>(app->game.get()); }
};

TEST_F(ShopJourneyTest, TheBubbleKeyByAShopOpensItAndAPurchaseIsPaid) {
  app->start_level(3, 0);
  Game* h = host();
  ASSERT_NE(h, nullptr);
  ASSERT_FALSE(h->data.shops.empty());
  const ShopRecord& shop = *h->data.shops.front();
  Player* p = h->player.get();
  p->position = shop.pos + eng::Vec2{0, -4};
  h->candy_count = 40;
  frames(20);  // she lands on the street in front of the shop
  ASSERT_TRUE(p->is_on_floor());

  hold_key(Key::J);
  ASSERT_EQ(app->screen, "city_shop");
  EXPECT_TRUE(tree->is_paused());
  ASSERT_EQ(h->economy->active.get(), h->data.shops.front().get());

  eng::Button* buy = nullptr;
  std::string product;
  for (std::string_view candidate : CityProducts::stock(shop.type)) {
    if (!h->economy->available(candidate)) continue;
    product = std::string(candidate);
    buy = button("Buy_" + product);
    break;
  }
  ASSERT_NE(buy, nullptr) << "nothing on sale in a " << shop.type << " shop with 40 candies";
  const int64_t before = h->economy->wallet();
  buy->grab_focus();
  frames(1);
  key(Key::ENTER);
  EXPECT_EQ(app->screen, "city_shop");
  EXPECT_LT(h->economy->wallet(), before);
  EXPECT_EQ(h->economy->purchases.size(), 1u);

  key(Key::ESCAPE);
  EXPECT_EQ(app->screen, "game");
  EXPECT_FALSE(tree->is_paused());
  EXPECT_FALSE(h->economy->active);
}

}  // namespace
}  // namespace noralune
