/*
 * Turns parsed JSON stage layouts into checked version-1 documents, and those into the flat
 * dictionary the runtime plays. read_document drives the loading path: migrate copies the input
 * and lifts an old file onto a packaged skeleton, then valid_document checks shapes from the
 * outside in, so later checks may convert values without testing them again. Refusal is all or
 * nothing, signalled by an empty dictionary. flatten is a separate step that undoes the split made
 * by upgrade_v0, and it expects a document that has already passed validation.
 */
#include "src/classic/layout_format.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/stage_variant_codec.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

constexpr std::string_view SUFFIX = "_layout.json";
// Together with the terrain blocks these hold all the placed records. The order matters to
// flatten, which falls back on it for records that record_order doesn't name.
constexpr const char* RECORD_LISTS[] = {"checkpoints", "objects", "enemies"};
// Keys of a version-0 file that migration carries into their new places (or drops).
constexpr const char* V0_KEYS[] = {"records", "player_start", "anchors", "interactions", "mechanics", "disabled_mechanics",
                                   "width", "ground_y", "schema", "region_width", "dressing_log"};

// Integers pass without conversion; only reals can be NaN or infinite, and those are refused.
bool finite_number(const Variant& v) { return v.is_int() || (v.is_real() && std::isfinite(v.to_real())); }

bool is_list(const Dictionary& d, const char* key) { return d.get(key).is_array(); }
bool is_object(const Dictionary& d, const char* key) { return d.get(key).is_dictionary(); }
bool is_text(const Dictionary& d, const char* key) { return d.get(key).is_string(); }

// An empty list passes, so valid_document refuses empty regions, starts and background sets
// separately.
bool all_of(const Array& list, bool (*rule)(const Variant&)) {
  return std::all_of(list.begin(), list.end(), rule);
}

bool valid_player_start(const Variant& v) {
  return v.is_dictionary() && LayoutFormat::number_fields(v.as_dictionary(), {"x", "y"});
}

bool valid_region(const Variant& v) {
  if (!v.is_dictionary()) return false;
  Dictionary r = v.as_dictionary();
  return LayoutFormat::number_fields(r, {"start", "end"}) && is_text(r, "background");
}

bool valid_background_set(const Variant& v) {
  if (!v.is_dictionary()) return false;
  Dictionary b = v.as_dictionary();
  return is_text(b, "id") && is_text(b, "renderer") && is_list(b, "layers");
}

// The scale is checked only for being a list of two; its elements aren't examined here.
bool valid_record(const Variant& v) {
  if (!v.is_dictionary()) return false;
  Dictionary r = v.as_dictionary();
  return is_text(r, "id") && is_text(r, "type") && is_text(r, "art") &&
         LayoutFormat::number_fields(r, {"x", "y", "z", "collision_top"}) && r.get("scale").is_array() &&
         r.get("scale").as_array().size() == 2;
}

// The record lists of a version-1 document in their fixed order: terrain blocks first.
std::vector<Array> record_lists(const Dictionary& d) {
  std::vector<Array> lists{d.get("terrain").as_dictionary().get("blocks").as_array()};
  for (const char* name : RECORD_LISTS) lists.push_back(d.get(name).as_array());
  return lists;
}

bool valid_records(const Dictionary& d) {
  // One set spans all four lists, so an enemy and an object can't share an id. record_order and
  // flatten look records up by id alone and depend on this.
  std::set<std::string> ids;
  for (const Array& list : record_lists(d)) {
    for (const Variant& r : list) {
      if (!valid_record(r)) return false;
      if (!ids.insert(r.as_dictionary().get("id").as_string()).second) return false;
    }
  }
  // record_order may leave records out, but may not name an unknown id or the same id twice. With
  // records a, b and c, the order [c, a] passes, while [c, c] and [c, d] fail.
  std::set<std::string> ordered;
  for (const Variant& id : d.get("record_order").as_array()) {
    if (!id.is_string() || !ids.count(id.as_string()) || !ordered.insert(id.as_string()).second) return false;
  }
  return true;
}

