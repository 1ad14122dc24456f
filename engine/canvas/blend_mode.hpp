#pragma once
namespace eng {

// How an item's pixels combine with what is under them (premultiplied alpha either way).
enum class BlendMode : unsigned char {
  Mix,  // ordinary alpha blending
  Add,  // light: adds colour times alpha
};

}  // namespace eng
