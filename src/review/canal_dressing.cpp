/*
 * Passes each draw to the host's paint callback, if there is one, and separately works out which
 * cut pieces of drifting water cover a view.
 */
#include "src/review/canal_dressing.hpp"

#include <algorithm>
#include <cmath>

namespace noralune {

CanalDressing::CanalDressing(Paint paint) : eng::Node2D("CanalDressing"), paint_(std::move(paint)) { z_index = Z; }

void CanalDressing::draw(eng::Canvas& canvas) {
  if (paint_) paint_(canvas);
}

void CanalDressing::water_tiles(const eng::Rect2& view, double water_motion, std::vector<CanalTile>& out) {
  out.clear();
  const float view_left = view.position.x;
  const float view_right = view.end().x;
  if (view_right < LEFT) return;
  // The drift wraps at one tile, so the loop starts a tile early to fill the gap on the left.
  // After 10 s the offset is 22: the tile from 15168 lies at 15190, is cut to 15360..15382 and
  // shows picture columns 680 to 768.
  const float offset = static_cast<float>(std::fmod(DRIFT * water_motion, static_cast<double>(TILE)));
  const float scale = PICTURE.x / TILE;
  const float begin = std::max(LEFT, std::floor(view_left / TILE) * TILE - TILE);
  const float stop = std::min(RIGHT, view_right + TILE);
  for (float x = begin - TILE; x < stop; x += TILE) {
    const float left = std::max(LEFT, x + offset);
    const float right = std::min(RIGHT, x + offset + TILE);
    if (right <= left) continue;
    out.push_back({{left, TOP, right - left, BOTTOM - TOP},
                   {scale * (left - x - offset), 0, scale * (right - left), PICTURE.y}});
  }
}

}  // namespace noralune
