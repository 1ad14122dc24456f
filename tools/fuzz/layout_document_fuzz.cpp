// Feeds arbitrary bytes to the layout document reader's whole path: JSON, migration from
// version 0, validation, flattening and then, for classic documents, the conversion into a
// level, and for layout documents the layout validator (in both modes, with the requirements of
// the document's stage module) and the flattening of what it kept.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/level_dictionary.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"

namespace {

// Pictures are not opened: a path "loads" unless it is long, so both answers are explored.
std::optional<eng::Vec2> any_image(const std::string& path) {
  if (path.size() > 24) return std::nullopt;
  return eng::Vec2{16, 16};
}

void check_layout(const eng::Dictionary& doc) {
  const noralune::ModuleRequirements module = noralune::StageModules::pick(doc.get("modules").as_array())->requirements();
  for (bool direct : {false, true}) {
    noralune::LayoutCheck check = noralune::LayoutValidator::check(doc, {.direct = direct, .module = module, .image_size = any_image});
    if (!check.runnable) continue;
    // What the validator kept is still a document of the format.
    if (!noralune::LayoutFormat::valid_document(check.document)) __builtin_trap();
    noralune::LayoutFormat::flatten(check.document);
  }
}

}  // namespace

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
  } else {
    check_layout(doc);
  }
  return 0;
}
