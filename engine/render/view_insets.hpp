#pragma once
// Margins of a view that the game keeps its HUD out of (a notch, rounded corners, a TV's edge).
// The safe area of a view: its own insets when set, else the device's safe area, else the
// whole view.
#include <optional>

#include "engine/math/rect2.hpp"

namespace eng {

struct ViewInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

inline Rect2 resolve_safe_area(Vec2 view_size, const std::optional<ViewInsets>& insets,
                               const std::optional<Rect2>& device_area) {
  if (insets) {
    return {insets->left, insets->top, view_size.x - insets->left - insets->right,
            view_size.y - insets->top - insets->bottom};
  }
  if (device_area) return device_area->intersection({{}, view_size});
  return {{}, view_size};
}

}  // namespace eng
