/*
 * Converts an editable layout document into the level data of a classic stage. create_game() reads
 * the document and, if it is usable, passes it through runtime_data() and hands the result to the
 * new Game. runtime_data() copies the stored level, rebuilds its editable fields from the records
 * bound to them, then appends the unbound records as new items. A binding keeps the stored value
 * with its original anchor and scale, so edits are measured from there.
 */
#include "src/classic/stage_legacy_adapter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/level_dictionary.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/stage_variant_codec.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Rect2;
using eng::Variant;
using eng::Vec2;

namespace {

// Keys whose points are positions: they follow the record and scale about its anchor.
constexpr std::string_view POSITIONAL_KEYS[] = {"pos",      "position", "base",  "from",   "to",       "stand",
                                                "receiver", "return",   "icon_pos", "lock", "anchor",   "cradle",
                                                "points",   "leaves",   "land_start", "land_end", "entry", "lamp"};

bool positional(std::string_view key) {
  return std::find(std::begin(POSITIONAL_KEYS), std::end(POSITIONAL_KEYS), key) != std::end(POSITIONAL_KEYS);
}

// Accepts a two-number array; anything else goes through the variant's own conversion with the
// fallback, which lets a missing scale become (1, 1).
Vec2 pair_of(const Variant& v, Vec2 fallback = {}) {
  const auto* a = v.get_if<Array>();
  if (!a || a->size() != 2 || !a->at(0).is_number() || !a->at(1).is_number()) return v.to_vec2(fallback);
  return {static_cast<float>(a->at(0).to_real()), static_cast<float>(a->at(1).to_real())};
}

Vec2 point_of(const Dictionary& record) {
  return {static_cast<float>(record.get("x").to_real()), static_cast<float>(record.get("y").to_real())};
}

// Scales about the anchor before moving: with anchor (100, 200), ratio (2, 2) and displacement (5,
// 0), the point (110, 200) becomes (125, 200).
Vec2 map_point(Vec2 p, Vec2 displacement, Vec2 ratio, Vec2 anchor) { return anchor + (p - anchor) * ratio + displacement; }

// One layout record on its way through the conversion.
struct Rec {
  Dictionary record;
  bool bound = false;  // kept a valid binding
  bool used = false;   // converted (or dropped) as a bound value
};

Dictionary binding_of(const Rec& r) { return r.record.get("runtime_binding").as_dictionary(); }

// The displacement of a record from its binding's anchor.
Vec2 own_displacement(const Rec& r) { return point_of(r.record) - pair_of(binding_of(r).get("anchor")); }

// Listed ids come first in their listed order, the rest follow in reading order: records a, b, c
// with the order c, a give c, a, b. Ids without a record are skipped.
std::vector<Rec> ordered_records(const Dictionary& document) {
  std::vector<Rec> all;
  auto take = [&](const Array& list) {
    // Deep copies, since runtime_data() erases bad bindings from its records and the document must
    // keep them.
    for (const Variant& v : list) all.push_back({v.as_dictionary().duplicate(true)});
  };
  take(document.get("terrain").as_dictionary().get("blocks").as_array());
  for (const char* name : {"checkpoints", "objects", "enemies"}) take(document.get(name).as_array());

  std::vector<Rec> ordered;
  std::vector<bool> taken(all.size(), false);
  for (const Variant& id : document.get("record_order").as_array()) {
    for (size_t i = 0; i < all.size(); ++i) {
      if (!taken[i] && all[i].record.get("id") == id) {
        ordered.push_back(all[i]);
        taken[i] = true;
        break;
      }
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    if (!taken[i]) ordered.push_back(all[i]);
  }
  return ordered;
}

// Callers append to the returned array without setting it back, so it has to share its contents
// with the one held in `d`.
Array list_in(Dictionary& d, const char* key) {
  Variant v = d.get(key);
  if (v.is_array()) return v.as_array();
  Array fresh;
  d.set(key, fresh);
  return fresh;
}

}  // namespace

// Returns nullptr for an unavailable stage. A host made without a usable document simply has no
// authored data set.
std::unique_ptr<Game> StageLegacyAdapter::create_game(eng::SceneTree& tree, int chapter, int stage, bool force_old) {
  if (!Levels::available(chapter, stage)) return nullptr;
  auto host = std::make_unique<Game>();
  host->chapter = chapter;
  host->stage = stage;
  host->force_legacy_layout = force_old || legacy_requested(tree.os());
  // Read in every case, so the content override reports where the stage's layout came from.
  Dictionary document = document_for(tree.service<ContentPaths>(), chapter, stage);
  if (!host->force_legacy_layout && usable(document)) {
    host->layout_document = document;
    host->authored_data = LevelDictionary::to_level_data(runtime_data(document));
  }
  return host;
}

bool StageLegacyAdapter::legacy_requested(const eng::Os& os) {
  return os.has_user_arg("--legacy-levels") || os.get_environment("NORALUNE_LEGACY_LEVELS") == "1";
}

Dictionary StageLegacyAdapter::document_for(ContentPaths& paths, int chapter, int stage) {
  char path[64];
  // Indices count from 0 but file names from 1: chapter 1, stage 2 reads
  // data/stages/2-3_layout.json.
  std::snprintf(path, sizeof path, "data/stages/%d-%d_layout.json", chapter + 1, stage + 1);
  Dictionary doc = LayoutFormat::read_document(paths, path);
  // A document with another profile is treated as absent; usable() rejects the empty dictionary.
  return doc.get("runtime_profile") == Variant("classic_v1") ? doc : Dictionary();
}

bool StageLegacyAdapter::usable(const Dictionary& document) {
  // A document without a migration status counts as passed.
  return !document.empty() && document.get("migration_status", "pass") == Variant("pass");
}

// A binding must name an editable field, hold a value, and have an anchor and a scale of two
// entries each.
bool StageLegacyAdapter::valid_binding(const Dictionary& record, const Dictionary& editable_fields) {
  Variant b = record.get("runtime_binding");
  if (!b.is_dictionary()) return false;
  Dictionary binding = b.as_dictionary();
  Variant field = binding.get("field");
  if (!field.is_string() || !editable_fields.has(field) || !binding.has("value")) return false;
  Array anchor = binding.get("anchor").as_array();
  Array scale = binding.get("scale").as_array();
  if (!binding.get("anchor").is_array() || anchor.size() != 2 || !binding.get("scale").is_array() || scale.size() != 2) return false;
  for (const Variant& s : scale) {
    // runtime_data() divides by this scale, so zero is refused here.
    if (!s.is_number() || s.to_real() == 0.0) return false;
  }
  return true;
}

// Walks nested values and lets the key decide what moves. Dictionary entries go by their own key,
// while array elements inherit the array's, so the points inside "points" all move. Rectangles
// move and scale under any key.
Variant StageLegacyAdapter::shift_value(const Variant& value, Vec2 displacement, Vec2 ratio, Vec2 anchor, std::string_view key) {
  if (const auto* p = value.get_if<Vec2>()) {
    if (positional(key)) return map_point(*p, displacement, ratio, anchor);
    // A range holds two x coordinates, so both ends take the horizontal displacement: (50, 150)
    // moved by (20, 7) becomes (70, 170).
    if (key == "range") return Vec2{p->x + displacement.x, p->y + displacement.x};
    return *p;
  }
  if (const auto* r = value.get_if<Rect2>()) {
    return Rect2{map_point(r->position, displacement, ratio, anchor), r->size * ratio};
  }
  if (const auto* d = value.get_if<Dictionary>()) {
    Dictionary out;
    for (const auto& [k, v] : *d) out.set(k, shift_value(v, displacement, ratio, anchor, k.to_string()));
    return out;
  }
  if (const auto* a = value.get_if<Array>()) {
    Array out;
    for (const Variant& v : *a) out.push_back(shift_value(v, displacement, ratio, anchor, key));
    return out;
  }
  return value;
}

Dictionary StageLegacyAdapter::enemy_value(const Dictionary& record, Dictionary spec) {
  bool bound = record.has("runtime_binding");
  Variant kind = record.get("enemy_kind");
  if (kind.is_string()) spec.set("kind", kind);
  Dictionary behavior = record.get("behavior").as_dictionary();
  spec.set("_editor_direction", behavior.get("direction", 1).to_int(1));
  double left = std::abs(behavior.get("left", -100).to_real(-100));
  double right = std::abs(behavior.get("right", 100).to_real(100));
  // The range is one symmetric distance, so the longer side wins: left -80 and right 120 give 120.
  spec.set("range", std::max(left, right));
  spec.set("_visibility", record.get("visibility_rule", "always"));
  // Unless the record says otherwise, a new enemy uses the behaviour in its record, while a bound
  // one gets an empty override.
  bool override_behavior = record.get("behavior_override", !bound).to_bool(!bound);
  spec.set("_editor_behavior", override_behavior ? behavior.duplicate(true) : Dictionary());
  spec.set("_editor_record", record.duplicate(true));
  return spec;
}

Dictionary StageLegacyAdapter::runtime_data(const Dictionary& document) {
  Dictionary classic = document.get("extensions").as_dictionary().get("classic").as_dictionary();
  Dictionary stored = StageVariantCodec::decode(classic.get("data")).as_dictionary();
  // `stored` stays unchanged as the reference for parallel lists and hidden candies, while `level`
  // is edited.
  Dictionary level = stored.duplicate(true);
  Dictionary editable = classic.get("editable_fields").as_dictionary();
  Dictionary parallel = classic.get("parallel_fields").as_dictionary();
  int64_t chapter = classic.get("chapter").to_int();

  std::vector<Rec> recs = ordered_records(document);
  for (Rec& r : recs) {
    if (!r.record.has("runtime_binding")) continue;
    r.bound = valid_binding(r.record, editable);
    if (!r.bound) {
      // Without its binding the record counts as a new item and is picked up by the second pass.
      r.record.erase("runtime_binding");
      eng::print_line(std::string(BINDING_WARNING) + r.record.get("id").to_string());
    }
  }
  // The pointers returned stay valid because `recs` no longer grows. With duplicate ids the first
  // record is found.
  auto find_record = [&](const Variant& id) -> const Rec* {
    for (const Rec& r : recs) {
      if (r.record.get("id") == id) return &r;
    }
    return nullptr;
  };

  Array extra_records;
  // Which record each candy came from, for its colour and for hidden candies.
  std::vector<std::optional<Dictionary>> candy_sources;
  Array hidden_stored = stored.get("hidden_candies").as_array();
  Array hidden;
  bool candies_bound_field = false;

  // First pass: collects the bound records field by field, in record order, which thereby becomes
  // the order of the rebuilt list.
  for (const auto& [field_key, kind] : editable) {
    std::string field = field_key.to_string();
    bool singleton = kind == Variant("singleton");
    Array values;
    std::vector<int64_t> indices;
    for (Rec& r : recs) {
      if (!r.bound || binding_of(r).get("field").to_string() != field) continue;
      // Marked before the parent check, so a record dropped for a missing parent is not added
      // again by the second pass.
      r.used = true;
      Dictionary binding = binding_of(r);
      Vec2 displacement = own_displacement(r);
      if (Variant parent_id = r.record.get("runtime_parent"); parent_id.is_string()) {
        const Rec* parent = find_record(parent_id);
        if (!parent) continue;  // dropped: a parent that does not exist
        // A child moves along with its parent, one level up only. An unbound parent has no anchor
        // to measure a move from and adds nothing.
        if (parent->bound) displacement += own_displacement(*parent);
      }
      Variant stored_value = StageVariantCodec::decode(binding.get("value"));
      Vec2 anchor = pair_of(binding.get("anchor"));
      Vec2 binding_scale = pair_of(binding.get("scale"), {1, 1});
      Vec2 record_scale = pair_of(r.record.get("scale"), {1, 1});
      // Only the change since binding counts: a record scale of 3 over a binding scale of 2
      // enlarges the stored value by 1.5.
      Vec2 ratio = record_scale / binding_scale;
      Vec2 at = point_of(r.record);

      Variant value;
      if (stored_value.get_if<Vec2>()) {
        // A bare point needs no mapping, as the record's own position replaces it.
        value = at;
      } else if (const auto* rect = stored_value.get_if<Rect2>()) {
        // An explicit width or height wins; otherwise the stored size is scaled, so 64 at a ratio
        // of 1.5 gives 96.
        float w = static_cast<float>(r.record.get("width", rect->size.x * ratio.x).to_real());
        float h = static_cast<float>(r.record.get("height", rect->size.y * ratio.y).to_real());
        value = Rect2{at.x, at.y, w, h};
      } else {
        value = shift_value(stored_value, displacement, ratio, anchor);
      }
      if (field == "decor" && value.is_dictionary() && stored_value.is_dictionary()) {
        Dictionary item = value.as_dictionary();
        Dictionary frozen = stored_value.as_dictionary().get("_frozen_transform").as_dictionary();
        if (!frozen.empty()) {
          Dictionary moved;
          // Starts again from the stored transform, because shift_value() has scaled the position
          // about the anchor too. Here the position is only displaced, and the ratio goes into the
          // scale.
          moved.set("position", frozen.get("position").to_vec2() + displacement);
          moved.set("scale", frozen.get("scale").to_vec2({1, 1}) * ratio);
          item.set("_frozen_transform", moved);
        }
        item.set("_editor_flip", r.record.get("flip", false).to_bool());
        item.set("_editor_z", static_cast<int64_t>(r.record.get("z", 0).to_real()));
      }
      if (field == "enemies" && value.is_dictionary()) value = enemy_value(r.record, value.as_dictionary());
      if (field == "candies") {
        candy_sources.push_back(r.record);
        for (const Variant& h : hidden_stored) {
          // Hidden candies are recognised by their stored position but listed at their present
          // one: a candy moved from (300, 120) to (340, 120) stays hidden at its new place.
          if (h == stored_value) {
            hidden.push_back(at);
            break;
          }
        }
      }
      values.push_back(value);
      indices.push_back(binding.get("index", -1).to_int(-1));
    }

    if (singleton) {
      // A singleton takes the first bound value and keeps the stored one when no record is bound
      // to it.
      if (!values.empty()) level.set(field, values[0]);
      continue;
    }
    // Set even when empty, so that deleting all records of a field also empties its list.
    level.set(field, values);
    if (field == "candies") candies_bound_field = true;
    // Parallel lists are rebuilt through the original indices: if the second of three items was
    // deleted, indices 0 and 2 fetch the first and third entries.
    for (const Variant& name : parallel.get(field).as_array()) {
      Array stored_list = stored.get(name).as_array();
      Array rebuilt;
      for (size_t i = 0; i < values.size(); ++i) {
        int64_t idx = indices[i];
        // An index outside the stored list leaves an empty entry, so the lists stay parallel.
        Variant entry = idx >= 0 && static_cast<size_t>(idx) < stored_list.size() ? stored_list[static_cast<size_t>(idx)].duplicate(true) : Variant();
        // An entry that carries an origin must follow its item to the new place.
        if (auto* d = entry.get_if<Dictionary>(); d && d->has("origin")) d->set("origin", values[i]);
        rebuilt.push_back(entry);
      }
      level.set(name, rebuilt);
    }
  }
  // Candies then still come from the stored level, so each gets an empty source to keep the two
  // lists equally long.
  if (!candies_bound_field) candy_sources.assign(level.get("candies").as_array().size(), std::nullopt);

  // Second pass: unbound records are appended after the rebuilt items, leaving the positions of
  // those unchanged.
  for (Rec& r : recs) {
    if (r.used) continue;
    const std::string& type = r.record.get("type").as_string();
    Vec2 at = point_of(r.record);
    if (type == "enemy") {
      // The range given here is replaced at once by enemy_value(), which falls back to 100 on each
      // side.
      Dictionary spec{{"pos", at}, {"kind", r.record.get("enemy_kind", "gumdrop")}, {"range", 100}};
      list_in(level, "enemies").push_back(enemy_value(r.record, spec));
    } else if (type == "ground") {
      float w = static_cast<float>(r.record.get("width", 64).to_real(64));
      float h = static_cast<float>(r.record.get("height", 90).to_real(90));
      list_in(level, "solids").push_back(Rect2{at.x, at.y, w, h});
      // Materials run parallel to solids, so a new solid adds an entry, but only in a level that
      // has such a list.
      if (level.has("materials")) list_in(level, "materials").push_back(r.record.get("material", Levels::forest_world(chapter) ? "cake" : "street"));
    } else if (type == "pickup") {
      list_in(level, "candies").push_back(at);
      // Added together with the candy, so the styles built below match the candies one to one.
      candy_sources.push_back(r.record);
    } else if (type == "checkpoint") {
      list_in(level, "checkpoints").push_back(at);
    } else {
      // Records of other types are handed on whole under `_extra_records`.
      extra_records.push_back(r.record.duplicate(true));
    }
  }
  level.set("_extra_records", extra_records);

  Array styles;
  for (const auto& source : candy_sources) styles.push_back(source ? source->get("candy_variant", "pink") : Variant("pink"));
  level.set("candy_styles", styles);
  if (stored.has("hidden_candies")) level.set("hidden_candies", hidden);

  Array checkpoints = level.get("checkpoints").as_array();
  // Done after both passes, so the first checkpoint may be a bound or a newly added one.
  if (level.get("checkpoints").is_array() && !checkpoints.empty()) level.set("checkpoint", checkpoints[0]);
  Array starts = document.get("player_start").as_array();
  // Only the first start is used; without one the stored spawn remains.
  if (!starts.empty()) level.set("spawn", point_of(starts[0].as_dictionary()));
  level.set("width", document.get("world_width"));
  return level;
}

}  // namespace noralune
