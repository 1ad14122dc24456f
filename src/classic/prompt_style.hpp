#pragma once
// The button prompts of an edition that draws its own (the headset's buttons in place of the
// touch and keyboard prompts). Installed on the living forest controller or candy economy, so
// that everything they hold stays as it was; nullptr: the classic prompts.
#include <string_view>

namespace noralune {

class PromptStyle {
 public:
  virtual ~PromptStyle() = default;
  // The form's name, as logs and tests tell the forms apart.
  virtual std::string_view name() const = 0;
};

}  // namespace noralune
