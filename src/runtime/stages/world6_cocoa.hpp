#pragma once
// The world 6 module: the cocoa mines, run from the puzzle table `extensions.stage6.puzzles`.
// Rows may wait for another (`requires`); the bases are item stations, mine carts on rails
// (tram), a cart with a brake, a chest, sorting into two bins, a cocoa bucket, a sluice with a
// float and flow routing into three vats; rows may also move a platform or hold a climbing grip.
// The cave dragon is the boss: its latch ("c05-p1") opens its armour for 20 s, its breath hurts
// in a band in front of it from 1.2 s to 2.2 s of each 4.2-s cycle, and its core is hit by
// landing on it once three loads (accepted enemies or cocoa loads) lie in its stack ("c05-p2").
// The lantern balloon lights the hidden design "e10" for 2 s; the document's ropes are drawn.
// Rows that cannot be played are disabled at set-up with a "[CONTENT]" line.
#include <array>
#include <string>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stages/enemy_stack.hpp"

namespace noralune {

class World6Cocoa : public StageModule {
 public:
  static constexpr const char* EXTENSION = "stage6";
  static constexpr const char* BOSS_LATCH = "c05-p1";
  static constexpr const char* BOSS_STACK = "c05-p2";
  static constexpr int BOSS_HP = 3;
  static constexpr int STACK_LOADS = 3;
  static constexpr double BOSS_WINDOW = 20.0;
  static constexpr double BOSS_REARM = 0.6;
  static constexpr double BREATH_CYCLE = 4.2;
  static constexpr double BREATH_FROM = 1.2;
  static constexpr double BREATH_TO = 2.2;
  static constexpr eng::Vec2 BREATH_AT{-30, 110};   // from the dragon picture's position
  static constexpr eng::Vec2 BREATH_SIZE{110, 34};
  static constexpr eng::Vec2 CORE_REACH{22, 25};
  static constexpr eng::Vec2 HIT_THROW{-110, -230};
  static constexpr double CORE_BLINK_FROM = 4.0;
  static constexpr float FIGHT_REACH = 300.0f;      // the dragon wakes this far left of the stack row's x
  static constexpr float LATCH_REACH = 24.0f;
  static constexpr float LANTERN_REACH = 150.0f;
  static constexpr double LANTERN_SECONDS = 2.0;
  static constexpr float BOSS_PLATFORM_RISE = 125.0f;
  static constexpr double BOSS_PLATFORM_SECONDS = 2.0;
  static constexpr float BOSS_PLATFORM_SINK = 64.0f;
  static constexpr float PLATFORM_RISE = 92.0f;
  static constexpr double SWING_RATE = 1.5;
  static constexpr float GRIP_GROWTH = 18.0f;
  static constexpr float GRIP_PUSH = 0.2f;
  static constexpr float GRIP_CLIMB = -80.0f;
  static constexpr double GRIP_BREATH = 5.0;
  static constexpr float TRAM_SPEED = 76.0f;
  static constexpr float CART_PUSH = 92.0f;
  static constexpr float CART_BRAKE_FADE = 3.0f;    // per second, each second
  static constexpr float LONG_RAIL = 248.0f;
  static constexpr float SHORT_RAIL = 112.0f;
  static constexpr eng::Vec2 TRAM_STEP_AT{32, 0};   // where she boards, from the cart's x
  static constexpr eng::Vec2 TRAM_STEP_REACH{30, 10};
  static constexpr float PLATE_REACH = 18.0f;
  static constexpr double BUCKET_FILL = 0.32;
  static constexpr double BUCKET_DRAIN = 0.24;
  static constexpr double BUCKET_FULL = 0.99;
  static constexpr float BUCKET_PLATFORM_RISE = 88.0f;
  static constexpr float BUCKET_SINK = 42.0f;
  static constexpr float SLUICE_ITEM_RAISE = 12.0f;
  static constexpr double VAT_FILL = 0.25;
  static constexpr float PISTON_RISE = 16.0f;
  static constexpr float OPENED_RISE = 8.0f;
  static constexpr eng::Vec2 BIN_SLOT{8, 4};
  static constexpr int CHEST_CANDIES = 10;
  static constexpr int CHEST_POINTS = 100;
  static constexpr const char* ACTION = "Düzeneği kullan";
  // The dragon's poses, in the order of `dragon_frames`.
  static constexpr std::array<const char*, 4> POSES{"idle", "awaken", "breath", "defeated"};

  struct State {
    bool active = false;
    double elapsed = 0.0;
    float velocity = 0.0f;
    bool charged = false;
    int route = 0;
    int level = 0;
    double fill = 0.0;
    std::array<double, 3> amounts{};
    std::array<std::string, 2> bins;
    int count = 0;
    bool loaded = false;
    EnemyStack stack;
    bool lowering = false;
    bool solved = false;
    bool disabled = false;  // the row cannot be played (logged at set-up)
  };

  std::string_view id() const override { return "world6_cocoa"; }
  ModuleRequirements requirements() const override;

  // --- Operations ----------------------------------------------------------------------------------
  void setup();
  eng::Dictionary definition(std::string_view puzzle_id) const;
  bool ready_for(size_t p) const;
  bool target_available(const InteractionTarget& target) override;
  void return_item(const std::string& prop);
  void solve(size_t p);
  void interact() override;
  void reset_cart(size_t p);
  void charge(std::string_view kind) override;
  void set_dragon_pose(std::string_view pose);
  void open_boss();
  void insert_enemy(size_t p);
  void reset_stack();
  void close_armor();
  void hit_core();
  eng::Rect2 breath_rect() const;
  void tick_boss(double dt);
  void tick(double dt) override;
  std::shared_ptr<eng::Texture> rope_texture() override;
  void draw_effects(eng::Canvas& canvas) override;
  std::string action_label(std::string_view kind) override;

  // The breath is live at this point of its cycle.
  static bool breath_at(double clock) { return clock >= BREATH_FROM && clock < BREATH_TO; }

  // --- State --------------------------------------------------------------------------------------
  bool initialized = false;
  std::vector<eng::Dictionary> puzzles;
  std::vector<State> states;
  int deaths_seen = 0;
  int boss_hp = BOSS_HP;
  int boss_hits = 0;
  double boss_window = 0.0;
  double breath_clock = 0.0;
  double boss_rearm = 0.0;
  bool breath_live = false;
  bool latch_paid = false;   // the latch's points are paid once per run
  std::string pose = "idle";

 private:
  int index_of(std::string_view puzzle_id) const;
  int entry_of(const InteractionTarget& target) const;
  std::string check(const eng::Dictionary& row) const;
  bool dragon_lives() const;
  void use_station(size_t p, const std::string& target_id);
  void light_stack_ring(size_t p, int position);
  void tint_seals();
  void tick_entry(size_t p, double dt);
  void tick_cart(size_t p, double dt);
  void tick_flow(size_t p, double dt);
  void follow_owners(size_t p);
  void open_chest_prop(const std::string& prop);
};

}  // namespace noralune
