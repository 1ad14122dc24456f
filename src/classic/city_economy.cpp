/*
 * Decides what the heroine can buy, takes the candies and applies the product. open() sets
 * `active` from nearest(), and available() refuses everything while `active` is empty, so a
 * purchase needs an opened shop. buy() rests on available(): its lookups and dereferences hold
 * because that check has just passed. Money is worked out from `carried`, the host's candy count
 * and `spent`, with `assistance` filling a shortfall; `effects` holds the running times that
 * tick() counts down and has() reads.
 */
#include "src/classic/city_economy.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/classic/prompt_style.hpp"

namespace noralune {

namespace {

constexpr float SHOP_RAY_HEIGHT = 12.0f;     // the shop's point the sight ray aims at, above its foot
constexpr Vec2 SHOP_ICON_RISE{0, 82};        // a shop's icon without `icon_pos`, above its foot
constexpr float PROMPT_FADE_START = 120.0f;  // the shop icon shows from here in
constexpr float PROMPT_FADE_LENGTH = 70.0f;  // and is whole this much closer
constexpr Vec2 TELEPORT_RISE{0, 3};          // the teleport lands this far above the lamp
constexpr double TELEPORT_INVINCIBLE = 1.5;
constexpr int CANDY_FOREST_BLUE_STAGES[] = {1, 2};  // stages 1-2 and 1-3 subsidise "blue"

bool sells(const ShopRecord& shop, std::string_view key) {
  std::span<const std::string_view> stock = CityProducts::stock(shop.type);
  return std::find(stock.begin(), stock.end(), key) != stock.end();
}

}  // namespace

eng::Dictionary PurchaseRecord::to_dictionary() const {
  return {{"product", product}, {"price", static_cast<int64_t>(price)}, {"seconds", seconds}, {"balance", balance}};
}

CityEconomy::CityEconomy(Game& g) : game(&g) {
  // A negative stored bank counts as empty; without Prefs the stage starts from 0.
  if (Prefs* prefs = Prefs::instance()) carried = std::max<int64_t>(0, prefs->candy_bank);
}

CityEconomy::~CityEconomy() = default;

int64_t CityEconomy::wallet() const { return carried + game->candy_count - spent; }

void CityEconomy::close_shop() { active.reset(); }

bool CityEconomy::available(std::string_view key) const {
  const CityProduct* product = CityProducts::product(key);
  if (!product || !active) return false;
  if (!sells(*active, key)) return false;
  auto subsidy = assistance.find(key);
  const int64_t help = subsidy == assistance.end() ? 0 : subsidy->second;
  // The subsidy counts as buying power: with a price of 30, a wallet of 10 and help of 20 the
  // product is just affordable.
  if (wallet() + help < product->price) return false;
  if (has(key)) return false;  // a running effect is neither stacked nor refreshed
  // Time can be bought at 540 seconds left or less, so a purchase never lifts the clock above 600.
  if (key == "time") return game->time_left <= TIME_LIMIT;
  if (key == "shield") return shield == 0;
  if (key == "bridge") return game->is_forest();
  if (key == "teleport") return destination().has_value();
  return true;
}

int CityEconomy::price_of(std::string_view key) const {
  const CityProduct* product = CityProducts::product(key);
  if (!product) return 0;
  // A purchase pays what the wallet holds up to the price; the subsidy covers the rest.
  auto subsidy = assistance.find(key);
  const int64_t help = subsidy == assistance.end() ? 0 : subsidy->second;
  const int64_t pays_now = std::min<int64_t>(std::max<int64_t>(wallet(), 0), product->price);
  // Price 30 and help 20 as an example: a wallet of 10 pays 10, a wallet of 25 pays 25, and a
  // wallet of 5 shows 10, the candies needed before the purchase is possible.
  return static_cast<int>(std::max<int64_t>(pays_now, std::max<int64_t>(0, product->price - help)));
}

bool CityEconomy::buy(std::string_view key) {
  if (!available(key)) return false;
  const CityProduct& product = *CityProducts::product(key);

  const int64_t paid = std::min<int64_t>(wallet(), product.price);
  spent += paid;
  // Only the part the wallet couldn't pay is taken from the subsidy, so what is left of it stays
  // for later. available() has made sure that the entry covers this part.
  if (product.price - paid > 0) assistance[std::string(key)] -= static_cast<int>(product.price - paid);

  if (product.duration > 0) effects[std::string(key)] = product.duration;

  if (key == "time") {
    game->time_left += TIME_BONUS;
  } else if (key == "heart") {
    game->health += 1;
  } else if (key == "balloons") {
    balloons += 1;
  } else if (key == "shield") {
    shield = 1;
  } else if (key == "yellow") {
    // Yellow and blue exclude each other: the one bought last ends the other.
    effects.erase("blue");
  } else if (key == "blue") {
    effects.erase("yellow");
  } else if (key == "teleport") {
    // available() found a destination, which also means there is a heroine. It must be read before
    // land(), since it depends on where she stands.
    const Vec2 target = *destination();
    Player* heroine = game->player.get();
    heroine->land(target);
    heroine->velocity = {};
    heroine->invincible = TELEPORT_INVINCIBLE;
    heroine->breath = 100.0;
    game->clear_city_bubbles();
    // The camera is placed on her and its smoothing reset, so that it doesn't glide across the
    // stage after the jump.
    if (game->camera) {
      game->camera->position = heroine->position;
      game->camera->reset_smoothing();
    }
  }

  // `price` logs the full price, not the candies paid; `balance` is right because `spent` has
  // already grown.
  purchases.push_back({std::string(key), product.price, game->elapsed, wallet()});
  game->sfx("collect");
  return true;
}

bool CityEconomy::has(std::string_view key) const {
  auto it = effects.find(key);
  return it != effects.end() && it->second > 0.0;
}

void CityEconomy::tick(double dt) {
  for (auto it = effects.begin(); it != effects.end();) {
    it->second -= dt;
    // erase() hands back the next entry; stepping on from an erased iterator would be invalid.
    it = it->second <= 0.0 ? effects.erase(it) : std::next(it);
  }
}

std::shared_ptr<ShopRecord> CityEconomy::nearest() const {
  if (!game->economy_enabled()) return nullptr;
  const Player* heroine = game->player.get();
  if (!heroine || heroine->attached() || !heroine->is_on_floor()) return nullptr;
  eng::PhysicsWorld2D* space = heroine->world();
  eng::QueryFilter solids;  // layer 1
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    // The first shop in stage order within reach is taken; distances are not compared with one
    // another.
    if (!shop || shop->pos.distance_to(heroine->position) > SHOP_REACH) continue;
    if (space && space->cast_ray(heroine->body_point(12), shop->pos - Vec2{0, SHOP_RAY_HEIGHT}, solids)) continue;
    return shop;
  }
  return nullptr;
}

