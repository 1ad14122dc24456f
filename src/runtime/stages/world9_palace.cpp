#include "src/runtime/stages/world9_palace.hpp"

namespace noralune {

std::string_view World9Palace::table_key() const { return "stage9"; }

}  // namespace noralune
