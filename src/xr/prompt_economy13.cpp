/*
 * Draws the shop icon over every shop of the economy's game, each faded by the heroine's distance
 * to it.
 */
#include "src/xr/prompt_economy13.hpp"

#include <memory>

#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/prompt_art13.hpp"

namespace noralune {

bool PromptEconomy13::draw_prompt(const CityEconomy& economy, eng::Canvas& canvas) const {
  const Game* game = economy.game;
  const Player* heroine = game ? game->player.get() : nullptr;
  // Returns true even when nothing is drawn. The heroine is tested too because her position is
  // read for every shop below.
  if (!game || !game->economy_enabled() || !heroine) return true;
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (!shop) continue;
    PromptArt13::draw_interaction_icon(canvas, CityEconomy::icon_point(*shop), "shop",
                                       CityEconomy::proximity(*shop, heroine->position), game->world_clock);
  }
  return true;
}

}  // namespace noralune
