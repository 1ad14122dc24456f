#pragma once
// A part of a texture (an atlas cell, a cut from a concept sheet), in the texture's pixels.
#include <memory>

#include "engine/math/rect2.hpp"

namespace eng {
class Texture;
}

namespace noralune {

struct TextureRegion {
  std::shared_ptr<eng::Texture> texture;  // nullptr when the image could not be loaded
  eng::Rect2 region;

  bool valid() const { return texture != nullptr; }
};

}  // namespace noralune
