/*
 * Turns art kinds into textures and places them on a canvas or a sprite. Pictures asked for by
 * kind come from tex(), which caches each result, failures included, and pivot() says which image
 * pixel lands on the point a caller names. The manifest behind pivot() is read at the first
 * request for a pivot and not again. world() paints one frame from back to front, so the order of
 * its steps decides what covers what, and it hands the grown view rectangle to the hazard and lamp
 * passes for culling. A missing picture does not stop a frame: tiled terrain and thorns fall back
 * to plain shapes, while pieces and sprites show nothing.
 */
#include "src/forest/forest_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "engine/render/content_scale.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/canopy_swamp.hpp"
#include "src/forest/forest_world.hpp"
// The garden's look and the layout-record set pieces.
#include "src/forest/c17_art.hpp"
#include "src/forest/classic_visual_assembly.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// --- Terrain ----------------------------------------------------------------------------------
constexpr ForestArt::TerrainCut CAKE_CUT{128, 9, 96, 88, 120};
// With cap_rows at 0 the image rows follow from the drawn cap: 14 units / 0.25 = 56 rows. The cake
// cut above names 96 rows for a 9-unit cap, so its cap is squeezed vertically.
constexpr ForestArt::TerrainCut WAFER_CUT{48, 14, 0, 40, 80};
constexpr ForestArt::TerrainCut GENERIC_CUT{32, 14, 0, 40, 80};
constexpr float GENERIC_PICTURE_WIDTH = 128.0f;  // image pixels per column of the generic pictures

// Plain colours for a material whose picture is missing: its cap and its body.
struct PlainMaterial {
  std::string_view material;
  std::string_view cap;
  std::string_view body;
};
constexpr PlainMaterial PLAIN_MATERIALS[] = {
    {"cake", "ffc3dc", "c98b6a"},       {"wafer", "f6d28f", "d39a55"},      {"bark", "9b6a55", "6b4538"},
    {"sour_bark", "b9e36f", "6f9a4a"},  {"sour_stone", "c6f09a", "7ea46a"}, {"cake_night", "8f7ab8", "5c4a7e"},
    {"bowl", "d9b3e6", "8a6aa0"},       {"bark_night", "6a5470", "463650"},
};
// Returned for a material that is not in the table, so the ground still gets colours; they are the
// same as those of cake.
constexpr PlainMaterial PLAIN_OTHER{"", "ffc3dc", "c98b6a"};
constexpr float PLAIN_CAP = 6.0f;

// --- The world layer ----------------------------------------------------------------------------
constexpr float DEEP_SOLID = 60.0f;
// The width one thorn picture aims for; draw_hazards() stretches or squeezes it until whole
// pictures fill the hazard.
constexpr float THORN_WIDTH = 64.0f;
constexpr float SWAMP_BELOW_VIEW = 64.0f;  // a swamp is filled down past the bottom of the view
constexpr float THORN_HEIGHT = 24.0f;
// Subtracted from the lamp's point: y grows downward, so the icon floats 58 units above it.
constexpr Vec2 LAMP_ICON_RISE{0, 58};
constexpr float LAMP_ICON_FULL = 100.0f;  // proximity (100 - distance) / 70: full from 30, gone at 100
constexpr float LAMP_ICON_FADE = 70.0f;
constexpr Vec2 PARTICLE_SIZE{3, 3};
constexpr Color PARTICLE{1, 0.9f, 0.6f};
constexpr double PARTICLE_LIFE = 0.55;

// --- Enemies ------------------------------------------------------------------------------------
constexpr float ENEMY_SCALE = 0.31f;
constexpr float EEL_SCALE = 0.4f;
constexpr float SHEET_36_SCALE = 0.25f;
constexpr float ENEMY_DROP = 17.0f;

// --- Lanterns -----------------------------------------------------------------------------------
constexpr float CORD_TOP = -40.0f;

// The size test has to come first, because the unsigned subtraction would wrap round for a name
// shorter than the suffix.
bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

