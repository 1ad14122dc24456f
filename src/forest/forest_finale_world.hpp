#pragma once
// The world controller of stage 1-3, the last stage of Candy Forest. It keeps the forest
// controller's contract (doors, the window test, `solve`, `safe`, taps on prompts) and none of
// stage 1-1's rules run here. Its own rules, along the stage: the drowning pool crossed in the
// window's dry pocket with the blue bubble, touching air nodes; the fold, solved by the first
// teleport bought at a clock shop; two window anchors that keep the window open; two thorn looms
// opened for 6 s by a weaver's needle caught in the window (it becomes a shuttle); the cotton
// crown spanned by the window with the yellow bubble; the heart seed carried inside the window to
// its socket; and the Heartwood (`boss`) with its exposure, healing and dawn, and the dawn sky
// over the arena. Enemy and boss shots fly in `projectiles`, at most 12 at once.
//
// All state is plain public members, read by the host, the hint cards, the window-only
// platforms, the boss's painters and outside tools.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/forest/forest_world.hpp"

namespace noralune {

class HeartwoodBoss;

class ForestFinaleWorld : public ForestWorld {
 public:
  static constexpr Vec2 DRY_RETURN{2330, 224};    // after drowning without the blue bubble
  static constexpr Vec2 FIRST_AIR{2440, 224};
  static constexpr Vec2 FIRST_HIT_LAMP{16760, 224};
  static constexpr Vec2 THIRD_HIT_LAMP{17290, 224};
  static constexpr float LOOM_SPLIT = 10600.0f;
  static constexpr float SHUTTLE_AIM_Y = 182.0f;
  static constexpr float YELLOW_FROM = 11000.0f, YELLOW_TO = 13000.0f;  // balloon shops subsidise yellow
  static constexpr Vec2 LAST_WAVE_FROM{17190, 214};
  static constexpr Vec2 LAST_WAVE_VELOCITY{-85, 0};
  static constexpr float DAWN_SKY_FROM = 15360.0f;
  static constexpr size_t SHOT_CAP = 12;
  static constexpr double DROWN_AFTER = 0.45;
  static constexpr double LOOM_OPEN = 6.0;
  static constexpr double ANCHOR_HOLD = 3.0;
  static constexpr double FOLD_STREAK = 0.6;
  static constexpr double SEED_OUTSIDE = 0.4;

  ForestFinaleWorld();
  ~ForestFinaleWorld() override;

  // --- Members ------------------------------------------------------------------------------
  std::unique_ptr<HeartwoodBoss> boss;             // made on entering the tree
  Vec2 air_home = FIRST_AIR;
  double wet_age = 0.0;
  double anchor_left = 0.0;
  std::map<std::string, double, std::less<>> loom_left;  // loom kind -> seconds open; stays at 0
  bool heart_carried = false;
  double heart_outside = 0.0;
  double fold_age = 0.0;
  Vec2 fold_source;
  size_t seen_purchases = 0;
  double final_wave = 0.0;                         // 0: no last wave pending

  // --- The contract -------------------------------------------------------------------------
  bool lamp_enabled(Vec2 lamp) const override;
  bool interact() override;
  const std::vector<Vec2>& interaction_points() const override;
  void reset_transient() override;
  void projectile(Vec2 point, Vec2 velocity, std::string_view kind) override;
  bool platform_enabled(const SourSpec& spec) const override;
  void draw_revealed(eng::Canvas& canvas) const override;
  void draw(eng::Canvas& canvas) override;

  // --- Its own operations -------------------------------------------------------------------
  // The first mechanism record of the kind, or nullptr.
  const ForestMechanism* mechanism(std::string_view kind) const;
  // The carried seed beside her, else the seed in its cradle.
  Vec2 heart_point() const;
  // Where the seed is set: the heart's lock, 20 lower.
  Vec2 socket_point() const;
  bool blue() const;
  bool yellow() const;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

 private:
  bool standing() const;
  void set_door(std::string_view kind, bool solid);
  void step_fold();
  void step_crown();
  void step_heart(double dt);
  void step_looms(double dt);
  void step_water(double dt);
  void step_final_wave(double dt);
  void step_shots(double dt);
  bool try_heart();
  bool try_anchor();
  bool try_air_node();
  bool try_shop();
};

}  // namespace noralune
