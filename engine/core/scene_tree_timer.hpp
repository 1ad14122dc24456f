#pragma once
// A one-shot timer made by SceneTree::create_timer; `timeout` fires once when it runs out.
#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"

namespace eng {

struct TimerOptions {
  bool process_always = true;       // keeps running while the tree is paused
  bool process_in_physics = false;  // counts down in physics steps instead of frames
  bool ignore_time_scale = false;   // counts wall-clock frame time
};

class SceneTreeTimer : public Object {
 public:
  SceneTreeTimer(double seconds, TimerOptions options) : time_left_(seconds), options_(options) {}

  double time_left() const { return time_left_; }
  void set_time_left(double seconds) { time_left_ = seconds; }
  const TimerOptions& options() const { return options_; }
  bool done() const { return done_; }

  Signal<> timeout;

 private:
  friend class SceneTree;
  double time_left_;
  TimerOptions options_;
  bool done_ = false;
};

}  // namespace eng
