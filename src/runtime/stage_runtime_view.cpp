// The layout stage runtime as it is seen and heard: the view update (developer HUD, redraws,
// camera, hosted HUD bar), the terrain, trim and rope drawing, the drawers that forward to the
// stage module, and the stage music.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_music.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_background_regions.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/stage_ui/hud_bar.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr float FAR_COORDINATE = -10000.0f;  // points beyond this are far points: nothing drawn
constexpr float ROPE_THICKNESS = 2.0f;
constexpr const char* STAGE_MUSIC = "3";
constexpr const char* PIECE_SEPARATOR = " · ";
constexpr const char* KEY_LINE = "A/D: koş  Space: zıpla  E: al/çevir  B/J: balon  R: kayıt  Shift+R: başa  1–5: test";
constexpr const char* CAPTURE_KEY = " · F: balon yakala / fırlat";

std::string number(int64_t n) { return std::to_string(n); }

// Pads to at least two digits and never cuts: 3 gives "03", 12 gives "12", 104 gives "104".
// Sixteen bytes hold a 32-bit int with its sign.
std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The " · "-separated pieces of a text.
std::vector<std::string> pieces_of(const std::string& text) {
  std::vector<std::string> out;
  const std::string sep = PIECE_SEPARATOR;
  size_t from = 0;
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + sep.size();
  }
  out.push_back(text.substr(from));
  return out;
}

}  // namespace

// --- The view ----------------------------------------------------------------------------------------------

float StageRuntime::camera_x_of(int start) const { return V::coord(start_record(start).get("camera_x")); }

// The scroll keeps SCROLL_LEAD behind the player and stays inside the stage. The inner max matters
// for a stage narrower than the view: std::clamp needs an upper bound not below the lower one, and
// such a stage then stays at 0.
float StageRuntime::scroll_target() const {
  const Player* hero = player.get();
  const float x = hero ? hero->position.x : 0.0f;
  return std::clamp(x - SCROLL_LEAD, 0.0f, std::max(0.0f, data.width - VIEW_WIDTH));
}

// The order counts: update_hud writes the base texts first and finish_developer_texts completes
// them last, while the scroll is settled before apply_scroll is called. Nothing happens before
// set-up is done.
void StageRuntime::update_view(double dt) {
  if (!initialized) return;
  const float previous = background->scroll_x;
  if (dev_text()) update_hud();
  terrain_drawer->queue_redraw();
  trim_drawer->queue_redraw();
  effects_drawer->queue_redraw();
  // The camera: held at the start entry until she walks out of its first screen, then easing
  // toward her (dt 0 jumps).
  Player* hero = player.get();
  const float held_at = camera_x_of(active_start);
  if (start_camera_locked && hero) {
    const float from_start = hero->position.x - held_at;
    // Standing outside the band is not enough to release the camera; she must also be moving
    // sideways faster than 1, so being placed there does not start a scroll. Once released, the
    // easing below already applies in this same update.
    if (std::abs(hero->velocity.x) > 1.0f && (from_start > CAMERA_RELEASE_RIGHT || from_start < CAMERA_RELEASE_LEFT)) {
      start_camera_locked = false;
    }
  }
  if (start_camera_locked) {
    background->scroll_x = held_at;
  } else if (dt == 0.0) {
    background->scroll_x = scroll_target();
  } else {
    // The share of the gap closed depends on elapsed time, not on the number of updates: toward a
    // still target, two half steps end where one whole step does. With CAMERA_EASE * dt at 0.1,
    // about 9.5% of the gap is closed.
    background->scroll_x = previous + (scroll_target() - previous) * static_cast<float>(1.0 - std::exp(-CAMERA_EASE * dt));
  }
  background->apply_scroll();
  if (hud_bar) update_hud_bar();
  if (hero && !hero->bubble_available()) suspended_bubble->visible = false;
  if (dev_text()) finish_developer_texts();
}

void StageRuntime::update_hud_bar() {
  const Player* hero = player.get();
  hud_bar->health = health;
  hud_bar->candies = candy_balance();
  hud_bar->breath = hero ? hero->breath : 100.0;
  hud_bar->breath_alert = hero && hero->bubble_warning();
  hud_bar->breath_pulse = hero ? hero->bubble_warning_pulse() : 0.0;
  hud_bar->time_left = time_left;
  hud_bar->blink = timer_blinks();
  const Rect2 box = HudBar::pause_rect(*hud_view());
  pause_button->set_position(box.position);
  pause_button->set_size(box.size);
  hud_bar->queue_redraw();
}

