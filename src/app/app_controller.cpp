/*
 * Runs the flow between menus and stages: `screen` names what is shown and `game` points to the
 * running stage host, if there is one. show_screen rebuilds the UI through a ScreenFactory;
 * start_level clears the UI, adds a host and connects its signals; run_finished, leave_game or
 * another start_level takes that host down. Pausing stops the host while this node keeps running,
 * so the menus stay usable. Many methods test `screen` or `game` first, so a call that comes at
 * the wrong moment does nothing.
 */
#include "src/app/app_controller.hpp"

#include <algorithm>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/theme.hpp"
#include "src/app/bexa_opening.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/art.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/shop_economy.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_host_factory.hpp"

namespace noralune {

using eng::Color;
using eng::Control;
using eng::InputBinding;
using eng::InputEvent;
using eng::Vec2;

namespace {

// The game's actions and their default bindings, by key position and pad button position.
struct ActionRow {
  const char* name;
  std::vector<int> keys;
  std::vector<int> buttons;
};

// Each row holds an action's name, keys and pad buttons; "discard" has no pad button. The stick
// directions for "left" and "right" are added in register_input_actions.
const ActionRow ACTIONS[] = {
    {"left", {eng::Key::A, eng::Key::LEFT}, {eng::JoyButton::DPAD_LEFT}},
    {"right", {eng::Key::D, eng::Key::RIGHT}, {eng::JoyButton::DPAD_RIGHT}},
    {"jump", {eng::Key::SPACE, eng::Key::W, eng::Key::UP}, {eng::JoyButton::A}},
    {"bubble", {eng::Key::J, eng::Key::B, eng::Key::E, eng::Key::X}, {eng::JoyButton::X}},
    {"pause", {eng::Key::ESCAPE, eng::Key::P}, {eng::JoyButton::START}},
    {"discard", {eng::Key::R}, {}},
    {"balloon", {eng::Key::K, eng::Key::F}, {eng::JoyButton::Y}},
};

eng::StyleBoxFlat theme_box(Color fill, Color border) {
  eng::StyleBoxFlat b;
  b.bg_color = fill;
  b.border_color = border;
  b.set_border_width_all(3);
  b.set_corner_radius_all(5);
  b.content_margin = {9, 5, 9, 5};
  b.shadow_color = Color(0.24f, 0.1f, 0.22f, 0.28f);
  b.shadow_size = 3;
  b.shadow_offset = {0, 2};
  return b;
}

bool pad_b_pressed(const InputEvent& ev) {
  return ev.type == eng::InputEventType::JoypadButton && ev.button == eng::JoyButton::B && ev.pressed;
}

// True also for mouse events that carry the emulation device id, which stand for a touch. A real
// mouse gives false, so in the city shop it takes the ordinary path.
bool is_touch_or_emulated(const InputEvent& ev) {
  if (ev.is_touch()) return true;
  bool mouse = ev.type == eng::InputEventType::MouseButton || ev.type == eng::InputEventType::MouseMotion;
  return mouse && ev.device == eng::DEVICE_ID_EMULATION;
}

// Turns zero-based indices into the one-based id that keys prefs()->completed: (0, 2) gives "1-3".
std::string stage_id(int world, int stage_index) { return std::to_string(world + 1) + "-" + std::to_string(stage_index + 1); }

// Can be null, so callers test the result before using it.
Prefs* prefs() { return Prefs::instance(); }

}  // namespace

AppController::AppController() : eng::Node("App") {}

AppController::~AppController() = default;

StageHostFactory& AppController::factories() { return get_tree()->service<StageHostFactory>(); }

// --- Start-up ------------------------------------------------------------------------------

void AppController::register_input_actions(eng::SceneTree& tree) {
  eng::InputMap& map = tree.service<eng::InputMap>();
  for (const ActionRow& row : ACTIONS) {
    // An action that is already in the map is kept and gains these bindings.
    if (!map.has_action(row.name)) map.add_action(row.name);
    for (int key : row.keys) map.action_add_binding(row.name, InputBinding::key(key));
    for (int button : row.buttons) map.action_add_binding(row.name, InputBinding::joy_button(button));
  }
  map.action_add_binding("ui_accept", InputBinding::joy_button(eng::JoyButton::A));
  map.action_add_binding("ui_up", InputBinding::joy_button(eng::JoyButton::DPAD_UP));
  map.action_add_binding("ui_down", InputBinding::joy_button(eng::JoyButton::DPAD_DOWN));
  map.action_add_binding("ui_left", InputBinding::joy_button(eng::JoyButton::DPAD_LEFT));
  map.action_add_binding("ui_right", InputBinding::joy_button(eng::JoyButton::DPAD_RIGHT));
  // One axis serves both actions; the sign picks the direction.
  map.action_add_binding("left", InputBinding::joy_axis(eng::JoyAxis::LEFT_X, -1));
  map.action_add_binding("right", InputBinding::joy_axis(eng::JoyAxis::LEFT_X, 1));
}

std::shared_ptr<eng::Theme> AppController::make_theme() {
  auto theme = std::make_shared<eng::Theme>();
  if (prefs()) theme->default_font = prefs()->font;
  theme->default_font_size = 12;
  const Color ink = Color::hex("#301628");
  theme->set_color("Label", "font_color", ink);
  for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color"}) theme->set_color("Button", c, ink);
  const Color button_border = Color::hex("#673255");
  theme->set_stylebox("Button", "normal", theme_box(Color::hex("#ffe9ee"), button_border));
  theme->set_stylebox("Button", "disabled", theme_box(Color::hex("#ffe9ee"), button_border));
  theme->set_stylebox("Button", "hover", theme_box(Color::hex("#fff5c8"), button_border));
  // Focus has the same look as hover, so a button chosen by keyboard or pad looks like one under
  // the pointer.
  theme->set_stylebox("Button", "focus", theme_box(Color::hex("#fff5c8"), button_border));
  theme->set_stylebox("Button", "pressed", theme_box(Color::hex("#f1a6d1"), button_border));
  theme->set_stylebox("PanelContainer", "panel", theme_box(Color::hex("#fff4ee"), Color::hex("#713f68")));
  return theme;
}

void AppController::enter_tree() {
  // Entering a tree a second time must not build the UI and the music player again; exit_tree
  // leaves the flag set.
  if (started_) return;
  started_ = true;
  eng::SceneTree& tree = *get_tree();
  eng::Os& os = tree.os();
  // The content probe runs instead of the game; a controller nested by the probe's classic stage
  // is the game the probe looks at.
  if (os.has_user_arg("--content-probe") && os.has_user_arg("--qa") && tree.current_scene() == this) {
    if (eng::Status s = tree.change_scene("scenes/reviews/content_probe"); !s) eng::log_error(s.error());
    // No UI or music player is built on this path; the null test in exit_tree covers that.
    return;
  }
  // Keeps this node, and with it the menus and the input handling, running while the tree is
  // paused. Without it nothing here could react to end the pause.
  set_process_mode(eng::ProcessMode::Always);
  // A headless run has every available stage open, see progress_open.
  ignore_progress = os.is_headless();
  register_input_actions(tree);
  theme = make_theme();

  layer = add_child(std::make_unique<eng::CanvasLayer>("UILayer", UI_LAYER));
  ui = layer->create_child<Control>("UI");
  ui->theme = theme;
  ui->mouse_filter = eng::MouseFilter::Pass;
  ui->set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  ui->resized.connect(this, [this] { layout_ui(); });

  menu_music = create_child<eng::AudioPlayer>("MenuMusic");
  menu_music->bus = "Music";
  menu_music->finished.connect(this, [this] {
    // Restarts a track that does not loop by itself, which is how music_stream reports WAV files.
    // During a stage the menu music stays silent.
    if (!game.valid()) start_menu_music();
  });
  if (eng::Display* display = tree.find_service<eng::Display>()) {
    display->focus_changed.connect(this, [this](bool focused) { window_focus_changed(focused); });
  }

  // With this flag set, the UI root and the player exist but no screen is shown and no music
  // starts.
  if (get_meta("direct_test", false).to_bool()) return;
  if (os.has_user_arg("--qa")) {
    show_screen("start");
  } else {
    show_intro();
  }
}

void AppController::exit_tree() {
  if (menu_music) {
    menu_music->stop();
    menu_music->stream.reset();
  }
  if (Art* art = get_tree()->find_service<Art>()) art->clear_cache();
}

// --- Screens -------------------------------------------------------------------------------

void AppController::show_intro() {
  screen = "studio";
  clear_ui();
  // `intro` is a borrowed pointer: the UI owns the node, and clear_ui resets the pointer when it
  // removes it.
  intro = ui->add_child(std::make_unique<BexaOpening>());
  intro->completed.connect(this, [this](const std::string&) { show_screen("start"); });
}

void AppController::show_screen(const std::string& which, const std::string& preferred) {
  // Compared before `screen` changes, so the flag is reset only on arrival from another screen. A
  // rebuild of the same screen, such as store_message makes, keeps it.
  if (which == "chapters" && screen != "chapters") chapter_axis_held = false;
  if (which != screen) info_axis_held = false;
  screen = which;
  shop_touches.clear();
  clear_ui();
  // Screens opened over a paused stage, such as settings or the city shop, stay without menu music
  // because `game` is still valid.
  if (which != "pause" && !menu_music_playing() && !game.valid()) start_menu_music();
  menu_factory = std::make_unique<ScreenFactory>();
  // Without a preferred control, three screens return to the remembered one. The stage and filter
  // names count from 1, so chapter_focus 0 and stage_focus 2 give "Stage_1_3"; guide_card is used
  // as it is.
  std::string focus = preferred;
  if (focus.empty()) {
    if (which == "chapters") focus = "Stage_" + std::to_string(chapter_focus + 1) + "_" + std::to_string(stage_focus + 1);
    if (which == "leaderboard") focus = "BoardFilter_" + std::to_string(board_filter + 1);
    if (which == "guide") focus = "GuideCard_" + std::to_string(guide_card);
  }
  menu_factory->build(*this, which, focus);
  layout_ui();
  // clear_ui took the visible toast away with the old screen, so a message that is still current
  // is shown again.
  if (!toast_key.empty()) menu_factory->toast(toast_key);
}

// Takes over a removed node and destroys it only when the deferred call is done. A screen is often
// replaced from the handler of one of its own buttons, and deleting that button at once would pull
// it from under the running call. The shared_ptr is there because a unique_ptr would make the
// lambda impossible to copy.
void AppController::discard_later(std::unique_ptr<eng::Node> node) {
  if (!node) return;
  std::shared_ptr<eng::Node> held(std::move(node));
  get_tree()->call_deferred([held] {});
}

void AppController::clear_ui() {
  if (!ui) return;
  // The intro is a child of the UI and goes with the others, so this pointer would dangle.
  intro = nullptr;
  while (ui->get_child_count() > 0) discard_later(ui->remove_child(ui->get_child(0)));
}

void AppController::layout_ui() {
  if (!ui || !ui->is_inside_tree()) return;
  // The view the UI is shown in: an off-screen view above it, else the main view.
  const eng::Node& view = view_of(*ui);
  eng::Rect2 design = ScreenLayout::design_rect(view);
  eng::Rect2 safe = ScreenLayout::safe_rect(view);
  for (const auto& child : ui->children()) {
    // Only screens marked with this flag are scaled; the rest keep their own layout.
    if (!child->get_meta("design_screen", false).to_bool()) continue;
    auto* stage_node = dynamic_cast<Control*>(child->get_node_or_null("Stage"));
    if (!stage_node) continue;
    // The stage node keeps its design size and is scaled by the width ratio: a design rect twice
    // as wide as DESIGN gives k = 2. Positions below are therefore in unscaled stage units.
    float k = design.size.x / ScreenLayout::DESIGN.x;
    stage_node->set_position(design.position);
    stage_node->set_size(ScreenLayout::DESIGN);
    stage_node->scale = {k, k};
    // The safe area's bottom right corner in stage units. With k = 2, a design rect at (0, 0) and
    // a safe end of (1300, 720) it is (650, 360); an item of 40 by 20 pinned at (10, 10) then
    // stands at (600, 330).
    Vec2 corner = (safe.end() - design.position) / k;
    // The free height between the safe area's top and the design rect, in stage units, or 0 when
    // there is none.
    float room = std::max(0.0f, (design.position.y - safe.position.y) / k);
    for (const auto& item : stage_node->children()) {
      auto* c = dynamic_cast<Control*>(item.get());
      if (!c) continue;
      if (eng::Variant pin = c->get_meta("pin_bottom_right"); !pin.is_nil()) c->set_position(corner - c->size() - pin.to_vec2());
      if (eng::Variant lift = c->get_meta("lift"); !lift.is_nil()) {
        // x is the item's normal height position and y the most it may rise. With (20, 30) and a
        // room of 12 it moves to 8; with a room of 50 it stops at -10.
        Vec2 l = lift.to_vec2();
        c->set_position({c->position().x, l.x - std::min(l.y, room)});
      }
    }
  }
}

// Tries the named button first, then the nearest enabled "Buy_" button if the name is a product,
// and last the first button that can take the focus.
void AppController::focus_screen(Control* screen_root, const std::string& preferred) {
  if (!screen_root || !screen_root->is_inside_tree()) return;
  if (!preferred.empty()) {
    auto* named = dynamic_cast<eng::Button*>(screen_root->find_child(preferred));
    if (named && !named->disabled()) {
      named->grab_focus();
      return;
    }
    // The candy shop keeps the focus near the product just bought.
    std::vector<eng::Button*> buys;
    std::vector<eng::Node*> stack{screen_root};
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
      for (const auto& c : n->children()) {
        // Tests for the "Buy_" prefix. The walk is depth first, so the list follows the order of
        // the tree.
        if (auto* b = dynamic_cast<eng::Button*>(c.get()); b && b->name().rfind("Buy_", 0) == 0) buys.push_back(b);
        walk(c.get());
      }
    };
    walk(screen_root);
    for (size_t i = 0; i < buys.size(); ++i) {
      // Here `preferred` is a bare product name, as buy_city_item passes it.
      if (buys[i]->name() != "Buy_" + preferred) continue;
      for (size_t d = 0; d < buys.size(); ++d) {
        // Searches outward from the product and tries the later neighbour first: from index 2 of 4
        // the order is 2, 3, 1, 0. The signed type lets i - d fall below zero, where the range
        // test rejects it.
        for (long at : {static_cast<long>(i + d), static_cast<long>(i) - static_cast<long>(d)}) {
          if (at >= 0 && at < static_cast<long>(buys.size()) && !buys[static_cast<size_t>(at)]->disabled()) {
            buys[static_cast<size_t>(at)]->grab_focus();
            return;
          }
        }
      }
      break;
    }
  }
  focus_first(screen_root);
}

