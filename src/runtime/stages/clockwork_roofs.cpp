#include "src/runtime/stages/clockwork_roofs.hpp"

namespace noralune {

ModuleRequirements ClockworkRoofs::requirements() const {
  return {.tables = {{"stage43", "puzzles", {"id", "basis", "title", "item", "station"}}}};
}

}  // namespace noralune
