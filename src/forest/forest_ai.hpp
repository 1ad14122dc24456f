#pragma once
// The behaviour of a Candy Forest enemy: wait at home, notice the heroine, tell (a pause of the
// kind's own length, shaken and tinted by the actor), attack in the kind's manner, recover and
// walk home. The hidden kinds take part only near the bubble window; an attacking enemy cannot
// be captured. Shots go through the forest's `projectile`, hits through the host's `damage()`.
//
// One object per enemy, made when the enemy enters a forest stage; the enemy actor ticks it in
// the enemy's world time while the enemy is free. All state is in plain members that the actor,
// the hint cards and the jelly hop read and write.
#include <string_view>

#include "engine/math/vec2.hpp"
#include "src/classic/enemy_ai.hpp"

namespace noralune {

class Enemy;
class Game;

class ForestAi : public EnemyAi {
 public:
  // The row of a forest kind: its tell, and whether it is hidden away from the window.
  struct Kind {
    std::string_view kind;
    double tell;
    bool hidden;  // false where a row leaves it out
  };
  static constexpr Kind TELLS[] = {
      {"gum_ram", 0.8},          {"brittle_beetle", 0.8},      {"licorice_leaper", 0.9, true},
      {"sour_seed_spitter", 0.9}, {"ribbon_wasp", 0.85},        {"caramel_pincer", 0.75},
      {"sherbet_burrower", 0.9},  {"jelly_eel", 1.0},           {"crunch_drummer", 0.85},
      {"cocoa_hopper", 0.7},      {"salt_owl", 0.85},           {"hourglass_mantis", 0.9},
      {"shadow_moth", 0.8, true}, {"sour_seed_spitter_dark", 0.9, true}, {"brittle_beetle_sour", 0.8, true},
      {"jelly_eel_night", 1.0},   {"marzipan_boar", 1.2},       {"thorn_weaver", 1.0},
  };
  static constexpr double DRUMMER_THIRD_EXTRA = 0.35;  // its every third attack is told longer
  static constexpr double LEAP_TIME = 0.8;             // t = age / 0.8 in an attack
  static constexpr float CHARGE_LEASH = 136.0f;        // a charge never goes farther from home
  static constexpr float LAMP_CLEARANCE = 96.0f;       // nor this near a lamp

  explicit ForestAi(Enemy& owner);

  Enemy& e;
  double age = 0.0;   // seconds in the current state
  eng::Vec2 target;   // the heroine's body point at the notice
  eng::Vec2 origin;   // the enemy's position at the notice
  int shots = 0;      // shots fired in the running attack
  int attacks = 0;    // attacks begun in the enemy's life
  bool struck = false;  // the running attack has hurt the heroine
  bool active = true;   // the enemy takes part in play this tick

  // Its row; nullptr for a kind the forest does not know.
  static const Kind* kind_of(std::string_view kind);

  void tick(double dt) override;
  bool catchable() const override { return active && state != AiState::Attack; }
  void draw(eng::Canvas& canvas) const override;
  void blocked_by_solid() override;
  // The jellies of stage 1-2 hop instead (V2JellyMotion).
  bool jelly_hop() const override;
  void hop(double dt) override;

  // The kind's tell, longer before a drummer's every third attack; 0 for an unknown kind.
  double tell_time() const;
  // Nothing on collision layer 1 between the enemy (5 up) and the heroine's body point.
  bool line_of_sight() const;
  // One step of a ground charge; the attack ends when the ground or the lamp's clearance ends.
  void move_ground(double dt, float speed);
  // The enemy on a leap arc from `origin` toward `target`, at fraction t.
  void leap(double t, float reach, float height);

 private:
  Game* host() const;
  void start(AiState next);
  void walk_home(double dt, float speed);
  bool notices() const;
  void attack(double dt);
  void act(double t);
  void touch_rule();
  void hurt();
  void shoot(eng::Vec2 from, eng::Vec2 velocity, std::string_view kind);
  double attack_length() const;
  double recovery() const;
  bool blue_guard(float margin) const;
};

}  // namespace noralune
