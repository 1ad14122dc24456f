#include "src/runtime/stages/world8_caramel.hpp"

namespace noralune {

std::string_view World8Caramel::table_key() const { return "stage8"; }

}  // namespace noralune
