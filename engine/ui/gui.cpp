/*
 * Routes input to controls and keeps track of which one has the focus, the hover and the pointer
 * capture. Pointer events are hit-tested against the whole tree, or sent straight to the captured
 * control, then climb through the parents; key and pad events start at the focused control and
 * fall back to focus navigation when nothing consumes them. The three tracked controls are held
 * weakly and are also cleared when a control leaves the tree, so each use has to allow for null.
 */
#include "engine/ui/gui.hpp"

#include <limits>
#include <vector>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/default_theme.hpp"
#include "engine/ui/theme.hpp"

namespace eng {

namespace {

bool is_pointer(const InputEvent& ev) {
  return ev.type == InputEventType::MouseButton || ev.type == InputEventType::MouseMotion;
}

bool is_key_or_pad(const InputEvent& ev) {
  return ev.type == InputEventType::Key || ev.type == InputEventType::JoypadButton || ev.type == InputEventType::JoypadMotion;
}

// Whether a view point lies inside every clipping ancestor of c.
bool inside_clips(const Control& c, Vec2 view_point) {
  // Starts at the parent: c's own clip_children doesn't matter here, since has_point has already
  // tested c itself.
  for (Control* p = c.parent_control(); p; p = p->parent_control()) {
    if (!p->clip_children) continue;
    Vec2 local = p->get_screen_transform().affine_inverse().xform(view_point);
    if (!Rect2({}, p->size()).has_point(local)) return false;
  }
  return true;
}

// Whether c draws in the off-screen view with that id: the first canvas layer above it that draws
// elsewhere decides, else the nearest view above it.
bool inside_view(const Control& c, uint64_t view) {
  for (const Node* n = c.get_parent(); n; n = n->get_parent()) {
    // A layer without a custom viewport doesn't decide anything, so the walk goes on past it.
    if (const auto* layer = dynamic_cast<const CanvasLayer*>(n); layer && layer->custom_viewport()) {
      return layer->custom_viewport()->object_id() == view;
    }
    if (const auto* v = dynamic_cast<const Viewport*>(n)) return v->object_id() == view;
  }
  return false;
}

// Length shared by two intervals, negative when there is a gap: 0..10 and 6..20 give 4, 0..10 and
// 15..20 give -5.
float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

}  // namespace

Gui::Gui(SceneTree& tree) : tree_(tree), default_theme_(make_default_theme()) {}

void Gui::frame_begin() {
  if (Renderer* r = tree_.find_service<Renderer>()) set_view_size(r->view_size());
}

Transform2D Gui::item_to_view(const CanvasItem& item) const {
  if (Renderer* r = tree_.find_service<Renderer>()) return r->item_to_view_transform(item);
  // Without a renderer the nearest canvas layer is applied by hand, and no camera is taken into
  // account.
  Transform2D chain = item.get_global_transform();
  for (Node* n = item.get_parent(); n; n = n->get_parent()) {
    if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer->get_transform() * chain;
  }
  return chain;
}

int Gui::layer_of(const CanvasItem& item) {
  for (Node* n = item.get_parent(); n; n = n->get_parent()) {
    if (auto* layer = dynamic_cast<CanvasLayer*>(n)) return layer->layer;
  }
  return 0;
}

void Gui::set_view_size(Vec2 size) {
  // Runs every frame through frame_begin, so an unchanged size must return before the tree walk.
  if (size == view_size_) return;
  view_size_ = size;
  for (Node* n : tree_.nodes_in_tree_order()) {
    auto* c = dynamic_cast<Control*>(n);
    // Controls inside another control anchor to that parent's size, not the view's, so they are
    // skipped here.
    if (c && !c->parent_control()) c->update_layout();
  }
}

void Gui::gui_input(InputEvent& ev) {
  if (is_pointer(ev)) {
    pointer_event(ev);
  } else if (is_key_or_pad(ev)) {
    key_event(ev);
  }
}

Control* Gui::control_at(Vec2 view_point, uint64_t view) {
  Control* best = nullptr;
  int best_layer = std::numeric_limits<int>::min();
  int best_z = 0;
  for (Node* n : tree_.nodes_in_tree_order()) {
    auto* c = dynamic_cast<Control*>(n);
    if (!c || c->mouse_filter == MouseFilter::Ignore || !c->can_process() || !c->is_visible_in_tree()) continue;
    // View 0 means no filter: controls of every view are then candidates.
    if (view && !inside_view(*c, view)) continue;
    Vec2 local = c->get_screen_transform().affine_inverse().xform(view_point);
    if (!c->has_point(local) || !inside_clips(*c, view_point)) continue;
    int layer = layer_of(*c);
    int z = c->effective_z_index();
    // Later in tree order wins ties: it is drawn on top.
    if (!best || layer > best_layer || (layer == best_layer && z >= best_z)) {
      best = c;
      best_layer = layer;
      best_z = z;
    }
  }
  return best;
}

// Each control on the way up gets its own copy of the event, with the position converted afresh
// from view space. Changes a handler makes to its copy are lost, except that setting handled
// consumes the event.
bool Gui::deliver(Control* target, InputEvent& ev, bool pointer) {
  for (Control* c = target; c; c = c->parent_control()) {
    // An ignoring parent is passed over, yet the climb continues to the controls above it.
    if (c->mouse_filter == MouseFilter::Ignore && pointer) continue;
    if (!c->can_process()) break;
    InputEvent local = ev;
    if (pointer) local.position = c->get_screen_transform().affine_inverse().xform(ev.position);
    // Cleared before each handler, so an acceptance left from an earlier delivery can't consume
    // this one.
    accepted_ = false;
    Weak<Control> alive(c);
    c->gui_input(local);
    if (accepted_ || local.handled) return true;
    // The handler may have destroyed c; its parent can no longer be read, so the event counts as
    // consumed.
    if (!alive.valid()) return true;
    if (pointer && c->mouse_filter == MouseFilter::Stop) return true;
  }
  return false;
}

void Gui::pointer_event(InputEvent& ev) {
  if (ev.type == InputEventType::MouseButton) {
    if (ev.pressed) {
      Control* target = control_at(ev.position, ev.view);
      set_hover(target);
      if (!target) return;
      if (target->focus_mode != FocusMode::None) target->grab_focus();
      // Captured before delivery, so if the handler removes the target from the tree,
      // control_exiting can still drop the capture.
      capture_ = target;
      capture_button_ = ev.index;
      if (deliver(target, ev, true)) ev.handled = true;
      return;
    }
    // A release goes to the control the press went to, wherever the pointer is now.
    Control* captured = capture_.get();
    // Only the button that made the capture ends it; releasing another one goes to the control
    // under the pointer and leaves the capture in place.
    if (captured && ev.index == capture_button_) {
      capture_.reset();
      deliver(captured, ev, true);
      ev.handled = true;
      // Hover was limited to the captured control during the press, so it is worked out again for
      // whatever lies under the pointer now.
      set_hover(control_at(ev.position, ev.view));
      return;
    }
    if (Control* target = control_at(ev.position, ev.view); target && deliver(target, ev, true)) ev.handled = true;
    return;
  }
  // Motion. While a press holds the pointer, only the pressed control can be hovered.
  if (Control* captured = capture_.get()) {
    // Hover drops to none when the pointer leaves the pressed control, though that control still
    // receives the motion.
    set_hover(control_at(ev.position, ev.view) == captured ? captured : nullptr);
    deliver(captured, ev, true);
    ev.handled = true;
    return;
  }
  Control* target = control_at(ev.position, ev.view);
  set_hover(target);
  if (target && deliver(target, ev, true)) ev.handled = true;
}

void Gui::key_event(InputEvent& ev) {
  Control* focused = focus_.get();
  // A hidden or paused control keeps the focus but gets no keys, and navigation from it is off as
  // well.
  if (focused && (!focused->is_visible_in_tree() || !focused->can_process())) focused = nullptr;
  if (focused && deliver(focused, ev, false)) {
    ev.handled = true;
    return;
  }
  if (focused && navigate(ev)) ev.handled = true;
}

bool Gui::navigate(InputEvent& ev) {
  const InputMap& map = tree_.service<InputMap>();
  struct Move {
    const char* action;
    Side side;
  };
  static constexpr Move MOVES[] = {{"ui_left", SIDE_LEFT}, {"ui_right", SIDE_RIGHT}, {"ui_up", SIDE_TOP}, {"ui_down", SIDE_BOTTOM}};
  // Read again because a handler in deliver may have moved or cleared the focus since key_event
  // looked.
  Control* from = focus_.get();
  if (map.is_action_pressed(ev, "ui_focus_next", true)) {
    if (Control* next = find_focus_in_order(from, 1)) set_focus(next);
    // A matching action is consumed even when there is nowhere to go; the same holds for the
    // directions below.
    return true;
  }
  if (map.is_action_pressed(ev, "ui_focus_prev", true)) {
    if (Control* prev = find_focus_in_order(from, -1)) set_focus(prev);
    return true;
  }
  for (const Move& m : MOVES) {
    if (!map.is_action_pressed(ev, m.action, true)) continue;
    if (Control* to = find_focus_neighbor(from, m.side)) set_focus(to);
    return true;
  }
  return false;
}

// An explicit neighbour wins if it can take the focus; otherwise the candidates are compared by
// their global rectangles.
Control* Gui::find_focus_neighbor(Control* from, Side direction) {
  if (!from) return nullptr;
  if (Control* explicit_neighbor = from->focus_neighbor(direction); explicit_neighbor && explicit_neighbor->can_take_focus()) {
    return explicit_neighbor;
  }
  Rect2 r = from->get_global_rect();
  Vec2 c = r.center();
  Control* best = nullptr;
  bool best_overlaps = false;
  float best_distance = std::numeric_limits<float>::max();
  for (Node* n : tree_.nodes_in_tree_order()) {
    auto* other = dynamic_cast<Control*>(n);
    if (!other || other == from || !other->can_take_focus() || !other->can_process()) continue;
    Rect2 o = other->get_global_rect();
    Vec2 oc = o.center();
    bool ahead;
    bool overlaps;
    switch (direction) {
      // Being ahead is judged by centres alone, overlap on the other axis; edges that merely touch
      // don't count as overlapping.
      case SIDE_LEFT: ahead = oc.x < c.x; overlaps = overlap(r.position.y, r.end().y, o.position.y, o.end().y) > 0; break;
      case SIDE_RIGHT: ahead = oc.x > c.x; overlaps = overlap(r.position.y, r.end().y, o.position.y, o.end().y) > 0; break;
      case SIDE_TOP: ahead = oc.y < c.y; overlaps = overlap(r.position.x, r.end().x, o.position.x, o.end().x) > 0; break;
      default: ahead = oc.y > c.y; overlaps = overlap(r.position.x, r.end().x, o.position.x, o.end().x) > 0; break;
    }
    if (!ahead) continue;
    float d = c.distance_to(oc);
    // Overlap outranks distance: going right, a control in the same row 300 away beats one 50 away
    // that lies wholly above the row.
    if (!best || (overlaps && !best_overlaps) || (overlaps == best_overlaps && d < best_distance)) {
      best = other;
      best_overlaps = overlaps;
      best_distance = d;
    }
  }
  return best;
}

Control* Gui::find_focus_in_order(Control* from, int step) {
  if (from) {
    Control* explicit_next = step > 0 ? from->focus_next() : from->focus_previous();
    if (explicit_next && explicit_next->can_take_focus()) return explicit_next;
  }
  std::vector<Control*> order;
  for (Node* n : tree_.nodes_in_tree_order()) {
    auto* c = dynamic_cast<Control*>(n);
    // from is listed even if it can't take the focus itself, because its place in the order is the
    // starting point.
    if (c && (c == from || (c->can_take_focus() && c->can_process()))) order.push_back(c);
  }
  if (order.empty()) return nullptr;
  auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return step > 0 ? order.front() : order.back();
  // Adding the size keeps the index from going negative: with 4 entries, stepping -1 from 0 gives
  // (0 - 1 + 4) % 4 = 3.
  long i = (it - order.begin() + step + static_cast<long>(order.size())) % static_cast<long>(order.size());
  Control* found = order[static_cast<size_t>(i)];
  return found == from ? nullptr : found;
}

// Null clears the focus. Whether the control can take it isn't checked here; the navigation code
// filters its candidates beforehand.
void Gui::set_focus(Control* control) {
  Control* old = focus_.get();
  if (old == control) return;
  // Stored before the callbacks, so handlers that ask for the focus owner already see the new one.
  focus_ = control;
  if (old) {
    old->focus_changed_internal(false);
    old->queue_redraw();
    old->focus_exited.emit();
  }
  if (control) {
    control->focus_changed_internal(true);
    control->queue_redraw();
    control->focus_entered.emit();
    for (Control* p = control->parent_control(); p; p = p->parent_control()) p->descendant_focused_internal(control);
  }
}

void Gui::set_hover(Control* control) {
  Control* old = hover_.get();
  if (old == control) return;
  hover_ = control;
  if (old) {
    old->hover_changed_internal(false);
    old->queue_redraw();
    old->mouse_exited.emit();
  }
  if (control) {
    control->hover_changed_internal(true);
    control->queue_redraw();
    control->mouse_entered.emit();
  }
}

// Forgets the control silently: no exit callback runs and no exit signal is emitted.
void Gui::control_exiting(Control* control) {
  if (focus_.get() == control) focus_.reset();
  if (hover_.get() == control) hover_.reset();
  if (capture_.get() == control) capture_.reset();
}

}  // namespace eng
