#pragma once
// A text in a box: one line, or wrapped by word at the box width; aligned both ways; drawn in
// the theme's font, size and colour with an optional outline and shadow. Pointer events pass
// through a label.
#include <string>

#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace eng {

class Label : public Control {
 public:
  explicit Label(std::string name = "Label", std::string text = {});

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  bool autowrap() const { return autowrap_; }
  void set_autowrap(bool wrap);
  HAlign horizontal_alignment = HAlign::Left;
  VAlign vertical_alignment = VAlign::Top;
  // Cuts what runs out of the box instead of letting it show.
  void set_clip_text(bool clip) { clip_children = clip; update_minimum_size(); }
  bool clip_text() const { return clip_children; }

  // Lines of the text as laid out at the current size and width.
  int get_line_count() const;
  float get_line_height() const;

  std::string_view theme_type() const override { return "Label"; }
  Vec2 get_minimum_size() const override;
  void draw(Canvas& canvas) override;

 protected:
  void resized_internal() override;

 private:
  // Brings the layout in line with the theme and size; cheap when nothing changed.
  const TextLayout& layout() const;

  std::string text_;
  bool autowrap_ = false;
  mutable TextLayout layout_;
};

}  // namespace eng
