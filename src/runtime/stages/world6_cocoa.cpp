#include "src/runtime/stages/world6_cocoa.hpp"

namespace noralune {

ModuleRequirements World6Cocoa::requirements() const {
  return {.tables = {{"stage6", "puzzles", {"id", "basis", "item"}}}};
}

}  // namespace noralune
