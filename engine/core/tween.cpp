/*
 * Plays a tween's steps in order from custom_step, which spends one slice of time on the current
 * group of tweeners and carries what is left into the next group. Several short steps, or even
 * loops, can therefore finish in one call. Easing is computed separately by ease_value, which
 * derives its Out and InOut forms from the single In curve in ease_in.
 */
#include "engine/core/tween.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/math/math_util.hpp"

namespace eng {

namespace {

double ease_in(Trans trans, double t) {
  switch (trans) {
    case Trans::Linear: return t;
    case Trans::Sine: return 1.0 - std::cos(t * PI / 2.0);
    case Trans::Quad: return t * t;
    case Trans::Cubic: return t * t * t;
    // Dips below zero before rising: t = 0.5 gives about -0.088, so eased values may leave 0..1.
    case Trans::Back: {
      constexpr double s = 1.70158;
      return t * t * ((s + 1.0) * t - s);
    }
    case Trans::Elastic: {
      // The formula gives about -0.0005 at t = 0; returning t keeps the ends exact.
      if (t <= 0.0 || t >= 1.0) return t;
      constexpr double period = 0.3;
      return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - period / 4.0) * TAU / period);
    }
  }
  return t;
}

}  // namespace

double ease_value(Trans trans, Ease ease, double t) {
  t = clampd(t, 0.0, 1.0);
  switch (ease) {
    case Ease::In: return ease_in(trans, t);
    case Ease::Out: return 1.0 - ease_in(trans, 1.0 - t);
    case Ease::InOut:
      return t < 0.5 ? ease_in(trans, t * 2.0) / 2.0 : 1.0 - ease_in(trans, (1.0 - t) * 2.0) / 2.0;
  }
  return t;
}

Tween& Tween::bind_node(Node* node) {
  bound_ = node;
  // Remembered separately because a destroyed node also reads as null through bound_.
  has_bound_ = node != nullptr;
  return *this;
}

void Tween::start_step() {
  step_done_.assign(steps_[current_].size(), false);
  for (auto& tweener : steps_[current_]) tweener->start(default_trans_, default_ease_);
  step_started_ = true;
}

bool Tween::custom_step(double dt) {
  if (!valid_) return false;
  if (has_bound_ && !bound_.valid()) {
    kill();
    return false;
  }
  if (!running_) return true;
  if (steps_.empty()) {
    kill();
    return false;
  }
  double remaining = dt * speed_scale_;
  bool loop_consumed_time = false;
  for (;;) {
    if (!step_started_) start_step();
    auto& group = steps_[current_];
    // Becomes the smallest rest, the time left after the slowest tweener: rests 0.15 and 0.05
    // carry 0.05 onward.
    double leftover = remaining;
    bool all_done = true;
    for (size_t i = 0; i < group.size(); ++i) {
      if (step_done_[i]) continue;
      double rest = group[i]->advance(remaining);
      if (!valid_) return false;  // a callback killed the tween
      if (rest < 0.0) {
        all_done = false;
      } else {
        step_done_[i] = true;
        leftover = std::min(leftover, rest);
      }
    }
    if (!all_done) return true;
    if (leftover < remaining) loop_consumed_time = true;
    remaining = leftover;
    step_finished.emit(static_cast<int>(current_));
    step_started_ = false;
    if (++current_ < steps_.size()) continue;

    current_ = 0;
    ++loops_done_;
    loop_finished.emit(loops_done_);
    if (loops_ > 0 && loops_done_ >= loops_) {
      // Cleared before the signal, so handlers already see an invalid tween.
      valid_ = false;
      running_ = false;
      finished.emit();
      return false;
    }
    // An endless loop of zero-length steps would never return: wait for the next frame.
    if (!loop_consumed_time || remaining <= 0.0) return true;
    loop_consumed_time = false;
  }
}

}  // namespace eng
