/*
 * Picks a frame of a candy's strip from time and position and draws it centred on the point, or
 * draws nothing when the strip is missing. Colour names pass through color_name() first, so
 * strip() sees only the three known ones.
 */
#include "src/classic/candy_art.hpp"

#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/candy_pop.hpp"
#include "src/classic/content_paths.hpp"

namespace noralune {

CandyArt::CandyArt(eng::SceneTree& tree) : paths_(tree.service<ContentPaths>()) {}

std::string_view CandyArt::color_name(std::string_view name) {
  if (name == "mint" || name == "lemon") return name;
  return "pink";
}

int CandyArt::frame_index(double time, double offset) {
  // Floor and the double remainder keep negative times in range: -0.1 s gives -1, which wraps to
  // frame 7.
  auto n = static_cast<long long>(std::floor((time + offset) * 5.0));
  return static_cast<int>(((n % FRAMES) + FRAMES) % FRAMES);
}

const CandyArt::Strip& CandyArt::strip(std::string_view name) {
  const size_t slot = name == "mint" ? 1 : name == "lemon" ? 2 : 0;
  Strip& s = strips_[slot];
  if (!s.looked_up) {
    s.looked_up = true;
    s.sheet = paths_.load_texture("assets/art/pickups/candy_" + std::string(name) + "_8f.png");
  }
  return s;
}

TextureRegion CandyArt::frame(int n, std::string_view colour) {
  const int cell = ((n % FRAMES) + FRAMES) % FRAMES;
  return {strip(color_name(colour)).sheet, {CELL.x * static_cast<float>(cell), 0, CELL.x, CELL.y}};
}

void CandyArt::draw(eng::Canvas& canvas, eng::Vec2 pos, double time, std::string_view colour) {
  // The x position shifts the phase: a candy at x 100 runs 1.3 s ahead, so at time 0 it shows
  // frame 6 while one at x 0 shows frame 0.
  TextureRegion f = frame(frame_index(time, pos.x * 0.013), colour);
  if (!f.valid()) return;
  canvas.draw_texture_region(f.texture, {pos - DRAWN / 2, DRAWN}, f.region);
}

CandyPop* CandyArt::pop(eng::Node& parent, eng::Vec2 pos, std::string_view colour) {
  auto* p = parent.add_child(std::make_unique<CandyPop>(std::string(color_name(colour))));
  p->position = pos;
  return p;
}

}  // namespace noralune
