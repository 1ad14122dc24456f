#pragma once
// A plain image placed by an extra layout record of a classic stage: the record's `art` drawn
// from its top-left corner at the record's point plus its `preview_offset`, scaled by the
// record's `scale` and mirrored about the record's x when `flip` is set, with a one-way top the
// heroine can stand on when `collision_top` is 0 or more. The image is looked for only under
// its content key, through the content override; an image that cannot be loaded shows nothing
// and gives no top.
#include "engine/canvas/node2d.hpp"
#include "engine/core/variant.hpp"

namespace eng {
class Sprite2D;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class Game;

class ClassicLayoutSprite : public eng::Node2D {
 public:
  static constexpr float TOP_HEIGHT = 8.0f;  // the one-way top's thickness

  ClassicLayoutSprite();
  ~ClassicLayoutSprite() override;

  eng::Dictionary record;  // set before the node enters the tree
  Game* game = nullptr;
  eng::Sprite2D* image = nullptr;      // the child image (none without a loadable picture)
  eng::StaticBody2D* top = nullptr;    // the one-way top, when the record asks for one

 protected:
  void enter_tree() override;
};

}  // namespace noralune
