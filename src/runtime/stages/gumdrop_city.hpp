#pragma once
// The stage 4-2 module: the market and canal district's hand-built puzzles and balloon
// mechanics on fixed record ids of its document; its boat is always required.
#include "src/runtime/stage_module.hpp"

namespace noralune {

class GumdropCity : public StageModule {
 public:
  std::string_view id() const override { return "gumdrop_city"; }
  ModuleRequirements requirements() const override;
};

}  // namespace noralune
