#pragma once
// The world 8 module: the caramel volcano's mechanisms over the world 5 puzzle table rules, its
// table under `extensions.stage8`, and the fire spirit's boss cycle (IfritCycle), which replaces
// the world 5 armour and fists.
//
// Its mechanisms: scales, shapes, chests and battery gates that take an item; a gear whose reward
// can be taken 1 s after the item is set; a bucket lift whose reward waits 3 s; a sluice whose
// reward is in reach at level 1; steam routed through pipes into a bellows; a casting cooled into
// a temperature window; caramel poured and cooled into a solid block; three valves worked in
// order, each within its time window; water bubbles carried to a latch. A death puts every
// unsolved puzzle back to its initial state, with its item and reward at home.
#include <map>
#include <memory>
#include <string>

#include "src/runtime/stages/caramel_state.hpp"
#include "src/runtime/stages/ifrit_cycle.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World8Caramel : public SorbetPeaks {
 public:
  static constexpr double GEAR_DELAY = 1.0;
  static constexpr double BUCKET_DELAY = 3.0;
  static constexpr double VALVE_EARLIEST = 0.15;  // a valve closed sooner breaks the sequence
  static constexpr double VALVE_LATEST = 2.5;     // and later too; left open, it breaks by itself
  static constexpr double COOL_LOW = 0.4;         // the casting's window
  static constexpr double COOL_HIGH = 0.6;
  static constexpr double SOLID_BELOW = 0.25;

  std::string_view id() const override { return "world8_caramel"; }

  bool target_available(const InteractionTarget& target) override;
  void interact() override;
  void charge(std::string_view kind) override;
  void open_boss() override;
  void reset_stack() override;
  void close_armor() override;
  bool hit_core() override;
  void tick_boss(double dt) override;
  void tick(double dt) override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  void draw_effects(eng::Canvas& canvas) override;

  static CaramelState initial_state() { return CaramelState{}; }
  // A carried item goes back to its home; her hands are empty.
  void put_back();
  // A water bubble (or a boss source) brought to p.
  void deposit(const eng::Dictionary& p);
  void reset_sequence(const eng::Dictionary& p);
  void draw_chain(eng::Canvas& canvas, eng::Vec2 start, eng::Vec2 end);

  // The state of a world 8 puzzle (an inert one for an unknown id).
  CaramelState& cstate(std::string_view puzzle_id);
  // The sprite's scale at set-up ({0.25, 0.25} for an unknown prop).
  eng::Vec2 authored_scale(std::string_view prop_id) const;

  std::unique_ptr<IfritCycle> ifrit;  // only when the stage has a "boss_core"

  // For the boss cycle.
  using SorbetPeaks::prop;
  using SorbetPeaks::sprite;
  using SorbetPeaks::sprite_centre;
  using SorbetPeaks::text;
  using SorbetPeaks::texts;
  using SorbetPeaks::tint;

 protected:
  std::string_view table_key() const override;
  void setup() override;
  std::vector<KeyRule> key_rules(std::string_view basis) const override;
  // The spirit needs "boss_body" and the puzzles "c05-p1" and "c05-p2"; logs what is missing.
  bool check_boss() override;

 private:
  void press(const InteractionTarget& t, const eng::Dictionary& p, CaramelState& s);
  void press_item_basis(const InteractionTarget& t, const eng::Dictionary& p, CaramelState& s);
  void press_valve(const InteractionTarget& t, const eng::Dictionary& p, CaramelState& s);
  void after_death();
  void tick_puzzle(const eng::Dictionary& p, CaramelState& s, double dt);
  void tick_platform(const eng::Dictionary& p, CaramelState& s, double dt);
  void tick_steam(const eng::Dictionary& p, CaramelState& s, double dt);
  void tick_cooling(const eng::Dictionary& p, CaramelState& s, double dt);
  void tick_casting(const eng::Dictionary& p, CaramelState& s, double dt);
  void tick_sequence(const eng::Dictionary& p, CaramelState& s, double dt);
  void follow_scaled(const eng::Dictionary& p);
  // A carry item unused, shown and at its home.
  void home_item(const std::string& item);
  // The arena's fixed positions against the boss props' places: a mismatch is reported.
  void check_arena();
  void draw_links(eng::Canvas& canvas);

  std::map<std::string, CaramelState, std::less<>> cstates_;
  std::map<std::string, eng::Vec2, std::less<>> authored_;
  CaramelState inert_;
};

}  // namespace noralune
