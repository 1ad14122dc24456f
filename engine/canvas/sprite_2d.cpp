/*
 * Draws one textured rectangle whose source and destination are both derived when asked for.
 * source_rect() picks the texels from the region and frame, get_rect() takes its size from that
 * result, and draw() passes both on. The setters queue a redraw because the rectangles are fixed
 * in the recorded command.
 */
#include "engine/canvas/sprite_2d.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

void Sprite2D::set_texture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  queue_redraw();
}

void Sprite2D::set_region_enabled(bool enabled) {
  region_enabled_ = enabled;
  queue_redraw();
}

void Sprite2D::set_region_rect(const Rect2& rect) {
  region_rect_ = rect;
  queue_redraw();
}

void Sprite2D::set_hframes(int n) {
  hframes_ = std::max(1, n);
  // Clamps the current frame again and queues the redraw: on a 4 by 2 sheet at frame 7, going to 2
  // columns leaves frame 3.
  set_frame(frame_);
}

void Sprite2D::set_vframes(int n) {
  vframes_ = std::max(1, n);
  set_frame(frame_);
}

void Sprite2D::set_frame(int frame) {
  // Both counts are at least 1, so the upper bound is never below 0.
  frame_ = std::clamp(frame, 0, hframes_ * vframes_ - 1);
  queue_redraw();
}

void Sprite2D::set_centered(bool centered) {
  centered_ = centered;
  queue_redraw();
}

void Sprite2D::set_offset(Vec2 offset) {
  offset_ = offset;
  queue_redraw();
}

void Sprite2D::set_flip_h(bool flip) {
  flip_h_ = flip;
  queue_redraw();
}

void Sprite2D::set_flip_v(bool flip) {
  flip_v_ = flip;
  queue_redraw();
}

Rect2 Sprite2D::source_rect() const {
  if (!texture_) return {};
  Rect2 base = region_enabled_ ? region_rect_ : Rect2({}, texture_->size());
  Vec2 cell{base.size.x / hframes_, base.size.y / vframes_};
  // With 4 columns, frame 6 is column 2 of row 1; with 32 by 32 cells that is an offset of (64,
  // 32).
  Vec2 at{float(frame_ % hframes_) * cell.x, float(frame_ / hframes_) * cell.y};
  return {base.position + at, cell};
}

Rect2 Sprite2D::get_rect() const {
  Vec2 size = source_rect().size;
  Vec2 pos = offset_;
  // Half the size is rounded down so that odd sizes stay on whole pixels: a width of 15 shifts by
  // 7, not 7.5.
  if (centered_) pos -= (size * 0.5f).floor();
  return {pos, size};
}

void Sprite2D::draw(Canvas& canvas) {
  if (!texture_) return;
  canvas.draw_texture_region(texture_, get_rect(), source_rect(), Color(1, 1, 1, 1), flip_h_, flip_v_);
}

}  // namespace eng
