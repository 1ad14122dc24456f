/*
 * Installs the headset variants by replacing strategy pointers on the bound game's objects,
 * skipping those that do not exist.
 */
#include "src/xr/minimal13.hpp"

#include <memory>

#include "engine/input/input_binding.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_world.hpp"
#include "src/xr/inflate13.hpp"
#include "src/xr/prompt_economy13.hpp"
#include "src/xr/prompt_forest13.hpp"
#include "src/xr/prompt_forest15.hpp"

namespace noralune {

void Minimal13::setup(Game& host, eng::InputMap& map) {
  // The binding is added only together with the action, so binding another stage does not add it
  // twice.
  if (!map.has_action(Inflate13::ACTION)) {
    map.add_action(Inflate13::ACTION);
    map.action_add_binding(Inflate13::ACTION, eng::InputBinding::joy_button(eng::JoyButton::B, 0));
  }
  Player* heroine = host.player.get();
  // A heroine that already has the inflate rule keeps that instance, with whatever it holds.
  if (heroine && !dynamic_cast<Inflate13*>(heroine->bubble_rule.get())) heroine->bubble_rule = std::make_shared<Inflate13>();
  // Stage 0 is 1-1; other stages get only the action and the bubble rule here.
  if (host.stage == 0) {
    if (host.forest) host.forest->prompt_style = std::make_shared<PromptForest13>();
    if (host.economy) host.economy->prompt_style = std::make_shared<PromptEconomy13>();
  }
}

void Minimal13::setup15(Game& host) {
  if (host.forest) host.forest->prompt_style = std::make_shared<PromptForest15>();
  if (host.economy) host.economy->prompt_style = std::make_shared<PromptEconomy13>();
}

}  // namespace noralune