// Depth first, testing a button before its children. Returns true once a button has been given the
// focus, which ends the search on all levels.
bool AppController::focus_first(eng::Node* node) {
  for (const auto& child : node->children()) {
    auto* b = dynamic_cast<eng::Button*>(child.get());
    if (b && !b->disabled() && b->is_inside_tree() && b->can_take_focus()) {
      b->grab_focus();
      return true;
    }
    if (focus_first(child.get())) return true;
  }
  return false;
}

// --- Stages --------------------------------------------------------------------------------

bool AppController::progress_open(int world, int stage_index) const {
  if (ignore_progress) return true;
  // Starts at the stage just before the asked one and walks backwards.
  int w = world, s = stage_index - 1;
  while (w >= 0) {
    // Past the front of a world the walk goes on at the last stage of the one before: world 1,
    // stage 0 first looks at world 0, stage STAGE_COUNT - 1.
    if (s < 0) {
      --w;
      s = Levels::STAGE_COUNT - 1;
      continue;
    }
    // The nearest earlier stage that is available decides alone, by being completed or not;
    // unavailable ones are skipped. Without prefs it counts as not completed.
    if (Levels::available(w, s)) return prefs() && prefs()->completed.has(stage_id(w, s));
    --s;
  }
  // No available stage comes before this one, so it is the first and open from the start.
  return true;
}

