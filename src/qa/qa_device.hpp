#pragma once
// The QA remote on the headset: an outside QA tool drives a running mixed-reality build through
// two JSON files in the app's files folder (the user folder). The tool writes one command into
// "v6-control.json" ({"nonce": any value, "action": text}); every 0.25 s the remote reads it and,
// for a nonce it has not taken yet, performs the action on the live game and the diorama, then
// answers with a snapshot of the live state in "v6-state.json" (one line, 20 keys, sorted) and
// on the log ("[V6_QA] " + the state).
//
// It is never offered to players: the stage presentation of 1-1 makes it (as the host's child,
// one per run) only in QA level runs of stage 1 ("--qa-level=1") on Android, or, for developers,
// on the desktop's simulated headset with "--qa-remote-desktop" as well.
//
// Actions: "audio_begin", "audio_end", "sfx_jump", "sfx_collect", "audio_music_off", "menu_ray",
// "menu", "gate", "platform_passive", "platform_active", "pause", "help", "close_help",
// "splash", "wafer", "enlarged", "continue", "general", "side", "closeup", "reset"; "state" (or
// any other text, or none) only answers. The five staging actions put the heroine at a fixed
// x of the stage, paused, with the stage, the mirror and (for "wafer" and "enlarged") the board
// brought there at once.
//
// The control file is untrusted. A file over 64 KiB, text that is not a JSON object, a missing or
// empty nonce or an "action" that is not a text is refused with a "[V6_QA] ..." warning and an
// error answer {"action", "error", "nonce"} (once per distinct content); so is a new nonce while
// no stage or no presentation is bound (the nonce is then taken: send a new one to retry). The
// state file is replaced whole (temporary file and rename); a failed write is logged. A bus
// recording started by "audio_begin" stops and is saved by itself after 60 s without
// "audio_end".
//
// Runs after the host and the diorama audio (priority 200), also while the tree is paused.
#include <string>
#include <string_view>

#include "engine/core/node.hpp"
#include "engine/core/variant.hpp"
#include "engine/math/transform3d.hpp"

namespace eng {
class Node3D;
}

namespace noralune {

class ForestPresentation;
class Game;
class LiveMain;

class QaDevice : public eng::Node {
 public:
  static constexpr int PROCESS_PRIORITY = 200;
  static constexpr double POLL_PERIOD = 0.25;
  static constexpr const char* FOLDER = "user://";
  static constexpr const char* CONTROL_FILE = "v6-control.json";
  static constexpr const char* STATE_FILE = "v6-state.json";
  static constexpr const char* AUDIO_PREFIX = "v8-audio";
  static constexpr const char* DESKTOP_OPTION = "--qa-remote-desktop";
  static constexpr size_t MAX_CONTROL_BYTES = 64 * 1024;
  static constexpr double AUDIO_CAP = 60.0;  // host seconds a recording may run without "audio_end"
  // Staging x of the heroine.
  static constexpr float GATE_X = 8430.0f, PLATFORM_X = 7010.0f, WAFER_X = 4500.0f;
  // The board-local point that "enlarged" and "side" hold on to.
  static constexpr eng::Vec3 BOARD_ANCHOR{0.0f, 0.246875f, 0.0f};
  static constexpr float SIDE_TURN = 0.48f;  // radians about the vertical

  QaDevice();

  LiveMain* live = nullptr;
  std::string last_nonce;       // text form of the nonce of the last command taken
  double timer = 0.0;           // seconds since the last poll
  bool was_bot = false;         // the host's auto-play flag saved by "pause"
  eng::Transform3D saved_pose;  // the board's pose saved by "pause", "wafer" or "enlarged"
  bool have_pose = false;
  eng::Node3D* test_ray = nullptr;  // "menu_ray": a node pointing the left ray at the start screen
  bool show_test_ray = false;
  double recording_since = -1.0;  // host seconds at "audio_begin"; -1: no recording of ours

  // Whether this run gets a remote: a QA level run of stage 1 on Android, or on the desktop's
  // simulated headset with DESKTOP_OPTION.
  static bool wanted(const LiveMain& host);
  // The host's remote, or nullptr.
  static QaDevice* of(const LiveMain& host);
  // Makes the host's remote when the run wants one and it has none yet.
  static QaDevice* create_for(LiveMain& host);

  void setup(LiveMain& host);
  // One poll of the control file (the frame runs it every POLL_PERIOD).
  void poll();
  // Performs an action (the stage and presentation bound) and answers with the state.
  void perform(const std::string& action);
  // The 20-key state of the live game and the diorama.
  eng::Dictionary state(const std::string& action) const;
  std::string control_path() const;
  std::string state_path() const;

 protected:
  void process(double dt) override;

 private:
  void update_test_ray();
  void stop_capped_recording();
  // Refuses bad input once per distinct content: a warning and an error answer.
  void refuse(const std::string& content, const std::string& nonce, const std::string& action, const std::string& why);
  void answer(const eng::Dictionary& state);
  void stage(const std::string& action, float x);
  void put_board(const eng::Transform3D& pose);
  void save_pose_if_none();
  void close_help();
  void stop_bot();
  void pause_tree(bool paused);
  eng::Transform3D enlarged_pose() const;
  eng::Transform3D side_pose() const;
  eng::Transform3D closeup_pose() const;
  Game* stage_host() const;
  ForestPresentation* presentation() const;

  std::string last_refused_;  // the control file content last refused
};

}  // namespace noralune
