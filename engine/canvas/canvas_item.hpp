#pragma once
// Every drawable node. Override draw(Canvas&) to record drawing commands; they are kept and
// painted every frame until queue_redraw() asks for draw() to run again in the next drawing
// pass. Transform, visibility and colour are plain members read at paint time, so moving an item
// needs no redraw.
//
// Drawing order: canvas layer, then z (z_index, added to the parent's unless z_as_relative is
// false), then tree order (later in front).
//
// Clipping: with clip_children on, this item and everything below it is cut to get_clip_rect()
// (local space; an axis-aligned box on screen). Nested clips intersect.
#include <memory>

#include "engine/canvas/blend_mode.hpp"
#include "engine/core/node.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class Canvas;
struct CommandList;
class ShaderMaterial;

class CanvasItem : public Node {
 public:
  explicit CanvasItem(std::string name = "CanvasItem");
  ~CanvasItem() override;

  bool visible = true;
  // Hidden at the renderer only: the item and everything below it draw nothing, while `visible`
  // (which game rules read) and is_visible_in_tree() stay as they are.
  bool render_hidden = false;
  Color modulate{1, 1, 1, 1};       // this item and its children
  Color self_modulate{1, 1, 1, 1};  // this item only
  int z_index = 0;
  bool z_as_relative = true;

  // Clipping of this item and its descendants (see above).
  bool clip_children = false;
  Rect2 clip_rect;
  // A canvas shader for what this item draws; shared materials are fine. With
  // use_parent_material the nearest ancestor's material applies instead.
  std::shared_ptr<ShaderMaterial> material;
  bool use_parent_material = false;
  BlendMode blend_mode = BlendMode::Mix;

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

  // The area clip_children cuts to, in local space. Controls return their own rect.
  virtual Rect2 get_clip_rect() const { return clip_rect; }

  // Records this item's drawing. Called by the renderer when a redraw is pending; the default
  // draws nothing.
  virtual void draw(Canvas& /*canvas*/) {}

  // The commands kept from the last draw() (empty before the first).
  const CommandList& commands() const;
  // Runs draw() into fresh commands when a redraw is pending; the renderer calls this.
  void update_commands();

 protected:
  // Derived engine classes that override this call the base version.
  void enter_tree_internal() override { queue_redraw(); }

 private:
  bool redraw_pending_ = true;
  std::unique_ptr<CommandList> commands_;
};

}  // namespace eng
