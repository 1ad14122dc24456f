#pragma once
// Triangle geometry in surfaces: each surface has its vertices, indices (three per triangle,
// counter-clockwise seen from the front) and the material it draws with when nothing overrides
// it. The painter uploads a mesh on first use and again after mark_changed().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/aabb.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/canvas/gpu_resource.hpp"

namespace eng {

class Material3D;

struct MeshVertex {
  Vec3 position;
  Vec3 normal{0, 0, 1};
  Vec2 uv;
  Color color{1, 1, 1, 1};
};

struct MeshSurface {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::shared_ptr<Material3D> material;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::vector<MeshSurface> surfaces;

  Aabb aabb() const;
  size_t triangle_count() const;
  // After changing the surfaces: the next draw uploads them again.
  void mark_changed() { ++revision_; }
  uint64_t revision() const { return revision_; }

  // Painters only.
  GpuResource* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<GpuResource> r) const { gpu_ = std::move(r); }

 private:
  uint64_t revision_ = 1;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace eng
