#pragma once
// The screen builder: turns one screen id into the nodes of one menu screen. A fresh builder is
// made for every screen change; it keeps no navigation state (that lives on the controller) and
// offers the widgets every screen is made of: faces with drawn fallbacks, fitted labels,
// buttons with focus and selection marks, headings, hit areas, self-drawn text, the world
// selector, the padlock and the toast.
//
// Every screen is: the screen root `Screen` (covers the view, carries design_screen = true), an
// opaque fill, the background picture `Background`, and the 480x270 design stage `Stage` that
// holds every widget. The controller's layout step places `Stage` in the view.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {
class Button;
class Control;
class Label;
class Texture;
}  // namespace eng

namespace noralune {

class AppController;
class InfoText;

class ScreenFactory {
 public:
  using Action = std::function<void()>;

  static inline const eng::Color PLUM = eng::Color::hex("#301628");
  static inline const eng::Color CREAM = eng::Color::hex("#fff8ee");
  static inline const eng::Color PINK = eng::Color::hex("#d9437f");
  static constexpr float NS = 0.3f;
  static constexpr const char* DIR = "res://assets/ui2/";
  static constexpr int MIN_FONT_SIZE = 7;
  static constexpr float CAPTION_INSET = 20;  // a caption's room: the button's width less this and its icon

  // The six faces of panels and buttons: nine-patch art with its margin, or a drawn panel.
  struct Face {
    std::string_view kind;
    float margin;
    eng::Color fill;
    eng::Color border;
    bool button;
  };
  static const Face NINE[6];
  static const Face* face_kind(std::string_view kind);

  AppController* app = nullptr;
  eng::Control* base = nullptr;   // the screen root
  eng::Control* stage = nullptr;  // the design stage inside it

  void build(AppController& controller, const std::string& which, const std::string& preferred = "");
  // The background name of a screen id.
  static std::string background_of(const std::string& which);

  // --- Widgets ------------------------------------------------------------------------------
  std::shared_ptr<eng::Texture> tex(std::string_view key) const;
  eng::Control* sprite(std::string_view key, const eng::Rect2& rect, float bob = 0.0f);
  eng::Control* frame(std::string_view kind, const eng::Rect2& rect, eng::Control* parent = nullptr);
  int fit(std::string_view text, float width, float height, int size) const;
  // The one-line width of a text at a size, in the UI font of Prefs with its fallbacks.
  float text_width(std::string_view text, int size) const;
  eng::Label* text(const eng::Rect2& rect, const std::string& text, int size = 12, eng::Color ink = PLUM,
                   eng::HAlign align = eng::HAlign::Center, bool wrap = false, std::optional<eng::Color> outline = std::nullopt,
                   eng::Control* parent = nullptr);
  struct ButtonOptions {
    std::string kind = "button_pink";
    std::string icon;
    int size = 14;
    bool marks = true;
    std::string focus_fill;
    eng::Control* parent = nullptr;
  };
  eng::Button* btn(const eng::Rect2& rect, const std::string& caption, Action action, const ButtonOptions& options);
  eng::Button* btn(const eng::Rect2& rect, const std::string& caption, Action action) { return btn(rect, caption, std::move(action), ButtonOptions{}); }
  void focus_highlight(eng::Button* button, eng::Control* face, const std::string& kind, const std::string& fill);
  void selection_marks(eng::Button* button, eng::Color ink);
  void heading(const eng::Rect2& rect, const std::string& key, int size = 18, float lift = 0.0f);
  eng::Button* hit(const eng::Rect2& rect, Action action);
  InfoText* info_text(const eng::Rect2& rect, const std::string& text, int point = 11, eng::Color ink = PLUM,
                      eng::HAlign align = eng::HAlign::Center, bool wrap = false);
  void guide_texture(const std::string& path, const eng::Rect2& rect, std::optional<eng::Rect2> region = std::nullopt);
  struct WorldSelector {
    int selected = 0;  // -1: the common entry
    std::function<void(int)> choose;
    float y = 0.0f;
    std::string prefix = "World";
    bool common = false;
    std::optional<eng::Rect2> previous;
    std::optional<eng::Rect2> next;
  };
  void world_selector(const WorldSelector& w);
  void lock_icon(eng::Control* parent, eng::Vec2 position);
  void toast(const std::string& key);

  // --- Refreshes of a built screen (nothing unless its screen still shows) ---------------------
  // The chapters screen's captions and hint lines for the current input device.
  void update_chapter_hints();
  // The guide's and the leaderboard's hint lines for the current input device.
  void update_info_hints();
  // Moves the leaderboard's first shown row by one (direction -1 or +1).
  void scroll_board(int direction);

  // The face a button made by btn stands on (its `frame` metadata), or nullptr.
  static eng::Control* frame_of(const eng::Button* button);
  // The caption ink of a face kind.
  static eng::Color ink_of(std::string_view kind);
  // The text of a key in the chosen language (the key itself before Prefs exists).
  static std::string tr(std::string_view key);

 private:
  void skeleton(const std::string& which);
  eng::Control* parent_or_stage(eng::Control* parent) const { return parent ? parent : stage; }
  float line_height(int size) const;
  float wrapped_height(const std::string& text, float width, int size) const;
};

}  // namespace noralune
