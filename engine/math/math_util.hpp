/*
 * Interpolates, wraps, steps and compares plain doubles without keeping any state.
 */
#pragma once
// Small scalar helpers shared by the geometry types and the game.
#include <algorithm>
#include <cmath>

namespace eng {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 2.0 * PI;
inline constexpr float CMP_EPSILON = 0.00001f;

template <class T>
constexpr T lerp(T from, T to, double weight) {
  // The sum is worked out in double and then cast, so an integer T truncates: from 0 to 10 at 0.19
  // gives 1.
  return static_cast<T>(from + (to - from) * weight);
}

constexpr double clampd(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

inline double move_toward(double from, double to, double delta) {
  // Landing on the target once it is within delta prevents overshooting and jitter around it.
  return std::abs(to - from) <= delta ? to : from + std::copysign(delta, to - from);
}

constexpr double deg_to_rad(double deg) { return deg * (PI / 180.0); }
constexpr double rad_to_deg(double rad) { return rad * (180.0 / PI); }

inline bool is_equal_approx(double a, double b, double eps = CMP_EPSILON) {
  // Catches equal infinities, whose difference is NaN and would fail the test below.
  if (a == b) return true;
  // The tolerance grows with a alone: at a = 1000 it is about 0.01, and below 1 it stays at eps.
  double tolerance = std::max(eps, eps * std::abs(a));
  return std::abs(a - b) < tolerance;
}

inline bool is_zero_approx(double a) { return std::abs(a) < CMP_EPSILON; }

// Wraps v into [lo, hi).
inline double wrapf(double v, double lo, double hi) {
  double range = hi - lo;
  if (range == 0.0) return lo;
  double r = std::fmod(v - lo, range);
  // fmod keeps the sign of v - lo, so -30 in [0, 360) leaves -30 and needs the extra range to
  // become 330.
  return (r < 0 ? r + range : r) + lo;
}

inline int sign(double v) { return (v > 0) - (v < 0); }

}  // namespace eng
