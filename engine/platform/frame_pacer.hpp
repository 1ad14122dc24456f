#pragma once
// Keeps frames at a steady rate when nothing else does: without a window (headless runs) and when
// the display's vsync could not be set. Frames end on a fixed grid of the period: a frame that
// ends early sleeps until its slot; one that ends a little late is followed by a shorter wait,
// so the rate holds on average; one that ends more than a period late starts the grid again from
// now, so a stall never turns into a burst of catch-up frames.
//
//   wait_seconds(now)  how long to sleep after a frame that ended at `now` (seconds on a
//                      monotonic clock); moves the grid on. The first frame sets the grid and
//                      does not wait. Always zero for a pacer without a period.
namespace eng {

class FramePacer {
 public:
  // Refresh rate assumed when the display does not report one.
  static constexpr int FALLBACK_HZ = 60;

  FramePacer() = default;
  explicit FramePacer(double period_seconds) : period_(period_seconds > 0.0 ? period_seconds : 0.0) {}
  // A pacer for a display's refresh rate in Hz (the fallback rate for zero or less).
  static FramePacer for_refresh_rate(int hz) { return FramePacer(1.0 / (hz > 0 ? hz : FALLBACK_HZ)); }

  double period() const { return period_; }
  bool active() const { return period_ > 0.0; }
  double wait_seconds(double now);

 private:
  double period_ = 0.0;
  double next_ = 0.0;  // when the current frame's slot ends
  bool started_ = false;
};

}  // namespace eng
