#pragma once
// The contextual hint cards of classic stages. Every fixed-rate step the layer watches play and
// marks a hint as learned once the player has shown the skill (learned hints live in Prefs and
// its profile file, so each is taught once for all stages and runs); then it picks the one
// unlearned hint that fits the situation now, by a fixed order of priority with distance gates
// around the places the hints are about, and lays out a card near that place: the hint's text,
// a key cap with the button of the input device used last, the gesture word and a thin bar that
// fills while the player does it. Cards show only while the setting "hints" is on, the stage
// has not ended and no candy shop is open; learning goes on in all cases.
//
// The classic stage host makes it in its `hud` control, just before the HUD painter, with
// drawing order 2 (cards above the painter). The layout stage runtime has no hint cards; the
// stage 1-2 celebration exit switches the layer off.
//
// Hooks:
//   enter_tree()         covers the view, lets pointer events through, raises its physics
//                        priority to 100 (it runs after the host and every actor), picks the
//                        first `device`, makes the two labels and takes the `baseline`.
//   physics_process(dt)  observe, then (when cards may show) choose, the gesture progress and
//                        the card layout, and a redraw. Nothing while the host has no heroine.
//   input(ev)            notes the kind of device used last (gamepad, keyboard, touch).
//   draw(canvas)         the card, its key cap and its bar; nothing while `current` is empty.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/math/rect2.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Canvas;
class Label;
}  // namespace eng

namespace noralune {

class ForestFinaleWorld;
class Game;
class Player;

// One hint of the catalogue: the stage it belongs to, the input its card shows ("move", "jump",
// "bubble", "bubble_jump") and how to use it ("auto", "tap", "hold", "release", "hold_tap",
// "tap_hold"). Its texts are "hint_" + id and "hint_" + gesture.
struct HintEntry {
  std::string_view id;
  std::string_view stage;
  std::string_view control;
  std::string_view gesture;
};

class ContextHints : public eng::Control {
 public:
  static constexpr int PRIORITY = 100;
  static constexpr float DEFAULT_OFFER_DISTANCE = 125.0f;

  static constexpr std::array<HintEntry, 47> CATALOG{{
      {"shield", "4-1", "bubble", "hold"},
      {"blue_catch", "4-1", "bubble", "tap"},
      {"collect", "1-1", "move", "auto"},
      {"jump", "1-1", "jump", "tap"},
      {"inflate", "1-1", "bubble", "hold"},
      {"window", "1-1", "bubble_jump", "release"},
      {"breath", "1-1", "bubble", "release"},
      {"capture", "1-1", "bubble", "tap"},
      {"throw", "1-1", "bubble", "tap"},
      {"checkpoint", "1-1", "move", "auto"},
      {"spring", "1-1", "bubble", "hold"},
      {"flow", "1-1", "bubble", "hold"},
      {"shop", "1-1", "bubble", "tap"},
      {"yellow", "1-1", "bubble", "hold"},
      {"double_jump", "1-1", "jump", "tap"},
      {"glide", "1-1", "jump", "hold"},
      {"gear", "1-1", "bubble", "hold"},
      {"circuit", "1-1", "bubble", "hold_tap"},
      {"key", "1-1", "bubble", "hold_tap"},
      {"gate", "1-1", "move", "auto"},
      {"rail", "1-2", "bubble", "tap_hold"},
      {"seedlift", "1-2", "bubble", "tap_hold"},
      {"rain", "1-2", "bubble", "hold"},
      {"weight", "1-2", "bubble", "hold"},
      {"blue", "1-2", "bubble", "hold"},
      {"valve", "1-2", "bubble", "hold"},
      {"bottle_enter", "1-2", "bubble", "tap"},
      {"bottle_chest", "1-2", "bubble", "tap"},
      {"bottle_launch", "1-2", "bubble", "tap"},
      {"bell", "1-2", "bubble", "tap"},
      {"prism", "1-2", "bubble", "tap"},
      {"iris", "1-2", "bubble", "tap"},
      {"fold", "1-3", "bubble", "tap"},
      {"anchor", "1-3", "bubble", "hold_tap"},
      {"loom", "1-3", "bubble", "hold"},
      {"boss", "1-3", "bubble_jump", "hold"},
      {"heal", "1-3", "bubble", "hold"},
      {"cook", "2-1", "bubble", "tap"},
      {"wings", "2-1", "jump", "hold"},
      {"float", "2-1", "bubble", "hold"},
      {"wind", "3-1", "bubble", "hold"},
      {"pop", "3-1", "bubble", "release"},
      {"wall", "4-1", "move", "hold"},
      {"ceiling", "4-1", "jump", "tap"},
      {"detach", "4-1", "jump", "tap"},
      {"lift", "4-1", "bubble", "tap"},
      {"corner", "4-1", "move", "hold"},
  }};

  // What the layer counted when it was made, so earlier candies and captures do not teach.
  struct Baseline {
    int captures = 0;
    int candies = 0;
    int recipes = 0;
  };

  // The catalogue entry of an id, or nullptr.
  static const HintEntry* entry(std::string_view id);
  // The hint id of a mechanism kind or forest solve key; empty when it is not in the catalogue.
  static std::string mechanism_id(std::string_view kind);

  ContextHints();

  Game* game = nullptr;             // set by the host before the layer enters the tree
  std::string current;              // the hint on show; empty when none
  std::string device = "keyboard";  // "keyboard", "gamepad" or "touch": whose button names the cap shows
  int device_id = -1;               // the gamepad whose name decides the glyphs
  eng::Vec2 anchor;                 // the stage point the card is placed for
  eng::Rect2 panel_rect;            // the card on the screen
  double age = 0.0;                 // seconds during which cards could show (drives the idle bar)
  double progress = 0.0;            // how far the player is through the gesture, 0 to 1
  bool refill_pending = false;      // breath fell below 65 and has not been refilled since
  double float_time = 0.0;          // seconds of the current bubble float
  size_t last_damage = 0;           // the length of the host's damage list seen last
  bool last_attached = false;       // the heroine rode a gum track in the previous step
  Baseline baseline;
  eng::Label* text_label = nullptr;
  eng::Label* gesture_label = nullptr;

  bool learned(std::string_view id) const;
  // Learns an id of the catalogue through Prefs; other ids are ignored.
  void learn(std::string_view id);
  // The id when it is unlearned and the heroine is within distance of point (the anchor moves
  // there); else empty.
  std::string offer(std::string_view id, eng::Vec2 point, float distance = DEFAULT_OFFER_DISTANCE);
  // The key cap's text for a control on the current device.
  std::string key_label(std::string_view control) const;
  // Learns the hints the player has just shown.
  void observe(double dt);
  // The hint to show now, or empty.
  std::string choose();
  // Places the card and its labels on the screen.
  void layout_card();

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
  void input(eng::InputEvent& ev) override;

 private:
  // The setting is on, the stage runs and no candy shop is open.
  bool cards_allowed() const;
  void observe_breath(const Player& p);
  void observe_forest(const Player& p);
  void observe_finale(const Player& p);
  std::string choose_forest();
  std::string choose_finale();
  std::string choose_jump();
  std::string choose_enemy();
  std::string choose_city();
  bool heart_carried() const;
  const ForestFinaleWorld* finale() const;
  float text_width(std::string_view text, float size) const;
  std::string gesture_text() const;
};

}  // namespace noralune
