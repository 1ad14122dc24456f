/*
 * Turns the level data and live state of a stage host into canvas drawing calls, and builds
 * sprites for decor and enemies. Every city picture goes through one cached lookup, and the world
 * layer is painted back to front in numbered steps, so a later step covers an earlier one.
 * Animation is computed from the clock passed in or read from the host, so no phase is stored
 * between frames. The terrain, strip, canal and icon methods draw single shapes and are reused by
 * the world drawing, which does the skipping of what is out of view; the shape methods themselves
 * skip nothing by view.
 */
#include "src/classic/city_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/art.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/classic/prompt_shapes.hpp"
#include "src/classic/reference_art.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// Splits a 0xRRGGBB number into three channels from 0 to 1: 0x8ff0cf has red 0x8f = 143, which
// becomes 143 / 255 = 0.56.
constexpr Color rgb(uint32_t hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// --- Terrain, strips, canals, rails ---------------------------------------------------------------
constexpr float TERRAIN_COLUMN = 32.0f;
constexpr float TERRAIN_CAP = 20.0f;
constexpr float TERRAIN_PIECE = 40.0f;
// Image pixels, not stage units: the cap of 20 units takes up 20 * 4 = 80 pixels, so the body
// begins right below it. It has to change together with TERRAIN_CAP, or body pieces would repeat
// part of the cap or leave out a band.
constexpr float TERRAIN_BODY_SOURCE_Y = 80.0f;
constexpr float TERRAIN_BAND = 8.0f;  // the top band of a terrain drawn in plain colours
constexpr Color EDGE = rgb(0x301628);
constexpr float STRIP_PIECE = 64.0f;
constexpr float STRIP_SOURCE = 32.0f;  // the gum pictures' thickness, in image pixels
constexpr Color GUM = rgb(0x8ff0cf);
constexpr Color GUM_DOT{1, 0.55f, 0.82f};
constexpr float GUM_DOT_STEP = 14.0f;
constexpr float GUM_DOT_START = 6.0f;
constexpr float GUM_DOT_INSET = 4.0f;
constexpr float GUM_DOT_RADIUS = 1.6f;
constexpr float CANAL_SAMPLE = 4.0f;
constexpr float CANAL_STEP = 12.0f;
constexpr Color CANAL_WATER = rgb(0x4d5fb8);
constexpr Color CANAL_RIPPLE = rgb(0xb9d2ff);
constexpr Color CANAL_SPARKLE{1, 0.86f, 0.55f, 0.6f};
constexpr float RAIL_PIECE = 128.0f;

// --- The world layer ------------------------------------------------------------------------------
constexpr float DESIGN_HEIGHT = 270.0f;
constexpr float EXTRA_DEPTH = 220.0f;   // canals and deep ground reach this far below a tall view
constexpr float DEEP_SOLID = 300.0f;    // solids reaching this low are extended downward
constexpr double TRAIL_DRY_START = 4.5;
constexpr double TRAIL_DRY_LENGTH = 3.5;
constexpr Color TRAIL{1, 0.45f, 0.76f};
constexpr Color CREAM = rgb(0xfff2dc);
constexpr int SALT_GRAINS = 19;
constexpr int SALT_CRUST = 7;
constexpr double SALT_CRUST_AGE = 0.8;
constexpr Color SALT_CRUST_INK = rgb(0x65506d);
constexpr Rect2 SOCKET{-20, -9, 40, 12};      // from a lift's base
constexpr Rect2 SOCKET_BAR{-20, -4, 40, 6};   // without the socket picture
constexpr Rect2 GATE{-28, -69, 56, 72};       // from the gate point
constexpr Rect2 LAMP{-16, -44, 32, 48};       // from a lamp point
constexpr Vec2 LAMP_ICON{0, -56};
constexpr float ICON_FADE_START = 120.0f;
constexpr float ICON_FADE_LENGTH = 70.0f;
constexpr Color MARKER = rgb(0xff9ad2);
constexpr Color PARTICLE{1, 0.9f, 0.6f};
constexpr double PARTICLE_LIFE = 0.55;

// --- Icons ----------------------------------------------------------------------------------------
constexpr Color BREATH_FILL{0.65f, 1, 0.87f};
constexpr Color BREATH_RIM{0.18f, 0.09f, 0.16f};
constexpr Color BREATH_RAY{1, 0.88f, 0.5f};
constexpr Color WHITE{1, 1, 1};
constexpr float BUTTON_LABEL_SIZE = 9.0f;

// The material's fallback colours; `street` for a material not in the table.
const CityArt::Material& material_of(std::string_view name) {
  // A linear search is enough for four rows. The returned reference points into a static table, so
  // it stays valid.
  for (const CityArt::Material& m : CityArt::MAT_COLORS) {
    if (m.name == name) return m;
  }
  return CityArt::MAT_COLORS[0];
}

// The frames of a horizontal strip of square frames: width / height, rounded, at least 1.
int strip_frames(const eng::Texture& t) {
  // An image without height would otherwise be a division by zero. Rounding tolerates a strip that
  // is a few pixels off: 258 by 64 still counts as 4 frames.
  if (t.height() <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(t.width()) / t.height())));
}

