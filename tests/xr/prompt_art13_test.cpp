// The headset's prompt painters: where their button circles stand (the glyphs' places), that no
// button letter is painted, how they fade, and the prompt forms on the live controllers and the
// economy of 1-1 and 1-2 drawing with them.
#include "src/xr/prompt_art13.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_world.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using eng::DrawCommand;
using eng::DrawKind;
using eng::Vec2;

// Runs one painter on a canvas that records into a command list, so a test reads what would be
// drawn without a GPU. The list is declared before the canvas because the canvas is built on it.
eng::CommandList drawn(const std::function<void(eng::Canvas&)>& fn) {
  eng::CommandList list;
  eng::Canvas canvas(list);
  fn(canvas);
  return list;
}

// Gives the painted words in drawing order. Callers rely on that order when they compare whole
// lists or look at the first word.
std::vector<std::string> texts_of(const eng::CommandList& list) {
  std::vector<std::string> out;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawKind::Text) out.emplace_back(list.text_of(c));
  }
  return out;
}

// No text of one letter (a button name) anywhere in the list.
void expect_no_letters(const eng::CommandList& list) {
  for (const std::string& text : texts_of(list)) EXPECT_GT(text.size(), 1u) << "a letter painted: " << text;
}

// The radius must match exactly, since it tells a button's rim from other circles at the same
// place. The centre gets a small tolerance because it is a sum of rounded floats that includes the
// bob.
bool has_disc(const eng::CommandList& list, Vec2 centre, float radius) {
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawKind::Circle && c.radius == radius && c.a.distance_to(centre) < 1e-4f) return true;
  }
  return false;
}

