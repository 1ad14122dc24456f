#include "src/app/desktop_display.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"

namespace noralune {
namespace {

TEST(DesktopDisplay, ScalesDesktopBuildsExceptInPlainQaRuns) {
  // A run from the editor ("editor") keeps the whole-factor scale; only fullscreen stays off.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> features;
    bool active;
  };
  const Case cases[] = {
      {{}, {"pc"}, true},
      {{"--qa"}, {"pc"}, false},
      {{"--qa", "--desktop-layout-qa"}, {"pc"}, true},
      {{}, {"mobile"}, false},
      {{}, {"pc", "editor"}, true},
      {{}, {"mobile", "editor"}, false},
  };
  for (const Case& c : cases) {
    eng::OsConfig config;
    config.args = c.args;
    config.features = c.features;
    eng::SceneTree tree;
    tree.set_service(std::make_shared<eng::Os>(config));
    auto* d = tree.root()->create_child<DesktopDisplay>();
    EXPECT_EQ(d->active(), c.active) << c.args.size() << " " << c.features.back();
    EXPECT_EQ(tree.root()->get_meta("desktop_full_bleed", false).to_bool(), c.active);
    bool whole = tree.service<eng::Display>().content_scale_mode() == eng::ContentScaleMode::WholeFactorExpand;
    EXPECT_EQ(whole, c.active);
    EXPECT_FALSE(d->fullscreen());  // headless and windowless: never fullscreen
    EXPECT_EQ(DesktopDisplay::instance(), d);
  }
}

TEST(DesktopDisplay, ASceneWithItsOwnScalingTakesItOverAndGivesItBack) {
  eng::OsConfig config;
  config.features = {"pc"};
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(config));
  auto* d = tree.root()->create_child<DesktopDisplay>();
  eng::Display& display = tree.service<eng::Display>();
  ASSERT_TRUE(d->resize_attached());

  // The scene hands the scale over and sets its own: a size change leaves the scene's mode alone.
  d->detach_resize();
  d->detach_resize();
  EXPECT_FALSE(d->resize_attached());
  display.set_content_scale_mode(eng::ContentScaleMode::Expand);
  display.size_changed.emit({1280, 720});
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::Expand);

  // The scene leaves: the whole-factor scale is back at once and follows the window again.
  d->attach_resize();
  EXPECT_TRUE(d->resize_attached());
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::WholeFactorExpand);
  display.set_content_scale_mode(eng::ContentScaleMode::Expand);
  display.size_changed.emit({1280, 720});
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::WholeFactorExpand);
  d->attach_resize();  // attaching again connects nothing twice
  EXPECT_TRUE(d->resize_attached());

  // An inactive display (a touch edition) has nothing to attach.
  eng::SceneTree touch;
  eng::OsConfig mobile;
  mobile.features = {"mobile"};
  touch.set_service(std::make_shared<eng::Os>(mobile));
  auto* idle = touch.root()->create_child<DesktopDisplay>();
  idle->attach_resize();
  EXPECT_FALSE(idle->resize_attached());
  EXPECT_NE(touch.service<eng::Display>().content_scale_mode(), eng::ContentScaleMode::WholeFactorExpand);
}

}  // namespace
}  // namespace noralune
