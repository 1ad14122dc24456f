/*
 * Turns key, button and mouse state into a head pose, two controller states and XR events. start()
 * must come first, as it stores the scene tree the later steps use. Each frame update() takes
 * input from the window or the timeline, moves the head, places the hands from the new head pose
 * and reports a room that has come due. after_draw() then logs, captures, quits if asked and
 * advances frame_.
 */
#include "engine/xr/simulated_xr_backend.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace eng {

namespace {

// Seconds per frame in a timeline run, whatever the real frame time, so walking and the room delay
// depend only on the frame count.
constexpr double TIMELINE_STEP = 1.0 / 60.0;
constexpr float DEG = 3.14159265f / 180.0f;
constexpr float RAY_START = 0.25f;  // metres in front of the eyes where the right hand's ray starts
// Metres in the head's own space, where -z is forward: 18 cm to the side, 32 cm below and 38 cm
// ahead of the eyes. The hands therefore swing with both yaw and pitch.
const Vec3 LEFT_HAND_OFFSET{-0.18f, -0.32f, -0.38f};
const Vec3 RIGHT_HAND_OFFSET{0.18f, -0.32f, -0.38f};
// Window input is filtered by this list, so a key tested with held() or pressed_now() must be in
// it to work from the keyboard. Timeline keys bypass it.
constexpr int WATCHED_KEYS[] = {Key::W,    Key::A,     Key::S,     Key::D,     Key::Q, Key::E,     Key::UP, Key::DOWN,
                                Key::LEFT, Key::RIGHT, Key::C,     Key::SPACE, Key::B, Key::X,     Key::Y,  Key::TAB,
                                Key::G,    Key::H,     Key::F1,    Key::F2,    Key::F3};

std::string vec_text(Vec3 v) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// Walks depth first and goes on below a Viewport it has found, so nested ones are collected too.
// The starting node itself is not tested.
void collect_viewports(Node* node, std::vector<Viewport*>& out) {
  for (const auto& child : node->children()) {
    if (auto* vp = dynamic_cast<Viewport*>(child.get())) out.push_back(vp);
    collect_viewports(child.get(), out);
  }
}

}  // namespace

SimulatedXrBackend::SimulatedXrBackend(SimulatedXrOptions options) : options_(std::move(options)) {}

SimulatedXrBackend::~SimulatedXrBackend() = default;

// A timeline that cannot be loaded or a capture folder that cannot be made fails the start. A bad
// room file or passthrough picture only logs a warning, and the session runs without it.
Status SimulatedXrBackend::start(SceneTree& tree) {
  tree_ = &tree;
  const Files& files = tree.os().files();
  if (!options_.timeline_path.empty()) {
    auto t = XrInputTimeline::load(files, options_.timeline_path);
    if (!t) return make_error(t.error());
    timeline_ = std::move(t).value();
    if (Status s = files.make_dirs(options_.out_folder); !s) return make_error("the capture folder " + options_.out_folder + ": " + s.error());
  }
  if (!options_.room_path.empty()) {
    auto room = XrRoomDescription::load(files, options_.room_path);
    if (room) {
      room_ = std::move(room).value();
    } else {
      log_warning(room.error() + "; the simulated room is empty");
    }
    // clock_ starts at 0, so the delay alone is the time of the first report. After a failed load
    // room_ still holds its defaults.
    room_due_ = room_.delay;
  }
  if (!options_.passthrough_image.empty()) {
    auto img = Image::load(files, options_.passthrough_image);
    if (img) {
      room_picture_ = std::make_shared<Texture>(std::move(img).value(), TextureOptions{.filter = TextureFilter::Linear});
    } else {
      log_warning("passthrough picture: " + img.error() + "; passthrough shows a colour");
    }
  }
  // Gives both controllers a pose before the first update().
  update_controllers();
  print_line(std::string("[XR_SIM] STARTED headless=") + (headless() ? "true" : "false") +
             " timeline_steps=" + std::to_string(timeline_ ? timeline_->steps().size() : 0) +
             " room=" + (options_.room_path.empty() ? "none" : std::to_string(room_.entities.size()) + "_entities") +
             " passthrough_picture=" + (room_picture_ ? "true" : "false"));
  return {};
}

Vec2 SimulatedXrBackend::view_size() const {
  Renderer* r = tree_->find_service<Renderer>();
  return r ? r->view_size() : Vec2{480, 270};
}

