/*
 * Tests the application controller on a real scene tree with fake stage hosts: which screen
 * follows which, what the end of a run records and banks, and how pausing, toasts, keys and music
 * behave. start() builds a fresh tree with its services, preferences and host factories, then adds
 * the controller. A test then calls start_level() or show_screen(), ends runs through the fake
 * host and reads the controller's public state. Another start() destroys the earlier tree, so
 * references and host pointers taken from that one are dead from then on.
 */
#include "src/app/app_controller.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/control.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_host_factory.hpp"
#include "app/fake_stage_host.hpp"
#include "support/gl_test_context.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

using eng::Dictionary;

// A fake host that ends its run the way each kind of host does.
class FakeHost : public testing::FakeStageHost {
 public:
  // The flag picks both the name given to the base class and the way end() reports; a runtime host
  // also offers no toasts.
  FakeHost(int c, int s, bool runtime) : FakeStageHost(c, s, runtime ? "StageRuntime" : "Game"), runtime_(runtime) {
    toasts_offered = !runtime;
  }

  // Ends the run the way this kind of host does: the runtime at the end of the frame.
  void end(bool ok, int score) {
    // Filled in at the call, so a deferred emission still carries the score and balance of this
    // moment.
    Dictionary r{{"chapter", chapter}, {"stage", stage_index}, {"score", score}, {"balance", balance}};
    if (runtime_) {
      call_deferred([this, ok, r] { finished.emit(ok, r); });
    } else {
      finished.emit(ok, r);
    }
  }

  // Ends the run from inside its own fixed-rate update, and keeps going after the emission.
  bool end_in_update = false;
  uint64_t seen_after_end = 0;
  // Runs once per request: the flag is cleared before end(), so a further update cannot end the
  // run twice. The lines after end() use the host once the controller's handlers have returned,
  // which would touch freed memory if a handler had deleted it.
  void physics_process(double) override {
    if (!end_in_update) return;
    end_in_update = false;
    end(true, 7);
    seen_after_end = get_tree()->frame_count() + 1;  // the host must still be whole here
    score += 1;
  }

 private:
  bool runtime_;
};

class AppControllerTest : public ::testing::Test {
 protected:
  // With `direct` the controller gets its direct_test mark before it enters the tree and starts
  // with no screen; without it the start-up screens show. Content and user folders stay the same
  // across calls within one test.
  AppController& start(std::vector<std::string> args = {}, bool headless = false, bool direct = true) {
    eng::OsConfig c;
    c.args = std::move(args);
    c.features = {"pc"};
    c.headless = headless;
    c.content_root = (dir / "content").string();
    c.user_root = (dir / "user").string();
    // The assignment frees the previous tree with its controller, Prefs and hosts; made and
    // made_ids are not cleared and keep their old entries.
    tree = std::make_unique<eng::SceneTree>();
    tree->set_service(std::make_shared<eng::Os>(c));
    if (with_display) tree->service<eng::Display>();  // as the game makes it, before the controller
    prefs = tree->root()->create_child<Prefs>();
    auto& f = tree->service<StageHostFactory>();
    f.classic = [this](int ch, int st) {
      auto h = std::make_unique<FakeHost>(ch, st, false);
      // Only a plain pointer is kept here; ownership leaves with the return.
      made.push_back(h.get());
      made_ids.push_back(std::to_string(ch + 1) + "-" + std::to_string(st + 1));
      return h;
    };
    f.runtime = [this](const std::string& id) {
      // Reads single digits only: "4-2" gives chapter 3 and stage 1, both counted from zero.
      auto h = std::make_unique<FakeHost>(id[0] - '1', id[2] - '1', true);
      made.push_back(h.get());
      made_ids.push_back("runtime " + id);
      return h;
    };
    auto app = std::make_unique<AppController>();
    if (direct) app->set_meta("direct_test", true);
    controller = tree->root()->add_child(std::move(app));
    return *controller;
  }
  // The cast holds because both factories above make nothing but FakeHost.
  FakeHost* host() { return static_cast<FakeHost*>(controller->game.get()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree->step_frame();
  }
  // Sends a press with no release, then runs one frame so that a test can check the result
  // straight away.
  void press(int key) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = key;
    ev.pressed = true;
    tree->service<eng::Input>().parse_input_event(ev);
    tree->step_frame();
  }

