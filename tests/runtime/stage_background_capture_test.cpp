// The fixture street seen through the GL painter with each kind of background: the city art of
// the base background, the regional panels (smooth and pixel-art) and the plain background, on
// the quay and on tiled ground. Each capture is saved under user://captures/ for a look and must
// show art, not the clear colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

using eng::Array;
using eng::Dictionary;
using eng::Variant;

constexpr const char* ART = "assets/art/layout/";
constexpr eng::Color CLEAR{0.0f, 0.0f, 1.0f, 1.0f};
// The same blue as CLEAR, packed with red in the highest byte and alpha in the lowest: 00 00 ff
// ff. The capture compares whole pixels with it, so the two constants have to change together.
constexpr uint32_t CLEAR_RGBA = 0x0000ffffu;

Dictionary layer(double speed, const std::string& art) { return Dictionary{{"speed", speed}, {"art", ART + art}}; }

// The two back layers name one picture each through "art", while the nearest one names three
// pictures through "panels" and so can't go through layer().
Dictionary city_art(const std::string& id, const std::string& set) {
  Array panels;
  for (int k = 0; k < 3; ++k) panels.push_back(ART + set + "/panel_" + std::to_string(k) + ".png");
  Dictionary near{{"speed", 0.6}, {"panels", panels}};
  return Dictionary{{"id", id}, {"renderer", "approved_city_1c"},
                    {"layers", Array{layer(0.05, set + "/sky.png"), layer(0.25, set + "/far.png"), near}}};
}

Dictionary city_layers(const std::string& id, const std::string& set, bool pixel_art) {
  Dictionary config{{"id", id}, {"renderer", "city_layers"},
                    {"layers", Array{layer(0.05, set + "/sky.png"), layer(0.25, set + "/far.png"), layer(0.6, set + "/near.png")}},
                    {"far_y", -20}, {"near_y", 60}, {"pixel_art", pixel_art}};
  // These two keys are given to the pixel-art set alone; the smooth set built from the same
  // pictures has neither.
  if (pixel_art) {
    config.set("soften", 0.3);
    config.set("color_tint", Array{1.0, 0.96, 0.92});
  }
  return config;
}

// One parameter of the suite. first and others are ids that have to match a set in the document's
// "background_sets", and name ends up both in the test's name and in the names of the saved
// pictures.
struct Kind {
  const char* name;
  const char* first;   // the first region's background set
  const char* others;  // every other region's
  bool quay;
  bool plain = false;  // nothing behind the street: the clear colour shows
};

class StageBackgroundCapture : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the body can use the context
    // without checking it again.
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
    ctx.renderer().clear_color = CLEAR;
  }

  // Three sets are built here and the fixture's own first set is kept behind them. The id "plain"
  // is none of the three, so the plain kind depends on that kept set.
  Dictionary document(const Kind& kind) {
    Dictionary doc = runtime_test::fixture("fx-small");
    doc.set("background_sets", Array{city_art("dusk", "dusk"), city_layers("day", "day", false),
                                     city_layers("day_pixel", "day", true), doc.get("background_sets").as_array()[0]});
    Array regions = doc.get("regions").as_array();
    // Nothing is written back into doc afterwards: the code counts on a copied Array or Dictionary
    // sharing its contents with the original. The same goes for the presentation below.
    for (size_t k = 0; k < regions.size(); ++k) regions[k].as_dictionary().set("background", k == 0 ? kind.first : kind.others);
    Dictionary presentation = doc.get("presentation").as_dictionary();
    presentation.set("assets", Dictionary{{"bubble", "assets/art/bubble.png"},
                                          {"chest_open", std::string(ART) + "chest_open.png"},
                                          {"checkpoint_effect", std::string(ART) + "checkpoint_effect.png"}});
    if (kind.quay) {
      Array pieces;
      for (int n = 0; n < 4; ++n) pieces.push_back(ART + std::string("quay_") + std::to_string(n) + ".png");
      doc.get("terrain").as_dictionary().set("material", Dictionary{{"renderer", "quay"}, {"pieces", pieces}});
    }
    return doc;
  }

  // Saves the view at the heroine's x and checks that the art covers it.
  void capture(StageRuntime& rt, float x, const std::string& name, bool bare_allowed) {
    // The order matters: the view is updated for the new position, the regional background is
    // refreshed for that view, and only then does a frame draw what the capture reads.
    rt.player->position = {x, 200};
    rt.update_view(0);
    rt.refresh_regional_background();
    ctx.tree->step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int clear = 0, total = 0;
    // Every fourth pixel in both directions is enough for a share. A 960 by 540 picture gives 240
    // x 135 = 32400 samples, so the check below fails from 3240 clear ones on.
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x0 = 0; x0 < shot->width(); x0 += 4) {
        ++total;
        if (shot->get_pixel_rgba32(x0, y) == CLEAR_RGBA) ++clear;
      }
    }
    if (!bare_allowed) {
      EXPECT_LT(clear, total / 10) << name << ": the background leaves the view bare";
    }
    // A failed EXPECT above doesn't end the function, so a picture that is too bare is still saved
    // and can be looked at.
    eng::Status saved = ctx.renderer().save_png("user://captures/" + name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }

  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(StageBackgroundCapture, TheStreetInFrontOfItsBackground) {
  const Kind& kind = GetParam();
  runtime_test::RuntimeWorld docs(std::string("capture-") + kind.name);  // only for its document file
  std::unique_ptr<StageRuntime> made = docs.make(document(kind));
  // The tree takes the stage over here; the plain pointer is for use only while the tree keeps it.
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized);
  // Without her physics step the heroine stays where capture() puts her, instead of falling or
  // walking during the frame that is drawn.
  rt->player->set_physics_process(false);
  rt->start_camera_locked = false;
  for (int i = 0; i < 3; ++i) ctx.tree->step_frame();
  capture(*rt, 300, std::string("layout_") + kind.name + "_start", kind.plain);
  capture(*rt, 980, std::string("layout_") + kind.name + "_street", kind.plain);
  // The loop runs over a copy of the targets, so it stays valid even if opening a chest changes
  // the stage's own list.
  for (const InteractionTarget& target : std::vector<InteractionTarget>(rt->targets)) {
    if (target.kind == "chest") rt->open_chest(target);
  }
  // By now the chests have been opened, so this view can also show the "chest_open" picture that
  // document() names.
  capture(*rt, 1500, std::string("layout_") + kind.name + "_further", kind.plain);
}

// Only "city_art_then_regions" gives the first region another set than the rest, which puts both
// renderers into one street. The kinds without the quay keep the ground of the fixture. Names
// become part of test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, StageBackgroundCapture,
                         testing::Values(Kind{"city_art", "dusk", "dusk", true}, Kind{"regions", "day", "day", true},
                                         Kind{"pixel_regions", "day_pixel", "day_pixel", false},
                                         Kind{"city_art_then_regions", "dusk", "day", true},
                                         Kind{"plain", "plain", "plain", false, true}),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace noralune
