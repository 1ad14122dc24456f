#pragma once
// The tight visual budget, a developer option ("--qa-tight"): smaller bounds than the visual
// budget's (a margin of 128, fixed rectangles for the cistern, the mill and the snap trap, the
// rain, lantern and warm-light pieces shrunk by 96) and only the bottle and the boss global.
// With `tick_driven` ("--qa-tick-redraw") no piece runs its own per-frame update after the first
// update: each update switches off any that still does and asks one redraw of every piece that is
// near and not static, so near pieces are redrawn once per physics frame, never by themselves.
#include "src/xr/visual_budget.hpp"

namespace noralune {

class VisualBudgetTight : public VisualBudget {
 public:
  static const Rules TIGHT;

  VisualBudgetTight() : VisualBudget(TIGHT) {}

  bool tick_driven = false;

 protected:
  bool redraws_each_update() const override { return tick_driven; }
};

}  // namespace noralune
