// Records stage 1-1's auto-play pilot as the controllers' part of an input timeline for the
// simulated headset (engine/xr/xr_input_timeline.hpp). The stage plays on the desktop as the
// headset plays it: with the world-1 swaps of the headset (Minimal13) and with every input going
// through the headset's remap (XrInputRemap), so that replaying the written lines on the simulated
// headset repeats the run update for update. The pilot's walk becomes the left thumbstick
// ("stick", its strength moved past the action's dead zone as a stick needs), its jump the right
// A (Space). Its bubble button becomes what the desktop's press would have done: the right B (B)
// when she carries an enemy or has one in reach (a throw or a catch, after which the press is
// used up and let go for an update, as the pilot would), else the left X (X: the interaction or
// the gum bridge) together with the right B held (B: the bubble and its window). On the candy
// shop screen a purchase is the game key Enter on the focused buy button (the shop focuses its
// first product) and leaving is the right B (back). PILOT_TIMELINE_TRACE=1 prints where each X
// was pressed, to compare with the session's "[V8_XR_X]" lines.
//
//   build/pilot_timeline --offset=N --out=steps.jsonl [--until=yellow]
//
// Update t (t = 0 on the first display frame after the stage host was made, once its first
// physics update ran) is written at frame N + t, so N is the simulated session's frame on which
// the chapters screen starts the stage. It stops once the named forest mechanism is solved
// (default "yellow"), or after 20000 updates.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/xr/xr_types.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_world.hpp"
#include "src/game_scenes.hpp"
#include "src/qa/demo_pilot.hpp"
#include "src/qa/pilot_run.hpp"
#include "src/xr/inflate13.hpp"
#include "src/xr/minimal13.hpp"
#include "src/xr/xr_input_remap.hpp"

namespace {

using noralune::AppController;
using noralune::Game;

constexpr int MAX_UPDATES = 20000;

std::string arg(int argc, char** argv, const std::string& name, const std::string& fallback) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  }
  return fallback;
}

AppController* find_app(eng::SceneTree& tree) { return dynamic_cast<AppController*>(tree.current_scene()); }

// The controllers' state of one update, as the timeline can say it.
struct Hands {
  float stick = 0.0f;
  bool a = false, x = false, b = false, enter = false;
};

struct Recorder {
  int offset = 0;
  std::vector<std::pair<int, std::string>> lines;
  Hands last;

