#pragma once
// The world 6 module: the cocoa mines, run from the puzzle table `extensions.stage6.puzzles`
// (carts, sorting, buckets, sluices, flow routing) with the cave dragon as boss.
#include "src/runtime/stage_module.hpp"

namespace noralune {

class World6Cocoa : public StageModule {
 public:
  std::string_view id() const override { return "world6_cocoa"; }
  ModuleRequirements requirements() const override;
};

}  // namespace noralune
