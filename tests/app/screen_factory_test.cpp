/*
 * Builds interface pieces with a ScreenFactory on the empty skeleton of a real AppController and
 * checks their sizes, states and behaviour. The fixture creates the services, then Prefs, then the
 * controller, and finally points the factory at the skeleton's base and stage. Whatever the
 * factory makes lands in that stage, where the tests find it by node name. Showing a screen again
 * builds a new skeleton, so the factory's two pointers have to be fetched anew.
 */
#include "src/app/screen_factory.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/command_list.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/panel.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

// The tree owns every node; prefs, app and the pointers in f only borrow them and are valid as
// long as their nodes stay in the tree.
class ScreenFactoryTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::OsConfig c;
    c.features = {"pc"};
    c.content_root = std::getenv("NORALUNE_CONTENT");
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    prefs = tree.root()->create_child<Prefs>();
    auto made = std::make_unique<AppController>();
    // The mark is set before the controller joins the tree, so it is already there for any code
    // that runs on entering.
    made->set_meta("direct_test", true);
    app = tree.root()->add_child(std::move(made));
    f.app = app;
    app->show_screen("none");  // a bare skeleton to build into
    f.base = dynamic_cast<eng::Control*>(app->ui->get_child(0));
    f.stage = dynamic_cast<eng::Control*>(f.base->find_child("Stage"));
  }
  eng::testing::TempDir dir{"factory"};
  eng::SceneTree tree;
  Prefs* prefs = nullptr;
  AppController* app = nullptr;
  ScreenFactory f;
};

TEST_F(ScreenFactoryTest, TheSkeletonHasItsNodesInOrder) {
  ASSERT_NE(f.stage, nullptr);
  EXPECT_TRUE(f.base->get_meta("design_screen").to_bool());
  EXPECT_EQ(f.base->get_child(0)->name(), "Fill");
  EXPECT_EQ(f.base->get_child(1)->name(), "Background");
  EXPECT_EQ(f.stage->size(), (eng::Vec2{480, 270}));
  // Several screens share one picture, so the name of a background can differ from the name of its
  // screen.
  EXPECT_EQ(ScreenFactory::background_of("guide"), "howto");
  EXPECT_EQ(ScreenFactory::background_of("city_shop"), "pause");
  EXPECT_EQ(ScreenFactory::background_of("world9_ending"), "complete");
}

TEST_F(ScreenFactoryTest, FitShrinksToTheBoxButNotBelowSeven) {
  // Without a face the measured widths below would mean nothing, so the test stops here.
  ASSERT_GT(prefs->font->face_count(), 0u) << "the UI font is packaged";
  // The boxes are derived from the measured width, so the test does not depend on the font's exact
  // metrics.
  float wide = prefs->font->string_width("Leaderboard", 14);
  EXPECT_EQ(f.fit("Leaderboard", wide + 1, 40, 14), 14);
  EXPECT_LT(f.fit("Leaderboard", wide / 2, 40, 14), 14);
  // No size fits a box one unit wide, so this reaches the lower bound of 7; the caption may then
  // be wider than its box.
  EXPECT_EQ(f.fit("Leaderboard", 1, 40, 14), 7);
  EXPECT_EQ(f.fit("", 100, 100, 12), 12);  // an empty caption keeps its size when the line fits
}

TEST_F(ScreenFactoryTest, WrappedLabelsStayOnOneLineWhenThatFitsAtNineOrMore) {
  // Wrapping is asked for, but the words fit on one line of the 200 units, so the label is left
  // unwrapped.
  eng::Label* one = f.text({0, 0, 200, 40}, "Short words", 12, ScreenFactory::PLUM, eng::HAlign::Center, true);
  EXPECT_FALSE(one->autowrap());
  eng::Label* broken = f.text({0, 0, 200, 40}, "Two\nlines", 12, ScreenFactory::PLUM, eng::HAlign::Center, true);
  EXPECT_TRUE(broken->autowrap());  // a line break is always sized by its wrapped height
  eng::Label* outlined = f.text({10, 0, 100, 20}, "Title", 12, ScreenFactory::CREAM, eng::HAlign::Center, false, ScreenFactory::PLUM);
  // The rectangle starts at 10, and the outlined label is moved in by 3 more.
  EXPECT_EQ(outlined->position().x, 13);  // the margin grows with an outline
  EXPECT_EQ(outlined->get_theme_constant("outline_size"), 4);
}