void AppController::drop_game() {
  StageHost* host = game.get();
  // Cleared before the host is shut down, so from here on the controller counts no stage as
  // running.
  game.reset();
  if (!host) return;
  // The host may be in the middle of its own update (it ends the stage from there): it stays
  // alive and in the tree until the end of the frame, but stops running and drawing now.
  host->set_process_mode(eng::ProcessMode::Disabled);
  host->visible = false;
  host->queue_free();
}

void AppController::start_level(int world, int stage_index) {
  if (!Levels::available(world, stage_index)) return;
  if (!progress_open(world, stage_index)) {
    store_message("stage_locked");
    return;
  }
  chapter_focus = world;
  stage_focus = stage_index;
  chapter_stage_memory[world] = stage_index;
  // A stage can be started while the tree is paused, and the new host is pausable, so it would
  // stand still.
  get_tree()->set_pause(false);
  chapter = world;
  stage = stage_index;
  screen = "game";
  clear_ui();
  // The menus' pictures go with their screens (a screen shown again loads its own): the stage's
  // pictures do not sit beside them.
  get_tree()->service<eng::TextureCache>().clear();
  if (menu_music) menu_music->stop();
  if (StageHost* old = game.get()) {
    // A host that is still running has candies that run_finished has not banked; they would be
    // lost with it.
    if (prefs()) prefs()->bank_candies(old->candy_balance());
  }
  drop_game();

  std::string runtime_id = Levels::runtime_stage_id(world, stage_index);
  StageHostFactory& f = factories();
  std::unique_ptr<StageHost> host;
  // A stage with a runtime id is built only by the runtime factory. If that factory is not set,
  // the classic one is not tried and host stays null.
  if (!runtime_id.empty()) {
    if (f.runtime) host = f.runtime(runtime_id);
  } else if (f.classic) {
    host = f.classic(world, stage_index);
  }
  if (!host) {
    // No host can run this stage yet: back to the chapters screen, with a word to the player.
    eng::log_warning("no stage host for stage " + stage_id(world, stage_index));
    // This has to come before the message: while `screen` is "game" and there is no host,
    // store_message would show nothing.
    show_screen("chapters");
    store_message(STAGE_UNBUILT_TOAST);
    return;
  }
  // Set explicitly, because this node runs even in a pause and the stage below it must not.
  host->set_process_mode(eng::ProcessMode::Pausable);
  StageHost* h = add_child(std::move(host));
  game = h;
  if (!toast_key.empty() && h->offers_toast()) h->toast(toast_key);
  h->pause_requested.connect(this, [this] { pause(); });
  // The signal is null for a host without a shop. The deferred connection opens the shop, and so
  // pauses the tree, after the emitting code has finished.
  if (eng::Signal<>* shop = h->shop_requested_signal()) shop->connect_deferred(this, [this] { open_city_shop(); });
  h->end_signal().connect(this, [this](bool ok, eng::Dictionary run) { run_finished(ok, run); });
}

