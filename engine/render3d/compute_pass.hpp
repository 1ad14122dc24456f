#pragma once
// Work for the GPU before the frame's 3D drawing (GLES 3.1 compute shaders). A pass is a
// compute program, what it reads and writes, and the dispatches to run each frame:
//
//   auto pass = std::make_shared<ComputePass>("cull", source);
//   pass->bind_texture(0, view_texture);             // sampler2D at binding 0 (nearest)
//   pass->bind_instance_buffer(2, instances);        // the instanced mesh's instance buffer
//   pass->bind_command_buffer(3, instances);         // and its indirect draw command
//   pass->dispatches = {{1, 1, 1, reset_params}, {30, 17, 1, params}};
//   tree.service<Renderer3D>().add_compute_pass(pass);
//
// The dispatches run in order, each seeing what the one before wrote. The code is GLSL ES 3.10
// without its #version line; it declares its own work-group size, samplers and buffers with
// explicit bindings, and reads the parameter block as `uniform vec4 PARAMS[2]` (eight floats,
// 32 bytes: PARAMS[1].y is item 5). Buffers follow the layouts in instanced_mesh.hpp.
//
// Contexts without compute (GLES 3.0) log that once and skip every pass; what an indirect draw
// then draws is its CPU-side count.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/canvas/gpu_resource.hpp"

namespace eng {

class Files;
class Texture;
class InstancedMesh;

class ComputePass {
 public:
  struct Dispatch {
    int groups_x = 1, groups_y = 1, groups_z = 1;
    std::array<float, 8> params{};
  };
  enum class BindingKind : uint8_t { Texture, InstanceBuffer, CommandBuffer };
  struct Binding {
    int binding = 0;
    BindingKind kind = BindingKind::Texture;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<InstancedMesh> instances;
  };

  ComputePass(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) {}
  ComputePass(const ComputePass&) = delete;
  ComputePass& operator=(const ComputePass&) = delete;
  static Result<std::shared_ptr<ComputePass>> load(const Files& files, std::string_view path);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  // A new program: compiled before the next run.
  void set_source(std::string source);
  uint64_t source_revision() const { return source_revision_; }

  void bind_texture(int binding, std::shared_ptr<Texture> texture);
  void bind_instance_buffer(int binding, std::shared_ptr<InstancedMesh> instances);
  void bind_command_buffer(int binding, std::shared_ptr<InstancedMesh> instances);
  const std::vector<Binding>& bindings() const { return bindings_; }

  std::vector<Dispatch> dispatches;
  bool enabled = true;
  // Called by the renderer on its drawing path, each frame the pass is enabled: before_run just
  // before the dispatches (it may change bindings and dispatches; false skips this frame),
  // after_run once they were issued (read-backs see what they wrote).
  std::function<bool(ComputePass&)> before_run;
  std::function<void(ComputePass&)> after_run;
  // Frames in which the pass ran.
  uint64_t frames_run = 0;

  // Painters only: the compiled program, and whether compiling failed (logged once).
  GpuResource* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<GpuResource> r) const { gpu_ = std::move(r); }

 private:
  void bind(Binding b);

  std::string name_;
  std::string source_;
  uint64_t source_revision_ = 1;
  std::vector<Binding> bindings_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace eng
