/*
 * Holds the player's settings and progress, keeps them in one profile file, and serves the texts,
 * fonts and bus volumes that follow from them. Entering the tree starts it all: text tables and UI
 * font come first, then the profile, and last the fonts and volumes, which need the language and
 * levels just loaded. Stored lists are checked entry by entry on loading, so one bad entry is
 * dropped with a warning and the rest survives. Changes go to memory first and are then saved as a
 * whole profile, except in a qa run or outside the tree.
 */
#include "src/app/prefs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_server.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/text/font.hpp"
#include "engine/text/font_face.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

Prefs* g_instance = nullptr;

// set_setting accepts these keys and save writes them, but load_profile reads each setting by its
// own line. A new key needs a place there and in default_settings too.
constexpr const char* SETTING_KEYS[] = {"language", "music", "sound", "touch", "vibration", "hints"};

bool is_setting(std::string_view key) {
  return std::any_of(std::begin(SETTING_KEYS), std::end(SETTING_KEYS), [&](const char* k) { return key == k; });
}

// A whole number of at least 0, or nothing.
std::optional<int64_t> count(const Variant& v) {
  if (v.is_int()) return v.to_int() >= 0 ? std::optional<int64_t>(v.to_int()) : std::nullopt;
  // JSON-like sources may hold whole numbers as reals: 3.0 counts as 3, while 2.5, -1.0 and NaN
  // give nothing. The upper limit keeps the cast within int64_t.
  if (v.is_real() && std::isfinite(v.to_real()) && v.to_real() >= 0 && v.to_real() == std::floor(v.to_real()) && v.to_real() < 9e18) {
    return static_cast<int64_t>(v.to_real());
  }
  return std::nullopt;
}

bool is_stage_id(const Variant& k) {
  const std::string& s = k.as_string();
  // The shape is one digit 1 to 9, a dash and one digit 1 to 3: "2-3" passes, "10-1" and "1-4" do
  // not. Whether the stage exists is not asked.
  return k.is_string() && s.size() == 3 && s[0] >= '1' && s[0] <= '9' && s[1] == '-' && s[2] >= '1' && s[2] <= '3';
}

void dropped(const std::string& what) { eng::log_warning("profile: dropped " + what); }

Dictionary valid_completed(const Variant& v) {
  Dictionary out;
  if (!v.is_dictionary()) return out;
  for (const auto& [k, score] : v.as_dictionary()) {
    auto best = count(score);
    if (is_stage_id(k) && best) {
      out.set(k, *best);
    } else {
      dropped("completed entry " + k.to_string().substr(0, Prefs::MAX_TEXT));
    }
  }
  return out;
}

// Texts in a stored run are short; anything else it holds is kept as it came.
bool short_texts(const Variant& v, size_t depth = 0) {
  // The limit bounds the recursion, so a very deeply nested run is refused instead of using up the
  // stack.
  if (depth > 16) return false;
  if (v.is_string()) return v.as_string().size() <= Prefs::MAX_TEXT;
  if (const auto* a = v.get_if<Array>()) return std::all_of(a->begin(), a->end(), [&](const Variant& e) { return short_texts(e, depth + 1); });
  if (const auto* d = v.get_if<Dictionary>()) {
    return std::all_of(d->begin(), d->end(), [&](const auto& kv) { return short_texts(kv.first, depth + 1) && short_texts(kv.second, depth + 1); });
  }
  return true;
}

Array valid_runs(const Variant& v) {
  Array out;
  Array all = v.as_array();
  // record appends, so the oldest runs stand first and are the ones skipped. With three runs more
  // than the limit, first is 3 and reading starts at the fourth.
  size_t first = all.size() > Prefs::MAX_STORED_RUNS ? all.size() - Prefs::MAX_STORED_RUNS : 0;
  if (first > 0) dropped(std::to_string(first) + " oldest runs beyond " + std::to_string(Prefs::MAX_STORED_RUNS));
  for (size_t i = first; i < all.size(); ++i) {
    const Variant& run = all[i];
    if (!run.is_dictionary()) {
      dropped("a run that is not a dictionary");
      continue;
    }
    Dictionary r = run.as_dictionary();
    if (!(r.has("chapter") && r.has("stage") && r.has("score") && r.has("date"))) {
      dropped("a run without chapter, stage, score and date");
      continue;
    }
    auto c = count(r.get("chapter"));
    auto s = count(r.get("stage"));
    bool numbers = true;
    for (const char* key : {"score", "date", "stars", "seconds", "candies", "total_candies", "deaths", "balance"}) {
      // Only the four keys tested above must be there. The others may be missing, but one that is
      // present has to be a number.
      if (r.has(key) && !r.get(key).is_number()) numbers = false;
    }
    if (!c || !s || !Levels::available(static_cast<int>(*c), static_cast<int>(*s)) || !numbers || !short_texts(r)) {
      dropped("a run with values out of shape");
      continue;
    }
    out.push_back(r);
  }
  return out;
}

