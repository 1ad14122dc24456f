// The visual budget on a real stage: which set pieces keep their per-frame update by their
// distance from the view and their kind, in both variants; the tick-driven redraw; and stage
// 1-2's water painted near the view only.
#include "src/xr/visual_budget.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/classic_visual_assembly.hpp"
#include "src/forest/forest_canopy_level.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/xr/visual_budget_tight.hpp"
#include "src/forest/water_slice.hpp"
#include "tests/classic/game_fixture.hpp"
#include "tests/forest/canopy_stage.hpp"

namespace noralune {
namespace {

using eng::Rect2;
using eng::Vec2;

// Stage 1-1 with set pieces added beside its own, each a 100x100 picture.
struct Stage {
  game_bench::Bench bench{"visual-budget"};
  Game* host = nullptr;
  Rect2 view;

  Stage() {
    LevelData d = *Levels::make(0, 0);
    d.enemies.clear();
    host = bench.start(0, 0, std::move(d));
    bench.tree.step_frame();
    view = host->city_visible_rect();
  }
  // A piece of the kind standing at `at` (its record point) drawn from `anchor` in the
  // code-built stage.
  ClassicVisualAssembly* add(const std::string& kind, Vec2 at, Vec2 anchor) {
    const eng::Dictionary r{{"id", "budget_" + kind},
                            {"x", at.x},
                            {"y", at.y},
                            {"scale", eng::Array{0.25, 0.25}},
                            {"source_anchor", eng::Array{anchor.x, anchor.y}},
                            {"visual_renderer", kind},
                            {"preview_offset", eng::Array{0.0, 0.0}},
                            {"preview_size", eng::Array{100.0, 100.0}}};
    auto piece = std::make_unique<ClassicVisualAssembly>();
    piece->record = r;
    piece->game = host;
    return host->add_child(std::move(piece));
  }
  // A piece whose picture ends `gap` units left of the view.
  ClassicVisualAssembly* add_left_of_view(const std::string& kind, float gap) {
    const Vec2 at{view.position.x - gap - 100, 120};
    return add(kind, at, at);
  }
};

TEST(VisualBudget, PiecesKeepTheirUpdateByDistanceAndKind) {
  const struct {
    bool tight;
    const char* kind;
    float gap;  // from the piece's right edge to the view's left edge
    bool updated;
  } cases[] = {
      {false, "cam", 600, false},         {false, "cam", 500, true},  // 512 + 64
      {true, "cam", 200, false},          {true, "cam", 180, true},   // 128 + 64
      {false, "hollow_wafer", -200, false}, {true, "orchard", -200, false},  // static, in view
      {false, "bottle", 6000, true},      {true, "bottle", 6000, true},  // global in both
      {false, "mill", 6000, true},        {true, "mill", 6000, false},   // global only in the normal one
  };
  for (bool tight : {false, true}) {
    Stage s;
    std::vector<std::pair<ClassicVisualAssembly*, bool>> pieces;
    for (const auto& c : cases) {
      if (c.tight == tight) pieces.emplace_back(s.add_left_of_view(c.kind, c.gap), c.updated);
    }
    std::unique_ptr<VisualBudget> budget = tight ? std::make_unique<VisualBudgetTight>() : std::make_unique<VisualBudget>();
    budget->bind(*s.host);
    budget->update();
    for (size_t i = 0; i < pieces.size(); ++i) {
      auto [piece, updated] = pieces[i];
      EXPECT_EQ(piece->is_processing(), updated) << piece->fields.id << (tight ? " tight" : "") << " case " << i;
    }
  }
}

TEST(VisualBudget, TheTightMillIsUpdatedWhereItsFixedBoundsReachTheView) {
  Stage s;
  const Vec2 mill{16150, 270};
  ClassicVisualAssembly* piece = s.add("mill", {s.view.position.x + 100, 200}, mill);
  VisualBudgetTight budget;
  budget.bind(*s.host);
  budget.update();
  EXPECT_TRUE(piece->is_processing());
}

TEST(VisualBudget, TickDrivenItRedrawsNearPiecesItselfAndNoneRunsItsOwnUpdate) {
  Stage s;
  ClassicVisualAssembly* near = s.add_left_of_view("cam", 100);
  ClassicVisualAssembly* far = s.add_left_of_view("cam", 2000);
  ClassicVisualAssembly* still = s.add_left_of_view("hollow_wafer", -200);
  VisualBudgetTight budget;
  budget.bind(*s.host);
  budget.tick_driven = true;
  for (int tick = 0; tick < 3; ++tick) {
    for (const auto& child : s.host->children()) {
      if (auto* p = dynamic_cast<ClassicVisualAssembly*>(child.get())) p->clear_redraw_pending();
    }
    budget.update();
    for (const auto& child : s.host->children()) {
      if (auto* p = dynamic_cast<ClassicVisualAssembly*>(child.get())) {
        EXPECT_FALSE(p->is_processing()) << p->fields.id;
      }
    }
    EXPECT_TRUE(near->redraw_pending()) << tick;
    EXPECT_FALSE(far->redraw_pending()) << tick;
    EXPECT_FALSE(still->redraw_pending()) << tick;
  }
  EXPECT_GE(budget.active, 1);
}

TEST(VisualBudget, AStageWithoutSetPiecesHasNoEntries) {
  game_bench::Bench bench{"visual-budget-plain"};
  LevelData d = *Levels::make(1, 0);
  d.enemies.clear();
  d.extra_records.clear();
  Game* host = bench.start(1, 0, std::move(d));
  bench.tree.step_frame();
  VisualBudget budget;
  budget.bind(*host);
  budget.update();
  EXPECT_TRUE(budget.entries.empty());
  EXPECT_EQ(budget.active, 0);
}

TEST(VisualBudget, Stage12sWaterIsPaintedNearTheViewOnly) {
  canopy_bench::Stage12 s;
  s.heroine.position = {6700, 200};  // over the aqueduct, whose water runs past both sides of the view
  s.bench.tree.step_frame();
  s.host->camera->reset_smoothing();
  s.bench.tree.step_frame();
  const Rect2 clip = s.host->city_visible_rect().grow(WaterSlice::CLIP_MARGIN);
  ASSERT_TRUE(clip.intersects(ForestCanopyLevel::WATER));
  // The outline of the body and the crest, the parts that follow the water's length.
  auto span = [&] {
    eng::CommandList list;
    eng::Canvas canvas(list);
    s.canopy.water_visual->draw(canvas);
    float lo = 1e9f, hi = -1e9f;
    for (const eng::DrawCommand& c : list.commands) {
      const bool untransformed = c.transform.origin == Vec2{} && c.transform.x == Vec2{1, 0} && c.transform.y == Vec2{0, 1};
      if (!untransformed || (c.kind != eng::DrawKind::Polygon && c.kind != eng::DrawKind::Polyline)) continue;  // the creatures draw in their own frames
      for (Vec2 p : list.points_of(c)) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
    }
    return std::pair{lo, hi};
  };
  const auto [whole_lo, whole_hi] = span();
  ASSERT_TRUE(whole_lo < clip.position.x - 100 || whole_hi > clip.end().x + 100) << "the level's water reaches beyond the view";
  VisualBudget budget;
  budget.bind(*s.host);
  const auto [lo, hi] = span();
  EXPECT_GE(lo, clip.position.x - 4);
  EXPECT_LE(hi, clip.end().x + 4);
}

}  // namespace
}  // namespace noralune
