/*
 * Turns a built stage 4-2 prototype into one Dictionary and, at the outermost call, into JSON
 * text. Control runs from text to document, which builds the step in a scene tree of its own, and
 * on to document_of, which reads the finished props, notes, candies, islands and links. Small
 * builders return their records by value, so the result outlives that tree. Records carry stage
 * coordinates, while bodies, parts, targets, gadgets and anchors are written as offsets from their
 * owner's home. The step must be fully set up before document_of reads it.
 */
#include "src/review/stage42_layout_export.hpp"

#include "src/review/stage42_step3d.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/stage_variant_codec.hpp"
#include "src/review/k1_bg_step1.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

// The scale that record writes by default. A quarter is exact in both float and double, so the
// inequality test in prop_record is not upset by rounding.
constexpr double REFERENCE_SCALE = 0.25;
constexpr int GROUND_Z = 0;
constexpr int TRIM_Z = 1;
constexpr int GATE_Z = 3;
constexpr int CANDY_Z = 4;
constexpr int NOTE_Z = 15;
constexpr float SURFACE_INSET = 2.0f;
constexpr float SURFACE_HEIGHT = 4.0f;
constexpr const char* BACKGROUND = "k1_market";
constexpr const char* CANDY_ART = "assets/art/candy.png";
constexpr const char* CHECKPOINT_EFFECT = "assets/art/layout/checkpoint_effect.png";
constexpr const char* GATE_FALLBACK = "assets/art/gate.png";
constexpr const char* QUAYS = "game_assets/ch4_2_v2/k1_step2c/";
constexpr const char* BG1 = "game_assets/ch4_2_bg_step1/";
constexpr const char* BG1B = "game_assets/ch4_2_bg_step1b/";
// The lanterns at the start of the regions after the market save the run.
constexpr std::string_view REGION_LANTERN = "checkpoint_lamp_";

// The rule groups of the stage: what each needs, which targets, gadgets and barriers are its.
struct Group {
  // Written out twice, as the group's id and as its counter.
  const char* id;
  const char* category;
  // Names are exported as they stand: nothing here checks that a prop, target or gadget with such
  // an id was built, so renaming one in the prototype means renaming it here too.
  std::vector<const char*> required, targets, gadgets, barriers;
};
// The row order is the order of the groups in the document. An empty list is still written, as an
// empty array, so the groups all carry the same seven keys.
const Group GROUPS[] = {
    {"scale", "puzzle", {"beam", "pan0", "pan1", "weight"}, {"weight", "pan0", "pan1"}, {}, {"scale_gate"}},
    {"chest", "puzzle", {"chest", "key"}, {"chest"}, {}, {}},
    {"awning", "balloon", {"tent1", "tent1_bubble"}, {}, {"tent1", "tent_key", "tent_practice"}, {}},
    {"tram", "balloon", {"tram", "tram_wheel"}, {"bell"}, {"tram"}, {}},
    {"switch", "puzzle", {"switch", "tram"}, {"switch"}, {}, {}},
    {"battery", "puzzle", {"battery", "battery_socket", "elevator"}, {"battery", "battery_socket"}, {}, {}},
    {"mirrors", "puzzle", {"mirror0", "mirror1", "receiver"}, {"mirror0", "mirror1"}, {}, {"mirror_gate"}},
    {"shape", "puzzle", {"moon", "shape_socket"}, {"moon", "shape_socket"}, {}, {"shape_gate"}},
    {"prism", "balloon", {"prism", "prism_balloon"}, {}, {"prism", "prism2"}, {}},
    {"vine", "balloon", {"vine", "leaf0", "leaf1", "leaf2"}, {"vine"}, {"water_source"}, {}},
    {"irrigation", "puzzle", {"valve", "dry_planter"}, {"valve"}, {}, {"vine_gate"}},
    {"bucket", "puzzle", {"bucket", "planter_lift"}, {"tap"}, {}, {}},
    {"sluice", "puzzle", {"sluice_key", "sluice_gate"}, {"sluice_wheel", "sluice_gate"}, {}, {"sluice_gate"}},
    {"bridge", "balloon", {"bridge_left", "bridge_b1", "bridge_b2"}, {}, {"bridge"}, {}},
    {"gear", "puzzle", {"gear", "crane", "cargo"}, {"gear", "gear_socket"}, {}, {}},
};

