#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

ModuleRequirements SorbetPeaks::requirements() const {
  return {.tables = {{std::string(table_key()), "puzzles", {"id", "basis", "item", "gate"}}}};
}

std::string_view SorbetPeaks::table_key() const { return "stage5"; }

}  // namespace noralune
