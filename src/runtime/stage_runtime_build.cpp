// The layout stage runtime's building: the operations that place things from layout records
// (also used by the play loop and the stage modules) and the start-up steps that build the world,
// the heroine, the gate, the enemies, the HUD layer, the sound players and the backgrounds.
#include <algorithm>
#include <charconv>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/review_controls.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_background_regions.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/stage43_enemy.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/volcano_frp_enemy.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/stage_ui/hud_bar.hpp"

namespace noralune {

using eng::Array;
using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

// Id that build_gate looks up; a layout without this record gets no gate.
constexpr const char* GATE_ID = "finish_gate";
// Stands in when an enemy record names no enemy_kind.
constexpr const char* DEFAULT_ENEMY_KIND = "candy_crab";
constexpr float ENEMY_RAISE = 14.0f;     // an enemy's home stands this far above its record's point
constexpr float TOP_INSET = 2.0f;        // a default walkable top, at the reference scale
// Twice TOP_INSET on purpose: the strip is centred TOP_INSET below collision_top and is this
// thick, which puts its upper face exactly on collision_top. Change one without the other and the
// standing height shifts.
constexpr float TOP_THICKNESS = 4.0f;
constexpr float BUBBLE_SCALE = 0.25f;

// The developer texts.
constexpr float NOTE_FONT_SIZE = 7.0f;
constexpr Color NOTE_COLOUR = Color::rgba8(0xff, 0xf1, 0xd4);
constexpr Color NOTE_SHADOW = Color::rgba8(0x38, 0x23, 0x2d);
constexpr float DEV_FONT_SIZE = 8.0f;
constexpr Vec2 HUD_AT{8, 6};
constexpr Vec2 HINT_AT{8, 39};
constexpr Color HUD_COLOUR = Color::rgba8(0xff, 0xf1, 0xd4);
constexpr Color HUD_SHADOW = Color::rgba8(0x38, 0x23, 0x2d);
constexpr Color HINT_COLOUR = Color::rgba8(0xff, 0xf4, 0xbd);
constexpr Color HINT_SHADOW = Color::rgba8(0x39, 0x28, 0x38);

// A record without a scale counts as drawn at the reference scale, which makes its ratio 1
// wherever this is divided by REFERENCE_SCALE.
Vec2 record_scale(const Dictionary& record) {
  return V::vec(record.get("scale"), {StageRuntime::REFERENCE_SCALE, StageRuntime::REFERENCE_SCALE});
}

int record_z(const Dictionary& record) { return static_cast<int>(V::real(record.get("z"))); }

bool flipped(const Dictionary& record) { return V::flag(record.get("flip")); }

// Prefers the short art_key and falls back to the art path.
std::string art_name(const Dictionary& record) { return V::string(record.get("art_key"), record.get("art").to_string()); }

// Anything but a four-element array gives plain white, which leaves the picture's colours as they
// are.
Color tint_of(const Variant& v) {
  if (!v.is_array() || v.as_array().size() != 4) return Color(1, 1, 1, 1);
  const Array c = v.as_array();
  auto ch = [&](size_t i) { return static_cast<float>(V::real(c[i], 1.0)); };
  return Color(ch(0), ch(1), ch(2), ch(3));
}

// Shared by the notes and both developer labels. Without a Prefs instance the label keeps the font
// it already has. The mouse is ignored so that text lying over the stage takes no clicks.
void dev_label_look(eng::Label& label, float size, Color colour, Color shadow) {
  if (Prefs* prefs = Prefs::instance()) label.add_theme_font_override("font", prefs->font);
  label.add_theme_font_size_override("font_size", size);
  label.add_theme_color_override("font_color", colour);
  label.add_theme_color_override("font_shadow_color", shadow);
  label.add_theme_constant_override("shadow_offset_x", 1);
  label.add_theme_constant_override("shadow_offset_y", 1);
  label.mouse_filter = eng::MouseFilter::Ignore;
}

// An invisible look for every state of a button.
eng::StyleBoxFlat empty_look() {
  eng::StyleBoxFlat box;
  box.bg_color = Color(0, 0, 0, 0);
  box.draw_center = false;
  return box;
}

// Scales each axis on its own, so a record stretched in one direction gets a polygon stretched the
// same way.
std::vector<Vec2> scaled_points(const Variant& list, Vec2 ratio) {
  std::vector<Vec2> points;
  for (const Variant& p : list.as_array()) points.push_back(V::vec(p) * ratio);
  return points;
}

}  // namespace

// --- Building operations ----------------------------------------------------------------------------

Vec2 StageRuntime::vec(const Variant& pair) { return V::vec(pair); }

