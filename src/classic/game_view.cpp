// How the classic stage host shows its stage: the camera rule and the five parallax backdrop
// tiles of every step, the Candy Forest sky table, and the world drawing behind the actors
// (worlds 2 and 3 by the host itself, Candy Forest and stage 4-1 by their art libraries).
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/art.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/reference_art.hpp"
#include "src/forest/forest_hooks.hpp"

namespace noralune {

namespace {

constexpr float NO_END = std::numeric_limits<float>::infinity();

// --- Camera ---
constexpr float CITY_CAMERA_LIFT = 40.0f;       // stage 4-1: the view centre stands this far above her
constexpr float CANOPY_LOW = 144.0f;             // stage 1-2: standing this low returns the view to the street
constexpr float CANOPY_TOP_ROOM = 84.0f;
constexpr float CANOPY_BOTTOM_ROOM = 64.0f;
constexpr float CANOPY_BOTTOM_ROOM_END = 44.0f;  // over the last 520 units of the stage
constexpr float CANOPY_END_STRETCH = 520.0f;
constexpr float CANOPY_GATE_ROOM = 217.0f;
constexpr double CANOPY_EASE = 6.0;

// --- Backdrops ---
constexpr float PARALLAX = 0.23f;
constexpr float TILE_WIDTH = 480.0f;
constexpr float CANOPY_SKY_MARGIN = 24.0f;

// --- Candy Forest skies ---
constexpr float SKY_FADE = 360.0f;  // a cross-fade runs this far either side of a boundary
constexpr float SKY_BOUNDS_1_1[] = {17280};
constexpr float SKY_BOUNDS_1_2[] = {1920, 3840, 7680, 9600, 11520, 15360, 17280};
constexpr float SKY_BOUNDS_1_3[] = {11520, 13440, 15360};
constexpr std::array<std::span<const float>, 3> SKY_BOUNDARIES{SKY_BOUNDS_1_1, SKY_BOUNDS_1_2, SKY_BOUNDS_1_3};

// The sky at x: the first row of the stage whose range holds x (lower end included).
struct SkyRange {
  int stage;
  float from;
  float to;
  std::string_view key;
};
constexpr SkyRange SKIES[] = {
    {0, -NO_END, 17280, "backdrop_forest_day"},
    {0, 17280, NO_END, "backdrop_forest_sunset"},
    {1, 1920, 3840, "backdrop_umbrella_b21"},
    {1, 9600, 11520, "backdrop_lantern_pink_b21"},
    {1, 15360, 17280, "backdrop_lantern_pink_b21"},
    {1, -NO_END, 7680, "backdrop_rain_garden"},
    {1, 7680, NO_END, "backdrop_sap_gallery"},
    {2, -NO_END, 11520, "backdrop_forest_night"},
    {2, 11520, 13440, "backdrop_crown_storm"},
    {2, 13440, 15360, "backdrop_sap_gallery"},
    {2, 15360, NO_END, "backdrop_arena_night"},
};
constexpr std::string_view ARENA_NIGHT = "backdrop_arena_night";
constexpr std::string_view ARENA_DAWN = "backdrop_arena_dawn";

// --- Worlds 2 and 3 ---
constexpr float DEEP_SOLID = 60.0f;   // taller solids reach the bottom of tall screens
constexpr float WIDE_SOLID = 160.0f;  // wider solids get a fence or bush and a bush
constexpr Vec2 FENCE_AT{18, -34};     // from the solid's top-left
constexpr Vec2 BUSH_AT{-55, -35};     // from its top-right
constexpr float SPIKE_WIDTH = 20.0f;
constexpr float SPIKE_HEIGHT = 22.0f;
constexpr Rect2 GATE_BOX{-28, -69, 56, 72};        // around `gate`
constexpr Rect2 LAMP_BOX{-16, -44, 32, 48};        // around `checkpoint`
constexpr Vec2 OVEN_PROMPT_AT{-90, -132};          // from the nearest oven
constexpr float OVEN_PROMPT_SIZE = 10.0f;
constexpr float WIND_FIRST_X = 340.0f;
constexpr float WIND_STEP = 440.0f;
constexpr Vec2 WIND_ROWS{82, 164};  // the y of the streams of depth 0 and 1
constexpr Vec2 PARTICLE_SIZE{3, 3};

// --- Wind streams ---
constexpr int WIND_WAVE_POINTS = 58;
constexpr int WIND_CURL_POINTS = 64;
struct WindBand {
  float size;
  std::string_view colour;
};
constexpr WindBand WIND_BANDS[] = {{8, "9fe5d7"}, {5, "d4fff0"}, {2, "fff9ff"}};

// What is drawn only where the view can see it, with this much room around the view.
constexpr float DRAW_MARGIN = 80.0f;
constexpr float EVERYWHERE = 1e9f;  // without a camera
// Around a wind stream's origin: its wave and the curl at its end.
constexpr Rect2 WIND_STREAM_BOUNDS{-8, -30, 270, 100};

// --- Gum bridges ---
constexpr Vec2 BRIDGE_SIZE{54, 8};
constexpr double BRIDGE_STEADY = 3.0;  // then it blinks by tenths of a second
constexpr float BRIDGE_BLINK_ALPHA = 0.35f;

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float smoothstep(float from, float to, float x) {
  const float t = clampf((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Vec2 snap2(Vec2 p) { return (p / 2.0f).round() * 2.0f; }

Color with_alpha(Color c, float a) {
  c.a = a;
  return c;
}

// A sprite stretched to a size, whatever its picture's own size.
void stretch(eng::Sprite2D& sprite, Vec2 size) {
  const Vec2 own = sprite.get_rect().size;
  if (own.x > 0 && own.y > 0) sprite.scale = size / own;
}

void show_picture(eng::Sprite2D& sprite, const TextureRegion& picture) {
  const bool cut = picture.valid() && picture.region.has_area();
  if (picture.texture == sprite.texture() && (!cut || picture.region == sprite.region_rect())) return;
  sprite.set_texture(picture.texture);
  sprite.set_region_enabled(cut);
  if (cut) sprite.set_region_rect(picture.region);
}

}  // namespace

// --- Camera ----------------------------------------------------------------------------------------

void Game::step_camera(double dt) {
  Player* p = player.get();
  if (!camera || !p) return;
  const Vec2 half = camera->view_size() / 2.0f;
  const float inset = safe_top_inset();
  const bool centred = Levels::forest_world(chapter) && p->window_open();
  const float x = clampf(p->position.x + (centred ? 0.0f : CAMERA_LEAD), half.x, data.width - half.x);
  const float street = half.y - inset;
  const float top = data.top.value_or(0.0f);
  float y = street;
  if (city_stage()) {
    y = clampf(p->position.y - CITY_CAMERA_LIFT, top + half.y, street);
  } else if (Levels::canopy_stage(chapter, stage)) {
    // The canopy rule: the view follows her up into the treetops and stays there until she
    // stands low again.
    if (half.y * 2.0f != canopy_camera_view_height || (p->is_on_floor() && p->position.y >= CANOPY_LOW)) {
      canopy_camera_y = street;
      canopy_camera_view_height = half.y * 2.0f;
    }
    const bool at_end = p->position.x > data.width - CANOPY_END_STRETCH;
    const float top_limit = canopy_camera_y - half.y + CANOPY_TOP_ROOM + inset;
    const float bottom_limit = canopy_camera_y + half.y - (at_end ? CANOPY_BOTTOM_ROOM_END : CANOPY_BOTTOM_ROOM);
    if (p->position.y < top_limit) canopy_camera_y -= top_limit - p->position.y;
    if (p->position.y > bottom_limit) canopy_camera_y += p->position.y - bottom_limit;
    float allowed_top = top;
    if (at_end) {
      allowed_top = std::min(top, data.gate.y - CANOPY_GATE_ROOM);
      const auto ease = static_cast<float>(1.0 - std::exp(-CANOPY_EASE * dt));
      canopy_camera_y += (allowed_top + half.y - canopy_camera_y) * ease;
    }
    canopy_camera_y = clampf(canopy_camera_y, allowed_top + half.y, street);
    y = canopy_camera_y;
  }
  camera->position = {x, y};
}

void Game::step_backdrops() {
  if (!camera || !backdrops[0]) return;
  const Vec2 centre = camera->get_screen_center_position();
  const Vec2 view_size = camera->view_size();
  const Vec2 half = view_size / 2.0f;
  const float offset = static_cast<float>(eng::wrapf(centre.x * PARALLAX, 0.0, TILE_WIDTH));
  const bool canopy = Levels::canopy_stage(chapter, stage);
  const float top = city_stage() || canopy ? centre.y - half.y : -safe_top_inset();
  const float margin = canopy ? CANOPY_SKY_MARGIN : 0.0f;
  const Vec2 size{TILE_WIDTH, view_size.y + 2.0f * margin};

  BackdropMix mix;
  if (is_forest()) mix = forest_backdrop_mix(player ? player->position.x : 0.0f);
  for (int i = 0; i < BACKDROP_COUNT; ++i) {
    const Vec2 at{centre.x - half.x - offset + static_cast<float>(i - 1) * TILE_WIDTH, top - margin};
    eng::Sprite2D* tile = backdrops[static_cast<size_t>(i)];
    if (is_forest()) show_picture(*tile, ForestHooks::backdrop(*this, mix.from));
    tile->position = at;
    stretch(*tile, size);
    eng::Sprite2D* overlay = backdrop_overlays[static_cast<size_t>(i)];
    if (!overlay) continue;
    show_picture(*overlay, ForestHooks::backdrop(*this, mix.to));
    overlay->position = at;
    stretch(*overlay, size);
    overlay->modulate = with_alpha(data.tint, data.tint.a * mix.weight);
    overlay->visible = mix.weight > 0.0f;
  }
}

// --- Candy Forest skies ----------------------------------------------------------------------------

std::string Game::forest_backdrop(float x) const {
  if (!is_forest()) return {};
  for (const SkyRange& sky : SKIES) {
    if (sky.stage != stage || x < sky.from || x >= sky.to) continue;
    if (sky.key == ARENA_NIGHT && ForestHooks::boss_dawn(*this) >= 1.0) return std::string(ARENA_DAWN);
    return std::string(sky.key);
  }
  return {};
}

BackdropMix Game::forest_backdrop_mix(float x) const {
  if (stage >= 0 && static_cast<size_t>(stage) < SKY_BOUNDARIES.size()) {
    for (float b : SKY_BOUNDARIES[static_cast<size_t>(stage)]) {
      if (std::abs(x - b) > SKY_FADE) continue;
      return {forest_backdrop(b - SKY_FADE - 1), forest_backdrop(b + SKY_FADE + 1), smoothstep(b - SKY_FADE, b + SKY_FADE, x)};
    }
  }
  std::string sky = forest_backdrop(x);
  return {sky, sky, 0.0f};
}

// --- World drawing ---------------------------------------------------------------------------------

void Game::draw(eng::Canvas& canvas) {
  if (!economy) return;  // nothing before the level dictionary exists
  if (is_forest()) {
    ForestHooks::draw_world(*this, canvas);
    draw_gum_bridges(canvas);
  } else if (city_stage()) {
    get_tree()->service<CityArt>().draw_world(*this, canvas);
    economy->draw_prompt(canvas);
  } else {
    draw_worlds_2_3(canvas);
  }
}

void Game::draw_worlds_2_3(eng::Canvas& canvas) const {
  eng::SceneTree& tree = *get_tree();
  ReferenceArt& reference = tree.service<ReferenceArt>();
  Art& art = tree.service<Art>();
  const float view_height = camera ? camera->view_size().y : ScreenLayout::DESIGN.y;
  const float deeper = std::max(0.0f, view_height - ScreenLayout::DESIGN.y);
  // The stage is redrawn every step, so what lies out of sight now is left out: the picture
  // is the same and a long stage costs no more than a short one.
  Rect2 seen{{-EVERYWHERE, -EVERYWHERE}, {2 * EVERYWHERE, 2 * EVERYWHERE}};
  if (camera && camera->is_inside_tree()) {
    const eng::Transform2D to_view = camera->get_canvas_transform() * get_global_transform();
    seen = to_view.affine_inverse().xform_rect({{}, camera->view_size()}).grow(DRAW_MARGIN);
  }

  const std::shared_ptr<eng::Texture> edge = art.texture(Levels::opening_stage(stage) ? "fence" : "bush");
  const std::shared_ptr<eng::Texture> bush = art.texture("bush");
  for (Rect2 solid : data.solids) {
    if (solid.size.y > DEEP_SOLID) solid.size.y += deeper;
    if (!seen.intersects(solid.grow(DEEP_SOLID))) continue;  // its fence and bush stand above it
    reference.draw_terrain(canvas, solid, chapter);
    if (solid.size.x <= WIDE_SOLID) continue;
    if (edge) canvas.draw_texture(edge, solid.position + FENCE_AT, data.tint);
    if (bush) canvas.draw_texture(bush, Vec2{solid.end().x, solid.position.y} + BUSH_AT);
  }

  if (const std::shared_ptr<eng::Texture> spike = art.texture("spike")) {
    for (const Rect2& hazard : data.hazards) {
      if (!seen.intersects({hazard.position, {hazard.size.x, SPIKE_HEIGHT}})) continue;
      const int n = std::max(1, static_cast<int>(std::lround(hazard.size.x / SPIKE_WIDTH)));
      const float w = hazard.size.x / static_cast<float>(n);
      for (int i = 0; i < n; ++i) {
        canvas.draw_texture_rect(spike, {hazard.position + Vec2{w * static_cast<float>(i), 0}, {w, SPIKE_HEIGHT}});
      }
    }
  }

  for (const Candy& candy : collectibles) {
    if (seen.has_point(candy.pos)) draw_candy(canvas, candy);
  }
  draw_gum_bridges(canvas);

  if (const std::shared_ptr<eng::Texture> gate = art.texture("gate")) {
    canvas.draw_texture_rect(gate, {data.gate + GATE_BOX.position, GATE_BOX.size});
  }
  if (const std::shared_ptr<eng::Texture> lamp = art.texture("checkpoint")) {
    canvas.draw_texture_rect(lamp, {data.checkpoint + LAMP_BOX.position, LAMP_BOX.size});
  }

  if (Levels::oven_world(chapter) && player && near_oven()) {
    Prefs* prefs = Prefs::instance();
    if (prefs && prefs->font) {
      eng::TextStyle style;
      style.size = OVEN_PROMPT_SIZE;
      style.color = Color::hex("301628");
      canvas.draw_text(prefs->font, nearest_oven() + OVEN_PROMPT_AT, prefs->text("oven_prompt"), style);
    }
  }

  if (Levels::wind_world(chapter)) {
    for (float x = WIND_FIRST_X; x < data.width; x += WIND_STEP) {
      for (int depth = 0; depth < 2; ++depth) {
        const Vec2 origin{x, depth == 0 ? WIND_ROWS.x : WIND_ROWS.y};
        if (seen.intersects({origin + WIND_STREAM_BOUNDS.position, WIND_STREAM_BOUNDS.size})) {
          draw_wind_stream(canvas, origin, depth);
        }
      }
    }
  }

  draw_particles(canvas);
}

void Game::draw_candy(eng::Canvas& canvas, const Candy& candy) const {
  get_tree()->service<CandyArt>().draw(canvas, candy.pos, world_clock, candy.colour);
}

void Game::draw_gum_bridges(eng::Canvas& canvas) const {
  for (const GumBridge& bridge : gum_bridges) {
    float alpha = 1.0f;
    if (bridge.age >= BRIDGE_STEADY) {
      const auto tenth = static_cast<long long>(std::floor(bridge.age * 10.0));
      alpha = tenth % 2 == 0 ? 1.0f : BRIDGE_BLINK_ALPHA;
    }
    const Rect2 rect{bridge.body->position - BRIDGE_SIZE / 2, BRIDGE_SIZE};
    canvas.draw_rect(rect.grow(1), Color(0.19f, 0.09f, 0.16f, alpha));
    canvas.draw_rect(rect, Color(0.72f, 0.45f, 0.95f, alpha));
    canvas.draw_rect({rect.position, {rect.size.x, 2}}, Color(0.9f, 0.78f, 1.0f, alpha));
  }
}

void Game::draw_wind_stream(eng::Canvas& canvas, Vec2 origin, int depth) const {
  std::array<Vec2, WIND_WAVE_POINTS + WIND_CURL_POINTS> points;
  for (int i = 0; i < WIND_WAVE_POINTS; ++i) {
    const double wave = 18.0 * std::sin(0.085 * i + 0.12 * world_clock);
    points[static_cast<size_t>(i)] = snap2(origin + Vec2{4.0f * static_cast<float>(i), static_cast<float>(wave)});
  }
  const Vec2 centre = points[WIND_WAVE_POINTS - 1] + Vec2{0, 20};
  for (int i = 0; i < WIND_CURL_POINTS; ++i) {
    const double radius = 20.0 * (1.0 - i / 75.0);
    const double angle = eng::deg_to_rad(-90.0 + i * 360.0 / 38.0);
    const Vec2 round{static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
    points[static_cast<size_t>(WIND_WAVE_POINTS + i)] = snap2(centre + round);
  }
  for (const WindBand& band : WIND_BANDS) {
    const float size = band.size - 0.5f * static_cast<float>(depth);
    const Color colour = Color::hex(band.colour);
    for (Vec2 p : points) canvas.draw_rect({p - Vec2{size, size} / 2, {size, size}}, colour);
  }
}

void Game::draw_particles(eng::Canvas& canvas) const {
  for (const Particle& particle : particles) {
    const auto alpha = static_cast<float>(particle.life / PARTICLE_LIFE);
    canvas.draw_rect({particle.position, PARTICLE_SIZE}, Color(1.0f, 0.9f, 0.6f, alpha));
  }
}

}  // namespace noralune
