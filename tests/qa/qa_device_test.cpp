// The QA remote on the mixed-reality host: commands taken once per nonce, the state it answers
// with, the board poses, auto-play across "pause", "continue" and "reset", which runs get one,
// and the control file as untrusted input. No GL: the renderer runs its null painter.
#include "src/qa/qa_device.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/xr/simulated_xr_backend.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/game.hpp"
#include "src/xr/diorama_audio.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/ui_ray.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using eng::Basis;
using eng::Dictionary;
using eng::Transform3D;
using eng::Vec3;
using testing::count_of;
using testing::LiveBench;

// A QA level run of stage 1 with the stage bound and the remote made by hand (this desktop run
// would not make one itself).
struct RemoteBench {
  // The bench owns the whole application; everything else here only borrows from it, so this
  // member must outlive each use of the remote.
  LiveBench bench;
  // Borrowed: the host takes the remote as a child in the constructor and owns it from then on.
  QaDevice* remote = nullptr;
  // Grows with each send, so no two commands of one bench share a nonce.
  int next_nonce = 1;
  std::string out, err;  // what the last step logged

  // The frames run before the remote is attached so that the stage is already bound when setup
  // sees the host. Passing an empty list gives a host without a QA level, hence without a stage.
  explicit RemoteBench(std::vector<std::string> args = {"--qa-level=1"}) : bench(std::move(args)) {
    bench.start();
    bench.frames(3);
    remote = bench.host->add_child(std::make_unique<QaDevice>());
    remote->setup(*bench.host);
  }
  LiveMain& host() { return *bench.host; }
  std::filesystem::path user_file(const char* name) { return bench.dir / "user" / name; }
  // The stream is a temporary that closes at the end of the statement, so the text is complete on
  // disk before a poll reads it.
  void write_control(const std::string& text) { std::ofstream(user_file(QaDevice::CONTROL_FILE), std::ios::trunc) << text; }
  // Writes the command with a new nonce and lets the remote take it.
  Dictionary send(const std::string& action) {
    // The text is joined without escaping, so an action must not hold quotes or backslashes. The
    // first send of "gate" writes {"nonce": 1, "action": "gate"}, with the nonce as a number.
    write_control("{\"nonce\": " + std::to_string(next_nonce++) + ", \"action\": \"" + action + "\"}");
    return poll();
  }
  // Calls the remote directly, without running a frame, so effects that need a frame show only
  // after bench.frames. GoogleTest allows one capture per stream at a time, so a test must end its
  // own capture before calling this.
  Dictionary poll() {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    remote->poll();
    err = ::testing::internal::GetCapturedStderr();
    out = ::testing::internal::GetCapturedStdout();
    return answered();
  }
  // Reads whatever state file is on disk, which may be the answer to an earlier command. A
  // missing, broken or non-object file gives an empty dictionary.
  Dictionary answered() {
    std::ifstream in(user_file(QaDevice::STATE_FILE));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = eng::parse_json(text);
    return parsed && parsed->is_dictionary() ? parsed->as_dictionary() : Dictionary();
  }
  // The length of one transformed axis equals the scale as long as the scaling is uniform; turning
  // the board does not change it.
  float board_scale() { return host().board->get_global_transform().basis.x.length(); }
};

TEST(QaDevice, TakesEachNonceOnceAtItsPollAndANewNonceAgain) {
  RemoteBench r;
  Game& g = *r.host().valid_game();
  // Taken as a baseline, since the counter need not be zero after the start. Each performed sound
  // adds one.
  const int64_t effects = g.effect_index;
  r.write_control(R"({"nonce": "n1", "action": "sfx_jump"})");
  ::testing::internal::CaptureStdout();
  r.bench.frames(40);  // two polls and more
  std::string log = ::testing::internal::GetCapturedStdout();
  // The brace matters: it matches the logged state but not the "[V6_QA] control=" line.
  EXPECT_EQ(count_of(log, "[V6_QA] {"), 1) << log;
  EXPECT_EQ(g.effect_index, effects + 1);
  EXPECT_EQ(r.answered().get("nonce").as_string(), "n1");
  // The same action under a new nonce is performed again.
  r.write_control(R"({"nonce": "n2", "action": "sfx_jump"})");
  ::testing::internal::CaptureStdout();
  r.bench.frames(40);
  log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(count_of(log, "[V6_QA] {"), 1) << log;
  EXPECT_EQ(g.effect_index, effects + 2);
}