// Loads a picture once per path and hands out the shared copy afterwards. The result is null for
// an empty path, a refused path or a failed load, so callers must cope with a null texture.
std::shared_ptr<eng::Texture> StageRuntime::png(const std::string& path) {
  if (auto cached = textures.find(path); cached != textures.end()) return cached->second;
  std::shared_ptr<eng::Texture> texture;
  // Paths come from layout data, so they must pass this check before the content service opens
  // them. An empty path simply means no picture and is not logged.
  if (LayoutValidator::confined_path(path)) {
    texture = get_tree()->service<ContentPaths>().load_texture(path, true);
  } else if (!path.empty()) {
    eng::print_line("[CONTENT] " + stage_id + ": image path outside the content tree refused: " + path);
  }
  // Set only on first load: changing pixel_art later does not reach textures already in the cache.
  if (texture) texture->set_filter(pixel_art ? eng::TextureFilter::Nearest : eng::TextureFilter::Linear);
  // Null results are stored too. A bad path is therefore logged and tried once, not again for each
  // record that uses it.
  textures[path] = texture;
  return texture;
}

// The authored position, not where a sprite may have moved since. An unknown id gives FAR_POINT,
// not an error, so a caller that must tell the two apart has to check records first.
Vec2 StageRuntime::base(std::string_view id) const {
  const Variant* r = records.find(Variant(id));
  if (!r) return FAR_POINT;
  const Dictionary record = r->as_dictionary();
  return {V::coord(record.get("x")), V::coord(record.get("y"))};
}

// How much larger than the reference scale a record is drawn, per axis: twice the reference scale
// gives 2. Unknown ids give 1, leaving offsets unchanged.
Vec2 StageRuntime::ratio_of(std::string_view id) const {
  const Variant* r = records.find(Variant(id));
  if (!r) return {1, 1};
  return record_scale(r->as_dictionary()) / REFERENCE_SCALE;
}

// Turns an offset written at the reference scale into a drawn one, mirrored for a flipped record.
// The mirroring needs the drawn width from props, so load_prop must have run for a flipped owner;
// with no prop the width counts as 0 and x is merely negated.
Vec2 StageRuntime::scaled_offset(std::string_view id, Vec2 p) const {
  const Vec2 ratio = ratio_of(id);
  const Variant* r = records.find(Variant(id));
  if (r && flipped(r->as_dictionary())) {
    auto prop = props.find(id);
    const float drawn = prop != props.end() ? prop->second.size.x : 0.0f;
    // Mirrors before scaling, hence the division. With a drawn width of 80, a ratio of 2 and x =
    // 10: 80 / 2 - 10 = 30, then times 2 gives 60, which is 20 drawn units in from the right edge.
    p.x = drawn / ratio.x - p.x;
  }
  return p * ratio;
}

// An unknown id returns before the offset is added, so the result is exactly FAR_POINT and can
// still be compared with it.
Vec2 StageRuntime::local_point(std::string_view id, Vec2 p) const {
  if (!records.has(Variant(id))) return base(id);
  return base(id) + scaled_offset(id, p);
}

// Keeps the authored distance between two records while the parent moves. Parent authored at (100,
// 50), child at (120, 40), parent sprite now at (130, 50): the child belongs at (150, 40), plus
// the correction. With no parent sprite the authored parent position is used.
Vec2 StageRuntime::attached(std::string_view child, std::string_view parent, Vec2 correction) const {
  auto prop = props.find(parent);
  const Vec2 parent_at = prop != props.end() && prop->second.sprite ? prop->second.sprite->position : base(parent);
  return parent_at + (base(child) - base(parent)) + correction;
}

// Finds a named anchor from its owner's position and a scaled offset. A missing anchor and a
// missing owner both give FAR_POINT. Unlike scaled_offset, this does not mirror the offset for a
// flipped owner.
Vec2 StageRuntime::at(std::string_view anchor) const {
  const Variant* a = layout.get("anchors").as_dictionary().find(Variant(anchor));
  if (!a) return FAR_POINT;
  const Dictionary entry = a->as_dictionary();
  const std::string owner = entry.get("owner").to_string();
  const Variant* r = records.find(Variant(owner));
  if (!r) return FAR_POINT;
  const Dictionary record = r->as_dictionary();
  // The scale the anchor's offset was measured at, which a record may set for itself. An offset of
  // 10 measured at 0.25 on an owner drawn at 0.5 becomes 20.
  const Vec2 reference = V::vec(record.get("reference_scale"), {REFERENCE_SCALE, REFERENCE_SCALE});
  return base(owner) + V::vec(entry.get("offset")) * record_scale(record) / reference;
}

