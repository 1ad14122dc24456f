#pragma once
// The headset's prompts of the canopy controller of stage 1-2, drawn with PromptArt13 (no button
// letters; the glyphs float in front of the buttons), checked in this order: a vehicle's prompt
// gets the two-button vehicle icon filling with her bubble; the hold prompt of the rain, a weight
// or the valve gets the hold icon filling with its progress; any other point the icon of its
// kind, whole. Put on the living controller at binding (Minimal13).
#include "src/classic/prompt_style.hpp"

namespace noralune {

class PromptForest15 : public PromptStyle {
 public:
  static constexpr const char* NAME = "prompt_forest15";

  std::string_view name() const override { return NAME; }
  // On a controller that is not the canopy's, every point is a plain one.
  bool draw_point_icon(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point) const override;
};

}  // namespace noralune