// Decides between integer and double on the value the codec returns: 224.0 becomes the integer
// 224, while 0.25 stays a double. The 1e12 bound keeps the cast inside the range of int64_t. An
// infinity passes the floor test but fails the bound, and a NaN fails the floor test, so both stay
// doubles.
Variant num(float v) {
  const double d = StageVariantCodec::number(v);
  if (d == std::floor(d) && std::abs(d) < 1e12) return static_cast<int64_t>(d);
  return d;
}

Array pair(eng::Vec2 v) { return Array{num(v.x), num(v.y)}; }

Array ids(const std::vector<const char*>& list) {
  Array out;
  for (const char* id : list) out.push_back(id);
  return out;
}

// The common base of the prop, island, trim, note, candy and gate records. A top of -1 stands for
// no standing surface, matching obj, which builds a body only for a top of 0 or more. Type and
// scale are starting values that some callers replace through set.
Dictionary record(const std::string& id, const char* type, const std::string& art, eng::Vec2 at, int z, float top) {
  return Dictionary{{"id", id},
                    {"type", type},
                    {"art", art},
                    {"x", num(at.x)},
                    {"y", num(at.y)},
                    {"z", z},
                    {"collision_top", num(top)},
                    {"scale", Array{REFERENCE_SCALE, REFERENCE_SCALE}},
                    {"flip", false}};
}

// The standing surface of a prop whose top starts switched off, spelt out as the default one.
Dictionary disabled_top(const PropEntry& p) {
  // Repeats the arithmetic of obj, so the two must change together. A prop 40 wide gets a strip of
  // 40 - 2 * 2 = 36 by 4, centred at (18, 2) and offset by (2, top) from the prop's corner. The
  // lower limit of 1 keeps a very narrow prop from getting a zero or negative width.
  const float w = std::max(1.0f, p.size.x - 2 * SURFACE_INSET);
  const Dictionary shape{{"size", Array{num(w), num(SURFACE_HEIGHT)}},
                         {"position", Array{num(w * 0.5f), num(SURFACE_HEIGHT * 0.5f)}},
                         {"one_way", true}};
  return Dictionary{{"offset", Array{num(SURFACE_INSET), num(p.top)}}, {"enabled", false}, {"shapes", Array{shape}}};
}

// A body spec of the body's shapes as they stand, relative to the prop's home.
Dictionary body_spec(const PropEntry& p, const eng::StaticBody2D& body) {
  Array shapes;
  for (int i = 0; i < body.shape_count(); ++i) {
    const eng::BodyShape& s = body.shape(i);
    Dictionary shape{{"position", pair(s.position)}, {"one_way", s.one_way}};
    // A polygon is described by its points and has no size key; the other kinds have a size and no
    // polygon key, so a reader can tell them apart by the key present.
    if (s.kind == eng::ShapeKind::Polygon) {
      Array points;
      for (eng::Vec2 q : s.points) points.push_back(pair(q));
      shape.set("polygon", points);
    } else {
      shape.set("size", pair(s.size));
    }
    shapes.push_back(shape);
  }
  // Subtracting the home makes the stage position local: a body at (102, 57) on a prop at home
  // (100, 50) gives (2, 7). The layer test mirrors enable_top, which switches a surface off by
  // setting its layer to 0.
  return Dictionary{{"offset", pair(body.position - p.home)},
                    {"enabled", body.collision_layer() != 0},
                    {"shapes", shapes}};
}

// The prop's drawn parts (an awning's poles) where they stand, relative to the prop's home.
Array components(Stage42Step3& s, const PropEntry& owner) {
  Array out;
  for (const auto& [part_id, owner_id] : s.prop_parts()) {
    const PropEntry* part = s.prop(part_id);
    // Skips parts of other owners and parts that have no prop entry; the latter test also protects
    // the reads of part below.
    if (owner_id != owner.id || !part) continue;
    out.push_back(Dictionary{{"art", s.asset_path(part->art)},
                             {"offset", pair(part->home - owner.home)},
                             {"scale", pair(part->sprite->scale)},
                             {"rotation_speed", 0}});
  }
  return out;
}