// Rebuilds the sets from nothing, so a key released since the last frame simply drops out.
void SimulatedXrBackend::read_window_input() {
  const Input& in = tree_->service<Input>();
  now_.keys.clear();
  for (int k : WATCHED_KEYS) {
    if (in.is_physical_key_pressed(k)) now_.keys.insert(k);
  }
  now_.buttons.clear();
  for (int b : {MouseButton::LEFT, MouseButton::MIDDLE, MouseButton::RIGHT}) {
    if (in.is_mouse_button_pressed(b)) now_.buttons.insert(b);
  }
  now_.mouse = in.mouse_position();
}

// Applies, in list order, each step whose frame has been reached. now_ is not cleared, so a key
// stays down until a later step releases it. With steps at frames 0, 10 and 10, frame 10 applies
// the last two together.
void SimulatedXrBackend::apply_timeline() {
  const auto& steps = timeline_->steps();
  while (next_step_ < steps.size() && steps[next_step_].frame <= frame_) {
    const XrTimelineStep& s = steps[next_step_++];
    for (auto [key, down] : s.keys) down ? (void)now_.keys.insert(key) : (void)now_.keys.erase(key);
    for (auto [button, down] : s.buttons) down ? (void)now_.buttons.insert(button) : (void)now_.buttons.erase(button);
    if (s.mouse) now_.mouse = *s.mouse;
    // A stick of (0, 0) ends the override and hands the thumbstick back to the arrow keys.
    if (s.stick) stick_ = *s.stick == Vec2{} ? std::nullopt : s.stick;
    // These keys go to the Input service as events and not into now_, so they reach the
    // application without moving the simulated head or hands.
    for (auto [key, down] : s.game_keys) {
      InputEvent ev;
      ev.type = InputEventType::Key;
      ev.physical_key = ev.key = key;
      ev.pressed = down;
      tree_->service<Input>().parse_input_event(ev);
    }
    for (const std::string& t : s.toggles) toggle(t);
    // Kept until after_draw(), when the frame with this step's input has been drawn. If two steps
    // of one frame ask for a capture, the later tag wins.
    if (s.capture) pending_capture_ = s.capture;
    if (s.quit || next_step_ == steps.size()) quit_after_ = true;
  }
}

// Losing tracking only changes the tracked flag of the poses, while focus and recentring also
// queue an event. An unknown word does nothing.
void SimulatedXrBackend::toggle(const std::string& what) {
  if (what == "tracking") {
    tracking_ = !tracking_;
    log_state(tracking_ ? "TRACKING_FOUND" : "TRACKING_LOST");
  } else if (what == "focus") {
    focused_ = !focused_;
    push_event(focused_ ? XrEvent::FocusGained : XrEvent::FocusLost);
    log_state(focused_ ? "FOCUS_GAINED" : "FOCUS_LOST");
  } else if (what == "recenter") {
    position_ = {0, EYE_HEIGHT, 0};
    yaw_ = pitch_ = 0.0f;
    push_event(XrEvent::Recentered);
    log_state("RECENTERED");
  }
}

void SimulatedXrBackend::update(double dt) {
  if (!tree_) return;
  // Must precede reading the input: pressed_now() and the drag in move_head() compare this frame
  // with the last one.
  before_ = now_;
  if (timeline_) {
    dt = TIMELINE_STEP;
    apply_timeline();
  } else {
    read_window_input();
    if (pressed_now(Key::F1)) toggle("tracking");
    if (pressed_now(Key::F2)) toggle("focus");
    if (pressed_now(Key::F3)) toggle("recenter");
  }
  if (frame_ == 0) push_event(XrEvent::SessionBegun);
  // The head moves first because the hands are placed relative to head().
  move_head(dt);
  update_controllers();
  clock_ += dt;
  // A negative due time means nothing is pending, and resetting it gives one report per request. A
  // query at clock 2.0 with a delay of 0.5 is answered by the first update that brings the clock
  // to 2.5 or more.
  if (room_due_ >= 0.0 && clock_ >= room_due_) {
    room_due_ = -1.0;
    if (room_.scene_data) {
      entities_ = room_.entities;
      push_event(XrEvent::RoomEntitiesReady);
    } else {
      entities_.clear();
      push_event(XrEvent::RoomNoData);
    }
  }
}

