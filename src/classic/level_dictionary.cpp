#include "src/classic/level_dictionary.hpp"

#include <algorithm>
#include <set>
#include <string>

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

float num(const Variant& v, float fallback = 0.0f) { return static_cast<float>(v.to_real(fallback)); }

Vec2 point(const Variant& v, Vec2 fallback = {}) { return v.to_vec2(fallback); }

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
  for (const Variant& s : v.as_array()) out.push_back(s.is_string() ? s.as_string() : std::string());
  return out;
}

std::shared_ptr<ShopRecord> shop(const Dictionary& d) {
  auto s = std::make_shared<ShopRecord>();
  s->pos = point(d.get("pos"));
  s->kind = d.get("kind").to_string();
  s->type = d.get("type").to_string();
  if (d.has("icon_pos")) s->icon_pos = point(d.get("icon_pos"));
  return s;
}

EnemySpec enemy(const Dictionary& d) {
  EnemySpec e;
  e.kind = d.get("kind").to_string();
  e.pos = point(d.get("pos"));
  e.range = num(d.get("range"));
  e.lift = static_cast<int>(d.get("lift", -1).to_int(-1));
  e.editor_direction = static_cast<int>(d.get("_editor_direction", 0).to_int(0));
  e.editor_behavior = d.get("_editor_behavior").as_dictionary();
  e.visibility = d.get("_visibility", "species").to_string();
  if (Variant r = d.get("_editor_record"); r.is_dictionary()) e.editor_record = r.as_dictionary();
  return e;
}

DecorItem decor(const Dictionary& d, const std::vector<std::pair<Dictionary, std::shared_ptr<ShopRecord>>>& shops) {
  DecorItem item;
  item.pos = point(d.get("pos"));
  item.scale = num(d.get("scale"), 1.0f);
  Variant kind = d.get("kind");
  if (kind.is_number()) item.kind_index = static_cast<int>(kind.to_int());
  else item.kind = kind.to_string();
  if (Variant s = d.get("shop"); s.is_dictionary()) {
    // A prop standing for a shop shares that shop's record, as in the code-built stages.
    for (const auto& [record, shared] : shops) {
      if (record == s.as_dictionary()) item.shop = shared;
    }
    if (!item.shop) item.shop = shop(s.as_dictionary());
  }
  if (Variant f = d.get("_frozen_transform"); f.is_dictionary()) {
    item.frozen_transform = DecorItem::FrozenTransform{point(f.as_dictionary().get("position")), point(f.as_dictionary().get("scale"), {1, 1})};
  }
  item.editor_flip = d.get("_editor_flip", false).to_bool();
  item.editor_z = static_cast<int>(d.get("_editor_z", -5).to_int(-5));
  return item;
}

GumTrack track(const Dictionary& d, int index) {
  GumTrack t;
  t.id = static_cast<int>(d.get("id", index).to_int(index));
  Array pts = d.get("points").as_array();
  for (size_t i = 0; i < 2 && i < pts.size(); ++i) t.points[i] = point(pts[i]);
  t.normal = point(d.get("normal"));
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
  l.any_kind = !d.get("needs").is_array();
  l.required = static_cast<int>(d.get("required", static_cast<int64_t>(l.needs.size())).to_int());
  l.top = num(d.get("top"));
  l.zone = d.get("zone").to_rect2();
  return l;
}

WindZone wind_zone(const Dictionary& d) {
  Vec2 range = point(d.get("range"));
  return {range.x, range.y, point(d.get("force")), point(d.get("pulse"))};
}

SourMotion sour_motion(const Variant& v) {
  if (const auto* t = v.get_if<eng::Vec3>()) return {t->x, t->y, t->z};
  Array a = v.as_array();
  return {num(a.at(0)), num(a.at(1)), num(a.at(2))};
}

std::optional<Vec2> optional_point(const Dictionary& d, std::string_view key) {
  Variant v = d.get(key);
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
  if (d.get("name").is_nil()) s.name.clear();
  if (Variant t = d.get("human_seconds"); t.is_number()) s.target_time = t.to_real();
  if (Variant t = d.get("target_time"); t.is_number()) s.target_time = t.to_real();
  return s;
}

}  // namespace

LevelData LevelDictionary::to_level_data(const Dictionary& d) {
  LevelData l;
  l.chapter = static_cast<int>(d.get("chapter").to_int());
  l.stage = static_cast<int>(d.get("stage").to_int());
  l.name = d.get("name").is_string() ? d.get("name").as_string() : "";
  l.identity = d.get("identity").is_string() ? d.get("identity").as_string() : "";
  l.tutorial = d.get("tutorial").is_string() ? d.get("tutorial").as_string() : "";
  l.forest = d.get("forest", false).to_bool();
  l.spawn = point(d.get("spawn"));
  l.width = num(d.get("width"));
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
  if (d.has("water")) l.water = d.get("water").to_rect2();
  l.air_nodes = points(d.get("air_nodes"));
  for (const Variant& s : d.get("sections").as_array()) l.sections.push_back(section(s.as_dictionary()));
  l.extra_records = d.get("_extra_records").as_array();

  for (const auto& [k, v] : d) {
    if (!(k.is_string() && KNOWN.count(k.as_string()))) l.extra.set(k, v);
  }
  return l;
}

}  // namespace noralune
