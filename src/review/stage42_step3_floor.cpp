// The full-stage prototype's floor: 23 pits and the 24 islands between them, their solids,
// quay drawing and plant trim, and the step-1c background layers stretched over the stage.
#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

namespace {

// Derives the floor islands from a table of gaps and keeps them in `floor`, the shared list that
// solids, quay drawing and plant trim are made from, so picture and collision agree. While that
// list is empty, grounds and the two draw methods answer with the step-2c floor instead. Drawing
// picks between one picture and a three-part quay for an island, and skips what lies outside the
// view. The background is widened separately, by copying sprites already in its layers.
constexpr float ART_SCALE = 0.25f;
constexpr Vec2 FIRST_PITS[] = {{400, 48}, {880, 56}, {1360, 64}, {1840, 72}};
constexpr int PIT_SCREENS[] = {6, 8, 10, 12, 15, 16, 18, 20, 23, 24, 26, 28, 31, 32, 33, 34, 36, 38, 39};
constexpr float PIT_WIDTHS[] = {48, 56, 64, 72};  // by screen mod 4
constexpr float PIT_BEFORE_SCREEN = 80.0f;
constexpr float FLOOR_START = -128.0f;
constexpr float FLOOR_END = Stage42Step3::LENGTH + 128.0f;
constexpr float TERRAIN_GROWTH = 60.0f;
constexpr float TRIM_GROWTH = 40.0f;
constexpr float TRIM_FOOT = 276.0f;
constexpr float TRIM_BELOW_VIEW = 3.0f;
// A quay picture's cuts for islands wider than one picture, in authored px.
constexpr float ONE_PICTURE = 528.0f;
// At quarter scale the cuts match their drawn widths: 688 / 4 = 172 on the left, (2112 - 1572) / 4
// = 135 on the right, (1572 - 688) / 4 = 221 between. Change them together or the ends are drawn
// stretched.
constexpr float LEFT_END = 172.0f, LEFT_CUT = 688.0f;
constexpr float RIGHT_END = 135.0f, RIGHT_CUT = 1572.0f, RIGHT_CUT_END = 2112.0f;
constexpr float MIDDLE_PIECE = 221.0f;

Rect2 grown(const Rect2& r, float by) { return {r.position - Vec2(by, by), r.size + Vec2(2 * by, 2 * by)}; }

}  // namespace

std::vector<Vec2> Stage42Step3::pits() {
  std::vector<Vec2> out(std::begin(FIRST_PITS), std::end(FIRST_PITS));
  // Screen 6 gives x 480 * 6 - 80 = 2800 and, as 6 % 4 is 2, a width of 64. The screens must stay
  // ascending, because islands() walks the pits from left to right.
  for (int e : PIT_SCREENS) out.push_back({SCREEN_WIDTH * static_cast<float>(e) - PIT_BEFORE_SCREEN, PIT_WIDTHS[e % 4]});
  return out;
}

std::vector<Rect2> Stage42Step3::islands() {
  std::vector<Rect2> out;
  float left = FLOOR_START;
  for (Vec2 pit : pits()) {
    out.push_back({left, GROUND_Y, pit.x - left, FLOOR_BOTTOM - GROUND_Y});
    // A pit's y holds its width, so this is its right edge. The first pit (400, 48) ends an island
    // 528 px wide and starts the next at 448, which runs to 880 and is 432 wide.
    left = pit.x + pit.y;
  }
  out.push_back({left, GROUND_Y, FLOOR_END - left, FLOOR_BOTTOM - GROUND_Y});
  return out;
}

std::string Stage42Step3::quay_for(float width) {
  // Exact float comparison works because pit positions and widths are whole numbers. Other widths,
  // such as the 408 px between the pits at 7120 and 7600, use quay_0 drawn to that width.
  if (width == 432.0f) return "quay_1";
  if (width == 424.0f) return "quay_2";
  if (width == 416.0f) return "quay_3";
  return "quay_0";
}

const std::vector<Rect2>& Stage42Step3::grounds() const {
  return floor.empty() ? K1GroundStep2C::grounds() : floor;
}

void Stage42Step3::build_floor() {
  floor = islands();
  for (const Rect2& island : floor) add_solid(*world, island, false);
  trim = make_trim(floor, [this](int v) { return tex(variant_name(v))->size().x * ART_SCALE; });
}