// The state flips each time world_clock * TIMER_FLASHES passes a whole number: 6.4 floors to 6,
// even, so the blink is on; 7.1 floors to 7 and it is off. Two flips make one full blink.
bool StageRuntime::timer_blinks() const {
  return time_left <= TIMER_ALARM && static_cast<int64_t>(std::floor(world_clock * TIMER_FLASHES)) % 2 == 0;
}

// Takes the nearest viewport above this node, so a runtime placed inside a sub-viewport is
// measured there, and falls back on the tree root. update_hud_bar dereferences the result, so this
// has to return a node.
const eng::Node* StageRuntime::hud_view() const {
  for (const eng::Node* n = get_parent(); n; n = n->get_parent()) {
    if (dynamic_cast<const eng::Viewport*>(n)) return n;
  }
  return get_tree()->root();
}

void StageRuntime::update_hud() {
  const Player* hero = player.get();
  const float x = hero ? hero->position.x : 0.0f;
  const int k = region_at(x);
  const Dictionary region = document.get("regions").as_array()[static_cast<size_t>(k)].as_dictionary();
  const Dictionary presentation = document.get("presentation").as_dictionary();
  const std::string title = V::string(region.get("hud_title"), presentation.get("hud_title").to_string());
  // Screens count from 1: at 2.5 view widths the floor gives 2 and the text shows E03.
  const int screen = static_cast<int>(std::floor(x / VIEW_WIDTH)) + 1;
  hud_text_ = title + PIECE_SEPARATOR + "K" + number(k + 1) + PIECE_SEPARATOR + "E" + two_digits(screen) + PIECE_SEPARATOR +
              region.get("title").to_string() + " | Şeker " + number(static_cast<int64_t>(collected.size())) + PIECE_SEPARATOR +
              "Puan " + number(score) + "\n" + KEY_LINE;
  // Exactly three pieces must come before the optional ones, because finish_developer_texts drops
  // the first three and writes its own counts in their place. The zeros here do not reach its
  // line.
  hint_text_ = std::string("Bulmaca 0/0") + PIECE_SEPARATOR + "Balon 0/0" + PIECE_SEPARATOR + "Kayıt K" + number(checkpoint + 1);
  if (!carried.empty()) hint_text_ += PIECE_SEPARATOR + std::string("Taşınan: ") + puzzle->item_label(carried);
  if (water_carried) hint_text_ += PIECE_SEPARATOR + std::string("Su balonu: filize götür");
  if (const InteractionTarget* target = nearest_target()) {
    hint_text_ += PIECE_SEPARATOR + std::string("[E] ") + puzzle->action_label(target->kind);
  } else if (nearest_gadget()) {
    hint_text_ += PIECE_SEPARATOR + std::string("[B/J basılı] Balon doldur");
  }
}

void StageRuntime::finish_developer_texts() {
  std::string top = hud_text_;
  if (reward_candies > 0) {
    const std::string shown = "Şeker " + number(static_cast<int64_t>(collected.size()));
    // The search text must be worded as in update_hud or the count stays unchanged. With 4
    // collected and 3 from rewards, "Şeker 4" becomes "Şeker 7".
    if (size_t at = top.find(shown); at != std::string::npos) {
      top.replace(at, shown.size(), "Şeker " + number(static_cast<int64_t>(collected.size()) + reward_candies));
    }
  }
  std::string line = "Bulmaca " + number(done_count("puzzle")) + "/" + number(static_cast<int64_t>(active_counters("puzzle").size())) +
                     PIECE_SEPARATOR + "Balon " + number(done_count("balloon")) + "/" +
                     number(static_cast<int64_t>(active_counters("balloon").size())) + PIECE_SEPARATOR + "Kayıt K" +
                     number(checkpoint + 1) + PIECE_SEPARATOR + "Can " + number(health);
  if (reward_timer > 0.0) line += PIECE_SEPARATOR + reward_notice;
  const std::vector<std::string> pieces = pieces_of(hint_text_);
  // Pieces 0 to 2 are the placeholders already replaced above; from 3 on come the carried item,
  // the water balloon and the action hint, kept in their order. With no such piece the loop does
  // nothing.
  for (size_t i = 3; i < pieces.size(); ++i) line += PIECE_SEPARATOR + pieces[i];
  hud->set_text(top + CAPTURE_KEY);
  hint->set_text(line);
}