// Builds a static body from a layout spec. The body offset, shape positions, sizes and polygon
// points are all multiplied by ratio, so specs must be written at the reference scale; scaling
// them beforehand would apply it twice.
eng::StaticBody2D* StageRuntime::create_body(const Dictionary& spec, Vec2 p, Vec2 ratio) {
  auto body = std::make_unique<eng::StaticBody2D>("Body");
  body->position = p + V::vec(spec.get("offset")) * ratio;
  body->rotation = static_cast<float>(V::real(spec.get("rotation")));
  // A disabled body is still created, on no collision layer. The caller keeps a valid pointer and
  // can switch the body on or off through the layer alone.
  body->set_collision_layer(V::flag(spec.get("enabled"), true) ? 1u : 0u);
  body->set_collision_mask(Player::BODY_LAYER);
  for (const Variant& s : spec.get("shapes").as_array()) {
    const Dictionary shape = s.as_dictionary();
    const Vec2 at = V::vec(shape.get("position")) * ratio;
    // A polygon wins when a shape has both a polygon and a size. The returned index is what ties
    // the one-way setting to this shape, so one body can mix solid and one-way shapes.
    const int index = shape.has("polygon") ? body->add_polygon(scaled_points(shape.get("polygon"), ratio), at)
                                           : body->add_rectangle(V::vec(shape.get("size")) * ratio, at);
    if (V::flag(shape.get("one_way"))) body->set_shape_one_way(index, true, ONE_WAY_MARGIN);
  }
  // The world node takes ownership; the returned pointer only refers to the body.
  return world->add_child(std::move(body));
}

// The rectangle shape is centred on its body, so the body goes to the middle of rect, not to its
// corner.
eng::StaticBody2D* StageRuntime::solid(const Rect2& rect, bool one_way) {
  auto body = std::make_unique<eng::StaticBody2D>("Solid");
  body->position = rect.center();
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  const int index = body->add_rectangle(rect.size);
  if (one_way) body->set_shape_one_way(index, true, ONE_WAY_MARGIN);
  return world->add_child(std::move(body));
}

// Returns the last region in list order whose start is at or before x, which relies on the regions
// being listed from left to right. With starts 0, 800 and 1600, x = 900 gives 1. A point before
// the first start, or an empty list, gives 0.
int StageRuntime::region_at(float x) const {
  int found = 0;
  const Array regions = document.get("regions").as_array();
  for (size_t i = 0; i < regions.size(); ++i) {
    if (V::real(regions[i].as_dictionary().get("start")) <= x) found = static_cast<int>(i);
  }
  return found;
}

// Resolves an art key to a texture: the document's own asset table comes first, then the puzzle if
// there is one. Both go through png, so the path check and the cache apply to either source. Null
// means a refused key or no source for it.
std::shared_ptr<eng::Texture> StageRuntime::asset(std::string_view key) {
  if (!LayoutValidator::art_key(key)) {
    eng::print_line("[CONTENT] " + stage_id + ": art key refused (not a plain name): " + std::string(key));
    return nullptr;
  }
  const Variant path = document.get("presentation").as_dictionary().get("assets").as_dictionary().get(Variant(key));
  if (path.is_string()) return png(path.as_string());
  return puzzle ? png(puzzle->asset_path(key)) : nullptr;
}

// Maps names such as "quay_3" to entry 3, counted from zero, of the terrain material's pieces. Any
// other prefix, a bad number or an index past the end gives null.
std::shared_ptr<eng::Texture> StageRuntime::tex(std::string_view name) {
  constexpr std::string_view PREFIX = "quay_";
  if (name.substr(0, PREFIX.size()) != PREFIX) return nullptr;
  size_t n = 0;
  const std::string_view digits = name.substr(PREFIX.size());
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Requires the number to use up the whole rest of the name: "quay_" fails to parse, and
  // "quay_3a" parses 3 but stops short of the end.
  if (ec != std::errc() || end != digits.data() + digits.size()) return nullptr;
  const Variant pieces = document.get("terrain").as_dictionary().get("material").as_dictionary().get("pieces");
  if (!pieces.is_array() || n >= pieces.as_array().size()) return nullptr;
  return png(pieces.as_array()[n].to_string());
}

// Notes are created even when developer text is off, only hidden, so callers get a usable label
// either way.
eng::Label* StageRuntime::note(const std::string& text, Vec2 point) {
  auto* label = world->create_child<eng::Label>("Note", text);
  dev_label_look(*label, NOTE_FONT_SIZE, NOTE_COLOUR, NOTE_SHADOW);
  label->set_position(point);
  label->z_index = NOTE_Z;
  label->visible = dev_text();
  return label;
}

