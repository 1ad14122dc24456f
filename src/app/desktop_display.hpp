#pragma once
// The desktop edition's display: the process-wide singleton that magnifies the canvas by the
// largest whole factor at which 480x270 fits (showing more canvas around the design stage rather
// than bars) and switches to exclusive fullscreen, and applies the factor again whenever the
// window changes size. It stands aside in QA runs (unless "--desktop-layout-qa") and never goes
// fullscreen headless, in the editor, or with "--windowed".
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
  // Stops following the window's size changes (scenes that set their own scaling call this).
  void detach_resize() { resize_link_.disconnect(); }
  // Follows them again and applies the whole-factor scale at once (a layout stage that set its
  // own scaling gives the menus theirs back this way).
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
