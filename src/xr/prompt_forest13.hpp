#pragma once
// The headset's prompts of the forest controller of stage 1-1, drawn with PromptArt13 (no
// button letters; the glyphs float in front of the buttons): the hold icon at the circuit point,
// filling with the circuit's charge, and at every other point the icon of its kind ("shop" at a
// shop's icon point, else "press"), whole. Put on the living controller at binding (Minimal13).
#include "src/classic/prompt_style.hpp"

namespace noralune {

class PromptForest13 : public PromptStyle {
 public:
  static constexpr const char* NAME = "prompt_forest13";
  static constexpr double CIRCUIT_HOLD = 0.7;  // seconds of charge that fill the circuit's bar

  std::string_view name() const override { return NAME; }
  bool draw_point_icon(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point) const override;

  // The icon of the point's kind with proximity 1 (what both forest stages draw at a plain point).
  static void draw_plain_point(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point);
};

}  // namespace noralune
