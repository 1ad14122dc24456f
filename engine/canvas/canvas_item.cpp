/*
 * Keeps what an item draws apart from how it is placed: update_commands() refills the recorded
 * list only while a redraw is pending, whereas visibility, z, colour and transform are worked out
 * afresh on each call by walking up parent_item(), so no cached value can go stale.
 */
#include "engine/canvas/canvas_item.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"

namespace eng {

CanvasItem::CanvasItem(std::string name) : Node(std::move(name)), commands_(std::make_unique<CommandList>()) {}

CanvasItem::~CanvasItem() = default;

const CommandList& CanvasItem::commands() const { return *commands_; }

void CanvasItem::update_commands() {
  if (!redraw_pending_) return;
  // Cleared before draw() runs, so a queue_redraw() made inside draw() stays pending for the next
  // pass.
  redraw_pending_ = false;
  commands_->clear();
  Canvas canvas(*commands_);
  draw(canvas);
}

CanvasItem* CanvasItem::parent_item() const { return dynamic_cast<CanvasItem*>(get_parent()); }

bool CanvasItem::is_visible_in_tree() const {
  for (const CanvasItem* c = this; c; c = c->parent_item()) {
    if (!c->visible) return false;
  }
  return true;
}

int CanvasItem::effective_z_index() const {
  int z = z_index;
  // The flag tested is that of the item just added: z 2 under a non-relative parent with z 5 gives
  // 7, and the grandparent is not counted.
  for (const CanvasItem* c = this; c->z_as_relative;) {
    c = c->parent_item();
    if (!c) break;
    z += c->z_index;
  }
  return z;
}

Color CanvasItem::effective_modulate() const {
  Color m = modulate * self_modulate;
  for (const CanvasItem* c = parent_item(); c; c = c->parent_item()) m = m * c->modulate;
  return m;
}

Transform2D CanvasItem::get_global_transform() const {
  Transform2D t = get_transform();
  for (const CanvasItem* c = parent_item(); c; c = c->parent_item()) t = c->get_transform() * t;
  return t;
}

}  // namespace eng
