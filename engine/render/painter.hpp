#pragma once
// The back end that turns paint items into pixels. The renderer calls, for each view:
//   begin(target); paint(item) for every item in drawing order; end();
// and present() once a frame after the window's view. Painters read the items; they never
// change the tree or its nodes.
#include "engine/core/result.hpp"
#include "engine/io/image.hpp"

namespace eng {

struct PaintItem;
struct PaintTarget;
class Texture;

struct PainterStats {
  int draw_calls = 0;  // in the last frame
  int items = 0;
  int commands = 0;
  int vertices = 0;
  // Wall time spent in the graphics driver's draw calls: on a software GL this is the emulated
  // GPU's vertex and binning work, which a hardware GPU does off the CPU.
  double driver_draw_ms = 0.0;
  // Pixels the triangles of the last frame cover after clipping, in every view (overlaps count
  // as often as they are drawn): the fill a software rasteriser pays for.
  double pixels_drawn = 0.0;
  // The part of pixels_drawn drawn with blending off (commands that cover what is under them).
  double pixels_unblended = 0.0;
};

class Painter {
 public:
  virtual ~Painter() = default;

  virtual void begin(const PaintTarget& target) = 0;
  virtual void paint(const PaintItem& item) = 0;
  virtual void end() = 0;
  // Shows the frame (swaps the window's buffers). Resets the per-frame stats.
  virtual void present() {}
  // The pixels of the window as last painted (before present) or of a render-target texture.
  // Painters that keep no pixels fail.
  virtual Result<Image> read_pixels(const PaintTarget& target) = 0;
  virtual PainterStats stats() const { return {}; }
};

}  // namespace eng
