#pragma once
// The world 5 module: the puzzle-table stages of the snowy peaks (sleds, sails, melting ice) and
// the armoured boss; also the base of the modules of worlds 7, 8 and 9, which keep its table
// rules under their own `extensions` key.
#include "src/runtime/stage_module.hpp"

namespace noralune {

class SorbetPeaks : public StageModule {
 public:
  std::string_view id() const override { return "sorbet_peaks"; }
  // The puzzle table `extensions.<table_key>.puzzles`: every row carries id, basis, item and gate.
  ModuleRequirements requirements() const override;

 protected:
  // The `extensions` key holding this world's puzzle table.
  virtual std::string_view table_key() const;
};

}  // namespace noralune
