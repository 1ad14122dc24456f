#include "src/app/chapter_stats.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/array.hpp"
#include "engine/core/dictionary.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

namespace {

// A run's field equals the value; a missing or non-numeric field matches nothing.
bool field_is(const eng::Dictionary& run, const char* key, int value) {
  const eng::Variant* v = run.find(key);
  return v && v->is_number() && v->to_real() == value;
}

}  // namespace

std::string ChapterStats::clock(double seconds) {
  // Times from the profile are untrusted: keep them in a range a long holds.
  long whole = static_cast<long>(std::clamp(seconds, 0.0, 1e9));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
  return buf;
}

ChapterStats ChapterStats::of(const Prefs& prefs, int world, int stage) {
  std::string id = std::to_string(world + 1) + "-" + std::to_string(stage + 1);
  int earned = prefs.completed.has(id) ? 1 : 0;
  std::optional<double> best;
  for (const eng::Variant& entry : prefs.runs) {
    if (!entry.is_dictionary()) continue;
    eng::Dictionary run = entry.as_dictionary();
    if (!field_is(run, "chapter", world) || !field_is(run, "stage", stage)) continue;
    earned = std::max(earned, static_cast<int>(run.get("stars", 0).to_int()));
    double seconds = run.get("seconds", 0).to_real();
    if (seconds > 0.0) best = best ? std::min(*best, seconds) : seconds;
  }
  ChapterStats stats;
  stats.stars = std::clamp(earned, 0, 3);
  if (best) stats.best = clock(*best);
  return stats;
}

}  // namespace noralune
