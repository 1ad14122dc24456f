/*
 * Files shape ids under the cells their bounds touch, with a separate list for ids whose range is
 * too wide. The cell range stored for an id is the record of where it was filed: unlink walks it
 * to take the id out, so it must not be overwritten before unlink has run.
 */
#include "engine/physics/shape_grid.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A shape or query spanning more cells than this is handled without the grid.
constexpr long MAX_CELLS = 256;
}  // namespace

ShapeGrid::CellRange ShapeGrid::range_of(const Rect2& bounds) const {
  CellRange r;
  r.present = true;
  auto cell = [this](float v) { return static_cast<int>(std::floor(v / cell_size_)); };
  Vec2 end = bounds.end();
  if (!std::isfinite(bounds.position.x) || !std::isfinite(bounds.position.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) {
    r.large = true;
    return r;
  }
  r.x0 = cell(bounds.position.x);
  r.y0 = cell(bounds.position.y);
  r.x1 = cell(end.x);
  r.y1 = cell(end.y);
  // Both end cells count: with 64-unit cells, a 1024 by 1024 box at the origin covers 17 by 17, or
  // 289, and is large.
  long cells = (static_cast<long>(r.x1) - r.x0 + 1) * (static_cast<long>(r.y1) - r.y0 + 1);
  r.large = cells > MAX_CELLS;
  return r;
}

void ShapeGrid::update(int id, const Rect2& bounds) {
  auto slot = static_cast<size_t>(id);
  if (slot >= ranges_.size()) {
    ranges_.resize(slot + 1);
    stamps_.resize(slot + 1, 0);
  }
  CellRange r = range_of(bounds);
  // Movement that stays within the same cells ends here, without touching the lists.
  if (ranges_[slot] == r) return;
  unlink(id);
  ranges_[slot] = r;
  if (r.large) {
    large_.push_back(id);
    return;
  }
  for (int cy = r.y0; cy <= r.y1; ++cy) {
    for (int cx = r.x0; cx <= r.x1; ++cx) cells_[key(cx, cy)].push_back(id);
  }
}

void ShapeGrid::remove(int id) {
  if (static_cast<size_t>(id) >= ranges_.size()) return;
  unlink(id);
  ranges_[static_cast<size_t>(id)] = {};
}

void ShapeGrid::unlink(int id) {
  CellRange& r = ranges_[static_cast<size_t>(id)];
  if (!r.present) return;
  if (r.large) {
    std::erase(large_, id);
    return;
  }
  for (int cy = r.y0; cy <= r.y1; ++cy) {
    for (int cx = r.x0; cx <= r.x1; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it != cells_.end()) std::erase(it->second, id);
    }
  }
}

}  // namespace eng