// Fades from full at 50 units or nearer to nothing at 120 or farther; at 85 units it is (120 - 85)
// / 70 = 0.5. Without a heroine it is 0, which makes draw_interaction_icon draw nothing.
float proximity_to(const Player* heroine, Vec2 point) {
  if (!heroine) return 0.0f;
  return std::clamp((ICON_FADE_START - heroine->position.distance_to(point)) / ICON_FADE_LENGTH, 0.0f, 1.0f);
}

// fmod keeps the sign of its first argument, so a negative remainder is moved up by one period: -5
// with a period of 12 gives 7. The canal needs this for positions left of zero, where dashes would
// otherwise shift backwards.
float posmod(float value, float m) {
  float r = std::fmod(value, m);
  return r < 0 ? r + m : r;
}

// An X button: a button of the radius (5 on a box, 6 by itself) with "X" at its centre + (-3, 3.5).
void x_button(eng::Canvas& canvas, Vec2 centre, float radius, float alpha) {
  PromptShapes::button(canvas, centre, radius, alpha);
  PromptShapes::words(canvas, centre + Vec2{-3, 3.5f}, "X", BUTTON_LABEL_SIZE, alpha);
}

// Swings a point 2 units up and down, once in about 1.6 seconds. Icon parts must all be placed
// from the one returned point, so that they move together.
Vec2 bob(Vec2 point, double clock) { return point + Vec2{0, static_cast<float>(2 * std::sin(4 * clock))}; }

Rect2 offset(const Rect2& r, Vec2 by) { return {r.position + by, r.size}; }

}  // namespace

// Only references are kept, so the tree and its ContentPaths service have to outlive this object.
CityArt::CityArt(eng::SceneTree& tree) : tree_(tree), paths_(tree.service<ContentPaths>()) {}

std::shared_ptr<eng::Texture> CityArt::tex(std::string_view name) {
  auto it = cache_.find(name);
  // The iterator is tested, not the pointer, because a null texture is a valid entry that means
  // the lookup has already failed. The map's transparent comparison lets a string_view be searched
  // without building a string.
  if (it != cache_.end()) return it->second;
  std::shared_ptr<eng::Texture> loaded = paths_.load_texture(std::string(FOLDER) + std::string(name) + ".png");
  cache_.emplace(std::string(name), loaded);
  return loaded;
}

TextureRegion CityArt::backdrop() {
  if (std::shared_ptr<eng::Texture> t = tex("backdrop_city")) return {t, Rect2({}, t->size())};
  return tree_.service<ReferenceArt>().backdrop(2);
}

// The offset puts the middle of the bottom edge on the sprite's origin: a 200 by 120 picture gets
// (-100, -120). Unlike enemy_sprite, no scale is set here. The filter is set on the cached
// texture, which everyone who asks for this name shares.
std::unique_ptr<eng::Sprite2D> CityArt::prop(std::string_view kind) {
  std::shared_ptr<eng::Texture> t = tex(kind);
  if (!t) return nullptr;
  t->set_filter(eng::TextureFilter::Linear);
  auto sprite = std::make_unique<eng::Sprite2D>("CityProp");
  sprite->set_texture(t);
  sprite->set_centered(false);
  sprite->set_offset({-t->size().x / 2, -t->size().y});
  return sprite;
}

