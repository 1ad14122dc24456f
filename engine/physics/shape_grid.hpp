#pragma once
// The world's broad phase: a uniform hashed grid of shape bounds. Shapes covering very many cells
// go to a short list that every query visits. Queries visit each shape once, in the grid's
// order; callers needing a stable order sort what they collect.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {

class ShapeGrid {
 public:
  explicit ShapeGrid(float cell_size = 64.0f) : cell_size_(cell_size) {}

  // Places (or moves) a shape; ids are small non-negative integers.
  void update(int id, const Rect2& bounds);
  void remove(int id);

  // Calls visit(id) once for each shape whose cells the area touches (a superset of the shapes
  // whose bounds it touches).
  template <class Visit>
  void query(const Rect2& area, Visit&& visit) {
    ++stamp_;
    CellRange r = range_of(area);
    if (r.large) {
      for (size_t id = 0; id < ranges_.size(); ++id) {
        if (ranges_[id].present) visit(static_cast<int>(id));
      }
      return;
    }
    for (int id : large_) mark_and_visit(id, visit);
    for (int cy = r.y0; cy <= r.y1; ++cy) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        auto it = cells_.find(key(cx, cy));
        if (it == cells_.end()) continue;
        for (int id : it->second) mark_and_visit(id, visit);
      }
    }
  }

 private:
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool large = false;
    bool present = false;
    bool operator==(const CellRange&) const = default;
  };

  static uint64_t key(int cx, int cy) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
  }
  CellRange range_of(const Rect2& bounds) const;
  void unlink(int id);
  template <class Visit>
  void mark_and_visit(int id, Visit& visit) {
    if (stamps_[static_cast<size_t>(id)] == stamp_) return;
    stamps_[static_cast<size_t>(id)] = stamp_;
    visit(id);
  }

  float cell_size_;
  std::unordered_map<uint64_t, std::vector<int>> cells_;
  std::vector<CellRange> ranges_;  // by id
  std::vector<uint32_t> stamps_;   // by id: the last query that visited it
  std::vector<int> large_;
  uint32_t stamp_ = 0;
};

}  // namespace eng
