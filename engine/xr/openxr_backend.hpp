#pragma once
// A headset through the system's OpenXR runtime (the Debian OpenXR loader): instance, system,
// session, reference spaces, one swapchain per eye, the two controllers' actions, quad layers
// composed natively, camera passthrough, the display refresh rate and the room's scene anchors
// where the runtime lists the extensions for them.
//
// Without a runtime the instance cannot be made: start() fails with the reason and the XrServer
// falls back to the desktop preview. The GL context must be the window's EGL context (GLES 3).
#include <memory>

#include "engine/xr/xr_backend.hpp"

namespace eng {

class OpenXrBackend : public XrBackend {
 public:
  OpenXrBackend();
  ~OpenXrBackend() override;

  std::string_view name() const override { return "openxr"; }
  bool is_xr() const override { return true; }
  Status start(SceneTree& tree) override;
  void stop() override;
  void update(double dt) override;
  void after_draw() override;

  bool is_focused() const override;
  XrPose head() const override;
  const XrControllerState& controller(XrHand hand) const override;

  bool native_quads() const override;
  void set_quad_layers(const std::vector<XrQuadLayer*>& layers) override;
  bool passthrough_supported() const override;
  bool set_passthrough(bool on) override;
  std::vector<float> refresh_rates() const override;
  bool request_refresh_rate(float hz) override;

  XrRoomSupport room_support() const override;
  bool query_room() override;
  bool request_room_capture() override;
  bool room_capture_succeeded() const override;
  const std::vector<XrRoomEntity>& room_entities() const override;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace eng