// An absent, nil or empty profile needs nothing more. "classic_v1" is the one other accepted value
// and brings its own requirements under extensions.classic. Must run after valid_records, because
// the loop below takes every record for a dictionary.
bool valid_profile(const Dictionary& d) {
  Variant profile = d.get("runtime_profile");
  if (profile.is_nil() || (profile.is_string() && profile.as_string().empty())) return true;
  if (!(profile.is_string() && profile.as_string() == "classic_v1")) return false;
  Variant classic = d.get("extensions").as_dictionary().get("classic");
  if (!classic.is_dictionary()) return false;
  Dictionary c = classic.as_dictionary();
  if (!(is_object(c, "data") && is_object(c, "editable_fields") && LayoutFormat::number_fields(c, {"chapter", "stage"}))) return false;
  // What the classic layout adapter decodes must decode cleanly.
  if (!StageVariantCodec::well_formed(c.get("data"))) return false;
  for (const Array& list : record_lists(d)) {
    for (const Variant& r : list) {
      if (!StageVariantCodec::well_formed(r.as_dictionary().get("runtime_binding"))) return false;
    }
  }
  return true;
}

// One unknown module name refuses the whole document, while an empty list is fine.
bool valid_modules(const Dictionary& d) {
  for (const Variant& m : d.get("modules").as_array()) {
    bool known = std::any_of(std::begin(LayoutFormat::MODULES), std::end(LayoutFormat::MODULES),
                             [&](const char* id) { return m.is_string() && m.as_string() == id; });
    if (!known) return false;
  }
  return true;
}

// A missing or wrongly typed list becomes an empty one, so optional version-0 keys never stop a
// migration. The copy is deep, so the new document shares nothing with the old.
Array copy_list(const Dictionary& d, const char* key) {
  Variant v = d.get(key);
  return v.is_array() ? v.as_array().duplicate(true) : Array();
}

}  // namespace

bool LayoutFormat::valid_id(std::string_view id) {
  if (id.empty() || id.size() > 48) return false;
  // Compares plain character ranges instead of calling isalnum, so the result doesn't depend on
  // the locale and bytes outside ASCII are refused.
  auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (!alnum(id.front())) return false;
  return std::all_of(id.begin() + 1, id.end(), [&](char c) { return alnum(c) || c == '_' || c == '-'; });
}

// Uses find so that a missing key fails just as a wrongly typed one does.
bool LayoutFormat::number_fields(const Dictionary& d, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(), [&](const char* n) {
    const Variant* v = d.find(n);
    return v && finite_number(*v);
  });
}

std::string LayoutFormat::expected_stage_id(std::string_view path) {
  std::string key = ContentPaths::key(path);
  if (key.rfind("stages/", 0) != 0) return {};
  std::string name = key.substr(key.rfind('/') + 1);
  // The strict size test keeps a file named just "_layout.json" from giving an empty id. For
  // example "stages/abc_layout.json" gives "abc", and a name without the suffix is returned whole.
  if (name.size() > SUFFIX.size() && name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0) {
    name.resize(name.size() - SUFFIX.size());
  }
  return name;
}

eng::Dictionary LayoutFormat::read_document(ContentPaths& paths, std::string_view path) {
  std::string expected = expected_stage_id(path);
  // Kept apart from expected because an empty id is also what other paths give; only paths under
  // "stages/" tie the document to its file name.
  bool promised = ContentPaths::key(path).rfind("stages/", 0) == 0;
  return paths.read_dictionary(path, [&](const Dictionary& parsed) {
    // Migration comes first because valid_document knows only the version-1 shape.
    Dictionary doc = migrate(parsed, paths);
    if (doc.empty() || !valid_document(doc)) return Dictionary();
    // A document with stage_id "b" stored as "stages/a_layout.json" is refused, so a stage can't
    // load under another stage's name.
    if (promised && doc.get("stage_id").as_string() != expected) return Dictionary();
    return doc;
  });
}

