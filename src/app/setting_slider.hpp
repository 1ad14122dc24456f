#pragma once
// The volume slider of the settings screen: a pink track with the part left of the handle in a
// deeper pink, and the packaged handle picture (a drawn candy knob while that picture is
// missing). On the desktop edition the focused slider shows a thin mint border, and the filled
// part turns mint while the slider is focused or pointed at; on the touch editions the focused
// slider wears the gold ring of the focused buttons.
#include <memory>

#include "engine/ui/h_slider.hpp"

namespace noralune {

class SettingSlider : public eng::HSlider {
 public:
  static constexpr const char* HANDLE = "res://assets/ui/slider_handle.svg";
  static constexpr float TRACK_HEIGHT = 8.0f;  // inner margins of 4 above and below
  static constexpr float KNOB_RADIUS = 6.0f;

  SettingSlider(std::string name, bool desktop, std::shared_ptr<eng::Texture> handle);

  bool desktop;
  // The track and the filled part, in local units.
  eng::Rect2 track_rect() const;
  eng::Rect2 fill_rect() const;
  bool highlighted() const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void focus_changed_internal(bool focused) override;
  void hover_changed_internal(bool hovered) override;
};

}  // namespace noralune
