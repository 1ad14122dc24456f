#pragma once
#include <cmath>
#include <string>

#include "engine/input/keys.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "review/review_bench.hpp"
#include "src/review/k1_flow.hpp"

namespace noralune {

// A plain pilot for the whole region: it walks to each spot of the flow, presses E there, and
// jumps where the way asks for it (onto the awnings, up the steps, out of a sunken floor, over an
// enemy in its path, or when it stops moving).
class K1Pilot {
 public:
  explicit K1Pilot(review_bench::Bench<K1Flow>& bench) : b_(bench), s_(*bench.scene) {}

  // Walks to x; false when the time ran out.
  bool go(float x, int max_ticks = 60 * 40) {
    for (int t = 0; t < max_ticks; ++t) {
      const eng::Vec2 feet = s_.hero->feet();
      const bool on_floor = s_.hero->body().is_on_floor();
      if (std::abs(feet.x - x) < 4 && on_floor && feet.y < 240) return true;
      steer(x, feet, on_floor);
      b_.steps(1);
    }
    return false;
  }
  // Walks to x (pressing E there when `press`) until `event` shows; after a miss it walks back
  // to `retreat` first, to take the way up again.
  struct Stop {
    float x;
    const char* event;
    bool press;
    float retreat;
  };
  // The region's flow, stop by stop.
  static constexpr Stop FLOW[] = {
      {210, "weight_0", true, 200},    {280, "balance_0", true, 270}, {655, "spring", true, 640},
      {1290, "key", false, 1040},      {1375, "reward", true, 1365},  {1460, "weight_1", true, 1450},
      {1530, "balance_1", true, 1520}, {1585, "spring", true, 1575},  {2290, "exit", true, 2280}};

  bool reach(const Stop& stop) {
    for (int tries = 0; tries < 5; ++tries) {
      if (tries > 0 && !go(stop.retreat)) return false;
      if (!go(stop.x)) return false;
      s_.manual_axis = 0;
      if (stop.press) b_.press(eng::Key::E);
      if (s_.events.contains(stop.event)) return true;
    }
    return false;
  }

 private:
  struct JumpZone {
    float x0, x1, feet_y;
  };
  static constexpr JumpZone ZONES[] = {{650, 672, 224}, {1060, 1076, 224}, {1140, 1156, 188},
                                       {1220, 1236, 152}, {1612, 1630, 224}};
  static constexpr float CRATES[] = {747, 1714};

  void steer(float x, eng::Vec2 feet, bool on_floor) {
    float goal = x;
    bool jump = false;
    for (float crate : CRATES) {
      if (feet.x > crate - 60 && feet.x < crate + 90 && feet.y > 270) goal = crate + 12;  // in the sunken floor
      if (on_floor && std::abs(feet.y - 262) < 2 && feet.x > crate - 4 && feet.x < crate + 28) {
        goal = crate + 200;  // on the crate: out to the right
        jump = feet.x >= crate + 18;
      }
    }
    const float dir = goal > feet.x ? 1.0f : -1.0f;
    s_.manual_axis = std::abs(goal - feet.x) < 2 ? 0.0f : dir;
    if (on_floor && dir > 0) {
      for (const JumpZone& z : ZONES) jump |= feet.x >= z.x0 && feet.x <= z.x1 && std::abs(feet.y - z.feet_y) < 3;
      for (const K1Flow::Enemy& e : s_.enemies) {
        const float ahead = (e.feet.x - feet.x) * dir;
        jump |= e.active && e.kind != "bee" && ahead > 0 && ahead < 40 && std::abs(e.feet.y - feet.y) < 20;
      }
    }
    stalled_ = std::abs(feet.x - last_x_) < 0.01f && s_.manual_axis != 0 ? stalled_ + 1 : 0;
    last_x_ = feet.x;
    s_.manual_jump = on_floor && (jump || stalled_ > 10);
  }

  review_bench::Bench<K1Flow>& b_;
  K1Flow& s_;
  float last_x_ = 0;
  int stalled_ = 0;
};

}  // namespace noralune
