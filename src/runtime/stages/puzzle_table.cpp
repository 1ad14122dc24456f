/*
 * Reads the puzzle list of a layout document into rows and gives their fields by type, so that an
 * absent or wrongly typed field comes back empty instead of failing. Nothing is kept between
 * calls: the rows belong to the caller, and so does the `latch_paid` flag that `complete` reads
 * and sets.
 */
#include "src/runtime/stages/puzzle_table.hpp"

#include "engine/core/log.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

std::vector<eng::Dictionary> PuzzleTable::rows(const StageRuntime& g, std::string_view extension) {
  std::vector<eng::Dictionary> out;
  const eng::Variant table = g.document.get("extensions").as_dictionary().get(eng::Variant(extension)).as_dictionary().get("puzzles");
  if (!table.is_array()) return out;
  size_t index = 0;
  for (const eng::Variant& v : table.as_array()) {
    if (v.is_dictionary()) {
      out.push_back(v.as_dictionary());
    } else {
      eng::log_warning("[CONTENT] " + std::string(extension) + " puzzle row " + std::to_string(index) + " is no record; left out");
    }
    // Left-out rows are counted too, so the warning gives the place in the document: with a
    // record, a text and a record it names row 1, while the last record lands at place 1 of `out`.
    ++index;
  }
  return out;
}

std::string PuzzleTable::text(const eng::Dictionary& row, std::string_view field) {
  const eng::Variant v = row.get(eng::Variant(field));
  return v.is_string() ? v.as_string() : std::string();
}

std::vector<std::string> PuzzleTable::texts(const eng::Dictionary& row, std::string_view field) {
  std::vector<std::string> out;
  const eng::Variant v = row.get(eng::Variant(field));
  if (!v.is_array()) return out;
  for (const eng::Variant& e : v.as_array()) {
    if (e.is_string()) out.push_back(e.as_string());
  }
  return out;
}

int PuzzleTable::index_of(const std::vector<eng::Dictionary>& rows, std::string_view id) {
  for (size_t p = 0; p < rows.size(); ++p) {
    if (text(rows[p], "id") == id) return static_cast<int>(p);
  }
  return -1;
}

bool PuzzleTable::names_prop(const StageRuntime& g, const eng::Dictionary& row, std::string_view field) {
  const std::string id = text(row, field);
  return !id.empty() && g.props.count(id);
}

void PuzzleTable::disable(std::string_view extension, std::string_view id, std::string_view why) {
  eng::log_warning("[CONTENT] " + std::string(extension) + " puzzle " + std::string(id) + ": " + std::string(why) +
                   "; the puzzle is disabled");
}

void PuzzleTable::complete(StageRuntime& g, const std::string& id, std::string_view latch, bool& latch_paid) {
  // Once `latch_paid` is set, the latch only joins `solved` again and `g.complete` is not called;
  // other ids take the full path on each call.
  if (id == latch && latch_paid) {
    g.solved.emplace(id);
    return;
  }
  g.complete(id);
  if (id == latch) latch_paid = true;
}

}  // namespace noralune
