#pragma once
// The painter of headless runs: paints nothing, counts what it was given.
#include "engine/render/painter.hpp"

namespace eng {

class NullPainter : public Painter {
 public:
  void begin(const PaintTarget&) override {}
  void paint(const PaintItem& item) override;
  void end() override {}
  void present() override { last_ = current_; current_ = {}; }
  Result<Image> read_pixels(const PaintTarget&) override;
  PainterStats stats() const override { return last_; }

 private:
  PainterStats current_;
  PainterStats last_;
};

}  // namespace eng
