#pragma once
// Where the classic stage host meets Candy Forest: the stage builders, the world controller (kept
// in the host's `forest`), its foreground strip, the window-only platforms (`sour_bodies`), the
// bubble window drawing, the forest art and the set pieces of extra layout records. Every
// question the host or the heroine asks of the forest goes through here, so the forest plugs in
// at one place. A forest stage without a world controller of its own is answered as a plain
// stage: every lamp may light, nothing hidden shows, there is no rescue and no safe spot, no boss
// bars the gate, and presses find nothing to work.
#include <memory>
#include <string_view>

#include "engine/core/variant.hpp"
#include "engine/math/vec2.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/texture_region.hpp"

namespace eng {
class Canvas;
class Node2D;
}  // namespace eng

namespace noralune {

class Game;
class Player;

class ForestHooks {
 public:
  ForestHooks() = delete;

  // --- Building (Candy Forest stages only) ---------------------------------------------------
  // The stage's forest builder fills the catalogue's base dictionary (d.stage says which stage).
  static void build_level(LevelData& d);
  // The stage's world controller (into `forest`) and the foreground strip, both with `game` set.
  static void build_world(Game& host);
  // One window-only platform per rectangle of `data.sour`, into `sour_bodies`.
  static void build_sour_platforms(Game& host);
  // World 1: the bubble window drawing node.
  static void build_window(Game& host);
  // The forest art prop of a decor kind, anchored at its foot; nullptr without its picture.
  static std::unique_ptr<eng::Node2D> prop(Game& host, std::string_view kind);
  // The forest art picture of a backdrop key; invalid without its picture.
  static TextureRegion backdrop(Game& host, std::string_view key);
  // The set-piece node of an extra layout record (a visual assembly or a layout sprite).
  static void add_set_piece(Game& host, const eng::Dictionary& record);

  // --- Play --------------------------------------------------------------------------------
  // Whether the lamp at this point may light and refill breath now.
  static bool lamp_enabled(const Game& host, eng::Vec2 lamp);
  // The point lies at least margin inside the edge of the bubble window.
  static bool inside(const Game& host, eng::Vec2 point, float margin);
  // Stage 1-1: the first fall is still forgiven.
  static bool first_rescue(const Game& host);
  static void end_first_rescue(Game& host);
  // Enemies cannot hurt the heroine now.
  static bool safe(const Game& host);
  // An enemy shot, into the world controller's list (none without a controller).
  static void projectile(Game& host, eng::Vec2 point, eng::Vec2 velocity, std::string_view kind);
  // A hit forgets what the forest was in the middle of.
  static void reset_transient(Game& host);
  // The heroine's bubble press: whether the controller worked something, and whether that
  // press then blows no bubble.
  static bool interact(Game& host);
  static bool consumes_bubble_on_interact(const Game& host);
  // Stage 1-2: the bottle moves the heroine this step (she skips the rest of hers), and she
  // stands on a started vehicle that has not reached its end (she does not walk on it).
  static bool bottle_moves(Game& host, Player& heroine, double dt);
  static bool vehicle_carries(const Game& host);
  // Stage 1-2: seconds of bell ring left (0 elsewhere).
  static double resonance(const Game& host);
  // Stage 1-3: the boss no longer bars the gate.
  static bool boss_defeated(const Game& host);
  // Stage 1-2: starts the exit celebration, which completes the stage when it ends; false when
  // there is none to start, and the host completes the stage at once.
  static bool enter_exit_gate(Game& host);
  // Stage 1-3: how far the arena's dawn has come, 0 to 1.
  static double boss_dawn(const Game& host);
  // The forest art's whole-world drawing, on the host's canvas.
  static void draw_world(const Game& host, eng::Canvas& canvas);

  // --- The run result ----------------------------------------------------------------------
  static eng::Dictionary solved(const Game& host);
  static eng::Array events(const Game& host);
  static int spring_bounces(const Game& host);
  static int flow_ride_ticks(const Game& host);
};

}  // namespace noralune