StageHost* AppController::running_stage() const { return game.get(); }

void AppController::run_finished(bool ok, const eng::Dictionary& run) {
  result = run;
  if (ok && prefs()) prefs()->record(run);
  // The balance is banked after a lost run too; only record depends on success.
  if (run.has("balance") && prefs()) prefs()->bank_candies(run.get("balance").to_int());
  // Dropped before the next screen is shown, since show_screen starts the menu music only when no
  // game is valid.
  drop_game();
  if (ok && Levels::final_stage(chapter, stage)) {
    show_screen("world9_ending");
  } else {
    show_screen(ok ? "complete" : "gameover");
  }
}

// Goes to the next stage of the chapter, then to the first stage of the next chapter, and to the
// chapters screen if neither is available.
void AppController::next_level() {
  if (Levels::available(chapter, stage + 1)) {
    start_level(chapter, stage + 1);
  } else if (Levels::available(chapter + 1, 0)) {
    start_level(chapter + 1, 0);
  } else {
    show_screen("chapters");
  }
}

void AppController::leave_game() {
  // The player may leave from the pause screen, and the tree would stay paused behind the menus.
  get_tree()->set_pause(false);
  if (StageHost* host = game.get(); host && prefs()) prefs()->bank_candies(host->candy_balance());
  drop_game();
  show_screen("chapters");
}

