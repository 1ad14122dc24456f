#pragma once
// The player's settings and progress and the game's texts: the one process-wide singleton of
// the game besides the desktop display. Ready before any scene: it reads the QA flag, loads the
// text tables and the UI font, reads noralune.cfg from the user data folder and applies fonts
// and volumes. Its members are plain: other parts read `settings`, `completed`, `runs`,
// `learned_hints`, `candy_bank`, `strings`, `font`, `qa`, `hint_input_device` and
// `hint_input_id`, and tools set `qa` and `settings` directly.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.hpp"
#include "engine/core/result.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"
#include "src/app/languages.hpp"

namespace eng {
class Font;
class FontFace;
class Os;
}  // namespace eng

namespace noralune {

class Prefs : public eng::Node {
 public:
  using LanguageFont = noralune::LanguageFont;

  // The lists of the languages table (languages.hpp), in its order.
  static constexpr auto LANGS = language_codes();
  static constexpr auto LANGUAGE_NAMES = language_names();
  static constexpr auto CJK = language_fonts();  // the languages with a face of their own
  static constexpr const char* UI_FONT = "assets/fonts/PixelifySans.ttf";
  static constexpr const char* LATIN_FALLBACK = "assets/fonts/Nunito-ExtraBold.ttf";
  static constexpr const char* SYMBOLS_FALLBACK = "assets/fonts/NotoSansSymbols2-ZQ.ttf";
  static constexpr const char* PROFILE_PATH = "user://noralune.cfg";
  static constexpr const char* STRINGS_PATH = "res://assets/i18n/strings.json";
  static constexpr const char* HINTS_PATH = "res://assets/i18n/hints.json";
  static constexpr size_t MAX_RUNS = 100;

  Prefs();
  ~Prefs() override;

  // The running game's Prefs; nullptr before it exists.
  static Prefs* instance();

  eng::Dictionary settings;       // language, music, sound, touch, vibration, hints (in this order)
  eng::Dictionary completed;      // stage id ("1-2") -> best score
  eng::Array runs;                // stored runs, oldest first
  eng::Dictionary learned_hints;  // hint id -> true
  int64_t candy_bank = 0;
  eng::Dictionary strings;        // language code -> (text key -> text)
  std::shared_ptr<eng::Font> font;
  bool qa = false;
  std::string hint_input_device;  // "gamepad", "keyboard", "touch", or empty
  int hint_input_id = -1;

  // Emitted after every set_setting that stored a value.
  eng::Signal<> changed;

  std::string text(std::string_view key) const;
  void set_setting(std::string_view key, const eng::Variant& value);
  eng::Status save();
  void record(const eng::Dictionary& result);
  void learn_hint(std::string_view id);
  void bank_candies(int64_t value);
  void apply_fonts();
  void apply_audio();
  std::shared_ptr<eng::Font> name_font(std::string_view language) const;
  bool desktop_edition() const;
  bool touch_controls_available() const { return !desktop_edition(); }
  bool touch_controls_enabled() const;

  std::string language() const { return settings.get("language", "en").to_string(); }
  // The language of an operating-system locale ("zh_HK" -> "zh_TW", "pt_PT" -> "pt_BR", "sv_SE" -> "en").
  static std::string device_language(std::string_view locale);
  std::string device_language() const;
  static bool is_language(std::string_view code);
  static eng::Dictionary default_settings();

  // Longest texts and lists a profile may hold; more is dropped with a log line.
  static constexpr size_t MAX_TEXT = 256;
  static constexpr size_t MAX_STORED_RUNS = 1000;
  static constexpr size_t MAX_HINTS = 256;

  // Reads the profile file; false when it cannot be read (nothing changes then).
  bool load_profile();
  // Loads both text tables, the hint texts replacing entries of the same key.
  void load_strings();

 protected:
  void enter_tree() override;
  void input(eng::InputEvent& ev) override;

 private:
  eng::Os& os();
  void keep_broken_profile(const std::string& why);
  void load_font();
  std::shared_ptr<eng::FontFace> face(std::string_view path);
  std::map<std::string, std::shared_ptr<eng::FontFace>, std::less<>> faces_;
  mutable std::map<std::string, std::shared_ptr<eng::Font>, std::less<>> language_fonts_;
};

}  // namespace noralune
