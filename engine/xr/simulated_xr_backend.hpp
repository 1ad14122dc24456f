#pragma once
// A headset simulated on the desktop, for developers and for headless tests.
//
// Head: right-drag to look around, W A S D to walk, Q and E to go down and up.
// Left controller: the arrow keys are its thumbstick, C the thumbstick click, X and Y its
// buttons, Tab the menu button, G the grip, the middle mouse button the trigger.
// Right controller: Space is A, B is B, H the grip, the left mouse button the trigger; its ray
// follows the mouse pointer (it points where the pointer is, from just in front of the eyes).
// F1 loses and regains tracking, F2 takes and gives back the focus, F3 recentres.
//
// Quad layers are drawn by the 3D renderer, in sort order; passthrough shows a colour or a room
// picture behind a transparent background. A room description file stands in for scene
// understanding (see XrRoomDescription). With an input timeline (see XrInputTimeline) the
// session ignores the keyboard and mouse, steps 1/60 s a frame, replays the timeline, logs each
// step, writes PNGs of the eye view and of every off-screen view at its captures, and quits
// after its last line.
#include <memory>
#include <optional>
#include <set>

#include "engine/math/vec2.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_input_timeline.hpp"
#include "engine/xr/xr_room_description.hpp"
#include "engine/xr/xr_start_options.hpp"

namespace eng {

class Texture;

class SimulatedXrBackend : public XrBackend {
 public:
  static constexpr float LOOK_DEGREES_PER_UNIT = 0.3f;
  static constexpr float WALK_METRES_PER_SECOND = 1.2f;
  static constexpr float EYE_HEIGHT = 1.6f;

  explicit SimulatedXrBackend(SimulatedXrOptions options);
  ~SimulatedXrBackend() override;

  std::string_view name() const override { return "simulated"; }
  bool is_xr() const override { return true; }
  Status start(SceneTree& tree) override;
  void update(double dt) override;
  void after_draw() override;

  bool is_focused() const override { return focused_; }
  XrPose head() const override;
  const XrControllerState& controller(XrHand hand) const override { return hands_[static_cast<int>(hand)]; }

  bool passthrough_supported() const override { return true; }
  bool set_passthrough(bool on) override;
  std::vector<float> refresh_rates() const override { return {60.0f, 72.0f}; }
  bool request_refresh_rate(float hz) override;

  XrRoomSupport room_support() const override { return XrRoomSupport::Available; }
  bool query_room() override;
  bool request_room_capture() override;
  bool room_capture_succeeded() const override { return capture_ok_; }
  const std::vector<XrRoomEntity>& room_entities() const override { return entities_; }

  bool headless() const { return timeline_.has_value(); }
  int frame() const { return frame_; }

 private:
  struct Controls {
    std::set<int> keys;
    std::set<int> buttons;
    Vec2 mouse;
  };
  void read_window_input();
  void apply_timeline();
  void toggle(const std::string& what);
  void move_head(double dt);
  void update_controllers();
  Vec2 view_size() const;
  bool held(int key) const { return now_.keys.count(key) > 0; }
  bool pressed_now(int key) const { return held(key) && !before_.keys.count(key); }
  void write_captures(const std::string& tag);
  void log_state(const char* what);

  SimulatedXrOptions options_;
  SceneTree* tree_ = nullptr;
  std::optional<XrInputTimeline> timeline_;
  size_t next_step_ = 0;
  std::optional<std::string> pending_capture_;
  bool quit_after_ = false;
  int frame_ = 0;
  Controls now_, before_;
  std::optional<Vec2> stick_;  // the timeline's left thumbstick, over the arrow keys
  Vec3 position_{0, EYE_HEIGHT, 0};
  float yaw_ = 0.0f, pitch_ = 0.0f;  // degrees; yaw turns left, pitch looks up
  bool tracking_ = true;
  bool focused_ = true;
  XrControllerState hands_[2];
  bool passthrough_ = false;
  std::shared_ptr<Texture> room_picture_;
  float refresh_hz_ = 60.0f;
  // Scene understanding.
  XrRoomDescription room_;
  double clock_ = 0.0;
  double room_due_ = -1.0;  // when the room is next reported, or -1
  bool capture_ok_ = false;
  std::vector<XrRoomEntity> entities_;
};

}  // namespace eng