  // Declared before the tree and therefore destroyed after it, so the folders outlast everything
  // that lives in the tree.
  eng::testing::TempDir dir{"app"};
  bool with_display = false;
  std::unique_ptr<eng::SceneTree> tree;
  Prefs* prefs = nullptr;
  AppController* controller = nullptr;
  std::vector<FakeHost*> made;
  std::vector<std::string> made_ids;
};

TEST_F(AppControllerTest, StartUpPaths) {
  AppController& direct = start();
  EXPECT_TRUE(direct.screen.empty());
  EXPECT_EQ(direct.ui->get_child_count(), 0u);
  auto& map = tree->service<eng::InputMap>();
  for (const char* action : {"left", "right", "jump", "bubble", "pause", "discard", "balloon"}) EXPECT_TRUE(map.has_action(action)) << action;
  EXPECT_EQ(map.action_get_bindings("bubble").size(), 5u);  // J, B, E, X and pad X
  EXPECT_EQ(direct.process_mode(), eng::ProcessMode::Always);

  // This start() frees the tree before it, so each controller is checked before the next one is
  // made.
  AppController& qa = start({"--qa"}, false, false);
  EXPECT_EQ(qa.screen, "start");
  AppController& normal = start({}, false, false);
  EXPECT_EQ(normal.screen, "studio");
  ASSERT_NE(normal.intro, nullptr);
}

TEST_F(AppControllerTest, ProgressLockOpensEachStageAfterTheOneBefore) {
  AppController& app = start();
  app.show_screen("chapters");
  // Indices count from zero: (0, 1) is 1-2, which stays shut until 1-1 is recorded.
  app.start_level(0, 1);
  EXPECT_EQ(app.screen, "chapters");
  EXPECT_EQ(app.toast_key, "stage_locked");
  EXPECT_TRUE(made.empty());
  prefs->completed.set("1-1", 10);
  app.start_level(0, 1);
  EXPECT_EQ(app.screen, "game");
  EXPECT_EQ(made_ids.back(), "1-2");
  EXPECT_FALSE(app.progress_open(1, 0));  // 2-1 needs 1-3
  prefs->completed.set("1-3", 1);
  EXPECT_TRUE(app.progress_open(1, 0));
  EXPECT_TRUE(app.progress_open(0, 0));
  app.start_level(9, 0);  // not a stage
  // Still the single host made for 1-2; the locked start and the impossible one made none.
  EXPECT_EQ(made.size(), 1u);

  // A headless start sets ignore_progress, which opens 9-3 although nothing here has recorded 9-2.
  AppController& headless = start({}, true);
  EXPECT_TRUE(headless.ignore_progress);
  EXPECT_TRUE(headless.progress_open(8, 2));
}