// Starts from the base record and adds a key only where the prop departs from the usual, so an
// absent visible, rotation, tint or carryable key means the default. The position comes from the
// home, but scale, visibility, rotation and tint are read from the sprite as it stands.
Dictionary prop_record(Stage42Step3& s, const PropEntry& p) {
  const eng::Sprite2D& sprite = *p.sprite;
  Dictionary r = record(p.id, "prop", s.asset_path(p.art), p.home, sprite.z_index, p.top);
  r.set("art_key", p.art);
  if (sprite.scale != eng::Vec2(REFERENCE_SCALE, REFERENCE_SCALE)) r.set("scale", pair(sprite.scale));
  if (Array parts = components(s, p); !parts.empty()) r.set("components", parts);
  if (!sprite.visible) r.set("visible", false);
  if (sprite.rotation != 0.0f) r.set("rotation", num(sprite.rotation));
  const eng::Color tint = sprite.modulate;
  if (tint != eng::Color(1, 1, 1, 1)) r.set("tint", Array{num(tint.r), num(tint.g), num(tint.b), num(tint.a)});
  if (s.items.contains(p.id)) r.set("carryable", true);
  // The count must be tested first, because shape(0) is read next.
  if (p.body && p.body->shape_count() > 0) {
    // The first shape decides for the whole body. A polygon body is written in full, and a
    // rectangular one only when it is switched off; an enabled rectangular top gets no body key,
    // since collision_top already describes it.
    const bool polygon = p.body->shape(0).kind == eng::ShapeKind::Polygon;
    if (polygon) {
      r.set("body", body_spec(p, *p.body));
    } else if (p.body->collision_layer() == 0) {
      r.set("body", disabled_top(p));
    }
  }
  // Independent of the standing surface above: a prop such as a cage from shutter can have a
  // barrier and no body.
  if (p.barrier) r.set("barrier", body_spec(p, *p.barrier));
  return r;
}

Array regions() {
  Array out;
  for (int k = 0; k < Stage42Step3::REGIONS; ++k) {
    // Regions lie end to end, each ending where the next begins: region 0 runs from 0 to ZONE and
    // region 1 from ZONE to 2 * ZONE. All share one background id, which must match the id in
    // background_sets.
    const float start = Stage42Step3::ZONE * static_cast<float>(k);
    out.push_back(Dictionary{{"start", num(start)},
                             {"end", num(start + Stage42Step3::ZONE)},
                             {"background", BACKGROUND},
                             {"title", Stage42Step3::TITLES[static_cast<size_t>(k)]}});
  }
  return out;
}

Array player_starts() {
  Array out;
  for (int k = 0; k < Stage42Step3::REGIONS; ++k) {
    const float x = Stage42Step3::ZONE * static_cast<float>(k) + 100.0f;
    // Centres the view on the start, then holds it inside the stage, so a start near the left edge
    // gives camera 0 instead of a negative scroll.
    const float camera = std::clamp(x - Stage42Step3::SCREEN_WIDTH * 0.5f, 0.0f, Stage42Step3::STAGE_LAST_SCROLL);
    out.push_back(Dictionary{{"x", num(x)}, {"y", num(Stage42Step3::GROUND_Y)}, {"camera_x", num(camera)}});
  }
  return out;
}

Array background_sets() {
  const std::string sky = std::string(BG1) + "sky.png", far = std::string(BG1) + "far.png";
  Array panels;
  for (const char* p : {"near_a", "near_b", "near_c"}) panels.push_back(std::string(BG1B) + p + ".png");
  // The sky and far layers carry a single picture under art, while the near layer carries a list
  // under panels. The layers run in the same order as the indexes into SPEEDS.
  Array layers{Dictionary{{"speed", num(K1BgStep1::SPEEDS[0])}, {"art", sky}},
               Dictionary{{"speed", num(K1BgStep1::SPEEDS[1])}, {"art", far}},
               Dictionary{{"speed", num(K1BgStep1::SPEEDS[2])}, {"panels", panels}}};
  return Array{Dictionary{{"id", BACKGROUND}, {"renderer", "approved_city_1c"}, {"layers", layers}}};
}

Dictionary terrain(const Stage42Step3& s) {
  Array blocks;
  for (size_t i = 0; i < s.floor.size(); ++i) {
    const eng::Rect2& island = s.floor[i];
    // The id is built from the index in floor, so inserting an island renumbers the ones after it.
    Dictionary r = record("island_" + std::to_string(i), "ground",
                          std::string(QUAYS) + Stage42Step3::quay_for(island.size.x) + ".png", island.position, GROUND_Z, -1);
    r.set("width", num(island.size.x));
    r.set("height", num(island.size.y));
    blocks.push_back(r);
  }
  Array pieces;
  for (int q = 0; q < 4; ++q) pieces.push_back(std::string(QUAYS) + "quay_" + std::to_string(q) + ".png");
  return Dictionary{{"surface_y", num(Stage42Step3::GROUND_Y)},
                    {"material", Dictionary{{"renderer", "quay"}, {"pieces", pieces}}},
                    {"blocks", blocks}};
}