TEST_F(ScreenFactoryTest, ButtonsStandOnTheirFaceAndActAtTheEndOfTheFrame) {
  int runs = 0;
  eng::Button* b = f.btn({20, 20, 100, 30}, "Play", [&] { ++runs; });
  // The visible face is a node of its own beside the button, so the tint checks below look at the
  // face and not at b.
  eng::Control* face = ScreenFactory::frame_of(b);
  ASSERT_NE(face, nullptr);
  if (auto* patch = dynamic_cast<eng::NinePatchRect*>(face)) {
    // the packaged face: a nine-patch drawn at NS that covers the rectangle exactly
    EXPECT_EQ(patch->scale, eng::Vec2(ScreenFactory::NS, ScreenFactory::NS));
    EXPECT_EQ(patch->position(), eng::Vec2(20, 20));
    // The node's own size is in unscaled units: it is the rectangle divided by NS, so multiplying
    // by NS gives back 100 by 30.
    EXPECT_NEAR(patch->size().x * ScreenFactory::NS, 100, 1e-3);
    EXPECT_NEAR(patch->size().y * ScreenFactory::NS, 30, 1e-3);
  } else {
    EXPECT_NE(dynamic_cast<eng::Panel*>(face), nullptr);  // no art: a drawn panel
    EXPECT_EQ(face->get_rect(), (eng::Rect2{20, 20, 100, 30}));
  }
  // A kind without art is always a drawn panel over the rectangle.
  eng::Control* drawn = f.frame("no_such_face", {20, 20, 100, 30});
  EXPECT_NE(dynamic_cast<eng::Panel*>(drawn), nullptr);
  EXPECT_EQ(drawn->get_rect(), (eng::Rect2{20, 20, 100, 30}));
  EXPECT_NE(b->find_child("SelectionMarks"), nullptr);  // the desktop edition marks the focus
  b->press();
  // The action is put off to the end of the frame, so the press itself must not have run it yet.
  EXPECT_EQ(runs, 0);
  tree.flush_end_of_frame();
  EXPECT_EQ(runs, 1);
  // The signals are emitted by hand, which tests the tint apart from the deferred action.
  b->button_down.emit();
  EXPECT_EQ(face->modulate, (eng::Color{0.86f, 0.82f, 0.86f}));
  b->button_up.emit();
  EXPECT_EQ(face->modulate, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(ScreenFactory::ink_of("button_plum"), ScreenFactory::CREAM);
}

TEST_F(ScreenFactoryTest, WorldSelectorArrowsStopAtTheEnds) {
  struct Case {
    int selected;
    bool common;
    const char* prefix;
    bool prev_disabled;
    bool next_disabled;
  };
  // Worlds run from 0 to 8, and -1 is the common page. Where that page exists, world 0 still has
  // something before it, so its back arrow stays enabled; without it, world 0 is the first.
  const Case cases[] = {
      {0, false, "World", true, false},
      {8, false, "World", false, true},
      {-1, true, "Guide", true, false},
      {0, true, "Guide", false, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh skeleton, so the lookups by name cannot find the selector of
    // the case before.
    app->show_screen("none");
    f.base = dynamic_cast<eng::Control*>(app->ui->get_child(0));
    f.stage = dynamic_cast<eng::Control*>(f.base->find_child("Stage"));
    f.world_selector({.selected = c.selected, .choose = [](int) {}, .y = 30, .prefix = c.prefix, .common = c.common});
    auto* prev = dynamic_cast<eng::Button*>(f.stage->find_child(std::string(c.prefix) + "Prev"));
    auto* next = dynamic_cast<eng::Button*>(f.stage->find_child(std::string(c.prefix) + "Next"));
    ASSERT_TRUE(prev && next);
    EXPECT_EQ(prev->disabled(), c.prev_disabled) << c.prefix << c.selected;
    EXPECT_EQ(next->disabled(), c.next_disabled) << c.prefix << c.selected;
    if (std::string(c.prefix) == "World" && c.prev_disabled) {
      // At its end the chapters arrow disappears, while the guide's stays in place and is only
      // faded.
      EXPECT_FALSE(prev->visible);  // hidden on the chapters screen
    }
    if (std::string(c.prefix) == "Guide" && c.prev_disabled) {
      EXPECT_FLOAT_EQ(prev->modulate.a, 0.4f);
    }
    EXPECT_NE(f.stage->find_child(std::string(c.prefix) + "_9"), nullptr);
    EXPECT_EQ(f.stage->find_child(std::string(c.prefix) + "_Common") != nullptr, c.common);
  }
}

TEST_F(ScreenFactoryTest, ASecondToastReplacesTheFirstAtOnce) {
  f.toast("stage_locked");
  f.toast("timer_out");
  // Counted with no frame or flush after the second call, so a first toast that was merely queued
  // for removal would still be found.
  int toasts = 0;
  for (const auto& c : f.stage->children()) toasts += c->name() == "StoreToast";
  EXPECT_EQ(toasts, 1);
  auto* label = dynamic_cast<eng::Label*>(f.stage->find_child("StoreToast"));
  ASSERT_NE(label, nullptr);
  // The argument is a text key; the label shows its translation.
  EXPECT_EQ(label->text(), prefs->text("timer_out"));
  EXPECT_EQ(label->z_index, 20);
}

}  // namespace
}  // namespace noralune
