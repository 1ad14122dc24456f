#pragma once
// The headset's UI restyle: while the menus or stage 1-1 or 1-2 are shown, every text of the 2D
// application is drawn in one pixel font without smoothing, every button lights up clearly
// while it has the focus, is under the mouse or is pointed at by a pointer ray, and two candy
// shop texts are cut short. Switched off, it gives every control, font and text back exactly
// as it found them.
//
// The host calls set_active at every stage binding and in every frame. A "--qa-level=2" run
// keeps the restyle off for the whole run: those runs measure stage 1-2 as it draws without
// it, so the host's every-frame switch cannot turn it on there (`held_off`).
//
// Restyling is one deferred pass at the end of a frame (`refresh`), however many controls were
// added or settings changed in it, and visits only controls it has not restyled yet.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/color.hpp"

namespace eng {
class Button;
class Control;
class Font;
class NinePatchRect;
class Texture;
}  // namespace eng

namespace noralune {

class LiveMain;
class Prefs;

class UiPolish10 : public eng::Node {
 public:
  // GNU Unifont cut down to every language's text (tools/fonts); it draws all fourteen
  // languages by itself, with no fallback font behind it.
  static constexpr const char* PIXEL_FONT = "res://v2/level11/fonts/Unifont-ZQ.ttf";
  static constexpr const char* LIT_FACE = "res://assets/ui2/button_mint.png";
  static constexpr const char* FONT_SLOTS[] = {"font", "normal_font", "bold_font", "italics_font", "bold_italics_font", "mono_font"};
  static constexpr const char* INK_SLOTS[] = {"font_color", "font_hover_color", "font_focus_color"};
  static constexpr const char* SHORTENED[] = {"desc_yellow", "desc_blue"};
  static constexpr int QA_LEVEL_HELD_OFF = 1;  // the host's qa_stage of "--qa-level=2"

  // What a control looked like before it was restyled: each slot its own override, or none.
  struct Record {
    eng::Weak<eng::Control> control;
    std::array<std::shared_ptr<eng::Font>, std::size(FONT_SLOTS)> fonts;
    // Buttons only.
    bool button = false;
    eng::Weak<eng::NinePatchRect> face;
    std::shared_ptr<eng::Texture> texture;  // the face's
    eng::Color face_modulate{1, 1, 1, 1};
    std::optional<eng::StyleBoxFlat> focus_style;
    eng::Color ink{1, 1, 1, 1};  // "font_color" as shown
    std::array<std::optional<eng::Color>, std::size(INK_SLOTS)> inks;
    eng::Color self_modulate{1, 1, 1, 1};
    // "normal" and "hover" as shown at the first paint, and the button's own overrides then.
    bool painted = false;
    std::optional<eng::StyleBoxFlat> normal, hover, own_normal, own_hover;
    std::vector<eng::Connection> links;
  };

  LiveMain* live = nullptr;
  Prefs* prefs = nullptr;
  std::shared_ptr<eng::Font> fusion;  // the pixel font (nullptr when it could not be read)
  std::shared_ptr<eng::Font> legacy;
  std::shared_ptr<eng::Font> previous_fallback;
  bool active = false;
  bool pending = false;
  bool held_off = false;
  std::unordered_map<eng::ObjectId, Record> records;
  std::array<eng::Weak<eng::Button>, 2> ray_targets;
  // Language code -> the texts of SHORTENED before the adjustment (only those the language has).
  std::unordered_map<std::string, std::vector<std::pair<std::string, eng::Variant>>> original_strings;

  UiPolish10();

  void setup(LiveMain& host);
  void set_active(bool on);
  void schedule();
  void refresh();
  // The button now under a hand's ray (nullptr: none).
  void hover(int hand, eng::Button* button);
  void paint(eng::Button& button, bool on);

  // A shop text as the headset shows it: up to the first "4-1:", trimmed, with the healing
  // left out of the blue bubble's list.
  static std::string shortened(const std::string& text);

 private:
  void restyle(eng::Control& control);
  void restore(Record& record);
  void shorten_texts();
  void restore_texts();
  void on_settings_changed();
  bool ray_points_at(const eng::Button& button) const;
  void walk(eng::Node& node);
  std::shared_ptr<eng::Texture> lit_face();
  std::shared_ptr<eng::Texture> lit_face_;
};

}  // namespace noralune
