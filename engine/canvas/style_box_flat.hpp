#pragma once
// A flat panel look: fill, a border with its own width per side, rounded corners and a soft
// drop shadow. A plain value: a button keeps one per state and hands it to
// Canvas::draw_style_box with the rect to fill.
#include <array>

#include "engine/math/color.hpp"
#include "engine/math/side.hpp"
#include "engine/math/rect2.hpp"

namespace eng {


struct StyleBoxFlat {
  Color bg_color{0.6f, 0.6f, 0.6f, 1.0f};
  bool draw_center = true;
  std::array<float, 4> border_width{0, 0, 0, 0};  // by Side
  Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
  std::array<float, 4> corner_radius{0, 0, 0, 0};  // by Corner
  int corner_detail = 8;                            // segments per rounded corner
  Color shadow_color{0, 0, 0, 0.6f};
  float shadow_size = 0.0f;
  Vec2 shadow_offset;
  // Space kept free inside the border for content (a label's text), by Side.
  std::array<float, 4> content_margin{0, 0, 0, 0};
  // How far the drawn box reaches beyond the rect it is drawn for (a focus ring around a button).
  std::array<float, 4> expand_margin{0, 0, 0, 0};

  void set_border_width_all(float w) { border_width = {w, w, w, w}; }
  void set_corner_radius_all(float r) { corner_radius = {r, r, r, r}; }
  void set_content_margin_all(float m) { content_margin = {m, m, m, m}; }
  void set_expand_margin_all(float m) { expand_margin = {m, m, m, m}; }
  // The rect actually covered when drawn for `rect`.
  Rect2 drawn_rect(const Rect2& rect) const {
    return {rect.position - Vec2{expand_margin[SIDE_LEFT], expand_margin[SIDE_TOP]},
            rect.size + Vec2{expand_margin[SIDE_LEFT] + expand_margin[SIDE_RIGHT], expand_margin[SIDE_TOP] + expand_margin[SIDE_BOTTOM]}};
  }

  // Border plus content margin on each axis: the smallest size that shows the box whole.
  Vec2 minimum_size() const {
    return {border_width[SIDE_LEFT] + border_width[SIDE_RIGHT] + content_margin[SIDE_LEFT] + content_margin[SIDE_RIGHT],
            border_width[SIDE_TOP] + border_width[SIDE_BOTTOM] + content_margin[SIDE_TOP] + content_margin[SIDE_BOTTOM]};
  }
  // The part of `rect` left for content.
  Rect2 content_rect(const Rect2& rect) const {
    float l = border_width[SIDE_LEFT] + content_margin[SIDE_LEFT];
    float t = border_width[SIDE_TOP] + content_margin[SIDE_TOP];
    Vec2 min = minimum_size();
    return {rect.position + Vec2{l, t}, Vec2{rect.size.x - min.x, rect.size.y - min.y}};
  }
};

}  // namespace eng
