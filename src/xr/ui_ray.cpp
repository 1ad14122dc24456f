/*
 * Turns each tracked hand's pose into mouse motion and left-button events for a panel's viewport.
 * Callers run point once per hand and frame: it gets the hit from cast, places the laser, dot and
 * cursor, updates the hovered button and then pushes the events. Hits are in resolution units and
 * are scaled to the view's pixels just before they are sent or tested against buttons. `pressed`
 * and `released_off_` carry the trigger's state between calls, so presses and releases come from
 * comparing frames. setup creates the lasers, and draw_ray does nothing without them.
 */
#include "src/xr/ui_ray.hpp"

#include <cmath>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/ui/button.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/ui_polish10.hpp"

namespace noralune {

using eng::Transform3D;
using eng::Vec2;
using eng::Vec3;

namespace {

const eng::Color RAY_COLOUR = eng::Color::hex("#a8fff0");
const eng::Color HOVER_TINT = eng::Color::hex("#fff0a1");
// Stands for "no hit" and is compared exactly, so it must be passed on unchanged.
const Vec2 NOWHERE{-1000000, -1000000};

// The view's pixels per resolution unit (the panel view draws its 640x512 layout four times as
// large; the UI buffer is its own resolution).
Vec2 pixels_per_unit(const eng::Viewport& view, Vec2 resolution) {
  const Vec2 size = view.size();
  // A view 2560 pixels wide with a resolution of 640 gives 4. A resolution of zero falls back to 1
  // and avoids the division.
  return {resolution.x > 0 ? size.x / resolution.x : 1.0f, resolution.y > 0 ? size.y / resolution.y : 1.0f};
}

bool inside_view(const eng::Node& n, const eng::Viewport& view) {
  for (const eng::Node* p = n.get_parent(); p; p = p->get_parent()) {
    // The nearest deciding ancestor wins. A layer with a custom viewport draws there and not where
    // it hangs in the tree, so it is asked before the search climbs to the enclosing viewport; a
    // layer without one is passed over.
    if (const auto* layer = dynamic_cast<const eng::CanvasLayer*>(p); layer && layer->custom_viewport()) return layer->custom_viewport() == &view;
    if (const auto* v = dynamic_cast<const eng::Viewport*>(p)) return v == &view;
  }
  return false;
}

}  // namespace

RayCursor::RayCursor() : eng::Control("RayCursor") {
  // The cursor sits exactly at the mouse position, so it must not catch the events meant for the
  // button below it.
  mouse_filter = eng::MouseFilter::Ignore;
  z_index = UiRay::CURSOR_Z;
  visible = false;
}

void RayCursor::draw(eng::Canvas& canvas) {
  // Drawn from the largest circle to the smallest, since each covers part of the one before. They
  // centre on the origin, which makes the control's position the hit point.
  canvas.draw_circle({0, 0}, 7, eng::Color::hex("#301628"));
  canvas.draw_circle({0, 0}, 5, eng::Color::hex("#b5fff1"));
  canvas.draw_circle({-1, -1}, 2, eng::Color(1, 1, 1, 1));
}

UiRay::UiRay() : eng::Node("UiRay") { set_process_mode(eng::ProcessMode::Always); }

void UiRay::setup(LiveMain& host) {
  live = &host;
  auto material = std::make_shared<eng::Material3D>();
  material->shading = eng::Material3D::Shading::Unshaded;
  material->albedo = RAY_COLOUR;
  // One unit long, so that draw_ray can use the ray's distance directly as the scale.
  auto ray_mesh = eng::make_cylinder_mesh(RAY_RADIUS, 1.0f, 6);
  auto dot_mesh = eng::make_sphere_mesh(DOT_RADIUS, 8, 4);
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    // Both meshes become children of the host and not of this node; the arrays only point to them.
    rays[static_cast<size_t>(i)] = host.create_child<eng::MeshInstance3D>("Ray" + side, ray_mesh);
    dots[static_cast<size_t>(i)] = host.create_child<eng::MeshInstance3D>("RayDot" + side, dot_mesh);
    for (eng::MeshInstance3D* m : {rays[static_cast<size_t>(i)], dots[static_cast<size_t>(i)]}) {
      m->material_override = material;
      m->cast_shadow = false;
      m->visible = false;
    }
  }
}

void UiRay::hide_rays() {
  for (eng::MeshInstance3D* m : rays) {
    if (m) m->visible = false;
  }
  for (eng::MeshInstance3D* m : dots) {
    if (m) m->visible = false;
  }
  for (auto& [id, pair] : cursors) {
    // The cursors hang below their view, so these raw pointers are used only while the view's id
    // is alive.
    if (!eng::Object::is_alive(id)) continue;
    for (RayCursor* c : pair) c->visible = false;
  }
}

