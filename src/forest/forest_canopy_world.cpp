#include "src/forest/forest_canopy_world.hpp"

#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/celebration_exit.hpp"

namespace noralune {

namespace {
constexpr float SHOP_PROMPT_NEAR = 65.0f;
constexpr Vec2 SHOP_ICON_RISE{0, 82};
}  // namespace

ForestCanopyWorld::ForestCanopyWorld() {
  set_name("ForestCanopyWorld");
  first_rescue = false;  // the forgiven first fall is stage 1-1's
}

ForestCanopyWorld::~ForestCanopyWorld() = default;

void ForestCanopyWorld::enter_tree() {
  ForestWorld::enter_tree();
  if (!exit_gate) {
    auto gate = std::make_unique<CelebrationExit>();
    gate->game = game;
    exit_gate = add_child(std::move(gate));
  }
}

void ForestCanopyWorld::physics_process(double dt) {
  if (!game || game->ended || !game->player.get()) return;
  step_projectiles(dt * game->world_rate());
  queue_redraw();
}

bool ForestCanopyWorld::lamp_enabled(Vec2 /*lamp*/) const { return true; }

void ForestCanopyWorld::reset_transient() { projectiles.clear(); }

bool ForestCanopyWorld::interact() {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !h->is_on_floor() || !game->economy) return false;
  if (!game->economy->nearest()) return false;
  return game->economy->open();
}

const std::vector<Vec2>& ForestCanopyWorld::interaction_points() const {
  points_.clear();
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return points_;
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (shop && shop->pos.distance_to(h->position) <= SHOP_PROMPT_NEAR) {
      points_.push_back(shop->icon_pos.value_or(shop->pos - SHOP_ICON_RISE));
    }
  }
  return points_;
}

void ForestCanopyWorld::draw_revealed(eng::Canvas& /*canvas*/) const {}

void ForestCanopyWorld::draw(eng::Canvas& /*canvas*/) {}

}  // namespace noralune
