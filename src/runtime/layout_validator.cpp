/*
 * Checks a stage document piece by piece on a duplicate, drops or replaces the entries that cannot
 * be used and collects messages about them. LayoutValidator::check makes one Checker and runs its
 * steps in a fixed order over the same document. check_records comes first because it fills
 * record_ids and prop_ids, which the link, chest and module steps look up later. The helpers
 * before Checker return either a yes or no, or a text that is empty when nothing is wrong.
 * Warnings leave the stage runnable, while a single error does not.
 */
#include "src/runtime/layout_validator.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/classic/city_ai.hpp"
#include "src/classic/content_paths.hpp"
#include "src/runtime/layout_values.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;
using eng::Vec2;

namespace {

// The top-level lists that hold records. The terrain blocks are records too but sit inside
// `terrain`, so the code that walks records handles them separately.
constexpr const char* RECORD_LISTS[] = {"checkpoints", "objects", "enemies"};
constexpr const char* GATE_ID = "finish_gate";
constexpr const char* TILE_RENDERER = "pixel_tiles";
constexpr const char* CITY_ART_RENDERER = "approved_city_1c";  // the base background's art
constexpr const char* PANEL_RENDERER = "city_layers";          // a regional panel
constexpr const char* PLAIN_RENDERER = "plain";                // nothing drawn
constexpr size_t QUAY_PIECES = 4;
constexpr double MAX_FONT_SIZE = 200.0;
constexpr size_t ENEMY_FRAMES = 4;  // a telegraphing enemy's telegraph frame and three cycle frames
constexpr const char* PATROL_KEYS[] = {"speed", "direction", "left", "right"};

// The designs of the special enemies, by their `enemy_ai`.
bool known_design(const std::string& ai, const std::string& design) {
  // The length test comes first because the two digit tests index into the text. The casts are
  // needed because isdigit is undefined for negative char values.
  if (design.size() != 3 || design[0] != 'e' || !isdigit(static_cast<unsigned char>(design[1])) ||
      !isdigit(static_cast<unsigned char>(design[2]))) {
    return false;
  }
  // Exactly two digits are left here, so stoi can neither throw nor overflow. "e07" gives 7, which
  // fits cocoa_frp only; "e21" gives 21, which fits the other kind only.
  const int n = std::stoi(design.substr(1));
  return ai == "cocoa_frp" ? n >= 1 && n <= 15 : n >= 21 && n <= 29;
}

// Tests presence alone, whatever the value's type, so callers that need a certain type must test
// that as well.
bool has(const Dictionary& d, const char* key) { return d.find(key) != nullptr; }

// Absent, or of the kind the test accepts.
template <class Test>
bool optional(const Dictionary& d, const char* key, Test test) {
  // Only absence excuses a key: a value that is present must pass the test, even where the runtime
  // has a default for it.
  const Variant* v = d.find(key);
  return !v || test(*v);
}

bool is_flag(const Variant& v) { return v.is_bool(); }
bool is_text(const Variant& v) { return v.is_string(); }

// For sizes and scales: both parts must be above zero, so a pair of 0 and 5 fails. The shape is
// tested before the conversion to a vector.
bool positive_pair(const Variant& v) {
  if (!V::pair(v)) return false;
  const Vec2 p = V::vec(v);
  return p.x > 0 && p.y > 0;
}

// An empty list passes; a caller that needs entries has to test the size itself, as check_terrain
// does.
bool text_list(const Variant& v) {
  if (!v.is_array()) return false;
  for (const Variant& item : v.as_array()) {
    if (!item.is_string()) return false;
  }
  return true;
}

// The count is exact: a tint of three numbers fails just as one of five does.
bool numbers(const Variant& v, size_t count) {
  if (!v.is_array() || v.as_array().size() != count) return false;
  for (const Variant& item : v.as_array()) {
    if (!V::number(item)) return false;
  }
  return true;
}

bool image_path(const Variant& v) { return v.is_string() && LayoutValidator::confined_path(v.as_string()); }

// text_list runs first so that the loop reads only strings as paths. One bad path refuses the
// whole list.
bool image_list(const Variant& v) {
  if (!text_list(v)) return false;
  for (const Variant& item : v.as_array()) {
    if (!LayoutValidator::confined_path(item.as_string())) return false;
  }
  return true;
}

// Why a collision body spec cannot be built, or empty.
std::string body_problem(const Variant& v) {
  // The returned texts are sentence endings. record_problem puts the key in front, which gives for
  // example "a `barrier` that needs 1 to 16 shapes".
  if (!v.is_dictionary()) return "is not an object";
  const Dictionary spec = v.as_dictionary();
  if (!optional(spec, "offset", V::pair) || !optional(spec, "rotation", V::number) || !optional(spec, "enabled", is_flag)) {
    return "has a bad offset, rotation or enabled flag";
  }
  const Variant shapes = spec.get("shapes");
  // The type is tested before the list is read. 16 shapes still pass; an empty list and 17 shapes
  // do not.
  if (!shapes.is_array() || shapes.as_array().empty() || shapes.as_array().size() > LayoutValidator::MAX_SHAPES) {
    return "needs 1 to " + std::to_string(LayoutValidator::MAX_SHAPES) + " shapes";
  }
  for (const Variant& s : shapes.as_array()) {
    if (!s.is_dictionary()) return "has a shape that is not an object";
    const Dictionary shape = s.as_dictionary();
    if (!optional(shape, "position", V::pair) || !optional(shape, "one_way", is_flag)) return "has a shape with a bad position or one_way";
    // A polygon takes precedence: when the key is present the shape's `size` is not looked at, and
    // a bad polygon is refused even beside a good size.
    if (const Variant* polygon = shape.find("polygon")) {
      if (!polygon->is_array()) return "has a polygon that is not a list";
      const Array points = polygon->as_array();
      // Three points are the fewest that enclose an area; the upper limit of 32 is itself allowed.
      if (points.size() < 3 || points.size() > LayoutValidator::MAX_POLYGON_POINTS) {
        return "has a polygon without 3 to " + std::to_string(LayoutValidator::MAX_POLYGON_POINTS) + " points";
      }
      for (const Variant& p : points) {
        if (!V::pair(p)) return "has a polygon point that is not two numbers";
      }
    } else if (!positive_pair(shape.get("size"))) {
      return "has a shape with neither a polygon nor a positive size";
    }
  }
  return {};
}

// Unlike body_problem, this returns a complete phrase that already names `label`, so the caller
// passes it on unchanged. Only `text` is required.
std::string label_problem(const Variant& v) {
  if (!v.is_dictionary()) return "`label` is not an object";
  const Dictionary label = v.as_dictionary();
  if (!is_text(label.get("text"))) return "`label` has no text";
  if (!optional(label, "position", V::pair) || !optional(label, "scale", positive_pair) || !optional(label, "color", is_text)) {
    return "`label` has a bad position, scale or colour";
  }
  // The range is open at zero and closed at the top: 200 passes, 0 and 200.5 do not.
  const bool size_ok = optional(label, "font_size", [](const Variant& s) {
    return V::number(s) && s.to_real() > 0 && s.to_real() <= MAX_FONT_SIZE;
  });
  return size_ok ? std::string() : "`label` has a bad font_size";
}

// An empty list passes. In each component only `art` is required, and the first problem found
// refuses the whole record, not just that component.
std::string components_problem(const Variant& v) {
  if (!v.is_array()) return "`components` is not a list";
  for (const Variant& c : v.as_array()) {
    if (!c.is_dictionary()) return "a component is not an object";
    const Dictionary part = c.as_dictionary();
    if (!image_path(part.get("art"))) return "a component has no image path inside the content tree";
    if (!optional(part, "scale", positive_pair) || !optional(part, "offset", V::pair) || !optional(part, "rotation_speed", V::number)) {
      return "a component has a bad scale, offset or rotation_speed";
    }
  }
  return {};
}

// The state shared by the steps of one check. It holds references to the options and the result,
// so both must outlive it; the two id sets start empty and are filled only by check_records.
struct Checker {
  const LayoutValidator::Options& options;
  LayoutCheck& out;
  std::string stage;
  std::set<std::string> record_ids;  // records kept
  std::set<std::string> prop_ids;    // kept records the world loop makes props of