Dictionary valid_hints(const Variant& v) {
  Dictionary out;
  if (!v.is_dictionary()) return out;
  for (const auto& [k, learned] : v.as_dictionary()) {
    if (k.is_string() && k.as_string().size() <= 64 && learned.is_bool() && out.size() < Prefs::MAX_HINTS) {
      out.set(k, true);
    } else {
      dropped("learned hint " + k.to_string().substr(0, 64));
    }
  }
  return out;
}

std::string stage_key(const Dictionary& result) {
  // Results count from 0 and the keys from 1: chapter 1, stage 0 becomes "2-1", the form
  // is_stage_id accepts on the next load.
  return std::to_string(result.get("chapter").to_int() + 1) + "-" + std::to_string(result.get("stage").to_int() + 1);
}

}  // namespace

Prefs::Prefs() : eng::Node("Prefs"), settings(default_settings()) { g_instance = this; }

Prefs::~Prefs() {
  // Only the current instance clears the pointer, so destroying an older object does not take away
  // a newer one.
  if (g_instance == this) g_instance = nullptr;
}

Prefs* Prefs::instance() { return g_instance; }

eng::Os& Prefs::os() { return get_tree()->os(); }

Dictionary Prefs::default_settings() {
  return {{"language", "en"}, {"music", 0.65}, {"sound", 0.8}, {"touch", true}, {"vibration", true}, {"hints", true}};
}

bool Prefs::is_language(std::string_view code) { return std::find(LANGS.begin(), LANGS.end(), code) != LANGS.end(); }

std::string Prefs::device_language(std::string_view locale) {
  // Without a separator the whole locale is the language. "zh-Hant-HK" gives zh_TW, "zh_CN" gives
  // zh_CN, "pt_PT" gives pt_BR, and a language not in LANGS gives en.
  std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
  if (lang == "zh") {
    for (const char* traditional : {"Hant", "TW", "HK", "MO"}) {
      if (locale.find(traditional) != std::string_view::npos) return "zh_TW";
    }
    return "zh_CN";
  }
  if (lang == "pt") return "pt_BR";
  return is_language(lang) ? std::string(lang) : "en";
}

std::string Prefs::device_language() const {
  return get_tree() ? device_language(get_tree()->os().locale()) : "en";
}

void Prefs::enter_tree() {
  qa = os().has_user_arg("--qa");
  load_strings();
  load_font();
  // load_profile sets the language itself when it succeeds, so the device's language is needed
  // only after a failure. A qa run skips both and keeps the defaults, English included.
  if (!qa && !load_profile()) settings.set("language", device_language());
  apply_fonts();
  apply_audio();
}

void Prefs::load_strings() {
  Dictionary tables[2];
  const char* paths[2] = {STRINGS_PATH, HINTS_PATH};
  for (int i = 0; i < 2; ++i) {
    auto text = os().files().read_file(paths[i]);
    if (!text) {
      eng::log_warning(std::string("text table missing: ") + paths[i]);
      // A table that fails stays empty, so the other one is still used.
      continue;
    }
    auto parsed = eng::parse_json(*text);
    if (!parsed || !parsed->is_dictionary()) {
      eng::log_warning(std::string("text table unreadable: ") + paths[i] + (parsed ? "" : ": " + parsed.error()));
      continue;
    }
    tables[i] = parsed->as_dictionary();
  }
  strings = Dictionary();
  for (std::string_view code : LANGS) {
    Dictionary merged;
    // The merge works on a copy, so the hint texts do not end up in the parsed table.
    if (Variant v = tables[0].get(code); v.is_dictionary()) merged = v.as_dictionary().duplicate();
    if (Variant v = tables[1].get(code); v.is_dictionary()) merged.merge(v.as_dictionary(), true);
    strings.set(code, merged);
  }
}

std::string Prefs::text(std::string_view key) const {
  // The current language is tried first, then English, and last the key itself is returned, so a
  // missing text shows up as its key instead of as a gap.
  for (const std::string& lang : {language(), std::string("en")}) {
    if (const Variant* table = strings.find(lang)) {
      if (const Variant* entry = table->as_dictionary().find(key); entry && entry->is_string()) return entry->as_string();
    }
  }
  return std::string(key);
}

void Prefs::set_setting(std::string_view key, const Variant& value) {
  if (!is_setting(key)) return;
  // An unknown language is refused before anything changes: no save, no signal.
  if (key == "language" && !(value.is_string() && is_language(value.as_string()))) return;
  settings.set(key, value);
  if (key == "language") apply_fonts();
  apply_audio();
  save();
  // The signal comes last, so listeners find the new value in settings and the fonts and volumes
  // already applied.
  changed.emit();
}

