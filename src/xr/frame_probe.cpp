/*
 * Passes its physics callback on to the trace, one instance opening a timed span and the other
 * closing it, with Always as process mode.
 */
#include "src/xr/frame_probe.hpp"

#include "src/xr/frame_trace.hpp"

namespace noralune {

FrameProbe::FrameProbe(FrameTrace& trace, bool end) : eng::Node(end ? "FrameProbeEnd" : "FrameProbeBegin"), sink(&trace), finish(end) {
  set_process_mode(eng::ProcessMode::Always);
  set_physics_process_priority(end ? END_PRIORITY : BEGIN_PRIORITY);
}

void FrameProbe::physics_process(double) {
  if (finish) {
    sink->physics_end();
  } else {
    sink->physics_begin();
  }
}

}  // namespace noralune
