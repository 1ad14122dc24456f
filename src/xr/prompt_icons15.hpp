#pragma once
// The button glyphs of stage 1-2 on the headset: PromptIcons13's glyphs and placing, with the
// canopy's prompts. Every prompt the canopy controller lists gets glyphs (it lists only those
// near her): a vehicle's two, "X" on the left button and "B" on the right; the hold prompt of
// the rain, a weight or the valve one on its button, "X" for a weight not yet let go, else "B";
// a shop's "X" on its button; any other point "X" on itself. Then every shop at proximity 0.5 or
// more (85 or nearer) gets its "X", so a faded shop icon further away shows no glyph yet.
#include "src/xr/prompt_icons13.hpp"

namespace noralune {

class PromptIcons15 : public PromptIcons13 {
 public:
  static constexpr float SHOP_GLYPH_PROXIMITY = 0.5f;

  PromptIcons15() : PromptIcons13("PromptIcons15") {}

  void collect(const Game& g) override;
};

}  // namespace noralune
