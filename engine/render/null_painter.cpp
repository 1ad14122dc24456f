/*
 * Sums items and their commands until present() publishes and resets the counts; draw calls and
 * vertices stay 0, and read_pixels() always fails.
 */
#include "engine/render/null_painter.hpp"

#include "engine/canvas/command_list.hpp"
#include "engine/render/paint_item.hpp"

namespace eng {

void NullPainter::paint(const PaintItem& item) {
  ++current_.items;
  current_.commands += static_cast<int>(item.commands->commands.size());
}

Result<Image> NullPainter::read_pixels(const PaintTarget&) {
  return make_error("nothing is painted without a graphics context (run without --headless, or ask for a capture)");
}

}  // namespace eng
