#pragma once
// The GLES 3 code of the 3D renderer: programs made from materials, the meshes' and instanced
// meshes' GPU buffers, the shadow map, the multisampled colour and depth buffers views draw
// into, compute dispatches and buffer read-backs. Renderer3D decides what to draw; this class
// only draws what it is handed. It shares the GlPainter's context and its texture uploads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/projection.hpp"
#include "engine/render/named_params.hpp"
#include "engine/render3d/composition_quad.hpp"
#include "engine/render3d/draw_stats_3d.hpp"
#include "engine/render3d/environment_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/world_frame.hpp"

namespace eng {

class GlPainter;
class Mesh;
class InstancedMesh;
class ComputePass;
struct GlShaderPrograms;
struct GlWorldProgram;

class GlWorldPainter {
 public:
  explicit GlWorldPainter(GlPainter& painter);
  ~GlWorldPainter();
  GlWorldPainter(const GlWorldPainter&) = delete;
  GlWorldPainter& operator=(const GlWorldPainter&) = delete;

  const GlPainter* painter() const { return painter_; }
  bool compute_supported() const { return compute_; }
  int max_samples() const { return max_samples_; }

  void draw(const WorldFrame& frame, DrawStats3D& stats);
  void run_compute(const ComputePass& pass, DrawStats3D& stats);
  Result<std::vector<uint32_t>> read_command_buffer(const InstancedMesh& instances);
  Result<std::vector<float>> read_instance_buffer(const InstancedMesh& instances, int first, int count);

 private:
  using Program = GlWorldProgram;
  struct Target;
  struct ShadowMap;

  const Program* program_for(const Material3D& material, bool instanced);
  void prepare_instances(const InstancedMesh& instances);
  void prepare_mesh(const Mesh& mesh);
  void bind_geometry(const WorldDraw& d);
  void draw_geometry(const WorldDraw& d, DrawStats3D& stats);
  // Counts the draw call in draw_counter (colour or shadow draws).
  void draw_surface(const WorldDraw& d, const Program& p, const WorldFrame& frame, const Projection& light_matrix,
                    bool receive_shadows, int& draw_counter, DrawStats3D& stats);
  void apply_material(const Program& p, const Material3D& m, const WorldFrame& frame);
  void set_param(const Program& p, const std::string& name, const Material3DParam& value, int& unit, unsigned sampler);
  Projection render_shadows(const WorldFrame& frame, DrawStats3D& stats);
  void draw_quads(const WorldFrame& frame, bool behind, DrawStats3D& stats);
  void draw_backdrop(const WorldFrame& frame, DrawStats3D& stats);
  Target& target_for(int width, int height, int samples);
  void restore_state();

  GlPainter* painter_;
  std::shared_ptr<bool> token_;
  bool compute_ = false;
  int max_samples_ = 1;
  bool msaa_warned_ = false;
  unsigned sampler_nearest_ = 0, sampler_linear_ = 0;
  std::unique_ptr<Target> target_;
  std::unique_ptr<ShadowMap> shadow_;
  std::unique_ptr<GlShaderPrograms> standard_;
  std::shared_ptr<Mesh> quad_mesh_;
  Material3D quad_material_;
  std::vector<const WorldDraw*> order_;  // reused: the frame's drawing order
};

}  // namespace eng
