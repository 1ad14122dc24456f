// The regional backgrounds of the stage 4-2 prototype: which panels show for a scroll, what each
// panel's shader is given, and (through the GL painter) that a panel paints the whole view.
#include "src/review/stage42_region_background.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <variant>

#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/ui/color_rect.hpp"
#include "review/review_step_bench.hpp"
#include "src/runtime/stage_background_regions.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using Background = Stage42RegionBackground;

float number(const eng::ShaderMaterial& m, const char* name) {
  const eng::ShaderParam* p = m.get_param(name);
  return p && std::holds_alternative<float>(*p) ? std::get<float>(*p) : -1.0f;
}

TEST(Stage42RegionBackground, PanelsShowWithin240PxOfTheirRegion) {
  struct Case {
    float scroll;
    float width;
    std::array<bool, 4> shown;  // K2 to K5
  };
  const Case cases[] = {
      {0, 480, {false, false, false, false}},
      {3120, 480, {false, false, false, false}},  // right edge at 3600
      {3121, 480, {true, false, false, false}},   // K2 begins to show
      {5500, 480, {true, false, false, false}},   // the middle of K2
      {7300, 480, {true, true, false, false}},    // across the K2/K3 border
      {7919, 480, {true, true, false, false}},    // left edge 239 px past the end of K2
      {7920, 480, {false, true, false, false}},
      {9400, 480, {false, true, false, false}},
      {13000, 480, {false, false, true, false}},
      {15100, 480, {false, false, true, true}},
      {18720, 480, {false, false, false, true}},  // K5 has no right-hand limit
      {30000, 480, {false, false, false, true}},
      {3000, 720, {true, false, false, false}},   // a wider view reaches further
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Background::shows(i, c.scroll, c.width), c.shown[i]) << "scroll " << c.scroll << " panel K" << i + 2;
    }
  }
}

TEST(Stage42RegionBackground, FourPanelsWithTheirRegionsSettings) {
  review_bench::StepBench<Background> b("region-bg");
  Background& bg = *b.scene;
  EXPECT_EQ(bg.layer, 2);
  ASSERT_EQ(bg.panels.size(), 4u);
  const float far_y[] = {0, 32, 0, 10};
  const float near_y[] = {45, 68, 24, 45};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const eng::ColorRect& panel = *bg.panels[static_cast<size_t>(i)];
    EXPECT_EQ(panel.name(), "K" + std::to_string(i + 2) + "_ThreeLayers");
    ASSERT_TRUE(panel.material);
    EXPECT_EQ(number(*panel.material, "region_start"), 3840.0f * static_cast<float>(i + 1));
    EXPECT_EQ(number(*panel.material, "far_y"), far_y[i]);
    EXPECT_EQ(number(*panel.material, "near_y"), near_y[i]);
    EXPECT_EQ(number(*panel.material, "glass_ceiling"), i == 1 ? 1.0f : 0.0f);
    for (const char* layer : {"sky_tex", "far_tex", "near_tex", "sky_size", "far_size", "near_size"}) {
      EXPECT_NE(panel.material->get_param(layer), nullptr) << layer;
    }
    EXPECT_FALSE(panel.visible) << "nothing shows at scroll 0";
    EXPECT_EQ(number(*panel.material, "camera_x"), 0.0f);
  }
  bg.update_scroll(9400);
  EXPECT_TRUE(bg.panels[1]->visible);
  EXPECT_FALSE(bg.panels[0]->visible);
  for (const eng::ColorRect* panel : bg.panels) EXPECT_EQ(number(*panel->material, "camera_x"), 9400.0f);
}

TEST(Stage42RegionBackground, SourceLevelFollowsTheWindow) {
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 1920), 0.0f);  // four times the view: the finest level
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 3840), 0.0f);
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 960), 1.0f);
  EXPECT_GT(StageBackgroundRegions::source_lod(480, 1500), 0.0f);
}

TEST(Stage42RegionBackground, APanelPaintsTheWholeView) {
  eng::testing::GlTestContext ctx{960, 540};
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  review_bench::StepBench<Background> b("region-bg-gl", ctx.tree.get());
  for (float scroll : {5500.0f, 9400.0f, 13000.0f, 17000.0f}) {
    b.scene->update_scroll(scroll);
    ctx.tree->step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int bare = 0, total = 0;
    for (int y = 0; y < shot->height(); y += 6) {
      for (int x = 0; x < shot->width(); x += 6) {
        ++total;
        if ((shot->get_pixel_rgba32(x, y) & 0xFFFFFF00u) == 0) ++bare;
      }
    }
    // Until the regional pictures are drawn, checkers stand in, half of them black.
    if (b.scene->missing_pictures().empty()) {
      EXPECT_LT(bare, total / 50) << "scroll " << scroll;
    }
    for (const eng::ColorRect* panel : b.scene->panels) EXPECT_FALSE(panel->material->shader->failed());
    const char* data = std::getenv("XDG_DATA_HOME");
    const auto dir = std::filesystem::path(data ? data : "/tmp") / "noralune" / "captures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(ctx.renderer().save_png((dir / ("stage42_region_bg_" + std::to_string(int(scroll)) + ".png")).string()));
  }
}

}  // namespace
}  // namespace noralune
