/*
 * Edits a running stage's level data and nodes in place. Lamps and shops are erased from their
 * vectors, while decorative nodes merely turn invisible and stay in the tree. Decor is matched by
 * its texture's file name together with its x position, through the small string helpers at the
 * top. Replacing enemies takes two passes: the old ones' home points are gathered first, then the
 * new ones are spawned from that copy.
 */
#include "src/xr/stage_adjustments.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"

namespace noralune {

namespace {

// "res://assets/art/ch1/shop_stump.png" -> "shop_stump".
std::string stem(const std::string& path) {
  // A path without a slash is used whole, and the cut is at the last dot, so "a/b.c.png" gives
  // "b.c".
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// Gives an empty string for a node that is no sprite or has no texture, so such a node matches
// none of the names below.
std::string texture_path(const eng::Node2D* node) {
  const auto* sprite = dynamic_cast<const eng::Sprite2D*>(node);
  return sprite && sprite->texture() ? sprite->texture()->source_path() : std::string();
}

std::string number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

int StageAdjustments::remove_lamps(std::vector<eng::Vec2>& lamps, float x, const std::string& log_line) {
  int removed = 0;
  // Runs backwards so that an erase shifts just the entries already looked at; the test before the
  // decrement also ends the loop at once for an empty list.
  for (size_t i = lamps.size(); i-- > 0;) {
    if (std::fabs(lamps[i].x - x) >= LAMP_REACH) continue;  // exactly 40 away stays
    lamps.erase(lamps.begin() + static_cast<ptrdiff_t>(i));
    eng::print_line(log_line);
    ++removed;
  }
  return removed;
}

void StageAdjustments::level11(Game& game) {
  // 1.
  for (eng::Node2D* node : game.decor_nodes) {
    if (!node) continue;
    const std::string name = stem(texture_path(node));
    if ((name == "shop_stump" && std::fabs(node->position.x - STUMP_X) <= 2.0f) ||
        (name == "tree_cotton" && std::fabs(node->position.x - TREE_X) <= 3.0f)) {
      node->visible = false;
    }
  }
  std::string shops = "[";
  for (const auto& shop : game.data.shops) {
    if (!shop) continue;
    // A size above 1 means that an entry already follows the bracket, so a skipped null shop
    // leaves no stray comma.
    if (shops.size() > 1) shops += ", ";
    shops += "{type=" + shop->type + " pos=(" + number(shop->pos.x) + ", " + number(shop->pos.y) + ")}";
  }
  eng::print_line("[V8_SHOP] removed_decorative_stump=7830 tree=7833.4 real_shops=" + shops + "]");
  // 2.
  remove_lamps(game.data.checkpoints, LAST_LAMP_11, "[V15] removed_final_checkpoint x=18950");
}

void StageAdjustments::level12(Game& game) {
  // 1.
  remove_lamps(game.data.checkpoints, LAST_LAMP_12, "[V15] removed_final_checkpoint_1_2 x=18980");
  // 2.
  auto& shops = game.data.shops;
  // Null entries fail the predicate and stay in the list.
  shops.erase(std::remove_if(shops.begin(), shops.end(),
                             [](const auto& s) { return s && std::fabs(s->pos.x - SHOP_12) < SHOP_REACH; }),
              shops.end());
  for (eng::Node2D* node : game.decor_nodes) {
    if (!node) continue;
    const std::string path = texture_path(node);
    const std::string tail = "treehouse_round.png";
    // The length test comes first because the subtraction is unsigned and would wrap for a path
    // shorter than the tail.
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
        std::fabs(node->position.x - SHOP_12) <= SHOP_REACH) {
      node->visible = false;
    }
  }
  // 3.
  std::vector<eng::Vec2> homes;
  for (auto& weak : game.enemies) {
    Enemy* e = weak.get();
    if (!e || e->is_queued_for_deletion() || e->kind != "hourglass_mantis") continue;
    homes.push_back(e->home);
    // Clearing the weak reference now lets the erase below drop this entry without waiting for the
    // queued deletion.
    weak.reset();
    e->queue_free();
  }
  game.enemies.erase(std::remove_if(game.enemies.begin(), game.enemies.end(), [](const auto& w) { return !w.get(); }), game.enemies.end());
  // Spawning waits until the walk over game.enemies is done, so changes to that list cannot upset
  // it. A home at x 1000 gives a green jelly at 955 and a yellow one at 1050, both with range 40.
  for (const eng::Vec2 home : homes) {
    EnemySpec green;
    green.kind = "jelly_green_r36";
    green.pos = home + eng::Vec2{-45.0f, 0.0f};
    green.range = 40.0f;
    game.spawn_enemy(green);
    EnemySpec yellow = green;
    yellow.kind = "jelly_yellow_r36";
    yellow.pos = home + eng::Vec2{50.0f, 0.0f};
    game.spawn_enemy(yellow);
  }
  // 4.
  int jellies = 0;
  for (auto& weak : game.enemies) {
    const Enemy* e = weak.get();
    // rfind from position 0 is a prefix test, so jellies that the stage already had are counted
    // too.
    if (e && !e->is_queued_for_deletion() && e->kind.rfind("jelly_", 0) == 0) ++jellies;
  }
  eng::print_line("[V17] 1-2 shops=" + std::to_string(shops.size()) + " jellies=" + std::to_string(jellies));
}

}  // namespace noralune
