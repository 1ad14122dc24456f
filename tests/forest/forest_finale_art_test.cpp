// The stage 1-3 drawing from the controller's members: the pool's water only outside the window,
// the carried heart seed only inside it, the heart gate's leaves closed and open, the fold streak
// narrowing, and the Heartwood only in the window pass.
#include "src/forest/forest_finale_art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

struct Drawing {
  Bench bench{"forest-finale-art"};
  HeardGame* host = bench.start(0, 2, [] {
    LevelData d = *Levels::make(0, 2);
    d.enemies.clear();
    return d;
  }());
  ForestFinaleWorld& finale = *dynamic_cast<ForestFinaleWorld*>(host->forest);
  Player& heroine = bench.heroine();
  eng::CommandList list;

  void at(Vec2 feet) {
    heroine.position = feet;
    heroine.bubbling = true;
    heroine.bubble_size = 1.0;
    bench.steps(2);  // the camera and the visible rectangle follow her
  }
  const std::vector<eng::DrawCommand>& draw(bool revealed) {
    list = {};
    eng::Canvas canvas(list);
    ForestFinaleArt::draw(canvas, finale, revealed);
    return list.commands;
  }
  // The drawn rectangles of a picture.
  std::vector<Rect2> of(std::string_view kind, bool revealed) {
    const eng::Texture* t = bench.tree.service<ForestArt>().tex(kind).get();
    std::vector<Rect2> rects;
    for (const eng::DrawCommand& c : draw(revealed)) {
      if (c.kind == eng::DrawKind::TextureRect && c.texture == t) rects.push_back(c.rect);
    }
    return rects;
  }
  size_t polygons(bool revealed) {
    const auto& commands = draw(revealed);
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(), [](const eng::DrawCommand& c) {
      return c.kind == eng::DrawKind::Polygon || c.kind == eng::DrawKind::Rect;
    }));
  }
};

TEST(FinaleArt, ThePoolShowsNoWaterInsideTheWindow) {
  Drawing d;
  d.at({2900, 224});
  EXPECT_EQ(d.of("air_node_base", false).size(), 5u);
  EXPECT_EQ(d.of("air_node_base", true).size(), 5u);
  EXPECT_EQ(d.of("thorn_bowl_root", true).size(), 3u);
  EXPECT_GT(d.polygons(false), d.polygons(true));  // the water's shapes
}

TEST(FinaleArt, ACarriedSeedShowsOnlyInsideTheWindow) {
  Drawing d;
  d.at({14760, 224});
  EXPECT_EQ(d.of("heart_seed", false).size(), 1u);  // in its cradle, seen everywhere
  d.finale.heart_carried = true;
  EXPECT_TRUE(d.of("heart_seed", false).empty());
  EXPECT_EQ(d.of("heart_seed", true).size(), 1u);
}

TEST(FinaleArt, TheHeartGateLeavesOpenFrom30To160Apart) {
  Drawing d;
  d.at({15200, 224});
  for (bool solved : {false, true}) {
    if (solved) d.finale.solve("heart");
    const std::vector<Rect2> leaves = d.of("heart_gate_leaf", false);
    ASSERT_EQ(leaves.size(), 2u) << solved;
    EXPECT_FLOAT_EQ(std::abs(leaves[1].center().x - leaves[0].center().x), solved ? 160.0f : 30.0f);
    EXPECT_FLOAT_EQ((leaves[0].center().x + leaves[1].center().x) / 2, 15270.0f);
  }
  EXPECT_TRUE(d.of("heart_seed", true).empty());  // set in its socket, the seed is part of it
}

TEST(FinaleArt, TheHeartwoodIsDrawnInTheWindowPassOnly) {
  Drawing d;
  d.at({17000, 224});
  EXPECT_TRUE(d.of("boss_body", false).empty());
  EXPECT_EQ(d.of("boss_body", true).size(), 1u);
  EXPECT_FLOAT_EQ(ForestFinaleArt::fold_width(0.6), 5.6f);
  EXPECT_FLOAT_EQ(ForestFinaleArt::fold_width(0.0), 2.0f);
}

}  // namespace
}  // namespace noralune
