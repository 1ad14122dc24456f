// How the classic stage is seen: the camera rule, the parallax backdrop tiles, the Candy Forest
// sky table, and the world drawing of worlds 2 and 3 with its atmosphere.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/canvas_item.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/stage_atmosphere.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::DrawCommand;
using eng::DrawKind;
using game_bench::Bench;
using game_bench::flat_level;

// Marks the item stale and rebuilds its commands at once, without waiting for a frame. The
// returned list belongs to the item, so a second call for the same item replaces what the first
// one showed; finish with one list before asking for the next.
const eng::CommandList& drawn(eng::CanvasItem& item) {
  item.queue_redraw();
  item.update_commands();
  return item.commands();
}

// Without a colour it counts every command of the kind; with one, the match must be exact.
int count(const eng::CommandList& list, DrawKind kind, std::optional<Color> colour = std::nullopt) {
  int n = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == kind && (!colour || c.color == *colour)) ++n;
  }
  return n;
}

TEST(GameCamera, TheViewLeadsTheHeroineAndStopsAtTheStageEnds) {
  struct Case {
    int chapter;
    Vec2 heroine;
    Vec2 target;
  };
  // The view is 480 by 270, so its centre stays at least 240 from the ends and 135 below the top.
  // Near the right end 1990 + 65 = 2055 is cut to 2000 - 240 = 1760. On the roofs the centre is 40
  // above her; at -900 that would be -940, cut to -700 + 135 = -565.
  const Case cases[] = {
      {1, {800, 224}, {865, 135}},    // leads her by 65
      {1, {50, 224}, {240, 135}},     // the left end
      {1, {1990, 224}, {1760, 135}},  // the right end: she walks toward the screen's edge
      {3, {800, 224}, {865, 135}},    // stage 4-1 at street level
      {3, {800, -200}, {865, -240}},  // up on the roofs
      {3, {800, -900}, {865, -565}},  // as high as the stage's top allows
  };
  for (const Case& c : cases) {
    Bench bench("camera");
    LevelData level = flat_level(c.chapter, 0);
    level.top = -700;
    Game* host = bench.start(c.chapter, 0, level);
    bench.heroine().position = c.heroine;
    bench.steps(1);
    EXPECT_EQ(host->camera->position, c.target) << c.chapter << " " << c.heroine.x << "," << c.heroine.y;
  }
}

TEST(GameCamera, StageZeroOfTheViewSitsAtTheTopOfTheSafeRectangle) {
  Bench bench("camera-inset");
  // The second entry is the top inset, set before the stage starts. The camera rises by it, 135 -
  // 20 = 115, which brings world y 0 down to 20 on the screen; the backdrop moves up by 20 so that
  // it still covers the strip above.
  bench.tree.root()->set_meta("qa_safe_insets", eng::Array{0, 20, 0, 0});
  Game* host = bench.start(2, 0, flat_level(2, 0));
  EXPECT_FLOAT_EQ(host->safe_top_inset(), 20);
  bench.steps(1);
  EXPECT_FLOAT_EQ(host->camera->position.y, 115);
  EXPECT_FLOAT_EQ(host->backdrops[0]->position.y, -20);
}

TEST(GameCamera, TheCanopyViewStaysUpUntilSheStandsLowAgain) {
  Bench bench("camera-canopy");
  LevelData level = flat_level(0, 1);
  level.width = 9000;
  level.top = -600;
  level.gate = {8900, -100};
  level.solids.push_back({700, 8, 200, 20});  // a high branch
  Game* host = bench.start(0, 1, level);
  Player& p = bench.heroine();
  p.set_box_size({16, 16});
  p.set_box_offset({0, 0});  // a box centred on her position keeps the numbers below plain
  // Moving down into the ground through move_and_slide() is what makes is_on_floor() true; placing
  // her alone would not. With the 16 by 16 box her feet are 8 below her position, so y 0 stands on
  // the branch at 8 and 216 on the street at 224.
  auto land = [&](Vec2 at) {
    p.position = at;
    p.velocity = {0, 60};
    p.move_and_slide();
    ASSERT_TRUE(p.is_on_floor());
  };
  p.position = {800, 0};
  bench.steps(1);
  const float high = host->camera->position.y;
  // The top of the view is 0 - 84 = -84, and the centre lies 135 below it, at 51.
  EXPECT_FLOAT_EQ(high, 51);  // lifted so that she stays 84 below the top of the view
  land({800, 0});             // standing on the branch keeps the view up
  bench.steps(1);
  EXPECT_FLOAT_EQ(host->camera->position.y, high);
  land({300, 216});  // standing low brings it back to the street
  bench.steps(1);
  EXPECT_FLOAT_EQ(host->camera->position.y, 135);
}

