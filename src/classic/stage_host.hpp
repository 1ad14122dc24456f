#pragma once
// The stage host contract: every actor of a running stage (heroine, enemies and their AI,
// hazards, bubbles, lifts, world controllers, HUD painters, hint cards) holds the node that runs
// the stage as `game` and reaches the stage only through what is declared here. Two hosts
// implement it: the classic stage host (worlds 1 to 3 and stage 4-1) and the layout stage runtime.
//
// State is held in plain members that any node may read and that the documented writers change
// directly (actors add to `score` and `health`). Lists of enemies keep entries of removed ones:
// readers test an entry for being alive (valid and not queued for deletion) before use.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas/node2d.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"
#include "engine/core/weak.hpp"
#include "src/classic/level_data.hpp"

namespace noralune {

class Player;
class Enemy;
class InputFacade;
class ShopEconomy;

class StageHost : public eng::Node2D {
 public:
  // salt_target gives this when there is no target.
  static constexpr Vec2 NO_POINT{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};

  explicit StageHost(std::string name) : eng::Node2D(std::move(name)) {}

  // --- Common members ------------------------------------------------------------------------
  eng::Weak<Player> player;          // created late in the build: test before use
  LevelData data;                    // the stage description
  InputFacade* controls = nullptr;   // the heroine's input
  int chapter = 0;                   // world index from 0
  bool ended = false;                // once set, stays set; actors freeze
  std::vector<eng::Weak<Enemy>> enemies;  // in spawn order, removed ones included
  double world_clock = 0.0;          // world time: advances by the step times world_rate()
  int64_t score = 0;
  int health = 3;
  double time_left = 300.0;          // the stage timer
  std::vector<eng::Weak<eng::Node2D>> city_bubbles;  // the heroine's bubbles in stage 4-1

  // The player asked to pause (HUD pause button or touch pause area).
  eng::Signal<> pause_requested;

  // --- Common operations --------------------------------------------------------------------
  // One hit on the heroine; fall is true for falls, stage hazards and water.
  virtual void damage(bool fall = false) = 0;
  virtual void sfx(std::string_view key) = 0;
  virtual void burst(Vec2 pos) = 0;
  virtual bool is_forest() const = 0;
  virtual bool economy_enabled() const = 0;
  // The factor by which actors scale their time step.
  virtual double world_rate() const = 0;
  // The enemy the heroine's bubble would capture now, or nullptr.
  virtual Enemy* capture_target() = 0;
  virtual bool capture() = 0;
  virtual bool throw_enemy() = 0;
  // The candies to bank when the stage is left.
  virtual int64_t candy_balance() const = 0;
  // Enemies may not hurt the heroine now.
  virtual bool city_safe(bool include_grip = true) const = 0;
  virtual Rect2 city_visible_rect() const = 0;
  virtual bool city_attack_visible(Vec2 pos) const = 0;
  // Live, free enemies whose AI is between noticing and attacking (at most two may be). During a
  // physics step the enemies are counted once, at the first question, and the count then follows
  // the AIs that tell of a change (city_attacker_changed); outside a step it is counted afresh.
  virtual int city_attackers() const;
  // An enemy's AI started (+1) or ended (-1) an attack in the making during a physics step.
  void city_attacker_changed(int delta);
  virtual Vec2 salt_target(Vec2 source) const = 0;
  virtual void salt_trail(Vec2 source, std::optional<Vec2> target = std::nullopt) = 0;
  virtual bool gum_salted(Vec2 point) const = 0;
  virtual void add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source = nullptr) = 0;

  // --- What the application controller asks of a host ---------------------------------------
  // The end of the run, once, with a success flag and the run result: the classic host's
  // `finished`, the layout runtime's `run_finished`.
  virtual eng::Signal<bool, eng::Dictionary>& end_signal() = 0;
  // Hosts that lack one of these say so, and the controller skips it.
  virtual eng::Signal<>* shop_requested_signal() { return nullptr; }
  virtual bool offers_toast() const { return false; }
  virtual void toast(std::string_view /*key*/) {}
  // The candy economy, on hosts that have one.
  virtual ShopEconomy* shop_economy() { return nullptr; }
  // World 2: drops the carried ingredients.
  virtual void discard_ingredients() {}

  // Whether an enemy list entry still counts.
  template <class T>
  static bool alive(const eng::Weak<T>& w) {
    T* p = w.get();
    return p && !p->is_queued_for_deletion();
  }

 private:
  int count_city_attackers() const;

  // The attacker count of the physics step `attackers_step_` (none counted yet: zero).
  mutable int attackers_ = 0;
  mutable uint64_t attackers_step_ = 0;
};

}  // namespace noralune