  void warn(const std::string& message) { out.warnings.push_back("[CONTENT] " + stage + ": " + message); }
  // An error is also written to the warnings, so that list alone tells the whole story. Only the
  // copy there carries the prefix and the stage name.
  void error(const std::string& message) {
    out.errors.push_back(message);
    out.warnings.push_back("[CONTENT] " + stage + ": " + message);
  }

  // Without a probe every image counts as loading, so the same document can pass here and fail
  // once a probe is supplied.
  bool image_loads(const std::string& path) const { return !options.image_size || options.image_size(path).has_value(); }

  // Why the world loop cannot build the record, or empty.
  std::string record_problem(const Dictionary& r) const {
    // These four are read without optional, so a record that lacks one of them is refused,
    // whatever its role.
    if (!V::number(r.get("x")) || !V::number(r.get("y")) || !V::number(r.get("z")) || !V::number(r.get("collision_top"))) {
      return "a position, z or collision_top out of range";
    }
    const Array scale = r.get("scale").as_array();
    for (const Variant& s : scale) {
      // A scale of 64 still passes, while 0 and negative values are refused.
      if (!V::number(s) || s.to_real() <= 0 || s.to_real() > LayoutValidator::MAX_SCALE) return "a scale outside (0, 64]";
    }
    if (!optional(r, "role", is_text) || !optional(r, "art_key", is_text) || !optional(r, "centered", is_flag) ||
        !optional(r, "visible", is_flag) || !optional(r, "carryable", is_flag) || !optional(r, "chest", is_flag) ||
        !optional(r, "candy_variant", is_text)) {
      return "a role, art_key, flag or candy_variant of the wrong type";
    }
    if (!optional(r, "offset_native", V::pair) || !optional(r, "home_offset", V::pair) || !optional(r, "rotation", V::number) ||
        !optional(r, "clip_size", positive_pair) || !optional(r, "reference_scale", positive_pair)) {
      return "a bad offset_native, home_offset, rotation, clip_size or reference_scale";
    }
    if (!optional(r, "tint", [](const Variant& t) { return numbers(t, 4); })) return "a `tint` that is not four numbers";
    if (!optional(r, "links", text_list)) return "`links` that are not a list of ids";
    // Both keys hold the same kind of collision spec and share one check; the key's name goes into
    // the message to tell them apart.
    for (const char* key : {"body", "barrier"}) {
      if (const Variant* spec = r.find(key)) {
        if (std::string why = body_problem(*spec); !why.empty()) return "a `" + std::string(key) + "` that " + why;
      }
    }
    if (const Variant* label = r.find("label")) {
      if (std::string why = label_problem(*label); !why.empty()) return why;
    }
    if (const Variant* parts = r.find("components")) {
      if (std::string why = components_problem(*parts); !why.empty()) return why;
    }

    const std::string& id = r.get("id").as_string();
    const std::string& art = r.get("art").as_string();
    // The gate is picked out by its id because role_of may class it as Skipped, which would
    // otherwise excuse it from having art. Other records may leave `art` empty, but a path that is
    // given must stay inside the tree whatever the role.
    const bool needs_art = id == GATE_ID || LayoutValidator::role_of(r) == RecordRole::Prop;
    if ((needs_art || !art.empty()) && !LayoutValidator::confined_path(art)) return "no image path inside the content tree";
    if (!optional(r, "frames", image_list)) return "`frames` that are not image paths inside the content tree";

    // Here `flip` must be present and a flag, unlike the optional flags above. Ground, notes and
    // skipped records other than the gate may go without it.
    const bool needs_flip = id == GATE_ID || LayoutValidator::role_of(r) == RecordRole::Trim ||
                            LayoutValidator::role_of(r) == RecordRole::Pickup || LayoutValidator::role_of(r) == RecordRole::Prop;
    if (needs_flip && !is_flag(r.get("flip"))) return "no `flip` flag";

    // What follows depends on the role. The type and path checks above have passed by now, so
    // these cases test only what is particular to each role.
    switch (LayoutValidator::role_of(r)) {
      case RecordRole::Ground: {
        const Variant w = r.get("width"), h = r.get("height");
        // Zero is allowed for either side of a ground rectangle; only negative or unusable numbers
        // are refused.
        if (!V::number(w) || !V::number(h) || w.to_real() < 0 || h.to_real() < 0) return "no `width` and `height`";
        if (!optional(r, "visible", is_flag)) return "a `visible` that is no flag";
        break;
      }
      case RecordRole::Trim:
        if (!V::number(r.get("offset")) || !V::number(r.get("island")) || !V::pair(r.get("reference"))) {
          return "trim without `offset`, `island` and `reference`";
        }
        break;
      case RecordRole::Note:
        if (!is_text(r.get("text"))) return "a note without `text`";
        break;
      case RecordRole::Prop:
        // Only props have their image probed here. The path was confined above, so the probe is
        // never asked for one outside the content tree.
        if (!image_loads(art)) return "an image that does not load: " + art;
        break;
      // Pickups and skipped records need nothing beyond the common checks. Leaving out a default
      // lets the compiler point at this switch when a role is added.
      case RecordRole::Pickup:
      case RecordRole::Skipped:
        break;
    }
    return {};
  }

