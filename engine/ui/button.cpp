/*
 * Turns pointer and action input into presses and draws the button to match. A left press sets
 * held_, motion keeps held_inside_ current, and a release inside ends in activate(), which
 * ui_accept and press() reach as well. get_draw_mode() derives the look from these flags, the
 * toggle state and hovering, and draw() uses it to pick theme boxes and colours. The minimum size
 * comes from the theme and the caption, so changing the text has to announce a new minimum.
 */
#include "engine/ui/button.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"

namespace eng {

Button::Button(std::string name) : Control(std::move(name)) { focus_mode = FocusMode::All; }

void Button::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  update_minimum_size();
  queue_redraw();
}

void Button::set_disabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  if (disabled) {
    // Disabling in the middle of a press drops it: the later release finds held_ false and neither
    // emits button_up nor activates.
    held_ = false;
    release_focus();
  }
  queue_redraw();
}

void Button::set_button_pressed(bool on) {
  // Returning when the state is unchanged keeps toggled from being emitted twice for one state.
  // Outside toggle mode the call has no effect.
  if (!toggle_mode || on == toggled_on_) return;
  toggled_on_ = on;
  toggled.emit(on);
  queue_redraw();
}

void Button::press() {
  if (!disabled_) activate();
}

void Button::activate() {
  // The state flips before pressed is emitted, so its handlers already read the new
  // button_pressed().
  if (toggle_mode) set_button_pressed(!toggled_on_);
  pressed.emit();
}

Button::DrawMode Button::get_draw_mode() const {
  if (disabled_) return DrawMode::Disabled;
  // Dragging off the button lifts its look while it is still held; dragging back on presses it
  // again.
  bool down = (held_ && held_inside_) || (toggle_mode && toggled_on_);
  if (down) return is_hovered() ? DrawMode::HoverPressed : DrawMode::Pressed;
  return is_hovered() ? DrawMode::Hover : DrawMode::Normal;
}

void Button::gui_input(InputEvent& ev) {
  if (ev.type == InputEventType::MouseButton && ev.index == MouseButton::LEFT) {
    // Accepted before the disabled check, so a disabled button also takes the left click.
    accept_event();
    if (disabled_) return;
    if (ev.pressed) {
      held_ = true;
      held_inside_ = true;
      button_down.emit();
    } else if (held_) {
      // Both the flag and the inside test are settled before button_up is emitted, so a handler
      // sees is_held() false and cannot change the outcome by moving the button.
      held_ = false;
      bool inside = has_point(ev.position);
      button_up.emit();
      if (inside) activate();
    }
    queue_redraw();
    return;
  }
  if (ev.type == InputEventType::MouseMotion && held_) {
    bool inside = has_point(ev.position);
    if (inside != held_inside_) {
      held_inside_ = inside;
      queue_redraw();
    }
    accept_event();
    return;
  }
  if (!disabled_ && get_tree()->service<InputMap>().is_action_pressed(ev, "ui_accept")) {
    accept_event();
    activate();
  }
}

void Button::hover_changed_internal(bool) { queue_redraw(); }

namespace {

const char* box_name(Button::DrawMode mode) {
  switch (mode) {
    case Button::DrawMode::Pressed: return "pressed";
    case Button::DrawMode::Hover: return "hover";
    case Button::DrawMode::Disabled: return "disabled";
    case Button::DrawMode::HoverPressed: return "hover_pressed";
    default: return "normal";
  }
}

const char* colour_name(Button::DrawMode mode, bool focused) {
  switch (mode) {
    case Button::DrawMode::Pressed: return "font_pressed_color";
    case Button::DrawMode::Hover: return "font_hover_color";
    case Button::DrawMode::Disabled: return "font_disabled_color";
    case Button::DrawMode::HoverPressed: return "font_hover_pressed_color";
    default: return focused ? "font_focus_color" : "font_color";
  }
}

// The longest start of text that fits in width.
std::string_view fitting_prefix(const Font& font, std::string_view text, float size, float width) {
  if (font.string_width(text, size) <= width) return text;
  size_t end = 0;
  // Advances by whole code points so that a cut does not split a UTF-8 sequence, and measures the
  // prefix from its start each time. At 10 units per character and a width of 25, "abcd" becomes
  // "ab".
  for (size_t at = 0; at < text.size();) {
    size_t next = at;
    next_codepoint(text, next);
    if (font.string_width(text.substr(0, next), size) > width) break;
    end = at = next;
  }
  return text.substr(0, end);
}

}  // namespace

