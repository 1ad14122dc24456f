/*
 * Paints the game's status bar and redraws it only on change. Each process call condenses the
 * displayed values into a text and queues a redraw when it differs from the last one; draw then
 * reads the values afresh from the game. While the yellow effect runs, a chip with its countdown
 * takes the place of the stage label.
 */
#include "src/xr/plinth_hud.hpp"

#include <cmath>
#include <cstdio>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/stage_ui/hud_bar.hpp"

namespace noralune {

namespace {

constexpr eng::Color BACK = eng::Color(0x3f / 255.0f, 0x29 / 255.0f, 0x4a / 255.0f, 1.0f);
constexpr eng::Color CHIP = eng::Color(0xff / 255.0f, 0xe4 / 255.0f, 0x82 / 255.0f, 1.0f);

}  // namespace

PlinthHud::PlinthHud(Game* g, std::string stage_label) : eng::Control("PlinthHud"), game(g), label(std::move(stage_label)) {
  set_size({WIDTH, HEIGHT});
}

double PlinthHud::yellow_seconds(const Game& g) {
  if (!g.economy) return 0.0;
  auto it = g.economy->effects.find("yellow");
  // A missing effect and one that has run out both read as 0, so callers need only test for more
  // than 0.
  return it == g.economy->effects.end() || it->second <= 0.0 ? 0.0 : it->second;
}

std::string PlinthHud::chip_text(double seconds) {
  char text[32];
  // Rounded up, so 0.2 seconds left still reads "1s" and a running effect does not show "0s".
  std::snprintf(text, sizeof text, "%ds", static_cast<int>(std::ceil(seconds)));
  return text;
}

std::string PlinthHud::state_text(const Game& g) {
  const Player* heroine = g.player.get();
  const int64_t wallet = g.economy ? g.economy->wallet() : 0;
  const double pulse = heroine ? heroine->bubble_warning_pulse() : 0.0;
  char text[160];
  // Breath and the times are cut to whole numbers, so they change the text about once per unit
  // instead of on every frame; the pulse keeps its fraction, so its animation causes redraws.
  std::snprintf(text, sizeof text, "[%d, %lld, %d, %d, %s, %g, %d]", g.health, static_cast<long long>(wallet),
                heroine ? static_cast<int>(heroine->breath) : 0, static_cast<int>(g.time_left),
                heroine && heroine->bubble_warning() ? "true" : "false", pulse, static_cast<int>(yellow_seconds(g)));
  return text;
}

void PlinthHud::process(double) {
  const Game* g = game.get();
  if (!g) return;
  std::string now = state_text(*g);
  if (now == previous) return;
  previous = std::move(now);
  queue_redraw();
}

void PlinthHud::draw(eng::Canvas& canvas) {
  // Counted before the game check, so a draw that paints nothing also advances the revision.
  ++draw_revision;
  const Game* g = game.get();
  if (!g) return;
  canvas.draw_rect({0, 0, WIDTH, HEIGHT}, BACK);
  const Player* heroine = g->player.get();
  const double yellow = yellow_seconds(*g);
  HudBarState s;
  s.health = g->health;
  s.candies = g->economy ? g->economy->wallet() : 0;
  s.breath = heroine ? heroine->breath : 100.0;
  s.breath_alert = heroine && heroine->bubble_warning();
  s.breath_pulse = heroine ? heroine->bubble_warning_pulse() : 0.0;
  s.time_left = g->time_left;
  // In the last 30 seconds the flag flips every third of a second of elapsed time: at 10.0 the
  // product 30 is even and it is on, at 10.4 the floor is 31 and it is off.
  s.blink = g->time_left <= 30.0 && static_cast<int64_t>(std::floor(g->elapsed * 3.0)) % 2 == 0;
  s.label = yellow > 0.0 ? std::string() : label;
  HudBar::paint(canvas, *this, s);
  if (yellow <= 0.0) return;
  canvas.draw_rect({387, 5, 47, 23}, CHIP);
  const Prefs* prefs = Prefs::instance();
  // Without a font the chip's rectangle stays and only its text is left out.
  if (!prefs || !prefs->font) return;
  eng::TextStyle style;
  style.size = 8.0f;
  style.color = HudBar::INK;
  const float word = prefs->font->string_width("YELLOW", 8.0f);
  // Centred in a 45 wide span from x = 388: a word 25 wide starts at 398.
  canvas.draw_text(prefs->font, {388.0f + (45.0f - word) / 2.0f, 15.0f}, "YELLOW", style);
  const std::string seconds = chip_text(yellow);
  const float digits = prefs->font->string_width(seconds, 8.0f);
  canvas.draw_text(prefs->font, {388.0f + (45.0f - digits) / 2.0f, 25.0f}, seconds, style);
}

}  // namespace noralune