void AppController::pause() {
  StageHost* host = game.get();
  // A second call, such as losing the window's focus while already paused, finds another screen
  // name and does nothing.
  if (screen != "game" || !host) return;
  // Drops the held controls, so that a key let go during the pause does not go on acting
  // afterwards.
  if (host->controls) host->controls->clear();
  get_tree()->set_pause(true);
  show_screen("pause");
}

// Ends both the pause screen and the city shop, which is why it closes the shop whenever the host
// has an economy.
void AppController::resume() {
  StageHost* host = game.get();
  if (!host) return;
  if (ShopEconomy* economy = host->shop_economy()) economy->close_shop();
  if (host->controls) {
    host->controls->clear();
    // Applies the current touch preference, which may have changed while the stage was paused.
    if (host->controls->has_touch_visible() && prefs()) host->controls->set_touch_visible(prefs()->touch_controls_enabled());
  }
  get_tree()->set_pause(false);
  screen = "game";
  clear_ui();
}

void AppController::open_city_shop() {
  StageHost* host = game.get();
  if (screen != "game" || !host) return;
  if (host->controls) host->controls->clear();
  get_tree()->set_pause(true);
  show_screen("city_shop");
}

void AppController::buy_city_item(const std::string& product) {
  StageHost* host = game.get();
  if (screen != "city_shop" || !host) return;
  if (ShopEconomy* economy = host->shop_economy()) economy->buy(product);
  // Rebuilds the shop whatever buy did, and passes the product on so that the focus can stay near
  // it.
  show_screen("city_shop", product);
}

