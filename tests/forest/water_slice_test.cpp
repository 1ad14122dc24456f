// Water slicing against the forest water's whole drawing, on the recorded commands: the same
// picture where the view sees all of a rectangle, nothing beyond 64 units of the view, and the
// crest sparkles of a slice on the whole drawing's points.
#include "src/forest/water_slice.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "src/forest/forest_art.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::Rect2;
using eng::Vec2;

constexpr Rect2 VIEW{1000, 0, 480, 270};
constexpr float ALPHA = 0.7f;

struct Drawn {
  eng::CommandList list;
  eng::Canvas canvas{list};
};

// A command with the points it names, for comparing whole lists.
using Row = std::tuple<int, float, float, float, float, float, float, float, float, float, float, std::vector<std::pair<float, float>>>;
std::vector<Row> rows(const eng::CommandList& list) {
  std::vector<Row> out;
  for (const eng::DrawCommand& c : list.commands) {
    std::vector<std::pair<float, float>> points;
    if (c.kind == eng::DrawKind::Polygon || c.kind == eng::DrawKind::Polyline) {
      for (Vec2 p : list.points_of(c)) points.emplace_back(p.x, p.y);
    }
    out.emplace_back(static_cast<int>(c.kind), c.color.r, c.color.a, c.rect.position.x, c.rect.position.y, c.rect.size.x, c.rect.size.y,
                     c.a.x, c.a.y, c.b.x, c.width, std::move(points));
  }
  return out;
}

// The crest sparkles: the 3x2 white rectangles.
std::set<std::pair<float, float>> sparkles(const eng::CommandList& list) {
  std::set<std::pair<float, float>> out;
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind == eng::DrawKind::Rect && c.rect.size == Vec2{3, 2}) out.emplace(c.rect.position.x, c.rect.position.y);
  }
  return out;
}

class WaterSliceTest : public ::testing::Test {
 protected:
  game_bench::Bench bench{"water-slice"};
  ForestArt& art = bench.tree.service<ForestArt>();
  WaterSlice slicer;
};

TEST_F(WaterSliceTest, ARectangleTheViewSeesWhollyIsTheWholeDrawingCommandForCommand) {
  for (const Rect2 r : {Rect2{1100, 150, 300, 120}, Rect2{1100.5f, 150.25f, 233.5f, 96}}) {
    for (double clock : {0.0, 1.37, 12.9}) {
      Drawn whole, sliced;
      art.water(whole.canvas, r, clock, ALPHA);
      slicer.water(sliced.canvas, r, clock, ALPHA, VIEW);
      ASSERT_FALSE(whole.list.empty());
      EXPECT_EQ(rows(sliced.list), rows(whole.list)) << r.position.x << " at " << clock;
    }
  }
}

TEST_F(WaterSliceTest, WaterBeyond64UnitsOfTheViewIsNotPainted) {
  const struct {
    float gap;  // from the view's edge to the rectangle's nearer edge
    bool right;
    bool painted;
  } cases[] = {{70, true, false}, {60, true, true}, {70, false, false}, {60, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    const float width = 300;
    const float left = c.right ? VIEW.end().x + c.gap : VIEW.position.x - c.gap - width;
    Drawn sliced;
    slicer.water(sliced.canvas, {left, 150, width, 120}, 2.5, ALPHA, VIEW);
    EXPECT_EQ(!sliced.list.empty(), c.painted) << c.gap << (c.right ? " right" : " left");
  }
}

TEST_F(WaterSliceTest, ASliceOfAWideBodyKeepsTheWholeDrawingsSurfaceAndSparkles) {
  const Rect2 r{200, 140, 3000, 130};  // several screens wide, the view in its middle
  const Rect2 clip = VIEW.grow(WaterSlice::CLIP_MARGIN);
  for (double clock : {0.0, 0.5, 3.25, 40.1}) {
    Drawn whole, sliced;
    art.water(whole.canvas, r, clock, ALPHA);
    slicer.water(sliced.canvas, r, clock, ALPHA, VIEW);
    EXPECT_LT(sliced.list.commands.size(), whole.list.commands.size());
    // The crest: every sliced point is one of the whole crest's, and the slice spans the clip.
    const auto crest = [](const eng::CommandList& l) {
      for (const eng::DrawCommand& c : l.commands) {
        if (c.kind == eng::DrawKind::Polyline) return std::vector<Vec2>(l.points_of(c).begin(), l.points_of(c).end());
      }
      return std::vector<Vec2>{};
    };
    const std::vector<Vec2> all = crest(whole.list), part = crest(sliced.list);
    ASSERT_GE(part.size(), 2u);
    for (Vec2 p : part) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p.x;
    EXPECT_LE(part.front().x, clip.position.x);
    EXPECT_GE(part.back().x, clip.end().x);
    // The sparkles are the whole drawing's within the slice.
    std::set<std::pair<float, float>> expected;
    for (auto p : sparkles(whole.list)) {
      if (p.first + 1 >= part.front().x && p.first + 1 <= part.back().x) expected.insert(p);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(sparkles(sliced.list), expected) << "at " << clock;
  }
}

}  // namespace
}  // namespace noralune
