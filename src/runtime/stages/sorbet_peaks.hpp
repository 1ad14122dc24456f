#pragma once
// The world 5 module: the puzzle-table stages of the snowy peaks (sleds, sails, melting ice) and
// the armoured boss; also the base of the modules of worlds 7, 8 and 9, which keep its table
// rules under their own `extensions` key.
//
// The table `extensions.<table_key>.puzzles` names for each puzzle its mechanism (`basis`) and the
// props and interaction targets it works on; a puzzle's id is also its rule group and objective
// counter. The heroine works a puzzle through the targets whose `puzzle` is its id. Set-up runs on
// the first update or press: it takes the table, checks every entry (an entry whose keys do not
// name what its mechanism needs is switched off with a "[CONTENT]" line) and gives every puzzle
// a fresh PuzzleState.
//
// The boss: props "boss_core", "boss_head_armor", "boss_fist_left", "boss_fist_right" and the
// puzzles "c05-p1" (the latch that lifts the armour) and "c05-p2" (three rings under the core,
// filled with accepted enemies or water bubbles). Three landings on the open, fed core win.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/color.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stages/puzzle_state.hpp"

namespace eng {
class AudioPlayer;
class Sprite2D;
}  // namespace eng

namespace noralune {

struct PropEntry;

class SorbetPeaks : public StageModule {
 public:
  static constexpr const char* BOSS_CORE = "boss_core";
  static constexpr const char* BOSS_ARMOR = "boss_head_armor";
  static constexpr const char* BOSS_FIST_LEFT = "boss_fist_left";
  static constexpr const char* BOSS_FIST_RIGHT = "boss_fist_right";
  static constexpr const char* BOSS_LATCH = "c05-p1";
  static constexpr const char* BOSS_CYCLE = "c05-p2";
  static constexpr int BOSS_HP = 3;
  static constexpr double BOSS_WINDOW = 20.0;   // seconds the core stays open
  static constexpr double FIST_CYCLE = 4.2;
  static constexpr float BOSS_WAKE = 300.0f;    // she sleeps while the heroine is this far left of her
  static constexpr double SLED_PUSH = 92.0;
  static constexpr float SLED_TRAVEL = 270.0f;
  static constexpr float SLED_BRAKE_REACH = 19.0f;
  static constexpr double MELT_RATE = 0.25;
  static constexpr double COOL_RATE = 0.15;
  static constexpr double BUCKET_ITEM_DELAY = 3.0;
  static constexpr eng::Color RING_LIT = eng::Color::rgba8(0xb9, 0xff, 0xdf);  // a filled ring, a sounded sail
  static constexpr eng::Color PLAIN{1, 1, 1, 1};

  // What kind of thing a table key must name.
  enum class KeyKind { Prop, Item, Target, Puzzle, ThreeProps, TwoProps, TwoItems, TwoTargets, Number, Span };
  struct KeyRule {
    std::string_view key;
    KeyKind kind;
    bool optional = false;
  };

  std::string_view id() const override { return "sorbet_peaks"; }
  // The puzzle table `extensions.<table_key>.puzzles`: every row carries id, basis, item and gate.
  ModuleRequirements requirements() const override;

  // --- Hooks ---
  bool target_available(const InteractionTarget& target) override;
  void interact() override;
  void charge(std::string_view kind) override;
  void tick(double dt) override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  void draw_effects(eng::Canvas& canvas) override;
  std::string action_label(std::string_view kind) override;

  // --- The table ---
  // The first record of the table with that id; an empty record when there is none.
  const eng::Dictionary& definition(std::string_view puzzle_id) const;
  // No `requires`, or the puzzle it names is solved.
  bool ready_for(const eng::Dictionary& p) const;
  // Solved for the runtime or for the module.
  bool is_solved(std::string_view puzzle_id) const;
  // Solves p once: the objective, the shield bridge, the gate, the sound.
  void solve(const eng::Dictionary& p);
  void reset_sled(const eng::Dictionary& p);
  // The heroine stands in the shield's lee.
  bool sheltered(const eng::Dictionary& p) const;

  // --- The boss ---
  virtual void open_boss();
  // Takes the held enemy into the stack of p; false when it is refused (it stays held).
  bool insert_enemy(const eng::Dictionary& p);
  virtual void reset_stack();
  virtual void close_armor();
  virtual bool hit_core();
  virtual void tick_boss(double dt);