  // Filters every record list and remembers what stayed. Later steps treat a record that was left
  // out like one that never existed, so this must run before any step that looks up an id.
  void check_records(Dictionary& doc) {
    Dictionary terrain = doc.get("terrain").as_dictionary();
    std::set<std::string> left_out;
    // Builds a new list in the original order instead of erasing while iterating. The ids go into
    // record_ids only after the record has passed.
    auto clean = [&](const Array& list) {
      Array kept;
      for (const Variant& v : list) {
        const Dictionary r = v.as_dictionary();
        const std::string id = r.get("id").as_string();
        if (std::string why = record_problem(r); !why.empty()) {
          warn("record \"" + id + "\" left out: " + why);
          left_out.insert(id);
          continue;
        }
        kept.push_back(v);
        record_ids.insert(id);
        // prop_ids is a subset of record_ids: an awning gadget needs real props, and a note or a
        // ground with the right id would not do.
        if (LayoutValidator::role_of(r) == RecordRole::Prop) prop_ids.insert(id);
      }
      return kept;
    };
    terrain.set("blocks", clean(terrain.get("blocks").as_array()));
    for (const char* name : RECORD_LISTS) doc.set(name, clean(doc.get(name).as_array()));
    // The order list must not name records that are gone. With b left out, a, b, c becomes a, c;
    // when nothing was left out the list stays as it was.
    if (!left_out.empty()) {
      Array order;
      for (const Variant& id : doc.get("record_order").as_array()) {
        if (!left_out.count(id.as_string())) order.push_back(id);
      }
      doc.set("record_order", order);
    }
    // This is the number of distinct ids, since left_out is a set.
    out.records_left_out = left_out.size();
  }

