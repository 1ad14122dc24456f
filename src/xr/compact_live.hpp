#pragma once
// The compaction pass of the live voxel grid (`compact_live`): every frame, before the 3D
// drawing, a compute program turns the pixels of the 480x270 source view into the prisms of the
// live grid, written straight into the grid's instance buffer, and their number into the grid's
// indirect draw command. The source view's pixels never come back to the CPU.
//
// The host creates it with the source view's image, the first mask, the grid's instanced mesh
// (129600 instances with an indirect command) and `report_counts`; enables it exactly while a
// stage plays; and hands it, every physics frame, the mask and the 32-byte parameter block
// (update_context, under the pass's lock). The renderer's callback (render_callback) takes a copy
// of both under the same lock and runs, in one compute list: the reset dispatch (1 x 1 x 1, item
// 5 of the block -1: the prism count goes to 0), a barrier, and the main dispatch (30 x 17 x 1
// groups of 16 x 16 over the view). Every 360th frame with `report_counts` it reads the count
// back (the command's second word) and logs "[V4_CULL] draw_prisms=N / 129600".
//
// Our renderer draws on the main thread, so the "render thread" side is the renderer's drawing
// path; the lock still guards the shared state, as it would with a renderer of its own thread.
// Without compute shaders the renderer skips the pass and the grid draws nothing.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "src/xr/live_param_block.hpp"

namespace eng {
class ComputePass;
class InstancedMesh;
class Renderer3D;
class Texture;
}  // namespace eng

namespace noralune {

class CompactLive {
 public:
  static constexpr const char* DEFAULT_PROGRAM = "res://v2/shaders/compact_live.glsl";
  static constexpr int REPORT_EVERY = 360;
  static constexpr int GROUPS_X = 30, GROUPS_Y = 17;
  static constexpr int CAPACITY = 480 * 270;
  // The compute program's bindings.
  static constexpr int SOURCE_BINDING = 0, MASK_BINDING = 1, INSTANCE_BINDING = 2, COMMAND_BINDING = 3;

  CompactLive(eng::Renderer3D& renderer, std::shared_ptr<eng::Texture> source, std::shared_ptr<eng::Texture> mask,
              std::shared_ptr<eng::InstancedMesh> mesh, bool report_counts, std::string program);
  ~CompactLive();
  CompactLive(const CompactLive&) = delete;
  CompactLive& operator=(const CompactLive&) = delete;

  void set_enabled(bool on);
  bool enabled() const;
  // Main thread: the mask and the parameter block for the next frames.
  void update_context(std::shared_ptr<eng::Texture> mask, const LiveParamBlock& params);
  // A new compute program (GLSL source): compiled before the next run.
  void set_shader_file(std::string program);

  // The renderer's side (ComputePass hooks): false when something is missing.
  bool render_callback(eng::ComputePass& pass);
  void after_dispatch(eng::ComputePass& pass);

  const bool report_counts;
  uint64_t frame_counter = 0;
  std::optional<uint32_t> last_reported;  // the last count read back
  const std::shared_ptr<eng::InstancedMesh>& mesh() const { return mesh_; }
  const std::shared_ptr<eng::ComputePass>& pass() const { return pass_; }
  // The block of the last main dispatch (what the GPU was given).
  LiveParamBlock last_params() const;

 private:
  eng::Renderer3D* renderer_;
  std::shared_ptr<eng::Texture> source_;
  std::shared_ptr<eng::InstancedMesh> mesh_;
  std::shared_ptr<eng::ComputePass> pass_;
  const eng::Texture* bound_mask_ = nullptr;  // the binding set's mask
  mutable std::mutex lock_;
  std::shared_ptr<eng::Texture> mask_;        // shared with the main thread, under lock_
  LiveParamBlock params_;                     // shared with the main thread, under lock_
  LiveParamBlock dispatched_;
};

}  // namespace noralune
