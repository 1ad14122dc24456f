// Settings: the music and sound sliders, the vibration, touch and hint toggles on the left, the
// fourteen languages on the right. Every change goes to Prefs at once (which saves the profile);
// toggles and languages rebuild the screen with the focus where it was, sliders only rewrite
// their value. Back and apply both save and return to where the screen was opened from.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/core/weak.hpp"
#include "engine/os/os.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"
#include "src/app/setting_slider.hpp"

namespace noralune {

namespace {

using eng::Rect2;

// One volume slider's row; y is the top of the title line in stage units, and the slider sits 21
// below it.
struct VolumeRow {
  std::string_view key;  // the setting, also its title's text key
  std::string_view icon;
  float y;
};

constexpr VolumeRow VOLUMES[] = {
    {"music", "icon_music", 46},
    {"sound", "icon_sound", 88},
};

constexpr Rect2 VIBRATION_TOGGLE_DESKTOP{136, 127, 68, 24};
constexpr Rect2 VIBRATION_TOGGLE{148, 127, 56, 24};
constexpr Rect2 TOUCH_TOGGLE{148, 159, 56, 24};
constexpr Rect2 HINTS_TOGGLE{148, 183, 56, 22};

// Dereferences the instance unchecked, so it may be called only once Prefs exists;
// build_settings_screen tests that before using any helper here.
Prefs& prefs() { return *Prefs::instance(); }

// "65%": the value as a whole percentage, cut (a hair of slack keeps 0.7 from reading 69).
std::string percent(double value) { return std::to_string(static_cast<int>(std::floor(value * 100.0 + 1e-6))) + "%"; }

// The pause flag is cleared as it is used, before the screen changes. Left set, it would send a
// later visit that began at the start screen back to the pause screen.
void settings_back(AppController* app) {
  prefs().save();
  if (app->settings_from_pause) {
    app->settings_from_pause = false;
    app->show_screen("pause");
  } else {
    app->show_screen("start");
  }
}

// Builds one row from its key, which serves as the setting, the text key and the suffix of both
// node names. A setting that is missing reads as 0 and shows 0%.
void volume_row(ScreenFactory& f, const VolumeRow& row) {
  const std::string key(row.key);
  const double value = prefs().settings.get(key, 0.0).to_real();
  f.sprite(row.icon, {26, row.y, 18, 18});
  f.text({48, row.y, 108, 18}, ScreenFactory::tr(key), 12, ScreenFactory::PLUM, eng::HAlign::Left);
  eng::Label* shown = f.text({156, row.y, 46, 18}, percent(value), 12, ScreenFactory::PLUM, eng::HAlign::Right);
  shown->set_name("SettingValue_" + key);
  eng::SceneTree& tree = *f.app->get_tree();
  // The handle stays null when the picture is absent or fails to load, and SettingSlider then
  // draws its own knob.
  std::shared_ptr<eng::Texture> handle;
  if (tree.os().files().file_exists(SettingSlider::HANDLE)) {
    if (auto loaded = tree.service<eng::TextureCache>().load(SettingSlider::HANDLE)) handle = *loaded;
  }
  auto* slider = f.stage->add_child(std::make_unique<SettingSlider>("Setting_" + key, prefs().desktop_edition(), handle));
  slider->set_rect({28, row.y + 21, 172, 16});
  // The stored value goes in without a signal and before the handler is connected, so building the
  // row writes nothing back to Prefs.
  slider->set_value_no_signal(value);
  // The handler holds the label weakly, so a value change after the label is gone still saves the
  // setting and just skips the text.
  eng::Weak<eng::Label> label(shown);
  slider->value_changed.connect(slider, [key, label](double v) {
    prefs().set_setting(key, v);
    if (eng::Label* l = label.get()) l->set_text(percent(v));
  });
}

// An on/off button for a flag setting; pressing it flips the setting and rebuilds the screen
// with the focus on it again.
void toggle(ScreenFactory& f, const std::string& key, const Rect2& rect) {
  // A flag that was never stored counts as on.
  const bool on = prefs().settings.get(key, true).to_bool(true);
  const std::string name = "Setting_" + key;
  ScreenFactory::ButtonOptions o;
  o.kind = on ? "button_mint" : "button_cream";
  o.size = 12;
  AppController* app = f.app;
  // The lambda keeps copies and the controller pointer but not f, because a builder serves only
  // one screen change while the button lives on. The copied state stays right because each press
  // rebuilds the screen with a new lambda. The name passed on must equal the one set below, or the
  // focus cannot return to this button.
  auto flip = [app, key, name, on] {
    prefs().set_setting(key, !on);
    app->show_screen("settings", name);
  };
  const std::string caption = ScreenFactory::tr(on ? "on" : "off");
  eng::Button* b = f.btn(rect, caption, flip, o);
  b->set_name(name);
  // The 28 units taken off leave 14 on each side, clear of the selection marks, which reach 12 in
  // on a button this wide without an icon. The wider desktop vibration button thus has 40 units
  // for its caption, the others 28.
  if (prefs().desktop_edition()) {
    b->add_theme_font_size_override("font_size", static_cast<float>(f.fit(caption, rect.size.x - 28, rect.size.y - 4, 12)));
  }
}

// Rows have fixed places, so without touch controls their row is left empty and the hints row does
// not move up. The touch button ends at y 183, exactly where the hints button starts, so neither
// can grow towards the other.
void left_panel(ScreenFactory& f) {
  f.frame("panel_mint", {14, 40, 200, 188});
  for (const VolumeRow& row : VOLUMES) volume_row(f, row);
  const bool desktop = prefs().desktop_edition();
  f.sprite("icon_vibration", {26, 130, 18, 18});
  f.text({48, 130, 96, 18}, ScreenFactory::tr("vibration"), 12, ScreenFactory::PLUM, eng::HAlign::Left);
  toggle(f, "vibration", desktop ? VIBRATION_TOGGLE_DESKTOP : VIBRATION_TOGGLE);
  if (prefs().touch_controls_available()) {
    f.text({26, 158, 118, 26}, ScreenFactory::tr("touch"), 12, ScreenFactory::PLUM, eng::HAlign::Left, true);
    toggle(f, "touch", TOUCH_TOGGLE);
  }
  f.text({26, 184, 118, 18}, ScreenFactory::tr("hints"), 11, ScreenFactory::PLUM, eng::HAlign::Left, true);
  toggle(f, "hints", HINTS_TOGGLE);
}

// Places entry i in a grid of three columns, filled row by row. Entry 7 lands in column 1, row 2,
// at (324, 130). The panel ends at y 228 and the fifth row at 219, so it holds 15 entries; a sixth
// row would run past it.
void language_button(ScreenFactory& f, size_t i) {
  const Language& language = LANGUAGES[i];
  const std::string code(language.code);
  const std::string caption(language.name);
  const Rect2 rect{253.0f + 71.0f * static_cast<float>(i % 3), 68.0f + 31.0f * static_cast<float>(i / 3), 67, 27};
  ScreenFactory::ButtonOptions o;
  o.kind = prefs().language() == code ? "button_mint" : "button_cream";
  o.size = 11;
  AppController* app = f.app;
  // The language is stored before the screen is shown again, so the rebuilt captions already use
  // it.
  auto choose = [app, code] {
    prefs().set_setting("language", code);
    app->show_screen("settings", "Language_" + code);
  };
  eng::Button* b = f.btn(rect, caption, choose, o);
  b->set_name("Language_" + code);
  b->set_meta("tooltip", caption);
  // Only languages with a font entry replace the button's font; the others keep the one it was
  // built with.
  if (!language.font.empty()) b->add_theme_font_override("font", prefs().name_font(code));
}

void right_panel(ScreenFactory& f) {
  f.frame("panel_cream", {248, 40, 218, 188});
  f.text({258, 47, 198, 18}, ScreenFactory::tr("language"), 14, ScreenFactory::PINK);
  for (size_t i = 0; i < LANGUAGE_COUNT; ++i) language_button(f, i);
}

}  // namespace

// The preferred control's name is not used here; the names set on the sliders, toggles and
// language buttons are what it can refer to.
void build_settings_screen(ScreenFactory& f, const std::string&) {
  if (!Prefs::instance()) return;
  AppController* app = f.app;
  f.heading({130, 2, 220, 34}, "settings", 17, 10);
  left_panel(f);
  right_panel(f);
  // Added after the panels because it overlaps the lower inner corners of both, by 6 units in
  // height.
  f.sprite("nl_sit", {208, 222, 48, 48}, 1.5f);
  ScreenFactory::ButtonOptions back;
  back.kind = "button_pink";
  back.icon = "icon_back";
  back.size = 14;
  // Back and apply run the same function: changes were stored as they were made, so back does not
  // undo them.
  f.btn({14, 236, 104, 28}, ScreenFactory::tr("back"), [app] { settings_back(app); }, back)->set_name("SettingsBack");
  ScreenFactory::ButtonOptions apply;
  apply.kind = "button_mint";
  apply.size = 14;
  f.btn({362, 236, 104, 28}, ScreenFactory::tr("apply"), [app] { settings_back(app); }, apply)->set_name("SettingsApply");
}

}  // namespace noralune
