/*
 * Replaces the tiled islands with one picture each and the flower strip with rows of single
 * plants. The plants are laid out once in `setup` from the pictures' widths and a seeded
 * generator, then `draw_flowers` only places them against the current view. Each row refers to its
 * island by index, so `trim` and `grounds()` must keep the same order. Islands, gaps and beats
 * come from the base step.
 */
#include "src/review/k1_ground_step2c.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/math/rng.hpp"

namespace noralune {

namespace {

constexpr float ART_SCALE = 0.25f;
constexpr float INSET = 1.0f;        // a plant stays this far inside both island ends
constexpr float LAST_ROOM = 8.0f;    // no new plant starts this close to the right end
constexpr float FOOT_BELOW_TOP = 52.0f;
constexpr float FOOT_BELOW_VIEW = 3.0f;
constexpr float DRAW_GROWTH = 40.0f;
constexpr float MIN_WIDTH = 1.0f;

Rect2 grown(const Rect2& r, float by) { return {r.position - Vec2(by, by), r.size + Vec2(2 * by, 2 * by)}; }

}  // namespace

K1GroundStep2C::K1GroundStep2C() : K1GroundStep2C("K1GroundStep2C") {}
K1GroundStep2C::K1GroundStep2C(std::string name) : K1GroundStep2B(std::move(name)) {}

// The name is ignored: every picture of this step is looked up in the one folder.
std::vector<std::string> K1GroundStep2C::folders(std::string_view) const { return {ART}; }

std::string K1GroundStep2C::variant_name(int variant) { return std::string("decor_") + static_cast<char>('a' + variant); }

std::vector<TrimRow> K1GroundStep2C::make_trim(std::span<const Rect2> islands,
                                               const std::function<float(int)>& drawn_width, uint64_t seed) {
  eng::Rng rng(seed);
  std::vector<TrimRow> rows;
  for (size_t i = 0; i < islands.size(); ++i) {
    const float left = islands[i].position.x;
    const float right = islands[i].end().x;
    float x = left + INSET;
    // Starts afresh per island, so the no-repeat rule holds within an island but not across a gap.
    int previous = -1;
    while (x < right - LAST_ROOM) {
      int variant = static_cast<int>(rng.randi_range(0, VARIANTS - 1));
      // A repeat moves on by 3 instead of drawing again: 6 after 6 becomes 9 % 8 = 1. The result
      // cannot equal the previous one, and no extra random number is used. Adding, removing or
      // reordering draws changes the plants that follow.
      if (variant == previous) variant = (variant + 3) % VARIANTS;
      previous = variant;
      // A picture too small to be seen still takes a pixel, so the row always moves on.
      const float w = std::max(MIN_WIDTH, drawn_width(variant));
      const float offset = static_cast<float>(rng.randf_range(-1.0, 3.0));
      // Pulls a plant back from the right end: at right = 400 and w = 60, x is at most 339. If the
      // plant is wider than the island, the left limit wins.
      rows.push_back({variant_name(variant), std::max(left + INSET, std::min(x, right - w - INSET)), offset,
                      static_cast<int>(i)});
      if (x + w >= right - INSET) break;
      // Advancing by less than the width makes neighbours overlap: a 40 px plant moves x on by 28
      // to about 35 px.
      x += w * static_cast<float>(rng.randf_range(0.7, 0.88));
    }
  }
  return rows;
}

void K1GroundStep2C::setup() {
  K1GroundStep2B::setup();
  // The base step has just set its grey shader here; clearing it shows the plants in their own
  // colours.
  flower_art->material = nullptr;
  trim = make_trim(grounds(), [this](int v) { return tex(variant_name(v))->size().x * ART_SCALE; });
  // The base's first view was made while `trim` was empty, so the drawings are refreshed. A dt of
  // 0 leaves the camera where it is.
  update_view(0);
  eng::print_line("K1_STEP2C_READY authored candy masonry + 8 distinct native-4x plant sprites; inherited 48/56/64/72 gaps");
}

void K1GroundStep2C::draw_terrain(eng::Canvas& canvas) {
  const Rect2 near = grown(view_rect(), VIEW_GROWTH);
  const std::vector<Rect2>& islands = grounds();
  for (size_t i = 0; i < islands.size(); ++i) {
    if (!islands[i].intersects(near)) continue;
    const std::shared_ptr<eng::Texture>& quay = tex("quay_" + std::to_string(i));
    // The size comes from the picture, not the rectangle: the first quay must be 2112 px wide to
    // span its 528 px island.
    canvas.draw_texture_rect(quay, {islands[i].position, quay->size() * ART_SCALE});
  }
}

void K1GroundStep2C::draw_flowers(eng::Canvas& canvas) {
  const Rect2 view = view_rect();
  const Rect2 near = grown(view, DRAW_GROWTH);
  const std::vector<Rect2>& islands = grounds();
  for (const TrimRow& row : trim) {
    const float top = islands[static_cast<size_t>(row.island)].position.y;
    // Feet stand 3 px below the view, so even an offset of -1 keeps them out of sight. Once the
    // view's bottom is above 273, they stay at 276 plus the offset.
    const float foot = std::max(top + FOOT_BELOW_TOP, view.end().y + FOOT_BELOW_VIEW) + row.offset;
    const std::shared_ptr<eng::Texture>& plant = tex(row.name);
    const Vec2 size = plant->size() * ART_SCALE;
    const Rect2 rect{{row.x, foot - size.y}, size};
    if (rect.intersects(near)) canvas.draw_texture_rect(plant, rect);
  }
}

}  // namespace noralune