  // Telegraphing and special enemies need more of their record than the default enemy; what they
  // lack is named here and filled by the enemy with a safe default.
  void check_enemies(const Dictionary& doc) {
    // Nothing is removed or changed in this step: it only warns, and the enemy stays in the
    // document.
    for (const Variant& v : doc.get("enemies").as_array()) {
      const Dictionary r = v.as_dictionary();
      const std::string ai = V::string(r.get("enemy_ai"));
      const bool special = ai == "cocoa_frp" || ai == "volcano_frp";
      // An ordinary enemy is skipped; having a `city_profile` key is enough to be checked,
      // whatever its value.
      if (!special && !r.has("city_profile")) continue;
      const std::string name = "enemy \"" + r.get("id").as_string() + "\" ";
      // A `behavior` that is no object is read as an empty one, so each patrol key is then
      // reported missing instead of the type being reported.
      const Dictionary behavior = r.get("behavior").is_dictionary() ? r.get("behavior").as_dictionary() : Dictionary();
      std::string missing;
      // Collects the lacking keys into one warning per enemy, such as "left, right", with the
      // comma added only from the second key on.
      for (const char* key : PATROL_KEYS) {
        if (!V::number(behavior.get(key))) missing += std::string(missing.empty() ? "" : ", ") + key;
      }
      // Special enemies are not asked for a `mode`; only the telegraphing ones are.
      if (!special && !behavior.get("mode").is_string()) missing += std::string(missing.empty() ? "" : ", ") + "mode";
      if (!missing.empty()) warn(name + "lacks `behavior` " + missing + ": the default patrol fills them");
      const Variant& profile = r.get("city_profile");
      if (!profile.is_string() || !CityAi::profile_of(profile.as_string())) {
        warn(name + "names no telegraphing profile: it attacks as \"" + std::string(CityAi::PROFILES.front().kind) + "\"");
      }
      // A record without a `frames` list counts as having one picture, so it is warned about as
      // well.
      const size_t frames = r.get("frames").is_array() ? r.get("frames").as_array().size() : 1;
      if (frames < ENEMY_FRAMES) warn(name + "has fewer than four frames: its last picture stands in for the others");
      // The design and timing checks below apply only to the two special kinds, which known_design
      // also relies on when it picks a number range.
      if (!special) continue;
      if (!known_design(ai, V::string(r.get("proposal_id")))) warn(name + "names no design of its kind in `proposal_id`");
      if (!V::number(r.get("telegraph")) || !V::number(r.get("recovery"))) {
        warn(name + "lacks a `telegraph` or `recovery` time: the default times are used");
      }
    }
  }

  // These are errors because a start has no fallback. Entries are numbered from 0, and one entry
  // can give two errors, one for its position and one for its camera.
  void check_starts(const Dictionary& doc) {
    size_t k = 0;
    for (const Variant& v : doc.get("player_start").as_array()) {
      const Dictionary start = v.as_dictionary();
      if (!V::number(start.get("x")) || !V::number(start.get("y"))) error("start entry " + std::to_string(k) + " lies out of range");
      if (!V::number(start.get("camera_x"))) error("start entry " + std::to_string(k) + " has no `camera_x`");
      ++k;
    }
  }

