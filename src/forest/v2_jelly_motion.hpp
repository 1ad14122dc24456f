#pragma once
// The jelly hop of stage 1-2: the two jelly kinds pay no attention to the heroine and hop back
// and forth between the ends of their range, resting, telling, hopping and recovering. It drives
// the enemy actor directly, keeps its record in the actor's `motion` ({state, age, from, to,
// frame}) and mirrors state and age into the forest behaviour, so a jelly is never "attack" and
// can always be captured. Its touch hurts on every tick within reach (the host's invincibility
// spaces the hits). Stateless: static operations on an enemy actor.
#include <string_view>

#include "engine/math/vec2.hpp"

namespace noralune {

class Enemy;

class V2JellyMotion {
 public:
  V2JellyMotion() = delete;

  struct Hop {
    std::string_view kind;
    double rest;     // before the tell
    float forward;   // the step ahead
    double hop_time;
    float height;
  };
  static constexpr Hop HOPS[] = {{"jelly_green_r36", 0.5, 20, 0.52, 25}, {"jelly_yellow_r36", 1.0, 28, 0.84, 65}};
  static constexpr double TELL = 0.32;
  static constexpr float BACK = 20.0f;  // the step after turning, for both kinds
  static constexpr double RECOVER = 0.18;
  static constexpr float TOUCH = 24.0f;

  // A Candy Forest stage 1-2 with a jelly kind: the hop moves it instead of its behaviour.
  static bool handles(const Enemy& e);
  // One step of the hop cycle, in the enemy's world time.
  static void tick(Enemy& e, double dt);
  // The sheet shows the record's frame.
  static void animate(Enemy& e);
  // A level solid reaches at least 2 beyond x on both sides with its top within 3 of y + 17.
  static bool floor_at(const Enemy& e, float x, float y);
  // There is floor at x on the home line, and the jelly would not be buried in a solid there.
  static bool allowed(const Enemy& e, float x);
  static void change(Enemy& e, std::string_view state);

 private:
  static const Hop* hop_of(std::string_view kind);
  static void begin_hop(Enemy& e, const Hop& hop);
};

}  // namespace noralune
