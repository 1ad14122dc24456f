/*
 * Holds a compute program's source and its numbered bindings, for a painter to compile and run.
 */
#include "engine/render3d/compute_pass.hpp"

#include "engine/io/files.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render3d/instanced_mesh.hpp"

namespace eng {

Result<std::shared_ptr<ComputePass>> ComputePass::load(const Files& files, std::string_view path) {
  Result<std::string> code = files.read_file(path, 1u << 20);
  if (!code) return make_error("compute program " + std::string(path) + ": " + code.error());
  return std::make_shared<ComputePass>(std::string(path), std::move(code).value());
}

void ComputePass::set_source(std::string source) {
  source_ = std::move(source);
  // The painter compares this number with that of its compiled program and builds anew when they
  // differ.
  ++source_revision_;
}

void ComputePass::bind(Binding b) {
  for (Binding& existing : bindings_) {
    // Textures and buffers are numbered separately: a texture and a buffer may both sit at 0.
    // Instance and command buffers share their numbers, so a command buffer bound at 2 replaces an
    // instance buffer there.
    if (existing.binding == b.binding && (existing.kind == BindingKind::Texture) == (b.kind == BindingKind::Texture)) {
      existing = std::move(b);
      return;
    }
  }
  bindings_.push_back(std::move(b));
}

void ComputePass::bind_texture(int binding, std::shared_ptr<Texture> texture) {
  bind({binding, BindingKind::Texture, std::move(texture), nullptr});
}

void ComputePass::bind_instance_buffer(int binding, std::shared_ptr<InstancedMesh> instances) {
  bind({binding, BindingKind::InstanceBuffer, nullptr, std::move(instances)});
}

void ComputePass::bind_command_buffer(int binding, std::shared_ptr<InstancedMesh> instances) {
  bind({binding, BindingKind::CommandBuffer, nullptr, std::move(instances)});
}

}  // namespace eng