TEST(PromptArt13, EachIconHasItsWordsAndEmptyButtonsWhereTheGlyphsGo) {
  Prefs prefs;
  prefs.font = std::make_shared<eng::Font>();
  const double clock = 0.3;
  const Vec2 at{100, 100};
  // The icons bob with the clock, so the expected places must too. At clock 0.3 the shift is -2 *
  // sin(1.2), about -1.86, which puts the hold button of an icon at (100, 100) near (119, 97.64).
  const Vec2 bob{0, static_cast<float>(-2 * std::sin(4 * clock))};
  struct Case {
    const char* name;
    std::function<void(eng::Canvas&)> draw;
    std::vector<std::string> words;
    std::vector<Vec2> buttons;  // from the point, before the bob
    float rim;                  // the ink disc under each button
  };
  const std::vector<Case> cases = {
      {"hold", [&](eng::Canvas& c) { PromptArt13::draw_hold_icon(c, at, 0.5f, clock); }, {"HOLD"}, {PromptArt13::HOLD_BUTTON}, 6},
      {"vehicle", [&](eng::Canvas& c) { PromptArt13::draw_vehicle_icon(c, at, 0.5f, clock); }, {"+ HOLD"},
       {PromptArt13::VEHICLE_LEFT_BUTTON, PromptArt13::VEHICLE_RIGHT_BUTTON}, 6},
      {"shop", [&](eng::Canvas& c) { PromptArt13::draw_interaction_icon(c, at, "shop", 1, clock); }, {"SHOP"},
       {PromptArt13::SHOP_BUTTON}, 6},
      {"press", [&](eng::Canvas& c) { PromptArt13::draw_interaction_icon(c, at, "press", 1, clock); }, {},
       {PromptArt13::PRESS_BUTTON}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::CommandList list = drawn(c.draw);
    // The comparison covers order and count as well, so the press icon, with no words listed, must
    // paint no text at all.
    EXPECT_EQ(texts_of(list), c.words);
    expect_no_letters(list);
    // These places are built from PromptArt13's own constants, so the loop would follow a changed
    // offset without failing. The comparisons with plain numbers after it hold the offsets
    // themselves.
    for (Vec2 button : c.buttons) EXPECT_TRUE(has_disc(list, at + button + bob, c.rim)) << button.x;
  }
  // The design's offsets, as the glyphs read them.
  EXPECT_EQ(PromptArt13::HOLD_BUTTON, (Vec2{19, -0.5f}));
  EXPECT_EQ(PromptArt13::SHOP_BUTTON, (Vec2{15, -0.5f}));
  EXPECT_EQ(PromptArt13::VEHICLE_LEFT_BUTTON, (Vec2{-30, -0.5f}));
  EXPECT_EQ(PromptArt13::VEHICLE_RIGHT_BUTTON, (Vec2{31, -0.5f}));
}

TEST(PromptArt13, BarsFillWithProgressAndInteractionIconsFadeWithProximity) {
  const eng::CommandList vehicle = drawn([](eng::Canvas& c) { PromptArt13::draw_vehicle_icon(c, {100, 100}, 0.25f, 0); });
  bool bar = false;
  // With the clock at 0 there is no bob. The box is 76 wide and centred on x 100, so it starts at
  // 62, and a progress of 0.25 fills 19 of it.
  for (const DrawCommand& c : vehicle.commands) bar |= c.kind == DrawKind::Rect && c.rect == eng::Rect2{62, 91, 19, 17};
  EXPECT_TRUE(bar) << "a quarter of the 76-wide box";
  for (const char* kind : {"press", "shop"}) {
    SCOPED_TRACE(kind);
    // At proximity 0 the painter must record nothing, not commands with alpha 0.
    EXPECT_TRUE(drawn([&](eng::Canvas& c) { PromptArt13::draw_interaction_icon(c, {100, 100}, kind, 0, 0); }).empty());
    const eng::CommandList half = drawn([&](eng::Canvas& c) { PromptArt13::draw_interaction_icon(c, {100, 100}, kind, 0.5f, 0); });
    ASSERT_FALSE(half.empty());
    // Every command has to carry the fade. One painted at full alpha would stand out while the
    // rest of the icon is half gone.
    for (const DrawCommand& c : half.commands) EXPECT_FLOAT_EQ(c.color.a, 0.5f);
  }
}

// The prompt forms on the live objects of the bound stages draw with the painters above.
TEST(PromptArt13, TheLiveControllersAndTheEconomyOfOneOneAndOneTwoPaintNoButtonLetter) {
  for (const char* level : {"--qa-level=1", "--qa-level=2"}) {
    SCOPED_TRACE(level);
    testing::LiveBench bench({level});
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(3);
    ::testing::internal::GetCapturedStdout();
    Game* g = bench.host->valid_game();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->forest, nullptr);
    ASSERT_NE(g->economy, nullptr);
    ASSERT_FALSE(g->data.shops.empty());
    ASSERT_NE(Prefs::instance(), nullptr);
    // The words are read back from text commands, so Prefs is given an empty font if the start
    // left it without one.
    if (!Prefs::instance()->font) Prefs::instance()->font = std::make_shared<eng::Font>();
    // Beside a shop: its icon, whole.
    g->player->position = g->data.shops.front()->pos;
    const eng::CommandList shops = drawn([&](eng::Canvas& c) { g->economy->draw_prompt(c); });
    EXPECT_EQ(texts_of(shops).front(), "SHOP");
    expect_no_letters(shops);
    // At a hold prompt: 1-1's circuit, 1-2's first vehicle.
    eng::CommandList prompts;
    // The cast tells the stages apart: it succeeds for the canopy world of 1-2 and gives null for
    // 1-1.
    if (auto* canopy = dynamic_cast<ForestCanopyWorld*>(g->forest)) {
      ASSERT_FALSE(canopy->vehicles.empty());
      g->player->position = canopy->vehicles.front().pos;
      prompts = drawn([&](eng::Canvas& c) { canopy->draw_prompts(c); });
      EXPECT_EQ(texts_of(prompts).front(), "+ HOLD");
    } else {
      g->player->position = ForestWorld::CIRCUIT_LAMP;
      // Here the whole forest is drawn, not just its prompts, so HOLD is looked for among all the
      // words. In 1-2 only the prompts are drawn and the first word can be checked.
      prompts = drawn([&](eng::Canvas& c) { g->forest->draw(c); });
      const std::vector<std::string> words = texts_of(prompts);
      EXPECT_NE(std::find(words.begin(), words.end(), "HOLD"), words.end());
    }
    expect_no_letters(prompts);
  }
}

}  // namespace
}  // namespace noralune
