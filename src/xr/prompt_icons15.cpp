/*
 * Fills the glyph list from the canopy's prompts and then from the nearby shops; the base class's
 * frame pass calls it and places the result. In a world that is not the canopy's, only the shops
 * are listed.
 */
#include "src/xr/prompt_icons15.hpp"

#include <memory>

#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/xr/prompt_art13.hpp"

namespace noralune {

using eng::Vec2;

void PromptIcons15::collect(const Game& g) {
  entries.clear();
  const Player* heroine = g.player.get();
  if (!heroine) return;
  if (const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(g.forest)) {
    for (Vec2 point : canopy->interaction_points()) {
      // The vehicle is asked first, so a point that also had a hold mechanism would still get the
      // two vehicle letters.
      if (canopy->vehicle_at_prompt(point)) {
        add(point + PromptArt13::VEHICLE_LEFT_BUTTON, 'X');
        add(point + PromptArt13::VEHICLE_RIGHT_BUTTON, 'B');
      } else if (const ForestMechanism* m = canopy->hold_mechanism_at(point)) {
        const bool weight = m->kind == "weight_a" || m->kind == "weight_b";
        auto released = canopy->released.find(m->kind);
        // A kind missing from the map counts as not let go. So "weight_a" shows X until its entry
        // is true, then B, while a mechanism that is no weight shows B throughout.
        const bool let_go = released != canopy->released.end() && released->second;
        add(point + PromptArt13::HOLD_BUTTON, weight && !let_go ? 'X' : 'B');
      } else if (CityArt::point_kind(g, point) == "shop") {
        add(point + PromptArt13::SHOP_BUTTON, 'X');
      } else {
        add(point, 'X');
      }
    }
  }
  for (const std::shared_ptr<ShopRecord>& shop : g.data.shops) {
    if (shop && CityEconomy::proximity(*shop, heroine->position) >= SHOP_GLYPH_PROXIMITY) {
      add(CityEconomy::icon_point(*shop) + PromptArt13::SHOP_BUTTON, 'X');
    }
  }
}

}  // namespace noralune
