/*
 * Turns a code-built level into a layout document and its JSON text. The document keeps the
 * encoded level under the classic extension, while its own objects list carries just the
 * hidden-candy pickups and the set pieces handed in. The caller fetches those pieces with
 * set_pieces and passes them to document or text, which do not look them up themselves. Nothing is
 * written to disk here; packaged_path gives the matching file name.
 */
#include "src/classic/classic_layout_export.hpp"

#include "engine/io/json.hpp"
#include "src/classic/level_dictionary.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/visual_defaults_profile.hpp"
#include "src/classic/stage_variant_codec.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

constexpr const char* CANDY_ART = "assets/art/candy.png";

// Chapter and stage count from 0, so (3, 0) gives "4-1".
std::string stage_id(int chapter, int stage) { return std::to_string(chapter + 1) + "-" + std::to_string(stage + 1); }

// The adapter rebuilds a stage's hidden candies from the candies bound to records, so a stage with
// hidden candies gets one pickup record per candy (which also lets an editor move them).
Array candy_records(const LevelData& level) {
  Array records;
  // The binding's index counts from 0 and names the place in the level's candies, while the id
  // counts from 1: the first candy is "candy_1" with index 0. Reordering the candies therefore
  // changes which record belongs to which.
  for (size_t i = 0; i < level.candies.size(); ++i) {
    const Vec2 at = level.candies[i];
    const Variant x = StageVariantCodec::number(at.x);
    const Variant y = StageVariantCodec::number(at.y);
    Dictionary binding{{"field", "candies"},
                       {"value", StageVariantCodec::encode(at)},
                       {"anchor", Array{x, y}},
                       {"scale", Array{1, 1}},
                       {"index", static_cast<int64_t>(i)}};
    // The position appears both as the record's x and y and in the binding, taken from the same
    // point so they agree. A candy without an entry in candy_styles is pink.
    records.push_back(Dictionary{{"id", "candy_" + std::to_string(i + 1)},
                                 {"type", "pickup"},
                                 {"art", CANDY_ART},
                                 {"x", x},
                                 {"y", y},
                                 {"z", 0},
                                 {"collision_top", -1},
                                 {"scale", Array{1, 1}},
                                 {"candy_variant", i < level.candy_styles.size() ? level.candy_styles[i] : std::string("pink")},
                                 {"runtime_binding", binding}});
  }
  return records;
}

}  // namespace

std::optional<Dictionary> ClassicLayoutExport::document(int chapter, int stage, const Array& set_pieces) {
  // Pairs outside the classic stages stop before a level is built; make can still return nothing,
  // which ends the same way.
  if (!Levels::classic_stage(chapter, stage)) return std::nullopt;
  std::optional<LevelData> level = Levels::make(chapter, stage);
  if (!level) return std::nullopt;
  const std::string id = stage_id(chapter, stage);
  const double width = StageVariantCodec::number(level->width);
  // One flag decides both the editable field and the pickup records, so candies are marked
  // editable exactly when the stage has hidden ones. The records cover the level's whole candies
  // list, not the hidden ones alone.
  const bool hidden = !level->hidden_candies.empty();

  Dictionary editable;
  if (hidden) editable.set("candies", "list");
  // The full level goes in here, candies included, whether or not they also get records.
  Dictionary classic{{"data", StageVariantCodec::encode(LevelDictionary::to_dictionary(*level))},
                     {"editable_fields", editable},
                     {"chapter", chapter},
                     {"stage", stage}};
  const Dictionary start{{"x", StageVariantCodec::number(level->spawn.x)}, {"y", StageVariantCodec::number(level->spawn.y)}};
  Array objects = hidden ? candy_records(*level) : Array{};
  // Set pieces follow the candy records in the order given.
  for (const eng::Variant& piece : set_pieces) objects.push_back(piece);
  // Sections without content are still written as empty arrays or dictionaries, since the level's
  // own data sits in the extension. The single region spans 0 to the stage width, and the title
  // falls back to the level's name when its identity is empty.
  return Dictionary{{"format_version", 1},
                    {"stage_id", id},
                    {"title", level->identity.empty() ? level->name : level->identity},
                    {"world_width", width},
                    {"regions", Array{Dictionary{{"start", 0}, {"end", width}, {"background", "classic"}}}},
                    {"background_sets", Array{Dictionary{{"id", "classic"}, {"renderer", "classic"}, {"layers", Array{}}}}},
                    {"player_start", Array{start}},
                    {"checkpoints", Array{}},
                    {"objects", objects},
                    {"enemies", Array{}},
                    {"record_order", Array{}},
                    {"modules", Array{}},
                    {"terrain", Dictionary{{"blocks", Array{}}, {"material", Dictionary{}}}},
                    {"mechanic_links",
                     Dictionary{{"groups", Array{}}, {"interactions", Array{}}, {"gadgets", Array{}}, {"disabled", Array{}}, {"anchors", Dictionary{}}}},
                    {"presentation", Dictionary{}},
                    {"runtime_profile", "classic_v1"},
                    {"extensions", Dictionary{{"classic", classic}}}};
}

std::optional<std::string> ClassicLayoutExport::text(int chapter, int stage, const Array& set_pieces) {
  std::optional<Dictionary> doc = document(chapter, stage, set_pieces);
  // A pair without a document gives no text at all, rather than an empty file's worth.
  if (!doc) return std::nullopt;
  eng::JsonWriteOptions options;
  options.indent = 2;
  return eng::to_json(*doc, options) + "\n";
}

// The lookup uses the same id that the document carries, so callers pass the same zero-based pair
// to both.
Array ClassicLayoutExport::set_pieces(const std::optional<std::string>& profile, int chapter, int stage) {
  return VisualDefaultsProfile::records(profile, stage_id(chapter, stage));
}

// For (0, 0) this is "data/stages/1-1_layout.json"; the pair is not checked against the classic
// stages.
std::string ClassicLayoutExport::packaged_path(int chapter, int stage) { return "data/stages/" + stage_id(chapter, stage) + "_layout.json"; }

}  // namespace noralune
