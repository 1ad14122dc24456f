/*
 * Maps a screen id to the function that builds it, by an exact match against a fixed table. An id
 * without a row gives nullptr, so the caller has to check before calling.
 */
#include "src/app/screens.hpp"

#include <string_view>

namespace noralune {

namespace {

struct ScreenRow {
  std::string_view id;
  ScreenBuilder build;
};

// build_world9_ending has no row: it takes no preferred control, so it does not fit ScreenBuilder.
constexpr ScreenRow SCREENS[] = {
    {"start", build_start_screen},           {"chapters", build_chapters_screen},
    {"pause", build_pause_screen},           {"city_shop", build_city_shop_screen},
    {"complete", build_complete_screen},     {"gameover", build_gameover_screen},
    {"how", build_how_screen},               {"guide", build_guide_screen},
    {"settings", build_settings_screen},     {"leaderboard", build_leaderboard_screen},
};

}  // namespace

ScreenBuilder screen_builder(const std::string& which) {
  for (const ScreenRow& row : SCREENS) {
    if (row.id == which) return row.build;
  }
  return nullptr;
}

}  // namespace noralune
