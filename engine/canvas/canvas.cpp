/*
 * Records drawing calls as commands in a CommandList instead of drawing them. Each call appends
 * one command through add, which stamps it with the colour and the transform in force at that
 * moment, and then fills in the fields its kind needs. Data of varying length (points, colours,
 * texture coordinates, text, styles) goes into arrays shared by the whole list, and the command
 * keeps only where its part starts and how long it is. Calls with nothing drawable, such as a null
 * texture or too few points, return before add, so they leave no half-filled command behind.
 */
#include "engine/canvas/canvas.hpp"

#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

// Saves the whole current transform before combining it with t, so popping restores it exactly,
// with no inverse to compute.
void Canvas::push_transform(const Transform2D& t) {
  stack_.push_back(transform_);
  transform_ = transform_ * t;
}

void Canvas::pop_transform() {
  // A pop without a matching push leaves the transform as it is.
  if (stack_.empty()) return;
  transform_ = stack_.back();
  stack_.pop_back();
}

// The transform is copied into the command, so later pushes and pops do not affect what is already
// recorded. Fill in the returned reference before calling add again, since growing the list may
// move its commands.
DrawCommand& Canvas::add(DrawKind kind, Color color) {
  DrawCommand& c = out_->commands.emplace_back();
  c.kind = kind;
  c.color = color;
  c.transform = transform_;
  return c;
}

// Returns the index of the first point added, taken before the insert. With 4 points already
// stored, a triangle gets 4 and occupies 4 to 6.
uint32_t Canvas::add_points(std::span<const Vec2> points) {
  auto first = static_cast<uint32_t>(out_->points.size());
  out_->points.insert(out_->points.end(), points.begin(), points.end());
  return first;
}

void Canvas::draw_rect(const Rect2& rect, Color color) { add(DrawKind::Rect, color).rect = rect; }

void Canvas::draw_rect_outline(const Rect2& rect, Color color, float width) {
  DrawCommand& c = add(DrawKind::RectOutline, color);
  c.rect = rect;
  c.width = width;
}

void Canvas::draw_circle(Vec2 center, float radius, Color color, int segments) {
  DrawCommand& c = add(DrawKind::Circle, color);
  c.a = center;
  c.radius = radius;
  c.segments = static_cast<int16_t>(segments);
}

void Canvas::draw_arc(Vec2 center, float radius, float start_angle, float end_angle, int segments, Color color,
                      float width) {
  DrawCommand& c = add(DrawKind::Arc, color);
  c.a = center;
  c.radius = radius;
  c.start_angle = start_angle;
  c.end_angle = end_angle;
  c.segments = static_cast<int16_t>(segments);
  c.width = width;
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, float width) {
  DrawCommand& c = add(DrawKind::Line, color);
  c.a = from;
  c.b = to;
  c.width = width;
}

void Canvas::draw_polyline(std::span<const Vec2> points, Color color, float width, bool closed) {
  if (points.size() < 2) return;
  DrawCommand& c = add(DrawKind::Polyline, color);
  c.width = width;
  c.count = static_cast<uint32_t>(points.size());
  if (closed) c.flags |= DRAW_CLOSED;
  c.first = add_points(points);
}

void Canvas::draw_colored_polygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  DrawCommand& c = add(DrawKind::Polygon, color);
  c.count = static_cast<uint32_t>(points.size());
  c.first = add_points(points);
}

void Canvas::draw_polygon(std::span<const Vec2> points, std::span<const Color> colors) {
  if (points.size() < 3) return;
  // Colours that do not match the points one to one cannot be blended, so the shape becomes a flat
  // one in the first colour, or white when there are none.
  if (colors.size() != points.size()) {
    draw_colored_polygon(points, colors.empty() ? Color(1, 1, 1, 1) : colors[0]);
    return;
  }
  DrawCommand& c = add(DrawKind::Polygon, Color(1, 1, 1, 1));
  c.flags |= DRAW_PER_VERTEX;
  c.count = static_cast<uint32_t>(points.size());
  c.first = add_points(points);
  // Colours are found by the same index as points, but other shapes add points without colours.
  // The resize fills that gap first: after a 4-point polyline, a triangle has first = 4, so colors
  // grows to 4 and its own three land at 4 to 6. It never cuts off colours recorded here earlier,
  // as they end no later than the points do.
  out_->colors.resize(c.first);
  out_->colors.insert(out_->colors.end(), colors.begin(), colors.end());
}

