/*
 * Merges on-screen touches with the named input actions into one set of answers about movement,
 * jump and bubble. Touch events change the state of the joystick, the buttons and the pause box;
 * the query methods look at that state first and ask the input service only when no touch decides.
 * Presses are kept as edges until end_frame, which has to run after the frame's queries. Hit tests
 * and drawing take their centres from the same geometry functions, so what is drawn and what
 * answers stay together.
 */
#include "src/classic/controls.hpp"

#include <array>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "src/stage_ui/rgb.hpp"
#include "src/app/screen_layout.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr Color OUTLINE = rgb(0x301628);
constexpr Color JOY_FILL = rgb(0xa3e6c0);
constexpr Color HIGHLIGHT = rgb(0xfff2dc);
constexpr Color KNOB_FILL = rgb(0xf8a6ce);
constexpr Color JUMP_FILL = rgb(0xf7a8ce);
constexpr Color BUBBLE_BUTTON_FILL = rgb(0xa3e6c0);
constexpr Color BUBBLE_ICON_FILL = rgb(0xf9b2d5);
constexpr Color BUTTON_SHADOW = rgb(0x824c70);

// Placement inside the safe rectangle, in unscaled units (times CONTROL_SCALE).
constexpr float JOY_FROM_LEFT = 53.0f;
constexpr float JUMP_FROM_RIGHT = 35.0f;
constexpr float BUBBLE_FROM_RIGHT = 97.0f;

