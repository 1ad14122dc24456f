#include "src/runtime/stages/gumdrop_city.hpp"

namespace noralune {

ModuleRequirements GumdropCity::requirements() const { return {.records = {"boat"}}; }

}  // namespace noralune
