/*
 * Adjusts the cards of two hints and passes the rest through: the weight's is replaced whole, the
 * bell's is edited after the base class has put it together.
 */
#include "src/xr/quest_hints15.hpp"

#include "src/app/prefs.hpp"

namespace noralune {

namespace {

// The search goes on behind the inserted text, so a `to` that contains `from` cannot loop forever.
// `from` must not be empty.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::string QuestHints15::card(const Prefs& prefs, std::string_view key, std::span<const HintEntry> catalogue) const {
  if (key == "weight") return prefs.language() == "tr" ? WEIGHT_TR : WEIGHT_EN;
  std::string text = QuestHints::card(prefs, key, catalogue);
  // Only this exact wording is changed; a card without it stays as it was.
  if (key == "bell") replace_all(text, "release B twice", "release X twice");
  return text;
}

}  // namespace noralune
