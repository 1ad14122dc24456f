#pragma once
// The default look of controls: a font and size, and colours, style boxes, fonts, sizes and
// constants per control type ("Button", "Label") and name ("normal", "font_color"). A control
// without overrides shows the theme of its nearest ancestor that has one, else the GUI's own.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/math/color.hpp"

namespace eng {

class Font;

class Theme {
 public:
  std::shared_ptr<Font> default_font;
  float default_font_size = 16.0f;

  void set_color(std::string_view type, std::string_view name, Color color);
  void set_stylebox(std::string_view type, std::string_view name, const StyleBoxFlat& box);
  void set_font(std::string_view type, std::string_view name, std::shared_ptr<Font> font);
  void set_font_size(std::string_view type, std::string_view name, float size);
  void set_constant(std::string_view type, std::string_view name, float value);
  // Forget an entry (nothing happens when there is none).
  void erase_color(std::string_view type, std::string_view name);
  void erase_stylebox(std::string_view type, std::string_view name);
  void erase_font(std::string_view type, std::string_view name);

  const Color* color(std::string_view type, std::string_view name) const;
  const StyleBoxFlat* stylebox(std::string_view type, std::string_view name) const;
  std::shared_ptr<Font> font(std::string_view type, std::string_view name) const;
  std::optional<float> font_size(std::string_view type, std::string_view name) const;
  std::optional<float> constant(std::string_view type, std::string_view name) const;

 private:
  static std::string key(std::string_view type, std::string_view name);
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, StyleBoxFlat, std::less<>> boxes_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
  std::map<std::string, float, std::less<>> sizes_;
  std::map<std::string, float, std::less<>> constants_;
};

}  // namespace eng
