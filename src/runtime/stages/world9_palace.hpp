#pragma once
// The world 9 module: the sky palace's mechanisms over the world 5 puzzle table rules, its
// table under `extensions.stage9`, and the world 5 boss with stretching arms, hit lamps and a
// stream of shots.
//
// Its mechanisms: scales, shapes, gears, battery gates and chests that take an item; a flower to
// water; a float sluice that brings an item in reach; two mirrors to turn; a colour filter; a
// telescope to align; a comet sent down a chute (steered by a switch) or timed into a swinging
// cup; constellations chosen by buttons or by stepping on plates in order; books shelved in
// order. Any puzzle may name a `reset` target that clears it; a death clears every unsolved one.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "src/runtime/stages/palace_state.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World9Palace : public SorbetPeaks {
 public:
  struct Shot {
    float x = 0.0f;
    float y = 0.0f;
    double age = 0.0;
    bool fired = false;
  };

  static constexpr double SCALE_DELAY = 0.5;
  static constexpr double CHUTE_TIME = 1.3;
  static constexpr float LANDING_Y = 205.0f;
  static constexpr double SHOT_CHARGE = 1.2;
  static constexpr double SHOT_PERIOD = 4.8;      // less 0.65 s a hit
  static constexpr float SHOT_SPEED = 88.0f;      // more 24 a hit
  static constexpr float GROUND = 224.0f;

  std::string_view id() const override { return "world9_palace"; }

  bool target_available(const InteractionTarget& target) override;
  void interact() override;
  void tick(double dt) override;
  void tick_boss(double dt) override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  void draw_effects(eng::Canvas& canvas) override;
  std::string action_label(std::string_view kind) override;

  void clear_puzzle(const eng::Dictionary& p);
  // One choice of a constellation: right extends the run, wrong starts it again.
  void choose(const eng::Dictionary& p, int index);
  void tick_comet(const eng::Dictionary& p, PalaceState& s, double dt);

  // The state of a world 9 puzzle (an inert one for an unknown id).
  PalaceState& pstate(std::string_view puzzle_id);

  // The dragon's poses, in the order of the table's `dragon_frames`.
  static constexpr std::array<std::string_view, 4> POSES{"idle", "awaken", "attack", "defeated"};
  // The pose the boss's state calls for: asleep while she is far and the helm is shut, attacking
  // while a star charges or the paws slam, beaten at 0 hit points, else awake.
  std::string_view dragon_pose() const;

  std::vector<Shot> shots;
  double attack_clock = 0.0;
  int attack_index = -1;
  std::string plate_contact;  // the plate she stood on at the last update
  std::string pose;           // the pose the "boss_body" picture shows ("" before the first)

 protected:
  std::string_view table_key() const override;
  void setup() override;
  std::vector<KeyRule> key_rules(std::string_view basis) const override;

 private:
  void press(const InteractionTarget& t, const eng::Dictionary& p, PalaceState& s);
  void press_item_basis(const InteractionTarget& t, const eng::Dictionary& p, PalaceState& s);
  void press_slot(int k, const eng::Dictionary& p, PalaceState& s);
  void feed_ring(const eng::Dictionary& p);
  void tick_puzzle(const eng::Dictionary& p, PalaceState& s, double dt, std::string& contact);
  void tick_plates(const eng::Dictionary& p, std::string& contact);
  void tick_shots(double dt);
  void show_pose();
  // A carry item unused, shown and at its home.
  void home_item(const std::string& item);
  void draw_cable(eng::Canvas& canvas);
  void draw_puzzle(eng::Canvas& canvas, const eng::Dictionary& p, const PalaceState& s);

  std::map<std::string, PalaceState, std::less<>> pstates_;
  PalaceState inert_;
};

}  // namespace noralune