void StageRuntime::refresh_regional_background() {
  if (regional_background && background) regional_background->update_scroll(background->scroll_x);
}

// The camera's position is its centre, so half the size is taken off to get the top-left corner.
// Before a camera exists the fallback centre is half a view, which gives the first screen at (0,
// 0).
Rect2 StageRuntime::view_rect() const {
  const Vec2 size = background && background->camera ? background->camera->view_size() : Vec2{VIEW_WIDTH, VIEW_HEIGHT};
  const Vec2 centre = background && background->camera ? background->camera->position : Vec2{VIEW_WIDTH / 2, VIEW_HEIGHT / 2};
  return {centre - size / 2, size};
}

// --- Terrain and trim ----------------------------------------------------------------------------------------

void StageRuntime::draw_terrain(eng::Canvas& canvas) {
  if (grounds.empty()) return;
  const Dictionary terrain = document.get("terrain").as_dictionary();
  if (terrain.get("material").as_dictionary().get("renderer") == Variant("pixel_tiles")) {
    draw_pixel_tiles(canvas, terrain.get("blocks").as_array());
  } else {
    draw_quay(canvas);
  }
}

void StageRuntime::draw_pixel_tiles(eng::Canvas& canvas, const Array& blocks) {
  const Rect2 view = view_rect();
  for (const Variant& v : blocks) {
    const Dictionary block = v.as_dictionary();
    if (!V::flag(block.get("visible"), true)) continue;
    const Rect2 rect{V::coord(block.get("x")), V::coord(block.get("y")), V::coord(block.get("width")), V::coord(block.get("height"))};
    if (!rect.intersects(view)) continue;
    std::shared_ptr<eng::Texture> tile = png(block.get("art").to_string());
    if (!tile) continue;
    // Tiles are laid at whole-pixel steps. The lower limit of 1 keeps the loop below moving when a
    // texture has no width.
    const Vec2 drawn = tile->size() * REFERENCE_SCALE;
    const float step = std::max(1.0f, std::round(drawn.x));
    for (float x = rect.position.x; x < rect.end().x; x += step) {
      // The last column is cut, not squeezed: with a step of 32 and a block 80 wide the columns
      // are 32, 32 and 16, and the source width shrinks by the same scale. Only the width follows
      // the block; the height is the tile's own.
      const float w = std::min(step, rect.end().x - x);
      canvas.draw_texture_region(tile, Rect2{x, rect.position.y, w, drawn.y}, Rect2{0, 0, w / REFERENCE_SCALE, tile->size().y});
    }
  }
}

void StageRuntime::draw_quay(eng::Canvas& canvas) {
  std::shared_ptr<eng::Texture> piece0 = tex("quay_0");
  if (!piece0) return;
  // quay_0 sets the band height for all widths, which is why nothing is drawn without it, even
  // where another piece would be used.
  const float band = piece0->size().y * REFERENCE_SCALE;
  const float image_height = piece0->size().y;
  const Rect2 view = view_rect().grow(QUAY_VIEW_MARGIN);
  for (const Rect2& ground : grounds) {
    if (!ground.intersects(view)) continue;
    const float w = ground.size.x;
    const Vec2 at = ground.position;
    if (w <= QUAY_SINGLE_MAX) {
      int n = 0;
      for (size_t i = 0; i < QUAY_WIDTHS.size(); ++i) {
        if (w == QUAY_WIDTHS[i]) n = static_cast<int>(i);
      }
      std::shared_ptr<eng::Texture> piece = tex("quay_" + std::to_string(n));
      if (piece) canvas.draw_texture_rect(piece, Rect2{at.x, at.y, w, band});
      continue;
    }
    canvas.draw_texture_region(piece0, Rect2{at.x, at.y, QUAY_LEFT_CAP, band}, Rect2{0, 0, QUAY_MIDDLE_FROM, image_height});
    canvas.draw_texture_region(piece0, Rect2{at.x + w - QUAY_RIGHT_CAP, at.y, QUAY_RIGHT_CAP, band},
                               Rect2{QUAY_MIDDLE_TO, 0, QUAY_IMAGE_WIDTH - QUAY_MIDDLE_TO, image_height});
    const float middle = w - QUAY_LEFT_CAP - QUAY_RIGHT_CAP;
    // Rounding the count up and dividing again makes the tiles fill the span exactly, each at most
    // QUAY_TILE wide: a span of 100 with tiles of 40 takes three tiles of about 33.3.
    const int count = static_cast<int>(std::ceil(middle / QUAY_TILE));
    const float each = middle / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      canvas.draw_texture_region(piece0, Rect2{at.x + QUAY_LEFT_CAP + each * static_cast<float>(i), at.y, each, band},
                                 Rect2{QUAY_MIDDLE_FROM, 0, QUAY_MIDDLE_TO - QUAY_MIDDLE_FROM, image_height});
    }
  }
}