TEST(QaDevice, AFileWithoutActionAnswersWithTheTwentyKeyStateAndLogsIt) {
  RemoteBench r;
  r.write_control(R"({"nonce": 7})");
  const Dictionary state = r.poll();
  std::vector<std::string> keys;
  for (const auto& key : state.keys()) keys.push_back(key.as_string());
  const std::vector<std::string> expected{"action",         "audio_events",  "audio_master_db", "board_in_view", "board_position",
                                          "candy_wallet",   "diorama_scale", "eye_y",           "hud_draw_revision", "msaa",
                                          "music_position", "nonce",         "paused",          "player_x",      "scale",
                                          "solved",         "stage",         "time_left",       "tutorial_open", "yellow_seconds"};
  // Comparing whole vectors checks the order as well as the set, so adding, renaming or dropping a
  // state key fails here.
  EXPECT_EQ(keys, expected) << "sorted, as written";
  // The nonce was sent as a number and comes back as text.
  EXPECT_EQ(state.get("nonce").as_string(), "7");
  // A command without an action is answered as if it had asked for "state".
  EXPECT_EQ(state.get("action").as_string(), "state");
  EXPECT_EQ(state.get("stage").to_int(), 1);
  EXPECT_TRUE(state.get("tutorial_open").to_bool()) << "the panel opens paused at the start";
  EXPECT_TRUE(state.get("paused").to_bool());
  EXPECT_EQ(state.get("board_position").as_array().size(), 3u);
  EXPECT_EQ(state.get("msaa").to_int(), 4);
  // The parsed file is written out again with sorted keys and must equal the logged line to the
  // letter, so the file and the log carry the same state.
  const std::string line = eng::to_json(eng::Variant(state), {.sort_keys = true});
  EXPECT_NE(r.out.find("[V6_QA] " + line + "\n"), std::string::npos) << r.out;
}

TEST(QaDevice, BoardPosesComeFromTheSavedPose) {
  const Vec3 anchor = QaDevice::BOARD_ANCHOR;
  struct Case {
    std::vector<std::string> actions;
    float scale;       // the board's scale after them (1.5 before)
    bool anchor_kept;  // the board-local anchor stays where it was
  };
  const std::vector<Case> cases{
      {{"enlarged"}, 2.0f, false},        // exactly 2 whatever the saved scale
      {{"pause", "closeup"}, 3.0f, false},  // twice the saved scale
      {{"side"}, 1.5f, true},             // no saved pose: nothing moves
      {{"closeup"}, 1.5f, true},
      {{"pause", "side"}, 1.5f, true},    // a turn about the anchor
      {{"pause", "closeup", "general"}, 1.5f, true},
  };
  for (const Case& c : cases) {
    // A new bench for each case, because a pose saved by "pause" in one case would change what
    // "closeup" or "side" does in the next.
    RemoteBench r;
    LiveMain& host = r.host();
    // A scale other than 1 tells an absolute size from a relative one: "enlarged" must give 2,
    // while "closeup" must give 2 x 1.5 = 3. The offset makes a turn about the wrong point show
    // up.
    host.board->set_global_transform({Basis().scaled(1.5f), {0.1f, 0.8f, -0.3f}});
    // Where the anchor lies in the world before the actions; a pose that turns or scales about the
    // anchor leaves this point alone.
    const Vec3 at = host.board->get_global_transform().xform(anchor);
    Dictionary state;
    for (const std::string& a : c.actions) state = r.send(a);
    const std::string what = c.actions.back() + " after " + std::to_string(c.actions.size() - 1);
    EXPECT_NEAR(r.board_scale(), c.scale, 1e-4) << what;
    EXPECT_NEAR(state.get("diorama_scale").to_real(), c.scale, 1e-4) << what;
    // Compares two flags, so it also fails when the anchor stays put in a case that expects it to
    // move.
    EXPECT_EQ((host.board->get_global_transform().xform(anchor) - at).length() < 1e-4f, c.anchor_kept) << what;
  }
  // "side" turns the saved pose 0.48 rad about the vertical.
  RemoteBench r;
  r.send("pause");
  r.send("side");
  const Vec3 x = r.host().board->get_global_transform().basis.x;
  // A turn by a about the vertical takes the x axis to (cos a, 0, -sin a), hence the minus sign.
  // For 0.48 that is about (0.887, 0, -0.462). The result equals the turn only because the saved
  // pose has no turn of its own.
  EXPECT_NEAR(std::atan2(-x.z, x.x), QaDevice::SIDE_TURN, 1e-4);
}

