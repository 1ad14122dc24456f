#pragma once
// The simple hero of the K1 market review scenes: a character body with fixed speeds (no
// acceleration), the heroine's frame sheet drawn at half size, and the keys that drive it.
// The scenes decide what happens around it; the hero only moves, animates and reads keys.
#include <memory>

#include "engine/math/vec2.hpp"

namespace eng {
class CharacterBody2D;
class Files;
class Input;
class Node;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class K1Hero {
 public:
  static constexpr float RUN = 135.0f;
  static constexpr float GRAVITY = 740.0f;
  static constexpr float JUMP = -278.0f;
  static constexpr float INVULNERABLE = 1.5f;
  static constexpr const char* SHEET = "res://assets/actors/noralune.png";

  // Adds the body (its position is the middle of its feet) and its sprite under `parent`.
  K1Hero(eng::Node& parent, std::shared_ptr<eng::Texture> sheet, eng::Vec2 start);

  eng::CharacterBody2D& body() const { return *body_; }
  eng::Sprite2D& actor() const { return *actor_; }
  eng::Vec2 feet() const;
  // Places the feet at `point` and stops the hero.
  void put(eng::Vec2 point);

  // One update of motion: run by the axis, fall, jump when `was_on_floor`, slide, and keep x
  // inside [x_min, x_max].
  void move(float axis, bool jump, bool was_on_floor, double dt, float x_min, float x_max);
  // Frame, facing and blinking for this moment of the scene's clock.
  void animate(double time, float axis, int facing, double hurt_time);

  // The heroine's frame sheet, nearest-filtered; a checker (and a log line) when it is missing.
  static std::shared_ptr<eng::Texture> load_sheet(const eng::Files& files);

  // Held keys: D or Right +1, A or Left -1, both 0.
  static float key_axis(const eng::Input& input);
  // A fresh press of the jump action.
  static bool key_jump(const eng::Input& input);

 private:
  eng::CharacterBody2D* body_;
  eng::Sprite2D* actor_;
};

}  // namespace noralune
