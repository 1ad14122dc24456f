#pragma once
// The Heartwood, stage 1-3's boss: a tree whose core hangs above the arena's pit. The fight has
// two halves. First the heroine stomps the exposed core three times with her bubble window over
// it, between root waves and seeds; each hit count has its own cycle (when the core opens, when
// the root steps hold, when waves and seeds fly). Then she heals the tree: with the blue bubble
// she turns back a healing seed rolling along the sap channel and keeps the sprout that grows
// from the channel into the core inside her window. Once healed, dawn rises over the arena in
// 6 s, and only then may the gate complete the stage.
//
// A plain object owned by the stage 1-3 controller, which ticks it every physics step and passes
// its own transient reset on. It acts on the stage only through its owner (`inside`, `solve`,
// `solved`, `projectiles`, `projectile`, `events`, `final_wave`, `game`). Its state is plain
// members, read by the host (gate, arena sky), the hint cards, the drawing and outside tools.
#include <optional>
#include <span>
#include <string_view>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

using eng::Vec2;

class ForestFinaleWorld;

class HeartwoodBoss {
 public:
  static constexpr Vec2 CORE{17020, 152};     // stomped from above
  static constexpr Vec2 CHANNEL{17156, 182};  // where the healing seed is turned back
  static constexpr float WAKE_X = 16825.0f;
  static constexpr int MAX_HITS = 3;
  static constexpr double EXPOSED_FOR = 6.0;
  static constexpr double WINDOW_LEAD = 1.0;  // the root steps hold this long before the core opens
  static constexpr double LOCK = 0.8;         // no second hit this soon
  static constexpr double TELL = 1.2;         // the arms raised at the start of a cycle
  static constexpr float STOMP_REACH = 22.0f;
  static constexpr float STOMP_FROM = 18.0f;            // her previous y at most CORE.y + this
  static constexpr float STOMP_TOP = 8.0f, STOMP_BOTTOM = 20.0f;  // her y in CORE.y + [top, bottom]
  static constexpr float STOMP_MARGIN = 20.0f;
  static constexpr Vec2 THROW{-170, -205};    // a hit throws her up and back to the west
  static constexpr Vec2 WAVE_FROM{17110, 214};
  static constexpr Vec2 WAVE_VELOCITY{-85, 0};
  static constexpr Vec2 SEED_FROM{17020, 110};
  // The healing half.
  static constexpr float BAND_LEFT = 17070.0f, SPROUT_BAND_LEFT = 16960.0f, BAND_RIGHT = 17500.0f;
  static constexpr Vec2 HEALING_SEED_FROM{17060, 182};
  static constexpr float HEALING_SEED_SPEED = 80.0f;
  static constexpr float HEALING_SEED_MISSED = 17270.0f;
  static constexpr double SEED_AFTER = 1.2;
  static constexpr double RETRY = 4.0;
  static constexpr double SPROUT_GROWTH = 2.0;
  static constexpr double FINAL_WAVE_AFTER = 1.05;
  static constexpr double DAWN_TIME = 6.0;
  static constexpr float SAFE_WEST = 16835.0f, SAFE_EAST = 17245.0f;

  explicit HeartwoodBoss(ForestFinaleWorld& owner);

  // --- Members --------------------------------------------------------------------------------
  ForestFinaleWorld& world;
  int hits = 0;                  // never reset
  double age = 0.0;              // into the cycle; in the healing half, towards the next seed
  bool active = false;
  bool exposed = false;
  bool hit_this_cycle = false;
  double lock = 0.0;
  int sent = 0;                  // launched this cycle, waves first, then seeds
  Vec2 previous_feet;
  double sprout_age = -1.0;      // below 0: no sprout
  std::optional<Vec2> seed;      // the healing seed on the channel
  double retry = 0.0;
  bool healed = false;
  double dawn = 0.0;             // 0..1
  bool victory = false;

  // --- The cycle table ------------------------------------------------------------------------
  // When the core opens and when the cycle starts again, for the hit count (capped at 2).
  static double opening(int hits);
  static double duration(int hits);
  double opening() const { return opening(hits); }
  double duration() const { return duration(hits); }
  // The root waves' and seeds' launch times for the hit count; none past the table.
  static std::span<const double> wave_times(int hits);
  static std::span<const double> seed_times(int hits);

  void tick(double dt);
  // A stomp on the exposed core, given her position in the previous tick; true when it landed.
  bool try_stomp(Vec2 previous);
  // From the channel towards the core as the sprout grows.
  Vec2 sprout_point() const;
  // At either end of the arena boss shots cannot hurt her.
  bool safe_recess() const;
  // A hit that got through: the fight sleeps and its cycle restarts; hits, healing and dawn stay.
  void reset_transient();
  void draw(eng::Canvas& canvas, bool revealed = false) const;

 private:
  void event(std::string_view kind);
  void set_window(bool open);
  void launch(double dt);
  void healing_tick(double dt);
};

}  // namespace noralune
