/*
 * Checks the how-to-play screen in its touch and desktop editions, from the texts it shows to the
 * screens its buttons open. Each test builds a Bench for one edition, sets the controller state it
 * needs, calls show("how") and then finds widgets by name. Translated texts are compared with what
 * prefs->text returns for the same key, so no wording is fixed here. The last test renders both
 * editions off screen and saves them as images.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/panel.hpp"
#include "menu_test_bench.hpp"
#include "src/app/screen_factory.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using menu_bench::Bench;
using menu_bench::CREAM_FACE;
using menu_bench::face_of;
using menu_bench::MINT;


TEST(HowScreen, TouchEditionTeachesTheFourMovesAndStartsOnBack) {
  Bench b("how-touch", false);
  b.show("how");
  EXPECT_EQ(b.focused(), "HowBack");
  EXPECT_EQ(b.find("Help_keyboard"), nullptr) << "tabs are the desktop edition's";
  // The hints are looked for by text among the direct children of Stage, so a hint label moved
  // into a nested container would no longer be found.
  for (const char* hint : {"move_hint", "jump_hint", "inflate_hint", "trap_hint"}) {
    bool shown = false;
    for (const auto& child : b.find<eng::Control>("Stage")->children()) {
      auto* label = dynamic_cast<eng::Label*>(child.get());
      shown = shown || (label && label->text() == b.prefs->text(hint));
    }
    EXPECT_TRUE(shown) << hint;
  }
  EXPECT_EQ(b.button("HowMechanics")->text(), b.prefs->text("mechanics"));
}

TEST(HowScreen, FooterButtonsLeadOn) {
  struct Case {
    bool desktop;
    const char* button;
    const char* screen;
  };
  const Case cases[] = {{false, "HowBack", "start"}, {false, "HowMechanics", "guide"}, {true, "HowBack", "start"}, {true, "HowMechanics", "guide"}};
  for (const Case& c : cases) {
    Bench b("how-footer", c.desktop);
    b.show("how");
    b.press(c.button);
    EXPECT_EQ(b.app->screen, c.screen) << c.button << (c.desktop ? " desktop" : " touch");
  }
}

TEST(HowScreen, DesktopShowsTheBindingsOfTheTabOrOfAConnectedPad) {
  struct Case {
    const char* help_input;
    bool pad;
    bool gamepad;
  };
  // An explicit help_input wins over the hardware: "keyboard" with a pad connected still shows
  // keys, and "gamepad" without one shows pad buttons. Only the empty choice follows the pad.
  const Case cases[] = {{"", false, false}, {"", true, true}, {"keyboard", true, false}, {"gamepad", false, true}};
  for (const Case& c : cases) {
    Bench b("how-desktop", true);
    // The pad and the chosen tab are set before show, so the screen is built with both already in
    // place.
    if (c.pad) b.connect_pad("Xbox Controller");
    b.app->help_input = c.help_input;
    b.show("how");
    SCOPED_TRACE(std::string(c.help_input) + (c.pad ? " with a pad" : " without a pad"));
    EXPECT_EQ(b.find<eng::Label>("HelpBinding_move")->text(), c.gamepad ? "LS / D-pad" : "A / D");
    EXPECT_EQ(b.find<eng::Label>("HelpBinding_jump")->text(), c.gamepad ? "A" : b.prefs->text("help_space"));
    EXPECT_EQ(b.find<eng::Label>("HelpBinding_trap")->text(), c.gamepad ? "X" : "J");
    EXPECT_EQ(b.find<eng::Label>("HelpHint_move")->text(), b.prefs->text(c.gamepad ? "help_move_pad" : "help_move_keys"));
    EXPECT_EQ(face_of(b.button("Help_gamepad")), c.gamepad ? MINT : CREAM_FACE);
    EXPECT_EQ(face_of(b.button("Help_keyboard")), c.gamepad ? CREAM_FACE : MINT);
    // The focus starts on the keyboard tab in all four cases, even when the gamepad bindings are
    // the ones showing.
    EXPECT_EQ(b.focused(), "Help_keyboard");
    for (const char* art : {"DesktopArt_move", "DesktopArt_jump", "DesktopArt_inflate", "DesktopArt_trap"}) EXPECT_NE(b.find(art), nullptr) << art;
  }
}

TEST(HowScreen, ATabSwitchesTheBindingsAndKeepsTheFocus) {
  Bench b("how-tab", true);
  b.show("how");
  b.press("Help_gamepad");
  EXPECT_EQ(b.app->help_input, "gamepad");
  EXPECT_EQ(b.focused(), "Help_gamepad");
  // The label is looked up again after the press instead of being kept from before, so the check
  // holds even if the switch rebuilds the widgets.
  EXPECT_EQ(b.find<eng::Label>("HelpBinding_move")->text(), "LS / D-pad");
  b.press("Help_keyboard");
  EXPECT_EQ(b.app->help_input, "keyboard");
  EXPECT_EQ(b.focused(), "Help_keyboard");
}

TEST(HowScreen, Captures) {
  for (bool desktop : {true, false}) {
    eng::testing::GlTestContext ctx(480, 270);
    // GTEST_FAIL returns from the test body, so without a context the remaining edition is not
    // tried either.
    if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
    Bench b("how-capture", desktop, ctx.tree.get());
    b.show("how");
    b.frame();
    EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path(desktop ? "how" : "how_touch")));
  }
}

}  // namespace
}  // namespace noralune
