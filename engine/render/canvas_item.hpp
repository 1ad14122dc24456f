#pragma once
// Every drawable node. Override draw(Canvas&) to record drawing commands; they are kept and
// painted every frame until queue_redraw() asks for draw() to run again in the next drawing
// pass. Transform, visibility and colour are plain members read at paint time, so moving an item
// needs no redraw.
//
// Drawing order: canvas layer, then z (z_index, added to the parent's unless z_as_relative is
// false), then tree order (later in front).
#include "engine/core/node.hpp"
#include "engine/math/color.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class Canvas;

class CanvasItem : public Node {
 public:
  explicit CanvasItem(std::string name = "CanvasItem") : Node(std::move(name)) {}

  bool visible = true;
  Color modulate{1, 1, 1, 1};       // this item and its children
  Color self_modulate{1, 1, 1, 1};  // this item only
  int z_index = 0;
  bool z_as_relative = true;

  // Asks for draw() to run in the next drawing pass.
  void queue_redraw() { redraw_pending_ = true; }
  bool redraw_pending() const { return redraw_pending_; }
  void clear_redraw_pending() { redraw_pending_ = false; }

  // Visible itself and through every canvas-item ancestor.
  bool is_visible_in_tree() const;
  // The z this item sorts by, after adding relative parents' z.
  int effective_z_index() const;
  // Colour applied to what this item draws: the ancestors' modulate times its own times self_modulate.
  Color effective_modulate() const;

  // This item's own transform relative to its parent.
  virtual Transform2D get_transform() const { return {}; }
  // Relative to the canvas: the product of the transforms of the canvas-item ancestors (a plain
  // Node in between starts a new chain, as does a canvas layer).
  Transform2D get_global_transform() const;
  // The nearest ancestor that is a canvas item, or nullptr.
  CanvasItem* parent_item() const;

  // Records this item's drawing. Called by the renderer when a redraw is pending; the default
  // draws nothing.
  virtual void draw(Canvas& /*canvas*/) {}

 protected:
  void enter_tree_internal() override { queue_redraw(); }

 private:
  bool redraw_pending_ = true;
};

}  // namespace eng
