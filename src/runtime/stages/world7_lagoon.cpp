#include "src/runtime/stages/world7_lagoon.hpp"

namespace noralune {

std::string_view World7Lagoon::table_key() const { return "stage7"; }

}  // namespace noralune