// Adds a candy with the default look. candies, candy_sprites and candy_styles are parallel lists
// sharing one index per candy, so the three pushes must stay together.
eng::Sprite2D* StageRuntime::sweet(Vec2 point) {
  auto* candy = world->create_child<eng::Sprite2D>("Candy");
  const TextureRegion frame = get_tree()->service<CandyArt>().frame(0, "pink");
  candy->set_texture(frame.texture);
  // Without a valid frame the region is switched off, so no stale or empty rectangle is applied.
  candy->set_region_enabled(frame.valid());
  if (frame.valid()) candy->set_region_rect(frame.region);
  candy->scale = {REFERENCE_SCALE, REFERENCE_SCALE};
  candy->z_index = CANDY_Z;
  candy->position = point;
  candies.push_back(point);
  candy_sprites.push_back(candy);
  candy_styles.emplace_back("pink");
  return candy;
}

// Builds one prop and what hangs on it. The order matters: home and size are worked out first
// because the bodies, clip window, chest and parts are placed from them, and the entry is copied
// into props only near the end, once its pointers are filled in. The record must also be in
// records, since base(id) reads the position from there.
void StageRuntime::load_prop(const Dictionary& record) {
  const std::string id = record.get("id").as_string();
  const std::string path = record.get("art").as_string();
  const Vec2 scale = record_scale(record);
  const Vec2 ratio = scale / REFERENCE_SCALE;

  // 1-2. The sprite, an unlit lantern tinted.
  auto* sprite = world->create_child<eng::Sprite2D>(id);
  std::shared_ptr<eng::Texture> picture = png(path);
  sprite->set_texture(picture);
  // Props default to uncentred, so their position is the picture's top left corner; candies
  // default to centred in build_candy.
  sprite->set_centered(V::flag(record.get("centered"), false));
  sprite->set_offset(V::vec(record.get("offset_native")));
  sprite->position = base(id);
  sprite->scale = scale;
  sprite->set_flip_h(flipped(record));
  sprite->z_index = record_z(record);
  sprite->rotation = static_cast<float>(V::real(record.get("rotation")));
  sprite->visible = V::flag(record.get("visible"), true);
  sprite->modulate = tint_of(record.get("tint"));
  const bool lantern = path.size() >= std::string_view(LANTERN_SUFFIX).size() &&
                       path.compare(path.size() - std::string_view(LANTERN_SUFFIX).size(), std::string::npos, LANTERN_SUFFIX) == 0;
  // Comes after the tint on purpose and replaces it. Checkpoint records are left out and keep
  // their own tint.
  if (lantern && record.get("type") != Variant("checkpoint")) sprite->modulate = UNLIT_LANTERN;

  // 3. The entry.
  PropEntry entry;
  entry.id = id;
  entry.art = art_name(record);
  entry.sprite = sprite;
  // The reference corner for the rest of the prop. It can differ from the sprite's position, so
  // bodies and windows must start here and not from the sprite.
  entry.home = sprite->position + V::vec(record.get("home_offset")) * ratio;
  const float collision_top = V::coord(record.get("collision_top"));
  entry.top = collision_top * ratio.y;
  const Vec2 image = picture ? picture->size() : Vec2{};
  // A negative scale must not give a negative size, hence the absolute values. A missing picture
  // leaves the size at zero.
  entry.size = image * Vec2{std::abs(scale.x), std::abs(scale.y)};

  // 4. The walkable top: an authored polygon body, else a one-way strip along the prop's top.
  const Variant body = record.get("body");
  const Dictionary body_spec = body.is_dictionary() ? body.as_dictionary() : Dictionary();
  // A negative collision_top means the prop has no walkable top.
  if (collision_top >= 0) {
    const Array shapes = body_spec.get("shapes").is_array() ? body_spec.get("shapes").as_array() : Array();
    // Only the first shape is tested: if it is a polygon the authored body is used whole,
    // otherwise the default strip replaces it.
    if (!shapes.empty() && shapes[0].as_dictionary().has("polygon")) {
      entry.body = create_body(body_spec, entry.home, ratio);
    } else if (const float width = image.x * REFERENCE_SCALE - 2 * TOP_INSET; width > 0) {
      // Written at the reference scale, since create_body multiplies by ratio. If REFERENCE_SCALE
      // were 0.5, a 200 pixel picture would give 100 - 4 = 96, running from 2 to 98; at ratio 2
      // that is drawn from 4 to 196. Pictures too narrow for both insets, or missing, get no
      // strip. The authored enabled flag still counts here.
      const Dictionary top{{"offset", Array{TOP_INSET, collision_top}},
                           {"enabled", V::flag(body_spec.get("enabled"), true)},
                           {"shapes", Array{Dictionary{{"position", Array{width / 2, TOP_INSET}},
                                                       {"size", Array{width, TOP_THICKNESS}},
                                                       {"one_way", true}}}}};
      entry.body = create_body(top, entry.home, ratio);
    }
  }
  // 5. A barrier.
  if (const Variant barrier = record.get("barrier"); barrier.is_dictionary()) {
    // Kept apart from entry.body so that open_barriers can switch it off while the walkable top
    // stays solid.
    entry.barrier = create_body(barrier.as_dictionary(), entry.home, ratio);
  }
  // 6. A clipping window showing a second copy of the picture, the first hidden.
  if (const Variant clip = record.get("clip_size"); V::pair(clip)) {
    auto* window = world->create_child<eng::Control>(id + "_clip");
    window->mouse_filter = eng::MouseFilter::Ignore;
    window->clip_children = true;
    window->set_position(entry.home);
    window->set_size(V::vec(clip) * ratio);
    window->z_index = sprite->z_index;
    auto* visual = window->create_child<eng::Sprite2D>(id + "_visual");
    visual->set_texture(picture);
    visual->set_centered(false);
    visual->set_offset(sprite->offset());
    visual->scale = scale;
    visual->set_flip_h(sprite->flip_h());
    // The copy is a child of the window, so its position is relative to it. Taking home away here
    // and adding it through the window puts the copy right over the hidden original.
    visual->position = sprite->position - entry.home;
    sprite->visible = false;
    entry.clip = window;
    entry.visual = visual;
  }
  // 7. A carry item.
  if (V::flag(record.get("carryable"))) items[id] = CarryItem{entry.home, false};
  // 8. A chest the document gives no interaction of its own.
  if (V::flag(record.get("chest"))) {
    const Array interactions = layout.get("interactions").as_array();
    // An authored interaction with this id takes precedence and is left to build_targets. Without
    // this check the chest would be listed twice. It holds even when build_targets then skips the
    // authored one as disabled.
    const bool authored = std::any_of(interactions.begin(), interactions.end(),
                                      [&](const Variant& i) { return i.as_dictionary().get("id") == Variant(id); });
    if (!authored) {
      InteractionTarget chest;
      chest.id = chest.owner = id;
      chest.offset = entry.size / 2;
      // The middle of the drawn picture, so the chest is reached at its centre and not at its
      // corner.
      chest.p = entry.home + entry.size / 2;
      chest.kind = "chest";
      targets.push_back(std::move(chest));
    }
  }
  // 9. A text label on the sprite.
  if (const Variant v = record.get("label"); v.is_dictionary()) {
    const Dictionary l = v.as_dictionary();
    // A child of the sprite, so it moves with the prop and its position is in the sprite's own
    // space.
    auto* label = sprite->create_child<eng::Label>("Label", l.get("text").to_string());
    label->mouse_filter = eng::MouseFilter::Ignore;
    label->set_position(V::vec(l.get("position")));
    label->scale = V::vec(l.get("scale"), {1, 1});
    if (Prefs* prefs = Prefs::instance()) label->add_theme_font_override("font", prefs->font);
    if (l.get("color").is_string()) label->add_theme_color_override("font_color", Color::hex(l.get("color").as_string()));
    if (V::number(l.get("font_size"))) label->add_theme_font_size_override("font_size", static_cast<float>(l.get("font_size").to_real()));
  }
  // 10. Spinning parts.
  if (const Variant parts = record.get("components"); parts.is_array()) {
    for (const Variant& c : parts.as_array()) {
      const Dictionary part = c.as_dictionary();
      auto* piece = world->create_child<eng::Sprite2D>(id + "_part");
      std::shared_ptr<eng::Texture> art = png(part.get("art").to_string());
      piece->set_texture(art);
      piece->scale = V::vec(part.get("scale"), {1, 1}) * ratio;
      // One above the prop, so the part is drawn over it.
      piece->z_index = sprite->z_index + 1;
      const Vec2 drawn = (art ? art->size() : Vec2{}) * Vec2{std::abs(piece->scale.x), std::abs(piece->scale.y)};
      // The authored offset names the part's top left corner; half its drawn size is added to get
      // its centre, the point it turns about.
      Vec2 local = V::vec(part.get("offset")) * ratio + drawn / 2;
      // Mirrors the centre within the prop's drawn width: a part centred at 20 on a prop 100 wide
      // moves to 80.
      if (flipped(record)) local.x = entry.size.x - local.x;
      piece->position = entry.home + local;
      composite_sprites.push_back({piece, V::real(part.get("rotation_speed"))});
    }
  }
  // Copies the entry as it stands. Later changes to the local entry would not reach props, so
  // anything added to it must be set above this line.
  props[id] = entry;
  // 11. A lamp.
  if (record.get("type") == Variant("checkpoint")) checkpoints.push_back(record);
}

