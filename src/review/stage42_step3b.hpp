#pragma once
// Step 3b of the stage 4-2 prototype ("ADIM 3b"): the full stage of step 3 with region K1, the
// market (x 0 to 3840), re-dressed with the K1 market art: a new balance scale, four tents whose
// awnings spring the heroine, a roll-up shutter as the scale gate, a hanging key, a chest with its
// sign, stalls, terraces, candy hoppers, lanterns and bunting. K1's ropes, falling candies and
// scale labels are drawn here; K2 to K5 stay as step 3 builds and draws them.
//
// Overrides, in this order: `asset` ("k1b_" keys), `build_market` (replaced whole),
// `build_breathing_spaces` (step 3's pass, then K1's own), `interact` (the chest),
// `update_view` (the K1 HUD), `draw_effects` (the market's below camera x 3840) and the
// fixed-rate update (step 3's rules in step 3's order, with the market's scale, shutter, awning
// bubbles and still hopper).
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/review/art_prefix.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

class Stage42Step3B : public Stage42Step3 {
 public:
  static constexpr const char* SCENE = "scenes/reviews/stage42_step3b";
  static constexpr const char* ART_K1B = "res://game_assets/ch4_2_v3b_k1/";
  static constexpr float MARKET_END = 3840.0f;
  static constexpr Vec2 BEAM_CENTRE{1130, 119};
  static constexpr float PAN_SWING = 76.0f;  // px of pan travel per radian of tilt
  static constexpr Vec2 SHUTTER_AT{1274, 144};
  static constexpr Vec2 SHUTTER_SIZE{74, 80};

  Stage42Step3B();

  // Tent id -> the awning's home, in build order.
  std::map<std::string, Vec2, std::less<>> k1_tents;

  const std::shared_ptr<eng::Texture>& asset(std::string_view key) override;
  // Art keys whose pictures could not be read, in every folder of the chain.
  virtual std::vector<std::string> missing_art() const;
  void interact() override;
  void update_view(double dt) override;
  void draw_effects(eng::Canvas& canvas) override;
  // Each awning's two poles.
  std::vector<std::pair<std::string, std::string>> prop_parts() const override;

  // The market's prop of the "k1b_" art name (never decor).
  PropEntry& market_obj(const std::string& id, const std::string& art, Vec2 at, float top = -1.0f);
  void market_crate(float x, int count = 1);
  void market_tent(const std::string& id, float x);
  void market_shutter();
  // The whole rope picture stretched from a to b as one band 2 px thick.
  void market_rope(eng::Canvas& canvas, Vec2 a, Vec2 b);
  // Frees a prop's bodies and sprite and forgets it.
  void remove_prop(std::string_view id);
  // A line of text in the default font, the left end of its baseline at the point.
  static void draw_text_at(eng::Canvas& canvas, Vec2 baseline, std::string_view text, float size, eng::Color colour);

 protected:
  explicit Stage42Step3B(std::string name);
  void build_market() override;
  void build_breathing_spaces() override;
  void physics_update(double dt) override;

  // The rules of the fixed-rate update that differ from step 3's.
  void update_market_scale(double dt);     // 7
  void roll_shutter();                     // right after 8
  void follow_awning_bubbles();            // right after 9
  void still_hopper();                     // after 19
  // The scale and chest of K1 solved, for the K1 hint.
  int market_puzzles() const;

 private:
  void draw_market_effects(eng::Canvas& canvas);
  std::vector<std::pair<std::string, std::string>> tent_bubbles_;  // awning id, its bubble's id
  ArtPrefix k1b_{"k1b_", ART_K1B};
};

}  // namespace noralune
