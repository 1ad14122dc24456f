/*
 * Converts a stage between a loosely typed dictionary and the typed LevelData, in both directions.
 * The first half reads: to_level_data walks the top-level keys and hands the larger nested records
 * to small readers, which supply fallbacks for absent values. The second half writes:
 * to_dictionary mirrors it with matching writers and leaves out several values that equal the
 * reader's fallback. Key names and defaults are spelled out separately in both halves, so a change
 * in one needs the same change in the other. A shop record can be held by both the shop list and
 * the props that stand for that shop.
 */
#include "src/classic/level_dictionary.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "src/classic/stage_variant_codec.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

// Every key LevelData holds in a field of its own.
const std::set<std::string, std::less<>> KNOWN = {
    "chapter", "stage", "name", "identity", "tutorial", "forest", "spawn", "width", "left_limit", "top", "tint",
    "accent", "solids", "materials", "hazards", "hazard_kinds", "soft_hazards", "canals", "rails", "tracks", "lifts",
    "checkpoint", "checkpoints", "gate", "enemies", "candies", "candy_styles", "decor", "shops", "oven", "ovens", "wind",
    "wind_zones", "sour", "sour_motion", "sour_specs", "hidden_candies", "route", "water", "air_nodes", "mechanisms",
    "foreground", "vehicles", "sections", "_extra_records"};

// The value is read as a double and narrowed to float; the fallback goes to to_real, so each
// caller chooses what an unusable value means, such as 1 for a prop's scale or -1 for release_x.
float num(const Variant& v, float fallback = 0.0f) { return static_cast<float>(v.to_real(fallback)); }

Vec2 point(const Variant& v, Vec2 fallback = {}) { return v.to_vec2(fallback); }

// One output entry per input entry: an unreadable point becomes the default Vec2 instead of being
// dropped, so later points keep their index.
std::vector<Vec2> points(const Variant& v) {
  std::vector<Vec2> out;
  for (const Variant& p : v.as_array()) out.push_back(point(p));
  return out;
}

std::vector<Rect2> rects(const Variant& v) {
  std::vector<Rect2> out;
  for (const Variant& r : v.as_array()) out.push_back(r.to_rect2());
  return out;
}

std::vector<std::string> texts(const Variant& v) {
  std::vector<std::string> out;
  // A non-string entry becomes an empty string and still takes its slot. Dropping it would shift
  // every later text to a lower index.
  for (const Variant& s : v.as_array()) out.push_back(s.is_string() ? s.as_string() : std::string());
  return out;
}

// Returns a shared record because decor props may point at the same object as the level's shop
// list.
std::shared_ptr<ShopRecord> shop(const Dictionary& d) {
  auto s = std::make_shared<ShopRecord>();
  s->pos = point(d.get("pos"));
  s->kind = d.get("kind").to_string();
  s->type = d.get("type").to_string();
  // icon_pos stays unset when the key is absent, which the writer relies on to leave the key out
  // again.
  if (d.has("icon_pos")) s->icon_pos = point(d.get("icon_pos"));
  return s;
}

// The fallbacks -1 for lift, 0 for direction and "species" for visibility are the values
// enemy_dictionary omits. Changing one here without the other would turn an omitted value into a
// different one on the next read.
EnemySpec enemy(const Dictionary& d) {
  EnemySpec e;
  e.kind = d.get("kind").to_string();
  e.pos = point(d.get("pos"));
  e.range = num(d.get("range"));
  e.lift = static_cast<int>(d.get("lift", -1).to_int(-1));
  e.editor_direction = static_cast<int>(d.get("_editor_direction", 0).to_int(0));
  e.editor_behavior = d.get("_editor_behavior").as_dictionary();
  e.visibility = d.get("_visibility", "species").to_string();
  // The record is set whenever a dictionary is present, even an empty one, so "no record" and
  // "empty record" stay distinct through a write and a read.
  if (Variant r = d.get("_editor_record"); r.is_dictionary()) e.editor_record = r.as_dictionary();
  return e;
}