// Creates an enemy from its record and returns a pointer that the world node owns. The rules are
// tried in order, so a record with both a known enemy_ai and a city_profile gets the class of its
// enemy_ai.
Enemy* StageRuntime::spawn_layout_enemy(const Dictionary& record) {
  // The class by the first rule that fits: a special AI, a telegraphing profile, else the default.
  std::unique_ptr<StageEnemy> enemy;
  if (record.get("enemy_ai") == Variant("volcano_frp")) {
    enemy = std::make_unique<VolcanoFrpEnemy>();
  } else if (record.get("enemy_ai") == Variant("cocoa_frp")) {
    enemy = std::make_unique<CocoaFrpEnemy>();
  } else if (record.has("city_profile")) {
    enemy = std::make_unique<Stage43Enemy>();
  } else {
    enemy = std::make_unique<StageEnemy>();
  }
  // The game, spec, kind and home are filled in before add_child, so the enemy is complete by the
  // time it enters the tree.
  enemy->game = this;
  enemy->spec = record;
  enemy->kind = V::string(record.get("enemy_kind"), DEFAULT_ENEMY_KIND);
  // Smaller y is higher: a record at y = 200 gives a home at 186.
  enemy->position = enemy->home = Vec2{V::coord(record.get("x")), V::coord(record.get("y")) - ENEMY_RAISE};
  enemy->z_index = record_z(record);
  Enemy* added = world->add_child(std::move(enemy));
  enemies.emplace_back(added);
  return added;
}

