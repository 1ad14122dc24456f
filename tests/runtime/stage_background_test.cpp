// The layout stage's backgrounds: the base layers, the regional panels taking over from each
// other as the camera scrolls, the mipmap level they sample at, and the view scaling a stage
// takes and gives back.
#include <gtest/gtest.h>

#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/ui/color_rect.hpp"
#include "src/app/desktop_display.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_background_regions.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "support/gl_test_context.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using runtime_test::fixture;
using runtime_test::RuntimeWorld;

// All three layers share one speed and use small prop pictures: the tests built on this look at
// when panels show and what their materials receive, not at the art.
Dictionary city_layers(const std::string& id, bool pixel_art = false) {
  Array layers;
  for (const char* art : {"assets/art/cookie.png", "assets/art/fence.png", "assets/art/jar.png"}) {
    layers.push_back(Dictionary{{"speed", 0.5}, {"art", art}});
  }
  return Dictionary{{"id", id}, {"renderer", "city_layers"}, {"layers", layers}, {"pixel_art", pixel_art}};
}

// Two "city_layers" regions starting at 0 and 4800, with a feather (nil: the default).
Dictionary two_regions(Variant feather) {
  // The world is widened to 9600 so that it holds both regions of 4800. Each region also gets a
  // start of its own, 60 units inside it, with the camera at the region's left edge.
  Dictionary doc = fixture("fx-small");
  doc.set("world_width", 9600);
  doc.get("background_sets").as_array().push_back(city_layers("city"));
  Array regions;
  for (double start : {0.0, 4800.0}) {
    regions.push_back(Dictionary{{"start", start}, {"end", start + 4800}, {"background", "city"}, {"title", "Bölge"}});
  }
  doc.set("regions", regions);
  Array starts;
  for (double start : {0.0, 4800.0}) starts.push_back(Dictionary{{"x", start + 60}, {"y", 224}, {"camera_x", start}});
  doc.set("player_start", starts);
  if (!feather.is_nil()) doc.get("presentation").as_dictionary().set("transition_feather", feather);
  return doc;
}

// The extra 480 in the second limit is the width of the view: the second panel has to show as soon
// as the right edge of the view enters the feather. At scroll 4081 that edge is at 4561, just past
// 4800 - 240 = 4560; at 4079 it is still short of it.
TEST(StageBackgrounds, RegionalPanelsTakeOverAroundTheRegionStarts) {
  struct Case {
    Variant feather;
    float scroll;
    bool first, second;
  };
  // Feather 480 (the default 120 counts as 480): the first shows below 4800 + 240, the second
  // above 4800 - 240 - 480.
  const Case cases[] = {
      {Variant(), 4079, true, false},  {Variant(), 4081, true, true},   {Variant(), 5039, true, true},
      {Variant(), 5041, false, true},  {Variant(120), 4081, true, true}, {Variant(120), 5041, false, true},
      {Variant(900), 3871, true, true}, {Variant(900), 5249, true, true}, {Variant(900), 5251, false, true},
      {Variant(900), 3869, true, false},
  };
  // With feather 900 the half is 450, so the limits move to 4800 + 450 = 5250 for the first panel
  // and 4800 - 450 - 480 = 3870 for the second. The cases lie one unit to either side of a limit,
  // and each starts its own stage because the feather is part of the document.
  for (const Case& c : cases) {
    RuntimeWorld w("bg-regions");
    StageRuntime* rt = w.start(two_regions(c.feather));
    StageBackgroundRegions& regions = *rt->regional_background;
    ASSERT_EQ(regions.panels.size(), 2u);
    EXPECT_EQ(regions.starts, (std::vector<float>{0, 4800}));
    regions.update_scroll(c.scroll);
    EXPECT_EQ(regions.panels[0]->visible, c.first) << c.feather.to_string() << " " << c.scroll;
    EXPECT_EQ(regions.panels[1]->visible, c.second) << c.feather.to_string() << " " << c.scroll;
    // The scroll has to reach the material of a hidden panel too: at 4079 the second panel isn't
    // visible, yet its camera_x is expected to be current.
    const eng::ShaderParam* camera = regions.panels[1]->material->get_param("camera_x");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(std::get<float>(*camera), c.scroll);
    // The first panel carries force_full 1 and the second 0 at every scroll tried, so the flag
    // belongs to the panel and doesn't follow the camera.
    EXPECT_EQ(std::get<float>(*regions.panels[0]->material->get_param("force_full")), 1.0f);
    EXPECT_EQ(std::get<float>(*regions.panels[1]->material->get_param("force_full")), 0.0f);
  }
}