// The shops argument pairs each source dictionary with the record already built from it, so a prop
// that embeds a shop can be tied back to that record.
DecorItem decor(const Dictionary& d, const std::vector<std::pair<Dictionary, std::shared_ptr<ShopRecord>>>& shops) {
  DecorItem item;
  item.pos = point(d.get("pos"));
  item.scale = num(d.get("scale"), 1.0f);
  Variant kind = d.get("kind");
  // A kind has two forms under one key: a number such as 2 fills kind_index, while anything else
  // is read as text into kind.
  if (kind.is_number()) item.kind_index = static_cast<int>(kind.to_int());
  else item.kind = kind.to_string();
  if (Variant s = d.get("shop"); s.is_dictionary()) {
    // A prop standing for a shop shares that shop's record, as in the code-built stages.
    for (const auto& [record, shared] : shops) {
      // The loop runs on after a match, so if several shops have equal dictionaries the prop
      // shares the record of the last one.
      if (record == s.as_dictionary()) item.shop = shared;
    }
    // With no equal shop in the list, the prop gets a record of its own, which is not added to the
    // level's shops.
    if (!item.shop) item.shop = shop(s.as_dictionary());
  }
  if (Variant f = d.get("_frozen_transform"); f.is_dictionary()) {
    // The two parts fall back differently: a missing scale means {1, 1}, so the prop keeps its
    // size, while a missing position is the default Vec2.
    item.frozen_transform = DecorItem::FrozenTransform{point(f.as_dictionary().get("position")), point(f.as_dictionary().get("scale"), {1, 1})};
  }
  item.editor_flip = d.get("_editor_flip", false).to_bool();
  item.editor_z = static_cast<int>(d.get("_editor_z", -5).to_int(-5));
  return item;
}

// The index is the track's place in the list and serves as its id when none is given: the third
// track without an id gets 2.
GumTrack track(const Dictionary& d, int index) {
  GumTrack t;
  t.id = static_cast<int>(d.get("id", index).to_int(index));
  Array pts = d.get("points").as_array();
  // A track holds two points. Extra entries are ignored, and a list with fewer than two leaves the
  // remaining slots at their defaults.
  for (size_t i = 0; i < 2 && i < pts.size(); ++i) t.points[i] = point(pts[i]);
  t.normal = point(d.get("normal"));
  // Only the exact text "top" selects Top; a missing or unknown value means Stop. The start below
  // follows the same pattern with "floor".
  t.end = d.get("end") == Variant("top") ? TrackEnd::Top : TrackEnd::Stop;
  t.land_end = point(d.get("land_end"));
  t.start = d.get("start") == Variant("floor") ? TrackStart::Floor : TrackStart::Stop;
  t.land_start = point(d.get("land_start"));
  t.strip = d.get("strip").to_rect2();
  t.release_x = num(d.get("release_x"), -1.0f);
  t.next = static_cast<int>(d.get("next", -1).to_int(-1));
  t.previous = static_cast<int>(d.get("previous", -1).to_int(-1));
  if (d.has("entry")) t.entry = point(d.get("entry"));
  t.recovery = d.get("recovery", false).to_bool();
  if (d.has("breath_rate")) t.breath_rate = num(d.get("breath_rate"));
  return t;
}

LiftSpec lift(const Dictionary& d) {
  LiftSpec l;
  l.base = point(d.get("base"));
  l.needs = texts(d.get("needs"));
  // any_kind records that no list was given at all. An empty list is a different case: it leaves
  // any_kind false and is written back as an empty list.
  l.any_kind = !d.get("needs").is_array();
  // Without an explicit count, every listed need is required: three needs give 3, no list gives 0.
  // An explicit 2 with three needs stays 2.
  l.required = static_cast<int>(d.get("required", static_cast<int64_t>(l.needs.size())).to_int());
  l.top = num(d.get("top"));
  l.zone = d.get("zone").to_rect2();
  return l;
}

WindZone wind_zone(const Dictionary& d) {
  // The zone's horizontal extent is packed into one vector, x as the start and y as the end; {500,
  // 1080} covers 500 to 1080. The writer packs it the same way.
  Vec2 range = point(d.get("range"));
  return {range.x, range.y, point(d.get("force")), point(d.get("pulse"))};
}

// Takes either a Vec3 or a list of three numbers, in the order x amplitude, y amplitude, phase.
// The writer produces the Vec3 form.
SourMotion sour_motion(const Variant& v) {
  if (const auto* t = v.get_if<eng::Vec3>()) return {t->x, t->y, t->z};
  Array a = v.as_array();
  return {num(a.at(0)), num(a.at(1)), num(a.at(2))};
}