// Drawing, in unscaled units about each control's centre.
constexpr float JOY_RADIUS = 37.0f;
constexpr float JOY_HIGHLIGHT_RADIUS = 32.0f;
constexpr float ARROW_TIP = 28.0f;
constexpr float ARROW_DEPTH = 7.0f;
constexpr float ARROW_WIDTH = 8.0f;
constexpr float KNOB_RADIUS = 15.0f;
// Drawn at scale this is 20 units, a little less than the 21.6 of JOY_TRAVEL, so the knob trails
// the finger slightly at full deflection.
constexpr float KNOB_TRAVEL = 25.0f;
// Scaled by 0.8 this is 43.2 by 40, exactly twice BUTTON_HALF. Change both together, or the drawn
// button and its touch box drift apart.
constexpr Vec2 BUTTON_BOX{54, 50};
constexpr float JUMP_CAPTION_Y = 19.0f;
constexpr float BUBBLE_CAPTION_Y = 20.0f;
// An upward arrow, listed in order around its outline: head from the left corner over the tip,
// then the shaft. Negative y is up.
constexpr std::array<Vec2, 7> JUMP_ARROW{{{-12, -5}, {0, -16}, {12, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}};
constexpr std::array<Vec2, 4> ARROW_DIRECTIONS{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

constexpr int LABEL_LARGEST = 10;
constexpr int LABEL_SMALLEST = 6;

constexpr float TAU = 6.2831853f;

// Null outside a scene tree or without an input service; the queries then report no key or pad
// activity.
eng::Input* input_of(const eng::Node& node) {
  eng::SceneTree* tree = node.get_tree();
  return tree ? tree->find_service<eng::Input>() : nullptr;
}

// The control's centre as the origin, drawn at CONTROL_SCALE.
eng::Transform2D scaled_about(Vec2 center) {
  return {{Controls::CONTROL_SCALE, 0}, {0, Controls::CONTROL_SCALE}, center};
}

void ring(eng::Canvas& canvas, Vec2 center, float radius, float width) {
  canvas.draw_arc(center, radius, 0.0f, TAU, 32, OUTLINE, width);
}

eng::StyleBoxFlat button_box(Color fill) {
  eng::StyleBoxFlat box;
  box.bg_color = fill;
  box.set_border_width_all(2);
  box.border_color = OUTLINE;
  box.set_corner_radius_all(7);
  box.shadow_color = BUTTON_SHADOW;
  box.shadow_size = 0;
  box.shadow_offset = {0, 3};
  return box;
}

// Points at the pointer held by Prefs and keeps no reference of its own, so use it at once and do
// not store it.
const std::shared_ptr<eng::Font>* ui_font() {
  Prefs* prefs = Prefs::instance();
  return prefs && prefs->font ? &prefs->font : nullptr;
}

std::string caption(std::string_view key) {
  Prefs* prefs = Prefs::instance();
  return prefs ? prefs->text(key) : std::string(key);
}

}  // namespace

Controls::Controls() : eng::Control("Controls") {
  mouse_filter = eng::MouseFilter::Ignore;
  set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
}

// --- The input facade ------------------------------------------------------------------------------

float Controls::axis() const {
  // The joystick replaces the actions and is not added to them. The dead zone of 0.15 is 3.24
  // units of finger travel, and the value beyond it is passed on as it is, so the axis starts near
  // 0.15 and not at zero.
  if (std::abs(joystick.x) > AXIS_DEAD_ZONE) return joystick.x;
  const eng::Input* in = input_of(*this);
  return in ? in->get_axis("left", "right") : 0.0f;
}

bool Controls::jump_pressed() const {
  // The edge outlives the touch: a tap pressed and released before this query still counts,
  // because letting go does not clear it.
  if (jump_edge) return true;
  const eng::Input* in = input_of(*this);
  return in && in->is_action_just_pressed("jump");
}

bool Controls::jump_held() const {
  // A set of fingers, so with two on the button, lifting one keeps it held.
  if (!jump_ids.empty()) return true;
  const eng::Input* in = input_of(*this);
  return in && in->is_action_pressed("jump");
}

bool Controls::bubble_pressed() const {
  if (bubble_edge) return true;
  const eng::Input* in = input_of(*this);
  return in && in->is_action_just_pressed("bubble");
}

bool Controls::bubble_held() const {
  if (!bubble_ids.empty()) return true;
  const eng::Input* in = input_of(*this);
  return in && in->is_action_pressed("bubble");
}

// Drops the edges only; held buttons and the joystick carry over into the next frame. If it is not
// called, one tap reads as a new press every frame.
void Controls::end_frame() {
  jump_edge = false;
  bubble_edge = false;
}

// A pause touch in progress is forgotten too, and its release then emits nothing because the
// finger is no longer in touches.
void Controls::clear() {
  touches.clear();
  jump_ids.clear();
  bubble_ids.clear();
  joystick_id = -1;
  joystick = {};
  pause_id = -1;
  jump_edge = false;
  bubble_edge = false;
  queue_redraw();
}

float Controls::joystick_y() const { return joystick.y; }

void Controls::set_touch_visible(bool visible) {
  if (!visible) clear();
  if (visible != touch_visible_) queue_redraw();
  touch_visible_ = visible;
}

// --- Geometry ----------------------------------------------------------------------------------------

namespace {

Rect2 safe_of(const eng::Node& node) { return ScreenLayout::safe_rect(view_of(node)); }

// Unlike the horizontal distances, this one is not multiplied by CONTROL_SCALE.
float row_y(const Rect2& safe) { return safe.end().y - Controls::ROW_ABOVE_BOTTOM; }

}  // namespace

Vec2 Controls::joy_center() const {
  Rect2 safe = safe_of(*this);
  return {safe.position.x + JOY_FROM_LEFT * CONTROL_SCALE, row_y(safe)};
}

Vec2 Controls::jump_center() const {
  Rect2 safe = safe_of(*this);
  return {safe.end().x - JUMP_FROM_RIGHT * CONTROL_SCALE, row_y(safe)};
}

Vec2 Controls::bubble_center() const {
  Rect2 safe = safe_of(*this);
  return {safe.end().x - BUBBLE_FROM_RIGHT * CONTROL_SCALE, row_y(safe)};
}

Rect2 Controls::button_rect(Vec2 center) const { return {center - BUTTON_HALF, BUTTON_HALF * 2.0f}; }

// A point 10.8 to the right of the centre gives (0.5, 0). One 43.2 away is first pulled back to
// 21.6 and gives (1, 0), so the direction is kept and the length stays within 1.
void Controls::update_joy(Vec2 point) {
  Vec2 offset = point - joy_center();
  float length = offset.length();
  if (length > JOY_TRAVEL) offset = offset * (JOY_TRAVEL / length);
  joystick = offset / JOY_TRAVEL;
}

// --- Touches -------------------------------------------------------------------------------------------

void Controls::input(eng::InputEvent& ev) {
  if (!ev.is_touch()) {
    queue_redraw();
    return;
  }
  // Pause box and control centres are in this control's coordinates, so the screen position has to
  // be converted before any test.
  const Vec2 p = get_screen_transform().affine_inverse().xform(ev.position);
  const int id = ev.index;
  // Read before forget() can erase the entry; the later branches need to know whether the finger
  // was held when the event came.
  const bool taken = touches.contains(id);
  // Lets go of everything the touch held; true when it was the pause touch.
  auto forget = [&] {
    touches.erase(id);
    jump_ids.erase(id);
    bubble_ids.erase(id);
    if (joystick_id == id) {
      joystick_id = -1;
      joystick = {};
    }
    const bool was_pause = pause_id == id;
    if (was_pause) pause_id = -1;
    return was_pause;
  };

  if (ev.type == eng::InputEventType::ScreenTouch && ev.pressed) {
    // A finger index pressed again without its release in between starts afresh.
    if (taken) forget();
    // The pause box comes first and does not depend on the controls being visible. It and the
    // joystick take one finger each, while the buttons accept several.
    if (pause_rect.has_point(p) && pause_id < 0) {
      pause_id = id;
    } else if (touch_visible_ && joystick_id < 0 && p.distance_to(joy_center()) <= JOY_TOUCH_RADIUS) {
      joystick_id = id;
      update_joy(p);
    } else if (touch_visible_ && button_rect(jump_center()).has_point(p)) {
      jump_ids.insert(id);
      jump_edge = true;
    } else if (touch_visible_ && button_rect(bubble_center()).has_point(p)) {
      bubble_ids.insert(id);
      bubble_edge = true;
    } else {
      if (taken) queue_redraw();
      return;  // left for the rest of the interface
    }
    touches[id] = p;
    ev.handled = true;
    queue_redraw();
    return;
  }

  if (ev.type == eng::InputEventType::ScreenTouch) {
    if (!taken) return;
    // forget() stands first because && stops at the first false operand; placed later, a cancelled
    // or outside release would leave the finger held.
    const bool tapped = forget() && pause_rect.has_point(p) && !ev.canceled;
    ev.handled = true;
    queue_redraw();
    // Emitted last, when the finger is already forgotten, so a handler may call clear() or hide
    // the controls.
    if (tapped) pause_tapped.emit();
    return;
  }

  // A drag.
  bool consumed = false;
  // A finger that began elsewhere can slide onto a free joystick and take it. The buttons have no
  // such rule and need a press that starts on them.
  if (!taken && joystick_id < 0 && touch_visible_ && p.distance_to(joy_center()) <= JOY_TOUCH_RADIUS) {
    joystick_id = id;
  }
  if (!taken && joystick_id != id) return;
  touches[id] = p;
  if (joystick_id == id) {
    update_joy(p);
    consumed = true;
  }
  // Leaving the box cancels the tap for good; sliding back does not restore it. The finger stays
  // in touches, so its release is still consumed.
  if (pause_id == id && !pause_rect.has_point(p)) {
    pause_id = -1;
    consumed = true;
  }
  if (consumed) ev.handled = true;
  queue_redraw();
}

// --- Drawing -------------------------------------------------------------------------------------------

void Controls::draw(eng::Canvas& canvas) {
  if (!touch_visible_) return;

  // The joystick.
  canvas.push_transform(scaled_about(joy_center()));
  canvas.draw_circle({}, JOY_RADIUS, JOY_FILL);
  ring(canvas, {}, JOY_RADIUS, 3);
  canvas.draw_arc({}, JOY_HIGHLIGHT_RADIUS, 3.5f, 5.0f, 12, HIGHLIGHT, 3);
  for (Vec2 d : ARROW_DIRECTIONS) {
    // For the direction (1, 0) the base is (21, 0) and across is (0, 4), giving the triangle (28,
    // 0), (21, 4), (21, -4).
    const Vec2 across{-d.y * ARROW_WIDTH / 2, d.x * ARROW_WIDTH / 2};
    const Vec2 base = d * (ARROW_TIP - ARROW_DEPTH);
    const std::array<Vec2, 3> tip{d * ARROW_TIP, base + across, base - across};
    canvas.draw_colored_polygon(tip, OUTLINE);
  }
  const Vec2 knob = joystick * KNOB_TRAVEL;
  canvas.draw_circle(knob, KNOB_RADIUS, KNOB_FILL);
  ring(canvas, knob, KNOB_RADIUS, 2);
  canvas.pop_transform();

  const Rect2 box{-BUTTON_BOX / 2, BUTTON_BOX};

  // The jump button.
  canvas.push_transform(scaled_about(jump_center()));
  canvas.draw_style_box(button_box(JUMP_FILL), box);
  canvas.draw_colored_polygon(JUMP_ARROW, OUTLINE);
  draw_label(canvas, caption("jump"), {}, JUMP_CAPTION_Y);
  canvas.pop_transform();

  // The bubble button.
  canvas.push_transform(scaled_about(bubble_center()));
  canvas.draw_style_box(button_box(BUBBLE_BUTTON_FILL), box);
  const Vec2 bubble{0, -6};
  canvas.draw_circle(bubble, 12, BUBBLE_ICON_FILL);
  ring(canvas, bubble, 12, 2);
  canvas.draw_arc({-2, -8}, 8, 3.8f, 4.8f, 8, HIGHLIGHT, 2);
  draw_label(canvas, caption("bubble"), {}, BUBBLE_CAPTION_Y);
  canvas.pop_transform();
}

void Controls::draw_label(eng::Canvas& canvas, std::string_view text, Vec2 center, float y) const {
  const std::shared_ptr<eng::Font>* font = ui_font();
  if (!font) return;
  const int size = label_size(text);
  const float width = (*font)->string_width(text, static_cast<float>(size));
  eng::TextStyle style;
  style.size = static_cast<float>(size);
  style.color = OUTLINE;
  canvas.draw_text(*font, {center.x - width / 2, center.y + y}, text, style);
}

// Sizes 10 to 7 are measured; 6 is returned without a test, so a very long caption may be wider
// than LABEL_WIDTH. The width is in unscaled units, inside a box 54 wide.
int Controls::label_size(std::string_view text) const {
  const std::shared_ptr<eng::Font>* font = ui_font();
  if (!font) return LABEL_LARGEST;
  for (int size = LABEL_LARGEST; size > LABEL_SMALLEST; --size) {
    if ((*font)->string_width(text, static_cast<float>(size)) <= LABEL_WIDTH) return size;
  }
  return LABEL_SMALLEST;
}

void Controls::resized_internal() { queue_redraw(); }

}  // namespace noralune