std::unique_ptr<eng::Sprite2D> CityArt::enemy_sprite(std::string_view kind) {
  auto sprite = std::make_unique<eng::Sprite2D>("CityEnemy");
  std::shared_ptr<eng::Texture> t = tex(kind);
  if (!t) {
    // Without its strip, the keyed art's bubble at the foot point.
    sprite->set_texture(tree_.service<Art>().texture("bubble"));
    // This return comes before any frame count, offset, scale or position is set, so the
    // substitute keeps the sprite's defaults.
    return sprite;
  }
  t->set_filter(eng::TextureFilter::Linear);
  const int frames = strip_frames(*t);
  // The offset below works in image pixels of one frame, not of the whole strip. With frames of 96
  // by 96 it is (-48, -92), so the frame's bottom is at 4 pixels; the quarter scale makes that 1
  // unit, and the position of 17 brings it to 18 units below the parent's origin.
  const Vec2 frame{t->size().x / static_cast<float>(frames), t->size().y};
  sprite->set_texture(t);
  sprite->set_hframes(frames);
  sprite->set_centered(false);
  sprite->set_offset({-frame.x / 2, SOURCE_SCALE - frame.y});  // the frame's bottom centre 4 pixels below the origin
  sprite->scale = {1 / SOURCE_SCALE, 1 / SOURCE_SCALE};
  sprite->position = {0, 17};
  return sprite;
}

void CityArt::draw_terrain(eng::Canvas& canvas, const Rect2& rect, std::string_view material) {
  const float left = rect.position.x, top = rect.position.y;
  const float right = rect.end().x, bottom = rect.end().y;
  if (std::shared_ptr<eng::Texture> t = tex("terrain_" + std::string(material))) {
    // Terrain lower than the cap shows only the upper part of it; the body loop then starts at the
    // bottom edge and does not run.
    const float cap = std::min(TERRAIN_CAP, rect.size.y);
    for (float x = left; x < right; x += TERRAIN_COLUMN) {
      // The last column is cropped, not squeezed: a width of 70 gives columns of 32, 32 and 6
      // units, and the source width shrinks with it to 24 pixels. The body pieces do the same
      // downwards.
      const float w = std::min(TERRAIN_COLUMN, right - x);
      canvas.draw_texture_region(t, {x, top, w, cap}, {0, 0, SOURCE_SCALE * w, SOURCE_SCALE * cap});
      for (float y = top + cap; y < bottom;) {
        const float h = std::min(TERRAIN_PIECE, bottom - y);
        canvas.draw_texture_region(t, {x, y, w, h}, {0, TERRAIN_BODY_SOURCE_Y, SOURCE_SCALE * w, SOURCE_SCALE * h});
        y += h;
      }
    }
  } else {
    const Material& colours = material_of(material);
    canvas.draw_rect(rect, Color::hex(colours.body));
    canvas.draw_rect({left, top, rect.size.x, std::min(TERRAIN_BAND, rect.size.y)}, Color::hex(colours.top));
  }
  // The side edges are drawn last and for both the textured and the plain version, so the fill
  // cannot cover them.
  canvas.draw_line({left, top}, {left, bottom}, EDGE, 2);
  canvas.draw_line({right, top}, {right, bottom}, EDGE, 2);
}

void CityArt::draw_strip(eng::Canvas& canvas, const Rect2& rect, double clock) {
  // The direction comes from the shape alone: a strip taller than it is wide is a wall, and a
  // square one counts as a ceiling.
  const bool wall = rect.size.y > rect.size.x;
  const float left = rect.position.x, top = rect.position.y;
  const float right = rect.end().x, bottom = rect.end().y;
  if (std::shared_ptr<eng::Texture> t = tex(wall ? "gum_wall" : "gum_ceiling")) {
    if (wall) {
      for (float y = top; y < bottom; y += STRIP_PIECE) {
        const float h = std::min(STRIP_PIECE, bottom - y);
        // Along the strip the picture keeps its scale and is cropped at the end. Across it, the
        // full 32 pixels are stretched to whatever thickness the rectangle has.
        canvas.draw_texture_region(t, {left, y, rect.size.x, h}, {0, 0, STRIP_SOURCE, SOURCE_SCALE * h});
      }
    } else {
      for (float x = left; x < right; x += STRIP_PIECE) {
        const float w = std::min(STRIP_PIECE, right - x);
        canvas.draw_texture_region(t, {x, top, w, rect.size.y}, {0, 0, SOURCE_SCALE * w, STRIP_SOURCE});
      }
    }
  } else {
    canvas.draw_rect(rect, GUM);
  }
  // The opacity pulses between 0.3 and 0.8. The dots lie over picture and plain colour alike,
  // along the left side of a wall or the top of a ceiling; a length of 64 gets five, at 6, 20, 34,
  // 48 and 62.
  const Color dot = GUM_DOT.with_alpha(static_cast<float>(0.55 + 0.25 * std::sin(clock * 3)));
  const float length = wall ? rect.size.y : rect.size.x;
  for (float s = GUM_DOT_START; s < length; s += GUM_DOT_STEP) {
    const Vec2 at = wall ? Vec2{left + GUM_DOT_INSET, top + s} : Vec2{left + s, top + GUM_DOT_INSET};
    canvas.draw_circle(at, GUM_DOT_RADIUS, dot);
  }
}