  void check_regions(const Dictionary& doc) {
    const Array regions = doc.get("regions").as_array();
    const Array sets = doc.get("background_sets").as_array();
    size_t k = 0;
    for (const Variant& v : regions) {
      const Dictionary region = v.as_dictionary();
      // The extent of a region has no default, so a bad one stops the stage; the titles below only
      // cause warnings.
      if (!V::number(region.get("start")) || !V::number(region.get("end"))) error("region " + std::to_string(k) + " lies out of range");
      if (!optional(region, "hud_title", is_text)) warn("region " + std::to_string(k) + " has a `hud_title` that is no text");
      // A missing title matters only in direct mode, so an ordinary run stays silent about it.
      if (options.direct && !is_text(region.get("title"))) warn("region " + std::to_string(k) + " has no `title`");
      ++k;
    }
  }

  // Why a background set cannot be drawn as its renderer asks, or empty.
  std::string background_problem(const Dictionary& set) const {
    const Array layers = set.get("layers").as_array();
    // The count must be exactly three: the code below indexes the layers directly and would read
    // past the end of a shorter list.
    if (layers.size() != 3) return "it needs three layers";
    for (const Variant& l : layers) {
      if (!l.is_dictionary() || !V::number(l.as_dictionary().get("speed"))) return "a layer without a `speed`";
    }
    const Variant renderer = set.get("renderer");
    std::vector<std::string> images;
    // This renderer needs five images: the `art` of the first two layers and the three panels of
    // the third.
    if (renderer == Variant(CITY_ART_RENDERER)) {
      for (size_t i = 0; i < 2; ++i) images.push_back(layers[i].as_dictionary().get("art").to_string());
      const Array panels = layers[2].as_dictionary().get("panels").as_array();
      if (panels.size() != 3) return "the near layer needs exactly three `panels`";
      for (const Variant& panel : panels) images.push_back(panel.to_string());
    } else if (renderer == Variant(PANEL_RENDERER)) {
      for (const Variant& l : layers) images.push_back(l.as_dictionary().get("art").to_string());
    }
    for (const std::string& path : images) {
      // Confinement is tested before loading, so the probe sees only paths inside the content
      // tree. The first bad image decides the message.
      if (!LayoutValidator::confined_path(path)) return "an image path outside the content tree: \"" + path + "\"";
      if (!image_loads(path)) return "an image that does not load: " + path;
    }
    return {};
  }

  // Every region's background names a set that can be drawn; what cannot falls back to the
  // plain background (nothing drawn behind the world, the camera and scroll as ever).
  void check_backgrounds(Dictionary& doc) {
    Array sets = doc.get("background_sets").as_array();
    std::set<std::string> ids;
    for (size_t i = 0; i < sets.size(); ++i) {
      Dictionary set = sets[i].as_dictionary();
      const std::string id = set.get("id").to_string();
      // The id is noted before the set is judged. A set that gets replaced keeps its id, so
      // regions naming it still find it and cause no second warning.
      ids.insert(id);
      if (std::string why = background_problem(set); !why.empty()) {
        warn("background set \"" + id + "\" drawn plain: " + why);
        sets[i] = plain_background(id);
      }
    }
    for (const Variant& v : doc.get("regions").as_array()) {
      const std::string id = v.as_dictionary().get("background").to_string();
      if (ids.count(id)) continue;
      warn("background \"" + id + "\" names no background set: drawn plain");
      // Adding the id as well means that several regions naming the same missing set share one
      // plain set and one warning.
      sets.push_back(plain_background(id));
      ids.insert(id);
    }
    doc.set("background_sets", sets);
  }

  // The result would itself pass background_problem: it has three layers with a `speed`, and its
  // renderer asks for no images. The id is kept so that regions can go on referring to it.
  static Variant plain_background(const std::string& id) {
    Array layers;
    for (int i = 0; i < 3; ++i) layers.push_back(Dictionary{{"speed", 0.0}});
    return Dictionary{{"id", id}, {"renderer", PLAIN_RENDERER}, {"layers", layers}};
  }

