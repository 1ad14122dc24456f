#pragma once
// A textured rectangle: the whole texture, a region of it, or one frame of a sheet cut into
// hframes x vframes cells (frame counts row by row). Centred on its position unless `centered`
// is off, shifted by offset, optionally mirrored. Setters ask for a redraw.
#include <memory>

#include "engine/canvas/node2d.hpp"

namespace eng {

class Texture;

class Sprite2D : public Node2D {
 public:
  explicit Sprite2D(std::string name = "Sprite2D") : Node2D(std::move(name)) {}

  void set_texture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_region_enabled(bool enabled);
  bool region_enabled() const { return region_enabled_; }
  void set_region_rect(const Rect2& rect);
  const Rect2& region_rect() const { return region_rect_; }
  void set_hframes(int n);
  void set_vframes(int n);
  int hframes() const { return hframes_; }
  int vframes() const { return vframes_; }
  // Clamped to the sheet.
  void set_frame(int frame);
  int frame() const { return frame_; }
  void set_centered(bool centered);
  bool centered() const { return centered_; }
  void set_offset(Vec2 offset);
  Vec2 offset() const { return offset_; }
  void set_flip_h(bool flip);
  void set_flip_v(bool flip);
  bool flip_h() const { return flip_h_; }
  bool flip_v() const { return flip_v_; }

  // The drawn rectangle in local space, and the texels it shows.
  Rect2 get_rect() const;
  Rect2 source_rect() const;

  void draw(Canvas& canvas) override;

 private:
  std::shared_ptr<Texture> texture_;
  bool region_enabled_ = false;
  Rect2 region_rect_;
  int hframes_ = 1;
  int vframes_ = 1;
  int frame_ = 0;
  bool centered_ = true;
  Vec2 offset_;
  bool flip_h_ = false;
  bool flip_v_ = false;
};

}  // namespace eng
