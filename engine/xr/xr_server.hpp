#pragma once
// The tree's XR (tree.service<XrServer>()): the backend chosen at start, and the XR nodes it
// drives. start() always ends with a backend: an OpenXR backend that cannot start (no runtime,
// no headset) logs why once and gives way to the desktop preview.
//
// Each frame, before the nodes run: the backend updates, the XR camera takes the head pose
// and each controller its state, the quad layers go to the backend (native) or to the 3D
// renderer (drawn), and `event` is emitted for every session event. Last in the frame, after
// the drawing: the backend's after_draw (eye views, captures).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/xr/xr_start_options.hpp"
#include "engine/xr/xr_types.hpp"

namespace eng {

class SceneTree;
class XrBackend;
class XrCamera3D;
class XrController3D;
class XrQuadLayer;

class XrServer : public TreeService {
 public:
  explicit XrServer(SceneTree& tree);
  ~XrServer() override;
  XrServer(const XrServer&) = delete;
  XrServer& operator=(const XrServer&) = delete;

  // Chooses and starts the backend (see XrStartOptions). The returned status tells whether the
  // backend asked for is the one running.
  Status start(const XrStartOptions& options);
  // For tests and tools: a backend made elsewhere.
  Status start_with(std::unique_ptr<XrBackend> backend);
  void stop();

  XrBackend* backend() const { return backend_.get(); }
  std::string_view backend_name() const;
  // A headset (real or simulated) is running.
  bool is_xr() const;
  XrPose head() const;
  const XrControllerState& controller(XrHand hand) const;

  Signal<XrEvent> event;

  // After the renderer, so draw_frame follows the frame's drawing.
  int hook_order() const override { return 2000; }
  void frame_begin() override;
  void draw_frame() override;

  // --- Registry (the nodes call these themselves) -------------------------------------------
  void add_camera(XrCamera3D* c) { cameras_.push_back(c); }
  void remove_camera(XrCamera3D* c);
  void add_controller(XrController3D* c) { controllers_.push_back(c); }
  void remove_controller(XrController3D* c);
  void add_quad_layer(XrQuadLayer* q) { quads_.push_back(q); }
  void remove_quad_layer(XrQuadLayer* q);
  const std::vector<XrQuadLayer*>& quad_layers() const { return quads_; }

 private:
  void sync_quads();

  SceneTree* tree_;
  std::unique_ptr<XrBackend> backend_;
  std::vector<XrCamera3D*> cameras_;
  std::vector<XrController3D*> controllers_;
  std::vector<XrQuadLayer*> quads_;
  uint64_t last_ticks_ = 0;
  XrControllerState none_;
};

}  // namespace eng