const PlainMaterial& plain_of(std::string_view material) {
  for (const PlainMaterial& m : PLAIN_MATERIALS) {
    if (m.material == material) return m;
  }
  return PLAIN_OTHER;
}

}  // namespace

// Nothing is loaded here. The tree and its ContentPaths service are held by reference, so both
// must outlive this object.
ForestArt::ForestArt(eng::SceneTree& tree) : tree_(tree), paths_(tree.service<ContentPaths>()) {}

// --- Pictures ---------------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> ForestArt::tex(std::string_view kind) {
  // The map compares with std::less<>, so a hit is found from the string_view without building a
  // string.
  auto it = cache_.find(kind);
  if (it != cache_.end()) return it->second;
  const std::string path = std::string(DIR) + std::string(kind) + ".png";
  std::shared_ptr<eng::Texture> loaded;
  // An empty kind would name a file called just ".png", and a slash would lead into another
  // folder. An empty answer from key() means that the built path is refused as well.
  if (kind.empty() || kind.find('/') != std::string_view::npos || ContentPaths::key(path).empty()) {
    // A kind is a picture's name, never a path of its own (authored layouts name kinds too).
    eng::print_line("[CONTENT] Rejected " + path + ": not a content key; falling back to packaged content");
  } else {
    loaded = paths_.load_texture(path);
  }
  // Both branches end here, so a refused or failed kind is stored as nullptr. missing() reports
  // it, and the lookup at the top returns it without trying or logging again.
  cache_.emplace(std::string(kind), loaded);
  return loaded;
}

std::vector<std::string> ForestArt::missing() const {
  std::vector<std::string> kinds;
  // The map is sorted by key, which gives the name order without a sort.
  for (const auto& [kind, texture] : cache_) {
    if (!texture) kinds.push_back(kind);
  }
  return kinds;
}

void ForestArt::load_manifest() {
  // Set before anything can fail, so an absent or broken manifest is not read again at each
  // pivot() call.
  manifest_read_ = true;
  // Read by its fixed path and not through paths_, which serves the pictures, so a replaced
  // picture is still placed by the packaged pivot.
  auto text = tree_.os().files().read_file(MANIFEST);
  if (!text) return;  // no manifest: every picture stands on its bottom centre
  auto parsed = eng::parse_json(*text);
  if (!parsed || !parsed->is_dictionary()) {
    eng::log_warning(std::string(MANIFEST) + " is not a JSON object; forest pictures stand on their bottom centres");
    return;
  }
  const eng::Variant assets = parsed->as_dictionary().get("assets");
  if (!assets.is_dictionary()) return;
  for (const auto& [name, entry] : assets.as_dictionary()) {
    // A malformed entry is skipped by itself: that picture falls back to its bottom centre and the
    // others keep their pivots.
    if (!name.is_string() || !entry.is_dictionary()) continue;
    const eng::Variant px = entry.as_dictionary().get("pivot_px");
    if (!px.is_array() || px.as_array().size() != 2) continue;
    const eng::Array a = px.as_array();
    if (!a[0].is_number() || !a[1].is_number()) continue;
    const Vec2 p{static_cast<float>(a[0].to_real()), static_cast<float>(a[1].to_real())};
    // An infinite or NaN pivot would spoil every position computed from it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Kept under the art kind (the file name without ".png"), so a lookup needs no new string.
    std::string kind = name.as_string();
    if (!ends_with(kind, ".png")) continue;
    // The suffix test has proved at least four characters, so the subtraction cannot wrap;
    // "gate_arch.png" becomes "gate_arch".
    kind.resize(kind.size() - 4);
    metadata_[kind] = p;
  }
}

Vec2 ForestArt::pivot(std::string_view kind) {
  if (!manifest_read_) load_manifest();
  auto it = metadata_.find(kind);
  if (it != metadata_.end()) return it->second;
  // Without an entry the answer needs the picture's size, so this call may load it. A picture of
  // 200 by 300 pixels gives (100, 300), and a missing one gives (0, 0).
  const std::shared_ptr<eng::Texture> t = tex(kind);
  return t ? Vec2{t->size().x / 2, t->size().y} : Vec2{};
}

