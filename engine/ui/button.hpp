#pragma once
// A push button (or, in toggle mode, a switch). A press of the pointer that is released outside
// the button does not activate it; ui_accept activates the focused button.
#include <memory>
#include <string>

#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace eng {

class Texture;

class Button : public Control {
 public:
  enum class DrawMode : uint8_t { Normal, Pressed, Hover, Disabled, HoverPressed };

  explicit Button(std::string name = "Button");

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  bool disabled() const { return disabled_; }
  void set_disabled(bool disabled);
  bool toggle_mode = false;
  // Toggle state (toggle mode only).
  bool button_pressed() const { return toggled_on_; }
  void set_button_pressed(bool on);

  // Activates the button from code, as a click does.
  void press();
  bool is_held() const { return held_; }
  DrawMode get_draw_mode() const;
  bool can_take_focus() const override { return !disabled_ && Control::can_take_focus(); }

  // Shown before the caption, scaled down to icon_max_width when it is wider (0: no limit).
  std::shared_ptr<Texture> icon;
  float icon_max_width = 0.0f;
  HAlign alignment = HAlign::Center;
  // Cuts the caption at the edge instead of letting it run out.
  bool clip_text = false;

  std::string_view theme_type() const override { return "Button"; }
  Vec2 get_minimum_size() const override;
  void draw(Canvas& canvas) override;

  Signal<> pressed;
  Signal<> button_down;
  Signal<> button_up;
  Signal<bool> toggled;

 protected:
  void gui_input(InputEvent& ev) override;
  void hover_changed_internal(bool hovered) override;

 private:
  void activate();

  std::string text_;
  bool disabled_ = false;
  bool toggled_on_ = false;
  bool held_ = false;
  bool held_inside_ = false;
};

}  // namespace eng
