#pragma once
// The third background review step, and the background of the ground review steps and of the
// full-stage prototype: the far and near layers move to the second depth shader, which brings
// back half of the upper picture's own contrast and keeps the lower band (where the floor stands)
// calm.
#include "src/review/k1_bg_step1b.hpp"

namespace noralune {

class K1BgStep1C : public K1BgStep1B {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_bg_step1c";
  static constexpr const char* DEPTH_SHADER = "k1_bg_depth_1c";

  K1BgStep1C();

 protected:
  void setup() override;
  std::string instruction_text() const override;
};

}  // namespace noralune
