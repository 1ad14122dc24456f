/*
 * Splits the heroine's bubble button into forest interactions on one button and capture, throw and
 * blowing on another. The press step runs first on the bubble button's timers and edges, then on
 * the inflate action, and leaves v2_b_consumed behind. The blowing query reads that flag, so one
 * press that captured or threw does not also blow a bubble.
 */
#include "src/xr/inflate13.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"

namespace noralune {

const eng::Input* Inflate13::input_of(const Player& heroine) {
  eng::SceneTree* tree = heroine.get_tree();
  return tree ? tree->find_service<eng::Input>() : nullptr;
}

void Inflate13::press(Player& p, double dt) {
  StageHost& game = *p.game;
  // 1. The forest interactions stay on the bubble button.
  if (p.in_forest()) {
    const bool held = game.controls->bubble_held();
    if (held) {
      p.forest_press += dt;
    } else {
      p.forest_press = 0.0;
      p.forest_consumed = false;
    }
    // A fresh press is held now but not in the previous step, which is why forest_was_held is
    // written only at the end of this block.
    if (held && !p.forest_was_held) {
      if (p.forest_interact()) {
        p.forest_consumed = p.forest_consumes();
      } else if (p.effect("bridge") && !p.is_on_floor()) {
        if (Game* g = p.classic()) g->gum_bridge();
        p.forest_consumed = true;
      }
    } else if (held && !p.forest_consumed && p.forest_press < Player::FOREST_LATE_PRESS && p.is_on_floor()) {
      if (p.forest_interact()) p.forest_consumed = p.forest_consumes();
    }
    // The flag read here is still the one left by the previous step, since the inflate button is
    // handled further down. This capture leaves it clear, so blowing continues.
    if (p.bubbling && !v2_b_consumed && p.bubble_size >= Player::FOREST_CAPTURE_SIZE && !p.carrying() && game.capture_target()) {
      game.capture();  // the bubble goes on
    }
    p.forest_was_held = held;
  }
  // 2. Capture and throw move to the inflate button.
  const eng::Input* input = input_of(p);
  if (!input || !input->is_action_pressed(ACTION)) {
    v2_b_consumed = false;
    return;
  }
  // In a city world a fresh press returns here with the flag clear, so it only blows.
  if (!input->is_action_just_pressed(ACTION) || Levels::city_world(game.chapter)) return;
  if (p.carrying()) {
    game.throw_enemy();
    v2_b_consumed = true;
  } else if (game.capture_target()) {
    game.capture();
    v2_b_consumed = true;
  }
}

bool Inflate13::blowing(const Player& p) const {
  const eng::Input* input = input_of(p);
  return input && input->is_action_pressed(ACTION) && !v2_b_consumed;
}

}  // namespace noralune