bool LayoutFormat::valid_document(const Dictionary& d) {
  if (!is_text(d, "stage_id") || !is_text(d, "title") || !valid_id(d.get("stage_id").as_string())) return false;
  if (!d.get("world_width").is_number() || d.get("world_width").to_real() < 480) return false;
  // The types of all containers are settled here, before anything below converts them.
  for (const char* list : {"regions", "background_sets", "player_start", "checkpoints", "objects", "enemies", "record_order", "modules"}) {
    if (!is_list(d, list)) return false;
  }
  for (const char* object : {"terrain", "mechanic_links", "presentation", "extensions"}) {
    if (!is_object(d, object)) return false;
  }
  Array regions = d.get("regions").as_array();
  Array starts = d.get("player_start").as_array();
  Array sets = d.get("background_sets").as_array();
  if (regions.empty() || starts.empty() || sets.empty()) return false;
  Dictionary terrain = d.get("terrain").as_dictionary();
  if (!is_list(terrain, "blocks") || !is_object(terrain, "material")) return false;
  Dictionary links = d.get("mechanic_links").as_dictionary();
  for (const char* list : {"groups", "interactions", "gadgets", "disabled"}) {
    if (!is_list(links, list)) return false;
  }
  if (!is_object(links, "anchors")) return false;
  if (!all_of(starts, valid_player_start) || !all_of(regions, valid_region) || !all_of(sets, valid_background_set)) return false;
  // Comes before valid_profile, which relies on the records being dictionaries.
  if (!valid_records(d)) return false;
  return valid_profile(d) && valid_modules(d);
}

eng::Dictionary LayoutFormat::migrate(const Dictionary& source, ContentPaths& paths) {
  Dictionary doc = source.duplicate(true);
  // A file without format_version counts as version 0.
  Variant version = doc.get("format_version", 0);
  if (!version.is_number()) return {};
  double v = version.to_real();
  // Whole numbers from 0 to CURRENT_VERSION pass, so 1.0 is accepted while 1.5, -1 and 2 are
  // refused. A version-1 document skips the loop and comes back as a plain copy.
  if (!std::isfinite(v) || v != std::floor(v) || v < 0 || v > CURRENT_VERSION) return {};
  for (int at = static_cast<int>(v); at < CURRENT_VERSION;) {
    if (at != 0) return {};
    doc = upgrade_v0(doc, paths);
    if (doc.empty()) return {};
    Variant next = doc.get("format_version");
    // Each step must raise the version, otherwise the loop would never end. upgrade_v0 doesn't set
    // format_version itself, so the number read here is the skeleton's.
    if (!next.is_number() || next.to_real() <= at) return {};
    at = static_cast<int>(next.to_real());
  }
  return doc;
}

eng::Dictionary LayoutFormat::upgrade_v0(const Dictionary& old, ContentPaths& paths) {
  if (!(old.get("schema").is_number() && old.get("schema").to_real() == 1)) return {};
  if (!is_list(old, "records") || !is_list(old, "player_start") || !number_fields(old, {"width", "ground_y"})) return {};
  // Only the keys needed for sorting and ordering are required here; valid_document checks the
  // rest of each record afterwards.
  for (const Variant& r : old.get("records").as_array()) {
    if (!r.is_dictionary() || !r.as_dictionary().has("id") || !r.as_dictionary().has("type")) return {};
  }
  // The skeleton always comes from the package: no override may change how old files migrate.
  auto text = paths.files().read_file(SKELETON_PATH);
  if (!text) return {};
  auto parsed = eng::parse_json(*text);
  if (!parsed || !parsed->is_dictionary()) return {};
  Dictionary doc = parsed->as_dictionary();
  for (const char* object : {"terrain", "mechanic_links", "extensions"}) {
    if (!is_object(doc, object)) return {};
  }
  // The code relies on Dictionary handles sharing their storage: extensions, terrain, links and
  // legacy are changed in place and never put back into doc.
  Dictionary extensions = doc.get("extensions").as_dictionary();
  for (const char* object : {"gumdrop_city", "legacy_metadata"}) {
    if (!is_object(extensions, object)) extensions.set(object, Dictionary());
  }

  doc.set("world_width", old.get("width"));
  doc.set("player_start", copy_list(old, "player_start"));
  Dictionary terrain = doc.get("terrain").as_dictionary();
  terrain.set("surface_y", old.get("ground_y"));
  Array blocks, checkpoints, objects, enemies, order;
  for (const Variant& r : old.get("records").as_array()) {
    Dictionary record = r.as_dictionary().duplicate(true);
    // Remembers the sequence across the lists. Records a (ground), b (enemy), c (ground) become
    // blocks [a, c] and enemies [b] with order [a, b, c], from which flatten restores a, b, c.
    order.push_back(record.get("id"));
    const std::string& type = record.get("type").as_string();
    // Any type other than the three named here lands in objects.
    Array& into = type == "ground" ? blocks : type == "checkpoint" ? checkpoints : type == "enemy" ? enemies : objects;
    into.push_back(record);
  }
  terrain.set("blocks", blocks);
  doc.set("checkpoints", checkpoints);
  doc.set("objects", objects);
  doc.set("enemies", enemies);
  doc.set("record_order", order);

  Dictionary links = doc.get("mechanic_links").as_dictionary();
  Variant anchors = old.get("anchors");
  links.set("anchors", anchors.is_dictionary() ? anchors.duplicate(true) : Variant(Dictionary()));
  links.set("interactions", copy_list(old, "interactions"));
  links.set("gadgets", copy_list(old, "mechanics"));
  links.set("disabled", copy_list(old, "disabled_mechanics"));

  extensions.get("gumdrop_city").as_dictionary().set("dressing_log", copy_list(old, "dressing_log"));
  Dictionary legacy = extensions.get("legacy_metadata").as_dictionary();
  // Keys without a new place are kept for flatten to restore. This includes an old file's own
  // stage_id, title or format_version: the document's top-level values for these stay the
  // skeleton's.
  for (const auto& entry : old) {
    const Variant& k = entry.first;
    bool carried = k.is_string() && std::any_of(std::begin(V0_KEYS), std::end(V0_KEYS), [&](const char* n) { return k.as_string() == n; });
    if (!carried) legacy.set(k, entry.second.duplicate(true));
  }
  return doc;
}

