/*
 * Works out, for one view, where the menu stage and the HUD strip may go. geometry() gathers the
 * view's size, pixel mapping and device data, safe_rect() cuts that down to the usable area, and
 * design_rect() and hud_rect() fit their boxes into the result. Nothing is cached here, so each
 * call reads the view and its metadata afresh.
 */
#include "src/app/screen_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;

const eng::Node& view_of(const eng::Node& node) {
  for (const eng::Node* n = node.get_parent(); n; n = n->get_parent()) {
    if (dynamic_cast<const eng::Viewport*>(n)) return *n;
  }
  const eng::SceneTree* tree = node.get_tree();
  return tree ? *tree->root() : node;
}

// A Viewport reports its own size for both canvas and pixels and never takes the device's safe
// area. Without a tree or a renderer the plain design stage stands in.
ScreenLayout::Geometry ScreenLayout::geometry(const eng::Node& view) {
  Geometry g;
  if (const auto* vp = dynamic_cast<const eng::Viewport*>(&view)) {
    g.visible = {{}, vp->size()};
    g.physical_size = vp->size();
    return g;
  }
  eng::SceneTree* tree = view.get_tree();
  eng::Renderer* renderer = tree ? tree->find_service<eng::Renderer>() : nullptr;
  if (!renderer) {
    g.visible = {{}, DESIGN};
    g.physical_size = DESIGN;
    return g;
  }
  const eng::ContentScale& cs = renderer->content_scale();
  g.visible = {{}, cs.view_size};
  g.to_pixels = cs.transform();
  g.physical_size = cs.window_size;
  g.mobile_safe_area = tree->os().has_feature("mobile");
  g.device_safe = renderer->safe_area();
  return g;
}

Rect2 ScreenLayout::safe_rect(const eng::Node& view) { return safe_rect(view, geometry(view)); }

// QA insets win over the device area, and insets that leave no area fall back to the whole visible
// rectangle. With insets 100, 0, 100, 0 on 2400x1080 pixels and a plain 4x mapping, 2200x1080
// pixels from x 100 become 550x270 canvas units from x 25.
Rect2 ScreenLayout::safe_rect(const eng::Node& view, const Geometry& g) {
  Rect2 pixels;
  eng::Variant insets = view.get_meta("qa_safe_insets");
  if (insets.is_array() && insets.as_array().size() == 4) {
    eng::Array in = insets.as_array();
    Vec2 p = view.get_meta("qa_physical_size").to_vec2(g.physical_size);
    float l = static_cast<float>(in[0].to_real()), t = static_cast<float>(in[1].to_real());
    float r = static_cast<float>(in[2].to_real()), b = static_cast<float>(in[3].to_real());
    pixels = {l, t, p.x - l - r, p.y - t - b};
  } else if (g.mobile_safe_area) {
    return g.device_safe.has_area() ? g.device_safe.intersection(g.visible) : g.visible;
  } else {
    return g.visible;
  }
  if (!pixels.has_area()) return g.visible;
  Rect2 canvas = g.to_pixels.affine_inverse().xform_rect(pixels);
  Rect2 cut = canvas.intersection(g.visible);
  return cut.has_area() ? cut : g.visible;
}

// A 400x270 safe area gives a scale of 400/480, so the stage is 400x225 with 22.5 units free above
// and below.
Rect2 ScreenLayout::design_rect(const eng::Node& view) {
  Rect2 s = safe_rect(view);
  float scale = std::min({1.0f, s.size.x / DESIGN.x, s.size.y / DESIGN.y});
  Vec2 size = DESIGN * scale;
  return {s.center() - size / 2, size};
}

// Only the width decides the scale. With full bleed on a 640x360 view, the safe area shrinks to
// 624x344 and the strip starts at (80, 8).
Rect2 ScreenLayout::hud_rect(const eng::Node& view) {
  Rect2 s = safe_rect(view);
  bool full_bleed = view.get_meta("desktop_full_bleed", false).to_bool();
  if (full_bleed) s = s.grow(-FULL_BLEED_INSET);
  float scale = std::min(1.0f, s.size.x / DESIGN.x);
  Vec2 origin{s.center().x - DESIGN.x * scale / 2, s.position.y};
  if (full_bleed) origin = origin.floor();
  return {origin, Vec2{DESIGN.x, HUD_HEIGHT} * scale};
}

}  // namespace noralune
