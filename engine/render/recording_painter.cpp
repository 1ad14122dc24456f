/*
 * begin() decides where the following paint() calls go: window items are stored with their
 * commands, render-target items are only counted.
 */
#include "engine/render/recording_painter.hpp"

#include "engine/canvas/command_list.hpp"
#include "engine/render/paint_target.hpp"

namespace eng {

void RecordingPainter::begin(const PaintTarget& target) {
  offscreen_ = target.texture != nullptr;
  if (!offscreen_) {
    painted_.clear();
    items_.clear();
  }
}

void RecordingPainter::present() {
  // The count spans all targets since the last present(): two with 3 and 2 items give 5.
  last_offscreen_items_ = offscreen_items_;
  offscreen_items_ = 0;
}

void RecordingPainter::paint(const PaintItem& item) {
  if (offscreen_) {
    ++offscreen_items_;
    return;
  }
  items_.push_back(item);
  for (const DrawCommand& c : item.commands->commands) painted_.push_back({item, c});
}

}  // namespace eng
