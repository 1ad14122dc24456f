#pragma once
// No XR: the eye stands still where the application put it (a fixed camera looking at the
// scene) and there are no controllers. Always starts.
#include "engine/xr/xr_backend.hpp"

namespace eng {

class DesktopPreviewBackend : public XrBackend {
 public:
  explicit DesktopPreviewBackend(Transform3D eye = Transform3D::translated({0, 1.6f, 0})) { head_.transform = eye; }

  std::string_view name() const override { return "desktop_preview"; }
  bool is_xr() const override { return false; }
  Status start(SceneTree&) override {
    head_.valid = head_.tracked = true;
    return {};
  }
  void update(double) override {}
  XrPose head() const override { return head_; }
  const XrControllerState& controller(XrHand) const override { return none_; }

 private:
  XrPose head_;
  XrControllerState none_;
};

}  // namespace eng
