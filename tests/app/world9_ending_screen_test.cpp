/*
 * Plays the closing screen that follows the win of the last stage, on a tree stepped by hand so
 * that time passes only when a test advances it. The tests check the timed fade-in and the late
 * Back button, then the texts per language, and finally save captures at chosen moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/stage_screens_fixture.hpp"
#include "engine/input/keys.hpp"
#include "src/app/info_text.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::Dictionary;

class World9EndingScreenTest : public testing::StageScreensTest {
 protected:
  // Chapter and stage count from zero, so 8 and 2 mean stage 9-3. finish() starts it on a fake
  // host and emits its result, which makes the controller switch screens.
  void win_the_last_stage() {
    finish(8, 2, true, Dictionary{{"chapter", 8}, {"stage", 2}, {"score", 9000}});
    ASSERT_EQ(controller->screen, "world9_ending");
  }
  float opacity(const char* name) const { return find<eng::CanvasItem>(name)->modulate.a; }
};

TEST_F(World9EndingScreenTest, TheBackButtonComesOnlyAtTheEndOfTheSequence) {
  win_the_last_stage();
  eng::Button* back = button("World9EndingBack");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->visible);
  EXPECT_TRUE(back->disabled());
  EXPECT_EQ(find<eng::CanvasItem>("Backdrop")->modulate, Color(0.55f, 0.45f, 0.7f));
  EXPECT_EQ(opacity("Heroine"), 0.0f);
  EXPECT_EQ(opacity("World9Thanks"), 0.0f);
  EXPECT_EQ(opacity("World9ClosingLine"), 1.0f);

  tree->step_frame();
  EXPECT_EQ(focused(), "");  // the screen asks for no focus
  key(eng::Key::ENTER);
  // Tries both ways in, the key and a direct press, while the button is disabled. Neither may
  // leave the screen.
  back->press();
  // At 60 frames a second this is 258 frames, plus one from the step above and one from key(): 260
  // frames, or about 4.33 s. The 18 frames added later reach about 4.63 s, so the two checks lie
  // on either side of 4.5 s.
  seconds(4.3);
  EXPECT_EQ(controller->screen, "world9_ending");  // nothing to press yet
  EXPECT_FALSE(back->visible);
  EXPECT_EQ(opacity("Heroine"), 1.0f);
  EXPECT_GT(opacity("World9Thanks"), 0.5f);

  seconds(0.3);  // past 4.5 s
  EXPECT_TRUE(back->visible);
  EXPECT_FALSE(back->disabled());
  EXPECT_EQ(focused(), "World9EndingBack");
  EXPECT_EQ(find<eng::CanvasItem>("Backdrop")->modulate, Color(1, 1, 1));
  EXPECT_EQ(opacity("World9Thanks"), 1.0f);
  key(eng::Key::ENTER);
  EXPECT_EQ(controller->screen, "start");
}

TEST_F(World9EndingScreenTest, TurkishOnlyForTurkishAndEveryLineFitsItsBox) {
  struct Shown {
    std::string closing, thanks;
  };
  auto shown_in = [&](const char* language) {
    prefs->settings.set("language", language);
    controller->show_screen("world9_ending");
    auto* closing = find<InfoText>("World9ClosingLine");
    auto* thanks = find<InfoText>("World9Thanks");
    EXPECT_LE(closing->lines().size(), 2u) << language;  // 55 units hold two lines of 19
    EXPECT_EQ(thanks->lines().size(), 1u) << language;   // 36 units hold one
    EXPECT_EQ(button("World9EndingBack")->text(), prefs->text("back")) << language;
    // Returns copies of the texts, as the widgets belong to a screen that the next call replaces.
    return Shown{closing->text(), thanks->text()};
  };
  Shown en = shown_in("en");
  Shown tr = shown_in("tr");
  Shown de = shown_in("de");
  EXPECT_NE(en.closing, tr.closing);
  EXPECT_NE(en.thanks, tr.thanks);
  // German has no closing text of its own and must get the English one, although its Back caption
  // still comes from the German prefs.
  EXPECT_EQ(de.closing, en.closing);
  EXPECT_EQ(de.thanks, en.thanks);
}

// The language is set before finish(), because that call brings up the screen with its texts. An
// `after` of 5 lies beyond the 4.5 s sequence and shows the finished picture; 0.1 catches it near
// its start.
void capture_closing(const char* name, const char* language, double after) {
  testing::save_capture(name, [&](testing::StageScreensWorld& w) {
    w.prefs->settings.set("language", language);
    w.finish(8, 2, true, {});
    w.seconds(after);
  });
}

// One capture per test: each GL context loads and unloads the GL driver, and the leak checker
// cannot walk the thread data a driver loaded a second time leaves behind.
TEST(World9EndingScreenCapture, AtTheStart) { capture_closing("world9_ending_start", "en", 0.1); }
TEST(World9EndingScreenCapture, AtTheEnd) { capture_closing("world9_ending", "en", 5); }
TEST(World9EndingScreenCapture, AtTheEndInTurkish) { capture_closing("world9_ending_tr", "tr", 5); }

}  // namespace
}  // namespace noralune
