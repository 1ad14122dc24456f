/*
 * Checks which source decides the safe area of the main view and of a viewport with its own
 * insets.
 */
#include "engine/render/view_insets.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"

namespace eng {
namespace {

TEST(SafeArea, ViewInsetsWinOverTheDeviceAreaWhichWinsOverTheWholeView) {
  SceneTree tree;
  Renderer& r = tree.service<Renderer>();
  EXPECT_EQ(r.safe_area(), (Rect2{0, 0, 480, 270}));
  r.set_device_safe_area(Rect2{20, 0, 440, 270});
  EXPECT_EQ(r.safe_area(), (Rect2{20, 0, 440, 270}));
  r.safe_area_insets = ViewInsets{.left = 8, .top = 4, .right = 8, .bottom = 12};
  // The insets are taken from the full 480x270, not from the device area: 480 - 8 - 8 = 464 and
  // 270 - 4 - 12 = 254.
  EXPECT_EQ(r.safe_area(), (Rect2{8, 4, 464, 254}));

  auto* vp = tree.root()->create_child<Viewport>("preview", 200, 100);
  EXPECT_EQ(vp->safe_area(), (Rect2{0, 0, 200, 100}));
  vp->safe_area_insets = ViewInsets{.top = 10};
  EXPECT_EQ(vp->safe_area(), (Rect2{0, 10, 200, 90}));
}

}  // namespace
}  // namespace eng