eng::Dictionary LayoutFormat::flatten(const Dictionary& d) {
  Dictionary extensions = d.get("extensions").as_dictionary();
  Variant legacy = extensions.get("legacy_metadata");
  // The legacy keys go in first, so the values computed below win wherever a name appears in both.
  Dictionary flat = legacy.is_dictionary() ? legacy.as_dictionary().duplicate(true) : Dictionary();

  // Records named by record_order first, in that order, then the rest in list order.
  Dictionary by_id;
  for (const Array& list : record_lists(d)) {
    for (const Variant& r : list) by_id.set(r.as_dictionary().get("id"), r);
  }
  Array records;
  Dictionary taken;
  for (const Variant& id : d.get("record_order").as_array()) {
    // Skips unknown and repeated ids, so no record is emitted twice.
    if (const Variant* r = by_id.find(id); r && !taken.has(id)) {
      records.push_back(r->duplicate(true));
      taken.set(id, true);
    }
  }
  for (const auto& [id, r] : by_id) {
    if (!taken.has(id)) records.push_back(r.duplicate(true));
  }

  Array regions = d.get("regions").as_array();
  Dictionary first_region = regions.empty() ? Dictionary() : regions.at(0).as_dictionary();
  Dictionary links = d.get("mechanic_links").as_dictionary();
  Variant dressing = extensions.get("gumdrop_city").as_dictionary().get("dressing_log");

  flat.set("schema", 1);
  flat.set("width", d.get("world_width"));
  // Derived from the first region alone: start 100 and end 580 give 480.
  flat.set("region_width", first_region.get("end").to_real() - first_region.get("start").to_real());
  flat.set("ground_y", d.get("terrain").as_dictionary().get("surface_y"));
  flat.set("records", records);
  flat.set("player_start", d.get("player_start").duplicate(true));
  flat.set("anchors", links.get("anchors").duplicate(true));
  flat.set("interactions", links.get("interactions").duplicate(true));
  flat.set("mechanics", links.get("gadgets").duplicate(true));
  flat.set("dressing_log", dressing.is_array() ? dressing.duplicate(true) : Variant(Array()));
  Array disabled = links.get("disabled").as_array();
  // The key is left out when nothing is disabled, so its absence means an empty list.
  if (!disabled.empty()) flat.set("disabled_mechanics", disabled.duplicate(true));
  return flat;
}

}  // namespace noralune
