#pragma once
// The first ground review step of region K1: thirteen stepped grounds with four gaps and two
// one-way shelves, drawn with the second revision's cap and body, the first revision's shelf
// pieces and rows of flower pictures down the ground faces.
#include "src/review/k1_ground_host.hpp"

namespace noralune {

class K1GroundStep2 : public K1GroundHost {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_ground_step2";
  // The flower pictures a flower index k picks, at k mod 8.
  static constexpr const char* FLOWER_SEQUENCE = "acbdcadb";

  K1GroundStep2();

  const std::vector<Rect2>& grounds() const override;
  const std::vector<Rect2>& shelves() const override;
  void draw_terrain(eng::Canvas& canvas) override;
  // The picture name of flower index k (any whole number).
  static std::string flower_name(int64_t k);

 protected:
  void setup() override;
  std::string header() const override { return "ADIM 2 | "; }
  std::string beat(int screen) const override;

 private:
  // The flower picture of index k, 160 x 40, centred on a span of width w from x.
  void draw_flower(eng::Canvas& canvas, int64_t k, float x, float y, float w);
  void draw_top(eng::Canvas& canvas, const Rect2& rect);
};

}  // namespace noralune
