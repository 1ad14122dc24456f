#pragma once
// The AI of a Zorazez Ozediro special enemy (world 8): patrol -> telegraph -> attack (0.8 s) ->
// recover -> patrol. Lungers move forward in the attack (the hoppers on an arc), the caramel slug
// "e21" lays up to two trails, the shooter, the wave senders and the dropper start their effect as
// the attack begins, the striker "e23" hurts in a box ahead of it in the middle of the attack, and
// the blinker "e24" jumps to a free point before the heroine. It can be captured while it
// recovers, while its enemy's release grace runs, and "e24" also while it patrols.
//
// Far from the heroine (more than 600 units in x from its home) it is dormant, but its state time
// keeps running, so a telegraph cut short ends as soon as she comes back.
//
//   enter(state)  the state and its entry: the telegraph's aim and blink point, the attack's effect.
//   tick(dt)      the cycle above; nothing while its enemy is held, stacked, reborn or released.
//   draw(canvas)  nothing.
#include <string>

#include "src/runtime/stage43_ai.hpp"

namespace noralune {

class VolcanoFrpEnemy;

class VolcanoFrpAi : public Stage43Ai {
 public:
  static constexpr double ATTACK_SECONDS = 0.8;
  static constexpr double DEFAULT_TELEGRAPH = 0.8;
  static constexpr double DEFAULT_RECOVERY = 1.5;
  static constexpr float DORMANT_REACH = 600.0f;
  static constexpr float BLINK_AHEAD = 72.0f;
  static constexpr float BLINK_SPARE = 32.0f;     // no blink onto a spot this close to her
  static constexpr float LUNGE = 32.0f;
  static constexpr float LONG_LUNGE = 48.0f;      // "e26"
  static constexpr float HOP_HEIGHT = 32.0f;
  static constexpr double SECOND_TRAIL = 0.4;     // "e21" tries its second trail at this time
  static constexpr float TRAIL_Y = 222.0f;
  static constexpr float WAVE_Y = 218.0f;
  static constexpr float STRIKE_REACH = 56.0f;    // "e23": ahead of it ...
  static constexpr float STRIKE_HEIGHT = 10.0f;   // ... and this close to its y
  static constexpr double STRIKE_FROM = 0.25;
  static constexpr double STRIKE_TO = 0.65;
  static constexpr float CONTACT = 22.0f;         // "e26" and "e29"
  static constexpr float RISE_TO = 196.0f;        // "e27" while it recovers
  static constexpr float RISE_SPEED = 60.0f;

  explicit VolcanoFrpAi(VolcanoFrpEnemy& enemy);

  std::string eid;             // the design, "e21" to "e29"
  eng::Vec2 destination;       // "e24": the blink point
  int trail_count = 0;         // trail tries in this attack
  double recover = DEFAULT_RECOVERY;

  VolcanoFrpEnemy& volcano() const;

  bool catchable() const override;
  void enter(AiState next) override;
  void tick(double dt) override;
  void draw(eng::Canvas& canvas) const override;

  bool patrols() const;

 private:
  void attack_motion(double f);
  void strike(double f);
};

}  // namespace noralune
