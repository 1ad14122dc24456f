#pragma once
// The AI of a Ravuv Izadi special enemy (world 6): a short cycle in place of the telegraphing
// state machine. patrol (or "buried" for the burrower "e08") -> telegraph -> attack -> recover ->
// patrol; the alarm "e11" goes from telegraph straight to recover. It telegraphs as soon as the
// heroine is within its sight range in x (no line of sight), she is not safe, it is in view for
// attacks and fewer than two enemies are attacking. The attack of its design starts on entering
// "attack" (perform_attack): a missile, a move to its shadow point, a theft or a web. It can be
// captured only while recovering; the lantern-lit "e10" only while lit.
//
// Far from the heroine (more than 600 units in x from its home) it is dormant: its time stands.
//
//   enter(state)     the state and its entry: the telegraph's aim and shadow point, the attack.
//   tick(dt)         the cycle above.
//   draw(canvas)     nothing.
#include <string>

#include "src/runtime/stage43_ai.hpp"

namespace noralune {

class CocoaFrpEnemy;

class CocoaFrpAi : public Stage43Ai {
 public:
  static constexpr double ATTACK_SECONDS = 0.6;
  static constexpr double DEFAULT_TELEGRAPH = 0.8;
  static constexpr double DEFAULT_RECOVERY = 1.5;
  static constexpr float DORMANT_REACH = 600.0f;
  static constexpr float SHADOW_SHORT = 65.0f;   // the shadow point stands this far short of her
  static constexpr float LEAP_HEIGHT = 32.0f;
  static constexpr float HIT_REACH = 23.0f;

  explicit CocoaFrpAi(CocoaFrpEnemy& enemy);

  std::string eid;            // the design, "e01" to "e15"
  eng::Vec2 shadow_target;    // where a shadow design reappears
  double lit_seconds = 0.0;   // "e10": seconds the lantern keeps it lit
  double recover = DEFAULT_RECOVERY;  // seconds it recovers (and can be caught)

  CocoaFrpEnemy& cocoa() const;

  bool catchable() const override;
  void enter(AiState next) override;
  void perform_attack();
  void tick(double dt) override;
  void draw(eng::Canvas& canvas) const override;

  // Designs of the table.
  bool patrols() const;
  bool hurts() const;
  bool charges() const;  // moves at twice its speed while attacking
  bool leaps() const;
};

}  // namespace noralune