RayCursor* UiRay::cursor_for(eng::Viewport& view, int hand) {
  // The layer and both cursors are made at the first use of a view and reused afterwards.
  auto it = cursors.find(view.object_id());
  if (it == cursors.end()) {
    auto* layer = view.create_child<eng::CanvasLayer>("RayCursors", CURSOR_LAYER);
    std::array<RayCursor*, 2> pair{layer->create_child<RayCursor>(), layer->create_child<RayCursor>()};
    it = cursors.emplace(view.object_id(), pair).first;
  }
  return it->second[static_cast<size_t>(hand)];
}

void UiRay::update_menu() {
  if (!live || live->hands.size() < 2 || !live->menu_panel || !live->menu_view) return;
  // Returns before hide_rays, so rays that the open how-to-play panel has aimed at itself stay
  // visible.
  if (live->level11_presentation && live->level11_presentation->tutorial_open()) return;
  // Everything is hidden first and point shows a tracked hand's ray again, so a hand that loses
  // tracking leaves no laser behind.
  hide_rays();
  for (int i = 0; i < 2; ++i) {
    const eng::XrController3D& hand = *live->hands[static_cast<size_t>(i)];
    if (!hand.get_has_tracking_data()) continue;
    // The trigger and the button count as one: while either is held, using the other makes no new
    // press.
    const bool down = hand.get_float("trigger") > TRIGGER_HELD || hand.is_button_pressed("ax_button");
    point(i, hand, *live->menu_panel, {LiveMain::BOARD_WIDTH, LiveMain::BOARD_HEIGHT}, *live->menu_view,
          {static_cast<float>(LiveMain::UI_WIDTH), static_cast<float>(LiveMain::UI_HEIGHT)}, down);
  }
}

UiRay::Hit UiRay::cast(const Transform3D& hand, const Transform3D& panel, Vec2 size, Vec2 resolution) {
  Hit h;
  const Vec3 from = hand.origin;
  const Vec3 direction = (-hand.basis.z).normalized();
  const Vec3 normal = panel.basis.z.normalized();
  const float denominator = direction.dot(normal);
  // Written as a negated comparison so that a NaN counts as a miss too.
  if (!(std::fabs(denominator) > GRAZING)) return h;
  // With the hand at the origin looking along -z and a panel at z = -2 facing +z, this is -2 / -1
  // = 2. A panel behind the hand gives a negative distance and fails the range test.
  const float d = (panel.origin - from).dot(normal) / denominator;
  if (!(d > NEAREST && d < FARTHEST)) return h;
  const Vec3 q = panel.xform_inv(from + direction * d);
  if (std::fabs(q.x) > size.x / 2 || std::fabs(q.y) > size.y / 2) return h;
  h.hit = true;
  h.distance = d;
  // On a 1.0 x 0.8 panel with a 640x512 resolution, q = (0.25, 0.2) gives x = 0.75 * 640 = 480 and
  // y = (0.5 - 0.25) * 512 = 128: right of the centre and in the upper half.
  h.position = {(q.x / size.x + 0.5f) * resolution.x, (0.5f - q.y / size.y) * resolution.y};
  return h;
}

UiRay::Hit UiRay::point(int hand, const eng::Node3D& hand_node, const eng::Node3D& panel, Vec2 size, eng::Viewport& view, Vec2 resolution,
                        bool down) {
  const size_t i = static_cast<size_t>(hand);
  const Transform3D from = hand_node.get_global_transform();
  const Transform3D at = panel.get_global_transform();
  const Hit h = cast(from, at, size, resolution);
  draw_ray(hand, from, h, at);
  RayCursor* cursor = cursor_for(view, hand);
  cursor->visible = h.hit;
  const Vec2 scale = pixels_per_unit(view, resolution);
  // The layer carries the scale, so the cursor itself can be placed in resolution units.
  if (auto* layer = dynamic_cast<eng::CanvasLayer*>(cursor->get_parent())) layer->scale = scale;
  if (h.hit) cursor->set_position(h.position);
  // Called on a miss as well, with NOWHERE, so that the button this hand has left loses its light.
  _hover(view, h.hit ? h.position : NOWHERE, resolution, hand);
  eng::InputEvent ev;
  ev.index = eng::MouseButton::LEFT;
  if (h.hit) {
    const Vec2 pixel{h.position.x * scale.x, h.position.y * scale.y};
    ev.type = eng::InputEventType::MouseMotion;
    ev.position = pixel;
    // Sent before any button event, so that a press lands where the ray is now.
    push(view, ev);
    // An event is sent only on a change: held states 0, 1, 1, 0 give a press in the second call
    // and a release in the fourth.
    if (down != pressed[i]) {
      ev.type = eng::InputEventType::MouseButton;
      ev.pressed = down;
      push(view, ev);
    }
    released_off_[i] = false;
  } else if (pressed[i] && !released_off_[i]) {
    // A press that left the panel is let go once, away from every control.
    ev.type = eng::InputEventType::MouseButton;
    ev.position = {-100, -100};
    ev.pressed = false;
    push(view, ev);
    // Stops the release from being repeated in each further frame that the trigger is held off the
    // panel.
    released_off_[i] = true;
  }
  // Updated on misses too. A trigger pulled beside the panel is therefore already `pressed` when
  // the ray slides onto it, and no press is sent.
  pressed[i] = down;
  if (!down) released_off_[i] = false;
  return h;
}

