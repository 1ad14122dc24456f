#pragma once
// The headset's button prompts on the forest controller and the candy economy of 1-1 and 1-2:
// "prompt_forest13" (the controller of 1-1), "prompt_forest15" (the canopy controller of 1-2)
// and "prompt_economy13" (the economy of both). What they draw comes with the button glyphs.
#include <string>

#include "src/classic/prompt_style.hpp"

namespace noralune {

class XrPrompts : public PromptStyle {
 public:
  static constexpr const char* FOREST_11 = "prompt_forest13";
  static constexpr const char* FOREST_12 = "prompt_forest15";
  static constexpr const char* ECONOMY = "prompt_economy13";

  explicit XrPrompts(std::string form) : form_(std::move(form)) {}
  std::string_view name() const override { return form_; }

 private:
  std::string form_;
};

}  // namespace noralune