eng::Status Prefs::save() {
  // An empty status is returned here although nothing was written, so success does not prove that
  // the file changed.
  if (qa || !get_tree()) return {};
  eng::ConfigFile cfg;
  cfg.set_value("profile", "completed", completed);
  cfg.set_value("profile", "runs", runs);
  for (const char* k : SETTING_KEYS) cfg.set_value("settings", k, settings.get(k));
  cfg.set_value("profile", "learned_hints", learned_hints);
  cfg.set_value("profile", "candy_bank", candy_bank);
  eng::Status s = cfg.save(os().files(), PROFILE_PATH);
  if (!s) eng::log_warning("profile not saved: " + s.error());
  return s;
}

void Prefs::keep_broken_profile(const std::string& why) {
  // Whatever the file held stays on disk beside it before any save could replace it.
  std::string aside = std::string(PROFILE_PATH) + ".broken-" + std::to_string(static_cast<int64_t>(os().unix_time()));
  auto text = os().files().read_file(PROFILE_PATH);
  // If the file cannot be read, no copy is made, and the warning leaves out the part about one.
  eng::Status kept = text ? os().files().write_file_atomic(aside, *text) : eng::Status(eng::Error{text.error()});
  eng::log_warning("profile " + std::string(PROFILE_PATH) + ": " + why + (kept ? "; a copy was kept as " + aside : ""));
}

bool Prefs::load_profile() {
  eng::Files& files = os().files();
  if (!files.file_exists(PROFILE_PATH)) return false;
  auto text = files.read_file(PROFILE_PATH, 64u << 20);
  if (!text) {
    keep_broken_profile(text.error());
    return false;
  }
  eng::ConfigFile cfg;
  std::vector<std::string> problems = cfg.parse(*text);
  // Bad lines do not end the loading: the file is copied aside first, then whatever could be
  // parsed is used and the result is still true.
  if (!problems.empty()) keep_broken_profile(std::to_string(problems.size()) + " unreadable lines, first " + problems.front());
  auto get = [&](const char* section, const char* k) { return cfg.get_value(section, k); };

  settings.set("hints", get("settings", "hints").to_bool(true));
  learned_hints = valid_hints(get("profile", "learned_hints"));
  Variant lang = get("settings", "language");
  std::string code = lang.is_nil() ? device_language() : lang.to_string().substr(0, MAX_TEXT);
  // A missing language and an unknown one both end at the device's language.
  settings.set("language", is_language(code) ? code : device_language());
  for (const char* volume : {"music", "sound"}) {
    double v = get("settings", volume).to_real(settings.get(volume).to_real());
    // 1.7 becomes 1.0 and -0.2 becomes 0.0. Clamping does not remove NaN, so a value that is not
    // finite is tested for and replaced by the one already set.
    settings.set(volume, std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : settings.get(volume).to_real());
  }
  settings.set("touch", get("settings", "touch").to_bool(true));
  settings.set("vibration", get("settings", "vibration").to_bool(true));
  candy_bank = std::max<int64_t>(0, get("profile", "candy_bank").to_int(0));
  completed = valid_completed(get("profile", "completed"));
  runs = valid_runs(get("profile", "runs"));
  return true;
}

void Prefs::record(const Dictionary& result) {
  std::string key = stage_key(result);
  // A stage without an entry counts as 0. With 900 stored, a run of 700 leaves 900 in place but is
  // still added to the runs.
  int64_t best = std::max(completed.get(key, 0).to_int(), result.get("score").to_int());
  completed.set(key, best);
  // The date goes into a deep copy, so the caller's result stays as it was.
  Dictionary stored = result.duplicate(true);
  stored.set("date", get_tree() ? os().unix_time() : 0.0);
  runs.push_back(stored);
  while (runs.size() > MAX_RUNS) runs.remove_at(0);
  save();
}

void Prefs::learn_hint(std::string_view id) {
  // A hint already known returns before save, so repeating it does not write the file again.
  if (learned_hints.has(id)) return;
  learned_hints.set(id, true);
  save();
}

void Prefs::bank_candies(int64_t value) {
  // The value is the new total, not an amount to add; a negative one becomes 0.
  candy_bank = std::max<int64_t>(0, value);
  save();
}

bool Prefs::desktop_edition() const {
  const eng::Os& o = get_tree()->os();
  return o.has_feature("pc") && !(o.has_feature("editor") && qa);
}

bool Prefs::touch_controls_enabled() const {
  return touch_controls_available() && settings.get("touch", true).to_bool(true);
}

