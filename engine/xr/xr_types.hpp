#pragma once
// Plain data an XR backend reports each frame: poses, the two controllers' actions, session
// events and what scene understanding found in the room.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/transform3d.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

enum class XrHand : uint8_t { Left = 0, Right = 1 };

// A tracked pose in the XR origin's space (metres; -Z forward).
struct XrPose {
  Transform3D transform;
  bool valid = false;    // the runtime knows where it is
  bool tracked = false;  // and is tracking it now (not just remembering)
};

// One controller's actions under the names the game reads: "trigger", "grip" (0..1),
// "primary" (the thumbstick, -1..1, +y pushed forward), "primary_click", "ax_button" (A on the
// right controller, X on the left), "by_button" (B or Y), "menu_button".
struct XrControllerState {
  bool active = false;
  XrPose grip;  // where the hand holds it
  XrPose aim;   // where it points: its -Z is the ray
  float trigger = 0.0f;
  float grip_value = 0.0f;
  Vec2 primary;
  bool primary_click = false;
  bool ax_button = false;
  bool by_button = false;
  bool menu_button = false;

  bool is_button_pressed(std::string_view action) const;
  float get_float(std::string_view action) const;
  Vec2 get_vector2(std::string_view action) const;
};

enum class XrEvent : uint8_t {
  SessionBegun,     // the runtime started running the application
  FocusGained,      // the headset's input reaches the application
  FocusLost,
  Recentered,       // the user reset their pose
  RoomNoData,       // scene understanding has nothing for this room
  RoomCaptured,     // a room capture ended (room_capture_succeeded says how)
  RoomEntitiesReady,
};

// One thing scene understanding found: its labels ("TABLE", "WALL" ...), where its anchor
// stands, and its extent: a box (size along the anchor's axes, centred on it) or a rectangle
// in the anchor's XY plane.
struct XrRoomEntity {
  std::vector<std::string> labels;
  Transform3D pose;
  std::optional<Vec3> box_size;
  std::optional<Vec2> rect_size;
};

enum class XrRoomSupport : uint8_t { None, Available };

}  // namespace eng