std::optional<Vec2> optional_point(const Dictionary& d, std::string_view key) {
  Variant v = d.get(key);
  // Only nil counts as absent. A value that is present but has the wrong shape still yields a set
  // optional, holding the default point.
  if (v.is_nil()) return std::nullopt;
  return point(v);
}

std::optional<Rect2> optional_rect(const Dictionary& d, std::string_view key) {
  Variant v = d.get(key);
  if (v.is_nil()) return std::nullopt;
  return v.to_rect2();
}

SourSpec sour_spec(const Dictionary& d, int index) {
  SourSpec s;
  s.kind = d.get("kind").to_string();
  s.origin = d.get("origin").to_rect2();
  s.index = static_cast<int>(d.get("index", index).to_int(index));
  // A non-string value leaves requires_key at its default, whereas kind above goes through
  // to_string and takes whatever text that gives.
  if (Variant r = d.get("requires"); r.is_string()) s.requires_key = r.as_string();
  return s;
}

ForestMechanism mechanism(const Dictionary& d) {
  ForestMechanism m;
  m.kind = d.get("kind").to_string();
  m.pos = point(d.get("pos"));
  m.door = optional_rect(d, "door");
  m.lamp = optional_point(d, "lamp");
  m.lock = optional_point(d, "lock");
  m.stand = optional_point(d, "stand");
  m.leaves = points(d.get("leaves"));
  m.bridge = optional_rect(d, "bridge");
  // rise needs a number to be set, so the optional distinguishes a given 0 from no value.
  if (Variant r = d.get("rise"); r.is_number()) m.rise = num(r);
  m.receiver = optional_point(d, "receiver");
  return m;
}

VehicleSpec vehicle(const Dictionary& d) {
  VehicleSpec v;
  v.id = d.get("id").to_string();
  v.kind = d.get("kind").to_string();
  v.from = point(d.get("from"));
  v.to = point(d.get("to"));
  v.speed = num(d.get("speed"));
  return v;
}

Section section(const Dictionary& d) {
  Section s;
  s.panel = static_cast<int>(d.get("panel").to_int());
  s.from = num(d.get("from"));
  s.to = num(d.get("to"));
  s.name = d.get("name").to_string();
  // Clears whatever text to_string gives for a missing name, so the writer sees an empty name and
  // omits the key.
  if (d.get("name").is_nil()) s.name.clear();
  if (Variant t = d.get("human_seconds"); t.is_number()) s.target_time = t.to_real();
  // The order matters: target_time is read second and so wins over human_seconds. With 40 and 35
  // given the result is 35; with human_seconds alone it is 40. The writer uses the target_time key
  // for either.
  if (Variant t = d.get("target_time"); t.is_number()) s.target_time = t.to_real();
  return s;
}

}  // namespace