void SimulatedXrBackend::move_head(double dt) {
  // The button must be down in both frames, or the first frame of a press would turn the head by
  // pointer movement made before it. Dragging 10 units right lowers yaw by 3 degrees, a turn to
  // the right.
  if (now_.buttons.count(MouseButton::RIGHT) && before_.buttons.count(MouseButton::RIGHT)) {
    const Vec2 d = now_.mouse - before_.mouse;
    yaw_ -= d.x * LOOK_DEGREES_PER_UNIT;
    pitch_ = std::clamp(pitch_ - d.y * LOOK_DEGREES_PER_UNIT, -89.0f, 89.0f);
  }
  // Walking uses yaw alone, so looking up or down does not change the walker's height. Opposite
  // keys cancel out. At 1.2 m/s a timeline frame moves the head 0.02 m along one axis.
  const Basis turn = Basis::from_axis_angle({0, 1, 0}, yaw_ * DEG);
  const Vec3 forward = turn.xform({0, 0, -1}), right = turn.xform({1, 0, 0});
  Vec3 step;
  if (held(Key::W)) step += forward;
  if (held(Key::S)) step += -forward;
  if (held(Key::D)) step += right;
  if (held(Key::A)) step += -right;
  if (held(Key::E)) step += Vec3{0, 1, 0};
  if (held(Key::Q)) step += Vec3{0, -1, 0};
  position_ += step * static_cast<float>(WALK_METRES_PER_SECOND * dt);
}

XrPose SimulatedXrBackend::head() const {
  XrPose p;
  // Yaw is the outer rotation: the head tilts about its own side axis and turns about the vertical
  // one. The reverse order would tip the horizon sideways.
  p.transform.basis = Basis::from_axis_angle({0, 1, 0}, yaw_ * DEG) * Basis::from_axis_angle({1, 0, 0}, pitch_ * DEG);
  p.transform.origin = position_;
  p.valid = true;
  p.tracked = tracking_;
  return p;
}

void SimulatedXrBackend::update_controllers() {
  const XrPose h = head();
  auto place = [&](XrControllerState& c, Transform3D t) {
    c.active = true;
    c.aim = {t, true, tracking_};
    c.grip = c.aim;
  };
  XrControllerState& left = hands_[0];
  place(left, {h.transform.basis, h.transform.xform(LEFT_HAND_OFFSET)});
  left.primary = {(held(Key::RIGHT) ? 1.0f : 0.0f) - (held(Key::LEFT) ? 1.0f : 0.0f),
                  (held(Key::UP) ? 1.0f : 0.0f) - (held(Key::DOWN) ? 1.0f : 0.0f)};
  if (stick_) left.primary = *stick_;
  left.primary_click = held(Key::C);
  left.ax_button = held(Key::X);
  left.by_button = held(Key::Y);
  left.menu_button = held(Key::TAB);
  left.grip_value = held(Key::G) ? 1.0f : 0.0f;
  left.trigger = now_.buttons.count(MouseButton::MIDDLE) ? 1.0f : 0.0f;

  // The right hand points along the pointer's ray through the eye view.
  XrControllerState& right = hands_[1];
  // A temporary camera combines the current camera's lens with the head pose, so the pointer's ray
  // can be computed without touching the scene's camera. Without a current camera the default lens
  // is used.
  Camera3D eye;
  if (Camera3D* current = tree_ ? tree_->service<Renderer3D>().current_camera(nullptr) : nullptr) {
    eye.fov = current->fov;
    eye.projection = current->projection;
    eye.size = current->size;
    eye.near = current->near;
    eye.far = current->far;
  }
  eye.transform = h.transform;
  const Vec2 view = view_size();
  // The pointer as a fraction of the view: (120, 135) in a 480 by 270 view gives (0.25, 0.5). A
  // view without size falls back to the centre and an aspect of 1, which avoids dividing by zero.
  const Vec2 f{view.x > 0 ? now_.mouse.x / view.x : 0.5f, view.y > 0 ? now_.mouse.y / view.y : 0.5f};
  const float aspect = view.y > 0 ? view.x / view.y : 1.0f;
  const Vec3 dir = eye.project_ray_normal(f, aspect);
  const Vec3 from = eye.project_ray_origin(f, aspect) + dir * RAY_START;
  place(right, {Basis::looking_at(dir, h.transform.basis.y), from});
  // place() made the grip equal to the aim. Moving only its origin puts the hand beside the body
  // while it keeps the ray's direction.
  right.grip.transform.origin = h.transform.xform(RIGHT_HAND_OFFSET);
  right.ax_button = held(Key::SPACE);
  right.by_button = held(Key::B);
  right.grip_value = held(Key::H) ? 1.0f : 0.0f;
  right.trigger = now_.buttons.count(MouseButton::LEFT) ? 1.0f : 0.0f;
  right.primary = {};
}

