/*
 * Runs a compute shader that writes instances and their count on the GPU, then checks that the
 * indirect draw shows that many quads. Each round resets the count, fills the buffers, draws a
 * frame and only then reads back the command, the picture and the first instance. A second test
 * checks that a shader that cannot compile is logged once and dispatches nothing.
 */
#include "engine/render3d/compute_pass.hpp"

#include <gtest/gtest.h>

#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "tests/engine/render3d/scene_3d_fixture.hpp"

namespace eng {
namespace {

using testing::rgba_at;
using testing::Scene3D;

// Resets the count on the reset dispatch (item 5 is -1); otherwise every cell of a 16 x 8 grid
// whose index is below the wanted count (item 0) appends one instance standing on that cell.
constexpr const char* FILL = R"(
layout(local_size_x = 16, local_size_y = 8) in;
layout(std430, binding = 2) buffer Instances { vec4 data[]; };
layout(std430, binding = 3) buffer Command { uint index_count; uint instance_count; uint first_index; int base_vertex; uint reserved; };
void main() {
  if (PARAMS[1].y < 0.0) {
    instance_count = 0u;
    return;
  }
  uint cell = gl_LocalInvocationID.y * 16u + gl_LocalInvocationID.x;
  if (float(cell) >= PARAMS[0].x) return;
  uint i = atomicAdd(instance_count, 1u);
  float x = -0.9375 + 0.125 * float(gl_LocalInvocationID.x);
  float y = 0.4375 - 0.125 * float(gl_LocalInvocationID.y);
  data[i * 5u + 0u] = vec4(1.0, 0.0, 0.0, x);
  data[i * 5u + 1u] = vec4(0.0, 1.0, 0.0, y);
  data[i * 5u + 2u] = vec4(0.0, 0.0, 1.0, 0.0);
  data[i * 5u + 3u] = vec4(1.0, 1.0, 1.0, 1.0);
  data[i * 5u + 4u] = vec4(0.0);
}
)";

// Samples the centre pixel of each 8 pixel cell, (4, 4) for the first and (124, 60) for the last.
// A quad of 0.1 m covers 6.4 of the 8 pixels, so the centre is hit while neighbouring quads stay
// apart.
int lit_cells(const Image& img) {
  int n = 0;
  for (int cy = 0; cy < 8; ++cy) {
    for (int cx = 0; cx < 16; ++cx) n += rgba_at(img, cx * 8 + 4, cy * 8 + 4).r > 128;
  }
  return n;
}

TEST(ComputePass, FillsAnInstanceBufferAndTheIndirectDrawDrawsWhatItCounted) {
  Scene3D s(128, 64);  // 2 m x 1 m: a grid cell of 0.125 m is 8 pixels
  if (!s.ok()) GTEST_FAIL() << s.ctx.error;
  if (!s.world().compute_supported()) GTEST_SKIP() << "no compute on this context";
  // The capacity equals the 16 x 8 cells, so the shader's appends after a reset cannot run past
  // the buffer.
  auto instances = std::make_shared<InstancedMesh>(make_quad_mesh({0.1f, 0.1f}), 128, InstancedMesh::Options{.use_indirect = true});
  instances->set_visible_instance_count(128);  // the CPU would draw them all; the GPU's count decides
  auto* node = s.root()->create_child<InstancedMeshInstance3D>("Grid", instances);
  auto m = std::make_shared<Material3D>();
  m->shading = Material3D::Shading::Unshaded;
  node->material_override = m;
  // The transforms are written on the GPU and never set here, so the node gets bounds that span
  // the whole grid.
  node->custom_aabb = Aabb{{-1, -0.5f, -0.1f}, {2, 1, 0.2f}};

  auto pass = std::make_shared<ComputePass>("fill", FILL);
  pass->bind_instance_buffer(2, instances);
  pass->bind_command_buffer(3, instances);
  for (int wanted : {37, 100}) {
    ComputePass::Dispatch reset{1, 1, 1, {}};
    // Four floats make one vec4, so item 5 is PARAMS[1].y in the shader. The fill dispatch leaves
    // it at zero and so gets past the reset branch.
    reset.params[5] = -1.0f;
    ComputePass::Dispatch fill{1, 1, 1, {}};
    fill.params[0] = static_cast<float>(wanted);
    // The reset has to come first; after the fill it would set the count back to zero.
    pass->dispatches = {reset, fill};
    s.world().add_compute_pass(pass);
    const Image img = s.draw("compute_grid_" + std::to_string(wanted) + ".png");
    auto command = s.world().read_command_buffer(*instances);
    ASSERT_TRUE(command) << command.error();
    EXPECT_EQ((*command)[0], 6u) << "the quad's index count";
    EXPECT_EQ((*command)[1], static_cast<uint32_t>(wanted)) << "the count the pass wrote";
    EXPECT_EQ(lit_cells(img), wanted) << "what the indirect draw drew";
    auto first = s.world().read_instance_buffer(*instances, 0, 1);
    ASSERT_TRUE(first) << first.error();
    // Float 15 is the w of the fourth vec4. Which cell lands in slot 0 depends on the order of the
    // atomic adds, but every instance has the same alpha.
    EXPECT_FLOAT_EQ((*first)[15], 1.0f) << "instance colour alpha";
  }
  // These are the reset and the fill of the last frame; a total over both rounds would be four.
  EXPECT_EQ(s.world().stats().compute_dispatches, 2);
}

TEST(ComputePass, ABrokenProgramIsLoggedAndSkipped) {
  Scene3D s(16, 16);
  if (!s.ok()) GTEST_FAIL() << s.ctx.error;
  if (!s.world().compute_supported()) GTEST_SKIP() << "no compute on this context";
  auto pass = std::make_shared<ComputePass>("broken_pass", "layout(local_size_x = 1) in; void main() { nonsense; }");
  pass->dispatches = {{1, 1, 1, {}}};
  s.world().add_compute_pass(pass);
  ::testing::internal::CaptureStderr();
  s.draw("compute_broken.png");
  s.draw("compute_broken.png");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broken_pass"), std::string::npos) << log;
  // The first and last match are the same place only if the name occurs once, although two frames
  // were drawn.
  EXPECT_EQ(log.find("broken_pass"), log.rfind("broken_pass")) << "logged once";
  EXPECT_EQ(s.world().stats().compute_dispatches, 0);
}

}  // namespace
}  // namespace eng
