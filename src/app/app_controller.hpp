#pragma once
// The application controller: the root of the application scene. It registers the input
// actions and their default bindings, builds the theme and the UI layer, shows one screen at a
// time (rebuilt from nothing on every change by a fresh screen builder), launches each stage on
// the right stage host and owns it while it runs, pauses and resumes it, opens the candy shop
// screen, shows toasts, records run results in Prefs and plays the menu music. It keeps running
// while the tree is paused; the stage host it owns stops then.
//
// Screen ids: "studio" (the maker's opening), "start", "chapters", "how", "guide", "settings",
// "leaderboard", "pause", "city_shop", "complete", "gameover", "world9_ending", and "game" while a
// stage plays.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.hpp"
#include "engine/core/variant.hpp"
#include "engine/core/weak.hpp"
#include "src/classic/stage_launcher.hpp"
#include "src/classic/stage_music.hpp"

namespace eng {
class AudioPlayer;
class AudioStream;
class Button;
class CanvasLayer;
class Control;
class Files;
class Theme;
}  // namespace eng

namespace noralune {

class BexaOpening;
class ScreenFactory;
class StageHost;
struct StageHostFactory;

class AppController : public eng::Node, public StageLauncher {
 public:
  // Layers of the application: the UI above the stage and its HUD.
  static constexpr int UI_LAYER = 10;
  static constexpr double MENU_TOAST_SECONDS = 4.0;

  AppController();
  ~AppController() override;

  // --- Members other parts read (and some set) ----------------------------------------------
  eng::CanvasLayer* layer = nullptr;  // layer 10, holding the UI root
  eng::Control* ui = nullptr;         // the UI root: every screen is built under it
  std::string screen;                 // the current screen id
  eng::Weak<StageHost> game;          // the running stage host, at most one
  int chapter = 0;                    // world and stage of the stage last started, from 0
  int stage = 0;
  eng::Dictionary result;             // the run result last received
  std::shared_ptr<eng::Theme> theme;
  eng::AudioPlayer* menu_music = nullptr;
  BexaOpening* intro = nullptr;
  std::unique_ptr<ScreenFactory> menu_factory;
  bool settings_from_pause = false;
  std::string toast_key;
  int toast_serial = 0;
  bool ignore_progress = false;       // every stage open (headless displays)

  // Menu navigation, kept here so rebuilt screens show the same selection.
  int chapter_focus = 0;
  int stage_focus = 0;
  std::map<int, int> chapter_stage_memory;
  int chapter_slide = 0;
  bool chapter_axis_held = false;
  int guide_chapter = -1;
  int guide_card = 0;
  int board_chapter = 0;
  int board_filter = -1;
  int board_row = 0;
  bool info_axis_held = false;
  std::string help_input;
  std::map<int, eng::Weak<eng::Button>> shop_touches;  // touch index -> the button it went down on

  // --- Operations ---------------------------------------------------------------------------
  void show_intro();
  void show_screen(const std::string& which, const std::string& preferred = "");
  void layout_ui();
  void focus_screen(eng::Control* screen_root, const std::string& preferred);
  bool focus_first(eng::Node* node);
  void clear_ui();
  bool progress_open(int world, int stage_index) const;
  void start_level(int world, int stage_index) override;
  StageHost* running_stage() const override;
  void next_level();
  void leave_game();
  void pause();
  void resume();
  void open_city_shop();
  void buy_city_item(const std::string& product);
  void store_message(const std::string& key);

  // The music of a name ("menu", a world index "0" to "3"), and whether it loops by itself. The
  // game installs it as the stages' StageMusic chooser.
  using Music = StageMusic::Track;
  static Music music_stream(eng::SceneTree& tree, const std::string& name);

  // --- Menu navigation (keys, pad and stick of the chapters, guide and leaderboard screens) ---
  void choose_chapter(int world);
  void change_chapter(int direction);
  void choose_stage(int stage_index, bool activate_if_selected = false);
  void play_selected();
  void chapter_horizontal(int direction);
  void chapter_focus_row(bool cards);
  bool chapter_input(eng::InputEvent& ev);
  void choose_info_world(int world);
  void choose_board_filter(int stage_index);
  void info_direction(int dx, int dy);
  bool info_input(eng::InputEvent& ev);

  static void register_input_actions(eng::SceneTree& tree);
  static std::shared_ptr<eng::Theme> make_theme();

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void input(eng::InputEvent& ev) override;

 private:
  StageHostFactory& factories();
  void run_finished(bool ok, const eng::Dictionary& run);
  // Takes the host out of the tree now and frees it at the end of the frame.
  void drop_game();
  void start_menu_music();
  bool menu_music_playing() const;
  // Nodes leave the tree at once and are freed at the end of the frame.
  void discard_later(std::unique_ptr<eng::Node> node);
  void window_focus_changed(bool focused);
  // The chapters, guide and leaderboard screens' own keys, pad buttons and stick; true when consumed.
  bool navigation_input(eng::InputEvent& ev);
  // Touches on the candy shop screen.
  void shop_touch(eng::InputEvent& ev);

  bool started_ = false;
};

}  // namespace noralune
