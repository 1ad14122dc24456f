/*
 * Tolerates a missing desktop display by skipping the detach, but takes the tree's display service
 * without testing that it exists.
 */
#include "src/review/review_window.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/platform/display.hpp"
#include "src/app/desktop_display.hpp"

namespace noralune {

void adopt_review_window(eng::SceneTree& tree) {
  if (DesktopDisplay* display = DesktopDisplay::instance()) display->detach_resize();
  tree.service<eng::Display>().set_content_scale_mode(eng::ContentScaleMode::Expand);
}

}  // namespace noralune
