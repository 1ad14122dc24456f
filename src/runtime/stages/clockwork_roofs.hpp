#pragma once
// The stage 4-3 module: the clockwork rooftops, run from the puzzle table
// `extensions.stage43.puzzles`, with gum walls, enemy stacks and the clock boss.
#include "src/runtime/stage_module.hpp"

namespace noralune {

class ClockworkRoofs : public StageModule {
 public:
  std::string_view id() const override { return "clockwork_roofs"; }
  ModuleRequirements requirements() const override;
};

}  // namespace noralune