TEST(QaDevice, ContinueGivesBackTheAutoPlayFlagOfThePauseAndResetLeavesItOff) {
  RemoteBench r;
  struct Case {
    bool bot_before;
    std::vector<std::string> actions;
    bool bot_after;
  };
  const Case cases[] = {
      {true, {"pause", "continue"}, true},
      {false, {"pause", "continue"}, false},
      {true, {"pause", "reset"}, false},
      {true, {"reset"}, false},
      {true, {"gate"}, false},
  };
  for (const Case& c : cases) {
    // All cases share one remote, so the flag is set afresh here; otherwise a case would start
    // with what the last one left.
    r.host().bot = c.bot_before;
    Dictionary state;
    for (const std::string& a : c.actions) state = r.send(a);
    EXPECT_EQ(r.host().bot, c.bot_after) << c.actions.back();
  }
  // "continue" and "reset" run the tree again; a pause holds it.
  EXPECT_TRUE(r.send("pause").get("paused").to_bool());
  EXPECT_FALSE(r.send("continue").get("paused").to_bool());
}

TEST(QaDevice, StagingPutsTheHeroineAtItsMarkWithTheMenusAway) {
  RemoteBench r;
  struct Case {
    const char* action;
    float x;
  };
  for (const Case c : {Case{"gate", QaDevice::GATE_X}, Case{"platform_active", QaDevice::PLATFORM_X}, Case{"wafer", QaDevice::WAFER_X}}) {
    // Going back to the start screen first makes the later "game" check mean something: the case
    // before has already left the host on that screen.
    r.send("menu");
    ASSERT_EQ(r.host().app->screen, "start");
    const Dictionary state = r.send(c.action);
    EXPECT_FLOAT_EQ(static_cast<float>(state.get("player_x").to_real()), c.x) << c.action;
    EXPECT_EQ(r.host().app->screen, "game") << c.action;
    // The tree is held although the tutorial panel is closed, so the pause comes from the staging
    // and not from the panel.
    EXPECT_TRUE(state.get("paused").to_bool()) << c.action;
    EXPECT_FALSE(state.get("tutorial_open").to_bool()) << c.action;
  }
}

TEST(QaDevice, TheMenuHelpAndSoundActionsDoWhatTheyName) {
  RemoteBench r;
  Game& g = *r.host().valid_game();
  struct Case {
    const char* action;
    const char* screen;
    bool tutorial_open;
    bool paused;
    bool bot_off;
  };
  // The order counts, as the cases run on one host. "close_help" comes first because a fresh stage
  // has its panel open, and "help" then opens it again.
  const Case cases[] = {
      {"close_help", "game", false, false, false},  // the tree goes back to how the panel found it
      {"help", "game", true, true, true},
      {"menu", "start", false, true, false},
      {"splash", "studio", false, true, true},
  };
  for (const Case& c : cases) {
    // Set before each action so that the flag shows what this action did: "help" clears it, "menu"
    // leaves it on.
    r.host().bot = true;
    const Dictionary state = r.send(c.action);
    EXPECT_EQ(r.host().app->screen, c.screen) << c.action;
    EXPECT_EQ(state.get("tutorial_open").to_bool(), c.tutorial_open) << c.action;
    EXPECT_EQ(state.get("paused").to_bool(), c.paused) << c.action;
    EXPECT_EQ(r.host().bot, !c.bot_off) << c.action;
  }
  const int64_t effects = g.effect_index;
  r.send("sfx_collect");
  EXPECT_EQ(g.effect_index, effects + 1);
  // Started first, so that the checks below see music being stopped and not music that never ran.
  g.music->play(2.0);
  r.send("audio_music_off");
  EXPECT_TRUE(g.music->stream_paused());
  EXPECT_FALSE(g.music->playing());
}

TEST(QaDevice, TheTestRayPointsTheLeftRayAtTheStartScreenOnly) {
  RemoteBench r;
  r.send("menu_ray");
  // The poll only takes the command; the rays and their dots are brought up to date in a frame.
  r.bench.frames(1);
  ASSERT_NE(r.remote->test_ray, nullptr);
  UiRay& rays = *r.host().ui_ray;
  EXPECT_TRUE(rays.dots[0]->visible) << "the ray meets the panel";
  EXPECT_FALSE(rays.dots[1]->visible);
  RayCursor* cursor = rays.cursor_for(*r.host().menu_view, 0);
  EXPECT_TRUE(cursor->visible);
  // Aimed at the panel's local (-0.1, 0): left of the middle, half-way down.
  EXPECT_NEAR(cursor->position().x, (0.5f - 0.1f / LiveMain::BOARD_WIDTH) * LiveMain::UI_WIDTH, 1.0f);
  EXPECT_NEAR(cursor->position().y, LiveMain::UI_HEIGHT / 2.0f, 1.0f);
  // Off the start screen it points nowhere, and back on it points again.
  rays.hide_rays();
  // The dots were just hidden by hand, so one that is visible after the next frame must have been
  // drawn by the test ray.
  r.send("gate");
  r.bench.frames(1);
  EXPECT_FALSE(rays.dots[0]->visible);
  // No second "menu_ray" is sent: the ray has to come back by itself.
  r.send("menu");
  r.bench.frames(1);
  EXPECT_TRUE(rays.dots[0]->visible) << "it stays on for the rest of the run";
}

