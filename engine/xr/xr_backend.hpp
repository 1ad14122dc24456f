#pragma once
// What an XR backend does for the XrServer. Three exist, chosen at start: the OpenXR backend
// (a headset through the system's OpenXR runtime), the simulated session (a desktop stand-in
// for a headset, see SimulatedXrBackend) and the desktop preview (no XR: a fixed eye).
//
// Each frame the server calls update(dt) at the start of the frame (poll the runtime, read
// poses and actions, queue events) and after_draw() once the window's frame was drawn (render
// and hand over the eye views, write captures). Poses are in the XR origin's space.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/xr/xr_types.hpp"

namespace eng {

class SceneTree;
class XrQuadLayer;

class XrBackend {
 public:
  virtual ~XrBackend() = default;

  virtual std::string_view name() const = 0;
  // A headset, real or simulated (false for the desktop preview).
  virtual bool is_xr() const = 0;
  // Fails with the reason when the backend cannot run (the server then falls back).
  virtual Status start(SceneTree& tree) = 0;
  virtual void stop() {}

  virtual void update(double dt) = 0;
  virtual void after_draw() {}

  virtual bool is_focused() const { return true; }
  virtual XrPose head() const = 0;
  virtual const XrControllerState& controller(XrHand hand) const = 0;
  // Events since the last call, oldest first.
  std::vector<XrEvent> take_events() { return std::exchange(events_, {}); }

  // The quad layers of the scene this frame; a backend that composes them natively returns true
  // from native_quads() and shows them itself, else the 3D renderer draws them.
  virtual bool native_quads() const { return false; }
  virtual void set_quad_layers(const std::vector<XrQuadLayer*>& /*layers*/) {}

  // Camera passthrough behind a transparent background: whether it can, and asking for it.
  virtual bool passthrough_supported() const { return false; }
  virtual bool set_passthrough(bool /*on*/) { return false; }
  // Display refresh rates offered (empty: the backend cannot choose) and asking for one.
  virtual std::vector<float> refresh_rates() const { return {}; }
  virtual bool request_refresh_rate(float /*hz*/) { return false; }

  // Scene understanding: whether the room can be asked about, asking again (anchors removed and
  // made anew), asking the system to run its room capture, and what is known.
  virtual XrRoomSupport room_support() const { return XrRoomSupport::None; }
  virtual bool query_room() { return false; }
  virtual bool request_room_capture() { return false; }
  virtual bool room_capture_succeeded() const { return false; }
  virtual const std::vector<XrRoomEntity>& room_entities() const { return no_entities_; }

 protected:
  void push_event(XrEvent e) { events_.push_back(e); }

 private:
  std::vector<XrEvent> events_;
  std::vector<XrRoomEntity> no_entities_;
};

}  // namespace eng