// --- Start-up: the world ------------------------------------------------------------------------------

void StageRuntime::create_background() {
  // The document must list at least one region, as the first is read without a check. If no set
  // has the matching id, the node keeps its default spec.
  const Array regions = document.get("regions").as_array();
  const Variant first = regions[0].as_dictionary().get("background");
  auto node = std::make_unique<StageBackgroundBase>();
  for (const Variant& set : document.get("background_sets").as_array()) {
    if (set.as_dictionary().get("id") == first) {
      node->spec = set.as_dictionary();
      break;
    }
  }
  background = add_child(std::move(node));
}

// Must run before the steps that place things, since they add their nodes to world. The two
// drawers call back into this runtime to paint, and as its descendants they belong to the same
// tree.
void StageRuntime::build_world_layer() {
  world_layer = add_child(std::make_unique<eng::CanvasLayer>("WorldLayer", WORLD_CANVAS_LAYER));
  world_layer->follow_viewport = true;
  world = world_layer->create_child<eng::Node2D>("TerrainAndPlayer");
  terrain_drawer = world->add_child(std::make_unique<StageDrawer>("Terrain", TERRAIN_Z, [this](eng::Canvas& c) { draw_terrain(c); }));
  trim_drawer = world->add_child(std::make_unique<StageDrawer>("Trim", TRIM_Z, [this](eng::Canvas& c) { draw_flowers(c); }));
}

void StageRuntime::build_ground(const Dictionary& record) {
  // A gap is left out of both grounds and the bodies, which is what makes it a hole to fall
  // through.
  if (record.get("role") == Variant("gap")) return;
  const Rect2 rect{V::coord(record.get("x")), V::coord(record.get("y")), V::coord(record.get("width")), V::coord(record.get("height"))};
  grounds.push_back(rect);
  solid(rect);
}

// Keeps each trim piece twice, as plain data in trim and as a sprite in trim_sprites under the
// same id.
void StageRuntime::build_trim(const Dictionary& record) {
  const std::string id = record.get("id").as_string();
  trim.push_back({art_name(record), V::coord(record.get("x")), V::coord(record.get("offset")), V::real(record.get("island")), id});
  auto* sprite = world->create_child<eng::Sprite2D>(id);
  sprite->set_texture(png(record.get("art").as_string()));
  sprite->set_centered(false);
  sprite->position = base(id);
  sprite->scale = record_scale(record);
  sprite->set_flip_h(flipped(record));
  sprite->z_index = record_z(record);
  trim_sprites[id] = sprite;
}

// Starts from sweet's default candy and then overrides its look from the record.
void StageRuntime::build_candy(const Dictionary& record) {
  eng::Sprite2D* candy = sweet(base(record.get("id").as_string()));
  const std::string style = V::string(record.get("candy_variant"), "pink");
  // Replaces the default that sweet has just pushed. This works only while nothing else is pushed
  // between the two calls.
  candy_styles.back() = style;
  const TextureRegion frame = get_tree()->service<CandyArt>().frame(0, style);
  candy->set_texture(frame.texture);
  candy->set_region_enabled(frame.valid());
  if (frame.valid()) candy->set_region_rect(frame.region);
  candy->set_centered(V::flag(record.get("centered"), true));
  candy->scale = record_scale(record);
  candy->set_flip_h(flipped(record));
  candy->z_index = record_z(record);
}