Vec2 Button::get_minimum_size() const {
  // The normal box is used in every state, so the minimum does not change with hovering or
  // pressing. A clipped caption adds nothing to it, which lets the button become narrower than its
  // text. The icon is not counted either.
  const StyleBoxFlat* box = get_theme_stylebox("normal");
  Vec2 min = box ? box->minimum_size() : Vec2{};
  auto font = get_theme_font();
  if (font && !text_.empty() && !clip_text) {
    float fs = get_theme_font_size();
    min += Vec2{font->string_width(text_, fs), font->line_height(fs)};
  }
  return min;
}

void Button::draw(Canvas& canvas) {
  Rect2 rect({}, size());
  DrawMode mode = get_draw_mode();
  const StyleBoxFlat* box = get_theme_stylebox(box_name(mode));
  // A theme may leave out the hover_pressed box; the pressed one then stands in. With no box at
  // all, the content fills the whole button.
  if (!box && mode == DrawMode::HoverPressed) box = get_theme_stylebox("pressed");
  if (box) canvas.draw_style_box(*box, rect);
  // The focus look goes over the box and under the caption.
  if (has_focus() && !disabled_) {
    if (const StyleBoxFlat* focus = get_theme_stylebox("focus")) canvas.draw_style_box(*focus, rect);
  }
  Rect2 content = box ? box->content_rect(rect) : rect;

  float icon_width = 0.0f;
  if (icon) {
    Vec2 isz = icon->size();
    // Scales both sides by the same factor: a 64 by 32 icon with a limit of 16 becomes 16 by 8.
    if (icon_max_width > 0.0f && isz.x > icon_max_width) isz = isz * (icon_max_width / isz.x);
    icon_width = isz.x;
  }
  auto font = get_theme_font();
  float fs = get_theme_font_size();
  std::string_view caption = text_;
  float gap = icon && !caption.empty() ? get_theme_constant("h_separation", 4) : 0.0f;
  // The icon and the gap take their room first, and the caption is cut to what remains.
  if (font && clip_text) caption = fitting_prefix(*font, caption, fs, std::max(0.0f, content.size.x - icon_width - gap));
  float text_width = font && !caption.empty() ? font->string_width(caption, fs) : 0.0f;
  // Icon, gap and caption are aligned as one group, so centring applies to their total width.
  float total = icon_width + gap + text_width;
  float x = content.position.x;
  if (alignment == HAlign::Center) x += (content.size.x - total) / 2;
  if (alignment == HAlign::Right) x += content.size.x - total;

  if (icon) {
    Vec2 isz = icon->size() * (icon_width / icon->size().x);
    canvas.draw_texture_rect(icon, {{x, content.position.y + (content.size.y - isz.y) / 2}, isz});
  }
  if (font && !caption.empty()) {
    TextStyle style;
    style.size = fs;
    style.color = find_theme_color(colour_name(mode, has_focus())).value_or(get_theme_color("font_color"));
    // Centres the line height in the content and then goes down by the ascent, since text is
    // placed by its baseline.
    float baseline = content.position.y + (content.size.y - font->line_height(fs)) / 2 + font->ascent(fs);
    canvas.draw_text(font, {x + icon_width + gap, baseline}, caption, style);
  }
}

}  // namespace eng
