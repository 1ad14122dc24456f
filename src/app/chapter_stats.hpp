#pragma once
// What the chapters screen shows of one stage's past: the stars earned and the best time, from
// the stages recorded as completed and the stored runs still kept.
#include <string>

namespace noralune {

class Prefs;

struct ChapterStats {
  // The best time when no stored run has one.
  static constexpr const char* NO_TIME = "\xE2\x80\x94";  // "—"

  int stars = 0;                // 0 to 3
  std::string best = NO_TIME;   // "mm:ss", or NO_TIME

  // World and stage counted from 0. A completed stage earns one star even when none of its
  // runs is kept any more; every kept run of the stage may raise the stars and lower the time.
  static ChapterStats of(const Prefs& prefs, int world, int stage);
  // Whole seconds as two-digit minutes and seconds: 125.9 -> "02:05", 6000 -> "100:00".
  static std::string clock(double seconds);
};

}  // namespace noralune
