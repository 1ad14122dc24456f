// The stage complete screen: the stage just played, its stars, the cheering heroine and the
// candies, score and time of the run, with the buttons on to the next stage or back to the
// stage select. On views taller than the design stage the whole screen rises into the room above
// it, by at most LIFT_MAX units.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/core/variant.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screen_layout.hpp"
#include "src/app/screens.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::HAlign;
using eng::Rect2;

const Color VALUE_INK = Color::hex("#b33d76");
constexpr float LIFT_MAX = 18.0f;
constexpr int STAR_COUNT = 3;

int64_t result_int(const eng::Dictionary& result, const char* key, int64_t fallback = 0) {
  return result.get(key, fallback).to_int();
}

// Whole seconds as "mm:ss".
std::string clock_text(int64_t seconds) {
  int64_t w = std::max<int64_t>(0, seconds);
  char out[48];
  std::snprintf(out, sizeof out, "%02lld:%02lld", static_cast<long long>(w / 60), static_cast<long long>(w % 60));
  return out;
}

// How far the screen rises: half the view's height beyond the design stage, less 4, within 0 to LIFT_MAX.
float lift_of(const AppController& app) {
  if (!app.ui || !app.ui->is_inside_tree()) return 0.0f;
  float height = ScreenLayout::geometry(view_of(*app.ui)).visible.size.y;
  return std::min(LIFT_MAX, std::max(0.0f, (height - ScreenLayout::DESIGN.y) / 2 - 4));
}

struct StatRow {
  const char* icon;
  const char* title;
};

constexpr StatRow STAT_ROWS[] = {
    {"icon_candy", "candies"},
    {"icon_trophy", "score"},
    {"icon_clock", "time"},
};

std::string stat_value(const eng::Dictionary& result, int row) {
  switch (row) {
    case 0: return std::to_string(result_int(result, "candies")) + " / " + std::to_string(result_int(result, "total_candies"));
    case 1: return std::to_string(result_int(result, "score"));
    default: return clock_text(result_int(result, "seconds"));  // fractions cut off
  }
}

void stage_plate(ScreenFactory& f, float lift) {
  const AppController& app = *f.app;
  Rect2 plate{130, 38 - lift, 220, 24};
  f.frame("button_cream", plate);
  std::string id = std::to_string(app.chapter + 1) + "-" + std::to_string(app.stage + 1);
  f.text(plate, ScreenFactory::tr("ch" + std::to_string(app.chapter)) + "  ·  " + id, 14, ScreenFactory::PLUM, HAlign::Center);
}

void stars(ScreenFactory& f, float lift) {
  int64_t earned = result_int(f.app->result, "stars", 1);
  for (int i = 0; i < STAR_COUNT; ++i) f.sprite(i < earned ? "star_on" : "star_off", {62.0f + 42.0f * i, 69 - lift, 34, 34});
}

void stats(ScreenFactory& f, float lift) {
  f.frame("panel_cream", {228, 70 - lift, 202, 148});
  for (int i = 0; i < static_cast<int>(std::size(STAT_ROWS)); ++i) {
    float y = 79 - lift + 44.0f * i;
    f.sprite(STAT_ROWS[i].icon, {239, y + 4, 27, 27});
    f.text({274, y, 145, 14}, ScreenFactory::tr(STAT_ROWS[i].title), 11, ScreenFactory::PLUM, HAlign::Left);
    f.text({274, y + 14, 145, 21}, stat_value(f.app->result, i), 19, VALUE_INK, HAlign::Left);
  }
}

void buttons(ScreenFactory& f, float lift) {
  AppController* app = f.app;
  ScreenFactory::ButtonOptions next;
  next.kind = "button_pink";
  next.icon = "icon_play";
  next.size = 14;
  next.focus_fill = "button_mint";
  f.btn({228, 229 - lift, 102, 31}, ScreenFactory::tr("next"), [app] { app->next_level(); }, next)->set_name("CompleteNext");

  ScreenFactory::ButtonOptions menu;
  menu.kind = "button_cream";
  menu.size = 13;
  menu.focus_fill = "button_mint";
  f.btn({336, 229 - lift, 94, 31}, ScreenFactory::tr("menu"), [app] { app->show_screen("chapters"); }, menu)->set_name("CompleteMenu");
}

}  // namespace

void build_complete_screen(ScreenFactory& f, const std::string&) {
  const float lift = lift_of(*f.app);
  f.heading({96, 2 - lift, 288, 32}, "complete", 18);
  stage_plate(f, lift);
  stars(f, lift);
  f.sprite("nl_cheer", {50, 118 - lift, 142, 142}, 1.5f);
  stats(f, lift);
  buttons(f, lift);
}

}  // namespace noralune
