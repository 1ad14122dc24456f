#pragma once
// One of the frame trace's two probes under the mixed-reality host: the begin probe (physics
// priority -1000000) notes the time before every other physics update, the end probe
// (+1000000) adds the time since then to the trace's physics callback sum.
#include "engine/core/node.hpp"

namespace noralune {

class FrameTrace;

class FrameProbe : public eng::Node {
 public:
  static constexpr int BEGIN_PRIORITY = -1000000;
  static constexpr int END_PRIORITY = 1000000;

  FrameProbe(FrameTrace& sink, bool finish);

  FrameTrace* sink;
  bool finish;

 protected:
  void physics_process(double dt) override;
};

}  // namespace noralune
