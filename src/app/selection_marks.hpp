#pragma once
// Two small triangles pointing in at a button's vertical centre: the desktop edition's sign of
// the focused (or pointed-at) button. Shown only while the button is enabled and has the focus
// or the pointer.
#include "engine/ui/control.hpp"

namespace eng {
class Button;
}

namespace noralune {

class SelectionMarks : public eng::Control {
 public:
  static constexpr float NARROW = 28.0f;

  SelectionMarks(eng::Button* button, eng::Color ink, bool has_icon);

  eng::Color ink;
  bool has_icon;
  // Shows the marks when the button is enabled and focused or hovered.
  void refresh();
  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;

 private:
  eng::Weak<eng::Button> button_;
};

}  // namespace noralune
