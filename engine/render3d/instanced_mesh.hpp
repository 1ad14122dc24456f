#pragma once
// One mesh drawn many times in one draw call: each instance has a transform and, when asked
// for, a colour (multiplied into the surface's colour) and four floats of custom data that
// shaders read as INSTANCE_CUSTOM. Only the first visible_instance_count instances are drawn
// (-1: all of them).
//
// Instance buffer layout (what compute passes write through a storage buffer, std430), per
// instance FLOATS_PER_INSTANCE floats = 80 bytes, whether colours and custom data are used or not:
//   0-11   the transform as three rows (basis x, y, z components and the origin component):
//          row r = (basis.x[r], basis.y[r], basis.z[r], origin[r])
//   12-15  colour (r, g, b, a)
//   16-19  custom data
//
// With an indirect command buffer the drawn count is not the CPU's: the draw takes its
// parameters from a five-word command (index count, instance count, first index, base vertex,
// 0) that a compute pass may rewrite every frame; the instance count is its second word.
// set_visible_instance_count() writes that word from the CPU.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/transform3d.hpp"
#include "engine/canvas/gpu_resource.hpp"

namespace eng {

class Mesh;

class InstancedMesh {
 public:
  static constexpr int FLOATS_PER_INSTANCE = 20;
  static constexpr int COMMAND_WORDS = 5;

  struct Options {
    bool use_colors = false;
    bool use_custom_data = false;
    bool use_indirect = false;
  };

  InstancedMesh(std::shared_ptr<Mesh> mesh, int instance_count, Options options);
  InstancedMesh(const InstancedMesh&) = delete;
  InstancedMesh& operator=(const InstancedMesh&) = delete;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  const Options& options() const { return options_; }
  int instance_count() const { return count_; }
  // Keeps the first instances that still fit; new ones get the identity and white.
  void set_instance_count(int count);
  void set_visible_instance_count(int count);
  int visible_instance_count() const { return visible_; }
  // The number the CPU asks to draw: visible_instance_count, or all.
  int drawn_count() const { return visible_ < 0 ? count_ : (visible_ < count_ ? visible_ : count_); }

  void set_instance_transform(int index, const Transform3D& t);
  Transform3D get_instance_transform(int index) const;
  void set_instance_color(int index, Color c);
  Color get_instance_color(int index) const;
  void set_instance_custom_data(int index, Color data);
  Color get_instance_custom_data(int index) const;

  // The CPU copy of the instance buffer, and the instance range changed since the painter last
  // uploaded (painters only).
  const std::vector<float>& data() const { return data_; }
  bool take_changed(int& first, int& count) const;
  bool take_command_changed() const;
  uint64_t layout_revision() const { return layout_revision_; }

  // Painters only: the GPU buffers.
  GpuResource* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<GpuResource> r) const { gpu_ = std::move(r); }

 private:
  void touch(int index);
  float* at(int index) { return data_.data() + static_cast<size_t>(index) * FLOATS_PER_INSTANCE; }
  const float* at(int index) const { return data_.data() + static_cast<size_t>(index) * FLOATS_PER_INSTANCE; }

  std::shared_ptr<Mesh> mesh_;
  Options options_;
  int count_ = 0;
  int visible_ = -1;
  std::vector<float> data_;
  mutable int changed_first_ = -1;
  mutable int changed_end_ = -1;
  mutable bool command_changed_ = true;
  uint64_t layout_revision_ = 1;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace eng