// For a view 480 wide the results fit log2(1920 / window width), held at 0 or more. A window of
// 960 gives log2(2) = 1, while 3840 would give -1 and is raised to 0. A width of 0 can't be
// divided by and has to give 0 as well.
TEST(StageBackgrounds, PanelsSampleAtTheMipLevelOfTheWindow) {
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 1920), 0.0f);
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 960), 1.0f);
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 3840), 0.0f);  // never below 0
  EXPECT_EQ(StageBackgroundRegions::source_lod(480, 0), 0.0f);     // a window without width
}

TEST(StageBackgrounds, AnArtSetLaysItsLayersAndRepeatsThemOverTheWorld) {
  RuntimeWorld w("bg-art");
  Dictionary doc = fixture("fx-small");
  Dictionary set{{"id", "plain"}, {"renderer", "approved_city_1c"}};
  set.set("layers", Array{Dictionary{{"speed", 0.0}, {"art", "assets/art/cookie.png"}},
                          Dictionary{{"speed", 0.3}, {"art", "assets/art/fence.png"}},
                          Dictionary{{"speed", 0.6}, {"panels", Array{"assets/art/gate.png", "assets/art/gate.png", "assets/art/gate.png"}}}});
  doc.set("background_sets", Array{set});
  StageRuntime* rt = w.start(doc);
  StageBackgroundBase& base = *rt->background;
  ASSERT_TRUE(base.has_art());
  EXPECT_EQ(base.layers[0]->children().size(), 6u);  // sky: fixed on screen, never repeated
  auto* far = dynamic_cast<eng::Sprite2D*>(base.layers[1]->children()[1].get());
  // The picture is laid at a quarter of its size, so this is the width of one tile in view units.
  const float w1 = far->texture()->size().x * 0.25f;
  EXPECT_EQ(far->position, (Vec2{0, -57}));
  // The number of tiles follows from how far the layer travels: 2400 x 0.3 = 720 units, divided by
  // the tile width and rounded up, plus four more. Tiles 100 wide would give 8 + 4 = 12.
  EXPECT_EQ(base.layers[1]->children().size(), static_cast<size_t>(std::ceil(2400 * 0.3 / w1) + 2 + 2));
  ASSERT_NE(far->material, nullptr);
  EXPECT_EQ(std::get<float>(*far->material->get_param("contrast")), 0.72f);
  ASSERT_GE(base.layers[2]->children().size(), 18u);
  auto* near = dynamic_cast<eng::Sprite2D*>(base.layers[2]->children()[4].get());
  EXPECT_EQ(near->position.y, 103.0f);
  EXPECT_EQ(std::get<float>(*near->material->get_param("clean_panel")), 1.0f);
  // A layer is moved along with the camera by the share of the scroll that it should not show. The
  // far layer at speed 0.3 goes to 1000 x 0.7 - 170 = 530, so on screen it shifts by only 300 of
  // the 1000 units; the near one goes to 1000 x 0.4 - 90 = 310.
  base.scroll_x = 1000;
  base.apply_scroll();
  EXPECT_FLOAT_EQ(base.layers[1]->position.x, 1000 * (1 - 0.3f) - 170);
  EXPECT_FLOAT_EQ(base.layers[2]->position.x, 1000 * (1 - 0.6f) - 90);
  // The camera's position is the middle of the view: scroll 1000 plus half of 480, and half of the
  // height 270.
  EXPECT_EQ(base.camera->position, (Vec2{1240, 135}));
}

