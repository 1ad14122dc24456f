#pragma once
// The world 7 module: the lagoon's mechanisms over the world 5 puzzle table rules, its table
// under `extensions.stage7`, and the world 5 boss unchanged.
//
// Its mechanisms: scales, shapes, chests, batteries and gears that take an item; a bucket lift
// that can be started again; a sluice whose level frees an item; jelly platforms to clamp and
// settle; two buoys to pump level; a diving bubble and a current that need the protection of a
// bubble ring; a plant to water. A death clears the protection and puts the half-done damping,
// buoyancy, diving, current and sluice puzzles back with their items.
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World7Lagoon : public SorbetPeaks {
 public:
  static constexpr double PROTECTION = 12.0;       // seconds of a bubble ring's protection
  static constexpr double SCALE_DELAY = 0.5;
  static constexpr double BUCKET_DELAY = 3.0;
  static constexpr double SETTLED = 1.2;           // a jelly wobble below this can be pressed
  static constexpr double BALANCE_HOLD = 0.5;
  static constexpr float ZONE_GROUND = 224.0f;

  std::string_view id() const override { return "world7_lagoon"; }

  bool target_available(const InteractionTarget& target) override;
  void interact() override;
  void charge(std::string_view kind) override;
  void tick(double dt) override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  void draw_effects(eng::Canvas& canvas) override;
  std::string action_label(std::string_view kind) override;

  // A carry item back at its home, shown and unused; out of her hands.
  void reset_item(std::string_view item);
  // The puzzle's half-done state put back (its ring count and valve stay).
  void reset_local(const eng::Dictionary& p);

  double protection = 0.0;  // seconds of diving protection left, shared by the stage

 protected:
  std::string_view table_key() const override;
  void setup() override;
  std::vector<KeyRule> key_rules(std::string_view basis) const override;

 private:
  void press(const InteractionTarget& t, const eng::Dictionary& p, PuzzleState& s);
  void press_item_basis(const InteractionTarget& t, const eng::Dictionary& p, PuzzleState& s);
  void tick_puzzle(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_jelly(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_buoys(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_irrigation(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_deep_water(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_covers(const eng::Dictionary& p, PuzzleState& s);
};

}  // namespace noralune
