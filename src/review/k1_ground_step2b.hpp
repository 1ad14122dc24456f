#pragma once
// The second ground review step of region K1, an edited copy of the first rather than a kind of
// it: five flat islands with gaps of 48, 56, 64 and 72 px, each drawn as a candy quay with its
// own end faces, and a strip of greyed flower trim along the bottom of the view.
#include "src/review/k1_ground_host.hpp"

namespace eng {
class ShaderMaterial;
}

namespace noralune {

class K1GroundStep2B : public K1GroundHost {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_ground_step2b";
  static constexpr const char* GREY_SHADER = "res://shaders/grey_trim.glsl";
  static constexpr float VIEW_GROWTH = 80.0f;

  K1GroundStep2B();

  const std::vector<Rect2>& grounds() const override;
  void draw_terrain(eng::Canvas& canvas) override;
  void draw_flowers(eng::Canvas& canvas) override;

 protected:
  explicit K1GroundStep2B(std::string name);
  void setup() override;
  bool has_flower_art() const override { return true; }
  std::string header() const override { return "ADIM 2b | "; }
  std::string beat(int screen) const override;
};

}  // namespace noralune