std::unique_ptr<eng::Sprite2D> ForestArt::prop(std::string_view kind) {
  auto sprite = std::make_unique<eng::Sprite2D>("ForestProp");
  // With centring off, the offset alone decides where the image lies, and minus the pivot puts the
  // pivot pixel on the sprite's origin.
  sprite->set_centered(false);
  if (std::shared_ptr<eng::Texture> t = tex(kind)) {
    sprite->set_texture(std::move(t));
    sprite->set_offset(-pivot(kind));
  }
  // The scale is left at one stage unit per image pixel; a caller who wants the size that piece()
  // draws has to apply SOURCE_SCALE.
  return sprite;
}

std::unique_ptr<eng::Sprite2D> ForestArt::enemy(std::string_view kind) {
  std::shared_ptr<eng::Texture> t = tex(kind);
  const bool sheet_36 = ends_with(kind, "_r36");
  const int frames = sheet_36 ? 4 : 3;
  float scale = ENEMY_SCALE;
  if (sheet_36) scale = SHEET_36_SCALE;
  // These are whole names, and neither ends in "_r36", so this choice cannot clash with the one
  // above.
  if (kind == "jelly_eel" || kind == "jelly_eel_night") scale = EEL_SCALE;
  auto sprite = std::make_unique<eng::Sprite2D>("ForestEnemy");
  sprite->set_centered(false);
  if (t) {
    sprite->set_texture(t);
    sprite->set_hframes(frames);
    // pivot() must run before the contains() test, because it loads the manifest that fills
    // metadata_. Its own fallback is the middle of the whole sheet, which is wrong for one frame:
    // on a sheet 600 pixels wide with 3 frames it gives x 300, and the line below corrects that to
    // 600 / 3 / 2 = 100.
    Vec2 p = pivot(kind);
    if (!metadata_.contains(kind)) {
      p = {t->size().x / static_cast<float>(frames) / 2, t->size().y};  // one frame's bottom centre
    }
    sprite->set_offset(-p);
  }
  sprite->scale = {scale, scale};
  sprite->position = {0, ENEMY_DROP};
  return sprite;
}

// --- Pieces ---------------------------------------------------------------------------------------

void ForestArt::piece(eng::Canvas& canvas, std::string_view kind, Vec2 p, float scale, Color tint) {
  // One number serves both axes, so a negative scale here flips the picture vertically too; the
  // Vec2 form can mirror a single axis.
  piece(canvas, kind, p, Vec2{scale, scale}, tint);
}

void ForestArt::piece(eng::Canvas& canvas, std::string_view kind, Vec2 p, Vec2 scale, Color tint) {
  const std::shared_ptr<eng::Texture> t = tex(kind);
  if (!t) return;
  const Vec2 size = t->size();
  const Vec2 pv = pivot(kind);
  // k holds stage units per image pixel and stays positive; the sign of the scale is carried by
  // the two flip flags.
  const Vec2 k{std::abs(scale.x) * SOURCE_SCALE, std::abs(scale.y) * SOURCE_SCALE};
  const bool flip_h = scale.x < 0;
  const bool flip_v = scale.y < 0;
  // A mirrored picture has its pivot size.x - pv.x pixels from the left edge. With p.x 100, width
  // 80, pivot 20 and scale 1, k.x is 0.25: left is 95 unflipped and 100 - 60 * 0.25 = 85 mirrored,
  // and the pivot lands on 100 both times.
  const float left = flip_h ? p.x - (size.x - pv.x) * k.x : p.x - pv.x * k.x;
  const float top = flip_v ? p.y - (size.y - pv.y) * k.y : p.y - pv.y * k.y;
  canvas.draw_texture_region(t, {{left, top}, size * k}, {{}, size}, tint, flip_h, flip_v);
}

