#pragma once
// What the enemy actor knows of its AI object (its member `ai`): the telegraphing enemy AI of
// stage 4-1 (CityAi) and the forest behaviour of Candy Forest both derive from it. The actor
// reads `state` and `facing` (to animate, shake, tint and mirror its art), asks `catchable`
// for its own city_catchable, and calls the hooks below.
//
//   tick(dt)            one step of the behaviour, in the enemy's world time, in every physics
//                       step in which the AI drives the enemy (free, no jelly hop, no authored
//                       patrol).
//   draw(canvas)        from the actor's drawing while it is neither caught nor thrown, in the
//                       actor's local space (foot point at the origin).
//   blocked_by_solid()  Candy Forest: the actor undid a move that newly buried the enemy in a
//                       solid; an attack turns into a recovery. The default does nothing.
//   jelly_hop()         Candy Forest: the jelly hop moves this enemy (the jellies of stage 1-2)
//                       instead of tick; the actor then calls hop(dt) and shows the frame of
//                       its `motion` record. The default says no.
//   hop(dt)             one step of the jelly hop, in the enemy's world time. The default does
//                       nothing.
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace eng {
class Canvas;
}

namespace noralune {

// The states of both behaviours: the city AI's cycle (patrol, notice, telegraph, attack,
// recover), the forest behaviour's (idle, tell, attack, recover), the jelly hop's (idle, tell,
// hop, recover); a burrowing layout enemy rests "buried" in place of patrolling.
enum class AiState : uint8_t { Idle, Patrol, Notice, Tell, Telegraph, Attack, Recover, Hop, Buried };

// The state's name as logs and traces spell it ("patrol", "telegraph", ...).
std::string_view ai_state_name(AiState state);
std::ostream& operator<<(std::ostream& out, AiState state);

// Between noticing the heroine and attacking: what the stage's attacker limit counts.
constexpr bool is_attacking(AiState state) {
  return state == AiState::Notice || state == AiState::Telegraph || state == AiState::Attack;
}

class EnemyAi {
 public:
  EnemyAi(AiState state, float facing) : state(state), facing(facing) {}
  virtual ~EnemyAi() = default;
  EnemyAi(const EnemyAi&) = delete;
  EnemyAi& operator=(const EnemyAi&) = delete;

  AiState state;      // the behaviour's state
  float facing;       // -1 looking left, +1 looking right

  virtual bool catchable() const { return true; }
  virtual void tick(double /*dt*/) {}
  virtual void draw(eng::Canvas& /*canvas*/) const {}
  virtual void blocked_by_solid() {}
  virtual bool jelly_hop() const { return false; }
  virtual void hop(double /*dt*/) {}
};

}  // namespace noralune