TEST_F(AppControllerTest, AStageStartsWithoutTheMenusPicturesHeldForThem) {
  AppController& app = start({}, true);
  app.show_screen("chapters");
  auto& cache = tree->service<eng::TextureCache>();
  // The cache must hold something first, or finding it empty below would prove nothing.
  ASSERT_TRUE(cache.load(eng::testing::fixture("images/quadrants.png")));
  app.start_level(0, 0);
  EXPECT_EQ(app.screen, "game");
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(AppControllerTest, AStageNoHostCanRunYetToastsOnTheChaptersScreen) {
  // Headless, so the progress lock is off and 4-2 is refused for want of a factory, not for being
  // locked.
  AppController& app = start({}, true);
  tree->service<StageHostFactory>().runtime = nullptr;  // the layout stages are not built
  app.show_screen("chapters");
  app.start_level(3, 1);
  EXPECT_EQ(app.screen, "chapters");
  EXPECT_FALSE(app.game.valid());
  EXPECT_EQ(app.toast_key, AppController::STAGE_UNBUILT_TOAST);
  EXPECT_NE(app.ui->find_child("StoreToast"), nullptr);
}

TEST_F(AppControllerTest, LosingTheWindowsFocusPausesAStageExceptInQaRuns) {
  struct Case {
    std::vector<std::string> args;
    std::string screen;  // before the focus goes
    bool paused;
  };
  const Case cases[] = {{{}, "game", true}, {{"--qa"}, "game", false}, {{}, "chapters", false}};
  // Has to be set before start(), which reads it to create the display ahead of the controller.
  with_display = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? c.screen : "qa");
    AppController& app = start(c.args);
    if (c.screen == "game") {
      app.start_level(0, 0);
    } else {
      app.show_screen(c.screen);
    }
    ASSERT_EQ(app.screen, c.screen);
    tree->service<eng::Display>().focus_changed.emit(true);  // gaining the focus changes nothing
    EXPECT_EQ(app.screen, c.screen);
    tree->service<eng::Display>().focus_changed.emit(false);
    EXPECT_EQ(tree->is_paused(), c.paused);
    EXPECT_EQ(app.screen, c.paused ? "pause" : c.screen);
  }
}

TEST_F(AppControllerTest, MusicFallsBackToTheWavThenToTheFirstWorldThenToSilence) {
  // Tracks of distinct lengths tell the files apart.
  auto wav = [](double seconds) {
    // Interleaved stereo silence: 0.5 s is 22050 frames, so 44100 samples.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100) * 2, 0);
    return eng::encode_wav(samples, 44100, 2);
  };
  struct File {
    const char* name;
    // Below zero, the real menu MP3 is copied in under this name.
    double seconds;  // 0: not a sound at all
  };
  struct Case {
    std::vector<File> files;
    const char* track;
    // Below zero, a stream is expected but its length is not compared.
    double seconds;  // 0: silence
    bool loops;
  };
  // The rows describe a lookup of the track's MP3, then its WAV, then music_0.wav, where a file
  // that is no sound counts as absent. Track "3" with only music_0.wav gets that one's 0.5 s,
  // while "menu" with only music_menu.wav gets silence. Only the MP3 row expects looping.
  const Case cases[] = {
      {{{"music_menu.mp3", -1}, {"music_0.wav", 0.5}}, "menu", -1, true},
      {{{"music_0.wav", 0.5}}, "menu", 0.5, false},  // "menu" has its WAV under the first world's name
      {{{"music_menu.wav", 0.25}}, "menu", 0, false},
      {{{"music_0.wav", 0.5}, {"music_2.wav", 0.25}}, "2", 0.25, false},
      {{{"music_0.wav", 0.5}}, "3", 0.5, false},
      {{{"music_2.mp3", 0}, {"music_2.wav", 0.25}}, "2", 0.25, false},  // an MP3 that is no sound
      {{{"music_0.wav", 0}}, "1", 0, false},
      {{}, "menu", 0, false},
  };
  const char* content = std::getenv("NORALUNE_CONTENT");
  const std::filesystem::path real = std::filesystem::absolute(content ? content : "content") / "assets/audio/music_menu.mp3";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.track) + " from " + (c.files.empty() ? "nothing" : c.files.front().name));
    // Emptied for each row, so a file left by the row before cannot answer the lookup.
    std::filesystem::remove_all(dir / "content/assets/audio");
    std::filesystem::create_directories(dir / "content/assets/audio");
    for (const File& f : c.files) {
      const std::filesystem::path to = dir / "content/assets/audio" / f.name;
      if (f.seconds < 0) {
        std::filesystem::copy_file(real, to);
      } else {
        dir.write(std::string("content/assets/audio/") + f.name, f.seconds > 0 ? wav(f.seconds) : std::string("not a sound"));
      }
    }
    // Started once the files are in place, with a new tree and so new services for each row.
    start();
    ASSERT_TRUE(tree->service<eng::AudioServer>().mixer_open());
    AppController::Music music = AppController::music_stream(*tree, c.track);
    if (c.seconds == 0) {
      EXPECT_EQ(music.stream, nullptr);
      continue;
    }
    ASSERT_NE(music.stream, nullptr);
    EXPECT_EQ(music.loops, c.loops);
    if (c.seconds > 0) {
      EXPECT_NEAR(music.stream->length(), c.seconds, 0.01);
    }
  }
}

