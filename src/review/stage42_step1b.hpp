#pragma once
// Step 1B of the stage 4-2 prototype, the newest leaf of the chain: step 3d with the regional
// backgrounds of K2 to K5 (a `Stage42RegionBackground` layer kept in step with the camera every
// frame), eight pieces of region scenery drawn behind the play and a tram stop sign. Play is
// step 3c's.
//
// Overrides: `asset` ("1B_" keys), the start-up (step 3d's whole, then the background, the
// scenery and the sign) and the per-frame update (step 3d's, then the background's scroll, so the
// panels take the scroll of the same frame).
#include <string>
#include <vector>

#include "src/review/stage42_step3d.hpp"

namespace noralune {

class Stage42RegionBackground;

// One piece of region scenery: its art key, left edge, foot line (always the ground line) and
// role (always "decor").
struct SceneryRow {
  std::string art;
  float x = 0.0f;
  float foot = 224.0f;
  std::string role = "decor";
};

class Stage42Step1B : public Stage42Step3D {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_step1B";
  static constexpr const char* ART_1B = "res://game_assets/ch4_2_region_bg_1b/props/";

  Stage42Step1B();
  ~Stage42Step1B() override;

  Stage42RegionBackground* regional_background = nullptr;
  std::vector<SceneryRow> region_dressing;

  const std::shared_ptr<eng::Texture>& asset(std::string_view key) override;
  std::vector<std::string> missing_art() const override;
  // A scenery piece of the "1B_" art, floor-fitted, behind the play and tinted.
  PropEntry& scenery(const std::string& art, float x);
  // Hands the background camera's scroll to the regional background.
  void refresh_regional_background();

 protected:
  void setup() override;
  void process(double dt) override;

 private:
  void build_stop_sign();
  ArtPrefix b1_{"1B_", ART_1B};
};

}  // namespace noralune