  // --- Read by tests and subclasses ---
  bool initialized = false;
  std::vector<eng::Dictionary> puzzles;
  std::map<std::string, PuzzleState, std::less<>> states;
  int deaths_seen = 0;
  int boss_hp = BOSS_HP;
  int boss_hits = 0;
  double boss_window = 0.0;
  double boss_phase = 0.0;
  bool has_boss = false;                 // the stage has a complete boss
  eng::AudioPlayer* note_audio = nullptr;

  // The state of a puzzle (an inert one for an unknown id).
  PuzzleState& state(std::string_view puzzle_id);
  // The fists are coming down (the part of their cycle in which they hurt).
  bool fists_slamming() const;
  // Sets up once; every hook calls it first.
  void ensure_setup();

 protected:
  // The `extensions` key holding this world's puzzle table.
  virtual std::string_view table_key() const;
  // Lazy set-up: the table, `data.solids`, the note player, fresh states, the checks.
  virtual void setup();
  // The keys a basis needs (beyond id, basis, item and gate); an unknown basis needs none.
  virtual std::vector<KeyRule> key_rules(std::string_view basis) const;
  // Takes the table, checks it and makes fresh states; `data.solids` too.
  void load_table();
  // The first fault of a table entry, empty when it holds together.
  std::string check_entry(const eng::Dictionary& p) const;
  // Whether the stage's boss holds together (all six pieces); logs what is missing.
  virtual bool check_boss();

  // --- Helpers for the mechanisms ---
  PropEntry* prop(std::string_view prop_id) const;
  eng::Sprite2D* sprite(std::string_view prop_id) const;
  static std::string text(const eng::Dictionary& p, std::string_view key);
  static std::vector<std::string> texts(const eng::Dictionary& p, std::string_view key);
  // Home + half the drawn size; the far point for no prop.
  eng::Vec2 home_centre(std::string_view prop_id) const;
  // Sprite position + half the drawn size.
  eng::Vec2 sprite_centre(std::string_view prop_id) const;
  // The heroine's body point lies in the prop's home rectangle grown by `grow`.
  bool body_in(std::string_view prop_id, float grow) const;
  // A carried prop goes back to its item's home; her hands are empty.
  void return_carried();
  void tint(std::string_view prop_id, eng::Color colour);
  // Every target of p follows its owner: owner sprite position + the unscaled offset.
  void follow_targets(const eng::Dictionary& p);
  // Lift rule: shifted to home - (0, rise x (0.5 - 0.5 cos(1.5 elapsed))).
  void lift(std::string_view platform, const eng::Dictionary& p, const PuzzleState& s);
  // The climb of a grip: up at 80 while the axis is held and breath lasts.
  void climb(std::string_view grip, double dt);
  // The death check: true (once) when the runtime counted a new death.
  bool new_death();
  // A living boss after a death: 3 hits again, armour shut, the latch to be worked again.
  void restore_boss();
  // The rope links of this world's table.
  void draw_ropes(eng::Canvas& canvas);
  // One straight piece of rope from a to b.
  static void draw_rope_piece(eng::Canvas& canvas, const std::shared_ptr<eng::Texture>& rope, eng::Vec2 a, eng::Vec2 b);
  // The first `lit` thirds of a gauge drawn from its own image over the darkened gauge.
  void draw_gauge(eng::Canvas& canvas, std::string_view gauge, int lit);
  // The puzzle a target works (an empty record for none).
  const eng::Dictionary& puzzle_of(const InteractionTarget& t) const;
  // The first four offering rules: set up, a puzzle of the table that is switched on and ready,
  // and unsolved unless it is a boss latch.
  bool offerable(const InteractionTarget& t);
  // x mod d in [0, d).
  static double wrap(double x, double d);
  // The empty record for unknown ids.
  static const eng::Dictionary& empty_record();
  // The water-bubble step of a ring press (after an enemy was refused).
  void fill_ring_with_water(const eng::Dictionary& p, PuzzleState& s);
  void light_ring(const eng::Dictionary& p, const PuzzleState& s);
  // The press on a boss-cycle target: held enemy first, then a water bubble.
  void press_ring(const eng::Dictionary& p, PuzzleState& s);

 private:
  void press(const InteractionTarget& t, const eng::Dictionary& p, PuzzleState& s);
  void tick_puzzle(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_sled(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_shield(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_melt(const eng::Dictionary& p, PuzzleState& s, double dt);
  void tick_bucket(const eng::Dictionary& p, PuzzleState& s);
  void tick_fists();
  void lay_bridge(const eng::Dictionary& p);
  void draw_squall(eng::Canvas& canvas);

  std::set<std::string, std::less<>> paid_;  // puzzles whose solve has already been scored
  PuzzleState inert_;
};

}  // namespace noralune
