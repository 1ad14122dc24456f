/*
 * Registers a compute pass with the renderer and feeds it from state that the host may replace
 * between frames. update_context stores the mask and the parameters under the lock; the pass's
 * before_run hook copies them out, refreshes the bindings and fills two dispatches, and its
 * after_run hook counts the runs and now and then reads the result back. The pass starts disabled,
 * so nothing runs before set_enabled(true).
 */
#include "src/xr/compact_live.hpp"

#include "engine/core/log.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace noralune {

CompactLive::CompactLive(eng::Renderer3D& renderer, std::shared_ptr<eng::Texture> source, std::shared_ptr<eng::Texture> mask,
                         std::shared_ptr<eng::InstancedMesh> mesh, bool report, std::string program)
    : report_counts(report), renderer_(&renderer), source_(std::move(source)), mesh_(std::move(mesh)), mask_(std::move(mask)) {
  pass_ = std::make_shared<eng::ComputePass>("compact_live", std::move(program));
  pass_->enabled = false;
  pass_->before_run = [this](eng::ComputePass& p) { return render_callback(p); };
  pass_->after_run = [this](eng::ComputePass& p) { after_dispatch(p); };
  renderer_->add_compute_pass(pass_);
}

CompactLive::~CompactLive() {
  // The program goes with the pass; the instance and command buffers belong to the mesh.
  pass_->before_run = nullptr;
  pass_->after_run = nullptr;
  renderer_->remove_compute_pass(pass_.get());
}

void CompactLive::set_enabled(bool on) { pass_->enabled = on; }
bool CompactLive::enabled() const { return pass_->enabled; }

void CompactLive::update_context(std::shared_ptr<eng::Texture> mask, const LiveParamBlock& params) {
  std::lock_guard<std::mutex> hold(lock_);
  mask_ = std::move(mask);
  params_ = params;
}

void CompactLive::set_shader_file(std::string program) { pass_->set_source(std::move(program)); }

LiveParamBlock CompactLive::last_params() const { return dispatched_; }

bool CompactLive::render_callback(eng::ComputePass& pass) {
  std::shared_ptr<eng::Texture> mask;
  LiveParamBlock params;
  {
    std::lock_guard<std::mutex> hold(lock_);
    mask = mask_;
    params = params_;
  }
  // Returning false leaves the bindings, the dispatches and dispatched_ as they were.
  if (!source_ || !mask || !mesh_) return false;
  // The binding set is made again only when one of its objects changed.
  if (pass.bindings().empty() || bound_mask_ != mask.get()) {
    pass.bind_texture(SOURCE_BINDING, source_);
    pass.bind_texture(MASK_BINDING, mask);
    pass.bind_instance_buffer(INSTANCE_BINDING, mesh_);
    pass.bind_command_buffer(COMMAND_BINDING, mesh_);
    bound_mask_ = mask.get();
  }
  pass.dispatches.resize(2);
  pass.dispatches[0] = {1, 1, 1, params.reset_copy().items};
  // 30 x 16 covers the 480 columns exactly; 17 x 16 gives 272 rows for the view's 270, as 16
  // groups would reach only row 256.
  pass.dispatches[1] = {GROUPS_X, GROUPS_Y, 1, params.items};
  dispatched_ = params;
  return true;
}

void CompactLive::after_dispatch(eng::ComputePass&) {
  ++frame_counter;
  // The counter advances even without reporting; the first read-back comes on run 360.
  if (!report_counts || frame_counter % REPORT_EVERY != 0) return;
  auto words = renderer_->read_command_buffer(*mesh_);
  if (!words || words->size() < 2) return;
  last_reported = (*words)[1];
  eng::print_line("[V4_CULL] draw_prisms=" + std::to_string(*last_reported) + " / " + std::to_string(CAPACITY));
}

}  // namespace noralune
