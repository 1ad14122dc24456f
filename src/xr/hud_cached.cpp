/*
 * Paints the HUD again only when a snapshot of its contents differs from the one last painted. The
 * install step puts this painter in the classic one's place, with the toast label moved across.
 * From then on each frame in chapter 0 fills scratch_ from the heroine, the economy and the stage,
 * and compares it with previous_state. A difference is stored before the classic update runs.
 */
#include "src/xr/hud_cached.hpp"

#include <cmath>

#include "engine/ui/label.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/node_swap.hpp"

namespace noralune {

namespace {

// Rounding up lets a countdown change the state once per second: 2.9 and 2.1 both give 3, and a
// rest of 0.2 still gives 1, not 0.
int rounded_up(double v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

HudCached* HudCached::install(Game& stage) {
  Hud* classic = stage.hud_painter;
  // A repeated call finds the cached painter already in place and returns it without touching the
  // tree.
  if (auto* cached = dynamic_cast<HudCached*>(classic)) return cached;
  if (!classic || !classic->get_parent()) return nullptr;
  auto made = std::make_unique<HudCached>();
  made->game = &stage;
  made->toast_low = classic->toast_low;
  if (eng::Label* label = classic->toast_label) {
    // Cleared before the move, so the outgoing painter keeps no pointer to a label that now
    // belongs to another node.
    classic->toast_label = nullptr;
    label->reparent(made.get());
    made->toast_label = label;
  }
  HudCached* placed = NodeSwap::replace(*classic, std::move(made));
  stage.hud_painter = placed;
  return placed;
}

void HudCached::form_state(State& s) {
  const Player& heroine = *game->player.get();
  // 1.
  s.effects.clear();
  const CityEconomy* economy = game->economy.get();
  if (economy && game->economy_enabled()) {
    // The table fixes the order of the list, so the same running effects compare equal in each
    // frame. A product held without an entry in effects counts as 0 seconds.
    for (const CityProduct& p : CityProducts::PRODUCTS) {
      if (!economy->has(p.key)) continue;
      auto it = economy->effects.find(p.key);
      s.effects.emplace_back(std::string(p.key), rounded_up(it == economy->effects.end() ? 0.0 : it->second));
    }
  }
  // 2.-6.
  s.shield = economy ? economy->shield : 0;
  s.balloons = economy ? economy->balloons : 0;
  s.balloon_time = rounded_up(heroine.balloon_time);
  s.health = game->health;
  s.wallet = economy ? economy->wallet() : 0;
  // 7.-9.
  s.breath = heroine.breath;
  s.alert = heroine.bubble_warning();
  // Held at 0 without an alert, so a changing pulse value cannot cause repaints while no warning
  // shows.
  s.pulse = s.alert ? heroine.bubble_warning_pulse() : 0.0;
  // 10.-11.
  s.time_left = rounded_up(game->time_left);
  // The blink flips every third of a second: elapsed 1.0 gives floor 3, odd and off; 1.4 gives
  // floor 4, even and on. Each flip is a state change, hence a repaint.
  s.blink = game->time_left <= Game::TIMER_ALARM && static_cast<int64_t>(std::floor(game->elapsed * 3.0)) % 2 == 0;
  // 12.-16.
  s.stage = game->stage;
  s.toast_text = game->toast_text;
  s.toast_showing = game->toast_time > 0.0;
  s.view = ScreenLayout::geometry(view_of(*this)).visible;
  s.toast_box = toast_rect();
}

void HudCached::process(double dt) {
  if (!game || !StageHost::alive(game->player)) return;
  if (game->chapter != 0) {
    Hud::process(dt);
    ++draw_revision;
    return;
  }
  form_state(scratch_);
  if (previous_state && *previous_state == scratch_) return;
  // Swapping hands the old state's vector and string storage back to scratch_ for the next frame.
  // The first pass has nothing to swap with and copies.
  if (previous_state) {
    std::swap(*previous_state, scratch_);
  } else {
    previous_state = scratch_;
  }
  Hud::process(dt);
  ++draw_revision;
}

}  // namespace noralune
