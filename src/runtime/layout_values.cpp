/*
 * Settles type and range before a document value is converted: pair builds on number, and the
 * converters here run a check first and hand back the fallback when it fails.
 */
#include "src/runtime/layout_values.hpp"

#include <cmath>

namespace noralune {

bool LayoutValues::number(const eng::Variant& v) {
  if (!v.is_number()) return false;
  const double d = v.to_real();
  return std::isfinite(d) && std::abs(d) <= LIMIT;
}

bool LayoutValues::pair(const eng::Variant& v) {
  if (!v.is_array()) return false;
  const eng::Array a = v.as_array();
  // The size is tested first, so the two elements are read only when both exist.
  return a.size() == 2 && number(a[0]) && number(a[1]);
}

double LayoutValues::real(const eng::Variant& v, double fallback) { return number(v) ? v.to_real() : fallback; }

eng::Vec2 LayoutValues::vec(const eng::Variant& v, eng::Vec2 fallback) {
  if (!pair(v)) return fallback;
  const eng::Array a = v.as_array();
  return {static_cast<float>(a[0].to_real()), static_cast<float>(a[1].to_real())};
}

std::string LayoutValues::string(const eng::Variant& v, const std::string& fallback) {
  return v.is_string() ? v.as_string() : fallback;
}

}  // namespace noralune
