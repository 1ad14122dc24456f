#pragma once
// The world 9 module: the sky palace's mechanisms over the world 5 puzzle table rules, its
// table under `extensions.stage9`, and the world 5 boss with arms, lamps and shots.
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World9Palace : public SorbetPeaks {
 public:
  std::string_view id() const override { return "world9_palace"; }

 protected:
  std::string_view table_key() const override;
};

}  // namespace noralune
