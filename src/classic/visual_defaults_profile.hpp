#pragma once
// The packaged defaults profile of extra layout records (data/layout_profiles/
// classic_visual_defaults.json): a JSON object whose keys are stage ids ("1-1", "1-2", ...) and
// whose values are lists of layout records, used by the code-built stages that have no authored
// layout. Reading it never fails: a missing or unreadable file, a text that is not a JSON object,
// a stage entry that is not a list and list entries that are not objects each give a "[LAYOUT]"
// log line and are left out; a stage the profile does not name has no records.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace noralune {

class VisualDefaultsProfile {
 public:
  VisualDefaultsProfile() = delete;

  static constexpr const char* PATH = "res://data/layout_profiles/classic_visual_defaults.json";

  // The stage's records from the profile's text (nullopt: the file could not be read).
  static eng::Array records(const std::optional<std::string>& text, std::string_view stage_id);
};

}  // namespace noralune