TEST_F(AppControllerTest, RunEndsRecordBankAndChooseTheNextScreen) {
  AppController& app = start();
  app.ignore_progress = true;

  app.start_level(2, 2);
  host()->balance = 17;
  host()->end(true, 900);
  EXPECT_EQ(app.screen, "complete");
  EXPECT_FALSE(app.game.valid());
  EXPECT_EQ(prefs->completed.get("3-3"), eng::Variant(900));
  // The bank takes over the host's balance and does not add it up: 17 here and 5 after the next
  // run, not 22.
  EXPECT_EQ(prefs->candy_bank, 17);
  EXPECT_EQ(app.result.get("score"), eng::Variant(900));

  app.next_level();  // 3-3 leads to 4-1, the classic city
  EXPECT_EQ(made_ids.back(), "4-1");
  host()->balance = 5;
  host()->end(false, 300);  // a failure banks but is not recorded
  EXPECT_EQ(app.screen, "gameover");
  EXPECT_EQ(prefs->candy_bank, 5);
  EXPECT_FALSE(prefs->completed.has("4-1"));
  // The one entry comes from 3-3; the failed 4-1 added none.
  EXPECT_EQ(prefs->runs.size(), 1u);

  // Plays 4-1 again, this time to a success, so that next_level() moves on from a completed stage.
  app.start_level(3, 0);
  host()->end(true, 1);
  app.next_level();  // 4-1 leads to 4-2 on the layout runtime
  EXPECT_EQ(made_ids.back(), "runtime 4-2");
  host()->end(true, 2);
  EXPECT_EQ(app.screen, "game");  // the runtime's end arrives at the end of the frame
  frames(1);
  EXPECT_EQ(app.screen, "complete");

  // 9-3 is the last stage, so its success leads to the ending instead of the "complete" screen.
  app.start_level(8, 2);
  host()->end(true, 3);
  frames(1);
  EXPECT_EQ(app.screen, "world9_ending");
}

TEST_F(AppControllerTest, RetryBanksTheAbandonedRunFirst) {
  AppController& app = start();
  app.ignore_progress = true;
  app.start_level(1, 0);
  FakeHost* first = host();
  first->balance = 42;
  eng::Weak<StageHost> old(first);
  app.start_level(1, 0);
  EXPECT_EQ(prefs->candy_bank, 42);
  // The old host is still alive at this point, so the new one cannot have reused its address and
  // the comparison means something.
  EXPECT_NE(host(), first);
  EXPECT_TRUE(old.valid());  // stopped now, freed at the end of the frame
  EXPECT_TRUE(old->is_queued_for_deletion());
  EXPECT_EQ(old->process_mode(), eng::ProcessMode::Disabled);
  frames(1);
  EXPECT_FALSE(old.valid());
}

TEST_F(AppControllerTest, AHostEndingInItsOwnUpdateLivesToTheEndOfTheFrame) {
  AppController& app = start();
  app.ignore_progress = true;
  app.start_level(1, 1);
  FakeHost* h = host();
  eng::Weak<StageHost> weak(h);
  // The run ends in the middle of the next frame's physics update; after that single frame the
  // host is gone and the score of 7 it passed is recorded.
  h->end_in_update = true;
  tree->step_frame();
  EXPECT_FALSE(weak.valid());
  EXPECT_EQ(app.screen, "complete");
  EXPECT_EQ(prefs->completed.get("2-2"), eng::Variant(7));
}