// Builds the level in one pass without reporting errors: absent or unusable values become
// defaults. The input is only read. Shops have to be built before decor, since props look up their
// shop records.
LevelData LevelDictionary::to_level_data(const Dictionary& d) {
  LevelData l;
  l.chapter = static_cast<int>(d.get("chapter").to_int());
  l.stage = static_cast<int>(d.get("stage").to_int());
  // Unlike the kinds in nested records, these texts are not converted: a number or nil here gives
  // an empty string instead of its printed form.
  l.name = d.get("name").is_string() ? d.get("name").as_string() : "";
  l.identity = d.get("identity").is_string() ? d.get("identity").as_string() : "";
  l.tutorial = d.get("tutorial").is_string() ? d.get("tutorial").as_string() : "";
  l.forest = d.get("forest", false).to_bool();
  l.spawn = point(d.get("spawn"));
  l.width = num(d.get("width"));
  // left_limit and top stay unset unless a number is present, so a limit of 0 is not confused with
  // no limit.
  if (d.get("left_limit").is_number()) l.left_limit = num(d.get("left_limit"));
  if (d.get("top").is_number()) l.top = num(d.get("top"));
  l.tint = d.get("tint").to_color({1, 1, 1, 1});
  l.accent = d.get("accent").to_color({1, 1, 1, 1});

  l.solids = rects(d.get("solids"));
  l.materials = texts(d.get("materials"));
  l.hazards = rects(d.get("hazards"));
  l.hazard_kinds = texts(d.get("hazard_kinds"));
  for (const Variant& h : d.get("soft_hazards").as_array()) {
    l.soft_hazards.push_back({h.as_dictionary().get("rect").to_rect2(), point(h.as_dictionary().get("return"))});
  }
  l.canals = rects(d.get("canals"));
  l.rails = rects(d.get("rails"));
  // Counts list positions, including tracks that carry their own id, so a fallback id reflects the
  // track's place and not the number of ids handed out so far.
  int index = 0;
  for (const Variant& t : d.get("tracks").as_array()) l.tracks.push_back(track(t.as_dictionary(), index++));
  for (const Variant& x : d.get("lifts").as_array()) l.lifts.push_back(lift(x.as_dictionary()));

  l.checkpoint = point(d.get("checkpoint"));
  l.checkpoints = points(d.get("checkpoints"));
  l.gate = point(d.get("gate"));
  for (const Variant& e : d.get("enemies").as_array()) l.enemies.push_back(enemy(e.as_dictionary()));
  l.candies = points(d.get("candies"));
  l.candy_styles = texts(d.get("candy_styles"));

  std::vector<std::pair<Dictionary, std::shared_ptr<ShopRecord>>> shops;
  for (const Variant& s : d.get("shops").as_array()) {
    // The same shared pointer goes into this lookup list and into l.shops; that is what makes a
    // matching prop and the shop list refer to one object.
    shops.emplace_back(s.as_dictionary(), shop(s.as_dictionary()));
    l.shops.push_back(shops.back().second);
  }
  for (const Variant& item : d.get("decor").as_array()) l.decor.push_back(decor(item.as_dictionary(), shops));

  l.oven = point(d.get("oven"));
  l.ovens = points(d.get("ovens"));
  l.wind = point(d.get("wind"));
  for (const Variant& z : d.get("wind_zones").as_array()) l.wind_zones.push_back(wind_zone(z.as_dictionary()));
  l.sour = rects(d.get("sour"));
  for (const Variant& m : d.get("sour_motion").as_array()) l.sour_motion.push_back(sour_motion(m));
  int spec_index = 0;
  for (const Variant& spec : d.get("sour_specs").as_array()) l.sour_specs.push_back(sour_spec(spec.as_dictionary(), spec_index++));
  for (const Variant& m : d.get("mechanisms").as_array()) l.mechanisms.push_back(mechanism(m.as_dictionary()));
  for (const Variant& f : d.get("foreground").as_array()) {
    const Dictionary& entry = f.as_dictionary();
    l.foreground.push_back({point(entry.get("pos")), entry.get("flip", false).to_bool()});
  }
  for (const Variant& v : d.get("vehicles").as_array()) l.vehicles.push_back(vehicle(v.as_dictionary()));
  l.hidden_candies = points(d.get("hidden_candies"));
  l.route = rects(d.get("route"));
  // Here the presence of the key decides, not its type: any value stored under "water" makes the
  // rectangle set.
  if (d.has("water")) l.water = d.get("water").to_rect2();
  l.air_nodes = points(d.get("air_nodes"));
  for (const Variant& s : d.get("sections").as_array()) l.sections.push_back(section(s.as_dictionary()));
  l.extra_records = d.get("_extra_records").as_array();

  for (const auto& [k, v] : d) {
    // A field added to LevelData needs its key in KNOWN as well, or its value ends up both in the
    // field and in extra. Keys that are not strings go to extra too.
    if (!(k.is_string() && KNOWN.count(k.as_string()))) l.extra.set(k, v);
  }
  return l;
}

}  // namespace noralune

