#pragma once
// A painter for tests: keeps every command it was handed, in painting order, with the state it
// was painted under. Cleared at each begin() of the window's view.
#include <vector>

#include "engine/canvas/draw_command.hpp"
#include "engine/render/paint_item.hpp"
#include "engine/render/painter.hpp"

namespace eng {

struct PaintedCommand {
  PaintItem item;
  DrawCommand command;
};

class RecordingPainter : public Painter {
 public:
  void begin(const PaintTarget& target) override;
  void paint(const PaintItem& item) override;
  void end() override {}
  void present() override;
  Result<Image> read_pixels(const PaintTarget&) override { return make_error("the recording painter keeps no pixels"); }

  const std::vector<PaintedCommand>& painted() const { return painted_; }
  // The painted items in order (one entry per item, not per command).
  const std::vector<PaintItem>& items() const { return items_; }
  // Items painted into render targets (viewports) in the last frame.
  int offscreen_items() const { return last_offscreen_items_; }

 private:
  std::vector<PaintedCommand> painted_;
  std::vector<PaintItem> items_;
  bool offscreen_ = false;
  int offscreen_items_ = 0;
  int last_offscreen_items_ = 0;
};

}  // namespace eng