void StageRuntime::draw_flowers(eng::Canvas& canvas) {
  if (!initialized) return;
  const Rect2 view = view_rect();
  // The trim hangs from the lower edge of the view and moves down with it, but its base line never
  // rises above TRIM_BOTTOM_MIN.
  const float bottom = std::max(TRIM_BOTTOM_MIN, view.end().y + TRIM_BOTTOM_DROP);
  for (const TrimEntry& entry : trim) {
    auto found = trim_sprites.find(entry.id);
    const Variant* r = records.find(Variant(entry.id));
    if (found == trim_sprites.end() || !r || !found->second->texture()) continue;
    eng::Sprite2D* sprite = found->second;
    const Dictionary record = r->as_dictionary();
    const Vec2 drawn = sprite->texture()->size() * Vec2{std::abs(sprite->scale.x), std::abs(sprite->scale.y)};
    const float reference_y = V::vec(record.get("reference")).y;
    // The lower edge stands on the base line, moved by the entry's offset and by how far the
    // record's y lies from its reference. With a base line of 280, no offset, a height of 40 and a
    // y 5 below the reference, the top is 245.
    const Rect2 dst{entry.x, bottom + entry.offset - drawn.y + (V::coord(record.get("y")) - reference_y), drawn.x, drawn.y};
    sprite->position = dst.position;
    // Each piece is drawn once: other z values leave it to the sprite itself, while at 1 the
    // sprite is hidden and its image is painted on this canvas, flip included.
    if (V::real(record.get("z")) != 1.0) {
      sprite->visible = true;
      continue;
    }
    sprite->visible = false;
    if (dst.intersects(view.grow(TRIM_VIEW_MARGIN))) {
      canvas.draw_texture_region(sprite->texture(), dst, Rect2{{}, sprite->texture()->size()}, eng::Color(1, 1, 1, 1), sprite->flip_h());
    }
  }
}

void StageRuntime::draw_effects(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_effects(canvas);
}

void StageRuntime::draw_market_effects(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_market_effects(canvas);
}

void StageRuntime::draw_canal(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_canal(canvas);
}

void StageRuntime::market_rope(eng::Canvas& canvas, Vec2 a, Vec2 b) {
  if (a.x < FAR_COORDINATE || a.y < FAR_COORDINATE || b.x < FAR_COORDINATE || b.y < FAR_COORDINATE || !puzzle) return;
  std::shared_ptr<eng::Texture> rope = puzzle->rope_texture();
  if (!rope) return;
  // The transform puts the origin at a and turns the x axis toward b, so a straight rectangle
  // becomes the rope. From (0, 0) to (30, 40) it is 50 long. It must be popped again or later
  // drawing would be turned too.
  canvas.push_transform(eng::Transform2D::from_parts(a, (b - a).angle(), {1, 1}));
  canvas.draw_texture_rect(rope, Rect2{0, -ROPE_THICKNESS / 2, a.distance_to(b), ROPE_THICKNESS});
  canvas.pop_transform();
}

// --- Music -------------------------------------------------------------------------------------------------

void StageRuntime::start_music() {
  music = create_child<eng::AudioPlayer>("Music");
  music->bus = "Music";
  // The application's track "3"; it starts again when it ends, until the run has ended.
  const StageMusic::Track track = get_tree()->service<StageMusic>().track(STAGE_MUSIC);
  music->stream = track.stream;
  music->loop = track.loops;
  music->finished.connect(this, [this] {
    if (!ended && music->stream) music->play();
  });
  if (music->stream) music->play();
}

}  // namespace noralune