namespace noralune {

namespace {

// Floats written in this half go through this one conversion, so they all take the form
// StageVariantCodec::number gives. A section's target_time is stored directly instead.
Variant real(float v) { return StageVariantCodec::number(v); }

// Applies write to each item in order and collects the results, so the output has exactly as many
// entries as the input; an empty vector gives an empty list, not a missing key.
template <typename T, typename F>
Array list(const std::vector<T>& items, F&& write) {
  Array out;
  out.items().reserve(items.size());
  for (const T& item : items) out.push_back(write(item));
  return out;
}

Array plain(const std::vector<Vec2>& items) {
  return list(items, [](Vec2 p) { return Variant(p); });
}

Array plain(const std::vector<Rect2>& items) {
  return list(items, [](const Rect2& r) { return Variant(r); });
}

Array plain(const std::vector<std::string>& items) {
  return list(items, [](const std::string& s) { return Variant(s); });
}

Dictionary shop_dictionary(const ShopRecord& s) {
  Dictionary d{{"pos", s.pos}, {"kind", s.kind}, {"type", s.type}};
  if (s.icon_pos) d.set("icon_pos", *s.icon_pos);
  return d;
}

Dictionary enemy_dictionary(const EnemySpec& e) {
  Dictionary d{{"kind", e.kind}, {"pos", e.pos}, {"range", real(e.range)}};
  // An omitted key is restored by the reader's fallback: lift -1 is left out here and comes back
  // as -1, while lift 0 is written.
  if (e.lift != -1) d.set("lift", e.lift);
  if (e.editor_direction != 0) d.set("_editor_direction", e.editor_direction);
  if (!e.editor_behavior.empty()) d.set("_editor_behavior", e.editor_behavior);
  if (e.visibility != "species") d.set("_visibility", e.visibility);
  if (e.editor_record) d.set("_editor_record", *e.editor_record);
  return d;
}

Dictionary decor_dictionary(const DecorItem& item) {
  Dictionary d{{"pos", item.pos}, {"scale", real(item.scale)}};
  // kind_index takes precedence over the text when it is zero or more; a negative index means the
  // prop is named by its text.
  if (item.kind_index >= 0) d.set("kind", item.kind_index);
  else d.set("kind", item.kind);
  // The shared record is written out in full inside the prop. The sharing survives because the
  // shop list is written by the same function, so the reader finds an equal dictionary there.
  if (item.shop) d.set("shop", shop_dictionary(*item.shop));
  if (item.frozen_transform) {
    d.set("_frozen_transform", Dictionary{{"position", item.frozen_transform->position}, {"scale", item.frozen_transform->scale}});
  }
  if (item.editor_flip) d.set("_editor_flip", true);
  if (item.editor_z != -5) d.set("_editor_z", item.editor_z);
  return d;
}

Dictionary track_dictionary(const GumTrack& t) {
  Dictionary d{{"id", t.id},
               {"points", Array{t.points[0], t.points[1]}},
               {"normal", t.normal},
               {"end", t.end == TrackEnd::Top ? "top" : "stop"},
               {"land_end", t.land_end},
               {"start", t.start == TrackStart::Floor ? "floor" : "stop"},
               {"land_start", t.land_start},
               {"strip", t.strip},
               {"release_x", real(t.release_x)}};
  if (t.next != -1) d.set("next", t.next);
  if (t.previous != -1) d.set("previous", t.previous);
  if (t.entry) d.set("entry", *t.entry);
  if (t.recovery) d.set("recovery", true);
  if (t.breath_rate) d.set("breath_rate", real(*t.breath_rate));
  return d;
}

Dictionary lift_dictionary(const LiftSpec& l) {
  Dictionary d{{"base", l.base}};
  // Leaving needs out is how any_kind is stored. required is written in every case, so reading it
  // back does not depend on the length of the list.
  if (!l.any_kind) d.set("needs", plain(l.needs));
  d.set("required", l.required);
  d.set("top", real(l.top));
  d.set("zone", l.zone);
  return d;
}

Dictionary mechanism_dictionary(const ForestMechanism& m) {
  Dictionary d{{"kind", m.kind}, {"pos", m.pos}};
  if (m.door) d.set("door", *m.door);
  if (m.lamp) d.set("lamp", *m.lamp);
  if (m.lock) d.set("lock", *m.lock);
  if (m.stand) d.set("stand", *m.stand);
  if (!m.leaves.empty()) d.set("leaves", plain(m.leaves));
  if (m.bridge) d.set("bridge", *m.bridge);
  if (m.rise) d.set("rise", real(*m.rise));
  if (m.receiver) d.set("receiver", *m.receiver);
  return d;
}

Dictionary section_dictionary(const Section& s) {
  Dictionary d{{"panel", s.panel}, {"from", real(s.from)}, {"to", real(s.to)}};
  if (!s.name.empty()) d.set("name", s.name);
  if (s.target_time) d.set("target_time", *s.target_time);
  return d;
}

}  // namespace

Dictionary LevelDictionary::to_dictionary(const LevelData& l) {
  Dictionary d;
  d.set("chapter", l.chapter);
  d.set("stage", l.stage);
  d.set("name", l.name);
  d.set("identity", l.identity);
  d.set("tutorial", l.tutorial);
  d.set("forest", l.forest);
  d.set("spawn", l.spawn);
  d.set("width", real(l.width));
  if (l.left_limit) d.set("left_limit", real(*l.left_limit));
  if (l.top) d.set("top", real(*l.top));
  d.set("tint", l.tint);
  d.set("accent", l.accent);

  d.set("solids", plain(l.solids));
  d.set("materials", plain(l.materials));
  d.set("hazards", plain(l.hazards));
  d.set("hazard_kinds", plain(l.hazard_kinds));
  d.set("soft_hazards", list(l.soft_hazards, [](const SoftHazard& h) { return Variant(Dictionary{{"rect", h.rect}, {"return", h.return_pos}}); }));
  d.set("canals", plain(l.canals));
  d.set("rails", plain(l.rails));
  d.set("tracks", list(l.tracks, [](const GumTrack& t) { return Variant(track_dictionary(t)); }));
  d.set("lifts", list(l.lifts, [](const LiftSpec& x) { return Variant(lift_dictionary(x)); }));

  d.set("checkpoint", l.checkpoint);
  d.set("checkpoints", plain(l.checkpoints));
  d.set("gate", l.gate);
  d.set("enemies", list(l.enemies, [](const EnemySpec& e) { return Variant(enemy_dictionary(e)); }));
  d.set("candies", plain(l.candies));
  d.set("candy_styles", plain(l.candy_styles));
  // A null shop pointer becomes an empty dictionary instead of being skipped, so the remaining
  // shops keep their positions.
  d.set("shops", list(l.shops, [](const std::shared_ptr<ShopRecord>& s) { return Variant(s ? shop_dictionary(*s) : Dictionary()); }));
  d.set("decor", list(l.decor, [](const DecorItem& item) { return Variant(decor_dictionary(item)); }));

  d.set("oven", l.oven);
  d.set("ovens", plain(l.ovens));
  d.set("wind", l.wind);
  d.set("wind_zones", list(l.wind_zones, [](const WindZone& z) {
          return Variant(Dictionary{{"range", Vec2{z.from, z.to}}, {"force", z.force}, {"pulse", z.pulse}});
        }));
  d.set("sour", plain(l.sour));
  d.set("sour_motion", list(l.sour_motion, [](const SourMotion& m) { return Variant(eng::Vec3{m.x_amplitude, m.y_amplitude, m.phase}); }));
  d.set("sour_specs", list(l.sour_specs, [](const SourSpec& s) {
          Dictionary spec{{"kind", s.kind}, {"origin", s.origin}, {"index", s.index}};
          if (!s.requires_key.empty()) spec.set("requires", s.requires_key);
          return Variant(spec);
        }));
  d.set("mechanisms", list(l.mechanisms, [](const ForestMechanism& m) { return Variant(mechanism_dictionary(m)); }));
  d.set("foreground", list(l.foreground, [](const ForegroundEntry& f) { return Variant(Dictionary{{"pos", f.pos}, {"flip", f.flip}}); }));
  d.set("vehicles", list(l.vehicles, [](const VehicleSpec& v) {
          return Variant(Dictionary{{"id", v.id}, {"kind", v.kind}, {"from", v.from}, {"to", v.to}, {"speed", real(v.speed)}});
        }));
  d.set("hidden_candies", plain(l.hidden_candies));
  d.set("route", plain(l.route));
  if (l.water) d.set("water", *l.water);
  d.set("air_nodes", plain(l.air_nodes));
  d.set("sections", list(l.sections, [](const Section& s) { return Variant(section_dictionary(s)); }));
  d.set("_extra_records", l.extra_records);
  for (const auto& [k, v] : l.extra) {
    // Runs last so that fields written above take precedence: an extra key is added only if
    // nothing has been stored under it yet.
    if (!d.has(k)) d.set(k, v);
  }
  return d;
}

}  // namespace noralune
