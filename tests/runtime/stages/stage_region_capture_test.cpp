// Stage 4-3 and the world 6 stages seen through the GL painter: the start of every region, as
// the heroine arrives at its lamp, saved under user://captures/ as "<stage>_region<k>.png" for a
// look. Each capture must show art everywhere, not the clear colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "support/gl_test_context.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

constexpr eng::Color CLEAR{0.0f, 0.0f, 1.0f, 1.0f};
constexpr uint32_t CLEAR_RGBA = 0x0000ffffu;

// A stage and the regions to capture, [from, to): a long stage is seen in two runs, each with
// fewer pictures held by the GL driver at once.
struct Regions {
  const char* stage;
  int from;
  int to;
};

class StageRegionCapture : public testing::TestWithParam<Regions> {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    eng::OsConfig c;
    c.features = {"pc", "no_override"};
    c.args = {"--qa"};
    c.content_root = runtime_test::content().string();
    const char* data = std::getenv("XDG_DATA_HOME");
    c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
    ctx.tree->set_service(std::make_shared<eng::Os>(c));
    register_game_scenes(ctx.tree->scenes());
    install_singletons(*ctx.tree);
    ctx.renderer().clear_color = CLEAR;
  }
  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(StageRegionCapture, EveryRegionStartShowsItsArt) {
  const Regions& r = GetParam();
  const std::string id = r.stage;
  auto made = std::make_unique<StageRuntime>();
  made->stage_id = id;
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized) << id;
  const int regions = static_cast<int>(rt->document.get("regions").as_array().size());
  ASSERT_LE(r.to, regions) << id;
  for (int k = r.from; k < r.to; ++k) {
    rt->warp_zone(k);
    for (int i = 0; i < 6; ++i) ctx.tree->step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int clear = 0, total = 0;
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x = 0; x < shot->width(); x += 4) {
        ++total;
        if (shot->get_pixel_rgba32(x, y) == CLEAR_RGBA) ++clear;
      }
    }
    EXPECT_LT(clear, total / 50) << id << " region " << k << ": the view is bare";
    eng::Status saved = ctx.renderer().save_png("user://captures/" + id + "_region" + std::to_string(k) + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRegionCapture,
                         testing::Values(Regions{"4-2", 0, 5}, Regions{"4-3", 0, 5}, Regions{"4-3", 5, 10}, Regions{"6-1", 0, 7},
                                         Regions{"6-2", 0, 7}, Regions{"6-3", 0, 7}),
                         [](const testing::TestParamInfo<Regions>& info) {
                           std::string name = info.param.stage;
                           name[1] = '_';
                           return "stage_" + name + "_from_" + std::to_string(info.param.from);
                         });

}  // namespace
}  // namespace noralune
