// What the world 5 module draws into the runtime's effects node: ropes, the squall of the snow
// region, the heat gauges and the heat beam.
#include "src/runtime/stages/sorbet_peaks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage43_enemy.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr Color SNOW{0.9f, 0.95f, 1, 0.52f};
constexpr Color HEAT_BEAM = Color::rgba8(0xff, 0xc7, 0x85);
constexpr const char* ACTION_LABEL = "Düzeneği kullan";
constexpr int SNOWFLAKES = 36;
constexpr Vec2 FLAKE_SIZE{12, 3};
constexpr Vec2 BEAM_FROM{23, 15};
constexpr Vec2 BEAM_TO{20, 18};
constexpr float ROPE_WIDTH = 3.0f;
constexpr float ROPE_OVERHANG = 2.0f;

}  // namespace


// Null without a runtime or a picture; draw_ropes() then draws nothing.
std::shared_ptr<eng::Texture> SorbetPeaks::rope_texture() {
  if (!g) return nullptr;
  return g->png(asset_path(g->stage_id == "5-1" ? "chain" : "rope"));
}

std::string SorbetPeaks::action_label(std::string_view /*kind*/) { return ACTION_LABEL; }

// The ropes come first and so lie under the gauges and beams. The squall is only noted in the loop
// and drawn once at the end, over the rest, however many wind puzzles are switched on, and only
// while she is in region 1.
void SorbetPeaks::draw_effects(eng::Canvas& canvas) {
  if (!initialized || !g) return;
  draw_ropes(canvas);
  bool squall = false;
  for (const Dictionary& p : puzzles) {
    const std::string basis = text(p, "basis");
    const PuzzleState& s = state(text(p, "id"));
    if (s.disabled) continue;
    if (basis == "wind_occlusion") squall = true;
    if (basis != "thermal_melt") continue;
    // Whole thirds of heat: 0.5 gives 1.5 and lights one, 1.0 lights three. The tiny addition
    // keeps a third that rounding left a hair short from being dropped.
    draw_gauge(canvas, text(p, "gauge"), static_cast<int>(std::floor(3.0 * s.heat + 1e-9)));
    // The beam needs fuel and the station turned to angle 2, and ends when the puzzle is solved.
    if (!is_solved(text(p, "id")) && s.fuel && s.angle == 2) {
      const eng::Sprite2D* heater = sprite(text(p, "station"));
      const eng::Sprite2D* ice = sprite(text(p, "ice"));
      if (heater && ice) canvas.draw_line(heater->position + BEAM_FROM, ice->position + BEAM_TO, HEAT_BEAM, 2.0f);
    }
  }
  const Player* hero = g->player.get();
  if (squall && hero && g->region_at(hero->position.x) == 1) draw_squall(canvas);
}

void SorbetPeaks::draw_squall(eng::Canvas& canvas) {
  std::shared_ptr<eng::Texture> flake = g->png(asset_path("snowdrift"));
  if (!flake) return;
  const float scroll = g->background ? g->background->scroll_x : 0.0f;
  for (int i = 0; i < SNOWFLAKES; ++i) {
    // The factors 71 and 37 scatter the flakes, and the phase carries them left and down. wrap()
    // is needed because x soon turns negative: flake 0 at phase 1 stands at -95, which becomes
    // 385. The scroll is added after wrapping, so the 480-wide field moves with the view.
    const double x = scroll + wrap(71.0 * i - 95.0 * g->phase, 480.0);
    const double y = 30.0 + wrap(37.0 * i + 35.0 * g->phase, 174.0);
    canvas.draw_texture_rect(flake, Rect2{Vec2{static_cast<float>(x), static_cast<float>(y)}, FLAKE_SIZE}, SNOW);
  }
}

void SorbetPeaks::draw_gauge(eng::Canvas& canvas, std::string_view gauge, int lit) {
  const PropEntry* entry = prop(gauge);
  if (!entry) return;
  std::shared_ptr<eng::Texture> picture = entry->sprite->texture();
  if (!picture) return;
  const float w = entry->size.x / 3;
  const float h = entry->size.y;
  for (int i = 0; i < std::min(lit, 3); ++i) {
    // The picture is taken to be four times the drawn size: a gauge drawn 30 x 10 is lit in pieces
    // of 10 x 10, each cut from 40 x 40 of the image. The unlit thirds keep the sprite's own tint.
    const Rect2 src{4.0f * i * w, 0, 4.0f * w, 4.0f * h};
    canvas.draw_texture_region(picture, Rect2{entry->sprite->position + Vec2{i * w, 0}, Vec2{w, h}}, src);
  }
}

void SorbetPeaks::draw_ropes(eng::Canvas& canvas) {
  std::shared_ptr<eng::Texture> rope = rope_texture();
  if (!rope) return;
  const Dictionary ext = g->document.get("extensions").as_dictionary().get(Variant(table_key())).as_dictionary();
  // A link without a valid offset hangs from the middle of the prop's top edge. FAR_POINT marks a
  // missing prop, and the loop below skips a rope that has it at either end. The entry is read
  // after the sprite test, since a sprite implies its prop.
  auto end_of = [&](const Dictionary& link, const char* id_key, const char* offset_key) {
    const eng::Sprite2D* s = sprite(text(link, id_key));
    if (!s) return StageRuntime::FAR_POINT;
    const PropEntry* entry = prop(text(link, id_key));
    const Variant offset = link.get(offset_key);
    return s->position + (V::pair(offset) ? V::vec(offset) : Vec2{entry->size.x / 2, 0});
  };
  for (const Variant& v : ext.get("ropes").as_array()) {
    if (!v.is_dictionary()) continue;
    const Dictionary link = v.as_dictionary();
    const Vec2 a = end_of(link, "a", "a_offset");
    const Vec2 b = end_of(link, "b", "b_offset");
    if (a == StageRuntime::FAR_POINT || b == StageRuntime::FAR_POINT) continue;
    draw_rope_piece(canvas, rope, a, b);
  }
}

void SorbetPeaks::draw_rope_piece(eng::Canvas& canvas, const std::shared_ptr<eng::Texture>& rope, Vec2 a, Vec2 b) {
  const float length = a.distance_to(b);
  // The rope picture runs along local +y, hence the quarter turn taken off: an end straight below
  // has angle 90 degrees and needs no rotation, one to the right needs -90. The strip is centred
  // on the line and reaches 2 beyond both ends.
  canvas.push_transform(eng::Transform2D::from_parts(a, (b - a).angle() - std::numbers::pi_v<float> / 2, {1, 1}));
  canvas.draw_texture_rect(rope, Rect2{-ROPE_WIDTH / 2, -ROPE_OVERHANG, ROPE_WIDTH, length + 2 * ROPE_OVERHANG});
  canvas.pop_transform();
}

}  // namespace noralune
