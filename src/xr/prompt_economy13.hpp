#pragma once
// The headset's shop prompts of the candy economy in stages 1-1 and 1-2: the shop icon of
// PromptArt13 (no button letter; the glyph floats in front of its button) over every shop,
// fading in within 120 of the heroine. Put on the living economy at binding (Minimal13), so the
// wallet, effects and purchases stay as they were.
#include "src/classic/prompt_style.hpp"

namespace noralune {

class PromptEconomy13 : public PromptStyle {
 public:
  static constexpr const char* NAME = "prompt_economy13";

  std::string_view name() const override { return NAME; }
  // Nothing while the economy is off or the heroine is gone.
  bool draw_prompt(const CityEconomy& economy, eng::Canvas& canvas) const override;
};

}  // namespace noralune
