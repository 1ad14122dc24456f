#pragma once
// A picture in a box: stretched to fill it, kept at its size, or fitted with its aspect kept
// (whole inside the box, or covering it and cut where it overflows). An optional region draws
// only that part of the texture.
#include <memory>
#include <optional>

#include "engine/ui/control.hpp"

namespace eng {

class Texture;

class TextureRect : public Control {
 public:
  enum class Stretch : uint8_t { Scale, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

  explicit TextureRect(std::string name = "TextureRect");

  std::shared_ptr<Texture> texture;
  Stretch stretch_mode = Stretch::Scale;
  std::optional<Rect2> region;
  bool flip_h = false;
  bool flip_v = false;

  // The part of the texture drawn and where it lands, in local space.
  void draw_rects(Rect2& src, Rect2& dst) const;
  void draw(Canvas& canvas) override;
};

}  // namespace eng