void Canvas::draw_textured_polygon(std::span<const Vec2> points, std::span<const Vec2> uvs,
                                   const std::shared_ptr<Texture>& texture, Color modulate) {
  if (points.size() < 3 || uvs.size() != points.size() || !texture) return;
  DrawCommand& c = add(DrawKind::Polygon, modulate);
  c.texture = texture.get();
  c.count = static_cast<uint32_t>(points.size());
  c.first = add_points(points);
  // Padded like the colours in draw_polygon, so that uvs line up with the points.
  out_->uvs.resize(c.first);
  out_->uvs.insert(out_->uvs.end(), uvs.begin(), uvs.end());
  // The command stores a bare pointer, so the shared pointer itself is handed to the list.
  out_->hold(texture);
}

void Canvas::draw_texture(const std::shared_ptr<Texture>& texture, Vec2 position, Color modulate) {
  if (!texture) return;
  draw_texture_region(texture, Rect2(position, texture->size()), Rect2({}, texture->size()), modulate);
}

void Canvas::draw_texture_rect(const std::shared_ptr<Texture>& texture, const Rect2& rect, Color modulate) {
  if (!texture) return;
  draw_texture_region(texture, rect, Rect2({}, texture->size()), modulate);
}

void Canvas::draw_texture_region(const std::shared_ptr<Texture>& texture, const Rect2& dst, const Rect2& src,
                                 Color modulate, bool flip_h, bool flip_v) {
  if (!texture) return;
  DrawCommand& c = add(DrawKind::TextureRect, modulate);
  c.texture = texture.get();
  c.rect = dst;
  c.src = src;
  if (flip_h) c.flags |= DRAW_FLIP_H;
  if (flip_v) c.flags |= DRAW_FLIP_V;
  out_->hold(texture);
}

void Canvas::draw_nine_patch(const std::shared_ptr<Texture>& texture, const Rect2& dst, const Rect2& src,
                             const std::array<float, 4>& margins, bool draw_center, Color modulate) {
  if (!texture) return;
  DrawCommand& c = add(DrawKind::NinePatch, modulate);
  c.texture = texture.get();
  c.rect = dst;
  c.src = src;
  c.margins = margins;
  if (draw_center) c.flags |= DRAW_CENTER;
  out_->hold(texture);
}

void Canvas::draw_style_box(const StyleBoxFlat& style, const Rect2& rect) {
  DrawCommand& c = add(DrawKind::StyleBox, style.bg_color);
  c.rect = style.drawn_rect(rect);
  // The index is read before the push, so it names the style about to be added.
  c.first = static_cast<uint32_t>(out_->style_boxes.size());
  c.count = 1;
  out_->style_boxes.push_back(style);
}

void Canvas::draw_text(const std::shared_ptr<Font>& font, Vec2 baseline, std::string_view text, const TextStyle& style) {
  if (!font || text.empty()) return;
  DrawCommand& c = add(DrawKind::Text, style.color);
  c.font = font.get();
  c.a = baseline;
  // Both offsets must be taken before the appends below. The count is in bytes, not characters:
  // with 5 bytes already stored, "Hi" gets first 5 and count 2.
  c.first = static_cast<uint32_t>(out_->text.size());
  c.count = static_cast<uint32_t>(text.size());
  c.style = static_cast<uint32_t>(out_->text_styles.size());
  out_->text.append(text);
  out_->text_styles.push_back(style);
  out_->hold(font);
}

}  // namespace eng
