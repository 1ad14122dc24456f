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

class Game;

class BubbleLift : public eng::StaticBody2D {
 public:
  static constexpr float BUBBLE = 22.0f;  // height of one stacked bubble
  static constexpr float WIDTH = 34.0f;
  static constexpr float RISE = 62.0f;    // rising speed
  static constexpr float SINK = RISE * 1.6f;
  static constexpr double LANDING_TIME = 0.8;  // on the upper ledge before the lift pops
  static constexpr int POP_SCORE = 100;        // per stacked bubble, on the first pop only
  static constexpr int LAYER = 4;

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

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
};

}  // namespace noralune