// The list order comes from layout, while each record's contents are looked up by id in records.
// The order also settles which sprite is added first among equals in z.
void StageRuntime::build_world() {
  for (const Variant& v : layout.get("records").as_array()) {
    const Dictionary record = records.get(v.as_dictionary().get("id")).as_dictionary();
    switch (LayoutValidator::role_of(record)) {
      case RecordRole::Skipped:
        break;
      case RecordRole::Ground:
        build_ground(record);
        break;
      case RecordRole::Trim:
        build_trim(record);
        break;
      case RecordRole::Note: {
        eng::Label* label = note(record.get("text").to_string(), base(record.get("id").as_string()));
        // Overrides the fixed depth that note gives, so that an authored note can sit where its
        // record says.
        label->z_index = record_z(record);
        label->scale = record_scale(record);
        break;
      }
      case RecordRole::Pickup:
        build_candy(record);
        break;
      case RecordRole::Prop:
        load_prop(record);
        break;
    }
  }
}

// Needs the props in place first, because local_point reads a flipped owner's drawn width from
// them. Entries with an unknown owner, or switched off for "targets", are dropped.
void StageRuntime::build_targets() {
  for (const Variant& v : layout.get("interactions").as_array()) {
    const Dictionary entry = v.as_dictionary();
    const std::string id = entry.get("id").as_string();
    const std::string owner = entry.get("owner").as_string();
    if (!records.has(Variant(owner)) || !entry_enabled(id, "targets")) continue;
    InteractionTarget target;
    // A deep copy, so writing arg below does not change the layout itself.
    target.entry = entry.duplicate(true);
    target.id = id;
    target.owner = owner;
    target.offset = V::vec(entry.get("offset"));
    target.kind = entry.get("kind").as_string();
    target.arg = static_cast<int64_t>(V::real(entry.get("arg")));
    // Written back as a whole number so that the entry and target.arg agree: 2.7 becomes 2 in
    // both.
    target.entry.set("arg", target.arg);
    target.p = local_point(owner, target.offset);
    targets.push_back(std::move(target));
  }
}

// Follows the same rules as build_targets, with "gadgets" as the switch, and likewise has to come
// after the props.
void StageRuntime::build_gadgets() {
  for (const Variant& v : layout.get("mechanics").as_array()) {
    const Dictionary entry = v.as_dictionary();
    const std::string id = entry.get("id").as_string();
    const std::string owner = entry.get("owner").as_string();
    if (!records.has(Variant(owner)) || !entry_enabled(id, "gadgets")) continue;
    BalloonGadget gadget;
    gadget.entry = entry.duplicate(true);
    gadget.id = id;
    gadget.owner = owner;
    gadget.offset = V::vec(entry.get("offset"));
    gadget.kind = entry.get("kind").as_string();
    gadget.p = local_point(owner, gadget.offset);
    if (gadget.kind == "awning") {
      // Looked up by the gadget's own id, not its owner's, so a home is stored only when a prop
      // shares that id.
      if (auto prop = props.find(id); prop != props.end()) k1_tents[id] = prop->second.home;
    }
    gadgets.push_back(std::move(gadget));
  }
}

// Sets the stage's width, the controls and the heroine. extend_background reads data.width, so it
// has to follow this step.
void StageRuntime::build_player() {
  data.width = V::coord(layout.get("width"), DEFAULT_WIDTH);
  data.left_limit = 0.0f;
  input_object = std::make_unique<ReviewControls>(this);
  // A plain pointer into input_object, which keeps ownership; replacing input_object would leave
  // it dangling.
  controls = input_object.get();
  auto heroine = std::make_unique<Player>();
  heroine->set_name("Noralune");
  heroine->game = this;
  const Dictionary start = start_record(0);
  heroine->position = {V::coord(start.get("x")), V::coord(start.get("y"))};
  heroine->z_index = HEROINE_Z;
  player = world->add_child(std::move(heroine));
}

// Placed straight from its record and not through load_prop, so the gate gets no entry in props
// and no bodies here.
void StageRuntime::build_gate() {
  const Variant r = records.get(GATE_ID);
  if (!r.is_dictionary()) return;
  const Dictionary record = r.as_dictionary();
  gate = world->create_child<eng::Sprite2D>("FinishGate");
  gate->set_texture(png(record.get("art").as_string()));
  gate->set_centered(false);
  gate->set_offset(V::vec(record.get("offset_native")));
  gate->scale = record_scale(record);
  gate->set_flip_h(flipped(record));
  gate->position = base(GATE_ID);
  gate->z_index = record_z(record);
}

// Opens the barriers of rule groups that are not enabled. It searches props, so running it before
// build_world would find nothing to open. Only the collision layer is cleared: the body and the
// prop's sprite stay.
void StageRuntime::open_barriers() {
  for (const RuleGroup& group : rule_groups) {
    if (enabled(group.id)) continue;
    for (const std::string& id : group.barriers) {
      auto prop = props.find(id);
      if (prop != props.end() && prop->second.barrier) prop->second.barrier->set_collision_layer(0);
    }
  }
}

