#pragma once
// The desktop edition's display: the process-wide singleton that magnifies the canvas by the
// largest whole factor at which 480x270 fits (showing more canvas around the design stage rather
// than bars) and switches to exclusive fullscreen, and applies the factor again whenever the
// window changes size. It stands aside in QA runs (unless "--desktop-layout-qa") and never goes
// fullscreen headless, when run from the editor, or with "--windowed". A scene that scales the
// canvas its own way hands the scale over while it shows and gives it back when it leaves.
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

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
  // A scene that sets its own scaling calls detach_resize() as it starts: `resize` no longer
  // follows the window's size. attach_resize() as it leaves: `resize` follows the window again and
  // runs at once. Attaching does nothing while the display is not active; either call twice is once.
  void detach_resize() { resize_link_.disconnect(); }
  void attach_resize();
  bool resize_attached() const { return resize_link_.connected(); }

 protected:
  void enter_tree() override;

 private:
  bool active_ = false;
  bool fullscreen_ = false;
  bool resizing_ = false;
  eng::Connection resize_link_;
};

}  // namespace noralune