void ForestArt::piece_turned(eng::Canvas& canvas, std::string_view kind, Vec2 p, float scale, float angle, Color tint) {
  // The origin is moved to p, so the piece is drawn at zero and turns about its own pivot. Passing
  // p on to piece() as well would shift it twice.
  canvas.push_transform(eng::Transform2D::from_parts(p, angle, {1, 1}));
  piece(canvas, kind, {}, scale, tint);
  canvas.pop_transform();
}

void ForestArt::hanging_lantern(eng::Canvas& canvas, float x, float hook_y, float scale, double clock, Color cord) {
  // x shifts the phase, so lanterns at different places do not swing in step. The factor 0.06
  // bounds the angle in radians, about 3.4 degrees to each side.
  const auto swing = static_cast<float>(std::sin(clock * 1.7 + x * 0.013) * 0.06);
  // The local origin is the fastening point of the cord, so cord and lantern turn as one. With
  // hook_y 60 the lantern hangs at local y 60 + 40 = 100, and at scale 1 the cord stops 2 units
  // short of it.
  canvas.push_transform(eng::Transform2D::from_parts({x, CORD_TOP}, swing, {1, 1}));
  canvas.draw_line({0, 0}, {0, hook_y - CORD_TOP - 2 * scale}, cord, 2);
  piece(canvas, "forest_lantern", {0, hook_y - CORD_TOP}, scale);
  canvas.pop_transform();
}

// --- Terrain --------------------------------------------------------------------------------------

ForestArt::TerrainCut ForestArt::cut_of(std::string_view material) {
  if (material == "cake") return CAKE_CUT;
  if (material == "wafer") return WAFER_CUT;
  return GENERIC_CUT;
}

std::string ForestArt::terrain_kind(std::string_view material) {
  // The table is asked first because cake does not follow the naming pattern: "cake" gives
  // "terrain_cake_r1", while an unlisted "moss" would give "terrain_moss".
  const std::string_view known = terrain_picture(material);
  return known.empty() ? terrain_kind_of_other(material) : std::string(known);
}

std::string ForestArt::terrain_kind_of_other(std::string_view material) { return "terrain_" + std::string(material); }

std::string_view ForestArt::terrain_picture(std::string_view material) {
  // The forest's own materials name their pictures without building a string each frame.
  static constexpr std::string_view KNOWN[][2] = {
      {"cake", "terrain_cake_r1"},       {"wafer", "terrain_wafer"},         {"bark", "terrain_bark"},
      {"sour_bark", "terrain_sour_bark"}, {"sour_stone", "terrain_sour_stone"}, {"cake_night", "terrain_cake_night"},
      {"bowl", "terrain_bowl"},          {"bark_night", "terrain_bark_night"},
  };
  for (const auto& [name, picture] : KNOWN) {
    if (name == material) return picture;
  }
  return {};
}

void ForestArt::terrain(eng::Canvas& canvas, const Rect2& r, std::string_view material) {
  if (r.size.x <= 0 || r.size.y <= 0) return;
  const std::string_view known = terrain_picture(material);
  const std::shared_ptr<eng::Texture> t = known.empty() ? tex(terrain_kind_of_other(material)) : tex(known);
  if (!t) {
    plain_terrain(canvas, r, material);
    return;
  }
  const TerrainCut c = cut_of(material);
  const bool cake = material == "cake";
  const float right = r.end().x;
  const float bottom = r.end().y;
  // Columns are laid from the whole unit at or left of the rectangle, and the last one is cut to
  // what remains: cake from 0 to 300 gets columns of 128, 128 and 44 units.
  for (float x = std::floor(r.position.x); x < std::ceil(right); x += c.column) {
    const float w = std::min(c.column, right - x);
    if (w <= 0) break;
    // The source is cut in the same proportion as the column, so a narrow last column is cropped
    // and not squeezed. Cake reads 4 pixels per unit; a full wafer column of 48 units reads 128
    // pixels, and a rest of 24 units reads 64.
    const float src_w = cake ? w / SOURCE_SCALE : w * GENERIC_PICTURE_WIDTH / c.column;
    const float cap = std::min(c.cap, r.size.y);
    // On a solid only 10 units high, wafer crops its cap to 10 / 0.25 = 40 rows, whereas cake
    // still presses all its 96 rows into the height it has.
    const float cap_rows = cake ? c.cap_rows : cap / SOURCE_SCALE;
    canvas.draw_texture_region(t, {{x, r.position.y}, {w, cap}}, {{0, 0}, {src_w, cap_rows}});
    // Each band starts again at body_row and the last is cropped: 200 units of wafer body become
    // bands of 80, 80 and 40. If the cap takes the whole height, no band is drawn.
    for (float y = r.position.y + cap; y < bottom;) {
      const float h = std::min(c.band, bottom - y);
      canvas.draw_texture_region(t, {{x, y}, {w, h}}, {{0, c.body_row}, {src_w, h / SOURCE_SCALE}});
      y += h;
    }
  }
}