  void line(int t, const std::string& body) { lines.emplace_back(offset + t, "{\"frame\": " + std::to_string(offset + t) + ", " + body + "}"); }
  void key(int t, const char* group, const char* name, bool down) {
    line(t, std::string("\"") + group + "\": {\"" + name + "\": " + (down ? "true" : "false") + "}");
  }
  void write(int t, const Hands& h) {
    if (h.stick != last.stick) {
      char text[64];
      std::snprintf(text, sizeof text, "\"stick\": [%.3f, 0]", h.stick);
      line(t, text);
    }
    if (h.a != last.a) key(t, "keys", "Space", h.a);
    if (h.x != last.x) key(t, "keys", "X", h.x);
    if (h.b != last.b) key(t, "keys", "B", h.b);
    // The session hands game keys to the game as its frame begins, a frame before the host
    // reads the controllers of that frame.
    if (h.enter != last.enter) key(t + 1, "game_keys", "Enter", h.enter);
    last = h;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const char* content = std::getenv("NORALUNE_CONTENT");
  const std::string until = arg(argc, argv, "--until", "yellow");
  const std::string out_path = arg(argc, argv, "--out", "pilot_timeline.jsonl");
  const auto user = std::filesystem::temp_directory_path() / ("pilot_timeline_" + std::to_string(::getpid()));
  eng::OsConfig c;
  c.features = {"pc"};
  c.args = {"--qa"};
  c.content_root = content ? content : "content";
  c.user_root = user.string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(c));
  noralune::register_game_scenes(tree.scenes());
  noralune::install_singletons(tree);
  if (eng::Status s = tree.change_scene("scenes/app"); !s) {
    std::fprintf(stderr, "%s\n", s.error().c_str());
    return 1;
  }
  eng::Input& input = tree.service<eng::Input>();
  Recorder rec;
  rec.offset = std::atoi(arg(argc, argv, "--offset", "0").c_str());
  noralune::XrInputRemap remap;
  noralune::DemoPilot pilot;
  Game* bound = nullptr;
  bool started = false;
  int t = -1;
  bool bubble_held = false, catching = false;
  int code = 1;
  for (int frame = 0; frame < MAX_UPDATES * 2 && t < MAX_UPDATES; ++frame) {
    tree.iterate(1.0 / 60.0);
    AppController* app = find_app(tree);
    if (!app || app->screen.empty()) continue;
    if (!started) {
      started = true;
      app->ignore_progress = true;
      app->start_level(0, 0);
      continue;
    }
    auto* g = dynamic_cast<Game*>(app->game.get());
    if (!g) continue;
    if (g != bound) {
      bound = g;
      noralune::Minimal13::setup(*g, tree.service<eng::InputMap>());
    }
    ++t;
    if (g->forest && g->forest->is_solved(until)) {
      std::fprintf(stderr, "%s solved at update %d x=%.1f\n", until.c_str(), t, g->player->position.x);
      code = 0;
      break;
    }
    const bool playing = app->screen == "game";
    Hands h;
    if (playing) {
      const noralune::PilotCommand cmd = pilot.step(*g);
      // The desktop pilot sets the walk's strength; the stick's strength begins past the action's
      // dead zone.
      const float strength = std::abs(cmd.axis);
      const float dead = tree.service<eng::InputMap>().action_get_deadzone("right");
      const float stick = strength > noralune::PilotRun::AXIS_DEAD_ZONE ? std::copysign(dead + strength * (1.0f - dead), cmd.axis) : 0.0f;
      h.stick = std::round(stick * 1000.0f) / 1000.0f;
      h.a = cmd.jump;
      // The desktop's fresh press throws a carried enemy or catches the one in reach, else
      // interacts (or makes a gum bridge), and a hold that was not used up blows: the headset's
      // B throws and catches, its X interacts, and B held blows.
      auto* rule = dynamic_cast<noralune::Inflate13*>(g->player->bubble_rule.get());
      if (catching && rule && rule->v2_b_consumed) {
        // Used up: the desktop pilot would see it and let go for an update.
        catching = false;
        bubble_held = false;
      } else {
        if (cmd.bubble && !bubble_held) catching = g->player->carrying() || g->capture_target();
        bubble_held = cmd.bubble;
        h.x = cmd.bubble && !catching;
        h.b = cmd.bubble;
      }
    } else if (app->screen == "city_shop") {
      const std::string name = pilot.menu_button(*app);
      h.enter = name != "ShopClose" && !rec.last.enter;
      h.b = name == "ShopClose" && !rec.last.b;
      bubble_held = false;
    }
    if (h.x && !rec.last.x && std::getenv("PILOT_TIMELINE_TRACE")) std::fprintf(stderr, "X at update %d x=%f\n", t, g->player->position.x);
    rec.write(t, h);
    eng::XrControllerState left, right;
    left.active = right.active = true;
    left.primary = {h.stick, 0.0f};
    left.ax_button = h.x;
    right.ax_button = h.a;
    right.by_button = h.b;
    remap.read(left, right, playing, false, input);
    if (h.enter != (input.is_physical_key_pressed(eng::Key::ENTER))) {
      eng::InputEvent ev;
      ev.type = eng::InputEventType::Key;
      ev.physical_key = ev.key = eng::Key::ENTER;
      ev.pressed = h.enter;
      input.parse_input_event(ev);
    }
  }
  std::stable_sort(rec.lines.begin(), rec.lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The game prints its own lines on standard output: the steps go to their file.
  if (FILE* out = std::fopen(out_path.c_str(), "w")) {
    for (const auto& [f, text] : rec.lines) std::fprintf(out, "%s\n", text.c_str());
    std::fclose(out);
  } else {
    std::fprintf(stderr, "cannot write %s\n", out_path.c_str());
    code = 1;
  }
  if (code) std::fprintf(stderr, "%s not solved\n", until.c_str());
  std::filesystem::remove_all(user);
  return code;
}
