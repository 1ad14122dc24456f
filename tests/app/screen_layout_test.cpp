/*
 * Checks how the design stage, the safe area and the strip at the top are placed for various
 * window sizes and insets. Each test gives the renderer a content scale first, because the view
 * size and the conversion of insets from physical pixels both follow from it. Metadata on the view
 * then switches insets and full bleed on or off.
 */
#include "src/app/screen_layout.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"

namespace noralune {
namespace {

using eng::Rect2;

TEST(ScreenLayout, WholeFactorsShowMoreCanvasAroundTheDesignStage) {
  struct Case {
    eng::Vec2 window;
    float factor;
    eng::Vec2 view;
    eng::Vec2 stage_at;
  };
  // The factor is the largest whole number at which 480 by 270 fits: 1280 by 800 allows 2.67 and
  // 2.96, so it is 2. The view is then 640 by 400, and the stage is centred at (640 - 480) / 2 =
  // 80 and (400 - 270) / 2 = 65.
  const Case cases[] = {
      {{1920, 1080}, 4, {480, 270}, {0, 0}},
      {{2560, 1440}, 5, {512, 288}, {16, 9}},
      {{1280, 800}, 2, {640, 400}, {80, 65}},
      {{720, 405}, 1, {720, 405}, {120, 67.5f}},
  };
  for (const Case& c : cases) {
    eng::SceneTree tree;
    tree.service<eng::Renderer>().set_content_scale(eng::ContentScale::compute(c.window, eng::ContentScaleMode::WholeFactorExpand));
    EXPECT_EQ(tree.service<eng::Renderer>().content_scale().scale, c.factor) << c.window.x;
    EXPECT_EQ(tree.service<eng::Renderer>().view_size(), c.view) << c.window.x;
    Rect2 design = ScreenLayout::design_rect(*tree.root());
    EXPECT_EQ(design.position, c.stage_at) << c.window.x;
  }
}

TEST(ScreenLayout, SafeInsetsHudStripAndFullBleed) {
  eng::SceneTree tree;
  tree.service<eng::Renderer>().set_content_scale(eng::ContentScale::compute({1920, 1080}, eng::ContentScaleMode::WholeFactorExpand));
  eng::Node& view = *tree.root();
  EXPECT_EQ(ScreenLayout::safe_rect(view), (Rect2{0, 0, 480, 270}));
  view.set_meta("qa_safe_insets", eng::Array{80, 40, 0, 0});  // physical pixels: 20 and 10 units
  EXPECT_EQ(ScreenLayout::safe_rect(view), (Rect2{20, 10, 460, 260}));
  Rect2 design = ScreenLayout::design_rect(view);
  // The width is the tighter side: 460 / 480 is less than 260 / 270. The centre lies at 20 + 230 =
  // 250.
  EXPECT_NEAR(design.size.x, 460, 0.01);  // shrunk to fit, centred in the safe rectangle
  EXPECT_NEAR(design.center().x, 250, 0.01);
  // At factor 4 these take 250 units from each side, more than the 480 there are.
  view.set_meta("qa_safe_insets", eng::Array{1000, 0, 1000, 0});  // no area left: the whole view
  EXPECT_EQ(ScreenLayout::safe_rect(view), (Rect2{0, 0, 480, 270}));

  view.remove_meta("qa_safe_insets");
  view.set_meta("desktop_full_bleed", true);
  Rect2 hud = ScreenLayout::hud_rect(view);
  EXPECT_EQ(hud.position, (eng::Vec2{8, 8}));
  // A margin of 8 on both sides leaves 464 of 480, and the height of 32 shrinks by the same ratio.
  EXPECT_NEAR(hud.size.x, 464, 0.01);
  EXPECT_NEAR(hud.size.y, 32 * 464.0 / 480.0, 0.01);

  // An off-screen view uses its own size.
  auto* vp = tree.root()->create_child<eng::Viewport>("Board", 640, 360);
  // The strip keeps its full 480 and is centred, (640 - 480) / 2 = 80; the full-bleed mark is on
  // the root, not on this view.
  EXPECT_EQ(ScreenLayout::hud_rect(*vp), (Rect2{80, 0, 480, 32}));
}

}  // namespace
}  // namespace noralune