  void check_presentation(Dictionary& doc) {
    Dictionary presentation = doc.get("presentation").as_dictionary();
    if (options.direct && !is_text(presentation.get("hud_title"))) warn("the presentation has no `hud_title`");
    // The limit must lie in (0, 86400]: 0 is refused and 86400 is kept. A refused value is erased,
    // because left in place it would hide the default.
    if (!optional(presentation, "time_limit", [](const Variant& t) {
          return V::number(t) && t.to_real() > 0 && t.to_real() <= LayoutValidator::MAX_TIME_LIMIT;
        })) {
      warn("`time_limit` is no number of seconds; the stage gets 300");
      presentation.erase("time_limit");
    }
    // A flag of the wrong type is erased for the same reason; one that is absent passes without a
    // warning.
    for (const char* flag : {"pixel_art", "capture_gadgets"}) {
      if (!optional(presentation, flag, is_flag)) {
        warn("`" + std::string(flag) + "` is no flag");
        presentation.erase(flag);
      }
    }
    if (!optional(presentation, "transition_feather", V::number)) {
      warn("`transition_feather` is no number");
      presentation.erase("transition_feather");
    }
    const Variant assets = presentation.get("assets");
    // The loop below needs a dictionary, so this case ends here with an empty one. Code that reads
    // `assets` afterwards can then rely on its type.
    if (!assets.is_dictionary()) {
      warn("the presentation has no `assets`");
      presentation.set("assets", Dictionary());
      return;
    }
    Dictionary kept;
    for (const auto& [key, path] : assets.as_dictionary()) {
      // The type is tested before the text is read. "lamp_on" passes, while "lamps/on" fails
      // because of the slash. An asset with both a bad key and a bad path is named once, for its
      // key.
      if (!key.is_string() || !LayoutValidator::art_key(key.as_string())) {
        warn("asset \"" + key.to_string() + "\" left out: an art key is a plain name of letters, digits, '_' and '-'");
      } else if (image_path(path)) {
        kept.set(key, path);
      } else {
        warn("asset \"" + key.to_string() + "\" left out: no image path inside the content tree");
      }
    }
    presentation.set("assets", kept);
  }

  void check_terrain(const Dictionary& doc) {
    const Dictionary material = doc.get("terrain").as_dictionary().get("material").as_dictionary();
    if (!optional(material, "renderer", is_text)) error("the terrain material's `renderer` is no text");
    // The tile renderer does not use the quay pieces, so nothing more is asked of the material.
    if (material.get("renderer") == Variant(TILE_RENDERER)) return;
    bool solid_ground = false;
    for (const Variant& v : doc.get("terrain").as_dictionary().get("blocks").as_array()) {
      const Dictionary r = v.as_dictionary();
      // A gap is a ground record without solid ground, so a stage made only of gaps needs no
      // pieces.
      solid_ground = solid_ground || (LayoutValidator::role_of(r) == RecordRole::Ground && r.get("role") != Variant("gap"));
    }
    // Ground may also stand in the ordinary record lists, so the blocks alone do not settle the
    // question.
    for (const char* list : RECORD_LISTS) {
      for (const Variant& v : doc.get(list).as_array()) {
        const Dictionary r = v.as_dictionary();
        solid_ground = solid_ground || (LayoutValidator::role_of(r) == RecordRole::Ground && r.get("role") != Variant("gap"));
      }
    }
    if (!solid_ground) return;
    const Variant pieces = material.get("pieces");
    // image_list also proves that this is a list before its size is read. Four pieces are enough
    // and more are accepted, but one bad path among them refuses the material. The images are not
    // probed here.
    if (!image_list(pieces) || pieces.as_array().size() < QUAY_PIECES) {
      error("the quay needs at least 4 piece images inside the content tree in the terrain material's `pieces`");
    }
  }

  // Interactions and gadgets: the entries the runtime can place.
  Array clean_entries(const Array& list, const char* what, bool gadgets) {
    Array kept;
    size_t k = 0;
    for (const Variant& v : list) {
      // The number advances for entries that are left out too, so a name in a warning gives the
      // position in the document as written, counted from 0.
      const std::string name = std::string(what) + " " + std::to_string(k++);
      if (!v.is_dictionary()) {
        warn(name + " left out: not an object");
        continue;
      }
      const Dictionary e = v.as_dictionary();
      // The numeric `arg` is checked for interactions only; a gadget's is passed on unchecked.
      if (!is_text(e.get("id")) || !is_text(e.get("owner")) || !is_text(e.get("kind")) || !optional(e, "offset", V::pair) ||
          (!gadgets && !optional(e, "arg", V::number))) {
        warn(name + " left out: it needs texts `id`, `owner` and `kind`, an [x, y] `offset` and a numeric `arg`");
        continue;
      }
      // An awning is made of two props tied by name: the id "shop" needs both "shop" and
      // "shop_bubble". Both must have survived check_records as props, so one bad record takes the
      // gadget with it.
      if (gadgets && e.get("kind") == Variant("awning")) {
        const std::string& id = e.get("id").as_string();
        if (!prop_ids.count(id) || !prop_ids.count(id + "_bubble")) {
          warn(name + " left out: the awning \"" + id + "\" needs props \"" + id + "\" and \"" + id + "_bubble\"");
          continue;
        }
      }
      kept.push_back(v);
    }
    return kept;
  }

