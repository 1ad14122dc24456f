/*
 * Turns a module id from the layout document into a new stage module, through a constant table of
 * ids and factory functions. pick hands the last id of the list to make, which falls back to the
 * plain base module for an id it does not know, so neither returns null.
 */
#include "src/runtime/stage_modules.hpp"

#include "src/runtime/stage_module.hpp"
#include "src/runtime/stages/clockwork_roofs.hpp"
#include "src/runtime/stages/gumdrop_city.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"
#include "src/runtime/stages/world6_cocoa.hpp"
#include "src/runtime/stages/world7_lagoon.hpp"
#include "src/runtime/stages/world8_caramel.hpp"
#include "src/runtime/stages/world9_palace.hpp"

namespace noralune {

namespace {

struct ModuleRow {
  std::string_view id;
  std::unique_ptr<StageModule> (*make)();
};

// Gives each class a factory of the same function type, returning the base pointer, so that all
// rows can share one pointer field.
template <class T>
std::unique_ptr<StageModule> make_module() {
  return std::make_unique<T>();
}

// In the layout format's order.
constexpr ModuleRow MODULES[] = {
    {"gumdrop_city", make_module<GumdropCity>},   {"clockwork_roofs", make_module<ClockworkRoofs>},
    {"sorbet_peaks", make_module<SorbetPeaks>},   {"world6_cocoa", make_module<World6Cocoa>},
    {"world7_lagoon", make_module<World7Lagoon>}, {"world8_caramel", make_module<World8Caramel>},
    {"world9_palace", make_module<World9Palace>},
};

}  // namespace

std::unique_ptr<StageModule> StageModules::make(std::string_view id) {
  for (const ModuleRow& row : MODULES) {
    if (row.id == id) return row.make();
  }
  return std::make_unique<StageModule>();
}

std::unique_ptr<StageModule> StageModules::pick(const eng::Array& modules) {
  // Tested before size() - 1, which would wrap round on an empty list.
  if (modules.empty()) return make({});
  const eng::Variant& last = modules[modules.size() - 1];
  // A last entry that is not a string gives the base module, even if an earlier one is a known id.
  return make(last.is_string() ? std::string_view(last.as_string()) : std::string_view());
}

}  // namespace noralune
