#include "src/app/desktop_display.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"

namespace noralune {
namespace {

TEST(DesktopDisplay, ScalesDesktopBuildsExceptInPlainQaRuns) {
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
      {{}, {"pc", "editor"}, false},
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

}  // namespace
}  // namespace noralune
