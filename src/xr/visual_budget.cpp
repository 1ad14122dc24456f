/*
 * Limits the work of a Game's ClassicVisualAssembly children to those near the visible part of the
 * city. bind collects one Entry per piece, with its bounds in global space and the rules already
 * applied, so a piece added or moved later is not noticed until the next bind. update then
 * compares the entries with the view and either switches the pieces' processing or queues their
 * redraws itself. On canopy stages bind also takes over how the water is painted.
 */
#include "src/xr/visual_budget.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/classic_visual_assembly.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/forest/water_slice.hpp"

namespace noralune {

namespace {

// Pieces of these kinds are never wanted by update, even inside the view.
constexpr std::array<std::string_view, 9> STATIC_KINDS{"hollow_wafer", "whale",       "umbrella",  "orchard",    "treehouse",
                                                       "cotton_tree",  "cherry",      "fold_clock", "escape_arch"};
// Pieces of these kinds count as near wherever the view is, though a static piece stays off all
// the same.
constexpr std::array<std::string_view, 5> GLOBAL_KINDS{"bottle", "rain_cistern", "mill", "snap", "boss"};
constexpr float MARGIN = 512.0f;

bool listed(std::span<const std::string_view> kinds, std::string_view kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

const VisualBudget::Rules VisualBudget::NORMAL{GLOBAL_KINDS, {}, {}, 0.0f, MARGIN};

bool VisualBudget::static_kind(std::string_view kind) { return listed(STATIC_KINDS, kind); }

// The steps build on each other: fixed bounds replace the computed ones, then shrinking and the
// margin apply to the result. With a margin of 512, a piece from x = 1000 to 1200 counts as
// reaching from 488 to 1712.
VisualBudget::Entry VisualBudget::entry_for(ClassicVisualAssembly& piece) const {
  // 1.
  const LayoutVisualRecord& f = piece.fields;
  const std::string_view kind = f.visual_renderer ? std::string_view(*f.visual_renderer) : std::string_view();
  const eng::Vec2 offset = f.preview_offset_given ? f.preview_offset : DEFAULT_OFFSET;
  const eng::Vec2 size = f.preview_size.value_or(DEFAULT_SIZE);
  const eng::Transform2D t = piece.get_global_transform();
  Entry e;
  e.node = &piece;
  e.bounds = t.xform_rect({f.anchor() + offset, size});
  // 2.
  e.is_static = piece.inline_world || static_kind(kind);
  e.global = listed(rules_.global_kinds, kind);
  // 3.
  for (const FixedBounds& fixed : rules_.fixed_bounds) {
    if (fixed.kind == kind) e.bounds = t.xform_rect(fixed.local);
  }
  if (listed(rules_.shrunk_kinds, kind)) e.bounds = e.bounds.grow(-rules_.shrink);
  // 4.
  e.bounds = e.bounds.grow(rules_.margin);
  // Assumes the piece is processing at first, so the first update that does not want it switches
  // it off.
  e.enabled = true;
  return e;
}

void VisualBudget::bind(Game& host) {
  game = &host;
  entries.clear();
  active = 0;
  for (const auto& child : host.children()) {
    if (auto* piece = dynamic_cast<ClassicVisualAssembly*>(child.get())) entries.push_back(entry_for(*piece));
  }
  // 5.
  if (Levels::canopy_stage(host.chapter, host.stage)) take_over_water(host);
}

void VisualBudget::take_over_water(Game& host) {
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host.forest);
  if (!canopy || !canopy->water_visual) return;
  // The water node is the controller's child, so the controller outlives this drawing.
  canopy->water_visual->set_paint([canopy, slicer = std::make_shared<WaterSlice>()](eng::Canvas& canvas) {
    // The closure owns the slicer, so the same one serves every draw for as long as the paint
    // function is kept.
    draw_water(*canopy, *slicer, canvas);
  });
}

void VisualBudget::draw_water(const ForestCanopyWorld& canopy, WaterSlice& slicer, eng::Canvas& canvas) {
  // 1.
  const Game* host = canopy.game;
  if (!host || !host->player.get()) return;
  // 2.
  const eng::Rect2 view = host->city_visible_rect();
  // 3.
  for (const eng::Rect2& r : canopy.water_rectangles()) {
    // The grown rectangle also lets through water that lies just outside the view.
    if (view.intersects(r.grow(WaterSlice::CLIP_MARGIN))) slicer.water(canvas, r, host->world_clock, ForestCanopyWorld::WATER_OPACITY, view);
  }
  // 4. and 5.
  canopy.draw_aqueduct_creatures(canvas);
}

void VisualBudget::update() {
  Game* host = game.get();
  // 1.
  active = 0;
  // The count is already back at zero here, so a freed game leaves no stale number.
  if (!host) return;
  const eng::Rect2 view = host->city_visible_rect().grow(VIEW_MARGIN);
  const bool ticks = redraws_each_update();
  for (Entry& e : entries) {
    ClassicVisualAssembly* piece = e.node.get();
    if (!piece) continue;
    // 2.
    const bool near = e.global || (e.bounds.end().x >= view.position.x && e.bounds.position.x <= view.end().x);
    // Nearness looks at x alone: a piece far above or below the view still counts, and touching
    // the edge is enough.
    const bool want = near && !e.is_static;
    if (want) ++active;
    if (ticks) {
      // 4. The budget's own redraws in place of the pieces' updates.
      if (e.enabled) {
        piece->set_process(false);
        // Recorded so that processing is switched off just once. If the mode changes back, the
        // wanted pieces differ from this flag and are switched on again.
        e.enabled = false;
      }
      if (want) piece->queue_redraw();
    } else if (want != e.enabled) {
      // 3.
      piece->set_process(want);
      e.enabled = want;
      // Redrawn once on coming into range, as the piece may have stood still since it was switched
      // off.
      if (want) piece->queue_redraw();
    }
  }
}

}  // namespace noralune