TEST(GameBackdrops, FiveTilesScrollAtAQuarterOfTheCameraSpeed) {
  Bench bench("backdrops");
  Game* host = bench.start(2, 1, flat_level(2, 1));
  bench.heroine().position = {800, 224};
  bench.steps(1);
  const Vec2 centre = host->camera->get_screen_center_position();
  // The offset wraps at one tile width, and the index shift of -1 below puts a spare tile on the
  // left. For a centre of 865 the offset is 198.95, so tile 1 starts at 865 - 240 - 198.95 =
  // 426.05, left of the view's edge at 625, and tile 0 another 480 before it.
  const float offset = std::fmod(centre.x * 0.23f, 480.0f);
  for (int i = 0; i < Game::BACKDROP_COUNT; ++i) {
    const eng::Sprite2D* tile = host->backdrops[static_cast<size_t>(i)];
    EXPECT_NEAR(tile->position.x, centre.x - 240 - offset + (i - 1) * 480.0f, 1e-3) << i;
    EXPECT_FLOAT_EQ(tile->position.y, 0);
  }
}

TEST(GameBackdrops, CandyForestSkiesAndTheirCrossFades) {
  struct Case {
    int stage;
    float x;
    const char* from;
    const char* to;
    float weight;
  };
  // The fade in stage 0 runs from 16920 to 17640 and eases at both ends. At 17100 a quarter of the
  // way is done, and 3 * 0.0625 - 2 * 0.015625 = 0.15625, not 0.25. Outside a fade both names are
  // the same and the weight is 0.
  const Case cases[] = {
      {0, 100, "backdrop_forest_day", "backdrop_forest_day", 0},
      {0, 17280, "backdrop_forest_day", "backdrop_forest_sunset", 0.5f},
      {0, 17100, "backdrop_forest_day", "backdrop_forest_sunset", 0.15625f},
      {0, 16920, "backdrop_forest_day", "backdrop_forest_sunset", 0},
      {0, 17640, "backdrop_forest_day", "backdrop_forest_sunset", 1},
      {0, 17700, "backdrop_forest_sunset", "backdrop_forest_sunset", 0},
      {1, 2500, "backdrop_umbrella_b21", "backdrop_umbrella_b21", 0},
      {1, 3840, "backdrop_umbrella_b21", "backdrop_rain_garden", 0.5f},
      {1, 5000, "backdrop_rain_garden", "backdrop_rain_garden", 0},
      {1, 8500, "backdrop_sap_gallery", "backdrop_sap_gallery", 0},
      {1, 10500, "backdrop_lantern_pink_b21", "backdrop_lantern_pink_b21", 0},
      {1, 16500, "backdrop_lantern_pink_b21", "backdrop_lantern_pink_b21", 0},
      {1, 19000, "backdrop_sap_gallery", "backdrop_sap_gallery", 0},
      {2, 100, "backdrop_forest_night", "backdrop_forest_night", 0},
      {2, 12500, "backdrop_crown_storm", "backdrop_crown_storm", 0},
      {2, 14500, "backdrop_sap_gallery", "backdrop_sap_gallery", 0},
      {2, 16000, "backdrop_arena_night", "backdrop_arena_night", 0},
  };
  Bench bench("skies");
  for (const Case& c : cases) {
    Game* host = bench.start(0, c.stage, flat_level(0, c.stage));
    const BackdropMix mix = host->forest_backdrop_mix(c.x);
    EXPECT_EQ(mix.from, c.from) << c.stage << " " << c.x;
    EXPECT_EQ(mix.to, c.to) << c.stage << " " << c.x;
    EXPECT_NEAR(mix.weight, c.weight, 1e-5) << c.stage << " " << c.x;
    // All rows share one bench, so each host is dismissed before the next row starts its own.
    host->queue_free();
  }
}

TEST(GameDrawing, WorldThreeDrawsItsWindStreamsAndParticles) {
  Bench bench("draw-wind");
  Game* host = bench.start(2, 0, flat_level(2, 0));
  host->burst({300, 100});
  const eng::CommandList& list = drawn(*host);
  // Streams stand at x 340, 780, 1220 and 1660, two at each, of 58 + 64 points in three bands;
  // the view at the stage's start sees those at 340.
  EXPECT_EQ(count(list, DrawKind::Rect, Color::hex("9fe5d7")), 2 * 122);
  // Each point gives one rect in each of the two colours, so both counts are 2 streams times 122
  // points.
  EXPECT_EQ(count(list, DrawKind::Rect, Color::hex("fff9ff")), 2 * 122);
  int sparks = 0;
  for (const DrawCommand& c : list.commands) {
    if (c.kind != DrawKind::Rect || c.color != Color(1, 0.9f, 0.6f, 1)) continue;
    ++sparks;
    EXPECT_EQ(c.rect, (Rect2{300, 100, 3, 3}));
  }
  EXPECT_EQ(sparks, 8);
  // The first point of the first stream, snapped to two units, in the widest band.
  const auto first = std::find_if(list.commands.begin(), list.commands.end(),
                                  [](const DrawCommand& c) { return c.color == Color::hex("9fe5d7"); });
  ASSERT_NE(first, list.commands.end());
  EXPECT_EQ(first->rect, (Rect2{336, 78, 8, 8}));

  // Farther on, the view sees the streams at 1220 and 1660 and none of the others.
  host->camera->position = {1500, 135};
  host->camera->reset_smoothing();
  const eng::CommandList& later = drawn(*host);
  EXPECT_EQ(count(later, DrawKind::Rect, Color::hex("9fe5d7")), 2 * 2 * 122);
  const auto seen = std::find_if(later.commands.begin(), later.commands.end(),
                                 [](const DrawCommand& c) { return c.color == Color::hex("9fe5d7"); });
  ASSERT_NE(seen, later.commands.end());
  // The stream starts 4 left of its place, like the first one: 340 - 4 = 336 and 1220 - 4 = 1216.
  EXPECT_EQ(seen->rect.position.x, 1216);
}