void Stage42Step3::extend_background() {
  // The sky and far layers: more copies of the one at x 0.
  for (size_t i = 0; i < 2; ++i) {
    eng::Node2D* layer = background->layers[i];
    if (!layer || layer->get_child_count() < 2) continue;
    auto* sample = dynamic_cast<eng::Sprite2D*>(layer->get_child(1));
    if (!sample || !sample->texture()) continue;
    const float w = sample->texture()->size().x * sample->scale.x;
    if (w <= 0) continue;
    // The layer travels the stage length times its speed. At speed 0.25 with copies 960 wide that
    // is 4800 px or 5 copies, so last is 7 and copies 5, 6 and 7 are added.
    const int last = static_cast<int>(std::ceil(LENGTH * K1BgStep1::SPEEDS[i] / w)) + 2;
    for (int j = 5; j <= last; ++j) {
      auto* copy = layer->create_child<eng::Sprite2D>("Copy");
      copy->set_texture(sample->texture());
      copy->set_centered(false);
      copy->scale = sample->scale;
      copy->position = {static_cast<float>(j) * w, sample->position.y};
      copy->use_parent_material = true;
    }
  }
  // The near layer: the panels of the row that starts at x 0, on along the stage.
  eng::Node2D* near = background->layers[2];
  if (!near) return;
  std::vector<eng::Sprite2D*> panels;
  for (const auto& child : near->children()) {
    auto* sprite = dynamic_cast<eng::Sprite2D*>(child.get());
    if (sprite && !sprite->is_queued_for_deletion()) panels.push_back(sprite);
  }
  if (panels.size() < 6) return;
  const float step = panels[1]->position.x - panels[0]->position.x;
  if (step <= 0) return;
  // The row at x 0 is the second repeat (the first starts at -3 steps).
  eng::Sprite2D* row[3] = {panels[3], panels[4], panels[5]};
  const int last = static_cast<int>(std::ceil(LENGTH * K1BgStep1::SPEEDS[2] / step)) + 3;
  for (int j = 15; j <= last; ++j) {
    // j is also the place in steps from x 0, so j % 3 keeps the three-panel order: 15, 16 and 17
    // repeat panels 3, 4 and 5.
    eng::Sprite2D* sample = row[j % 3];
    auto* copy = near->create_child<eng::Sprite2D>("Panel");
    copy->set_texture(sample->texture());
    copy->set_centered(false);
    copy->scale = sample->scale;
    copy->position = {static_cast<float>(j) * step, sample->position.y};
    copy->use_parent_material = true;
  }
}

void Stage42Step3::draw_terrain(eng::Canvas& canvas) {
  if (floor.empty()) {
    K1GroundStep2C::draw_terrain(canvas);
    return;
  }
  const Rect2 near = grown(view_rect(), TERRAIN_GROWTH);
  for (const Rect2& island : floor) {
    if (island.intersects(near)) draw_quay(canvas, island);
  }
}

void Stage42Step3::draw_quay(eng::Canvas& canvas, const Rect2& island) {
  const float width = island.size.x;
  const Vec2 at = island.position;
  if (width <= ONE_PICTURE) {
    const std::shared_ptr<eng::Texture>& quay = tex(quay_for(width));
    const float h = tex("quay_0")->size().y * ART_SCALE;
    canvas.draw_texture_rect(quay, {at, {width, h}});
    return;
  }
  const std::shared_ptr<eng::Texture>& quay = tex("quay_0");
  const float h = quay->size().y * ART_SCALE;
  const float full = quay->size().y;
  canvas.draw_texture_region(quay, {at, {LEFT_END, h}}, {0, 0, LEFT_CUT, full});
  const float middle = width - LEFT_END - RIGHT_END;
  // An island 888 px wide leaves 888 - 172 - 135 = 581, drawn as three pieces of about 193.7 px.
  // Past 528 px the middle exceeds 221, so count is at least 2 and the division below cannot meet
  // zero.
  const int count = static_cast<int>(std::ceil(middle / MIDDLE_PIECE));
  const float piece = middle / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    canvas.draw_texture_region(quay, {{at.x + LEFT_END + piece * static_cast<float>(i), GROUND_Y}, {piece, h}},
                               {LEFT_CUT, 0, RIGHT_CUT - LEFT_CUT, full});
  }
  canvas.draw_texture_region(quay, {{at.x + width - RIGHT_END, GROUND_Y}, {RIGHT_END, h}},
                             {RIGHT_CUT, 0, RIGHT_CUT_END - RIGHT_CUT, full});
}

void Stage42Step3::draw_flowers(eng::Canvas& canvas) {
  if (floor.empty()) {
    K1GroundStep2C::draw_flowers(canvas);
    return;
  }
  const Rect2 view = view_rect();
  const Rect2 near = grown(view, TRIM_GROWTH);
  // Before its own offset, a plant's foot stays at least 3 px below the view: a view bottom at 270
  // keeps the line at 276, one at 290 moves it to 293.
  const float foot_line = std::max(TRIM_FOOT, view.end().y + TRIM_BELOW_VIEW);
  for (const TrimRow& row : trim) {
    const std::shared_ptr<eng::Texture>& plant = tex(row.name);
    const Vec2 size = plant->size() * ART_SCALE;
    const Rect2 rect{{row.x, foot_line + row.offset - size.y}, size};
    if (rect.intersects(near)) canvas.draw_texture_rect(plant, rect);
  }
}

}  // namespace noralune
