#pragma once
// A player's hands for the journey tests of layout stages: the application is started on the
// chapters screen, a stage is chosen with the menu keys, and the heroine is played with injected
// key presses only (D and A to run, Space to jump, E to tap, F to catch and throw). The tests
// look at the stage as a player looks at the screen (where things stand, what moves) and decide
// their next press from it; a lost life just means the same steps again from the lamp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/menu_journey_fixture.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_projectile.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune::journey_test {

namespace Key = eng::Key;

class LayoutPilot : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    start({.headless = true, .real_stages = true});
    register_game_scenes(tree->scenes());
    app->ignore_progress = true;
  }
  StageRuntime* rt() const { return dynamic_cast<StageRuntime*>(app->game.get()); }
  Player& hero() const { return *rt()->player.get(); }
  bool playing() const { return app->screen == "game" && rt() && rt()->player.get(); }

  // Chooses world w, stage s (both from 1) on the chapters screen.
  void choose(int world, int stage) {
    show("chapters");
    key(Key::UP);
    for (int i = 1; i < world; ++i) key(Key::RIGHT);
    key(Key::DOWN);
    for (int i = 1; i < stage; ++i) key(Key::RIGHT);
    key(Key::ENTER);
  }

  // The stage ended under the hands: thrown by frames() while play() runs, caught there.
  struct StageOver {};
  // Runs frames; once the stage has ended during play() the hands stop at once.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      tree->step_frame();
      if (piloting_ && !playing()) throw StageOver{};
    }
  }

  void key_event(int code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = down;
    send(ev);
  }
  // Runs toward a direction (-1, 0 or 1).
  void run(int dir) {
    if (dir == direction_) return;
    if (direction_ > 0) key_event(Key::D, false);
    if (direction_ < 0) key_event(Key::A, false);
    if (dir > 0) key_event(Key::D, true);
    if (dir < 0) key_event(Key::A, true);
    direction_ = dir;
  }
  // One frame of running toward x; true once she stands within `near` of it (and stops).
  bool go(float x, float near = 4.0f) {
    const float dx = x - hero().position.x;
    if (std::abs(dx) <= near) {
      run(0);
      return true;
    }
    run(dx > 0 ? 1 : -1);
    // A missile flying at her: jump it.
    if (hero().is_on_floor() && (missile_near() || enemy_ahead(dx > 0 ? 1.0f : -1.0f))) {
      jump();
      return false;
    }
    // Stuck against a step on the floor: hop.
    if (hero().is_on_floor() && std::abs(hero().position.x - last_x_) < 0.05f && ++stuck_ > 8) {
      jump();
      stuck_ = 0;
    }
    last_x_ = hero().position.x;
    frames(1);
    return false;
  }
  // A free enemy standing right in her way.
  bool enemy_ahead(float dir) const {
    for (const auto& entry : rt()->enemies) {
      const auto* e = dynamic_cast<const StageEnemy*>(entry.get());
      if (!e || e->is_queued_for_deletion() || e->caught || e->thrown || e->in_stack || !e->visible) continue;
      const float dx = (e->position.x - hero().position.x) * dir;
      if (dx > 8 && dx < 34 && std::abs(e->position.y - hero().position.y) < 30) return true;
    }
    return false;
  }
  // A missile of a mine enemy coming at her at head or foot height, near.
  bool missile_near() const {
    for (const auto& child : rt()->world->children()) {
      const auto* m = dynamic_cast<const CocoaProjectile*>(child.get());
      if (!m || m->is_queued_for_deletion()) continue;
      const float dx = m->position.x - hero().position.x;
      if (std::abs(dx) < 46 && dx * m->velocity.x < 0 && std::abs(m->position.y - (hero().position.y - 14)) < 26) return true;
    }
    return false;
  }
  // A jump held for `hold` frames (the direction key stays as it is).
  void jump(int hold = 14) {
    key_event(Key::SPACE, true);
    frames(hold);
    key_event(Key::SPACE, false);
    frames(1);
  }
  // A short tap of E.
  void tap() {
    key_event(Key::E, true);
    frames(2);
    key_event(Key::E, false);
    frames(1);
  }
  // A press of F: catches the enemy in front, or throws the one she holds.
  void catch_or_throw() {
    key_event(Key::F, true);
    frames(2);
    key_event(Key::F, false);
    frames(1);
  }
  void wait(int n = 1) {
    run(0);
    frames(n);
  }

  StageEnemy* enemy(const std::string& id) const {
    for (const auto& e : rt()->enemies) {
      auto* s = dynamic_cast<StageEnemy*>(e.get());
      if (s && !s->is_queued_for_deletion() && s->spec.get("id") == eng::Variant(id)) return s;
    }
    return nullptr;
  }
  bool holding() const { return rt()->held_enemy.get() != nullptr; }
  // Walks up to a free enemy and catches it; true once she holds one.
  bool fetch(const std::string& id) {
    if (holding()) return true;
    StageEnemy* e = enemy(id);
    if (!e || e->in_stack) return false;
    const float dx = e->position.x - hero().position.x;
    if (std::abs(dx) < 50 && (dx * hero().facing > 0 || std::abs(dx) < 8)) {
      wait();
      catch_or_throw();
      return holding();
    }
    go(e->position.x - (dx > 0 ? 30.0f : -30.0f), 2.0f);
    return false;
  }
  // Catches an enemy in her way and throws it on ahead.
  void clear(const std::string& id) {
    StageEnemy* e = enemy(id);
    if (!e || e->caught || e->in_stack || !e->visible) return;
    const float dx = e->position.x - hero().position.x;
    if (std::abs(dx) < 60 && dx * hero().facing > 0) {
      catch_or_throw();
      if (holding()) catch_or_throw();
    }
  }
  PropEntry& prop(const std::string& id) const { return rt()->props[id]; }
  float mid_x(const std::string& id) const { return prop(id).sprite->position.x + prop(id).size.x / 2; }
  bool solved(const std::string& id) const { return rt()->solved.count(id) > 0; }
  // Walks to a prop's middle and taps E there.
  void tap_at(const std::string& id) {
    for (int frame = 0; frame < 1200 && playing() && !go(mid_x(id), 3.0f); ++frame) {
    }
    wait(2);
    tap();
  }

  bool standing_on(const std::string& id) const {
    const PropEntry& p = prop(id);
    return hero().is_on_floor() && std::abs(hero().position.y - (p.sprite->position.y + p.top)) < 9 &&
           hero().position.x > p.sprite->position.x && hero().position.x < p.sprite->position.x + p.size.x;
  }
  // Carries an item to a station.
  void bring(const std::string& item, const std::string& station) {
    if (rt()->carried != item) {
      tap_at(item);
    } else {
      tap_at(station);
    }
  }
  // Rides a swinging lift up and jumps on to the right, over what stands beyond it.
  void ride(const std::string& lift, float beyond, float low_by = 6.0f) {
    const PropEntry& l = prop(lift);
    const float low = l.home.y - low_by;
    if (standing_on(lift)) {
      if (l.sprite->position.y < l.home.y - 62) {
        run(1);
        jump(16);
        for (int i = 0; i < 60 && hero().position.x < beyond; ++i) frames(1);
      } else {
        go(l.sprite->position.x + l.size.x / 2, 6);
        if (hero().position.x > l.sprite->position.x + 12) wait();
      }
      return;
    }
    if (!hero().is_on_floor()) {
      if (hero().position.x > l.sprite->position.x + 14) run(0);
      frames(1);
      return;
    }
    if (!go(l.sprite->position.x - 16, 3)) return;
    if (l.sprite->position.y >= low) {
      run(1);
      jump(10);
    }
  }
  // Plays frames until the screen leaves "game" or `limit` frames have run; each frame asks
  // `step` for what to do.
  void play(int limit, const std::function<void()>& step) {
    const uint64_t first = tree->frame_count();
    piloting_ = true;
    try {
      while (playing() && tree->frame_count() - first < static_cast<uint64_t>(limit)) {
        const uint64_t before = tree->frame_count();
        step();
        if (tree->frame_count() == before) frames(1);
      }
    } catch (const StageOver&) {
    }
    piloting_ = false;
  }

  bool piloting_ = false;
  int direction_ = 0;
  int stuck_ = 0;
  float last_x_ = 0.0f;
};

}  // namespace noralune::journey_test
