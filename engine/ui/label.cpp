/*
 * Draws themed text through one cached TextLayout. Measuring, line queries and drawing all go
 * through layout(), which first pushes the current theme, text and size into that cache, so none
 * depends on another having run before.
 */
#include "engine/ui/label.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/text/font.hpp"

namespace eng {

Label::Label(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {
  mouse_filter = MouseFilter::Ignore;
}

void Label::set_text(std::string text) {
  // Setting the same text again costs neither a new minimum size nor a redraw.
  if (text == text_) return;
  text_ = std::move(text);
  update_minimum_size();
  queue_redraw();
}

void Label::set_autowrap(bool wrap) {
  autowrap_ = wrap;
  update_minimum_size();
  queue_redraw();
}

const TextLayout& Label::layout() const {
  // Each call returns the same object, refreshed; it is mutable so that const queries can update
  // it.
  layout_.set_font(get_theme_font());
  layout_.set_font_size(get_theme_font_size());
  layout_.set_text(text_);
  layout_.set_width(autowrap_ ? size().x : 0.0f);
  layout_.set_line_spacing(get_theme_constant("line_spacing", 0.0f));
  layout_.set_horizontal_alignment(horizontal_alignment);
  layout_.set_vertical_alignment(vertical_alignment);
  return layout_;
}

int Label::get_line_count() const { return layout().line_count(); }

float Label::get_line_height() const { return layout().line_height(); }

// Text measuring 120x40 asks for {120, 40}, for {0, 40} when wrapping and for {0, 0} when
// clipping.
Vec2 Label::get_minimum_size() const {
  Vec2 text = layout().size();
  // A wrapping or clipping label fits any width; only its height follows the text.
  if (autowrap_ || clip_text()) return {0.0f, clip_text() ? 0.0f : text.y};
  return text;
}

void Label::resized_internal() {
  // Line breaks depend on the width, so wrapped text must be drawn again.
  if (autowrap_) queue_redraw();
}

void Label::draw(Canvas& canvas) {
  const TextLayout& l = layout();
  TextStyle style;
  style.color = get_theme_color("font_color");
  style.outline_size = get_theme_constant("outline_size", 0.0f);
  style.outline_color = get_theme_color("font_outline_color");
  // Without a theme entry the shadow is fully transparent.
  style.shadow_color = find_theme_color("font_shadow_color").value_or(Color(0, 0, 0, 0));
  style.shadow_offset = {get_theme_constant("shadow_offset_x", 1.0f), get_theme_constant("shadow_offset_y", 1.0f)};
  l.draw(canvas, {{}, size()}, style);
}

}  // namespace eng
