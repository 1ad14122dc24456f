/*
 * Picks one stage's layout records out of profile text the caller has already read. The checks run
 * from the outside in: text, JSON object, stage entry, single record. A bad record costs just
 * itself, while a failure further out gives an empty list.
 */
#include "src/classic/visual_defaults_profile.hpp"

#include "engine/core/log.hpp"
#include "engine/io/json.hpp"

namespace noralune {

eng::Array VisualDefaultsProfile::records(const std::optional<std::string>& text, std::string_view stage_id) {
  eng::Array kept;
  const std::string where = std::string("[LAYOUT] ") + PATH;
  if (!text) {
    eng::print_line(where + " could not be read; the stage shows no extra visuals");
    return kept;
  }
  const auto parsed = eng::parse_json(*text);
  if (!parsed || !parsed->is_dictionary()) {
    eng::print_line(where + " is not a JSON object; the stage shows no extra visuals");
    return kept;
  }
  const eng::Dictionary& stages = parsed->as_dictionary();
  // Tested before get, so a stage absent from the profile returns quietly instead of being logged
  // as a wrong type.
  if (!stages.has(std::string(stage_id))) return kept;
  const eng::Variant list = stages.get(std::string(stage_id));
  if (!list.is_array()) {
    eng::print_line(where + ": stage " + std::string(stage_id) + " is not a list of records; it shows no extra visuals");
    return kept;
  }
  int index = 0;
  for (const eng::Variant& record : list.as_array()) {
    if (record.is_dictionary()) {
      kept.push_back(record);
    } else {
      eng::print_line(where + ": stage " + std::string(stage_id) + " record " + std::to_string(index) +
                      " is not an object; left out");
    }
    // Counts rejected entries too, so the logged number is the zero-based position in the
    // profile's list.
    ++index;
  }
  return kept;
}

}  // namespace noralune