TEST(StageBackgrounds, AStageKeepsTheDesignViewAndGivesTheMenusTheirScalingBack) {
  // Only for its document file; made first, so that the display singleton is the one of the
  // tree below.
  runtime_test::RuntimeWorld docs("bg-scaling-docs");
  eng::OsConfig config;
  config.features = {"pc"};
  config.content_root = runtime_test::content().string();
  eng::testing::TempDir dir("bg-scaling");
  config.user_root = (dir / "user").string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(config));
  register_game_scenes(tree.scenes());
  install_singletons(tree);
  eng::Display& display = tree.service<eng::Display>();
  // The menus' scaling has to be in force before the stage arrives; otherwise finding it again at
  // the end would prove nothing.
  ASSERT_TRUE(DesktopDisplay::instance()->active());
  ASSERT_EQ(display.content_scale_mode(), eng::ContentScaleMode::WholeFactorExpand);
  // The stage is made by docs but not yet in any tree. Adding it to the local tree is what makes
  // it act on this tree's display.
  std::unique_ptr<StageRuntime> rt = docs.make(fixture("fx-small"));
  auto* added = tree.root()->add_child(std::move(rt));
  ASSERT_TRUE(added->initialized);
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::Expand);
  // A resize leaves the stage's scaling alone.
  EXPECT_FALSE(DesktopDisplay::instance()->resize_attached());
  // The signal is emitted by hand, which stands in for a real resize of the window.
  display.size_changed.emit({1000, 600});
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::Expand);
  // Fractional scaling of the design view: the width stays 480 and the view grows downward.
  const Vec2 view = eng::ContentScale::compute({1000, 600}, eng::ContentScaleMode::Expand).view_size;
  // The scale is the smaller of 1000 / 480 = 2.083 and 600 / 270 = 2.222. The width therefore fits
  // exactly and the height becomes 600 / 2.083 = 288, which is 18 more than the design's 270.
  EXPECT_NEAR(view.x, 480.0f, 1e-3f);
  EXPECT_NEAR(view.y, 288.0f, 1e-3f);
  added->queue_free();
  // queue_free only marks the stage; it leaves the tree during this frame, and the menus' scaling
  // can't be expected back before that.
  tree.step_frame();
  EXPECT_EQ(display.content_scale_mode(), eng::ContentScaleMode::WholeFactorExpand);
  EXPECT_TRUE(DesktopDisplay::instance()->resize_attached());
}

TEST(StageBackgrounds, TheBackgroundShadersCompile) {
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::OsConfig config;
  config.content_root = runtime_test::content().string();
  ctx.tree->set_service(std::make_shared<eng::Os>(config));
  // The shaders are kept past the loop because their state is read after the frame below.
  std::vector<std::shared_ptr<eng::Shader>> shaders;
  for (const char* path : {StageBackgroundBase::DEPTH_SHADER, StageBackgroundRegions::REGION_SHADER, StageBackgroundRegions::PIXEL_SHADER}) {
    auto shader = eng::Shader::load(ctx.tree->os().files(), path);
    ASSERT_TRUE(shader) << path;
    shaders.push_back(*shader);
    // Each shader gets a rectangle over the whole view, so that the frame really draws with it.
    // Loading alone would not show whether the GL driver accepts it.
    auto* rect = ctx.tree->root()->create_child<eng::ColorRect>("Panel");
    rect->set_size({480, 270});
    rect->material = std::make_shared<eng::ShaderMaterial>(*shader);
  }
  ctx.tree->step_frame();
  for (const auto& s : shaders) EXPECT_FALSE(s->failed()) << s->name();
}

}  // namespace
}  // namespace noralune
