#include "engine/platform/frame_pacer.hpp"

namespace eng {

double FramePacer::wait_seconds(double now) {
  if (!active()) return 0.0;
  if (!started_) {
    started_ = true;
    next_ = now;
    return 0.0;
  }
  next_ += period_;
  if (next_ < now - period_) next_ = now;  // far behind: a new grid from here
  return next_ > now ? next_ - now : 0.0;
}

}  // namespace eng
