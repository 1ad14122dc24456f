#pragma once
// The game's languages in one table, in the order the settings screen lists them: the code the
// text tables and the profile use, the language's name in itself, and the font face that draws
// its script ahead of the other fallbacks (none where the UI font and the Latin fallback cover
// it). A new language is one row here plus its texts in the text tables (and, for a new script,
// its prepared font). Prefs reads its lists from here.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace noralune {

struct Language {
  std::string_view code;
  std::string_view name;
  std::string_view font = {};
};

// A language and the font face that draws its script.
struct LanguageFont {
  std::string_view language;
  std::string_view path;
};

inline constexpr Language LANGUAGES[] = {
    {"en", "English"},
    {"tr", "Türkçe"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"es", "Español"},
    {"pt_BR", "Português"},
    {"ru", "Русский"},
    {"ja", "日本語", "assets/fonts/NotoSansJP-ZQ.ttf"},
    {"ko", "한국어", "assets/fonts/NotoSansKR-ZQ.ttf"},
    {"zh_CN", "简体中文", "assets/fonts/NotoSansSC-ZQ.ttf"},
    {"zh_TW", "繁體中文", "assets/fonts/NotoSansTC-ZQ.ttf"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
};
inline constexpr size_t LANGUAGE_COUNT = std::size(LANGUAGES);

// The codes, in table order.
constexpr std::array<std::string_view, LANGUAGE_COUNT> language_codes() {
  std::array<std::string_view, LANGUAGE_COUNT> out{};
  for (size_t i = 0; i < LANGUAGE_COUNT; ++i) out[i] = LANGUAGES[i].code;
  return out;
}

// The names, in table order.
constexpr std::array<std::string_view, LANGUAGE_COUNT> language_names() {
  std::array<std::string_view, LANGUAGE_COUNT> out{};
  for (size_t i = 0; i < LANGUAGE_COUNT; ++i) out[i] = LANGUAGES[i].name;
  return out;
}

constexpr size_t language_font_count() {
  size_t n = 0;
  for (const Language& l : LANGUAGES) n += l.font.empty() ? 0 : 1;
  return n;
}

// The languages with a font face of their own, in table order.
constexpr std::array<LanguageFont, language_font_count()> language_fonts() {
  std::array<LanguageFont, language_font_count()> out{};
  size_t i = 0;
  for (const Language& l : LANGUAGES) {
    if (!l.font.empty()) out[i++] = {l.code, l.font};
  }
  return out;
}

}  // namespace noralune