TEST(GameDrawing, WorldTwoPromptsAtTheOven) {
  Bench bench("draw-oven");
  Game* host = bench.start(1, 0, flat_level());
  bench.heroine().position = {700, 224};
  auto texts = [&] {
    std::vector<std::pair<std::string, Vec2>> out;
    const eng::CommandList& list = drawn(*host);
    for (const DrawCommand& c : list.commands) {
      // The strings are copied out, because the next drawn() rebuilds the list they came from.
      if (c.kind == DrawKind::Text) out.emplace_back(std::string(list.text_of(c)), c.a);
    }
    return out;
  };
  EXPECT_TRUE(texts().empty());
  bench.heroine().position = {470, 224};
  const auto shown = texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, bench.prefs->text("oven_prompt"));
  EXPECT_EQ(shown[0].second, (Vec2{360, 92}));
}

TEST(GameDrawing, GumBridgesBlinkThroughTheirLastSecond) {
  struct Case {
    double age;
    float alpha;
  };
  // Up to 2.99 seconds the bridge is fully opaque; past 3 it switches between 1 and 0.35, so 3.15
  // and 3.95 are dim and 3.2 is full again.
  const Case cases[] = {{0.5, 1}, {2.99, 1}, {3.15, 0.35f}, {3.2, 1}, {3.95, 0.35f}};
  Bench bench("draw-bridges");
  Game* host = bench.start(0, 0, flat_level(0, 0));
  bench.heroine().position = {500, 150};
  host->gum_bridge();
  for (const Case& c : cases) {
    host->gum_bridges[0].age = c.age;
    const eng::CommandList& list = drawn(*host);
    ASSERT_EQ(list.commands.size(), 3u);
    // For a bridge centred at 500, 156 with a size of 54 by 8, the body starts at 473, 152. The
    // first rect reaches one unit beyond it on each side, as an outline, and the last is a strip
    // two high along its top.
    EXPECT_EQ(list.commands[0].rect, (Rect2{472, 151, 56, 10}));
    EXPECT_EQ(list.commands[1].rect, (Rect2{473, 152, 54, 8}));
    EXPECT_EQ(list.commands[2].rect, (Rect2{473, 152, 54, 2}));
    for (const DrawCommand& cmd : list.commands) EXPECT_FLOAT_EQ(cmd.color.a, c.alpha) << c.age;
  }
}

TEST(GameDrawing, NothingIsDrawnBeforeTheStageIsBuilt) {
  // This host has never entered a tree nor been started, so drawing must cope with an empty stage.
  Game host;
  EXPECT_TRUE(drawn(host).empty());
}

TEST(GameAtmosphere, HoneyDropsAndCloudsOverEveryDecorItem) {
  struct Case {
    int chapter, stage;
    int circles, lines;  // per decor item
  };
  // The counts are for one item, hence the factor 2 in the checks. Stage 2 of a chapter draws
  // twice the shapes of its stage 0.
  const Case cases[] = {{1, 0, 2, 4}, {1, 2, 4, 8}, {2, 0, 4, 0}, {2, 2, 8, 4}};
  for (const Case& c : cases) {
    Bench bench("atmosphere");
    LevelData level = flat_level(c.chapter, c.stage);
    level.accent = Color::hex("ffca7c");
    DecorItem a, b;
    a.pos = {300, 224};
    b.pos = {900, 224};
    a.frozen_transform = DecorItem::FrozenTransform{a.pos, {1, 1}};
    b.frozen_transform = DecorItem::FrozenTransform{b.pos, {1, 1}};
    level.decor = {a, b};
    Game* host = bench.start(c.chapter, c.stage, level);
    const eng::CommandList& list = drawn(*host->atmosphere);
    if (c.chapter == 1 && host->data.decor.empty()) continue;  // no honey tree picture: no decor to hang drops on
    ASSERT_EQ(host->data.decor.size(), 2u);
    EXPECT_EQ(count(list, DrawKind::Circle), 2 * c.circles) << c.chapter << "-" << c.stage;
    EXPECT_EQ(count(list, DrawKind::Line), 2 * c.lines) << c.chapter << "-" << c.stage;
    EXPECT_EQ(host->atmosphere->z_index, Game::ATMOSPHERE_LAYER);
  }
}

}  // namespace
}  // namespace noralune