bool CityEconomy::open() {
  // Outside the forest a carried enemy keeps the shops closed.
  if (StageHost::alive(game->carried) && !game->is_forest()) return false;
  std::shared_ptr<ShopRecord> shop = nearest();
  if (!shop) return false;
  // Set before the signal, so that a listener already finds the shop in active_shop().
  active = std::move(shop);
  if (game->controls) game->controls->clear();
  game->shop_requested.emit();
  return true;
}

std::optional<Vec2> CityEconomy::destination() const {
  const Player* heroine = game->player.get();
  if (!heroine) return std::nullopt;
  const std::vector<Vec2>& lamps = game->data.checkpoints;
  // Walks the lamps from the end of the stage's list, so "last" means furthest in that order, not
  // most recently touched. In the city, with the lamps at 1600 and 3300 visited and the heroine at
  // the shop at 3335, the second is too near and she goes to (1600, 221).
  for (auto lamp = lamps.rbegin(); lamp != lamps.rend(); ++lamp) {
    // Lamps are matched by exact position, so `visited_lamps` must hold the very values of
    // `checkpoints`.
    const bool visited = std::find(game->visited_lamps.begin(), game->visited_lamps.end(), *lamp) != game->visited_lamps.end();
    if (visited && lamp->distance_to(heroine->position) > TELEPORT_MIN_DISTANCE) return *lamp - TELEPORT_RISE;
  }
  return std::nullopt;
}

void CityEconomy::assist(std::string_view key) {
  bool granted = key == "yellow" || key == "time";
  if (key == "blue" && game->is_forest()) {
    granted = std::find(std::begin(CANDY_FOREST_BLUE_STAGES), std::end(CANDY_FOREST_BLUE_STAGES), game->stage) !=
              std::end(CANDY_FOREST_BLUE_STAGES);
  }
  if (!granted) return;
  const int price = CityProducts::product(key)->price;
  // Replaces an earlier grant rather than adding to it, and is measured against the wallet now:
  // price 30 and wallet 10 give 20, a full enough wallet gives 0.
  assistance[std::string(key)] = static_cast<int>(std::max<int64_t>(0, price - wallet()));
}

void CityEconomy::draw_prompt(eng::Canvas& canvas) const {
  // A style that returns true has drawn the prompts itself, and the classic icons are left out.
  if (prompt_style && prompt_style->draw_prompt(*this, canvas)) return;
  const Player* heroine = game->player.get();
  if (!game->economy_enabled() || !heroine || !game->get_tree()) return;
  CityArt& art = game->get_tree()->service<CityArt>();
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (!shop) continue;
    art.draw_interaction_icon(canvas, icon_point(*shop), "shop", proximity(*shop, heroine->position), game->world_clock);
  }
}

Vec2 CityEconomy::icon_point(const ShopRecord& shop) { return shop.icon_pos.value_or(shop.pos - SHOP_ICON_RISE); }

float CityEconomy::proximity(const ShopRecord& shop, Vec2 heroine) {
  // At 85 away, (120 - 85) / 70 gives half strength.
  return std::clamp((PROMPT_FADE_START - heroine.distance_to(shop.pos)) / PROMPT_FADE_LENGTH, 0.0f, 1.0f);
}

}  // namespace noralune