  // Checks the form of a group only. Its lists may be absent or empty, and ids in them that match
  // no record are accepted here.
  Array clean_groups(const Array& list) {
    Array kept;
    size_t k = 0;
    for (const Variant& v : list) {
      const std::string name = "rule group " + std::to_string(k++);
      if (!v.is_dictionary()) {
        warn(name + " left out: not an object");
        continue;
      }
      const Dictionary g = v.as_dictionary();
      const Variant category = g.get("category");
      const bool ok = is_text(g.get("id")) && is_text(g.get("counter")) &&
                      (category == Variant("puzzle") || category == Variant("balloon")) && optional(g, "required", text_list) &&
                      optional(g, "targets", text_list) && optional(g, "gadgets", text_list) && optional(g, "barriers", text_list);
      if (!ok) {
        warn(name + " left out: it needs texts `id` and `counter`, a category \"puzzle\" or \"balloon\" and lists of ids");
        continue;
      }
      kept.push_back(v);
    }
    return kept;
  }

  void check_links(Dictionary& doc) {
    Dictionary links = doc.get("mechanic_links").as_dictionary();
    links.set("interactions", clean_entries(links.get("interactions").as_array(), "interaction", false));
    links.set("gadgets", clean_entries(links.get("gadgets").as_array(), "gadget", true));
    links.set("groups", clean_groups(links.get("groups").as_array()));
    Array disabled;
    // Only the type is checked, so a text that names no group stays in the list and switches
    // nothing off.
    for (const Variant& id : links.get("disabled").as_array()) {
      if (id.is_string()) {
        disabled.push_back(id);
      } else {
        warn("a `disabled` entry that is no group id left out");
      }
    }
    links.set("disabled", disabled);
    Dictionary anchors;
    for (const auto& [id, v] : links.get("anchors").as_dictionary()) {
      // A value that is no object is read as an empty one, fails the owner test below and so gets
      // the same warning as an anchor that lacks its fields.
      const Dictionary a = v.is_dictionary() ? v.as_dictionary() : Dictionary();
      if (id.is_string() && is_text(a.get("owner")) && V::pair(a.get("offset"))) {
        anchors.set(id, v);
      } else {
        warn("anchor \"" + id.to_string() + "\" left out: it needs a text `owner` and an [x, y] `offset`");
      }
    }
    links.set("anchors", anchors);
  }

  // A chest that feeds an active puzzle counter must be able to open: a lock whose key is no
  // record never opens, and the stage could never be finished.
  void check_chests(const Dictionary& doc) {
    // Maps ids to chests so that targets can be looked up. Only props whose `chest` is exactly
    // true are taken.
    std::map<std::string, Dictionary> chests;
    for (const char* name : RECORD_LISTS) {
      for (const Variant& v : doc.get(name).as_array()) {
        const Dictionary r = v.as_dictionary();
        if (r.get("chest") == Variant(true) && LayoutValidator::role_of(r) == RecordRole::Prop) chests[r.get("id").as_string()] = r;
      }
    }
    const Dictionary links = doc.get("mechanic_links").as_dictionary();
    const Array disabled = links.get("disabled").as_array();
    for (const Variant& v : links.get("groups").as_array()) {
      const Dictionary g = v.as_dictionary();
      // Balloon groups and groups that are switched off are left alone, since a locked chest in
      // them blocks no puzzle counter.
      if (g.get("category") != Variant("puzzle") || disabled.has(g.get("id"))) continue;
      bool enabled = true;
      // A group counts only if all its required records were kept. With no `required` list the
      // loop does not run and the group counts as enabled.
      for (const Variant& id : g.get("required").as_array()) enabled = enabled && id.is_string() && record_ids.count(id.as_string());
      if (!enabled) continue;
      for (const Variant& target : g.get("targets").as_array()) {
        auto chest = chests.find(target.to_string());
        // Targets may also be things other than chests; those have no lock to examine.
        if (chest == chests.end()) continue;
        const Variant links_of = chest->second.get("links");
        // The first link names the key. Links of "gold_key" and "door" give "gold_key", an empty
        // list means no lock, and a chest without a `links` list falls back to the id "key".
        const std::string key = links_of.is_array() ? (links_of.as_array().empty() ? "" : links_of.as_array()[0].to_string()) : "key";
        if (!key.empty() && !record_ids.count(key)) {
          // This is a warning only: the chest, the group and the stage all stay as they are.
          warn("chest \"" + chest->first + "\" can never open (its key \"" + key + "\" is no record) but feeds the counter \"" +
               g.get("counter").to_string() + "\"");
        }
      }
    }
  }

