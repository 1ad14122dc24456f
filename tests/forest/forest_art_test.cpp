// The forest art library on the packaged pictures: how terrain columns and bands are cut, the
// enemy frame sheets, kinds that are not plain picture names, and the bubble window's rim for a
// window too small to hold it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/window_world.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::DrawCommand;
using eng::DrawKind;
using game_bench::Bench;

std::vector<DrawCommand> of_kind(const eng::CommandList& list, DrawKind kind) {
  std::vector<DrawCommand> out;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

TEST(ForestArt, TerrainColumnsAndBands) {
  struct Row {
    const char* material;
    Rect2 r;
    std::vector<float> widths;   // of the columns, left to right
    std::vector<float> heights;  // of the first column's cap, then its bands
  };
  const Row rows[] = {
      {"bark", {0, 0, 100, 20}, {32, 32, 32, 4}, {14, 6}},
      {"wafer", {0, 0, 100, 20}, {48, 48, 4}, {14, 6}},
      {"cake", {0, 0, 100, 20}, {100}, {9, 11}},
      {"cake", {0, 0, 128, 200}, {128}, {9, 88, 88, 15}},
  };
  Bench bench("forest-art");
  ForestArt& art = bench.tree.service<ForestArt>();
  for (const Row& row : rows) {
    eng::CommandList list;
    eng::Canvas canvas(list);
    art.terrain(canvas, row.r, row.material);
    const std::vector<DrawCommand> regions = of_kind(list, DrawKind::TextureRect);
    std::vector<float> widths, heights;
    for (const DrawCommand& c : regions) {
      if (c.rect.position.y == row.r.position.y) widths.push_back(c.rect.size.x);
      if (c.rect.position.x == row.r.position.x) heights.push_back(c.rect.size.y);
    }
    EXPECT_EQ(widths, row.widths) << row.material;
    EXPECT_EQ(heights, row.heights) << row.material;
  }
}

TEST(ForestArt, CakeCapSqueezesTheTop96RowsAndWaferStretchesItsColumn) {
  Bench bench("forest-art-cut");
  ForestArt& art = bench.tree.service<ForestArt>();
  eng::CommandList list;
  eng::Canvas canvas(list);
  art.terrain(canvas, {0, 0, 48, 20}, "cake");
  art.terrain(canvas, {0, 100, 48, 20}, "wafer");
  const std::vector<DrawCommand> regions = of_kind(list, DrawKind::TextureRect);
  ASSERT_EQ(regions.size(), 4u);
  EXPECT_EQ(regions[0].src, (Rect2{0, 0, 192, 96}));    // cake cap: 4 px a unit across
  EXPECT_EQ(regions[1].src, (Rect2{0, 120, 192, 44}));  // cake body from row 120
  EXPECT_EQ(regions[2].src, (Rect2{0, 0, 128, 56}));    // wafer: 128 px onto 48 units
  EXPECT_EQ(regions[3].src, (Rect2{0, 80, 128, 24}));
}

TEST(ForestArt, EnemyFrameSheets) {
  struct Row {
    const char* kind;
    int frames;
    float scale;
  };
  const Row rows[] = {{"jelly_yellow_r36", 4, 0.25f}, {"jelly_eel", 3, 0.4f}, {"gum_ram", 3, 0.31f}};
  Bench bench("forest-art-enemies");
  ForestArt& art = bench.tree.service<ForestArt>();
  for (const Row& r : rows) {
    const std::unique_ptr<eng::Sprite2D> sheet = art.enemy(r.kind);
    ASSERT_NE(sheet->texture(), nullptr) << r.kind;
    EXPECT_EQ(sheet->hframes(), r.frames) << r.kind;
    EXPECT_FLOAT_EQ(sheet->scale.x, r.scale) << r.kind;
    EXPECT_EQ(sheet->position, (Vec2{0, 17})) << r.kind;
  }
}

TEST(ForestArt, AKindIsAPictureNameNeverAPath) {
  Bench bench("forest-art-kinds");
  ForestArt& art = bench.tree.service<ForestArt>();
  EXPECT_NE(art.tex("gate_arch"), nullptr);
  for (const char* kind : {"", "../ch4/gate_arch", "/etc/passwd", "ch4/../../gate_arch", "c:gate_arch", "a\\gate_arch",
                           "../../../../etc/hosts", "no_such_picture"}) {
    EXPECT_EQ(art.tex(kind), nullptr) << kind;
    eng::CommandList list;
    eng::Canvas canvas(list);
    art.piece(canvas, kind, {10, 10});  // draws nothing, and does not fail
    EXPECT_TRUE(list.commands.empty()) << kind;
    EXPECT_EQ(art.prop(kind)->texture(), nullptr) << kind;
  }
}

TEST(BubbleWindow, ARimTooSmallForItsInsetIsLeftOut) {
  Bench bench("forest-rim");
  Game* host = bench.start(0, 0);
  Player& heroine = bench.heroine();
  WindowWorld* window = nullptr;
  for (size_t i = 0; i < host->get_child_count(); ++i) {
    if (auto* w = dynamic_cast<WindowWorld*>(host->get_child(i))) window = w;
  }
  ASSERT_NE(window, nullptr);
  struct Row {
    double hold;  // seconds left of the linger: the last 0.3 s shrink the window
    int arcs;
  };
  // Radius 54, then 54 x 0.1 = 5.4 (the glint's inset of 8 leaves nothing), then 1.8 (neither).
  const Row rows[] = {{4.0, 2}, {0.03, 1}, {0.01, 0}};
  for (const Row& r : rows) {
    heroine.window_hold = r.hold;
    heroine.window_size = 1.0;
    ASSERT_TRUE(heroine.window_open());
    eng::CommandList list;
    eng::Canvas canvas(list);
    window->draw(canvas);
    const std::vector<DrawCommand> arcs = of_kind(list, DrawKind::Arc);
    EXPECT_EQ(static_cast<int>(arcs.size()), r.arcs) << r.hold;
    for (const DrawCommand& arc : arcs) EXPECT_GT(arc.radius, 0.0f) << r.hold;
  }
}

}  // namespace
}  // namespace noralune
