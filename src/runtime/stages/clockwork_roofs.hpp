#pragma once
// The stage 4-3 module: the clockwork rooftops, run from the puzzle table
// `extensions.stage43.puzzles`. Each row names a basis (the rule) and the props that play its
// parts; the module also runs the gum walls she climbs with her breath, the stacks she fills
// with captured enemies, and the clock boss in the arena, the tenth region: its armour opens
// for 20 s when its latch is used, its fists slam while it is closed, and its core is hit by
// landing on it from above with the three-enemy stack full. Rows that cannot be played are
// disabled at set-up with a "[CONTENT]" line.
#include <map>
#include <string>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stages/enemy_stack.hpp"

namespace eng {
class Label;
}

namespace noralune {

class ClockworkRoofs : public StageModule {
 public:
  static constexpr const char* EXTENSION = "stage43";
  static constexpr const char* BOSS_LATCH = "c10-p1";
  static constexpr const char* BOSS_STACK = "c10-p2";
  static constexpr int ARENA_REGION = 9;
  static constexpr int BOSS_HP = 3;
  static constexpr double BOSS_WINDOW = 20.0;
  static constexpr double FIST_CYCLE = 4.2;
  static constexpr double FIST_WARN = 1.4;       // the fists hurt from here ...
  static constexpr double FIST_SLAM_END = 2.4;   // ... to here
  static constexpr float FIST_DROP = 47.0f;
  static constexpr float FIST_FALL_SPEED = 120.0f;
  static constexpr float FIST_RISE_SPEED = 60.0f;
  static constexpr float FIST_GROWTH = 3.0f;
  static constexpr float ARMOR_OPEN_RISE = 32.0f;
  static constexpr eng::Vec2 CORE_REACH{23, 16};
  static constexpr eng::Vec2 HIT_THROW_AT{-95, 0};    // from the stack platform's home
  static constexpr eng::Vec2 HIT_THROW{-90, -180};
  static constexpr float BOSS_PROMPT_REACH = 500.0f;
  static constexpr float LATCH_REACH = 25.0f;
  static constexpr float PLATFORM_RISE = 75.0f;
  static constexpr float BOSS_PLATFORM_RISE = 125.0f;
  static constexpr double SWING_RATE = 1.1;
  static constexpr double BUCKET_SECONDS = 3.0;
  static constexpr float BUCKET_SINK = 30.0f;
  static constexpr float BUCKET_SINK_SPEED = 10.0f;
  static constexpr float GATE_RISE = 108.0f;
  static constexpr eng::Vec2 SLUICE_LOW{0, 70};
  static constexpr eng::Vec2 SLUICE_HIGH{0, -20};
  static constexpr float GUM_GROWTH = 13.0f;
  static constexpr float GUM_PUSH = 0.3f;
  static constexpr float GUM_CLIMB = -72.0f;
  static constexpr double GUM_BREATH = 6.0;      // per second
  static constexpr double SPIN_RATE = 0.3;       // gears, fans and wheels, radians per second
  static constexpr int PROMPT_LAYER = 6;
  static constexpr const char* ACTION = "Düzeneği kullan";
  static constexpr const char* PROMPT_TAIL = " · E: kullan / X: balon";
  static constexpr const char* BOSS_PROMPT = "Tik-Tak %d/3 · Mandal → 20 sn → üç kaynak → çekirdeğe üstten in";

  struct State {
    int count = 0;
    std::map<std::string, int> turns;
    bool active = false;
    int level = 0;
    double elapsed = 0.0;
    EnemyStack stack;
    bool solved = false;
    bool disabled = false;   // the row cannot be played (logged at set-up)
  };

  std::string_view id() const override { return "clockwork_roofs"; }
  ModuleRequirements requirements() const override;

  // --- Operations ----------------------------------------------------------------------------------
  void setup();
  // The row of the id, or an empty record.
  eng::Dictionary definition(std::string_view puzzle_id) const;
  std::string action_label(std::string_view kind) override;
  bool target_available(const InteractionTarget& target) override;
  void interact() override;
  void use_target(std::string_view target_id);
  void insert_enemy(size_t p);
  void solve(size_t p);
  void open_boss(size_t p);
  void hit_core();
  void reset_stack(size_t p);
  void tick(double dt) override;
  void tick_boss(double dt);
  void visual_tick(double dt) override;
  void draw_effects(eng::Canvas& canvas) override;

  // How far each fist stands below its home at a phase of the fist cycle.
  static float fist_drop(double phase);
  // The fists hurt at this phase.
  static bool fists_hurt(double phase) { return phase >= FIST_WARN && phase < FIST_SLAM_END; }

  // --- State --------------------------------------------------------------------------------------
  bool initialized = false;
  std::vector<eng::Dictionary> puzzles;
  std::vector<State> states;
  int boss_hp = BOSS_HP;
  double boss_window = 0.0;
  double boss_phase = 0.0;
  int deaths_seen = 0;
  bool latch_paid = false;   // the boss latch's points are paid once per run
  eng::Label* prompt = nullptr;

 private:
  // The index of the row with this id, or -1.
  int index_of(std::string_view puzzle_id) const;
  bool solved(size_t p) const { return states[p].solved; }
  std::string check(const eng::Dictionary& row) const;
  void return_carried();
  void place_item_target(size_t p);
  void tick_entry(size_t p, double dt);
  void reset_boss();
  float arena_start() const;
  std::string prompt_text();
};

}  // namespace noralune