  void check_dressing(Dictionary& doc) {
    Dictionary extensions = doc.get("extensions").as_dictionary();
    const Variant city = extensions.get("gumdrop_city");
    // Both the extension and its log are optional, so their absence passes silently.
    if (!city.is_dictionary() || !has(city.as_dictionary(), "dressing_log")) return;
    Dictionary gumdrop = city.as_dictionary();
    const Variant rows = gumdrop.get("dressing_log");
    Array kept;
    // A log that is no list leaves `kept` empty, which clears it below.
    if (rows.is_array()) {
      for (const Variant& row : rows.as_array()) {
        if (row.is_dictionary()) kept.push_back(row);
      }
    }
    // One warning covers all dropped rows, however many there are. The type is tested first so
    // that the size is read only from a list.
    if (!rows.is_array() || kept.size() != rows.as_array().size()) warn("dressing rows that are not objects left out");
    gumdrop.set("dressing_log", kept);
  }

  void check_module(Dictionary& doc) {
    for (const std::string& id : options.module.records) {
      // A record that was present but left out by check_records counts as missing here. What is
      // only a warning for an ordinary record thus stops the stage when the module depends on it.
      if (!record_ids.count(id)) error("the stage module needs the record \"" + id + "\"");
    }
    Dictionary extensions = doc.get("extensions").as_dictionary();
    for (const ModuleRequirements::Table& table : options.module.tables) {
      const std::string where = "extensions." + table.extension + "." + table.list;
      const Variant holder = extensions.get(table.extension);
      // A missing extension, or one that is no object, gives an empty value, so it meets the same
      // error as a missing list.
      const Variant rows = holder.is_dictionary() ? holder.as_dictionary().get(table.list) : Variant();
      if (!rows.is_array()) {
        error("the stage module needs the list " + where);
        continue;
      }
      Array kept;
      size_t k = 0;
      for (const Variant& row : rows.as_array()) {
        bool ok = row.is_dictionary();
        // Once `ok` is false the row is no longer read, which keeps rows that are no objects away
        // from as_dictionary. Only the presence of the fields is tested, not their types.
        for (const std::string& field : table.fields) ok = ok && has(row.as_dictionary(), field.c_str());
        if (ok) {
          kept.push_back(row);
        } else {
          // A bad row costs only itself. Even if no row is left the list stays, empty, and no
          // error is raised.
          warn(where + " row " + std::to_string(k) + " left out: it needs the fields of its table");
        }
        ++k;
      }
      holder.as_dictionary().set(table.list, kept);
    }
  }
};

}  // namespace

// The order of the tests decides when several fit: a trim with a `composite_parent` is Skipped,
// and a ground whose role is "note" is still Ground. Anything not recognised becomes a Prop, the
// role with the strictest needs for art.
RecordRole LayoutValidator::role_of(const Dictionary& record) {
  const Variant role = record.get("role");
  if (role == Variant("finish") || has(record, "composite_parent") || record.get("type") == Variant("enemy")) return RecordRole::Skipped;
  if (record.get("type") == Variant("ground")) return RecordRole::Ground;
  if (role == Variant("trim")) return RecordRole::Trim;
  if (role == Variant("note")) return RecordRole::Note;
  if (record.get("type") == Variant("pickup")) return RecordRole::Pickup;
  return RecordRole::Prop;
}

// Leaves the path rules to ContentPaths::key and reads an empty key as a refusal.
bool LayoutValidator::confined_path(std::string_view path) { return !ContentPaths::key(path).empty(); }

// Accepts 1 to 64 characters. The explicit ranges do not depend on the locale, so accented letters
// are refused, as are dots, slashes and spaces.
bool LayoutValidator::art_key(std::string_view key) {
  if (key.empty() || key.size() > MAX_ART_KEY) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

LayoutCheck LayoutValidator::check(const Dictionary& document, const Options& options) {
  LayoutCheck out;
  // The steps below edit the document as they go, so they work on this duplicate and not on the
  // caller's.
  out.document = document.duplicate(true);
  // The stage id is taken once, for the prefix of the messages. The two empty braces are the id
  // sets that check_records fills.
  Checker c{options, out, document.get("stage_id").to_string(), {}, {}};
  Dictionary& doc = out.document;
  if (!V::number(doc.get("world_width"))) c.error("`world_width` is beyond the coordinate range");
  c.check_records(doc);
  c.check_enemies(doc);
  c.check_starts(doc);
  c.check_regions(doc);
  c.check_backgrounds(doc);
  c.check_presentation(doc);
  c.check_terrain(doc);
  c.check_links(doc);
  c.check_chests(doc);
  c.check_dressing(doc);
  c.check_module(doc);
  // Decided last, when every step has had its say. No step stops the run early, so one pass
  // reports the problems of all of them.
  out.runnable = out.errors.empty();
  return out;
}

}  // namespace noralune
