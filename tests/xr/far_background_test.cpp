// The far background layer of performance mode 3: made only with XR, shown behind the board
// while a stage plays only when the headset composes it natively, the board then keeping its
// near planes alone, and fed the backdrop's frames by the mirror's sync.
#include "src/xr/far_background.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/texture.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/ui/color_rect.hpp"
#include "support/gl_test_context.hpp"
#include "src/app/app_controller.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/live_mirror.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

TEST(FarBackground, IsMadeInModeThreeWithXrAndShownWhereTheHeadsetComposesIt) {
  const struct {
    bool xr;
    bool native;
    const char* mode;
    bool made;
  } cases[] = {
      {false, false, "--qa-perf-mode=3", false},
      {true, false, "--qa-perf-mode=3", true},
      {true, true, "--qa-perf-mode=3", true},
      {true, true, "--qa-perf-mode=2", false},
  };
  for (const auto& c : cases) {
    LiveBench bench({c.mode, "--qa-level=1"}, c.xr);
    bench.presentations = false;  // the generic mirror's backdrop sync runs
    if (bench.headset) bench.headset->native = c.native;
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(20);
    const eng::MeshInstance3D* parallax = bench.host->mirror->background_nodes.front();
    // The baked planes: 48 columns of four corners each, three planes or the two near ones.
    const size_t corners = parallax->mesh->surfaces.front().vertices.size();
    const std::string log = ::testing::internal::GetCapturedStdout();
    const std::string what = std::string(c.mode) + (c.xr ? " xr" : "") + (c.native ? " native" : "");
    FarBackground* far = bench.host->far_background.get();
    ASSERT_EQ(far != nullptr, c.made) << what;
    if (!far) continue;
    ASSERT_TRUE(bench.host->playing) << what;
    EXPECT_NE(log.find(std::string("[V4_FAR] native=") + (c.native ? "true" : "false") + " buffer=960x540 opaque=true"), std::string::npos)
        << what;
    EXPECT_EQ(far->quad->visible, c.native) << what;
    EXPECT_EQ(corners, (c.native ? 2u : 3u) * 48 * 4) << what;
    EXPECT_EQ(far->view->size(), (eng::Vec2{960, 540}));
    EXPECT_EQ(far->quad->sort_order, -1);
    EXPECT_FALSE(far->quad->alpha_blend);
    if (!c.native) continue;
    const eng::ShaderParam* from = far->material->get_param("from_frame");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(std::get<float>(*from), static_cast<float>(bench.host->mirror->from_frame));
    // Behind the board's plane, at the height of its centre, facing as the board does.
    const eng::Transform3D board = bench.host->board->get_global_transform();
    const eng::Vec3 local = board.xform_inv(far->quad->get_global_transform().origin);
    EXPECT_NEAR(local.y, LiveMain::BOARD_HEIGHT / 2, 1e-4f);
    EXPECT_NEAR(local.z, -100 * LiveMain::SOURCE_PIXEL, 1e-4f);
    bench.host->app->pause();
    bench.frames(2);
    EXPECT_FALSE(far->quad->visible) << "only while a stage plays";
  }
}

// The shader on a real GL context: two frames stacked in a small atlas, red above blue, the left
// half of each transparent; the open sky fills what the frames leave open.
TEST(FarBackground, TheShaderCrossFadesTheFramesAndFillsTheOpenSky) {
  eng::testing::GlTestContext ctx(96, 54);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  const char* content = std::getenv("NORALUNE_CONTENT");
  auto shader = eng::Shader::load(ctx.tree->os().files(), std::string(content ? content : "content") + "/v2/shaders/far_background.glsl");
  ASSERT_TRUE(shader) << shader.error();
  eng::Image atlas(2, 2, eng::Color(0, 0, 0, 0));
  atlas.set_pixel(1, 0, eng::Color(1, 0, 0, 1));
  atlas.set_pixel(1, 1, eng::Color(0, 0, 1, 1));
  auto material = std::make_shared<eng::ShaderMaterial>(*shader);
  material->set_param("frames", std::make_shared<eng::Texture>(std::move(atlas)));
  material->set_param("frame_count", 2.0f);
  material->set_param("phase", eng::Vec2{});
  auto* sky = ctx.tree->root()->create_child<eng::ColorRect>("FarSky");
  sky->set_position({0, 0});
  sky->set_size({480, 270});
  sky->material = material;
  const struct {
    float from, to, blend;
    uint32_t left, right;  // RGB at the left and the right half
  } cases[] = {
      {0, 1, 0.0f, 0xC7E6FA, 0xFF0000},
      {0, 1, 1.0f, 0xC7E6FA, 0x0000FF},
      {-1, 1, 0.0f, 0xC7E6FA, 0x0000FF},
      {-1, -1, 0.0f, 0xC7E6FA, 0xC7E6FA},
  };
  for (const auto& c : cases) {
    material->set_param("from_frame", c.from);
    material->set_param("to_frame", c.to);
    material->set_param("blend", c.blend);
    sky->queue_redraw();
    ctx.tree->step_frame();
    auto img = ctx.renderer().capture();
    ASSERT_TRUE(img) << img.error();
    for (auto [x, want] : {std::pair{20, c.left}, {76, c.right}}) {
      const uint32_t got = img->get_pixel_rgba32(x, 27) >> 8;
      auto channel = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
      for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(got, shift), channel(want, shift), 3) << c.from << " " << c.to << " " << c.blend << " x " << x;
    }
  }
}

}  // namespace
}  // namespace noralune
