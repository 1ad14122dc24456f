#pragma once
// Where menus, the HUD and touch controls go on a view: the safe rectangle (what device
// cut-outs leave free), the design stage rectangle menus are laid out in, and the HUD strip.
// A view is the main view (the tree's root node) or an off-screen Viewport; metadata on it can
// set safe insets for QA and hosted set-ups:
//   qa_safe_insets     [left, top, right, bottom] in physical pixels
//   qa_physical_size   the view's size in physical pixels (default: its window's)
//   desktop_full_bleed true on the desktop window: the HUD keeps 8 units from the edges
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/render/content_scale.hpp"

namespace eng {
class Node;
}

namespace noralune {

// The view a node is shown in, as ScreenLayout reads it: the nearest off-screen Viewport above
// the node, else the tree's root (the window's view). A node outside any tree is its own view,
// which ScreenLayout treats as a plain 480x270 stage.
const eng::Node& view_of(const eng::Node& node);

class ScreenLayout {
 public:
  ScreenLayout() = delete;

  // The design stage: the engine's own default view.
  static constexpr eng::Vec2 DESIGN = eng::DESIGN_STAGE_SIZE;
  static constexpr float HUD_HEIGHT = 32.0f;
  static constexpr float FULL_BLEED_INSET = 8.0f;

  // How a view maps to its pixels.
  struct Geometry {
    eng::Rect2 visible;         // in canvas units
    eng::Transform2D to_pixels;  // canvas units to physical pixels
    eng::Vec2 physical_size;
    bool mobile_safe_area = false;  // the device's safe area applies (mobile builds)
    eng::Rect2 device_safe;        // that area, in canvas units
  };
  static Geometry geometry(const eng::Node& view);

  static eng::Rect2 safe_rect(const eng::Node& view);
  static eng::Rect2 safe_rect(const eng::Node& view, const Geometry& g);
  // The 480x270 stage, never magnified, shrunk to fit the safe rectangle and centred in it.
  static eng::Rect2 design_rect(const eng::Node& view);
  // The 480x32 HUD strip at the top of the safe rectangle, shrunk to fit its width.
  static eng::Rect2 hud_rect(const eng::Node& view);
};

}  // namespace noralune
