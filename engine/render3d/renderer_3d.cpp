/*
 * Draws the 3D world for the Renderer. Visuals, cameras and lights register here as plain
 * pointers, and each view picks its camera, drops what is hidden or outside the frustum, and hands
 * a list of surfaces to the GL world painter. frame_begin() just raises a flag; the first view
 * drawn after it, or a direct prepare_world(), clears the statistics and runs the compute passes,
 * so later views of that frame share both. Everything that touches GL goes through gl(), which
 * gives null when the current painter isn't a GL one.
 */
#include "engine/render3d/renderer_3d.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/paint_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/directional_light_3d.hpp"
#include "engine/render3d/gl_world_painter.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"

namespace eng {

namespace {

// What draws where nothing else was given.
const Material3D& default_material() {
  // Static, so the plain pointer kept in a WorldDraw stays valid.
  static const Material3D m;
  return m;
}

}  // namespace

Renderer3D::Renderer3D(SceneTree& tree) : tree_(&tree) { tree.service<Renderer>().set_world_pass(this); }

Renderer3D::~Renderer3D() {
  // The lookup can give null, and then there is nothing left to unregister from.
  if (Renderer* r = tree_->find_service<Renderer>()) r->set_world_pass(nullptr);
}

// Looks the painter up anew on each call, because it can be replaced. A pointer returned earlier
// dies when the world painter is rebuilt or dropped, so fetch it again and don't store it.
GlWorldPainter* Renderer3D::gl() {
  Renderer* r = tree_->find_service<Renderer>();
  auto* painter = r ? dynamic_cast<GlPainter*>(&r->painter()) : nullptr;
  if (!painter) {
    gl_.reset();
    gl_for_ = nullptr;
    return nullptr;
  }
  if (!gl_ || gl_for_ != painter || gl_->painter() != painter) {
    gl_ = std::make_unique<GlWorldPainter>(*painter);
    gl_for_ = painter;
  }
  return gl_.get();
}

bool Renderer3D::compute_supported() {
  GlWorldPainter* g = gl();
  return g && g->compute_supported();
}

int Renderer3D::max_msaa_samples() {
  GlWorldPainter* g = gl();
  return g ? g->max_samples() : 1;
}

int Renderer3D::effective_msaa_samples() {
  GlWorldPainter* g = gl();
  // Asking for 8 samples where the painter allows 4 gives 4; without a GL painter the requested
  // number is returned as it is.
  return g ? std::min(msaa_samples_, g->max_samples()) : msaa_samples_;
}

void Renderer3D::frame_begin() { stats_reset_pending_ = true; }

void Renderer3D::add_compute_pass(std::shared_ptr<ComputePass> pass) {
  // Null and repeated passes are ignored. Passes run in the order they were added.
  if (pass && std::find(compute_passes_.begin(), compute_passes_.end(), pass) == compute_passes_.end()) compute_passes_.push_back(std::move(pass));
}

void Renderer3D::remove_compute_pass(const ComputePass* pass) {
  std::erase_if(compute_passes_, [pass](const auto& p) { return p.get() == pass; });
}

// The viewport's camera marked current wins, else the first one registered for it. A null viewport
// stands for the window.
Camera3D* Renderer3D::current_camera(const Viewport* viewport) const {
  Camera3D* fallback = nullptr;
  for (Camera3D* c : cameras_) {
    if (c->owner_viewport() != viewport) continue;
    if (c->is_current()) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

// Gives the first visible light in order of registration; further ones have no effect. The choice
// does not depend on the viewport.
DirectionalLight3D* Renderer3D::light() const {
  for (DirectionalLight3D* l : lights_) {
    if (l->is_visible_in_tree()) return l;
  }
  return nullptr;
}

bool Renderer3D::has_world(const Viewport* viewport) const {
  if (viewport && !viewport->use_3d) return false;
  return current_camera(viewport) != nullptr;
}

void Renderer3D::prepare_world() {
  // The drawing functions come here only while the flag is up. Calling this directly a second time
  // in a frame runs the passes again but keeps the statistics.
  if (stats_reset_pending_) {
    stats_ = {};
    stats_reset_pending_ = false;
  }
  GlWorldPainter* g = gl();
  // The callbacks must not add or remove passes, since this loop is walking the list.
  for (const auto& pass : compute_passes_) {
    if (!pass->enabled) continue;
    // A before_run that returns false skips this pass for now: no dispatch, no count, no
    // after_run.
    if (pass->before_run && !pass->before_run(*pass)) continue;
    // Without a GL painter just the dispatch is left out; frames_run and after_run go on.
    if (g) g->run_compute(*pass, stats_);
    ++pass->frames_run;
    if (pass->after_run) pass->after_run(*pass);
  }
}

bool Renderer3D::draw_world(const PaintTarget& target, const Viewport* viewport) {
  if (!has_world(viewport)) return false;
  if (stats_reset_pending_) prepare_world();
  GlWorldPainter* g = gl();
  if (!g) return false;
  Camera3D* camera = current_camera(viewport);
  // A target of zero height gets an aspect of 1 instead of a division by zero.
  const float aspect = target.height > 0 ? static_cast<float>(target.width) / target.height : 1.0f;
  // A viewport decides by its own setting, the window by the alpha of the environment's
  // background.
  const bool transparent = viewport ? viewport->transparent_bg : environment.background.a < 1.0f;
  const unsigned framebuffer = const_cast<GlPainter*>(g->painter())->target_framebuffer(target);
  return draw_view(framebuffer, target.width, target.height, target.texture != nullptr, camera->get_global_transform(),
                   camera->projection_matrix(aspect), camera->cull_mask, transparent, viewport == nullptr);
}

// Draws with the eye and projection given by the caller. The window's camera must exist, but its
// own transform and cull mask are not used here.
bool Renderer3D::draw_eye(unsigned framebuffer, int width, int height, const Transform3D& eye, const Projection& projection,
                          uint32_t cull_mask, bool with_quads) {
  if (stats_reset_pending_) prepare_world();
  Camera3D* camera = current_camera(nullptr);
  if (!camera) return false;
  return draw_view(framebuffer, width, height, false, eye, projection, cull_mask, environment.background.a < 1.0f, with_quads);
}

bool Renderer3D::draw_view(unsigned framebuffer, int width, int height, bool flip_y, const Transform3D& eye, const Projection& projection,
                           uint32_t cull_mask, bool transparent_bg, bool window) {
  // The inverse of the eye's transform takes world points to eye space and the projection takes
  // them on to clip space, so the frustum's planes can be tested against world boxes.
  const Frustum frustum = Frustum::from_matrix(projection * Projection::from_transform(eye.affine_inverse()));
  // The list is a member so that its memory is reused between views. The next view overwrites it,
  // so the painter may use it during draw() alone.
  std::vector<WorldDraw>& draws = draws_;
  draws.clear();
  for (VisualInstance3D* v : visuals_) {
    // One shared bit is enough: layers 2 (binary 10) show under mask 3 (binary 11) but not under
    // mask 1.
    if (!(v->layers & cull_mask) || !v->is_visible_in_tree()) continue;
    const Mesh* mesh = nullptr;
    const InstancedMesh* instances = nullptr;
    if (auto* mi = dynamic_cast<MeshInstance3D*>(v)) {
      mesh = mi->mesh.get();
    } else if (auto* ii = dynamic_cast<InstancedMeshInstance3D*>(v)) {
      instances = ii->instances.get();
      mesh = instances ? instances->mesh().get() : nullptr;
      // With use_indirect a drawn_count() of zero doesn't rule the mesh out, so it stays in.
      if (instances && instances->drawn_count() == 0 && !instances->options().use_indirect) continue;
    }
    if (!mesh || mesh->surfaces.empty()) continue;
    const Transform3D model = v->get_global_transform();
    // An instanced mesh is tested as one box, so it is kept or culled as a whole.
    const Aabb box = v->get_aabb().transformed(model);
    if (!frustum.intersects_aabb(box)) {
      ++stats_.culled_objects;
      continue;
    }
    ++stats_.objects;
    // Measured to the middle of the box, so the surfaces of one object share one distance.
    const float distance = (box.center() - eye.origin).length();
    for (size_t s = 0; s < mesh->surfaces.size(); ++s) {
      const MeshSurface& surf = mesh->surfaces[s];
      if (surf.indices.empty()) continue;
      WorldDraw& d = draws.emplace_back();
      d.mesh = mesh;
      d.instances = instances;
      d.surface = static_cast<int>(s);
      // The node's override comes first, then the surface's own material, then the default.
      d.material = v->material_override ? v->material_override.get() : surf.material ? surf.material.get() : &default_material();
      d.model = model;
      d.distance = distance;
      d.cast_shadow = v->cast_shadow;
    }
  }
  GlWorldPainter* g = gl();
  if (!g) return false;
  WorldFrame f;
  f.framebuffer = framebuffer;
  f.width = width;
  f.height = height;
  f.flip_y = flip_y;
  f.eye = eye;
  f.projection = projection;
  // Keeps the background's colour and sets its alpha to 0.
  f.background = transparent_bg ? Color(environment.background.r, environment.background.g, environment.background.b, 0) : environment.background;
  // Backdrop and composition quads belong to the window; other views keep the WorldFrame defaults.
  if (window) {
    f.backdrop_color = backdrop_color;
    f.backdrop_image = backdrop_image;
    f.quads = &composition_quads;
  }
  f.environment = environment;
  if (DirectionalLight3D* l = light()) {
    f.light = {l->direction(), l->color, l->energy, l->shadow_enabled, l->shadow_max_distance};
  }
  f.globals = &globals_;
  f.draws = &draws;
  f.samples = msaa_samples_;
  f.shadow_map_size = shadow_map_size;
  // Wraps every hour, before the conversion to float, so that the seconds keep steps finer than a
  // millisecond: 3601500 ms becomes 1.5. Shader time therefore jumps back to 0 once an hour.
  f.time = static_cast<float>(static_cast<double>(tree_->os().ticks_msec() % 3600000) / 1000.0);
  g->draw(f, stats_);
  return true;
}

Result<std::vector<uint32_t>> Renderer3D::read_command_buffer(const InstancedMesh& instances) {
  GlWorldPainter* g = gl();
  // An error, not an empty list, so the caller can tell a missing painter from an empty buffer.
  if (!g) return make_error("no GL painter to read from");
  return g->read_command_buffer(instances);
}

Result<std::vector<float>> Renderer3D::read_instance_buffer(const InstancedMesh& instances, int first, int count) {
  GlWorldPainter* g = gl();
  if (!g) return make_error("no GL painter to read from");
  return g->read_instance_buffer(instances, first, count);
}

// The lists don't own these objects: each must be removed before it is destroyed. Order matters
// for cameras and lights, where the first fitting one is taken.
void Renderer3D::add_visual(VisualInstance3D* v) { visuals_.push_back(v); }
void Renderer3D::remove_visual(VisualInstance3D* v) { std::erase(visuals_, v); }
void Renderer3D::add_camera(Camera3D* c) { cameras_.push_back(c); }
void Renderer3D::remove_camera(Camera3D* c) { std::erase(cameras_, c); }
void Renderer3D::add_light(DirectionalLight3D* l) { lights_.push_back(l); }
void Renderer3D::remove_light(DirectionalLight3D* l) { std::erase(lights_, l); }

// Clears the flag on the other cameras of the same viewport, so one at most stays current there.
// It does not set the flag on c itself.
void Renderer3D::camera_made_current(Camera3D* c) {
  for (Camera3D* other : cameras_) {
    if (other != c && other->owner_viewport() == c->owner_viewport()) other->current_ = false;
  }
}

}  // namespace eng
