#pragma once
// The host side of the mixed-reality edition's auto-play runs: a classic stage plays itself,
// driven by the pilot ("--bot") or by recorded frames ("--replay"), through touches injected
// into the bound stage's invisible touch controls in the UI buffer. Every display frame after a
// 10 s warm-up its interval is measured; at the stage end the frame statistics and the raw
// intervals are logged, the report "render-bot-W-S.json" is written and "--exit-on-complete"
// quits. It also serves the profile window ("--qa-window="), the marketing captures, the
// screenshot run ("--shot=") and the frame trace's row of every frame; with "--record-replay"
// a pilot run writes the frames it played as "replay-W-S.json" (a replay file) at its stage end.
//
// The run's switches live on the host, where other QA tools read and write them:
//   LiveMain::bot        auto-play with the pilot; read on every tick, so switching it off stops
//                        the injected input at once (the QA remote does, and sets it back)
//   LiveMain::replay     auto-play from replay frames
//   LiveMain::qa_stage   the stage index of a QA level run ("--qa-level=N" gives N - 1), else -1
//   LiveMain::qa_finished  the run's stage or profile window has ended
//   LiveMain::_release_touch()  lifts the injected touches (and `v2_inflate`)
// Output files go to the host's QA output folder (`qa_out`), which is made, with a log line, the
// first time a file is written there.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/vec2.hpp"
#include "src/qa/pilot_command.hpp"
#include "src/xr/replay_file.hpp"

namespace eng {
class Dictionary;
class Files;
}  // namespace eng

namespace noralune {

class Controls;
class DemoPilot;
class Game;
class LiveMain;

class AutoPlayRun {
 public:
  static constexpr int STICK_FINGER = 4;
  static constexpr int BUTTON_FINGER = 9;
  static constexpr int JUMP_CAP = 3;              // on this tick in a row, a held jump is let go
  static constexpr int LOG_EVERY = 600;           // ticks between "[V2_BOT]" / "[V2] REPLAY_TICK" lines
  static constexpr int64_t WARMUP_US = 10000000;  // intervals count from 10 s after the first frame
  static constexpr std::array<int, 4> MARKETING_THRESHOLDS{200, 6000, 10500, 16800};
  static constexpr float WATER_FROM = 5760, WATER_TO = 7680;  // the second stage's water zone

  explicit AutoPlayRun(LiveMain& host);
  ~AutoPlayRun();
  AutoPlayRun(const AutoPlayRun&) = delete;
  AutoPlayRun& operator=(const AutoPlayRun&) = delete;

  // File names, with the world and stage numbers from 1: the report ("render-bot-W-S.json"), a
  // marketing capture ("game_W-S_NNNNN.png"), a recorded replay ("replay-W-S.json").
  static std::string report_name(int chapter, int stage);
  static std::string marketing_name(int chapter, int stage, int threshold);
  static std::string recording_name(int chapter, int stage);
  // Makes the QA output folder when it is missing, with "[V2] QA_OUT_CREATED <path>"; false, with
  // an error logged, when it cannot be made.
  static bool make_output_folder(const eng::Files& files, const std::string& folder);

  // --- Binding and ticks --------------------------------------------------------------------
  // A new stage host: a new pilot ("--bot"), its replay frames ("--replay").
  void bind(Game& stage);
  // The host's physics update: the pilot's or the replay's command as injected touches.
  void physics_tick();
  // Lifts the stick and button fingers and releases `v2_inflate`.
  void release_touch();
  // The injection of one command (steps 6 to 11 of a tick).
  void inject(Game& stage, PilotCommand command);

  // --- Frames and the stage end ----------------------------------------------------------------
  // First thing of every host frame: a capture waiting for its frame, interval measurement, the
  // trace row, the profile window's end test.
  void frame_start();
  // Marketing captures (after the stage's syncs).
  void marketing();
  // Last of the host's frame: the screenshot run and the trace's operations; `host_ms` is the
  // host's frame cost so far, `sprite_changes` the mirror's count of sprite frame changes so far.
  void frame_end(double host_ms, int sprite_changes);
  // The bound stage ended: statistics, data lines, trace dump, report, quit.
  void stage_finished(bool ok, const eng::Dictionary& result);

  // --- State (read by tests and the QA tools) ----------------------------------------------------
  std::unique_ptr<DemoPilot> pilot;               // a new one at every binding of a "--bot" run
  std::vector<ReplayFrame> replay_frames;
  size_t replay_index = 0;
  int bot_ticks = 0;
  bool touch_down = false;                        // the stick finger is down
  std::string touch_action;                       // "", "jump" or "bubble": what the button finger holds
  int jump_ticks = 0;
  std::vector<int32_t> frame_intervals;           // microseconds
  int64_t previous_frame_us = 0;
  int64_t frame_measure_start_us = 0;             // 0 until the first measured frame
  std::set<int> marketing_shots;                  // thresholds captured in this process
  bool capture_busy = false;
  std::string shot_path;
  double shot_at = 5.0;
  double qa_window = 0.0;                         // seconds of stage time, 0 = off
  bool exit_on_complete = false;
  std::vector<ReplayFrame> recorded;              // "--record-replay": what the pilot gave, tick by tick

 private:
  // Started with "--bot" or "--replay".
  bool run() const;
  Controls* controls() const;
  // One touch event into the UI buffer at a point of the controls, carried to the canvas.
  void _finger(int index, eng::Vec2 point, bool pressed, bool drag = false);
  bool replay_tick(Game& stage, PilotCommand& command);
  bool pilot_tick(Game& stage, PilotCommand& command);
  void press_shop_button(const std::string& name);
  void measure_frame();
  void profile_window();
  void save_pending_capture();
  void finish_stage(bool ok, const eng::Dictionary& result);
  // The QA output folder's path for a file, the folder made first (logged); empty on failure.
  std::string output_path(const std::string& name) const;
  void quit(int code);

  LiveMain& host_;
  std::string pending_capture_;                   // a capture to save once its frame is drawn
  uint64_t pending_after_frame_ = 0;              // the renderer's frame count when it was asked for
  bool pending_shot_ = false;                     // the pending capture is the screenshot run's
  int sprite_changes_seen_ = 0;
  uint64_t frozen_stage_ = 0;                     // the stage host the profile window froze
};

}  // namespace noralune