TEST(QaDevice, OnlyAQaLevelOneRunOnAndroidOrTheDesktopsSimulatedHeadsetWithTheOptionGetsOne) {
  struct Case {
    std::vector<std::string> args;
    bool android;
    bool simulated;
    bool made;
  };
  // On Android the QA level is enough. On the desktop the simulated headset and the option are
  // both needed, and the rows leave out one or both in turn.
  const Case cases[] = {
      {{"--qa-level=1"}, true, false, true},
      {{"--qa-level=2"}, true, false, false},
      {{}, true, false, false},
      {{"--qa-level=1"}, false, false, false},
      {{"--qa-level=1", QaDevice::DESKTOP_OPTION}, false, false, false},
      {{"--qa-level=1"}, false, true, false},
      {{"--qa-level=1", QaDevice::DESKTOP_OPTION}, false, true, true},
  };
  for (const Case& c : cases) {
    LiveBench bench(c.args);
    // Features and headset must be in place before the start, as the host decides on the remote
    // while it comes up.
    if (c.android) bench.tree.os().set_features({"mobile"});
    if (c.simulated) {
      ASSERT_TRUE(bench.tree.service<eng::XrServer>().start_with(std::make_unique<eng::SimulatedXrBackend>(eng::SimulatedXrOptions{})));
    }
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(3);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(QaDevice::of(*bench.host) != nullptr, c.made) << c.android << c.simulated << c.args.size();
    EXPECT_EQ(count_of(log, "[V6_QA] control="), c.made ? 1 : 0);
  }
}

TEST(QaDevice, OneRemoteServesARestartOfOneOneAndTakesANewCommandOnce) {
  LiveBench bench({"--qa-level=1"});
  bench.tree.os().set_features({"mobile"});
  bench.start();
  bench.frames(3);
  QaDevice* first = QaDevice::of(*bench.host);
  ASSERT_NE(first, nullptr);
  bench.host->app->start_level(0, 0);
  bench.frames(3);
  int remotes = 0;
  // Each successful cast adds one, so a second remote made by the restart would be counted.
  for (const auto& child : bench.host->children()) remotes += dynamic_cast<QaDevice*>(child.get()) != nullptr;
  EXPECT_EQ(remotes, 1);
  EXPECT_EQ(QaDevice::of(*bench.host), first);
  std::ofstream(bench.dir / "user" / QaDevice::CONTROL_FILE) << R"({"nonce": "after-restart", "action": "state"})";
  ::testing::internal::CaptureStdout();
  bench.frames(40);
  const std::string log = ::testing::internal::GetCapturedStdout();
  // Two remotes reading the same control file would each log an answer and make this 2.
  EXPECT_EQ(count_of(log, "[V6_QA] {"), 1) << log;
  EXPECT_EQ(count_of(log, "\"nonce\":\"after-restart\""), 1);
}

// --- Mends -------------------------------------------------------------------------------------

TEST(QaDevice, ANewNonceWithNoStageBoundIsAnsweredWithAnError) {
  // The empty list is spelled out because leaving out the argument would bring in the default,
  // "--qa-level=1".
  RemoteBench r(std::vector<std::string>{});  // no QA level: no stage
  ASSERT_EQ(r.host().valid_game(), nullptr);
  const Dictionary state = r.send("gate");
  // Even a refusal carries the nonce and action, so the sender can match it to its command.
  EXPECT_EQ(state.get("nonce").as_string(), "1");
  EXPECT_EQ(state.get("action").as_string(), "gate");
  EXPECT_EQ(state.get("error").as_string(), "no stage is bound");
  EXPECT_NE(r.err.find("[V6_QA] gate (nonce 1) was not performed: no stage is bound"), std::string::npos) << r.err;
  // The nonce is taken: the same file again changes nothing.
  r.poll();
  EXPECT_TRUE(r.err.empty() && r.out.empty()) << r.out << r.err;
}

