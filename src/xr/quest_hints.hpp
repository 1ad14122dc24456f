#pragma once
// The hint card texts of stage 1-1 on the headset: the current contextual hint told with the
// controllers' buttons. A card is a header naming the buttons ("Hold B", "Press X, then hold B",
// "Left thumbstick: move", in English, or Turkish when the language is "tr") over the hint's
// body, which comes from the packaged table "v2/level11/quest_hints.json" (language code ->
// "hint_<key>" -> text written for the controllers), else from the game's own hint text.
//
// The presentation of 1-1 holds one (QuestHints15 serves 1-2), read when it is set up. The table
// is content: an unreadable file or a bad entry gets a "[CONTENT] ..." line and the game's own
// text in its place.
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "src/stage_ui/context_hints.hpp"

namespace eng {
class Files;
}

namespace noralune {

class Prefs;

class QuestHints {
 public:
  static constexpr const char* PATH = "res://v2/level11/quest_hints.json";
  static constexpr size_t MAX_BODY = 600;  // bytes of one body text; longer ones are refused

  // language code -> "hint_<key>" -> body text
  using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

  QuestHints() = default;
  explicit QuestHints(Table table) : bodies(std::move(table)) {}
  virtual ~QuestHints() = default;

  // Reads the table from PATH; what cannot be used is logged and left out.
  static Table read(const eng::Files& files);
  // The same from the file's text (`source` names it in the log lines).
  static Table parse(std::string_view text, std::string_view source);

  // The card of a hint: its header, a line break and its body.
  virtual std::string card(const Prefs& prefs, std::string_view key,
                           std::span<const HintEntry> catalogue = ContextHints::CATALOG) const;
  // The header alone. A hint missing from the catalogue is told as a press of X.
  static std::string header(std::string_view language, std::string_view key, std::span<const HintEntry> catalogue);
  // The single button a hint uses: "A", "B" or "X".
  static std::string_view button(std::string_view key, const HintEntry* record);
  // The table's body of a hint in a language, else the game's own hint text.
  std::string body(const Prefs& prefs, std::string_view key) const;

  Table bodies;
};

}  // namespace noralune
