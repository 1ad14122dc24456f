// Feeds arbitrary bytes to the layout document reader's whole path: JSON, migration from
// version 0, validation, flattening and, for classic documents, the conversion into a level.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/level_dictionary.hpp"
#include "src/classic/stage_legacy_adapter.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Os os;  // the repository's content tree, for the migration skeleton
  static noralune::ContentPaths paths(os);
  auto parsed = eng::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed || !parsed->is_dictionary()) return 0;
  eng::Dictionary doc = noralune::LayoutFormat::migrate(parsed->as_dictionary(), paths);
  if (doc.empty() || !noralune::LayoutFormat::valid_document(doc)) return 0;
  noralune::LayoutFormat::flatten(doc);
  if (doc.get("runtime_profile") == eng::Variant("classic_v1")) {
    noralune::LevelDictionary::to_level_data(noralune::StageLegacyAdapter::runtime_data(doc));
  }
  return 0;
}