void ForestArt::plain_terrain(eng::Canvas& canvas, const Rect2& r, std::string_view material) {
  const PlainMaterial& m = plain_of(material);
  // The body fills the whole rectangle first and the cap is laid over its top 6 units, or over all
  // of a thinner solid.
  canvas.draw_rect(r, Color::hex(m.body));
  canvas.draw_rect({r.position, {r.size.x, std::min(PLAIN_CAP, r.size.y)}}, Color::hex(m.cap));
}

// --- Water ------------------------------------------------------------------------------------------

void ForestArt::water(eng::Canvas& canvas, const Rect2& r, double clock, float a) { water_.whole(canvas, r, clock, a); }

// --- The world layer ----------------------------------------------------------------------------------

void ForestArt::world(const Game& host, eng::Canvas& canvas) {
  const Rect2 seen = host.city_visible_rect();
  const Rect2 view = seen.grow(VIEW_MARGIN);
  const float deeper = std::max(0.0f, seen.size.y - eng::DESIGN_STAGE_SIZE.y);

  // 1. Terrain.
  const LevelData& d = host.data;
  const bool canopy = Levels::canopy_stage(host.chapter, host.stage);
  for (size_t i = 0; i < d.solids.size(); ++i) {
    Rect2 solid = d.solids[i];
    // When the view is taller than the design stage, high solids are drawn longer by the
    // difference, so that no gap opens below the ground. Thin ledges keep their size, and since
    // solid is a copy the level's own rectangle does not change.
    if (solid.size.y > DEEP_SOLID) solid.size.y += deeper;
    if (!view.intersects(solid)) continue;
    if (canopy && C17Art::holds(solid)) {
      C17Art::cake(canvas, solid);  // the panel-17 garden's own ground
      continue;
    }
    // materials runs parallel to solids but may be shorter; a solid without an entry is drawn as
    // cake.
    terrain(canvas, solid, i < d.materials.size() ? std::string_view(d.materials[i]) : std::string_view("cake"));
  }
  // 2. The whale bridges of layout records, under the hazards, candies and actors.
  ClassicVisualAssembly::draw_inline(host, canvas);
  // 3. Hazards.
  draw_hazards(host, canvas, view);
  // 4. Candies; a hidden one only inside the bubble window.
  for (const Candy& candy : host.collectibles) {
    // Culling goes by the candy's point alone; the margin around the view leaves room for its
    // picture at the edges.
    if (!view.has_point(candy.pos)) continue;
    // The null test comes first, so on a host without a forest world the hidden candies stay
    // undrawn.
    if (candy.hidden && !(host.forest && host.forest->inside(candy.pos, 8.0f))) continue;
    host.draw_candy(canvas, candy);
  }
  // 5. Lamps.
  draw_lamps(host, canvas, view);
  // 6. The gate.
  if (!Levels::canopy_stage(host.chapter, host.stage)) piece(canvas, "gate_arch", d.gate);
  // 7. Shop prompts.
  if (host.economy) host.economy->draw_prompt(canvas);
  // 8. Particles.
  for (const Particle& particle : host.particles) {
    // Opacity is life / 0.55: a life of 0.275 gives 0.5. The clamp holds longer lives at full
    // opacity and negative ones at zero.
    canvas.draw_rect({particle.position, PARTICLE_SIZE},
                     PARTICLE.with_alpha(static_cast<float>(std::clamp(particle.life / PARTICLE_LIFE, 0.0, 1.0))));
  }
}

