#pragma once
// The third ground review step of region K1, built on the second: each island is one authored
// candy-quay picture, and plant trim stands along the bottom edge of the view, its rows made once
// by a generator seeded 420203 so every run shows the same plants.
#include <cstdint>
#include <functional>
#include <span>

#include "src/review/k1_ground_step2b.hpp"

namespace noralune {

// One plant of the trim: its picture ("decor_a" to "decor_h"), left edge in world px, vertical
// shift (-1 to 3 px) and the island it stands on (an index into the grounds).
struct TrimRow {
  std::string name;
  float x = 0;
  float offset = 0;
  int island = 0;
};

class K1GroundStep2C : public K1GroundStep2B {
 public:
  static constexpr const char* SCENE = "scenes/reviews/k1_ground_step2c";
  static constexpr const char* ART = "res://game_assets/ch4_2_v2/k1_step2c/";
  static constexpr uint64_t TRIM_SEED = 420203;
  static constexpr int VARIANTS = 8;

  K1GroundStep2C();

  std::vector<TrimRow> trim;

  // The trim rows over the islands, in island order, from one generator with the seed; the drawn
  // width of variant v (0 to 7 for "decor_a" to "decor_h") is drawn_width(v).
  static std::vector<TrimRow> make_trim(std::span<const Rect2> islands, const std::function<float(int)>& drawn_width,
                                        uint64_t seed = TRIM_SEED);
  static std::string variant_name(int variant);

  void draw_terrain(eng::Canvas& canvas) override;
  void draw_flowers(eng::Canvas& canvas) override;

 protected:
  explicit K1GroundStep2C(std::string name);
  void setup() override;
  std::string header() const override { return "ADIM 2c | "; }
  std::vector<std::string> folders(std::string_view name) const override;
};

}  // namespace noralune
