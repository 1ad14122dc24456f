#pragma once
// The desktop edition's display: the process-wide singleton that magnifies the canvas by the
// largest whole factor at which 480x270 fits (showing more canvas around the design stage rather
// than bars) and switches to exclusive fullscreen, and applies the factor again whenever the
// window changes size. It stands aside in QA runs (unless "--desktop-layout-qa") and never goes
// fullscreen headless, in the editor, or with "--windowed".
#include "engine/core/node.hpp"

namespace noralune {

class DesktopDisplay : public eng::Node {
 public:
  DesktopDisplay();
  ~DesktopDisplay() override;
  static DesktopDisplay* instance();

  // Whether this run scales the canvas, and whether it goes fullscreen too.
  bool active() const { return active_; }
  bool fullscreen() const { return fullscreen_; }
  // Applies the whole-factor scale to the window's current size.
  void resize();
  // A layout stage sets a scaling of its own: while standing aside, resizes are left to it.
  // Coming back applies the whole-factor scale again.
  void stand_aside(bool aside);
  bool standing_aside() const { return aside_; }

 protected:
  void enter_tree() override;

 private:
  bool active_ = false;
  bool fullscreen_ = false;
  bool resizing_ = false;
  bool aside_ = false;
};

}  // namespace noralune