void CityArt::draw_canal(eng::Canvas& canvas, const Rect2& rect, double clock) {
  const float left = rect.position.x, top = rect.position.y;
  const float right = rect.end().x, bottom = rect.end().y;
  const auto wave = [&](float x, double along, float depth) {
    return top + depth + static_cast<float>(2 * std::sin(along * x + 2.2 * clock));
  };
  // The member buffer keeps its capacity between canals, so it must be emptied first, or the
  // points of the previous canal would join this outline.
  outline_.clear();
  for (float x = left; x < right; x += CANAL_SAMPLE) outline_.push_back({x, wave(x, 0.12, 0)});
  // The sampling loop stops short of the right edge, so the edge gets its own point: a width of 10
  // samples 0, 4 and 8, then 10. The points must run along the surface and then back along the
  // bottom, or the polygon would cross itself.
  outline_.push_back({right, wave(right, 0.12, 0)});
  outline_.push_back({right, bottom});
  outline_.push_back({left, bottom});
  canvas.draw_colored_polygon(outline_, CANAL_WATER);
  for (float x = left; x < right; x += CANAL_STEP) {
    // Each dash drifts right at 14 units a second within its 12-unit cell and then starts again.
    // For x = 100 at clock 1, 114 leaves a remainder of 6, so the dash runs from 106 to 112.
    const float shift = posmod(static_cast<float>(14 * clock) + x, CANAL_STEP);
    const float ripple_y = wave(x, 0.09, 9);
    canvas.draw_line({x + shift, ripple_y}, {x + shift + 6, ripple_y}, CANAL_RIPPLE);
    // Truncating before the remainder makes the sparkle jump in whole units, while the ripple
    // glides. Its depth depends on x only, and as the step of 12 is a multiple of 3, all sparkles
    // of one canal share one height.
    const float sparkle_x = x + posmod(std::trunc(static_cast<float>(20 * clock) + x), CANAL_STEP);
    const float sparkle_y = top + 18 + 7 * posmod(x, 3);
    canvas.draw_rect({sparkle_x, sparkle_y, 2, 1}, CANAL_SPARKLE);
  }
}

