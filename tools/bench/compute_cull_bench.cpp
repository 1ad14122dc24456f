// The diorama's worst case on the software GL: 129,600 prisms (one per pixel of a 480x270
// picture) culled by a compute pass into an instance buffer and drawn by one indirect draw.
// The pass keeps the prisms whose pixel is opaque (three in four here) and inside a moving
// window, so the kept count changes every frame as it does in play.
//
//   BM_ComputeCullFrameCpu   what the CPU spends per frame: the pass's dispatches, the indirect
//                            draw and the view's submission, without waiting for the driver
//   BM_ComputeCullFrameGpu   the same, waiting for Mesa's software rasteriser to finish too
// Counters: kept (instances the GPU wrote, read back after the run), draw_calls and
// compute_dispatches per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace {

constexpr int COLUMNS = 480;
constexpr int ROWS = 270;
constexpr int PRISMS = COLUMNS * ROWS;  // 129,600
constexpr float CELL = 0.7f / 480.0f;

// Dispatch 0 (item 5 is -1) resets the count; dispatch 1 appends one prism per opaque pixel
// whose column lies in [PARAMS[0].x, PARAMS[0].y).
constexpr const char* CULL = R"(
layout(local_size_x = 16, local_size_y = 16) in;
layout(binding = 0) uniform highp sampler2D MASK;
layout(std430, binding = 2) buffer Instances { vec4 data[]; };
layout(std430, binding = 3) buffer Command { uint index_count; uint instance_count; uint first_index; int base_vertex; uint reserved; };
void main() {
  if (PARAMS[1].y < 0.0) {
    instance_count = 0u;
    return;
  }
  ivec2 p = ivec2(gl_GlobalInvocationID.xy);
  if (p.x >= 480 || p.y >= 270) return;
  if (float(p.x) < PARAMS[0].x || float(p.x) >= PARAMS[0].y) return;
  vec4 c = texelFetch(MASK, p, 0);
  if (c.a < 0.5) return;
  uint i = atomicAdd(instance_count, 1u);
  const float cell = 0.7 / 480.0;
  data[i * 5u + 0u] = vec4(cell, 0.0, 0.0, (float(p.x) - 240.0) * cell);
  data[i * 5u + 1u] = vec4(0.0, cell, 0.0, (270.0 - float(p.y)) * cell);
  data[i * 5u + 2u] = vec4(0.0, 0.0, cell, 0.0);
  data[i * 5u + 3u] = vec4(c.rgb, 1.0);
  data[i * 5u + 4u] = vec4(0.0);
}
)";

struct Diorama {
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<eng::DisplayWindow> window;
  std::unique_ptr<eng::SceneTree> tree;
  eng::GlPainter* gl = nullptr;
  eng::Viewport* view = nullptr;
  std::shared_ptr<eng::InstancedMesh> prisms;
  std::shared_ptr<eng::ComputePass> pass;
  std::string error;
  int frame_index = 0;

  Diorama() {
    auto p = eng::Platform::start({.headless = true, .offscreen_video = true});
    if (!p) { error = p.error(); return; }
    platform = std::move(p).value();
    auto w = eng::DisplayWindow::open({.width = 64, .height = 64, .vsync = false, .offscreen = true});
    if (!w) { error = w.error(); return; }
    window = std::move(w).value();
    tree = std::make_unique<eng::SceneTree>();
    tree->service<eng::Display>().attach_window(window.get());
    auto painter = eng::GlPainter::create();
    if (!painter) { error = painter.error(); return; }
    gl = painter->get();
    tree->service<eng::Renderer>().set_painter(std::move(painter).value());
    build();
  }
  ~Diorama() { tree.reset(); }

  void build() {
    eng::Image mask(COLUMNS, ROWS, eng::Color(0.4f, 0.7f, 0.3f, 1));
    for (int y = 0; y < ROWS; ++y) {
      for (int x = 0; x < COLUMNS; x += 4) mask.set_pixel(x, y, eng::Color(0, 0, 0, 0));
    }
    auto mask_texture = std::make_shared<eng::Texture>(std::move(mask));

    view = tree->root()->create_child<eng::Viewport>("Board", 960, 540);
    view->use_3d = true;
    auto* camera = view->create_child<eng::Camera3D>();
    camera->fov = 40;
    camera->transform = eng::Transform3D::looking_at({0, 0.25f, 0.9f}, {0, 0.2f, 0});
    camera->make_current();

    prisms = std::make_shared<eng::InstancedMesh>(eng::make_box_mesh({1, 1, 1}), PRISMS,
                                                  eng::InstancedMesh::Options{.use_colors = true, .use_indirect = true});
    auto* node = tree->root()->create_child<eng::InstancedMeshInstance3D>("Prisms", prisms);
    node->custom_aabb = eng::Aabb{{-0.36f, 0, -0.01f}, {0.72f, 0.4f, 0.02f}};
    auto material = std::make_shared<eng::Material3D>();
    material->shading = eng::Material3D::Shading::Unshaded;
    node->material_override = material;

    pass = std::make_shared<eng::ComputePass>("prism_cull", CULL);
    pass->bind_texture(0, mask_texture);
    pass->bind_instance_buffer(2, prisms);
    pass->bind_command_buffer(3, prisms);
    tree->service<eng::Renderer3D>().add_compute_pass(pass);
  }

  void frame() {
    // The kept window slides by one column a frame: between 90% and 100% of the columns.
    const float from = static_cast<float>(frame_index++ % 48);
    if (pass->dispatches.empty()) {
      eng::ComputePass::Dispatch reset{1, 1, 1, {}};
      reset.params[5] = -1.0f;
      pass->dispatches = {reset, {(COLUMNS + 15) / 16, (ROWS + 15) / 16, 1, {}}};
    }
    pass->dispatches[1].params[0] = from;
    pass->dispatches[1].params[1] = from + 432.0f;
    tree->step_frame();
  }
};

void run(benchmark::State& state, bool finish) {
  Diorama d;
  if (!d.error.empty()) {
    state.SkipWithError(d.error.c_str());
    return;
  }
  eng::Renderer3D& world = d.tree->service<eng::Renderer3D>();
  d.frame();  // programs compiled and buffers made once, as in play
  if (!world.compute_supported()) {
    state.SkipWithError("no compute on this context");
    return;
  }
  d.gl->finish();
  for (auto _ : state) {
    d.frame();
    if (finish) d.gl->finish();
  }
  auto command = world.read_command_buffer(*d.prisms);
  state.counters["kept"] = command ? static_cast<double>((*command)[1]) : -1.0;
  state.counters["draw_calls"] = world.stats().draw_calls;
  state.counters["compute_dispatches"] = world.stats().compute_dispatches;
}

void BM_ComputeCullFrameCpu(benchmark::State& state) { run(state, false); }
void BM_ComputeCullFrameGpu(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_ComputeCullFrameCpu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeCullFrameGpu)->Unit(benchmark::kMillisecond);

}  // namespace
