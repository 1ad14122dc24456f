// The hint cards on real classic stages started through the application: what is learned by
// playing, what is offered where, the key cap on each device and where the card goes.
#include <gtest/gtest.h>

#include <string>

#include "app/menu_journey_fixture.hpp"
#include "app/menu_test_bench.hpp"
#include "engine/render/renderer.hpp"
#include "support/gl_test_context.hpp"
#include "support/temp_dir.hpp"
#include "engine/input/input.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/stage_ui/context_hints.hpp"

namespace noralune {
namespace {

// Starts a real stage through the application, sets the heroine or the game to a chosen moment by
// hand, advances a physics step and reads which hint is current and which are learned. The
// accessors go through app on each call, so after a restart they give the new game and not the old
// one. Learned hints are read from prefs, apart from the game itself. The key cap and layout tests
// set the device or the anchor on ContextHints directly and call it without a step, and the last
// test draws a card for real and saves the picture.
class ContextHintsTest : public menu_test::MenuFixture {
 protected:
  void play(int chapter, int stage, std::vector<std::string> features = {"pc"}) {
    start({.headless = true, .features = std::move(features), .real_stages = true});
    app->start_level(chapter, stage);
    // Also catches a running game of another type, since game() gives null when the cast fails.
    // Fatal gtest asserts need a function that returns void, as this one does.
    ASSERT_NE(game(), nullptr);
    frames(2);
  }
  Game* game() const { return dynamic_cast<Game*>(app->game.get()); }
  ContextHints& hints() const { return *game()->contextual_hints; }
  Player& heroine() const { return *game()->player.get(); }
  bool learned(const char* id) const { return prefs->learned_hints.has(id); }
  void step() {
    tree->step_physics();
  }
};

// Needs no stage, because mechanism_id is called on the class alone. Endings after the kind do not
// matter: weight_b gives weight and rail_550 gives rail. Some kinds map to a different name, such
// as crown to yellow, and a kind without a hint gives an empty string.
TEST(ContextHintsCatalog, MechanismKindsAndSolveKeysNameTheirHints) {
  struct Case {
    const char* kind;
    const char* id;
  };
  for (const Case& c : {Case{"weight_b", "weight"}, Case{"anchor_left", "anchor"}, Case{"loom_a", "loom"},
                        Case{"crown", "yellow"}, Case{"heart", "key"}, Case{"exposure", "boss"}, Case{"dawn", "heal"},
                        Case{"rail_550", "rail"}, Case{"lift_17636", "seedlift"}, Case{"gear", "gear"},
                        Case{"bottle_exit", ""}, Case{"mystery", ""}}) {
    EXPECT_EQ(ContextHints::mechanism_id(c.kind), c.id) << c.kind;
  }
}

TEST_F(ContextHintsTest, WithHintsOffNoCardShowsButPlayingStillTeaches) {
  play(0, 0);
  prefs->settings.set("hints", false);
  // A half-grown bubble is all that inflate needs to count as learned, and it counts although no
  // card may show.
  heroine().bubble_size = 0.5;
  step();
  EXPECT_TRUE(hints().current.empty());
  EXPECT_FALSE(hints().visible);
  EXPECT_TRUE(learned("inflate"));
  prefs->settings.set("hints", true);
  step();
  EXPECT_FALSE(hints().current.empty()) << "stage 1-1's start has something to teach";
  // An open shop and an ended stage show no card either.
  game()->ended = true;
  step();
  EXPECT_TRUE(hints().current.empty());
}

TEST_F(ContextHintsTest, BreathIsLearnedByRecoveringWithoutAHitInBetween) {
  play(2, 0);
  heroine().breath = 50;
  // This step lets the hints see the low breath. Going to 96 without it would leave no recovery to
  // notice.
  step();
  game()->damage_history.push_back({});  // a hit: the refill does not count
  heroine().breath = 96;
  heroine().bubbling = false;
  step();
  EXPECT_FALSE(learned("breath"));
  // The earlier hit is still in damage_history, yet this second round teaches. What matters is a
  // hit between the low breath and the refill, not whether there ever was one.
  heroine().breath = 60;
  step();
  heroine().breath = 96;
  step();
  EXPECT_TRUE(learned("breath"));
}

TEST_F(ContextHintsTest, TheKeyCapNamesTheButtonOfTheDeviceUsedLast) {
  play(0, 0);
  ContextHints& h = hints();
  h.device = "keyboard";
  EXPECT_EQ(h.key_label("jump"), "Space");
  EXPECT_EQ(h.key_label("bubble"), "J");
  EXPECT_EQ(h.key_label("move"), "\u2194");
  struct Pad {
    const char* name;
    const char* jump;
    const char* bubble;
  };
  int device = 0;
  for (const Pad& p : {Pad{"DualSense Wireless Controller", "\u00d7", "\u25a1"}, Pad{"Nintendo Switch Pro Controller", "B", "Y"},
                       Pad{"Generic USB Pad", "A", "X"}}) {
    eng::JoypadInfo info;
    // Every pad gets its own number, 1 to 3, so its name is registered beside the earlier ones and
    // device_id below picks the one meant.
    info.device = ++device;
    info.name = p.name;
    tree->service<eng::Input>().set_joypad_connected(info, true);
    h.device = "gamepad";
    h.device_id = device;
    EXPECT_EQ(h.key_label("jump"), p.jump) << p.name;
    // A combined action lists bubble first and then jump: the Nintendo pad gives Y, an arrow, then
    // B.
    EXPECT_EQ(h.key_label("bubble_jump"), std::string(p.bubble) + " \u2192 " + p.jump) << p.name;
  }
  h.device = "touch";
  EXPECT_EQ(h.key_label("jump"), "\u2191");
  EXPECT_EQ(h.key_label("bubble"), "\u25cf");
}

TEST_F(ContextHintsTest, TheCardStaysBelowTheHudAboveTheTouchControlsAndBesideHer) {
  play(0, 0, {"mobile"});
  ContextHints& h = hints();
  ASSERT_TRUE(game()->touch_controls()->touch_visible());
  const eng::Node& view = view_of(h);
  const float hud_bottom = ScreenLayout::hud_rect(view).end().y;
  const float safe_bottom = ScreenLayout::safe_rect(view).grow(-6).end().y;
  // The card and its anchor are set by hand and layout_card is called directly. No step runs in
  // between, which could choose another hint.
  h.current = "collect";
  h.anchor = heroine().position - eng::Vec2{0, 400};  // far above the view
  h.layout_card();
  EXPECT_GE(h.panel_rect.position.y, hud_bottom + 5 - 0.5f);
  h.anchor = heroine().position + eng::Vec2{0, 400};  // far below
  h.layout_card();
  // The card's lower edge must stay 72 above the safe area's bottom, itself already drawn in by 6,
  // to leave room for the touch controls. One unit is allowed for rounding.
  EXPECT_LE(h.panel_rect.end().y, safe_bottom - 72 + 1.0f);
  // A card right over her moves 26 units to her side.
  h.anchor = heroine().position + eng::Vec2{0, 60};
  h.layout_card();
  const eng::Renderer& renderer = tree->service<eng::Renderer>();
  const eng::Vec2 actor = renderer.item_to_view_transform(heroine()).xform({0, -48});
  // Her box in view units around a point 48 above her position: 17 to each side, from 3 above that
  // point to 52 below it.
  const eng::Rect2 her{actor - eng::Vec2{17, 3}, {34, 55}};
  EXPECT_FALSE(h.panel_rect.intersects(her)) ;
}

TEST_F(ContextHintsTest, TheIrisCardShowsNearTheIrisEvenOnceLearned) {
  play(0, 1);
  prefs->learned_hints.set("iris", true);
  for (const ForestMechanism& m : game()->data.mechanisms) {
    // Stands her 120 left of the place to stand at the iris, or of the iris itself if it names no
    // such place.
    if (m.kind == "iris") heroine().position = m.stand.value_or(m.pos) - eng::Vec2{120, 0};
  }
  step();
  EXPECT_EQ(hints().current, "iris");
}

TEST_F(ContextHintsTest, TheArenaTeachesTheFightThenTheHealing) {
  play(0, 2);
  auto* finale = dynamic_cast<ForestFinaleWorld*>(game()->forest);
  ASSERT_NE(finale, nullptr);
  heroine().position = {16900, 224};
  step();
  EXPECT_EQ(hints().current, "boss");
  // Written straight into the boss. The one step that follows both marks the fight as learned and
  // moves the card on to healing.
  finale->boss->hits = 3;
  step();
  EXPECT_TRUE(learned("boss")) << "a hit on the core teaches the fight";
  EXPECT_EQ(hints().current, "heal");
}

TEST_F(ContextHintsTest, ARestartTakesAFreshBaseline) {
  play(0, 0);
  // No step follows in this run. If the 5 were carried over as the baseline, the first candy of
  // the new run, a count of 1, would lie below it and teach nothing.
  game()->candy_count = 5;  // candies of the first run
  app->start_level(0, 0);
  frames(2);
  EXPECT_EQ(hints().baseline.candies, 0);
  heroine().bubble_size = 0;
  step();
  // A step with no new candy teaches nothing; the count going from 0 to 1 does.
  EXPECT_FALSE(learned("collect"));
  ++game()->candy_count;
  step();
  EXPECT_TRUE(learned("collect"));
}

// A card in play in German, whose long words the card must wrap.
TEST(ContextHintsCapture, AHintCardInGerman) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  eng::testing::TempDir dir("hint-capture-de");
  eng::OsConfig c;
  c.features = {"pc"};
  c.content_root = menu_test::content_root();
  c.user_root = (dir / "user").string();
  c.args = {"--qa"};
  // The new Os goes in before the application is added, so that the app starts with these features
  // and with its user files in the temporary folder.
  ctx.tree->set_service(std::make_shared<eng::Os>(c));
  AppController* app = menu_test::add_application(*ctx.tree, nullptr, true);
  Prefs& prefs = *Prefs::instance();
  prefs.settings.set("language", "de");
  // Comes after the language is set and before the stage starts, so the card is drawn with the
  // fonts for German.
  prefs.apply_fonts();
  prefs.hint_input_device = "keyboard";
  app->start_level(0, 0);
  for (int i = 0; i < 40; ++i) ctx.tree->step_frame();
  auto* game = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->contextual_hints->current.empty());
  // Checks only that the picture could be written; its look is not compared with anything.
  EXPECT_TRUE(ctx.renderer().save_png(menu_bench::Bench::capture_path("hint_card_de")));
}

}  // namespace
}  // namespace noralune