// Shows a message now and keeps its key, so that a screen opened before it expires shows it too.
// During the studio intro it is only kept.
void AppController::store_message(const std::string& key) {
  toast_key = key;
  // Ties each timer to its own message. If message 2 follows message 1, the first timer finds 1 !=
  // 2 and leaves the newer text alone.
  int serial = ++toast_serial;
  StageHost* host = game.get();
  if (screen == "game" && host && host->offers_toast()) {
    host->toast(key);
  } else if (screen != "studio" && screen != "game") {
    show_screen(screen);
  }
  // Runs in a paused tree and at real speed, as messages also appear over a paused stage.
  auto timer = get_tree()->create_timer(MENU_TOAST_SECONDS, {.process_always = true, .ignore_time_scale = true});
  timer->timeout.connect(this, [this, serial] {
    if (serial != toast_serial) return;
    toast_key.clear();
    if (screen != "studio" && screen != "game") show_screen(screen);
  });
}

// --- Music ---------------------------------------------------------------------------------

AppController::Music AppController::music_stream(eng::SceneTree& tree, const std::string& name) {
  eng::Files& files = tree.os().files();
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  std::string mp3 = "res://assets/audio/music_" + name + ".mp3";
  if (files.file_exists(mp3)) {
    // The second value tells whether the track loops: true for MP3, false for WAV. A file that
    // exists but fails to load falls through to the next choice.
    if (auto s = eng::AudioStream::load(audio, mp3, {.streamed = true})) return {*s, true};
  }
  std::string wav = "res://assets/audio/music_" + (name == "menu" ? std::string("0") : name) + ".wav";
  if (files.file_exists(wav)) {
    if (auto s = eng::AudioStream::load(audio, wav, {.streamed = true})) return {*s, false};
  }
  // Falls back to track "0", and the test ends the recursion there. For "3" the order is
  // music_3.mp3, music_3.wav, music_0.mp3, music_0.wav, then an empty stream.
  if (name != "0") return music_stream(tree, "0");
  return {};
}

void AppController::start_menu_music() {
  if (!menu_music) return;
  // The stream is loaded once and reused on later starts, until exit_tree releases it.
  if (!menu_music->stream) {
    Music m = music_stream(*get_tree(), "menu");
    menu_music->stream = m.stream;
    menu_music->loop = m.loops;
  }
  if (menu_music->stream) menu_music->play();
}

bool AppController::menu_music_playing() const { return menu_music && menu_music->playing(); }

// --- Input ---------------------------------------------------------------------------------

void AppController::window_focus_changed(bool focused) {
  // With prefs' qa flag set, losing the focus does not pause the stage.
  if (!focused && screen == "game" && !(prefs() && prefs()->qa)) pause();
}

void AppController::input(InputEvent& ev) {
  const eng::InputMap& map = get_tree()->service<eng::InputMap>();
  // These screens get the event first; what navigation_input does not use goes on to the checks
  // below.
  if ((screen == "guide" || screen == "leaderboard" || screen == "chapters") && navigation_input(ev)) {
    ev.handled = true;
    return;
  }
  if (screen == "city_shop" && is_touch_or_emulated(ev)) {
    shop_touch(ev);
    // Every touch and its emulated mouse event ends here, so one tap cannot also act as a click.
    ev.handled = true;
    return;
  }
  if (screen == "city_shop" && (map.is_action_pressed(ev, "pause") || pad_b_pressed(ev))) {
    resume();
    ev.handled = true;
    // resume has set `screen` to "game", so without this return the next check would pause the
    // stage again with the same event.
    return;
  }
  if (map.is_action_pressed(ev, "pause")) {
    if (screen == "game") {
      pause();
    } else if (screen == "pause") {
      resume();
    } else if (settings_from_pause) {
      // Settings opened from the pause screen lead back to it, not to the start screen, which
      // would leave the stage waiting behind.
      settings_from_pause = false;
      show_screen("pause");
    } else if (screen != "studio" && screen != "start") {
      show_screen("start");
    }
  }
  if (map.is_action_pressed(ev, "discard") && screen == "game" && Levels::oven_world(chapter)) {
    if (StageHost* host = game.get()) host->discard_ingredients();
  }
  // The pad's B goes back one step like the pause action, but during a stage it does nothing here.
  if (pad_b_pressed(ev)) {
    if (screen == "pause") {
      resume();
    } else if (screen == "settings" && settings_from_pause) {
      settings_from_pause = false;
      show_screen("pause");
    } else if (screen != "game" && screen != "studio" && screen != "start") {
      show_screen("start");
    }
  }
}

}  // namespace noralune
