#pragma once
// The button prompts of an edition that draws its own (the headset's buttons in place of the
// touch and keyboard prompts). Installed on the living forest controller or candy economy, so
// that everything they hold stays as it was; nullptr: the classic prompts.
//
// Each hook is asked first, before the classic drawing; it answers true when it drew the prompt
// itself, false to leave the classic prompt in place (the defaults draw nothing).
#include <string_view>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class CityEconomy;
class ForestWorld;

class PromptStyle {
 public:
  virtual ~PromptStyle() = default;
  // The form's name, as logs and tests tell the forms apart.
  virtual std::string_view name() const = 0;
  // The prompt of one interaction point of the forest controller (its draw_point_icon).
  virtual bool draw_point_icon(const ForestWorld& /*world*/, eng::Canvas& /*canvas*/, eng::Vec2 /*point*/) const {
    return false;
  }
  // The shop prompts of the candy economy (its draw_prompt).
  virtual bool draw_prompt(const CityEconomy& /*economy*/, eng::Canvas& /*canvas*/) const { return false; }
};

}  // namespace noralune