void UiRay::draw_ray(int hand, const Transform3D& from, const Hit& hit, const Transform3D& panel) {
  eng::MeshInstance3D* ray = rays[static_cast<size_t>(hand)];
  eng::MeshInstance3D* dot = dots[static_cast<size_t>(hand)];
  if (!ray || !dot) return;
  const Vec3 direction = (-from.basis.z).normalized();
  const Vec3 end = from.origin + direction * hit.distance;
  // Near the vertical (within about 11 degrees) the usual up vector is almost parallel to the ray
  // and gives no usable sideways axis, so -z replaces it.
  const Vec3 up = std::fabs(direction.dot({0, 1, 0})) > 0.98f ? Vec3{0, 0, -1} : Vec3{0, 1, 0};
  const eng::Basis look = eng::Basis::looking_at(direction, up);
  // The cylinder stands along its y: y along the ray, stretched to its length.
  ray->set_global_transform({{look.x, direction * hit.distance, look.y}, (from.origin + end) * 0.5f});
  ray->visible = true;
  dot->visible = hit.hit;
  // Raised a little along the panel's normal, so that the panel's surface hides less of the dot.
  if (hit.hit) dot->set_global_transform(Transform3D::translated(end + panel.basis.z.normalized() * 0.002f));
}

eng::Button* UiRay::button_at(eng::Viewport& view, Vec2 point, Vec2 resolution) {
  eng::SceneTree* tree = view.get_tree();
  if (!tree) return nullptr;
  const Vec2 scale = pixels_per_unit(view, resolution);
  const Vec2 pixel{point.x * scale.x, point.y * scale.y};
  eng::Button* found = nullptr;
  for (eng::Node* n : tree->nodes_in_tree_order()) {
    auto* b = dynamic_cast<eng::Button*>(n);
    // Disabled or hidden buttons are skipped and do not block, so an enabled button beneath one
    // can still be found.
    if (!b || b->disabled() || !b->is_visible_in_tree() || !inside_view(*b, view)) continue;
    // The pixel is taken back into the button's own space, which allows for its position and
    // scale. The loop goes on after a match because a later button replaces an earlier one.
    if (b->has_point(b->get_screen_transform().affine_inverse().xform(pixel))) found = b;
  }
  return found;
}

void UiRay::_hover(eng::Viewport& view, Vec2 point, Vec2 resolution, int hand) {
  eng::Button* button = point == NOWHERE ? nullptr : button_at(view, point, resolution);
  eng::Weak<eng::Button>& previous = hover_buttons[static_cast<size_t>(hand)];
  if (UiPolish10* restyle = live ? live->ui_polish10 : nullptr; restyle && restyle->active) {
    // The restyle lights the button up itself.
    restyle->hover(hand, button);
  } else {
    // The other hand may still point at this button; its own next call tints it again, which is
    // why the tint below is set on every call and not only on a change.
    if (eng::Button* before = previous.get(); before && before != button) before->self_modulate = eng::Color(1, 1, 1, 1);
    if (button) button->self_modulate = HOVER_TINT;
  }
  previous = button;
}

void UiRay::push(eng::Viewport& view, eng::InputEvent ev) {
  // The id says which view the event is for. The event is a by-value copy, so the caller can go on
  // changing and sending its own.
  ev.view = view.object_id();
  ev.device = 0;
  if (eng::SceneTree* tree = get_tree()) tree->push_input(ev);
}

}  // namespace noralune
