#pragma once
// Step 3d of the stage 4-2 prototype: step 3c with the 32 screens of regions K2 to K5 (E09 to
// E40) composed from decoration pieces, each recorded as a row of `dressing_log` in the form the
// live stage reads back from its layout document; five props get new pictures (also recorded);
// the canal of K5 is drawn as drifting water in a layer of its own with mooring ropes, and the
// open boats bob. Puzzles and the fixed-rate update are step 3c's.
//
// Overrides, in this order: `asset` ("3d_" keys; the K5 water of step 3c is the canal water
// here), the start-up (step 3c's whole, then the replacements, the dressing and the canal) and
// the per-frame update (step 3's, then the water and the boats).
#include <string>
#include <vector>

#include "src/review/dressing_row.hpp"
#include "src/review/stage42_step3c.hpp"

namespace noralune {

class CanalDressing;
struct CanalTile;

class Stage42Step3D : public Stage42Step3C {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_step3d";
  static constexpr const char* ART_3D = "res://game_assets/ch4_2_v3d/";
  static constexpr const char* BOAT_ART = "3d_k5_boat_open";
  static constexpr float BOB = 1.2f;          // px
  static constexpr double BOB_RATE = 1.1;     // rad per second
  static constexpr float FIT_MARGIN = 2.0f;   // px kept from a segment's ends

  Stage42Step3D();
  ~Stage42Step3D() override;

  std::vector<DressingRow> dressing_log;
  CanalDressing* canal_layer = nullptr;
  double water_motion = 0.0;

  const std::shared_ptr<eng::Texture>& asset(std::string_view key) override;
  std::vector<std::string> missing_art() const override;
  std::vector<DressingRow> dressing_rows() const override { return dressing_log; }
  // The anchors under the live stage's names, a0 to a31 and a33 to a38.
  std::vector<LayoutAnchor> layout_anchors() const override;

  // A piece of width w requested at x, kept on its floor segment 2 px from either end; in a pit
  // it moves to 2 px past the pit's right end.
  float floor_fit(float x, float w) const;
  // A decoration piece of the screen composition `group`, recorded in the log.
  PropEntry& dress(const std::string& group, const std::string& art, float x, float top = -1.0f, float foot = 224.0f,
                   bool back = true);
  // The prop `id` made again with a "3d_" picture standing on the ground line, recorded.
  void replace_visual(const std::string& id, const std::string& art, float x, float top = -1.0f);
  // The eight screen compositions of region k (2 to 5).
  void build_dressing(int k);
  void draw_canal(eng::Canvas& canvas);

 protected:
  explicit Stage42Step3D(std::string name);
  void setup() override;
  void process(double dt) override;

 private:
  void bob_boats();
  ArtPrefix d3_{"3d_", ART_3D};
  std::vector<CanalTile> tiles_;  // reused every frame
};

}  // namespace noralune
