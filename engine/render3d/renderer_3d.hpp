#pragma once
// The 3D side of a scene tree's drawing (tree.service<Renderer3D>()). It keeps the registry of
// what is in the 3D world (visual instances, cameras, lights register themselves), and draws
// that world into every view that has one: the window, when a current Camera3D stands outside
// every Viewport, and each Viewport with use_3d and a current camera inside it. Every view
// shows the same world (one world per tree), through its own camera and its cull mask.
//
// Per frame, through the 2D renderer (see WorldPass): the compute passes run once, after the
// off-screen views without a world were painted; then each view with a world is drawn: its
// shadow map when the directional light casts shadows, the opaque and alpha-scissor surfaces,
// then the transparent ones farthest first, then (window only) the composition quads that no XR
// compositor composes. Views draw multisampled (4x unless set otherwise, as far as the context
// allows) and are resolved into their target; their 2D items then draw over them.
//
// Drawing needs the tree's GlPainter (a GL context); with any other painter the renderer keeps
// its registry and statistics and draws nothing. Features the context lacks (compute,
// multisampling) are logged once and fall back.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/math/projection.hpp"
#include "engine/render/named_params.hpp"
#include "engine/render/world_pass.hpp"
#include "engine/render3d/composition_quad.hpp"
#include "engine/render3d/draw_stats_3d.hpp"
#include "engine/render3d/environment_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/world_frame.hpp"

namespace eng {

class SceneTree;
class Camera3D;
class DirectionalLight3D;
class VisualInstance3D;
class InstancedMesh;
class ComputePass;
class GlWorldPainter;
class GlPainter;

class Renderer3D : public TreeService, public WorldPass {
 public:
  explicit Renderer3D(SceneTree& tree);
  ~Renderer3D() override;
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  Environment3D environment;
  // Seen by every custom shader that declares a uniform of the same name.
  void set_global_param(std::string_view name, Material3DParam value) { globals_.set(name, std::move(value)); }
  const Material3DParam* get_global_param(std::string_view name) const { return globals_.get(name); }
  const NamedParams<Material3DParam>& global_params() const { return globals_; }

  // 1 switches multisampling off.
  void set_msaa_samples(int samples) { msaa_samples_ = samples < 1 ? 1 : samples; }
  int msaa_samples() const { return msaa_samples_; }
  // The multisampling the frames are drawn with: the request, capped by what the GL context
  // allows once a GL painter is installed (before that, the request); 1 means none.
  int effective_msaa_samples();
  int shadow_map_size = 2048;

  void add_compute_pass(std::shared_ptr<ComputePass> pass);
  void remove_compute_pass(const ComputePass* pass);

  // Composition quads drawn over (or, sort order below 0, under) the window's view by the
  // renderer itself; XR backends whose compositor composes them natively leave this empty.
  std::vector<CompositionQuad> composition_quads;
  // What shows behind the window's transparent background: a colour and, when set, a picture
  // stretched over the view (a simulated passthrough).
  std::optional<Color> backdrop_color;
  std::shared_ptr<Texture> backdrop_image;

  // The current camera of a view (nullptr: the window's), or nullptr.
  Camera3D* current_camera(const Viewport* viewport) const;
  DirectionalLight3D* light() const;
  const std::vector<VisualInstance3D*>& visuals() const { return visuals_; }

  // --- WorldPass ----------------------------------------------------------------------------
  bool has_world(const Viewport* viewport) const override;
  void prepare_world() override;
  bool draw_world(const PaintTarget& target, const Viewport* viewport) override;

  // Draws the world into a framebuffer of the GL context (an XR swapchain image, bottom row
  // first as GL has it) from an eye: its world transform and projection.
  bool draw_eye(unsigned framebuffer, int width, int height, const Transform3D& eye, const Projection& projection,
                uint32_t cull_mask, bool with_quads);

  // Totals of the frame drawn last (reset when the next frame starts drawing).
  const DrawStats3D& stats() const { return stats_; }
  void frame_begin() override;

  // Read-backs of GPU-written buffers (tests, QA): the five command words of the first
  // surface's indirect draw, and instance data (FLOATS_PER_INSTANCE floats per instance).
  Result<std::vector<uint32_t>> read_command_buffer(const InstancedMesh& instances);
  Result<std::vector<float>> read_instance_buffer(const InstancedMesh& instances, int first, int count);
  // The context's support, known once a GL painter is installed and a frame was drawn.
  bool compute_supported();
  int max_msaa_samples();

  // --- Registry (the nodes call these themselves) -------------------------------------------
  void add_visual(VisualInstance3D* v);
  void remove_visual(VisualInstance3D* v);
  void add_camera(Camera3D* c);
  void remove_camera(Camera3D* c);
  void camera_made_current(Camera3D* c);
  void add_light(DirectionalLight3D* l);
  void remove_light(DirectionalLight3D* l);

 private:
  GlWorldPainter* gl();
  bool draw_view(unsigned framebuffer, int width, int height, bool flip_y, const Transform3D& eye, const Projection& projection,
                 uint32_t cull_mask, bool transparent_bg, bool window);

  SceneTree* tree_;
  NamedParams<Material3DParam> globals_;
  int msaa_samples_ = 4;
  std::vector<std::shared_ptr<ComputePass>> compute_passes_;
  std::vector<VisualInstance3D*> visuals_;
  std::vector<Camera3D*> cameras_;
  std::vector<DirectionalLight3D*> lights_;
  std::unique_ptr<GlWorldPainter> gl_;
  const GlPainter* gl_for_ = nullptr;
  DrawStats3D stats_;
  std::vector<WorldDraw> draws_;  // reused every view
  bool stats_reset_pending_ = true;
};

}  // namespace eng