// Only canals, rails, solids and gum strips are tested against the view here; the later steps go
// through all their items.
void CityArt::draw_world(const Game& host, eng::Canvas& canvas) {
  const double clock = host.world_clock;
  const LevelData& d = host.data;

  // The camera's view grown by the margin; without a camera nothing is skipped.
  std::optional<Rect2> view;
  float view_height = DESIGN_HEIGHT;
  if (host.camera) {
    // Dividing by the zoom turns the view into stage units: at zoom 2, a view 540 high covers 270.
    const Vec2 size = host.camera->view_size() / host.camera->zoom;
    view = Rect2(host.camera->get_screen_center_position() - size * 0.5f, size).grow(VIEW_MARGIN);
    view_height = size.y;
  }
  const auto shown = [&](const Rect2& r) { return !view || view->intersects(r) || view->encloses(r); };
  // A view of 270 or less extends deep shapes by 220; a view 400 high extends them by 130 + 220 =
  // 350, so that their lower ends stay out of sight.
  const float extra = std::max(0.0f, view_height - DESIGN_HEIGHT) + EXTRA_DEPTH;

  // 1. Canals.
  for (Rect2 canal : d.canals) {
    // The loop variable is a copy, so the level data keeps its real size. The extension comes
    // before the visibility test, because the lengthened shape is what gets drawn.
    canal.size.y += extra;
    if (shown(canal)) draw_canal(canvas, canal, clock);
  }
  // 2. Rails.
  if (std::shared_ptr<eng::Texture> rail = tex("canal_rail")) {
    // Rails have no plain-colour substitute and are left out when their picture is missing.
    for (const Rect2& r : d.rails) {
      if (!shown(r)) continue;
      for (float x = r.position.x; x < r.end().x; x += RAIL_PIECE) {
        const float w = std::min(RAIL_PIECE, r.end().x - x);
        canvas.draw_texture_region(rail, {x, r.position.y, w, r.size.y}, {0, 0, SOURCE_SCALE * w, SOURCE_SCALE * r.size.y});
      }
    }
  }
  // 3. Solids.
  for (size_t i = 0; i < d.solids.size(); ++i) {
    Rect2 solid = d.solids[i];
    // A solid from y 230 with height 70 ends at exactly 300 and is extended; one that ends at 299
    // is taken for a floating platform and keeps its underside.
    if (solid.end().y >= DEEP_SOLID) solid.size.y += extra;
    if (!shown(solid)) continue;
    draw_terrain(canvas, solid, i < d.materials.size() ? std::string_view(d.materials[i]) : "street");
  }
  // 4. Gum strips.
  for (const GumTrack& track : d.tracks) {
    if (shown(track.strip)) draw_strip(canvas, track.strip, clock);
  }
  // 5. The heroine's gum trail.
  const Player* heroine = host.player.get();
  if (heroine) {
    for (const TrailDot& dot : heroine->trail) {
      const double age = clock - dot.t;
      if (age >= Player::TRAIL_LIFE) continue;
      // Drying begins at 4.5 seconds and is complete at 8. At 6.25 it is 0.5: the radius is 2.1,
      // the colour is halfway to cream and the opacity is 0.575. Salted gum goes straight to fully
      // dry, whatever its age.
      float dry = static_cast<float>(eng::clampd((age - TRAIL_DRY_START) / TRAIL_DRY_LENGTH, 0, 1));
      if (host.gum_salted(dot.p)) dry = 1;
      canvas.draw_circle(dot.p, 2.6f - dry, TRAIL.lerp(CREAM, dry).with_alpha(1 - 0.85f * dry));
    }
  }
  // 6. Salt patches.
  for (const SaltPatch& patch : host.salt_patches) {
    const double age = clock - patch.time;
    for (int i = 0; i < SALT_GRAINS; ++i) {
      // Positions come from the grain's index, not from random numbers, so the grains do not
      // flicker from frame to frame. The 14-unit term runs out after one second, and then each
      // grain rests at its own fixed height. Sideways, 17 * i modulo 96 scatters them: grain 6
      // gives 102, hence 6, and lands 42 left of the centre.
      const float settle = static_cast<float>(14 * std::max(0.0, 1 - age) + 3 * std::sin(3.0 * i));
      canvas.draw_rect({patch.pos + Vec2{static_cast<float>((17 * i) % 96 - 48), 6 + settle}, {2, 3}}, CREAM);
    }
    if (age > SALT_CRUST_AGE) {
      for (int i = 0; i < SALT_CRUST; ++i) {
        const float x = static_cast<float>(14 * i);
        canvas.draw_line(patch.pos + Vec2{x - 44, -3}, patch.pos + Vec2{x - 40, 4}, SALT_CRUST_INK);
      }
    }
  }
  // 7. Lift sockets.
  std::shared_ptr<eng::Texture> socket = tex("lift_socket");
  for (const LiftSpec& lift : d.lifts) {
    if (socket) {
      canvas.draw_texture_rect(socket, offset(SOCKET, lift.base));
    } else {
      canvas.draw_rect(offset(SOCKET_BAR, lift.base), GUM);
    }
  }
  // 8. Candies.
  for (const Candy& candy : host.collectibles) host.draw_candy(canvas, candy);
  // 9. The gate.
  std::shared_ptr<eng::Texture> gate = tex("gate_arch");
  if (!gate) gate = tree_.service<Art>().texture("gate");
  if (gate) canvas.draw_texture_rect(gate, offset(GATE, d.gate));
  // 10. Lamps, lit up to the current checkpoint, with their breath icons.
  const int reached = host.checkpoint_reached ? host.lamp_order(host.checkpoint) : 0;
  for (size_t i = 0; i < d.checkpoints.size(); ++i) {
    const Vec2 lamp = d.checkpoints[i];
    // Progress is compared by lamp order, not by list position, so lamps passed over on the way
    // are lit too. The flag has to be tested as well, because reached is 0 both before any
    // checkpoint and for a lamp of order 0.
    const bool lit = host.checkpoint_reached && host.lamp_order(lamp) <= reached;
    std::shared_ptr<eng::Texture> picture = tex(lit ? "checkpoint_lamp_on" : "checkpoint_lamp");
    if (!picture) picture = tree_.service<Art>().texture("checkpoint");
    if (picture) canvas.draw_texture_rect(picture, offset(LAMP, lamp));
    if (heroine) draw_interaction_icon(canvas, lamp + LAMP_ICON, "breath", proximity_to(heroine, lamp), clock);
  }
  // 11. The capture marker over what the bubble would take now.
  if (heroine && !heroine->attached() && !StageHost::alive(host.carried)) {
    // Asking for the target changes nothing; the contract simply declares it without const.
    if (const Enemy* target = const_cast<Game&>(host).capture_target()) {
      // The ring hovers about 30 units above the target, and the short white arc at its upper left
      // is the glint of a bubble.
      const Vec2 ring = target->position + Vec2{0, static_cast<float>(-30 + 2 * std::sin(6 * clock))};
      canvas.draw_arc(ring, 6, 0, static_cast<float>(eng::TAU), 16, MARKER, 2);
      canvas.draw_arc(ring + Vec2{-2, -2}, 3, 3.6f, 4.6f, 6, WHITE);
    }
  }
  // 12. Particles.
  for (const Particle& p : host.particles) {
    // Opacity follows the particle's life value: 0.55 is opaque and 0.275 is half transparent.
    canvas.draw_rect({p.position, {3, 3}}, PARTICLE.with_alpha(static_cast<float>(p.life / PARTICLE_LIFE)));
  }
}