void Prefs::input(eng::InputEvent& ev) {
  using eng::InputEventType;
  switch (ev.type) {
    case InputEventType::JoypadButton:
      if (!ev.pressed) return;
      hint_input_device = "gamepad";
      hint_input_id = ev.device;
      return;
    case InputEventType::JoypadMotion:
      // Small stick movements up to 0.35 do not count, so a pad lying still with a little drift
      // does not take the hints away from the keyboard.
      if (std::abs(ev.axis_value) <= 0.35f) return;
      hint_input_device = "gamepad";
      hint_input_id = ev.device;
      return;
    case InputEventType::Key:
      if (ev.pressed) hint_input_device = "keyboard";
      return;
    case InputEventType::ScreenTouch:
    case InputEventType::ScreenDrag: {
      const eng::Os& o = get_tree()->os();
      bool touch_build = o.has_feature("mobile") || (o.has_feature("editor") && qa);
      // Touches change the hints only on a mobile build or in a qa run in the editor, and only
      // while the touch setting is on.
      if (touch_build && settings.get("touch", true).to_bool(true)) hint_input_device = "touch";
      return;
    }
    default:
      return;
  }
}

}  // namespace noralune

namespace noralune {

std::shared_ptr<eng::FontFace> Prefs::face(std::string_view path) {
  auto it = faces_.find(path);
  if (it != faces_.end()) return it->second;
  auto loaded = eng::FontFace::load(os().files(), "res://" + std::string(path));
  std::shared_ptr<eng::FontFace> face = loaded ? *loaded : nullptr;
  if (!loaded) eng::log_warning("font " + std::string(path) + ": " + loaded.error());
  // A failed load is stored as well, as nullptr. The warning then appears once per path and the
  // file is not tried again, but callers can get null.
  faces_.emplace(std::string(path), face);
  return face;
}

void Prefs::load_font() {
  std::vector<std::shared_ptr<eng::FontFace>> chain;
  if (auto f = face(UI_FONT)) chain.push_back(f);
  // The font is made even when the face is missing; apply_fonts then finds a face count of 0.
  font = std::make_shared<eng::Font>(std::move(chain));
}

void Prefs::apply_fonts() {
  if (!font || !get_tree()) return;
  std::string lang = language();
  std::vector<std::shared_ptr<eng::FontFace>> fallbacks;
  fallbacks.push_back(face(LATIN_FALLBACK));
  // Chinese and Japanese share many code points but draw them differently, and the first face that
  // has a character wins. The current language's face therefore goes before the others, which the
  // second loop adds so that their texts can still be shown.
  for (const LanguageFont& cjk : CJK) {
    if (cjk.language == lang) fallbacks.push_back(face(cjk.path));
  }
  for (const LanguageFont& cjk : CJK) {
    if (cjk.language != lang) fallbacks.push_back(face(cjk.path));
  }
  fallbacks.push_back(face(SYMBOLS_FALLBACK));
  if (font->face_count() == 0) {
    // Without the pixel font the first fallback that loads leads the chain.
    font = std::make_shared<eng::Font>();
  }
  font->set_fallbacks(std::move(fallbacks));
}

std::shared_ptr<eng::Font> Prefs::name_font(std::string_view code) const {
  for (const LanguageFont& cjk : CJK) {
    if (cjk.language != code) continue;
    auto it = language_fonts_.find(code);
    if (it != language_fonts_.end()) return it->second;
    // The cast is needed because face fills its cache and is not const; name_font itself stays
    // callable on a const Prefs.
    auto* self = const_cast<Prefs*>(this);
    std::vector<std::shared_ptr<eng::FontFace>> chain;
    if (self->get_tree()) {
      if (auto f = self->face(cjk.path)) chain.push_back(f);
    }
    // Without its own face the language gets the shared font, as do languages that are not in CJK.
    auto made = chain.empty() ? font : std::make_shared<eng::Font>(std::move(chain));
    language_fonts_.emplace(std::string(code), made);
    return made;
  }
  return font;
}

}  // namespace noralune

namespace noralune {

void Prefs::apply_audio() {
  if (!get_tree()) return;
  eng::AudioServer& audio = get_tree()->service<eng::AudioServer>();
  for (auto [bus_name, setting] : {std::pair{"Music", "music"}, std::pair{"Effects", "sound"}}) {
    int bus = audio.bus_index(bus_name);
    if (bus < 0) continue;
    double value = settings.get(setting, 1.0).to_real(1.0);
    // The volume is a linear factor turned into decibels: 1.0 gives 0 dB, 0.5 about -6 dB. The
    // floor of 0.0001 keeps the logarithm finite and gives -80 dB at 0, where the mute below makes
    // the bus fully silent.
    audio.set_bus_volume_db(bus, static_cast<float>(20.0 * std::log10(std::max(0.0001, value))));
    audio.set_bus_mute(bus, value <= 0.0);
  }
}

}  // namespace noralune
