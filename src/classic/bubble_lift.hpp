#pragma once
// A bubble lift of stage 4-1: a column built from captured enemies, each sealed in a bubble.
// The heroine captures the source enemies the lift needs (the host routes them here with
// `lift_for`), the lift stacks them at its base, heaviest lowest; once complete it carries her up
// to its `top` when she stands on it, sinks when she steps off onto the floor beside it, and pops
// (`deflate`) once she has stood on the upper ledge for 0.8 s, to be built again.
//
// A static body on collision layer 1 that collides with nothing itself: its box is WIDTH wide
// and the stack's height tall, hanging from `top_y`, and disabled while the stack is empty. The
// host makes one per entry of the level dictionary's `lifts` with `game`, `index` and `spec`.
//
// Hooks:
//   enter_tree()         `top_y` starts at its base point's y; the column is rebuilt.
//   physics_process(dt)  the state rule (build, ready, rise, top, sink), the bubble flights and
//                        carrying the heroine along; dt scaled by world_rate(). Nothing once the
//                        host has ended.
//   draw(canvas)         the stacked bubbles and, while building, the empty slots with the
//                        pictures of the missing kinds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/static_body_2d.hpp"
#include "src/classic/level_data.hpp"

namespace eng {
class Canvas;
class Sprite2D;
}  // namespace eng

namespace noralune {

class Enemy;
class Game;
struct EnemySpec;

class BubbleLift : public eng::StaticBody2D {
 public:
  static constexpr float BUBBLE = 22.0f;  // height of one stacked bubble
  static constexpr float WIDTH = 34.0f;
  static constexpr float RISE = 62.0f;    // rising speed
  static constexpr float SINK = RISE * 1.6f;
  static constexpr double LANDING_TIME = 0.8;  // on the upper ledge before the lift pops
  static constexpr int POP_SCORE = 100;        // per stacked bubble, on the first pop only
  static constexpr float RIDE_REACH = WIDTH / 2 + 7;  // from the lift's x, for a rider
  static constexpr float RIDE_HEIGHT = 2.5f;          // from the top, for a rider
  static constexpr float LANDING_HEIGHT = 2.0f;       // from `spec.top`, on the upper ledge
  static constexpr double FLIGHT_TIME = 0.35;         // a captured enemy's bubble flying to the base
  static constexpr double SUPPORT_TIME = 0.1;         // the heroine's lift support while carried
  static constexpr double RESTOCK_PERIOD = 1.2;       // world seconds between restock passes
  static constexpr float RESTOCK_DISTANCE = 90.0f;    // never restocked this close to the heroine

  // A captured enemy's bubble flying to the lift's base.
  struct Flight {
    eng::Node2D* art = nullptr;
    Vec2 from;
    double age = 0.0;
  };

  // The weight that orders the stack: caramel_box and salt_shaker 3, marsh_prop 1, others 2.
  static int weight(std::string_view kind);

  BubbleLift();

  Game* game = nullptr;  // set by the host before the lift enters the tree
  int index = 0;         // position of its record in the level's `lifts`
  LiftSpec spec;
  std::vector<std::string> stack;  // the stacked kinds, heaviest (lowest bubble) first
  std::string state = "build";     // "build", "ready", "rise", "top" or "sink"
  float top_y = 0.0f;              // the column's top; the node stands at (base x, top_y)
  double landed_time = 0.0;        // seconds the heroine has stood on the upper ledge
  int pops = 0;
  std::vector<eng::Sprite2D*> sprites;  // the stacked enemy sprites
  std::vector<Flight> flights;

  float height() const { return static_cast<float>(stack.size()) * BUBBLE; }
  float base_top() const { return spec.base.y - height(); }

  // Building and fewer bubbles than required.
  bool accepting() const;
  // The kinds of `needs` not yet stacked.
  std::vector<std::string> missing() const;
  bool wants(std::string_view kind) const;
  // Stacks one captured enemy of that kind, captured at `from`.
  void add(std::string_view kind, Vec2 from);
  // The heroine stands on the column's top.
  bool rider() const;
  // The heroine stands on the upper ledge beside the lift.
  bool on_landing() const;
  // Pops the whole lift.
  void deflate();
  // Moves the node, sets the box and replaces the enemy sprites.
  void rebuild();

  void draw(eng::Canvas& canvas) override;

  // --- The host's side (Game::lift_for and Game::lift_restock) ---------------------------------
  // The lift that takes a captured enemy: its own lift while that one wants its kind, else the
  // first lift that wants the kind and whose zone holds the enemy (10 below its position) or the
  // heroine; nullptr when none does (the enemy is then carried).
  static BubbleLift* lift_for(const Game& game, const Enemy& enemy);
  // The source enemy record the next restock pass respawns, or nullptr: for a lift that accepts
  // and whose zone holds the heroine, a missing kind short of live sources, the first record of
  // it whose spawn point no live, unthrown enemy calls home and that lies beyond 90 of her.
  static const EnemySpec* restock_choice(const Game& game);
  // Advances the host's `restock_clock` by the world-scaled step; every 1.2 s one pass respawns
  // at most one source enemy (restock_choice), marked `restocked`, with a burst at its point.
  static void restock(Game& game, double dt);

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
  // Moves the running bubble flights toward the base and ends those that arrived.
  void step_flights(double dt);
};

}  // namespace noralune
