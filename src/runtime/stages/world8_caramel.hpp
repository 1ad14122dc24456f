#pragma once
// The world 8 module: the caramel volcano's mechanisms over the world 5 puzzle table rules, its
// table under `extensions.stage8`, and the fire spirit's boss cycle.
#include "src/runtime/stages/sorbet_peaks.hpp"

namespace noralune {

class World8Caramel : public SorbetPeaks {
 public:
  std::string_view id() const override { return "world8_caramel"; }

 protected:
  std::string_view table_key() const override;
};

}  // namespace noralune