Array trim_records(Stage42Step3& s) {
  Array out;
  for (size_t i = 0; i < s.trim.size(); ++i) {
    const TrimRow& row = s.trim[i];
    // The y of 0 is not a measured height: the row's own offset and island number are exported
    // next to it for placing the piece.
    const eng::Vec2 at{row.x, 0};
    Dictionary r = record("trim_" + std::to_string(i), "decor", std::string(QUAYS) + row.name + ".png", at, TRIM_Z, -1);
    r.set("role", "trim");
    r.set("art_key", row.name);
    r.set("offset", num(row.offset));
    r.set("island", row.island);
    r.set("reference", pair(at));
    out.push_back(r);
  }
  return out;
}

Array note_records(const Stage42Step3& s) {
  Array out;
  for (size_t i = 0; i < s.notes.size(); ++i) {
    Dictionary r = record("note_" + std::to_string(i), "label", "", s.notes[i]->position(), NOTE_Z, -1);
    r.set("role", "note");
    r.set("text", s.notes[i]->text());
    r.set("scale", Array{1, 1});  // a note's label is drawn at its own size
    out.push_back(r);
  }
  return out;
}

Array candy_records(const Stage42Step3& s) {
  Array out;
  // Candies have no names of their own, so their ids follow the order of the sweet calls: the
  // first is candy_0.
  for (size_t i = 0; i < s.candies.size(); ++i) {
    out.push_back(record("candy_" + std::to_string(i), "pickup", CANDY_ART, s.candies[i], CANDY_Z, -1));
  }
  return out;
}

Dictionary gate_record(Stage42Step3& s) {
  const eng::Sprite2D& gate = *s.gate;
  std::string art = gate.texture() ? gate.texture()->source_path() : std::string();
  if (art.starts_with("res://")) art = art.substr(6);
  // Covers both a gate without a texture and a texture without a source path.
  if (art.empty()) art = GATE_FALLBACK;
  Dictionary r = record("finish_gate", "gate", art, gate.position, GATE_Z, -1);
  r.set("role", "finish");
  r.set("art_key", "gate");
  // Replaces the default quarter scale with the sprite's own, whatever that is.
  r.set("scale", Array{num(gate.scale.x), num(gate.scale.y)});
  r.set("offset_native", pair(gate.offset()));
  return r;
}

// Collects the rule groups, interaction targets, balloon gadgets and named anchors. The groups
// come from the fixed table and the rest from the built step, so only the latter follow changes to
// the prototype by themselves.
Dictionary mechanic_links(const Stage42Step3& s) {
  Array groups;
  for (const Group& g : GROUPS) {
    groups.push_back(Dictionary{{"id", g.id},
                                {"category", g.category},
                                {"counter", g.id},
                                {"required", ids(g.required)},
                                {"targets", ids(g.targets)},
                                {"gadgets", ids(g.gadgets)},
                                {"barriers", ids(g.barriers)}});
  }
  // An owner that is no prop counts as standing at (0, 0), so the offset written for it is simply
  // the stage position.
  const auto home = [&s](const std::string& owner) {
    const PropEntry* p = s.prop(owner);
    return p ? p->home : eng::Vec2();
  };
  Array interactions;
  for (const InteractionTarget& t : s.targets) {
    const PropEntry* owner = s.prop(t.owner);
    // A pickup with a known owner is placed at the centre of its prop's home, ignoring t.p. Its
    // offset is therefore half the prop's size: an item of 16 by 20 gives (8, 10). Other kinds,
    // and pickups without a prop, use their stored point.
    const eng::Vec2 p = t.kind == "pickup" && owner ? owner->home + owner->size * 0.5f : t.p;
    interactions.push_back(Dictionary{
        {"id", t.id}, {"owner", t.owner}, {"offset", pair(p - home(t.owner))}, {"kind", t.kind}, {"arg", t.arg}});
  }
  Array gadgets;
  for (const BalloonGadget& g : s.gadgets) {
    gadgets.push_back(Dictionary{{"id", g.id}, {"owner", g.owner}, {"offset", pair(g.p - home(g.owner))}, {"kind", g.kind}, {"arg", 0}});
  }
  Dictionary anchors;
  // Keyed by anchor id, unlike the lists above, so two anchors with the same id would leave one
  // entry.
  for (const LayoutAnchor& a : s.layout_anchors()) {
    anchors.set(a.id, Dictionary{{"owner", a.owner}, {"offset", pair(a.point - home(a.owner))}});
  }
  return Dictionary{{"groups", groups},
                    {"interactions", interactions},
                    {"gadgets", gadgets},
                    {"disabled", Array{}},
                    {"anchors", anchors}};
}

