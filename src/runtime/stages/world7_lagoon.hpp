#pragma once
// The world 7 module: the lagoon's mechanisms over the world 5 puzzle table rules, its table
// under `extensions.stage7`, and the world 5 boss unchanged.
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World7Lagoon : public SorbetPeaks {
 public:
  std::string_view id() const override { return "world7_lagoon"; }

 protected:
  std::string_view table_key() const override;
};

}  // namespace noralune
