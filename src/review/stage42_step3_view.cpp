// The full-stage prototype's view: the camera over the whole stage, the Turkish developer HUD and
// hint lines, and the anchored effects (ropes, signs, drops, the light beam and the water).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/art.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/stage42_step3.hpp"
#include "src/runtime/stages/gumdrop_labels.hpp"

namespace noralune {

namespace {

constexpr const char* KEY_LINE = "A/D: koş  Space: zıpla  E: al/çevir  B/J: balon  R: kayıt  Shift+R: başa  1–5: test";
// The totals 10 and 5 are typed into this text, into FINISHED and into make_hint's format, so a
// change in the number of puzzles or mechanics touches all three.
constexpr const char* EXIT_NEEDS = "Çıkış: 10 bulmaca + 5 balon kullanımı gerekli. 1–5 ile bölgelere dönülebilir.";
constexpr const char* FINISHED = "4-2 TAMAMLANDI · 10/10 bulmaca · 5/5 mekanik · Adım 3 burada biter.";
// Longest stretch of rope drawn at once. textured_rope reads 4 texture pixels per unit, so a full
// piece takes 56 * 4 = 224 pixels across and 2 * 4 = 8 down, starting at ROPE_SOURCE.
constexpr float ROPE_PIECE = 56.0f;
constexpr float ROPE_THICKNESS = 2.0f;
constexpr Vec2 ROPE_SOURCE{16, 4};
constexpr float SIGN_SIZE = 8.0f;
// Pits whose left edge lies before this x get no water in draw_effects.
constexpr float CANAL_START = 15360.0f;

// The effect points and rope ends, under the names the live stage's module draws them by where
// it draws the same thing; the scale's and the jar's have names of their own.
const LayoutAnchor ANCHORS[] = {
    {"a7", "switch", {4900, 200}},          {"a8", "switch", {4890, 181}},
    {"a9", "battery_socket", {6460, 190}},  {"a10", "battery_socket", {6475, 195}},
    {"a11", "mirror1", {8780, 160}},        {"a12", "prism", {7920, 160}},
    {"a13", "prism", {7915, 130}},          {"a14", "prism", {7930, 185}},
    {"a15", "prism", {7930, 185}},          {"a16", "prism", {8000, 195}},
    {"a20", "bucket", {13850, 150}},        {"a21", "tap_stand", {13693, 100}},
    {"a22", "planter_lift", {14090, 100}},  {"a23", "valve", {12700, 190}},
    {"a24", "sluice_cage", {16630, 210}},   {"a25", "crane", {18120, 180}},
    {"a26", "crane", {18022, 136}},         {"a37", "beam", {1102, 165}},
    {"a38", "beam", {1155, 165}},           {"scale_view", "beam", {1140, 180}},
    {"scale_rope", "scale_rope", {1168, 159}}, {"jar_drops", "jar_fall", {3220, 170}}};

// Moves the corner back by the margin and adds it twice to the size, so the rectangle grows
// equally on all four sides.
Rect2 grown(const Rect2& r, float by) { return {r.position - Vec2(by, by), r.size + Vec2(2 * by, 2 * by)}; }

// The result is cut at 255 bytes, and Turkish letters and the dots take more than one byte each.
// Values pass through C varargs, so callers cast counts to int to match %d.
std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

}  // namespace

// An id without a label is shown as it stands, so a new item still yields text.
std::string Stage42Step3::item_label(std::string_view id) { return std::string(gumdrop_labels::item(id).value_or(id)); }

std::string Stage42Step3::action_label(std::string_view kind) {
  return std::string(gumdrop_labels::action(kind).value_or(kind));
}

// Until the stage is initialized and has a player, the base class updates the view and nothing
// below runs.
void Stage42Step3::update_view(double dt) {
  Player* hero = player.get();
  if (!initialized || !hero) {
    K1GroundStep2C::update_view(dt);
    return;
  }
  // Centres the player on the screen, but stops at both ends of the stage so the camera never aims
  // past them.
  const float goal = std::clamp(hero->position.x - SCREEN_WIDTH * 0.5f, 0.0f, STAGE_LAST_SCROLL);
  if (dt > 0) {
    // Covers a share of the remaining distance that depends on elapsed time, so two half steps end
    // where one full step does for a fixed goal. A dt of zero or less jumps straight to the goal.
    background->scroll_x += (goal - background->scroll_x) * static_cast<float>(1.0 - std::exp(-FOLLOW_RATE * dt));
  } else {
    background->scroll_x = goal;
  }
  // Comes after both branches so that the new scroll_x is what gets applied.
  background->apply_scroll();
  terrain_art->queue_redraw();
  if (flower_art) flower_art->queue_redraw();
  if (effects) effects->queue_redraw();
  hud_text_ = hud_line() + "\n" + KEY_LINE;
  hud->set_text(hud_text_);
  // The text is set first because the minimum size is measured from it.
  hud->set_size(hud->get_minimum_size());
  hint_text_ = make_hint();
  if (hint) {
    hint->set_text(hint_text_);
    hint->set_size(hint->get_minimum_size());
  }
}

// Without a player x falls back to 0. Region and screen count from 0 inside, so the pair 0 and 0
// is shown as "K1 · E01".
std::string Stage42Step3::hud_line() const {
  const float x = player.get() ? player.get()->position.x : 0.0f;
  const int region = region_at(x);
  return format("4-2 · K%d · E%02d · %s | Şeker %d · Puan %d", region + 1, screen_at(x) + 1, TITLES[region],
                static_cast<int>(collected.size()), static_cast<int>(score));
}

std::string Stage42Step3::finished_hint() const { return FINISHED; }

// The messages have an order of rank: the finished line first, then the exit's demands, then the
// running status.
std::string Stage42Step3::make_hint() const {
  if (finished) return finished_hint();
  const Player* hero = player.get();
  if (hero && hero->position.x > HINT_EXIT_X) return EXIT_NEEDS;
  std::string text = format("Bulmaca %d/10 · Balon %d/5 · Kayıt K%d", static_cast<int>(solved.size()),
                            static_cast<int>(mechanisms.size()), checkpoint + 1);
  if (!carried.empty()) text += " · Taşınan: " + item_label(carried);
  if (water_carried) text += " · Su balonu: filize götür";
  // A target in reach hides the balloon hint, so at most one key prompt is shown.
  if (const InteractionTarget* t = nearest_target()) {
    text += " · [E] " + action_label(t->kind);
  } else if (nearest_gadget()) {
    text += " · [B/J basılı] Balon doldur";
  }
  return text;
}

// Returns a copy of the table. draw_effects writes its coordinates out again as literals and does
// not read the table, so a moved effect has to be changed in both.
std::vector<LayoutAnchor> Stage42Step3::layout_anchors() const {
  return std::vector<LayoutAnchor>(std::begin(ANCHORS), std::end(ANCHORS));
}

std::string Stage42Step3::asset_path(std::string_view key) {
  std::string path = asset(key)->source_path();
  if (path.empty()) path = std::string(ART3) + std::string(key) + ".png";
  constexpr std::string_view ROOT = "res://";
  return path.starts_with(ROOT) ? path.substr(ROOT.size()) : path;
}

// --- Effects -------------------------------------------------------------------------------------

bool Stage42Step3::near_view(Vec2 anchor, float margin) const { return grown(view_rect(), margin).has_point(anchor); }

void Stage42Step3::textured_rope(eng::Canvas& canvas, Vec2 a, Vec2 b, eng::Color tint) {
  const Vec2 line = b - a;
  const float length = line.length();
  // Two equal ends have no direction, and the division below would be by zero.
  if (length <= 0.0f) return;
  const std::shared_ptr<eng::Texture>& rope = asset("rope");
  const Vec2 along = line / length;
  const float angle = std::atan2(along.y, along.x);
  // A rope of 130 is drawn as pieces of 56, 56 and 18. The last one reads only 18 * 4 = 72 texture
  // pixels, so the pattern is cut off, not squeezed.
  for (float from = 0.0f; from < length; from += ROPE_PIECE) {
    const float w = std::min(ROPE_PIECE, length - from);
    // Puts the origin at the piece's start and turns x along the rope. Each push needs its pop, or
    // later pieces would inherit the transform.
    canvas.push_transform(eng::Transform2D::from_parts(a + along * from, angle, {1, 1}));
    canvas.draw_texture_region(rope, {{0, -ROPE_THICKNESS * 0.5f}, {w, ROPE_THICKNESS}},
                               {ROPE_SOURCE, {w * 4.0f, 8.0f}}, tint);
    canvas.pop_transform();
  }
}

// Each effect is skipped unless its anchor is within a margin of the view. Later drawings cover
// earlier ones. Without a font only the signs are missing.
void Stage42Step3::draw_effects(eng::Canvas& canvas) {
  std::shared_ptr<eng::Font> font;
  if (Prefs* prefs = Prefs::instance()) font = prefs->font;
  const eng::TextStyle sign{.size = SIGN_SIZE, .color = eng::Color::hex("#fff0cc")};
  const auto text = [&](Vec2 at, std::string_view s) {
    if (font) canvas.draw_text(font, at + Vec2(0, SIGN_SIZE), s, sign);
  };
  // Reads where the sprite is now, not its home, so ropes follow moving props. An unknown id gives
  // a point far outside the stage.
  const auto sprite_at = [this](std::string_view id) {
    const PropEntry* entry = prop(id);
    return entry ? entry->sprite->position : Vec2(-1000000, -1000000);
  };
  const float t = static_cast<float>(phase);
  if (near_view({1140, 180}, 0)) {
    textured_rope(canvas, {1168, 159}, sprite_at("scale_gate") + Vec2(35, 2));
    text({1102, 165}, "3");
    text({1155, 165}, scale_slot == 1 ? "1 + 2" : "1");
  }
  if (near_view({3220, 170}, 80)) {
    const std::shared_ptr<eng::Texture> candy = get_tree()->service<Art>().texture("candy");
    for (int j = 0; j < 3; ++j) {
      // The drops start 25 apart and wrap after 65: at t = 0 they are at 0, 25 and 50, at t = 1 at
      // 35, 60 and 20.
      const float d = std::fmod(35.0f * t + 25.0f * static_cast<float>(j), 65.0f);
      if (candy) canvas.draw_texture_rect(candy, {{3220.0f + 4.0f * static_cast<float>(j), 145.0f + d}, {7, 6}});
    }
  }
  if (near_view({4900, 200}, 180)) text({4890, 181}, route == 1 ? "GEÇİŞ →" : "ÇIKMAZ ×");
  if (near_view({6460, 190}, 100)) {
    textured_rope(canvas, {6475, 195}, sprite_at("elevator") + Vec2(10, 4),
                  eng::Color::hex(is_solved("battery") ? "#5cd8ed" : "#716985"));
  }
  // A line needs at least two points.
  if (near_view({8780, 160}, 100) && beam.size() > 1) canvas.draw_polyline(beam, eng::Color::hex("#ffe390"), 1.5f);
  if (is_counted("prism") && near_view({7920, 160}, 200)) {
    canvas.draw_line({7915, 130}, {7930, 185}, eng::Color::hex("#fff0b5"), 1.0f);
    canvas.draw_line({7930, 185}, {8000, 195}, eng::Color::hex("#82f0e2"), 2.0f);
  }
  const std::shared_ptr<eng::Texture>& bubble = asset("bubble");
  if (near_view({13850, 150}, 300)) {
    const Vec2 bucket = sprite_at("bucket");
    if (tap) {
      for (int j = 0; j < 4; ++j) {
        // The drops fall from 130 to the bucket, so their path lengthens as it sinks. At y 145 the
        // cycle is 15 long. The floor of 5 keeps the divisor above zero when the bucket is at or
        // above 130.
        const float y = 130.0f + std::fmod(20.0f * t + 10.0f * static_cast<float>(j), std::max(5.0f, bucket.y - 130.0f));
        canvas.draw_texture_rect(bubble, {{13689, y}, {3, 4}}, eng::Color::hex("#77e3eb"));
      }
    }
    textured_rope(canvas, {13693, 100}, {14090, 100});
    textured_rope(canvas, {13693, 100}, bucket + Vec2(13, 2));
    textured_rope(canvas, {14090, 100}, sprite_at("planter_lift") + Vec2(20, 2));
  }
  if (valve == 1 && near_view({12700, 190}, 200)) {
    for (int i = 0; i < 6; ++i) {
      const float fi = static_cast<float>(i);
      // Six drops 12 apart, each 7 ahead of its neighbour in a cycle of 12, so they do not fall in
      // line.
      canvas.draw_texture_rect(bubble, {{12702 + 12 * fi, 201 + std::fmod(12.0f * t + 7.0f * fi, 12.0f)}, {3, 3}},
                               eng::Color::hex("#70dce8"));
    }
  }
  const Rect2 view = view_rect();
  if (view.end().x > CANAL_START) {
    const std::shared_ptr<eng::Texture>& water = asset("water_tile");
    // Filled on the first draw that reaches the canal and kept from then on, so later changes to
    // the pits would not show here.
    static const std::vector<Vec2> PITS = pits();
    for (Vec2 pit : PITS) {
      // A pit's Vec2 holds its left edge in x and its width in y; it is not a point.
      const Rect2 area{{pit.x, 260}, {pit.y, 75}};
      if (pit.x >= CANAL_START && area.intersects(view)) canvas.draw_texture_rect(water, area, {1, 1, 1, 0.75f});
    }
  }
  // A smaller water_y means higher water. At ground level the height would be zero, so nothing is
  // drawn.
  if (water_y < GROUND_Y && near_view({16630, 210}, 100)) {
    canvas.draw_texture_rect(asset("water_tile"), {{16604, water_y}, {62, GROUND_Y - water_y}}, {1, 1, 1, 0.8f});
  }
  if (near_view({18120, 180}, 150)) {
    textured_rope(canvas, {18022, 136}, sprite_at("cargo") + Vec2(12, 0));
    if (is_solved("gear")) canvas.draw_texture_rect(asset("gear"), {{17965, 157}, {24, 24}});
  }
}

}  // namespace noralune
