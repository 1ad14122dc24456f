// Stages 4-2, 4-3 and the world 6 stages seen through the GL painter: the start of every region, as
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
#include "src/runtime/stages/gumdrop_city.hpp"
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

// The GL painter on the offscreen driver with the packaged content.
class CaptureWorld {
 protected:
  void start() {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
    ctx.renderer().clear_color = CLEAR;
  }
  StageRuntime* open(const std::string& id) {
    auto made = std::make_unique<StageRuntime>();
    made->stage_id = id;
    return static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  }
  // Fewer than one sample in fifty shows the clear colour.
  ::testing::AssertionResult covered(const std::string& what) {
    auto shot = ctx.renderer().capture();
    if (!shot) return ::testing::AssertionFailure() << shot.error();
    int clear = 0, total = 0;
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x = 0; x < shot->width(); x += 4) {
        ++total;
        if (shot->get_pixel_rgba32(x, y) == CLEAR_RGBA) ++clear;
      }
    }
    if (clear >= total / 50) return ::testing::AssertionFailure() << what << ": the view is bare";
    eng::Status saved = ctx.renderer().save_png("user://captures/" + what + ".png");
    if (!saved) return ::testing::AssertionFailure() << saved.error();
    return ::testing::AssertionSuccess();
  }
  eng::testing::GlTestContext ctx{960, 540};
};

class StageRegionCapture : public testing::TestWithParam<Regions>, protected CaptureWorld {
 protected:
  void SetUp() override { start(); }
};

TEST_P(StageRegionCapture, EveryRegionStartShowsItsArt) {
  const Regions& r = GetParam();
  const std::string id = r.stage;
  StageRuntime* rt = open(id);
  ASSERT_TRUE(rt->initialized) << id;
  const int regions = static_cast<int>(rt->document.get("regions").as_array().size());
  ASSERT_LE(r.to, regions) << id;
  for (int k = r.from; k < r.to; ++k) {
    rt->warp_zone(k);
    for (int i = 0; i < 6; ++i) ctx.tree->step_frame();
    EXPECT_TRUE(covered(id + "_region" + std::to_string(k)));
  }
}

// Stage 4-2 at each region's puzzle, with the puzzle done, so its ropes, light and water show:
// saved as "4-2_<place>.png".
class CityPuzzleCapture : public testing::Test, protected CaptureWorld {
 protected:
  void SetUp() override { start(); }
};

TEST_F(CityPuzzleCapture, EachPuzzleShowsItsEffects) {
  StageRuntime* rt = open("4-2");
  ASSERT_TRUE(rt->initialized);
  auto* city = dynamic_cast<GumdropCity*>(rt->puzzle.get());
  ASSERT_NE(city, nullptr);
  city->scale_slot = 1;
  city->route = 1;
  city->mirror_states = {1, 1};
  city->tap = true;
  city->valve = 1;
  city->water_index = 1;
  city->charge("prism");
  city->charge("bridge");
  city->charge("bridge");
  rt->complete("shape");
  rt->complete("gear");
  struct Place {
    const char* name;
    float x;
  };
  const Place places[] = {{"market_scale", 1120}, {"market_key", 2400}, {"tram_switch", 4700}, {"tram_elevator", 6450},
                          {"arcade_mirrors", 8760}, {"arcade_moon", 10350}, {"garden_valve", 12700}, {"garden_bucket", 13720},
                          {"canal_bridge", 15800}, {"canal_sluice", 16600}, {"canal_crane", 17980}};
  for (const Place& p : places) {
    rt->player->position = {p.x, 224};
    rt->player->velocity = {};
    rt->start_camera_locked = false;
    rt->update_view(0);
    for (int i = 0; i < 40; ++i) ctx.tree->step_frame();
    EXPECT_TRUE(covered(std::string("4-2_") + p.name));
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
