/*
 * Owns the running backend and moves its data to the registered nodes once a frame. start picks a
 * backend and start_with swaps it in; frame_begin then passes on poses, controller states, quads
 * and events. The node lists hold plain pointers, so a node must be removed before it is
 * destroyed; the XR nodes do this on leaving the tree.
 */
#include "engine/xr/xr_server.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/xr/desktop_preview_backend.hpp"
#include "engine/xr/openxr_backend.hpp"
#include "engine/xr/simulated_xr_backend.hpp"
#include "engine/xr/xr_camera_3d.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"

namespace eng {

namespace {

// In seconds: after a stall of 3 s the backend is still told that only 0.25 s passed.
constexpr double MAX_STEP = 0.25;

}  // namespace

XrServer::XrServer(SceneTree& tree) : tree_(&tree) {}

XrServer::~XrServer() { stop(); }

Status XrServer::start(const XrStartOptions& options) {
  using Mode = XrStartOptions::Mode;
  if (options.mode == Mode::Simulated) return start_with(std::make_unique<SimulatedXrBackend>(options.simulated));
  if (options.mode == Mode::Preview) return start_with(std::make_unique<DesktopPreviewBackend>(options.preview_eye));
  // Auto and OpenXr both take this path.
  Status xr = start_with(std::make_unique<OpenXrBackend>());
  if (xr) return xr;
  print_line("[XR] " + xr.error() + "; using the desktop preview");
  Status preview = start_with(std::make_unique<DesktopPreviewBackend>(options.preview_eye));
  if (!preview) return preview;
  // The preview is running at this point, yet the OpenXR error is returned so that the caller can
  // tell.
  return xr;
}

Status XrServer::start_with(std::unique_ptr<XrBackend> backend) {
  // The old backend stops before the new one starts, so the two never run together. If the new one
  // then fails, no backend is left.
  stop();
  if (!backend) return make_error("no XR backend");
  if (Status s = backend->start(*tree_); !s) return s;
  backend_ = std::move(backend);
  // Zero means "no frame yet": the first update gets a step of 0, not the time since an earlier
  // backend's last frame.
  last_ticks_ = 0;
  print_line("[XR] backend=" + std::string(backend_->name()) + " xr=" + (backend_->is_xr() ? "true" : "false"));
  return {};
}

void XrServer::stop() {
  if (!backend_) return;
  backend_->stop();
  backend_.reset();
  // The renderer would otherwise keep the last frame's quads, as sync_quads no longer runs without
  // a backend.
  if (Renderer3D* r = tree_->find_service<Renderer3D>()) r->composition_quads.clear();
}

std::string_view XrServer::backend_name() const { return backend_ ? backend_->name() : std::string_view("none"); }

bool XrServer::is_xr() const { return backend_ && backend_->is_xr(); }

XrPose XrServer::head() const { return backend_ ? backend_->head() : XrPose{}; }

const XrControllerState& XrServer::controller(XrHand hand) const { return backend_ ? backend_->controller(hand) : none_; }

void XrServer::frame_begin() {
  if (!backend_) return;
  const uint64_t now = tree_->os().ticks_msec();
  const double dt = last_ticks_ ? std::min(MAX_STEP, static_cast<double>(now - last_ticks_) / 1000.0) : 0.0;
  last_ticks_ = now;
  backend_->update(dt);
  const XrPose head = backend_->head();
  for (XrCamera3D* c : cameras_) {
    // While the head pose is invalid the camera keeps its last transform.
    if (head.valid) c->transform = head.transform;
  }
  for (XrController3D* c : controllers_) c->set_state(backend_->controller(c->hand()));
  sync_quads();
  // Emitted last, so handlers find the cameras, controllers and quads already updated for this
  // frame.
  for (XrEvent e : backend_->take_events()) event.emit(e);
}

// Uses backend_ without a test, so it may be called only after frame_begin's check.
void XrServer::sync_quads() {
  if (backend_->native_quads()) {
    backend_->set_quad_layers(quads_);
    return;
  }
  // Drawn by the 3D renderer over the window's view.
  std::vector<CompositionQuad>& out = tree_->service<Renderer3D>().composition_quads;
  // Rebuilt from nothing each frame, so a removed quad disappears by itself. Hidden quads stay in
  // the list with visible set to false.
  out.clear();
  for (XrQuadLayer* q : quads_) {
    CompositionQuad c;
    c.texture = q->picture();
    c.transform = q->get_global_transform();
    c.size = q->size;
    c.sort_order = q->sort_order;
    c.alpha_blend = q->alpha_blend;
    c.filter = q->filter;
    c.visible = q->is_visible_in_tree();
    out.push_back(std::move(c));
  }
}

void XrServer::draw_frame() {
  if (backend_) backend_->after_draw();
}

void XrServer::remove_camera(XrCamera3D* c) { std::erase(cameras_, c); }
void XrServer::remove_controller(XrController3D* c) { std::erase(controllers_, c); }
void XrServer::remove_quad_layer(XrQuadLayer* q) { std::erase(quads_, q); }

}  // namespace eng
