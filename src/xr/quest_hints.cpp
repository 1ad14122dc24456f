/*
 * Turns a hint's key into the text of its card. `read` fetches the file and `parse` filters it
 * into a table by language, dropping bad parts one by one and keeping the rest. When a card is
 * wanted, `header` words the buttons from the hint's gesture and control, and `body` looks in the
 * table before falling back to the game's text. The two halves are independent, so an empty table
 * changes only the body.
 */
#include "src/xr/quest_hints.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

namespace {

// 1 MiB, the limit handed to the file reader.
constexpr size_t MAX_FILE = 1u << 20;

// The words of a header in English and Turkish (for "tr"), by what they tell: a gesture's verb
// pattern, where %s stands for a button, or a hint's own header.
struct Wording {
  // `what` is the lookup key: a gesture in PATTERNS, a hint's key in FIXED.
  std::string_view what;
  std::string_view en;
  std::string_view tr;
};
// "tap" has to stay first, because `pattern_of` falls back to entry 0.
constexpr std::array<Wording, 5> PATTERNS{{
    {"tap", "Press %s", "%s: bas"},
    {"hold", "Hold %s", "%s: basılı tut"},
    {"release", "Release %s", "%s: bırak"},
    {"hold_tap", "Hold %s, then press %s", "%s: basılı tut, sonra %s: bas"},
    {"tap_hold", "Press %s, then hold %s", "%s: bas, sonra %s: basılı tut"},
}};

// `header` looks here before the catalogue, so these two ignore their record's gesture and
// control.
constexpr std::array<Wording, 2> FIXED{{
    {"window", "Release B, then press A", "B’yi bırak, sonra A’ya bas"},
    {"boss", "Hold B; press A to jump", "B’yi basılı tut; A ile zıpla"},
}};

constexpr std::string_view MOVE_EN = "Left thumbstick: move";
constexpr std::string_view MOVE_TR = "Sol çubuk: hareket";

// The hints told with B whatever their record says.
constexpr std::array<std::string_view, 3> ALWAYS_B{"capture", "throw", "blue_catch"};

const Wording& pattern_of(std::string_view gesture) {
  for (const Wording& p : PATTERNS) {
    if (p.what == gesture) return p;
  }
  return PATTERNS[0];  // "auto" and any other gesture read as a press
}

// The pattern with each %s replaced by the next button in turn.
std::string fill_buttons(std::string_view pattern, std::string_view first, std::string_view second) {
  // "Hold %s, then press %s" with B and X becomes "Hold B, then press X". The first %s takes
  // `first` and any later one `second`, so a pattern with a single %s can be given an empty
  // `second`. A '%' without an 's' after it is copied as it is.
  std::string out;
  int used = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      out += used++ == 0 ? first : second;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The pointer leads into the caller's catalogue and lasts only as long as that does; null means
// the key is not listed.
const HintEntry* record_of(std::string_view key, std::span<const HintEntry> catalogue) {
  for (const HintEntry& e : catalogue) {
    if (e.id == key) return &e;
  }
  return nullptr;
}

}  // namespace

QuestHints::Table QuestHints::read(const eng::Files& files) {
  // A failed read gives an empty table instead of an error, so the caller needs no special case.
  auto text = files.read_file(PATH, MAX_FILE);
  if (!text) {
    eng::print_line(std::string("[CONTENT] ") + PATH + ": " + text.error() + "; the cards show the game's own hint texts");
    return {};
  }
  return parse(*text, PATH);
}

QuestHints::Table QuestHints::parse(std::string_view text, std::string_view source) {
  const std::string where(source);
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which
  // fails the object test below just as an array would.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    eng::print_line("[CONTENT] " + where + " is not a JSON object; the cards show the game's own hint texts");
    return {};
  }
  Table table;
  for (const auto& [language, entries] : doc.items()) {
    if (!Prefs::is_language(language)) {
      eng::print_line("[CONTENT] " + where + ": unknown language \"" + language + "\" left out");
      continue;
    }
    if (!entries.is_object()) {
      eng::print_line("[CONTENT] " + where + ": " + language + " is not an object; its cards show the game's own hint texts");
      continue;
    }
    // The language gets its entry even if all its texts are refused; `body` then misses the key
    // and falls back as usual.
    auto& bodies = table[language];
    for (const auto& [key, value] : entries.items()) {
      // The order matters: `get_ref` throws on a value that is not a string, so the type is tested
      // first. An empty text is refused too, since it would give a card without a body. The size
      // is in bytes, so a letter such as "ı" counts as two.
      const bool usable = key.starts_with("hint_") && value.is_string() && !value.get_ref<const std::string&>().empty() &&
                          value.get_ref<const std::string&>().size() <= MAX_BODY;
      if (!usable) {
        eng::print_line("[CONTENT] " + where + ": " + language + " " + key +
                        " is not a hint text; its card shows the game's own hint text");
        continue;
      }
      bodies[key] = value.get<std::string>();
    }
  }
  return table;
}

std::string_view QuestHints::button(std::string_view key, const HintEntry* record) {
  for (std::string_view k : ALWAYS_B) {
    if (k == key) return "B";
  }
  // Without a record the answer is X. With one, a bubble control is B only when held or let go; a
  // bubble "tap" is X.
  if (!record) return "X";
  if (record->control == "jump") return "A";
  if (record->control.starts_with("bubble") && (record->gesture == "hold" || record->gesture == "release")) return "B";
  return "X";
}

std::string QuestHints::header(std::string_view language, std::string_view key, std::span<const HintEntry> catalogue) {
  const bool tr = language == "tr";
  for (const Wording& f : FIXED) {
    if (f.what == key) return std::string(tr ? f.tr : f.en);
  }
  const HintEntry* record = record_of(key, catalogue);
  // Moving uses the thumbstick, so no button pattern fits it.
  if (record && record->control == "move") return std::string(tr ? MOVE_TR : MOVE_EN);
  // A hint the catalogue does not hold is told as a press of its button.
  const std::string_view gesture = record ? record->gesture : "tap";
  const Wording& p = pattern_of(gesture);
  const std::string_view words = tr ? p.tr : p.en;
  // Patterns with two buttons have them fixed by the gesture, and `button` is not asked.
  if (p.what == "hold_tap") return fill_buttons(words, "B", "X");
  if (p.what == "tap_hold") return fill_buttons(words, "X", "B");
  return fill_buttons(words, button(key, record), "");
}

std::string QuestHints::body(const Prefs& prefs, std::string_view key) const {
  // The same prefixed key serves both sources: "capture" is looked up as "hint_capture" in the
  // table and then in the game's texts.
  const std::string text_key = "hint_" + std::string(key);
  if (auto lang = bodies.find(prefs.language()); lang != bodies.end()) {
    if (auto it = lang->second.find(text_key); it != lang->second.end()) return it->second;
  }
  return prefs.text(text_key);
}

std::string QuestHints::card(const Prefs& prefs, std::string_view key, std::span<const HintEntry> catalogue) const {
  return header(prefs.language(), key, catalogue) + "\n" + body(prefs, key);
}

}  // namespace noralune
