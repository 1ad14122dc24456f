// The panel-17 garden of stage 1-2: how its sky fades in and out around the garden, the sky node
// on the built stage, and the world layer's cake and candy thorns inside the garden only.
#include "src/forest/c17_garden.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/c17_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;

constexpr double START = C17Art::START;
constexpr double END = C17Art::END;

TEST(C17Garden, BlendsInAroundStartAndOutAroundEnd) {
  struct Case {
    double x;
    double blend;
  };
  // The values follow a smoothstep across a band 720 wide, centred on each edge: at START - 180, t
  // = 180 / 720 = 0.25 and 3t² - 2t³ = 0.15625.
  const Case cases[] = {
      {START - 2000, 0},  {START - 360, 0},   {START - 180, 0.15625}, {START, 0.5},  {START + 360, 1},
      {(START + END) / 2, 1}, {END - 360, 1}, {END, 0.5},             {END + 360, 0}, {END + 2000, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(C17Garden::blend(c.x), c.blend, 1e-9) << "x " << c.x;
}

TEST(C17Art, HoldsOnlyWhatLiesWhollyInTheGarden) {
  // This rectangle runs from 11520 to 13440 and still counts as inside, so both edges belong to
  // the garden. The next one starts 1 too early, and the last ends at 13400 + 41 = 13441, 1 too
  // late.
  EXPECT_TRUE(C17Art::holds({{11520, 100}, {1920, 20}}));
  EXPECT_FALSE(C17Art::holds({{11519, 100}, {100, 20}}));
  EXPECT_FALSE(C17Art::holds({{13400, 100}, {41, 20}}));
}

struct Garden12 {
  Bench bench{"c17-garden"};
  Game* host = nullptr;
  C17Garden* garden = nullptr;

  // The level comes in by value, so a test can add its own ground and hazards first; the enemies
  // are dropped whichever level is passed. garden stays null if no child of the host has that
  // type, so check it before use.
  explicit Garden12(LevelData d = *Levels::make(0, 1)) {
    d.enemies.clear();
    host = bench.start(0, 1, std::move(d));
    for (const auto& child : host->children()) {
      if (auto* g = dynamic_cast<C17Garden*>(child.get())) garden = g;
    }
  }
  // She stands at x, and the camera has caught up with her.
  void at(float x) {
    for (int i = 0; i < 60; ++i) {
      // Her position is written again before each frame, so whatever movement a step gives her
      // cannot add up over the 60 frames.
      bench.heroine().position = {x, 224};
      bench.tree.step_frame();
    }
  }
};

TEST(C17Garden, TheSkyShowsWhileSheIsNearTheGarden) {
  Garden12 g;
  ASSERT_NE(g.garden, nullptr);
  ASSERT_NE(g.garden->background, nullptr);
  EXPECT_EQ(g.garden->background->z_index, -18);
  EXPECT_FALSE(g.garden->background->z_as_relative);

  // The fade begins 360 before START, so at 400 before it the blend is 0 and the node must be
  // hidden, not merely transparent.
  g.at(static_cast<float>(START - 400));
  EXPECT_FALSE(g.garden->visible);

  g.at(static_cast<float>(START));
  EXPECT_TRUE(g.garden->visible);
  // The blend of 0.5 has to arrive in two places: the node's own alpha and the opacity parameter
  // of the sky's shader.
  EXPECT_NEAR(g.garden->modulate.a, 0.5f, 1e-6f);
  ASSERT_NE(g.garden->sky, nullptr);
  EXPECT_NEAR(std::get<float>(*g.garden->sky->get_param("opacity")), 0.5f, 1e-6f);

  // Five tiles of the day sky, 480 wide, edge to edge, every other one mirrored.
  eng::CommandList list;
  eng::Canvas canvas(list);
  g.garden->background->draw(canvas);
  std::vector<eng::DrawCommand> tiles;
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind == eng::DrawKind::TextureRect) tiles.push_back(c);
  }
  ASSERT_EQ(tiles.size(), 5u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_FLOAT_EQ(tiles[i].rect.size.x, 480.0f);
    // This index counts from 0 while the painter's counts from -1, so an even index here is an
    // odd, mirrored tile there.
    EXPECT_EQ(tiles[i].has(eng::DRAW_FLIP_H), i % 2 == 0) << "tile " << i;  // i = -1, 1, 3 are mirrored
    if (i > 0) {
      EXPECT_NEAR(tiles[i].rect.position.x, tiles[i - 1].rect.end().x, 1e-3f);
    }
  }

  g.at(static_cast<float>(END + 400));
  EXPECT_FALSE(g.garden->visible);
}

TEST(C17Art, TheWorldLayerPaintsCakeAndCandyThornsInsideTheGardenOnly) {
  LevelData d = *Levels::make(0, 1);
  const eng::Rect2 inside{{11600, 100}, {50, 20}};
  // It runs from 11500 to 11550 and so straddles the garden's left edge at 11520.
  const eng::Rect2 across{{11500, 100}, {50, 20}};
  const eng::Rect2 thorn{{11700, 60}, {60, 24}};
  d.solids.push_back(inside);
  d.materials.emplace_back("bark");
  d.solids.push_back(across);
  d.materials.emplace_back("bark");
  d.hazards.push_back(thorn);
  d.hazard_kinds.emplace_back("thorns");
  Garden12 g(d);
  g.at(11600);

  eng::CommandList list;
  eng::Canvas canvas(list);
  g.bench.tree.service<ForestArt>().world(*g.host, canvas);
  const eng::Color sponge = eng::Color::hex("713542");
  const auto sponge_at = [&](const eng::Rect2& r) {
    // The rectangle must match exactly, so the sponge has to be painted with the solid's own
    // bounds.
    return std::any_of(list.commands.begin(), list.commands.end(), [&](const eng::DrawCommand& c) {
      return c.kind == eng::DrawKind::Rect && c.rect == r && c.color == sponge;
    });
  };
  EXPECT_TRUE(sponge_at(inside));
  EXPECT_FALSE(sponge_at(across));
  // Four candy thorns (x 11702, 11717, 11732, 11747: each starts before the strip's end less 12).
  const eng::Color dark = eng::Color::hex("713352");
  // The strip ends at 11760, less 12 is 11748: a thorn at 11747 still fits and the next, 15
  // further at 11762, does not. Thorns are told apart by their first point, which keeps those
  // outside the strip out of the count.
  const auto thorns = std::count_if(list.commands.begin(), list.commands.end(), [&](const eng::DrawCommand& c) {
    return c.kind == eng::DrawKind::Polygon && c.color == dark && list.points_of(c).front().x >= thorn.position.x &&
           list.points_of(c).front().x < thorn.end().x;
  });
  EXPECT_EQ(thorns, 4);
}

}  // namespace
}  // namespace noralune
