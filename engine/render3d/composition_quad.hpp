#pragma once
// A flat picture that an XR compositor places in the room beside the rendered eye views: a
// texture (usually an off-screen view's) on a rectangle of `size` metres centred on the
// transform's origin, facing its +Z. Layers with a negative sort order are composed behind the
// eye views, the others over them, lower orders first. Where no compositor does it natively the
// 3D renderer draws the visible ones itself, the same way (without depth).
#include <memory>

#include "engine/math/transform3d.hpp"
#include "engine/math/vec2.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

struct CompositionQuad {
  std::shared_ptr<Texture> texture;
  Transform3D transform;
  Vec2 size{1, 1};
  int sort_order = 0;
  bool alpha_blend = true;
  TextureFilter filter = TextureFilter::Linear;
  bool visible = true;
};

}  // namespace eng