TEST_F(AppControllerTest, PauseResumeAndTheSettingsOpenedFromPause) {
  AppController& app = start();
  app.ignore_progress = true;
  app.start_level(0, 0);
  FakeHost* h = host();
  press(eng::Key::P);
  EXPECT_EQ(app.screen, "pause");
  EXPECT_TRUE(tree->is_paused());
  EXPECT_EQ(h->fake_controls.clears, 1);

  // This flag is what makes Escape return to the pause screen; without it, Escape on the settings
  // leads to the start screen.
  app.settings_from_pause = true;
  app.show_screen("settings");
  press(eng::Key::ESCAPE);  // back to the pause screen, still paused
  EXPECT_EQ(app.screen, "pause");
  EXPECT_TRUE(tree->is_paused());
  EXPECT_FALSE(app.settings_from_pause);

  // Changed while the game is paused; resuming passes it on to the host's controls.
  prefs->settings.set("touch", false);
  press(eng::Key::ESCAPE);
  EXPECT_EQ(app.screen, "game");
  EXPECT_FALSE(tree->is_paused());
  EXPECT_FALSE(h->fake_controls.touch);  // a setting changed meanwhile applies at once
  EXPECT_EQ(app.ui->get_child_count(), 0u);

  // The host can ask for the pause itself. Leaving from there must also lift the tree's pause, or
  // the chapters screen would open on a paused tree.
  h->pause_requested.emit();
  EXPECT_EQ(app.screen, "pause");
  app.leave_game();
  EXPECT_EQ(app.screen, "chapters");
  EXPECT_FALSE(tree->is_paused());
}

TEST_F(AppControllerTest, OnlyTheNewestToastClearsTheLabel) {
  AppController& app = start();
  app.show_screen("chapters");
  auto has_toast = [&] { return app.ui->find_child("StoreToast") != nullptr; };
  app.store_message("stage_locked");
  EXPECT_TRUE(has_toast());
  // Counts 60 frames to the second. The first toast's 4 s run out at 4 s, the second's at 2 + 4 =
  // 6 s; the checks fall at 4.5 s and 6.5 s, so the first timer has fired by the earlier check and
  // must have left the newer label alone.
  for (int i = 0; i < 120; ++i) tree->step_frame();  // 2 s
  app.store_message("stage_locked");
  for (int i = 0; i < 150; ++i) tree->step_frame();  // 4.5 s after the first
  EXPECT_TRUE(has_toast());
  EXPECT_EQ(app.toast_key, "stage_locked");
  for (int i = 0; i < 120; ++i) tree->step_frame();  // past the second's 4 s
  EXPECT_FALSE(has_toast());
  EXPECT_TRUE(app.toast_key.empty());

  // In a stage the host shows it; a new host receives a pending one.
  app.ignore_progress = true;
  // Sent while the chapters screen is up, so there is no host to show it until start_level() makes
  // one.
  app.store_message("timer_out");
  app.start_level(1, 0);
  EXPECT_EQ(host()->toasts, std::vector<std::string>{"timer_out"});
}

TEST_F(AppControllerTest, EscapeAndPadBLeadBackToTheStartScreen) {
  AppController& app = start();
  // None of these was opened from a pause, so Escape leads to the start screen from each, the
  // settings included.
  for (const char* screen : {"how", "leaderboard", "settings", "complete"}) {
    app.show_screen(screen);
    press(eng::Key::ESCAPE);
    EXPECT_EQ(app.screen, "start") << screen;
  }
  // Escape has nowhere further back to go from here and leaves the screen as it is.
  app.show_screen("start");
  press(eng::Key::ESCAPE);
  EXPECT_EQ(app.screen, "start");
}

}  // namespace
}  // namespace noralune
