#pragma once
// The telegraphing enemy AI: the behaviour of every enemy of stage 4-1 (Dozodov Ozez). A plain
// object (not a node) made by its enemy actor and held in the actor's `ai`. The enemy patrols
// around its home, notices the heroine, telegraphs (the actor shakes and tints it), attacks in
// the way of its kind, and recovers back home: patrol -> notice -> telegraph -> attack ->
// recover -> patrol. At most two enemies of a stage are between noticing and attacking at a time
// (tested on leaving patrol, against the host's city_attackers()).
//
// It reaches the stage only through its actor's `game` (the common contract), so it runs
// unchanged under both stage hosts. Specialised behaviours derive from it and override, in this
// order: enter, can_see, catchable, target_available, move_safe, tick, draw.
//
//   tick(dt)      one step in the enemy's world time, called by the actor.
//   draw(canvas)  the ice block while frozen and the spark rays, on the actor's canvas.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vec2.hpp"
#include "src/classic/enemy_ai.hpp"

namespace noralune {

class Enemy;

// How a city kind attacks.
enum class CityAttack : uint8_t { Dash, Salt, Spark, Swoop, Bump, Lunge, Hop, Dive, Leap, Toffee, Shot, Snip };

// One row of the city enemy table.
struct CityProfile {
  std::string_view kind;
  CityAttack attack;
  float range;              // sight distance
  float speed;              // patrol speed
  double tell;              // telegraph, world seconds
  double duration;          // attack, world seconds
  float reach;              // the attack's travel
};

class CityAi : public EnemyAi {
 public:
  // The twelve city kinds; shared by every enemy and never changed in place.
  static constexpr std::array<CityProfile, 12> PROFILES{{
      {"sprinkle_beetle", CityAttack::Dash, 180, 24, 0.65, 0.65, 76},
      {"salt_shaker", CityAttack::Salt, 250, 13, 0.9, 0.45, 0},
      {"jelly_cube", CityAttack::Spark, 175, 21, 0.8, 0.55, 52},
      {"marsh_prop", CityAttack::Swoop, 170, 19, 0.7, 0.8, 48},
      {"caramel_box", CityAttack::Bump, 140, 11, 0.95, 0.6, 42},
      {"pear_needle", CityAttack::Lunge, 190, 17, 0.8, 0.55, 70},
      {"mint_slime", CityAttack::Hop, 165, 22, 0.65, 0.75, 52},
      {"sugar_gull", CityAttack::Dive, 245, 28, 0.85, 0.8, 100},
      {"gum_fish", CityAttack::Leap, 205, 16, 0.75, 0.8, 68},
      {"toffee_snail", CityAttack::Toffee, 180, 9, 0.9, 0.5, 0},
      {"bonbon_gunner", CityAttack::Shot, 270, 12, 1.0, 0.5, 0},
      {"scissor_bug", CityAttack::Snip, 205, 32, 0.7, 0.6, 64},
  }};
  static constexpr size_t HISTORY_LENGTH = 32;
  static constexpr int MAX_ATTACKERS = 2;
  static constexpr double NOTICE_TIME = 0.25;
  static constexpr double MIN_TELL_REAL = 0.4;  // real seconds a telegraph lasts at least
  static constexpr double RECOVER_TIME = 1.2;
  static constexpr float RECOVER_SPEED = 45.0f;
  static constexpr float LIFT_TETHER = 20.0f;   // beyond `patrol` for an enemy that feeds a lift
  static constexpr float LIFT_REACH = 28.0f;    // the most reach of an enemy that feeds a lift

  // The row of a kind; nullptr for a kind not in the table.
  static const CityProfile* profile_of(std::string_view kind);

  explicit CityAi(Enemy& actor);

  Enemy* actor;                         // its enemy
  CityProfile profile;                  // a copy of its kind's row
  double time = 0.0;                    // world seconds in the current state
  double tell_real = 0.0;               // real seconds in the current telegraph
  eng::Vec2 start;                      // where the current telegraph began
  std::optional<eng::Vec2> target;      // the current attack's aim (unset: a salt attacker without a target)
  double frozen = 0.0;                  // seconds of freeze left (blue city bubbles)
  double dodge_cooldown = 0.0;
  std::vector<AiState> history{AiState::Patrol};  // states entered, oldest first, the last 32

  // Switches to a state and runs its entry actions.
  virtual void enter(AiState next);
  // The bookkeeping of every switch: the state, its clocks from zero, and the history.
  void record_state(AiState next);
  virtual bool can_see(eng::Vec2 point) const;
  // False only for a pear needle lunging while not frozen.
  bool catchable() const override;
  virtual bool target_available() const;
  // Moves the enemy to next when the tether, the ray and (for walkers) the support allow it.
  virtual void move_safe(eng::Vec2 next);
  void tick(double dt) override;
  void draw(eng::Canvas& canvas) const override;

 protected:
  // The attack motion and hit test of one attack step.
  void attack_step(double dt);
  // A free dodger still patrolling steps back from a city bubble within 68.
  void dodge();
};

}  // namespace noralune
