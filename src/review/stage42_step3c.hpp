#pragma once
// Step 3c of the stage 4-2 prototype: step 3b with the four regions after the market re-dressed
// with the 3c art and new geometry: K2 the tram yard, K3 the prism arcade, K4 the roof garden and
// K5 the canal bridge. Props stand on the ground line by the height of their pictures; crystals,
// mirrors and receivers stand on stretched pedestals; four puzzle gates fade instead of sliding;
// one half of the canal bridge turns about a pivot; the vine grows from its foot; the dry planter
// swaps its picture; the water balloon has a picture of its own; K2 gets rail tiles and every
// region after K1 a lantern at its start; ropes and water are drawn anew. K1 stays as step 3b
// makes it; the HUD of step 3 shows unchanged in K2 to K5.
//
// Overrides, in this order: `asset` ("3c_" keys), `build_tram`, `build_prism`, `build_garden`,
// `build_canal`, `build_breathing_spaces`, `trace_beam`, `draw_effects` and the fixed-rate
// update (step 3b's rules in their order, with this step's differences).
#include <string>

#include "src/review/stage42_step3b.hpp"

namespace noralune {

class Stage42Step3C : public Stage42Step3B {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_step3c";
  static constexpr const char* ART_3C = "res://game_assets/ch4_2_v3c/";
  static constexpr Vec2 BRIDGE_PIVOT{15696, 204};
  static constexpr Vec2 BRIDGE_HINGE{8, 33};  // the left half's point that stays on the pivot
  static constexpr float BRIDGE_DROOP = 0.65f;  // rad, with no balloon
  static constexpr float GATE_FADED = 0.35f;

  Stage42Step3C();

  const std::shared_ptr<eng::Texture>& asset(std::string_view key) override;
  std::vector<std::string> missing_art() const override;
  void trace_beam() override;
  void draw_effects(eng::Canvas& canvas) override;

  // The 3c art name's prop (step 3's `obj` of "3c_" + art).
  PropEntry& part(const std::string& id, const std::string& art, Vec2 at, float top = -1.0f);
  // K1's crate pictures as low steps, tier i at (x, 193 - 20 i), top 3.
  void cargo_steps(float x, int tiers = 1);
  // A part standing with its foot on the ground line.
  PropEntry& ground_part(const std::string& id, const std::string& art, float x, float top = -1.0f);
  // A pedestal stretched to that height under a piece; nothing below 10 px.
  void stand(const std::string& id, float x, float height);
  // A ground part whose barrier blocks the middle fifth of its width.
  PropEntry& gate3(const std::string& id, const std::string& art, float x);
  // The left bridge half's angle for that many balloons.
  static float bridge_angle(int balloons);

 protected:
  explicit Stage42Step3C(std::string name);
  void build_tram() override;
  void build_prism() override;
  void build_garden() override;
  void build_canal() override;
  void build_breathing_spaces() override;
  void physics_update(double dt) override;

  // The rules of the fixed-rate update that differ from step 3b's, in their order.
  void water_balloon_picture();          // after 5
  void fade_gates();                     // after 8
  void update_yard_tram(double dt);      // 10
  void update_yard_elevator(double dt);  // 11
  void update_grown_vine(double dt);     // 13
  void swap_dry_planter();               // after 14
  void update_garden_bucket(double dt);  // 15
  void update_canal_sluice(double dt);   // 16
  void update_turning_bridge();          // 17
  void update_canal_cargo();             // 18
  void sway_boat();                      // after 19
  void take_canal_keys();                // 20 and 21

 private:
  void bridge_half(const std::string& id, const std::string& art, Vec2 at, bool rising);
  void draw_canal_city_effects(eng::Canvas& canvas);
  ArtPrefix c3_{"3c_", ART_3C};
};

}  // namespace noralune
