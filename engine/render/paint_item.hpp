#pragma once
// One canvas item as the renderer hands it to a painter: its kept commands and the state they are
// painted under, all resolved to the target's pixels.
#include "engine/canvas/blend_mode.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class CanvasItem;
class ShaderMaterial;
struct CommandList;

struct PaintItem {
  const CanvasItem* item = nullptr;
  const CommandList* commands = nullptr;
  Transform2D transform;  // the item's local space to target pixels
  Color modulate{1, 1, 1, 1};
  int layer = 0;
  int z = 0;
  bool clipped = false;
  Rect2 clip;  // target pixels, when clipped
  const ShaderMaterial* material = nullptr;
  BlendMode blend = BlendMode::Mix;
};

}  // namespace eng
