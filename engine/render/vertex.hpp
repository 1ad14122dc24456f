#pragma once
// The painters' vertex: target pixels, texture coordinates, premultiplied RGBA8 colour, and the
// batch's texture slot that samples it.
#include <cstdint>

namespace eng {

struct Vertex {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
  float slot;
};

}  // namespace eng