Array dressing_log(const Stage42Step3& s) {
  Array out;
  for (const DressingRow& row : s.dressing_rows()) {
    out.push_back(Dictionary{{"id", row.id},
                             {"group", row.group},
                             {"art", row.art},
                             {"x", num(row.x)},
                             {"foot", num(row.foot)},
                             {"screen", row.screen},
                             {"top", num(row.top)},
                             {"role", row.role}});
  }
  return out;
}

}  // namespace

// The one place that picks which step is exported; it must build a Stage42Step3 or a class derived
// from it, as document casts the scene to that.
std::unique_ptr<Stage42Step3> Stage42LayoutExport::make_step() { return std::make_unique<Stage42Step3D>(); }

// Walks the props in creation order, sorting them into checkpoints and objects, then appends
// notes, candies, trim and the gate. That sequence fixes the order of the objects in the file.
eng::Dictionary Stage42LayoutExport::document_of(Stage42Step3& s) {
  Array objects;
  Array checkpoints;
  Dictionary assets{{"bubble", s.asset_path("bubble")},
                    {"chest_open", s.asset_path("chest_open")},
                    {"checkpoint_effect", CHECKPOINT_EFFECT}};
  // Parts are gathered first because the loop must leave them out: each is exported under its
  // owner by components and would otherwise appear a second time as a prop of its own.
  std::set<std::string> parts;
  for (const auto& [part, owner] : s.prop_parts()) parts.insert(part);
  for (const std::string& id : s.prop_order) {
    if (parts.contains(id)) continue;
    // Dereferenced without a test, which relies on obj adding an id to prop_order and props
    // together. Code that removes a prop must take it out of both.
    const PropEntry& p = *s.prop(id);
    Dictionary r = prop_record(s, p);
    // Keyed by art, so props that share a picture share one entry.
    assets.set(p.art, s.asset_path(p.art));
    // An id starting with cp is not enough; the art must be the lamp as well. Region lanterns are
    // known by their prefix alone. Either way the record goes to checkpoints and not to objects.
    if ((id.starts_with("cp") && p.art == "lamp") || id.starts_with(REGION_LANTERN)) {
      r.set("type", "checkpoint");
      r.set("art_key", "checkpoint");
      checkpoints.push_back(r);
    } else {
      objects.push_back(r);
    }
  }
  for (const Variant& v : note_records(s)) objects.push_back(v);
  for (const Variant& v : candy_records(s)) objects.push_back(v);
  for (const Variant& v : trim_records(s)) objects.push_back(v);
  objects.push_back(gate_record(s));
  const Dictionary presentation{{"time_limit", 300}, {"hud_title", "4-2 Dozodov Ozez"}, {"assets", assets}};
  return Dictionary{{"format_version", 1},
                    {"stage_id", "4-2"},
                    {"title", "Dozodov Ozez"},
                    {"world_width", num(Stage42Step3::LENGTH)},
                    {"regions", regions()},
                    {"background_sets", background_sets()},
                    {"player_start", player_starts()},
                    {"terrain", terrain(s)},
                    {"checkpoints", checkpoints},
                    {"objects", objects},
                    {"enemies", Array{}},
                    {"record_order", Array{}},
                    {"modules", Array{"gumdrop_city"}},
                    {"mechanic_links", mechanic_links(s)},
                    {"presentation", presentation},
                    {"extensions", Dictionary{{"gumdrop_city", Dictionary{{"dressing_log", dressing_log(s)}}}}}};
}

// Needs no window: the tree is given just the Os service, set up over the content folder.
eng::Dictionary Stage42LayoutExport::document(const std::string& content_root) {
  eng::SceneTree tree;
  eng::OsConfig config;
  config.content_root = content_root;
  // Must come before the scene is set, because the step's set-up reads its pictures through the
  // tree's Os files.
  tree.set_service(std::make_shared<eng::Os>(config));
  // The tree owns the step, so this pointer is good only until the function returns.
  auto* step = static_cast<Stage42Step3*>(tree.set_current_scene(make_step()));
  return document_of(*step);
}

// Builds the whole stage afresh on each call, so a caller that needs the text twice should keep
// it.
std::string Stage42LayoutExport::text(const std::string& content_root) {
  eng::JsonWriteOptions options;
  options.indent = 2;
  return eng::to_json(document(content_root), options) + "\n";
}

}  // namespace noralune
