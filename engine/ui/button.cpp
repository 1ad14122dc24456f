#include "engine/ui/button.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"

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
    held_ = false;
    release_focus();
  }
  queue_redraw();
}

void Button::set_button_pressed(bool on) {
  if (!toggle_mode || on == toggled_on_) return;
  toggled_on_ = on;
  toggled.emit(on);
  queue_redraw();
}

void Button::press() {
  if (!disabled_) activate();
}

void Button::activate() {
  if (toggle_mode) set_button_pressed(!toggled_on_);
  pressed.emit();
}

Button::DrawMode Button::get_draw_mode() const {
  if (disabled_) return DrawMode::Disabled;
  bool down = (held_ && held_inside_) || (toggle_mode && toggled_on_);
  if (down) return is_hovered() ? DrawMode::HoverPressed : DrawMode::Pressed;
  return is_hovered() ? DrawMode::Hover : DrawMode::Normal;
}

void Button::gui_input(InputEvent& ev) {
  if (ev.type == InputEventType::MouseButton && ev.index == MouseButton::LEFT) {
    accept_event();
    if (disabled_) return;
    if (ev.pressed) {
      held_ = true;
      held_inside_ = true;
      button_down.emit();
    } else if (held_) {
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

}  // namespace eng