// Uses the layout list for order and type, but spawns from the copy in records, as build_world
// does.
void StageRuntime::spawn_enemies() {
  for (const Variant& v : layout.get("records").as_array()) {
    const Dictionary record = v.as_dictionary();
    if (record.get("type") == Variant("enemy")) spawn_layout_enemy(records.get(record.get("id")).as_dictionary());
  }
}

void StageRuntime::build_hud_layer() {
  hud_layer = add_child(std::make_unique<eng::CanvasLayer>("HudLayer", HUD_CANVAS_LAYER));
  // The hosted HUD joins the layer ahead of the developer labels. When the stage is not hosted, no
  // bar or pause button is made here.
  if (hosted) create_hosted_hud();
  hud = hud_layer->create_child<eng::Label>("DeveloperHud");
  dev_label_look(*hud, DEV_FONT_SIZE, HUD_COLOUR, HUD_SHADOW);
  hud->set_position(HUD_AT);
  hud->visible = dev_text();
  hint = hud_layer->create_child<eng::Label>("DeveloperHint");
  dev_label_look(*hint, DEV_FONT_SIZE, HINT_COLOUR, HINT_SHADOW);
  hint->set_position(HINT_AT);
  hint->visible = dev_text();
}

// Builds the HUD bar and lays an invisible button over its pause area. The bar itself ignores the
// mouse, so only that area takes clicks and the rest fall through to the stage.
void StageRuntime::create_hosted_hud() {
  hud_bar = hud_layer->create_child<HudBar>();
  hud_bar->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  hud_bar->mouse_filter = eng::MouseFilter::Ignore;
  hud_bar->stage_label = stage_id;
  pause_button = hud_bar->create_child<eng::Button>("PauseButton");
  const eng::StyleBoxFlat none = empty_look();
  // Each of these states needs the empty look, or the theme's own box would show as soon as the
  // button is hovered, pressed or focused.
  for (const char* look : {"normal", "hover", "pressed", "focus"}) pause_button->add_theme_stylebox_override(look, none);
  // The root is only the fallback. The walk upwards stops at the nearest viewport, so a stage
  // embedded in a smaller view has its pause area measured against that view.
  const eng::Node* view = get_tree()->root();
  for (eng::Node* n = get_parent(); n; n = n->get_parent()) {
    if (dynamic_cast<eng::Viewport*>(n)) {
      view = n;
      break;
    }
  }
  const Rect2 box = HudBar::pause_rect(*view);
  pause_button->set_position(box.position);
  pause_button->set_size(box.size);
  // Deferred, so pause_requested goes out after the button has finished handling the press and a
  // listener may then change the tree.
  pause_button->pressed.connect_deferred(this, [this] { pause_requested.emit(); });
}

void StageRuntime::build_world_extras() {
  effects_drawer = world->add_child(std::make_unique<StageDrawer>("Effects", EFFECTS_Z, [this](eng::Canvas& c) { draw_effects(c); }));
  suspended_bubble = world->create_child<eng::Sprite2D>("SuspendedBubble");
  suspended_bubble->set_texture(asset("bubble"));
  suspended_bubble->scale = {BUBBLE_SCALE, BUBBLE_SCALE};
  suspended_bubble->z_index = BUBBLE_Z;
  // Starts hidden; it is created up front so that showing it later needs no loading.
  suspended_bubble->visible = false;
  canal_drawer = world->add_child(std::make_unique<StageDrawer>("Canal", CANAL_Z, [this](eng::Canvas& c) { draw_canal(c); }));
}

// Keeps only rows whose id belongs to a loaded prop, so build_world must come first.
void StageRuntime::build_dressing_log() {
  for (const Variant& v : layout.get("dressing_log").as_array()) {
    if (!v.is_dictionary()) continue;
    const std::string id = v.as_dictionary().get("id").to_string();
    auto prop = props.find(id);
    if (prop == props.end()) continue;
    // A deep copy, because x and foot are overwritten below and the layout must stay as loaded.
    Dictionary row = v.as_dictionary().duplicate(true);
    if (records.has(Variant(id))) {
      row.set("x", static_cast<double>(base(id).x));
      // The prop's lower edge: y = 100 with a drawn height of 40 gives 140.
      row.set("foot", static_cast<double>(base(id).y + prop->second.size.y));
    }
    dressing_log.push_back(row);
  }
}

// Needs both the node from create_background and the width from build_player.
void StageRuntime::extend_background() {
  background->extend(data.width);
  auto regions = std::make_unique<StageBackgroundRegions>();
  regions->spec = document;
  regional_background = add_child(std::move(regions));
}

void StageRuntime::build_sounds() {
  // The loop variable is a reference to each slot, so assigning it fills sounds itself. Inside
  // this loop the name hides the player member.
  for (eng::AudioPlayer*& player : sounds) {
    player = create_child<eng::AudioPlayer>("Sound");
    player->bus = "Effects";
  }
}

}  // namespace noralune