void ForestArt::draw_hazards(const Game& host, eng::Canvas& canvas, const Rect2& view) {
  const LevelData& d = host.data;
  for (size_t i = 0; i < d.hazards.size(); ++i) {
    const Rect2& hazard = d.hazards[i];
    if (!view.intersects(hazard)) continue;
    // A hazard without a kind is treated as thorns. The swamp is tested before the garden, so a
    // swamp is drawn as one wherever it lies.
    if (i < d.hazard_kinds.size() && d.hazard_kinds[i] == "swamp") {
      CanopySwamp::draw(canvas, hazard, host.world_clock, view.end().y + SWAMP_BELOW_VIEW);
      continue;
    }
    if (C17Art::holds(hazard) && Levels::canopy_stage(host.chapter, host.stage)) {
      C17Art::thorns(canvas, hazard);  // the panel-17 garden's candy thorns
      continue;
    }
    // Whole pictures are fitted to the width: 200 units give floor(200 / 64) = 3 pictures of about
    // 66.7 each. A hazard 40 wide still gets one, since the lower limit of 1 also keeps the next
    // division away from zero.
    const int n = std::max(1, static_cast<int>(std::floor(hazard.size.x / THORN_WIDTH)));
    const float w = hazard.size.x / static_cast<float>(n);
    const std::shared_ptr<eng::Texture> t = tex("sweet_thorns");
    for (int k = 0; k < n; ++k) {
      // The height is fixed and not taken from the hazard, so a deep hazard shows a single row of
      // thorns along its top.
      const Rect2 dst{{hazard.position.x + w * static_cast<float>(k), hazard.position.y + 1}, {w, THORN_HEIGHT}};
      if (t) {
        canvas.draw_texture_rect(t, dst);
      } else {
        // A plain triangle in the same cell keeps the hazard visible without its picture.
        const Vec2 spikes[] = {{dst.position.x, dst.end().y}, {dst.center().x, dst.position.y}, dst.end()};
        canvas.draw_colored_polygon(spikes, Color::hex("a8507a"));
      }
    }
  }
}

void ForestArt::draw_lamps(const Game& host, eng::Canvas& canvas, const Rect2& view) {
  const Player* heroine = host.player.get();
  CityArt& icons = tree_.service<CityArt>();
  for (const Vec2& lamp : host.data.checkpoints) {
    if (!view.has_point(lamp)) continue;
    // Lamps are matched by position and not by an index, so visited_lamps has to hold the same
    // points as checkpoints.
    const bool lit = std::find(host.visited_lamps.begin(), host.visited_lamps.end(), lamp) != host.visited_lamps.end();
    piece(canvas, lit ? "checkpoint_lamp_on" : "checkpoint_lamp", lamp);
    const bool enabled = !host.forest || host.forest->lamp_enabled(lamp);
    // The lamp itself is already drawn; the prompt alone needs an enabled lamp and a heroine to
    // measure the distance to.
    if (!enabled || !heroine) continue;
    // At a distance of 65 this gives (100 - 65) / 70 = 0.5.
    const float proximity = std::clamp((LAMP_ICON_FULL - lamp.distance_to(heroine->position)) / LAMP_ICON_FADE, 0.0f, 1.0f);
    icons.draw_interaction_icon(canvas, lamp - LAMP_ICON_RISE, "lamp", proximity, host.world_clock);
  }
}

}  // namespace noralune
