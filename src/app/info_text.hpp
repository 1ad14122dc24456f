#pragma once
// A control that draws its own text: paragraphs split at line breaks and, with wrap, laid out
// greedily word by word (split at single spaces, so runs of spaces stay), each line aligned in
// the control's width and the block centred vertically. It ignores the pointer and clips what
// it draws to its rectangle.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Font;
}

namespace noralune {

class InfoText : public eng::Control {
 public:
  explicit InfoText(std::string name = "InfoText");

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  std::shared_ptr<eng::Font> face;  // the UI font of Prefs unless set
  int point = 11;
  eng::Color ink = eng::Color::hex("#301628");
  eng::HAlign align = eng::HAlign::Center;
  bool wrap = false;

  // The lines as they are drawn.
  std::vector<std::string> lines() const;
  void draw(eng::Canvas& canvas) override;

 private:
  std::shared_ptr<eng::Font> font() const;
  std::string text_;
};

}  // namespace noralune
