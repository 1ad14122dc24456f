#pragma once
// Numbers, points and texts read out of a layout document. A document is untrusted: every
// number that becomes a coordinate is finite and inside the stage's coordinate range before it
// is turned into a float, and a value of the wrong type gives the reader's fallback.
#include <string>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"

namespace noralune {

class LayoutValues {
 public:
  LayoutValues() = delete;

  // Coordinates, sizes and offsets stay within this distance of the origin.
  static constexpr double LIMIT = 1.0e6;

  // A finite number within +-LIMIT.
  static bool number(const eng::Variant& v);
  // A list of exactly two such numbers.
  static bool pair(const eng::Variant& v);
  static bool text(const eng::Variant& v) { return v.is_string(); }

  static double real(const eng::Variant& v, double fallback = 0.0);
  static float coord(const eng::Variant& v, float fallback = 0.0f) { return static_cast<float>(real(v, fallback)); }
  // The pair as a vector, or the fallback.
  static eng::Vec2 vec(const eng::Variant& v, eng::Vec2 fallback = {});
  static std::string string(const eng::Variant& v, const std::string& fallback = {});
  static bool flag(const eng::Variant& v, bool fallback = false) { return v.is_bool() ? v.to_bool() : fallback; }
};

}  // namespace noralune
