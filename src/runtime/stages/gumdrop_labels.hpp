#pragma once
// The words of stage 4-2's prompts, in Turkish as the district shows them: the names of the
// items she carries and the action of each target kind. The live stage and the full-stage
// prototype it was built from read the same table.
#include <optional>
#include <string_view>

namespace noralune::gumdrop_labels {

// The name of a carried item ("weight", "battery", "moon", "gear"); nothing for another id.
std::optional<std::string_view> item(std::string_view id);
// The prompt of a target kind ("pickup", "pan", ...); nothing for another kind.
std::optional<std::string_view> action(std::string_view kind);

}  // namespace noralune::gumdrop_labels