std::string CityArt::point_kind(const Game& host, Vec2 point) {
  for (const std::shared_ptr<ShopRecord>& shop : host.data.shops) {
    if (!shop) continue;
    // A shop without its own icon point uses the one 82 units above its position: a shop at (500,
    // 200) is matched by the point (500, 118). The small tolerance only absorbs rounding, so
    // callers must pass the icon point itself and not a place near it.
    const Vec2 icon = shop->icon_pos.value_or(shop->pos - Vec2{0, 82});
    if (icon.is_equal_approx(point, 0.01f)) return "shop";
  }
  return "press";
}

// There is no proximity here: the icon is fully opaque whenever it is called for. The bar is drawn
// after the box and before the word, so the filling never hides the text.
void CityArt::draw_hold_icon(eng::Canvas& canvas, Vec2 point, float progress, double clock) {
  const Vec2 at = bob(point, clock);
  const Rect2 box{at - Vec2{26, 9}, {52, 17}};
  PromptShapes::framed_box(canvas, box, PromptShapes::HOLD_FILL, 1);
  PromptShapes::progress_bar(canvas, box, progress);
  PromptShapes::box_words(canvas, box, "HOLD", 1);
  x_button(canvas, {box.end().x - 7, box.center().y}, 5, 1);
  PromptShapes::pointer(canvas, at, 1);
}

void CityArt::draw_interaction_icon(eng::Canvas& canvas, Vec2 point, std::string_view kind, float proximity, double clock) {
  // Nothing is drawn at zero, so callers can pass the result of a distance fade without testing
  // it. Values above 1 are capped below, since the value is used directly as opacity.
  if (proximity <= 0) return;
  const float a = std::min(proximity, 1.0f);
  const Vec2 at = bob(point, clock);
  if (kind == "press") {
    x_button(canvas, at, 6, a);
  } else if (kind == "shop") {
    const Rect2 box{at - Vec2{22, 9}, {44, 17}};
    PromptShapes::framed_box(canvas, box, PromptShapes::SHOP_FILL, a);
    PromptShapes::shop_strip(canvas, box, a);
    PromptShapes::box_words(canvas, box, "SHOP", a);
    x_button(canvas, {box.end().x - 7, box.center().y}, 5, a);
    PromptShapes::pointer(canvas, at, a);
  } else {
    // The breath refill of a lamp.
    canvas.draw_circle(at, 6, BREATH_FILL.with_alpha(0.85f * a));
    canvas.draw_arc(at, 6, 0, static_cast<float>(eng::TAU), 16, BREATH_RIM.with_alpha(a), 1);
    canvas.draw_arc(at + Vec2{-1, 0}, 3, 3.3f, 4.6f, 6, WHITE.with_alpha(a));
    // Three short rays, up, left and right, start 2 units outside the circle. This branch takes
    // every kind other than "press" and "shop", so a misspelt kind also shows the breath icon.
    const Vec2 rays[] = {{0, -1}, {-1, 0}, {1, 0}};
    for (Vec2 dir : rays) canvas.draw_line(at + dir * 8, at + dir * 10, BREATH_RAY.with_alpha(a));
  }
}

}  // namespace noralune
