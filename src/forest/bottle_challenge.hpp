#pragma once
// The bottle of stage 1-2's aqueduct. Once the valve has drained it, the heroine hops in through
// its mouth, opens a heart chest that sends her three hearts, and is launched from the outlet at
// its far end over the right-hand pit and the exit gate to a landing beyond. While a hop or the
// flight runs the bottle moves her and swallows her presses; the exit gate stays shut until the
// flight starts.
//
// The stage 1-2 controller makes it as its `bottle` and ticks it; the heroine asks `move_player`
// at the start of each of her steps. It draws the chest, the entry post, the outlet, the exit gate
// and the heroine's ball in flight; the pouring stream is the controller's water drawing.
#include <string>
#include <vector>

#include "engine/canvas/node2d.hpp"

namespace eng {
class Canvas;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class Game;
class Player;
class BottleTank;
class ForestCanopyWorld;

class BottleChallenge : public eng::Node2D {
 public:
  static constexpr int LAYER = 8;  // in front of the heroine
  static constexpr eng::Vec2 ENTRY{6630, 224};
  static constexpr eng::Vec2 CHEST{6740, 224};
  static constexpr eng::Vec2 OUTLET{6950, 224};
  static constexpr eng::Vec2 LANDING{7248, 224};
  static constexpr eng::Rect2 EXIT_GATE{7218, 64, 12, 160};
  static constexpr eng::Vec2 MOUTH{6556, 174};
  static constexpr eng::Vec2 INSIDE{6665, 224};
  static constexpr double HOP_TIME = 0.95;
  static constexpr double FLIGHT_TIME = 1.25;
  static constexpr float FLIGHT_HEIGHT = 108.0f;
  static constexpr int HEARTS = 3;

  BottleChallenge();
  ~BottleChallenge() override;

  Game* game = nullptr;
  ForestCanopyWorld* forest = nullptr;
  bool inside_bottle = false;
  bool chest_open = false;
  int rewards = 0;
  double reward_age = -1.0;
  double entry_age = -1.0;
  double flight_age = -1.0;
  bool flight_complete = false;
  eng::Vec2 motion_start;
  eng::StaticBody2D* gate = nullptr;
  BottleTank* front_glass = nullptr;  // the empty glass in front of her while she is inside

  bool empty() const;
  bool near(eng::Vec2 point, float reach = 48.0f) const;
  bool scripted() const { return entry_age >= 0.0 || flight_age >= 0.0; }
  bool interact();
  void clear_bubble();
  std::vector<eng::Vec2> points() const;
  std::string hint() const;
  void tick(double dt);
  // True while the bottle moves her (she then skips the rest of her step).
  bool move_player(Player& heroine, double dt);
  void reset_transient();

  // The chest at CHEST (and the hearts on their way from it), and the heroine curled into a ball
  // during the flight.
  void chest(eng::Canvas& canvas) const;
  void ball(eng::Canvas& canvas) const;
  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
};

}  // namespace noralune