TEST(QaDevice, BadControlFilesAreRefusedOnceWithAWarningAndAnAnswer) {
  RemoteBench r;
  struct Case {
    std::string text;
    const char* why;
  };
  // The 2000 nested brackets are well-formed and only 4000 bytes long, so it is their depth that
  // gets them refused. The spaces followed by {} would parse, so only the size limit stops them.
  const Case cases[] = {
      {"{\"nonce\": 1, \"action\": ", "is not JSON"},
      {"[1, 2]", "is not a JSON object"},
      {R"({"action": "gate"})", "has no nonce"},
      {R"({"nonce": "", "action": "gate"})", "has no nonce"},
      {R"({"nonce": null})", "has no nonce"},
      {R"({"nonce": 70, "action": 3})", "has an action that is not a text"},
      {R"({"nonce": 71, "action": ["gate"]})", "has an action that is not a text"},
      {std::string(QaDevice::MAX_CONTROL_BYTES + 1, ' ') + "{}", "is larger than 64 KiB"},
      {std::string(100000, '[') , "is larger than 64 KiB"},
      {std::string(2000, '[') + std::string(2000, ']'), "is not JSON"},
  };
  // Three neighbouring cases are refused for the same missing nonce and each must still warn, so a
  // refusal cannot be remembered by its reason alone.
  for (const Case& c : cases) {
    r.write_control(c.text);
    const Dictionary state = r.poll();
    const std::string what = c.text.substr(0, 40);
    EXPECT_NE(state.get("error").as_string().find(c.why), std::string::npos) << what << ": " << eng::to_json(eng::Variant(state));
    EXPECT_NE(r.err.find("[V6_QA] user://v6-control.json " + std::string(c.why)), std::string::npos) << what << ": " << r.err;
    r.poll();
    EXPECT_TRUE(r.err.empty() && r.out.empty()) << what << ": refused once, " << r.err;
  }
  // A good command afterwards is performed as ever.
  EXPECT_EQ(r.send("state").get("action").as_string(), "state");
}

TEST(QaDevice, AnAudioRecordingWithoutAudioEndStopsByItselfAtItsCap) {
  RemoteBench r;
  DioramaAudio& audio = *r.host().diorama_audio;
  r.send("audio_begin");
  ASSERT_FALSE(audio.recordings.empty());
  r.bench.frames(2);
  EXPECT_FALSE(audio.recordings.empty()) << "well within the cap";
  // Moves the host's clock on instead of running a minute of frames; the next frame finds the cap
  // passed.
  r.host().clock += QaDevice::AUDIO_CAP;
  ::testing::internal::CaptureStderr();
  r.bench.frames(1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(audio.recordings.empty());
  EXPECT_NE(err.find("[V6_QA] the recording ran 60 s without audio_end: stopped"), std::string::npos) << err;
  // "audio_end" after "audio_begin" stops it at once, and a later begin records again.
  r.send("audio_begin");
  r.send("audio_end");
  EXPECT_TRUE(audio.recordings.empty());
}

TEST(QaDevice, AFailedStateWriteIsLoggedAndLeavesTheLastStateWhole) {
  RemoteBench r;
  const Dictionary before = r.send("state");
  ASSERT_FALSE(before.empty());
  // The hook returns an errno value for a target, and 0 lets the write through, so only the state
  // file fails.
  r.bench.tree.os().files().set_write_fault([](const std::filesystem::path& target) {
    return target.filename() == QaDevice::STATE_FILE ? EROFS : 0;
  });
  // The control file is still written, because the bench uses a plain stream that does not pass
  // through the engine's file service.
  const Dictionary after = r.send("pause");
  r.bench.tree.os().files().set_write_fault(nullptr);
  EXPECT_NE(r.err.find("[V6_QA] the state was not written to user://v6-state.json"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("[V6_QA] {\"action\":\"pause\""), std::string::npos) << "the log still carries it: " << r.out;
  EXPECT_EQ(after.get("nonce"), before.get("nonce")) << "the old file stays whole";
  // A failed write must not leave its temporary file behind either.
  for (const auto& entry : std::filesystem::directory_iterator(r.bench.dir / "user")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST(QaDevice, MsaaTellsTheMultisamplingTheViewIsDrawnWith) {
  struct Case {
    std::vector<std::string> args;
    int msaa;
  };
  for (const Case& c : {Case{{"--qa-level=1"}, 4}, Case{{"--qa-level=1", "--qa-msaa=2"}, 2}}) {
    RemoteBench r(c.args);
    EXPECT_EQ(r.send("state").get("msaa").to_int(), c.msaa) << c.args.size();
  }
}

}  // namespace
}  // namespace noralune