// Needs the tree from start(). Without a loaded picture the image stays null and only the colour
// is set; switching off clears both.
bool SimulatedXrBackend::set_passthrough(bool on) {
  passthrough_ = on;
  Renderer3D& r = tree_->service<Renderer3D>();
  r.backdrop_color = on ? std::optional<Color>(options_.passthrough_color) : std::nullopt;
  r.backdrop_image = on ? room_picture_ : nullptr;
  return true;
}

// The rate must equal a listed one exactly: 72 is accepted, while 71.9 returns false and keeps the
// old rate.
bool SimulatedXrBackend::request_refresh_rate(float hz) {
  const auto rates = refresh_rates();
  if (std::find(rates.begin(), rates.end(), hz) == rates.end()) return false;
  refresh_hz_ = hz;
  print_line("[XR_SIM] REFRESH_RATE hz=" + std::to_string(static_cast<int>(hz)));
  return true;
}

// The known entities vanish at once and return when the delay has passed. Asking again before then
// only moves the due time, so one report follows.
bool SimulatedXrBackend::query_room() {
  if (options_.room_path.empty()) return false;
  entities_.clear();
  room_due_ = clock_ + room_.delay;
  return true;
}

bool SimulatedXrBackend::request_room_capture() {
  if (options_.room_path.empty()) return false;
  // The simulated capture always succeeds: the room then has its scene data.
  capture_ok_ = true;
  room_.scene_data = true;
  // Queued before the query, so the capture is announced first and the entities follow in a later
  // update().
  push_event(XrEvent::RoomCaptured);
  return query_room();
}

// Vectors are written with three decimals and the other fractional values with one. The ray is the
// negated z axis of the aim, since forward is -z.
void SimulatedXrBackend::log_state(const char* what) {
  const XrPose h = head();
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << "[XR_SIM] " << what << " frame=" << frame_ << " head=" << vec_text(h.transform.origin) << " yaw=" << yaw_
    << " pitch=" << pitch_ << " tracking=" << (tracking_ ? "true" : "false") << " focused=" << (focused_ ? "true" : "false")
    << " left=" << vec_text(hands_[0].aim.transform.origin) << " right=" << vec_text(hands_[1].aim.transform.origin)
    << " right_ray=" << vec_text(-hands_[1].aim.transform.basis.z) << " trigger_left=" << hands_[0].trigger
    << " trigger_right=" << hands_[1].trigger << " grip_left=" << hands_[0].grip_value << " grip_right=" << hands_[1].grip_value
    << " stick=(" << hands_[0].primary.x << ", " << hands_[0].primary.y << ")";
  print_line(s.str());
}

// With tag "a" and a viewport named "Menu" the files are eye-a.png and view-Menu-a.png, so
// viewports sharing a name write to the same file. Failed views are left out of the printed count.
void SimulatedXrBackend::write_captures(const std::string& tag) {
  const std::string base = options_.out_folder + "/";
  Renderer& r = tree_->service<Renderer>();
  Status eye = r.save_png(base + "eye-" + tag + ".png");
  if (!eye) log_error("[XR_SIM] the eye view could not be saved: " + eye.error());
  std::vector<Viewport*> views;
  collect_viewports(tree_->root(), views);
  int saved = 0;
  for (Viewport* vp : views) {
    if (vp->save_png(base + "view-" + vp->name() + "-" + tag + ".png")) ++saved;
  }
  print_line("[XR_SIM] CAPTURE frame=" + std::to_string(frame_) + " eye=" + base + "eye-" + tag + ".png views=" + std::to_string(saved));
}

void SimulatedXrBackend::after_draw() {
  if (!tree_) return;
  if (timeline_) {
    // True only in a frame that applied a step, so idle frames log nothing.
    if (next_step_ > 0 && timeline_->steps()[next_step_ - 1].frame == frame_) log_state("STEP");
    if (pending_capture_) {
      write_captures(*pending_capture_);
      pending_capture_.reset();
    }
    // Comes after the capture, so a last step that asks for one still gets its pictures.
    if (quit_after_) tree_->quit(0);
  }
  // Advanced last, so update(), the log lines and the captures of one frame share the same number.
  ++frame_;
}

}  // namespace eng
