/*
 * Turns AI states into the lowercase names used in text output, with the stream operator going
 * through the same lookup.
 */
#include "src/classic/enemy_ai.hpp"

#include <ostream>

namespace noralune {

std::string_view ai_state_name(AiState state) {
  switch (state) {
    case AiState::Idle: return "idle";
    case AiState::Patrol: return "patrol";
    case AiState::Notice: return "notice";
    case AiState::Tell: return "tell";
    case AiState::Telegraph: return "telegraph";
    case AiState::Attack: return "attack";
    case AiState::Recover: return "recover";
    case AiState::Hop: return "hop";
    case AiState::Buried: return "buried";
  }
  // Reached only by a value outside the enumerators, since the switch has a case for each of them.
  return "idle";
}

std::ostream& operator<<(std::ostream& out, AiState state) { return out << ai_state_name(state); }

}  // namespace noralune
