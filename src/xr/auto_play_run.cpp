/*
 * Plays a stage without a person and measures how it runs. In each physics tick a command comes
 * from a recorded replay or from a DemoPilot, and inject() turns it into finger events for the
 * stage's own touch controls. bind() starts afresh for each stage. Around every frame,
 * frame_start() and frame_end() take timings and handle screenshots, which are saved once a later
 * frame has been drawn. At the stage end the statistics are printed, the trace is dumped, and then
 * the report and the recording are written and the program may quit.
 */
#include "src/xr/auto_play_run.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/dictionary.hpp"
#include "engine/core/engine_version.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_world.hpp"
#include "src/qa/demo_pilot.hpp"
#include "src/xr/frame_stats.hpp"
#include "src/xr/frame_trace.hpp"
#include "src/xr/inflate13.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/stage_presentation.hpp"

namespace noralune {

namespace {

// A steady clock, so changes to the system time do not distort intervals. The value has no meaning
// as a date; use differences.
int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string truth(bool b) { return b ? "true" : "false"; }

// Three decimals, 12.5 as "12.500"; the buffer cuts very large values at 31 characters.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// These three texts go into the report's "renderer" entry; finish_stage() picks one.
constexpr const char* RENDERER_PRESENTED_11 = "thin centred voxel frames / single backdrop / plinth HUD (1-1)";
constexpr const char* RENDERER_PRESENTED_12 = "thin centred voxel frames / single backdrop / plinth HUD (1-2)";
constexpr const char* RENDERER_MIRRORED = "live voxel / cached sprite frames / 3 parallax planes";

}  // namespace

AutoPlayRun::AutoPlayRun(LiveMain& host) : host_(host) {
  shot_path = host.options.shot;
  shot_at = host.options.shot_at;
  // With no window given the value is 0, which switches profile_window() off.
  qa_window = host.options.qa_window.value_or(0.0);
  exit_on_complete = host.options.exit_on_complete;
}

AutoPlayRun::~AutoPlayRun() = default;

std::string AutoPlayRun::report_name(int chapter, int stage) { return "render-bot-" + ReplayFile::stage_name(chapter, stage) + ".json"; }

std::string AutoPlayRun::marketing_name(int chapter, int stage, int threshold) {
  char digits[16];
  // Padding to five digits makes file names sort by position: 1200 becomes 01200.
  std::snprintf(digits, sizeof digits, "%05d", threshold);
  return "game_" + ReplayFile::stage_name(chapter, stage) + "_" + digits + ".png";
}

std::string AutoPlayRun::recording_name(int chapter, int stage) { return "replay-" + ReplayFile::stage_name(chapter, stage) + ".json"; }

// Goes by the start options, whereas physics_tick() looks at the host's own bot and replay flags.
// With those flags alone the stage is driven, but no frames are measured and no report is written.
bool AutoPlayRun::run() const { return host_.options.bot || host_.options.replay; }

// Fetched anew on each use because the controls belong to the current stage; null without a valid
// game.
Controls* AutoPlayRun::controls() const {
  Game* g = host_.valid_game();
  return g ? g->touch_controls() : nullptr;
}

// --- Binding and ticks ------------------------------------------------------------------------------

void AutoPlayRun::bind(Game& stage) {
  // Fingers went down on the old controls; the new ones start untouched, and no inflate press
  // carries over from the stage before.
  eng::Input& input = host_.get_tree()->service<eng::Input>();
  // The action lives in the input service, not in the stage, so it would outlast the stage change.
  if (input.is_action_pressed(Inflate13::ACTION)) input.action_release(Inflate13::ACTION);
  touch_down = false;
  touch_action.clear();
  jump_ticks = 0;
  // Each stage gets its own recording, starting from an empty list.
  recorded.clear();
  if (host_.options.bot) {
    if (Controls* touch = stage.touch_controls()) touch->set_touch_visible(true);
    // A new pilot for each stage, so nothing it remembered carries over.
    pilot = std::make_unique<DemoPilot>();
  }
  if (host_.options.replay) {
    // Emptied before loading: if the file is missing or unreadable, the list stays empty and
    // replay_tick() drives nothing.
    replay_frames.clear();
    replay_index = 0;
    const std::string path = ReplayFile::path(stage.chapter, stage.stage);
    const eng::Files& files = host_.get_tree()->os().files();
    if (!files.file_exists(path)) {
      eng::print_line("[V2] REPLAY_MISSING " + path);
      return;
    }
    auto text = files.read_file(path, ReplayFile::MAX_BYTES);
    // Passes a read error on as a parse result, so the check below covers both failures.
    auto frames = text ? ReplayFile::parse(*text) : eng::Result<std::vector<ReplayFrame>>(eng::Error{text.error()});
    if (!frames) {
      eng::log_warning("[V2] replay " + path + " is unreadable, nothing is replayed: " + frames.error());
      return;
    }
    replay_frames = std::move(frames).value();
    eng::print_line("[V2] REPLAY_LOADED " + path + " frames=" + std::to_string(replay_frames.size()));
  }
}

// Runs before the stage update that should see its input. Every early return comes before a replay
// frame is used or a pilot step is recorded, so such ticks do not shift a replay against its
// recording.
void AutoPlayRun::physics_tick() {
  // 1.
  Game* g = host_.valid_game();
  if (!host_.booted || !g || !host_.app) return;
  // A stage frozen by the profile window keeps its fingers lifted.
  if (g->object_id() == frozen_stage_) return;
  // 2.
  if (StagePresentation* p = host_.level11_presentation; p && p->tutorial_open()) {
    // An open tutorial is closed instead of played through; driving resumes in a later tick.
    if ((host_.bot || host_.replay) && p->polish) p->polish->close_tutorial();
    return;
  }
  PilotCommand command;
  bool drive = false;
  // The replay wins if both are switched on.
  if (host_.replay) {
    drive = replay_tick(*g, command);  // 3.
  } else if (host_.bot) {
    drive = pilot_tick(*g, command);  // 4.
  }
  if (drive) inject(*g, command);  // 5: neither drives nothing.
}

// Uses up one frame per call whatever screen is showing, since pilot_tick() records one per call
// as well. After the last frame nothing more is sent, and the fingers stay as that frame left
// them.
bool AutoPlayRun::replay_tick(Game& g, PilotCommand& command) {
  if (replay_index >= replay_frames.size()) return false;
  const ReplayFrame frame = replay_frames[replay_index++];
  const std::string& screen = host_.app->screen;
  if (replay_index % LOG_EVERY == 0) {
    const Player* heroine = g.player.get();
    eng::print_line("[V2] REPLAY_TICK " + std::to_string(replay_index) + " x=" + number(heroine ? heroine->position.x : -1.0) +
                    " screen=" + screen);
  }
  if (screen == "city_shop") {
    // Fingers go up first, so that none is still held when the stage comes back from the shop.
    release_touch();
    press_shop_button(frame.menu.empty() ? "ShopClose" : frame.menu);
    return false;
  }
  if (screen != "game") return false;
  // A frame with a menu entry was recorded in the shop. Met on the game screen, it means standing
  // still, not the command stored beside it.
  command = frame.menu.empty() ? frame.command : PilotCommand{.axis = 0.0f, .jump = false, .bubble = false};
  return true;
}

// Asks the pilot for this tick's action and, when recording, stores exactly one frame on each
// path. Returns true when the command is meant for the stage.
bool AutoPlayRun::pilot_tick(Game& g, PilotCommand& command) {
  if (!pilot) pilot = std::make_unique<DemoPilot>();  // switched on by a QA tool mid-stage
  const bool record = host_.options.record_replay;
  const std::string& screen = host_.app->screen;
  if (screen == "city_shop") {
    release_touch();
    const std::string name = pilot->menu_button(*host_.app);
    if (record) recorded.push_back({.command = {}, .menu = name.empty() ? "ShopClose" : name});
    if (!name.empty()) press_shop_button(name);
    return false;
  }
  if (screen != "game") {
    // A replay uses up a frame on this tick too.
    if (record) recorded.push_back({.command = {.axis = 0.0f, .jump = false, .bubble = false}, .menu = {}});
    return false;
  }
  command = pilot->step(g);
  if (record) recorded.push_back({.command = command, .menu = {}});
  // Counts ticks on the game screen alone, so it can lag behind the number of recorded frames.
  if (++bot_ticks % LOG_EVERY == 0) {
    const Player* heroine = g.player.get();
    eng::Dictionary seals;
    if (g.forest) {
      for (const auto& [key, on] : g.forest->solved) seals.set(key, on);
    }
    eng::print_line("[V2_BOT] tick=" + std::to_string(bot_ticks) + " x=" + number(heroine ? heroine->position.x : -1.0) +
                    " health=" + std::to_string(g.health) + " solved=" + eng::to_json(seals));
  }
  return true;
}

// Emits the button's signal directly instead of sending a touch. An unknown name, a control that
// is no button, or a disabled button is passed over silently.
void AutoPlayRun::press_shop_button(const std::string& name) {
  eng::Control* ui = host_.app ? host_.app->ui : nullptr;
  auto* button = ui ? dynamic_cast<eng::Button*>(ui->find_child(name)) : nullptr;
  if (button && !button->disabled()) button->pressed.emit();
}

// Turns one command into finger events and the inflate action. It remembers what is held in
// touch_down, touch_action and jump_ticks, so that presses and releases are sent on changes. The
// command is a copy because steps 7 and 8 edit it.
void AutoPlayRun::inject(Game& g, PilotCommand command) {
  Controls* touch = g.touch_controls();
  const Player* heroine = g.player.get();
  if (!touch) return;
  // 6.
  if (!touch->touch_visible()) touch->set_touch_visible(true);
  // 7.
  const auto* inflate = heroine ? dynamic_cast<const Inflate13*>(heroine->bubble_rule.get()) : nullptr;
  // Once the bubble has been used up, holding on is pointless: dropping the wish here makes steps
  // 10 and 11 release the action and the button.
  if (heroine && (heroine->forest_consumed || (inflate && inflate->v2_b_consumed))) command.bubble = false;
  // 8.
  jump_ticks = command.jump ? jump_ticks + 1 : 0;
  if (jump_ticks >= JUMP_CAP) {
    command.jump = false;
    jump_ticks = 0;
  }
  // 9.
  const eng::Vec2 centre = touch->joy_center();
  // A drag needs a finger that is already down, so the stick is first touched at its centre and
  // stays held until release_touch().
  if (!touch_down) {
    _finger(STICK_FINGER, centre, true);
    touch_down = true;
  }
  // Axis 1 moves the finger JOY_TRAVEL to the right, -1 as far to the left, and 0 back to the
  // centre. Sent in every tick.
  _finger(STICK_FINGER, centre + eng::Vec2{Controls::JOY_TRAVEL * command.axis, 0}, true, true);
  // 10.
  eng::Input& input = host_.get_tree()->service<eng::Input>();
  // The check before each call keeps a held bubble to one press, not one per tick.
  if (command.bubble) {
    if (!input.is_action_pressed(Inflate13::ACTION)) input.action_press(Inflate13::ACTION);
  } else if (input.is_action_pressed(Inflate13::ACTION)) {
    input.action_release(Inflate13::ACTION);
  }
  // 11.
  const std::string wanted = command.jump ? "jump" : command.bubble ? "bubble" : "";
  if (wanted == touch_action) return;
  // The old button is let go before the new one is touched, as both events use the same finger
  // index.
  if (!touch_action.empty()) _finger(BUTTON_FINGER, touch_action == "jump" ? touch->jump_center() : touch->bubble_center(), false);
  if (!wanted.empty()) _finger(BUTTON_FINGER, wanted == "jump" ? touch->jump_center() : touch->bubble_center(), true);
  touch_action = wanted;
}

void AutoPlayRun::release_touch() {
  if (!run() || !host_.valid_game()) return;
  eng::Input& input = host_.get_tree()->service<eng::Input>();
  if (input.is_action_pressed(Inflate13::ACTION)) input.action_release(Inflate13::ACTION);
  Controls* touch = controls();
  if (touch_down && touch) _finger(STICK_FINGER, touch->joy_center(), false);
  if (!touch_action.empty() && touch) _finger(BUTTON_FINGER, touch->jump_center(), false);
  // Cleared even when the controls are gone, so the next inject() begins with a fresh touch.
  touch_down = false;
  touch_action.clear();
}

// Sends one touch or drag event. The point is in the controls' own coordinates and is converted to
// screen coordinates here.
void AutoPlayRun::_finger(int index, eng::Vec2 point, bool pressed, bool drag) {
  Controls* touch = controls();
  if (!touch) return;
  eng::InputEvent ev;
  ev.type = drag ? eng::InputEventType::ScreenDrag : eng::InputEventType::ScreenTouch;
  ev.index = index;
  ev.pressed = pressed;
  ev.position = touch->get_screen_transform().xform(point);
  // Ties the event to the HUD's view when there is one.
  if (host_.hud_view) ev.view = host_.hud_view->object_id();
  // At once, so that this tick's stage update sees it.
  host_.get_tree()->dispatch_input(ev);
}

// --- Frames ------------------------------------------------------------------------------------------

void AutoPlayRun::frame_start() {
  // The order counts. Saving comes before measuring, so the time a PNG takes falls into the
  // interval recorded right after it. Measuring comes before the profile window, which ends all
  // measuring, so the closing frame is still included.
  save_pending_capture();
  measure_frame();
  profile_window();
}

void AutoPlayRun::measure_frame() {
  if (!run() || host_.qa_finished) return;
  const int64_t now = now_us();
  // The first call has no earlier frame to compare with and just starts the clock.
  if (frame_measure_start_us == 0) {
    frame_measure_start_us = now;
  } else {
    // Capped because intervals are stored in 32 bits, which hold about 35 minutes in microseconds.
    const auto interval = static_cast<int32_t>(std::min<int64_t>(now - previous_frame_us, INT32_MAX));
    if (host_.frame_trace) host_.frame_trace->record(interval, host_.clock, host_.valid_game(), host_.playing);
    // The trace gets every interval, the statistics just those after the warm-up.
    if (now - frame_measure_start_us > WARMUP_US) frame_intervals.push_back(interval);
  }
  previous_frame_us = now;
}

// Stops the stage once its own clock reaches qa_window and dumps the trace. qa_finished makes this
// happen once and also stops measure_frame().
void AutoPlayRun::profile_window() {
  Game* g = host_.valid_game();
  if (qa_window <= 0.0 || host_.qa_finished || !g || g->elapsed < qa_window) return;
  host_.qa_finished = true;
  // Before the freeze, because physics_tick() leaves this stage alone afterwards.
  release_touch();
  g->set_process_mode(eng::ProcessMode::Disabled);  // it freezes where it stands
  frozen_stage_ = g->object_id();
  const double game_seconds = g->elapsed;
  const int stage = g->stage + 1;
  eng::print_line("[V5_PROFILE_WINDOW_STOP] game_seconds=" + number(game_seconds) + " wall_seconds=" + number(host_.clock));
  // Holds copies of the stage number and the time, since the dump may call it after this function
  // has returned.
  auto complete = [stage, game_seconds] {
    eng::print_line("[V5_PROFILE_WINDOW_COMPLETE] stage=" + std::to_string(stage) + " game_seconds=" + number(game_seconds) +
                    " NOT_A_COMPLETED_ROUTE=true");
  };
  if (host_.frame_trace) {
    host_.frame_trace->dump(stage, complete);
  } else {
    complete();
  }
}

// Requests a capture when the heroine has passed a threshold not yet taken. One is handled at a
// time: if she passes two at once, the second waits until the first is dealt with.
void AutoPlayRun::marketing() {
  Game* g = host_.valid_game();
  const Player* heroine = g ? g->player.get() : nullptr;
  if (!host_.options.marketing || capture_busy || !heroine || !host_.playing) return;
  for (int threshold : MARKETING_THRESHOLDS) {
    if (marketing_shots.contains(threshold) || heroine->position.x < threshold) continue;
    // Noted at the request, not after saving, so a failed capture is not tried again.
    marketing_shots.insert(threshold);
    capture_busy = true;
    pending_capture_ = marketing_name(g->chapter, g->stage, threshold);
    // save_pending_capture() waits until the count exceeds this, which means a frame has been
    // drawn since the request.
    pending_after_frame_ = host_.get_tree()->service<eng::Renderer>().frames_drawn();
    pending_shot_ = false;
    return;
  }
}

void AutoPlayRun::frame_end(double host_ms, int sprite_changes) {
  // The caller's counter keeps rising, so the difference is what this frame added: 120 and then
  // 123 gives 3.
  const int changes = sprite_changes - sprite_changes_seen_;
  sprite_changes_seen_ = sprite_changes;
  // Waits while another capture is pending, since there is room for one. Clearing shot_path
  // afterwards makes it a single shot.
  if (!shot_path.empty() && host_.clock >= shot_at && pending_capture_.empty()) {
    pending_capture_ = shot_path;
    shot_path.clear();
    pending_after_frame_ = host_.get_tree()->service<eng::Renderer>().frames_drawn();
    pending_shot_ = true;
  }
  if (FrameTrace* trace = host_.frame_trace.get()) {
    Game* g = host_.valid_game();
    const Player* heroine = g ? g->player.get() : nullptr;
    const float x = heroine ? heroine->position.x : -1.0f;
    FrameTrace::Operations ops;
    ops.mirror_us = static_cast<int32_t>(host_ms * 1000.0);
    ops.sync_us = static_cast<int32_t>(host_.frame_sync_ms * 1000.0);
    ops.sprite_frame_changes = changes;
    ops.hud_submit = host_.frame_hud_submitted;
    ops.visual_active = host_.frame_visual_active;
    ops.player_x = heroine ? static_cast<int32_t>(x) : -1;
    // Stages count from 0, so this means the second stage of a chapter; both ends of the range are
    // excluded.
    ops.water_zone = g && g->stage == 1 && x > WATER_FROM && x < WATER_TO;
    trace->operations(ops);
  }
}

void AutoPlayRun::save_pending_capture() {
  if (pending_capture_.empty()) return;
  eng::Renderer& renderer = host_.get_tree()->service<eng::Renderer>();
  if (renderer.frames_drawn() <= pending_after_frame_) return;  // its frame is not drawn yet
  const std::string name = std::move(pending_capture_);
  // A moved-from string may still hold text, and an empty name is the sign for "nothing pending".
  pending_capture_.clear();
  if (pending_shot_) {
    // A mistyped folder fails the run rather than being made on the spot.
    const std::string folder = std::filesystem::path(name).parent_path().string();
    // A bare file name has no parent folder and needs no check.
    const eng::Status saved = folder.empty() || host_.get_tree()->os().files().dir_exists(folder)
                                  ? renderer.save_png(name)
                                  : eng::Status(eng::Error{"the folder " + folder + " does not exist"});
    if (saved) {
      eng::print_line("[V2] SHOT_SAVED " + name);
    } else {
      eng::log_error("[V2] the screenshot " + name + " was not saved: " + saved.error());
    }
    // A requested shot ends the run, with exit code 1 if it could not be saved.
    quit(saved ? 0 : 1);
    return;
  }
  // Reset before saving, so a failure does not block the thresholds still to come.
  capture_busy = false;
  const std::string path = output_path(name);
  if (path.empty()) return;
  if (const eng::Status saved = renderer.save_png(path); saved) {
    eng::print_line("[V2] MARKETING_SAVED " + path);
  } else {
    eng::log_error("[V2] the marketing capture " + path + " was not saved: " + saved.error());
  }
}

// --- The stage end ------------------------------------------------------------------------------------

void AutoPlayRun::stage_finished(bool ok, const eng::Dictionary& result) {
  // The result counts stages from 0, the log lines from 1.
  const int stage = static_cast<int>(result.get("stage", int64_t{0}).to_int()) + 1;
  // 1.
  if (!frame_intervals.empty()) {
    const FrameStats stats = FrameStats::of(frame_intervals, stage);
    eng::print_line("[V4_FRAME_STATS] " + stats.to_json());
    // The raw intervals follow the summary in the log, packed and split over several lines.
    const std::string packed = FrameStats::pack(frame_intervals.data(), frame_intervals.size());
    for (const std::string& line : FrameStats::data_lines("[V4_FRAME_DATA]", stage, packed)) eng::print_line(line);
  }
  // 2, then 3 once the dump has ended. The result is a shared dictionary: the copy stays the same.
  if (host_.frame_trace) {
    host_.frame_trace->dump(stage, [this, ok, result] { finish_stage(ok, result); });
  } else {
    finish_stage(ok, result);
  }
}

// Writes the report and the recording, prints the result and may quit. A file that cannot be
// written is logged; the result lines still come out, and the exit code depends on the stage's
// outcome alone.
void AutoPlayRun::finish_stage(bool ok, const eng::Dictionary& result) {
  if (!run()) return;
  const int chapter = static_cast<int>(result.get("chapter", int64_t{0}).to_int());
  const int stage = static_cast<int>(result.get("stage", int64_t{0}).to_int());
  eng::Dictionary report;
  report.set("passed", ok);
  report.set("result", result);
  report.set("xr", host_.xr_on);
  const char* renderer = RENDERER_MIRRORED;
  // The stage is still counted from 0 here, so 1 is the second stage.
  if (host_.level11_presentation) renderer = stage == 1 ? RENDERER_PRESENTED_12 : RENDERER_PRESENTED_11;
  report.set("renderer", std::string(renderer));
  report.set("engine", std::string(eng::ENGINE_VERSION));
  // An empty path means the output folder could not be made, which output_path() has already
  // logged.
  if (const std::string path = output_path(report_name(chapter, stage)); !path.empty()) {
    const eng::Status written = host_.get_tree()->os().files().write_file_atomic(path, eng::to_json(report, {.indent = 2}) + "\n");
    if (!written) eng::log_error("[V2] the report " + path + " was not written: " + written.error());
  }
  // Written for failed stages too, so that a failed run can be replayed.
  if (host_.options.record_replay && !recorded.empty()) {
    if (const std::string path = output_path(recording_name(chapter, stage)); !path.empty()) {
      const eng::Status written = host_.get_tree()->os().files().write_file_atomic(path, ReplayFile::to_text(recorded));
      if (written) {
        eng::print_line("[V2] REPLAY_RECORDED " + path + " frames=" + std::to_string(recorded.size()));
      } else {
        eng::log_error("[V2] the replay " + path + " was not written: " + written.error());
      }
    }
  }
  eng::print_line("[V2_RESULT] " + eng::to_json(report));
  eng::print_line("[V2] RENDER_BOT_COMPLETE " + std::to_string(stage + 1) + " ok=" + truth(ok) + " seconds=" +
                  number(result.get("seconds", 0.0).to_real()));
  if (exit_on_complete) quit(ok ? 0 : 1);
}

// True when the folder exists or could be made; the creation is logged, with the given name if no
// global path is known.
bool AutoPlayRun::make_output_folder(const eng::Files& files, const std::string& folder) {
  if (files.dir_exists(folder)) return true;
  if (const eng::Status made = files.make_dirs(folder); !made) {
    eng::log_error("[V2] the QA output folder " + folder + " cannot be made: " + made.error());
    return false;
  }
  eng::print_line("[V2] QA_OUT_CREATED " + files.globalize(folder).value_or(folder).string());
  return true;
}

// Makes the folder on demand and returns an empty string on failure, which callers must check
// before writing.
std::string AutoPlayRun::output_path(const std::string& name) const {
  if (!make_output_folder(host_.get_tree()->os().files(), host_.qa_out)) {
    eng::log_error("[V2] " + name + " is not written");
    return {};
  }
  return host_.qa_out + "/" + name;
}

void AutoPlayRun::quit(int code) {
  eng::SceneTree* tree = host_.get_tree();
  // Deferred so that the current step can finish first. It captures the tree and the code but not
  // this object, which may be gone by then.
  tree->call_deferred([tree, code] { tree->quit(code); });
}

}  // namespace noralune
