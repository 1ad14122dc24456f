/*
 * Entering the tree decides whether this run takes part, and attach_resize does nothing until that
 * has set active_. From then on each size_changed signal reaches resize through resize_link_, so
 * dropping that connection stops the following while direct calls to resize still work.
 */
#include "src/app/desktop_display.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"

namespace noralune {

namespace {
DesktopDisplay* g_instance = nullptr;
}

DesktopDisplay::DesktopDisplay() : eng::Node("DesktopDisplay") { g_instance = this; }

DesktopDisplay::~DesktopDisplay() {
  // A later instance may have replaced this one in g_instance, and its pointer must survive.
  if (g_instance == this) g_instance = nullptr;
}

DesktopDisplay* DesktopDisplay::instance() { return g_instance; }

void DesktopDisplay::enter_tree() {
  eng::Os& os = get_tree()->os();
  if (!os.has_feature("pc") || os.has_feature("editor")) return;
  if (os.has_user_arg("--qa") && !os.has_user_arg("--desktop-layout-qa")) return;
  active_ = true;
  get_tree()->root()->set_meta("desktop_full_bleed", true);
  eng::Display& display = get_tree()->service<eng::Display>();
  resize_link_ = display.size_changed.connect(this, [this](eng::Vec2) { resize(); });
  // Applied before the fullscreen test, so windowed and headless runs are scaled too.
  resize();
  const auto& args = os.args();
  bool windowed = std::find(args.begin(), args.end(), "--windowed") != args.end();
  if (!os.is_headless() && !windowed && display.has_window()) {
    fullscreen_ = true;
    if (eng::Status s = display.set_window_mode(eng::WindowMode::ExclusiveFullscreen); !s) {
      eng::log_warning("fullscreen refused: " + s.error());
    }
    resize();
  }
}

void DesktopDisplay::attach_resize() {
  if (!active_ || !get_tree()) return;
  // A second connection would run resize twice per change.
  if (!resize_link_.connected()) {
    resize_link_ = get_tree()->service<eng::Display>().size_changed.connect(this, [this](eng::Vec2) { resize(); });
  }
  resize();
}

void DesktopDisplay::resize() {
  // Ends a nested call, should setting the mode signal another size change.
  if (resizing_) return;
  resizing_ = true;
  get_tree()->service<eng::Display>().set_content_scale_mode(eng::ContentScaleMode::WholeFactorExpand);
  resizing_ = false;
}

}  // namespace noralune
