#pragma once
// Reading a puzzle table (`extensions.<extension>.puzzles`) of an untrusted layout document for
// the puzzle-table modules: the rows that are records, the prop ids they name, and the
// "[CONTENT]" line of a row the module disables because it cannot be played.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"

namespace noralune {

class StageRuntime;

class PuzzleTable {
 public:
  PuzzleTable() = delete;

  // The rows of the table, in order; a row that is no record is left out with a "[CONTENT]" line.
  static std::vector<eng::Dictionary> rows(const StageRuntime& g, std::string_view extension);
  // The text of a field (empty when absent or not a text).
  static std::string text(const eng::Dictionary& row, std::string_view field);
  // The texts of a list field (entries that are no text are left out).
  static std::vector<std::string> texts(const eng::Dictionary& row, std::string_view field);
  // The place of the row whose "id" is `id`, or -1.
  static int index_of(const std::vector<eng::Dictionary>& rows, std::string_view id);
  // The field names a prop of the runtime.
  static bool names_prop(const StageRuntime& g, const eng::Dictionary& row, std::string_view field);
  // Logs "[CONTENT] <extension> puzzle <id>: <why>; the puzzle is disabled".
  static void disable(std::string_view extension, std::string_view id, std::string_view why);
  // Completes a solved puzzle on the runtime. The boss latch, opened again after a lost life,
  // counts as solved but pays only the first time (`latch_paid` remembers it for the run).
  static void complete(StageRuntime& g, const std::string& id, std::string_view latch, bool& latch_paid);
};

}  // namespace noralune
