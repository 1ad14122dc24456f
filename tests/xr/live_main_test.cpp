/*
 * Runs the whole mixed-reality host in a LiveBench and checks it from launch arguments through
 * stage binding, drawing, pause and the end of a stage. The tests step frames by hand, then read
 * the host's state, its captured standard output and the draw counts of its viewports. Tests that
 * supply their own presentation add the host themselves instead of calling bench.start(), because
 * make_presentation must be set after the host exists but before the first frame, in which a stage
 * may be bound.
 */
#include "src/xr/live_main.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_server.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/core/input_event.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/bexa_opening.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/xr/hud_cached.hpp"
#include "src/xr/input_without_touch_art.hpp"
#include "src/xr/visual_budget.hpp"
#include "src/xr/visual_budget_tight.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::count_of;
using testing::LiveBench;

// Runs a bench to a few frames past the warm-up and returns what it printed.
std::string run(LiveBench& bench, int frames) {
  ::testing::internal::CaptureStdout();
  // Capture begins before this call because adding the host already prints start-up lines that the
  // tests count. start() also runs one frame, so run(bench, 8) plays nine in all.
  bench.start();
  bench.frames(frames);
  return ::testing::internal::GetCapturedStdout();
}

// Compares the basis vectors as they are, not just their directions, so two transforms that differ
// only in scale are not near. A caller that wants to ignore scale has to orthonormalize first.
bool transforms_near(const eng::Transform3D& a, const eng::Transform3D& b) {
  auto near = [](eng::Vec3 p, eng::Vec3 q) { return (p - q).length() < 1e-4f; };
  return near(a.origin, b.origin) && near(a.basis.x, b.basis.x) && near(a.basis.y, b.basis.y) && near(a.basis.z, b.basis.z);
}

TEST(LiveMain, QaLevelBindsItsStageWithoutTheOpening) {
  // The argument counts stages from one and the game from zero, so --qa-level=2 binds stage 1,
  // logged as 1-2. A number past the last demo stage is lowered to it, as 7 is here, while 0 and
  // text that is no number are ignored and the opening plays.
  const struct {
    const char* arg;
    int stage;  // the stage bound, or -1 for a normal start
  } cases[] = {{"--qa-level=1", 0}, {"--qa-level=2", 1}, {"--qa-level=7", 1}, {"--qa-level=0", -1}, {"--qa-level=abc", -1}};
  for (const auto& c : cases) {
    LiveBench bench({c.arg});
    const std::string log = run(bench, 8);
    LiveMain& host = *bench.host;
    if (c.stage >= 0) {
      ASSERT_NE(host.valid_game(), nullptr) << c.arg;
      EXPECT_EQ(host.valid_game()->stage, c.stage) << c.arg;
      EXPECT_EQ(host.bind_count, 1) << c.arg;
      EXPECT_EQ(count_of(log, "[V2] STAGE_BOUND 1-" + std::to_string(c.stage + 1) + " "), 1) << c.arg;
      EXPECT_EQ(count_of(log, "ORIGINAL_SPLASH_STARTED"), 0) << c.arg;
      EXPECT_TRUE(host.app->ignore_progress) << c.arg;
      EXPECT_EQ(host.app->screen, "game") << c.arg;
    } else {
      EXPECT_EQ(host.bind_count, 0) << c.arg;
      // The nine frames run here leave room for the four warm-up frames, and the line must come
      // exactly once.
      EXPECT_EQ(count_of(log, "[V4_WARMUP] cached_meshes=" + std::to_string(host.mirror->meshes.size()) +
                                  " actual_renderer_frames=4 complete=true"),
                1)
          << c.arg;
      EXPECT_EQ(count_of(log, "[V2] ORIGINAL_SPLASH_STARTED"), 1) << c.arg;
      EXPECT_EQ(host.app->screen, "studio") << c.arg;
      ASSERT_NE(host.app->intro, nullptr) << c.arg;
      EXPECT_EQ(host.app->intro->position(), (eng::Vec2{0, 0})) << "the opening is held in the top-left corner";
      EXPECT_EQ(host.app->intro->size(), (eng::Vec2{480, 270}));
    }
  }
}

TEST(LiveMain, LaunchArgumentsSetThePhysicsAndThePerformanceMode) {
  {
    LiveBench bench({"--qa-physics72", "--qa-maxsteps1"});
    const std::string log = run(bench, 1);
    EXPECT_EQ(count_of(log, "[V2] LIVE_READY physics=72Hz max_steps=1 tight=false demo=1-1,1-2 sprite_frames=" +
                                std::to_string(bench.host->manifest.sprite_frame_count) + " xr=false runtime_mesh_generation=0"),
              1)
        << log;
    // The expected log line above takes its count from this same manifest, so it would match even
    // with a count of 0; this check rules that out.
    EXPECT_GT(bench.host->manifest.sprite_frame_count, 100) << "the baked cache is packaged";
    EXPECT_EQ(bench.tree.physics_ticks_per_second(), 72);
    EXPECT_EQ(bench.tree.max_physics_steps_per_frame(), 1);
  }
  {
    // The two arguments are given together: the threefold time scale must not displace the
    // requested 72 ticks.
    LiveBench bench({"--qa-fast", "--qa-physics72"});
    run(bench, 1);
    EXPECT_EQ(bench.tree.physics_ticks_per_second(), 72);
    EXPECT_DOUBLE_EQ(bench.tree.time_scale(), 3.0);
  }
  {
    LiveBench bench({"--qa-level=1", "--walk"});
    run(bench, 3);
    eng::Input& input = bench.tree.service<eng::Input>();
    EXPECT_TRUE(input.is_action_pressed("right")) << "walking while the stage plays";
    bench.host->app->pause();
    // Pausing has to let go of the action that --walk holds down, otherwise it would stay pressed
    // behind the pause screen.
    bench.frames(2);
    EXPECT_FALSE(input.is_action_pressed("right")) << "not in the pause screen";
  }
  // Modes are clamped to the range 0 to 3, so 7 becomes 3 and -1 becomes 0.
  for (auto [arg, mode] : {std::pair{"--qa-perf-mode=7", 3}, {"--qa-perf-mode=-1", 0}}) {
    LiveBench bench({arg});
    run(bench, 1);
    EXPECT_EQ(bench.host->perf_mode, mode) << arg;
  }
}

TEST(LiveMain, WithoutTheFrameMeshCacheItLogsTheContentAndRunsWithTheMirrorOff) {
  LiveBench bench({}, false, true, false, testing::content_without_live_cache());
  const std::string log = run(bench, 1);
  EXPECT_EQ(count_of(log, "[CONTENT] res://v2/live_cache/manifest.json"), 1) << log;
  EXPECT_EQ(count_of(log, "[CONTENT] res://v2/live_cache/background_atlas.json"), 1) << log;
  // Missing caches turn off the mirror but do not stop start-up: the host still boots and prints
  // its ready line.
  EXPECT_FALSE(bench.host->mirror_enabled);
  EXPECT_TRUE(bench.host->booted);
  EXPECT_EQ(count_of(log, "[V2] LIVE_READY"), 1);
}

TEST(LiveMain, ThePerformanceLogWritesItsTwoLinesEveryFiveSecondsOfFrames) {
  LiveBench bench({"--qa-level=1"});
  ::testing::internal::CaptureStdout();
  bench.start();
  // With the frame in start() this makes 303 frames of 1/60 s, about 5.05 s, which is just past
  // the first report and well short of a second one at 10 s.
  for (int i = 0; i < 302; ++i) {
    if (Game* g = bench.host->valid_game()) g->health = 3;  // the stage plays on through its falls
    bench.frame();
  }
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(count_of(log, "[V2_PERF] fps=60.0 p95_ms=16.67 "), 1) << log;
  EXPECT_EQ(count_of(log, " stage=1 cached_sprites=" + std::to_string(bench.host->mirror->sprites.size()) + " board_in_view=true"), 1)
      << log;
  const size_t perf = log.find("[V2_PERF]"), cpu = log.find("[V4_CPU] mirror_ms=");
  ASSERT_NE(cpu, std::string::npos);
  EXPECT_LT(perf, cpu);
  ASSERT_NE(bench.host->visual_budget, nullptr);
  // The search starts at the CPU line so that an earlier line cannot satisfy it, and the newline
  // makes the number match whole: a count of 1 is not found in 12.
  EXPECT_NE(log.find(" redraw_active=" + std::to_string(bench.host->visual_budget->active) + "\n", cpu), std::string::npos) << log.substr(cpu);
}

TEST(LiveMain, TheSourceViewRendersOnlyOnFramesWithNewPhysicsAndAtMostOnceAFrame) {
  LiveBench bench({"--qa-level=1"});
  bench.start();
  eng::Viewport& source = *bench.host->source_view;
  const uint64_t physics_before = bench.tree.physics_frame_count();
  const uint64_t drawn_before = source.draw_count();
  // The display runs at twice the physics rate here, so about every other frame has no physics
  // step. Both counters are read before the frame to judge each frame by itself, which the totals
  // below could not do.
  for (int i = 0; i < 120; ++i) {
    const uint64_t physics = bench.tree.physics_frame_count(), drawn = source.draw_count();
    bench.frame(1.0 / 120.0);
    EXPECT_LE(source.draw_count() - drawn, 1u) << "display frame " << i;
    if (bench.tree.physics_frame_count() == physics) {
      EXPECT_EQ(source.draw_count(), drawn) << "display frame " << i << " had no physics";
    }
  }
  // 120 frames of 1/120 s make one second, hence 60 physics steps. The draws may fall one short of
  // that but never exceed it.
  EXPECT_EQ(bench.tree.physics_frame_count() - physics_before, 60u);
  EXPECT_LE(source.draw_count() - drawn_before, 60u);
  EXPECT_GE(source.draw_count() - drawn_before, 59u);
}

// A presentation that counts what the host asks of it.
struct Calls {
  // Kept apart from the presentations because the host owns those and replaces them as stages
  // change, while one record has to span all of them.
  std::vector<std::string> log;
};
class CountingPresentation : public StagePresentation {
 public:
  CountingPresentation(Calls* calls, int stage) : StagePresentation("Presentation"), calls_(calls), stage_(stage) {}
  // Stages count from zero, so stage 0 is recorded as 1-1, the form the host's own log uses.
  void setup(LiveMain&) override { calls_->log.push_back("setup 1-" + std::to_string(stage_ + 1)); }
  void shutdown() override { calls_->log.push_back("shutdown 1-" + std::to_string(stage_ + 1)); }

 private:
  Calls* calls_;
  int stage_;
};

// A presentation whose how-to-play panel is open or closed as the test says.
class PanelPresentation : public StagePresentation {
 public:
  explicit PanelPresentation(bool* open) : StagePresentation("Presentation"), open_(open) {}
  void setup(LiveMain&) override {}
  // Reads the test's flag at each call, so the test can close the panel in mid-run without telling
  // the host.
  bool tutorial_open() const override { return *open_; }

 private:
  bool* open_;
};

// Counts the key events that reach it.
struct KeyCounter : eng::Node {
  int keys = 0;
  KeyCounter() : eng::Node("KeyCounter") {}
  // Counts presses and releases alike and leaves the event unchanged, so counting does not affect
  // who else gets it.
  void input(eng::InputEvent& ev) override { keys += ev.type == eng::InputEventType::Key; }
};

TEST(LiveMain, AnOpenHowToPlayPanelKeepsKeysFromTheGameAndTheMenus) {
  LiveBench bench({"--qa-level=1"});
  bool open = true;
  // Added by hand so that the factory below is in place before any frame runs.
  bench.host = bench.tree.root()->add_child(std::make_unique<LiveMain>());
  bench.host->make_presentation = [&open](int) { return std::make_unique<PanelPresentation>(&open); };
  bench.host->app->start_level(0, 0);
  bench.frames(2);
  ASSERT_NE(bench.host->level11_presentation, nullptr);
  // The game and the menus live in separate viewports, so each gets its own counter to show that
  // both are cut off.
  auto* in_game = bench.host->source_view->create_child<KeyCounter>();
  auto* in_menus = bench.host->menu_view->create_child<KeyCounter>();
  auto press = [&bench] {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = ev.key = eng::Key::D;
    ev.pressed = true;
    bench.tree.service<eng::Input>().parse_input_event(ev);
    bench.frame();
  };
  press();
  EXPECT_EQ(in_game->keys, 0);
  EXPECT_EQ(in_menus->keys, 0);
  // The second press proves that the zeros came from the open panel and not from counters that no
  // key can reach. A count of exactly 1 also shows that the first key was dropped, not held back
  // and delivered later.
  open = false;
  press();
  EXPECT_EQ(in_game->keys, 1);
  EXPECT_EQ(in_menus->keys, 1);
}

TEST(LiveMain, RetryingAStageAndPlayingTheNextBindsThreeHosts) {
  LiveBench bench({"--qa-level=1"});
  Calls calls;
  ::testing::internal::CaptureStdout();
  bench.host = bench.tree.root()->add_child(std::make_unique<LiveMain>());
  bench.host->make_presentation = [&calls](int stage) { return std::make_unique<CountingPresentation>(&calls, stage); };
  bench.frames(3);
  // Starting the stage that is already playing still counts as a new binding, with a new
  // presentation.
  bench.host->app->start_level(0, 0);  // retry
  bench.frames(3);
  bench.host->app->start_level(0, 1);  // the next stage
  bench.frames(3);
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(bench.host->bind_count, 3);
  EXPECT_EQ(count_of(log, "[V2] STAGE_BOUND 1-1 "), 2);
  EXPECT_EQ(count_of(log, "[V2] STAGE_BOUND 1-2 "), 1);
  // Each shutdown comes before the next setup, so two presentations are never set up at once. The
  // last one has no shutdown because 1-2 is still playing.
  EXPECT_EQ(calls.log, (std::vector<std::string>{"setup 1-1", "shutdown 1-1", "setup 1-1", "shutdown 1-1", "setup 1-2"}));
  ASSERT_NE(bench.host->valid_game(), nullptr);
  EXPECT_EQ(bench.host->valid_game()->stage, 1);
}

TEST(LiveMain, ABoundStageDrawsItsHudInTheUiBufferAndItsTouchControlsInvisibly) {
  LiveBench bench({"--qa-level=1"});
  run(bench, 3);
  Game* game = bench.host->valid_game();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->hud_layer, nullptr);
  EXPECT_EQ(bench.host->source_hud_canvas.get(), game->hud_layer);
  EXPECT_EQ(game->hud_layer->custom_viewport(), bench.host->hud_view);
  // The HUD is drawn at four times its own units, so a piece 10 by 5 covers 40 by 20 pixels of the
  // buffer.
  EXPECT_EQ(game->hud_layer->scale, (eng::Vec2{4, 4}));
  EXPECT_EQ(bench.host->app->layer->custom_viewport(), bench.host->menu_view);
  ASSERT_NE(game->touch_controls(), nullptr);
  // Only the node's own alpha is zero; the touch controls stay in the game.
  EXPECT_EQ(game->touch_controls()->self_modulate.a, 0.0f);
  EXPECT_TRUE(bench.host->live_grid->visible);
  EXPECT_FALSE(bench.host->menu_panel->visible);
}

TEST(LiveMain, ThePerformanceModeDecidesWhatEachBindingSwapsAndHowOftenTheUiBufferRenders) {
  const struct {
    std::vector<std::string> args;
    bool swapped;  // cached HUD painter, touch controls without art, a visual budget
    bool tight;
    bool ticks;
  } cases[] = {
      {{"--qa-perf-mode=0"}, false, false, false},
      {{"--qa-perf-mode=1"}, false, false, false},
      {{}, true, false, false},
      {{"--qa-perf-mode=3", "--qa-tight"}, true, true, false},
      {{"--qa-tick-redraw"}, true, true, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // Each case needs a bound stage, since the swaps are made on binding.
    args.push_back("--qa-level=2");
    LiveBench bench(args);
    run(bench, 3);
    // Labels a failure with the case's first argument; the row without arguments stands for the
    // default mode, which swaps as well.
    const std::string what = c.args.empty() ? "default" : c.args.front();
    Game* game = bench.host->valid_game();
    ASSERT_NE(game, nullptr) << what;
    ASSERT_TRUE(bench.host->playing) << what;
    EXPECT_EQ(bench.host->hud_painter.valid(), c.swapped) << what;
    EXPECT_EQ(dynamic_cast<HudCached*>(game->hud_painter) != nullptr, c.swapped) << what;
    EXPECT_EQ(dynamic_cast<InputWithoutTouchArt*>(game->controls) != nullptr, c.swapped) << what;
    ASSERT_EQ(bench.host->visual_budget != nullptr, c.swapped) << what;
    if (c.swapped) {
      auto* tight = dynamic_cast<VisualBudgetTight*>(bench.host->visual_budget.get());
      // The last row has no --qa-tight, so --qa-tick-redraw alone must be enough to select the
      // tight budget.
      EXPECT_EQ(tight != nullptr, c.tight) << what;
      if (tight) {
        EXPECT_EQ(tight->tick_driven, c.ticks) << what;
      }
    }
    // Standing still between two whole seconds of the timer, with no hints on show: the UI
    // buffer renders each physics frame without the cached painter, and not at all with it.
    game->time_left = 200.5;
    if (game->contextual_hints) game->contextual_hints->visible = false;
    // Two frames let any redraw caused by the changes above pass before counting starts. With the
    // 20 counted frames they take 22/60 s, about 0.37, so a timer set to 200.5 crosses no whole
    // second and the HUD has nothing new to show.
    bench.frames(2);
    const uint64_t before = bench.host->menu_view->draw_count();
    bench.frames(20);
    const uint64_t renders = bench.host->menu_view->draw_count() - before;
    if (c.swapped) {
      EXPECT_EQ(renders, 0u) << what;
    } else {
      EXPECT_EQ(renders, 20u) << what;
    }
  }
}

TEST(LiveMain, PauseShowsThePauseScreenOnTheUiQuadAndResumeGoesBack) {
  LiveBench bench({"--qa-level=1"}, /*xr=*/true);
  bench.presentations = false;  // 1-1's presentation hides the UI quad in play
  // Seven frames in all, more than the three tracked ones that placement waits for.
  run(bench, 6);
  LiveMain& host = *bench.host;
  ASSERT_TRUE(host.xr_on);
  ASSERT_FALSE(host.placement.placement_pending) << "placed after three tracked frames";
  ASSERT_NE(host.valid_game(), nullptr);
  // The same layer is checked through to the end of the test: pausing hides it and resuming shows
  // it again, without making a new one.
  eng::CanvasLayer* hud = host.source_hud_canvas.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(host.menu_composition, nullptr);
  EXPECT_TRUE(hud->visible);
  EXPECT_TRUE(host.menu_composition->visible);
  // There is one UI quad for both uses: it lies on the HUD panel in play and moves to the menu
  // panel for the pause screen.
  EXPECT_TRUE(transforms_near(host.menu_composition->get_global_transform(), host.hud_panel->get_global_transform()));

  const eng::AudioListener3D& ear = bench.tree.service<eng::AudioServer>().listener();
  // The fake headset stands at a height of 1.6 and looks along -z, so the listener must report the
  // same.
  EXPECT_NEAR(ear.position.y, 1.6f, 1e-4) << "3D sound is heard from the head";
  EXPECT_NEAR(ear.forward.z, -1.0f, 1e-4);

  host.app->pause();
  bench.frame();
  EXPECT_EQ(host.app->screen, "pause");
  EXPECT_FALSE(hud->visible);
  EXPECT_TRUE(host.menu_composition->visible);
  eng::Transform3D menu = host.menu_panel->get_global_transform();
  // Takes any scale out of the panel's basis, which transforms_near would otherwise count as a
  // difference from the quad.
  menu.basis = menu.basis.orthonormalized();
  EXPECT_TRUE(transforms_near(host.menu_composition->get_global_transform(), menu));
  // The head is at z = 0 facing -z, so a z below -0.5 is more than half a metre ahead.
  EXPECT_TRUE(host.menu_composition->to_global({0, 0, 0}).z < -0.5f) << "the pause screen stands in front of the user";

  host.app->resume();
  bench.frame();
  EXPECT_EQ(host.app->screen, "game");
  EXPECT_TRUE(hud->visible);
  EXPECT_TRUE(transforms_near(host.menu_composition->get_global_transform(), host.hud_panel->get_global_transform()));
}

TEST(LiveMain, AWorldTwoStageThatEndsTakesItsHudWithItAndTheResultShowsOnTheMenuPanel) {
  LiveBench bench({"--qa-level=1"});
  run(bench, 2);
  // Chapters count from zero too, so this is the first stage of world two. It is the second
  // binding, after the one from --qa-level.
  bench.host->app->start_level(1, 0);
  bench.frames(2);
  Game* game = bench.host->valid_game();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->chapter, 1);
  EXPECT_EQ(bench.host->bind_count, 2);
  ASSERT_TRUE(bench.host->source_hud_canvas.valid());
  ::testing::internal::CaptureStdout();
  // The game pointer is not used past this call. The later checks go through the host, whose
  // valid_game() is null once the ended stage is gone.
  game->complete();
  bench.frames(2);
  const std::string log = ::testing::internal::GetCapturedStdout();
  // The audio summary is printed once even when it has no events to list.
  EXPECT_EQ(count_of(log, "[V7_AUDIO_EVENTS] {}"), 1) << log;
  EXPECT_TRUE(bench.host->qa_finished);
  EXPECT_EQ(bench.host->app->screen, "complete");
  EXPECT_FALSE(bench.host->source_hud_canvas.valid()) << "freed with its stage host";
  EXPECT_EQ(bench.host->valid_game(), nullptr);
  EXPECT_FALSE(bench.host->playing);
  EXPECT_TRUE(bench.host->menu_panel->visible);
  EXPECT_FALSE(bench.host->live_grid->visible);
}

TEST(LiveMain, TrackingThatNeverBecomesValidKeepsTheBoardHiddenAndSaysSoOnce) {
  LiveBench bench({}, /*xr=*/true, /*tracked=*/false);
  // 401 frames are over six seconds of waiting, long enough for a message repeated at intervals to
  // show up more than once.
  const std::string log = run(bench, 400);
  EXPECT_TRUE(bench.host->placement.placement_pending);
  EXPECT_FALSE(bench.host->board->visible);
  // The opening waits for the board to be placed, so it is not played where nobody can see it.
  EXPECT_FALSE(bench.host->intro_started);
  EXPECT_EQ(count_of(log, "[V2_PLACE] WAITING_FOR_TRACKING reason=startup"), 1) << log;

  // The headset reports this flag from its next reading on, and twelve frames are ample for the
  // three tracked ones that placement needs.
  bench.headset->tracked = true;
  ::testing::internal::CaptureStdout();
  bench.frames(12);
  const std::string later = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(bench.host->placement.placement_pending);
  EXPECT_TRUE(bench.host->board->visible);
  // The waiting line has WAITING_FOR_TRACKING between the tag and the reason, so this text matches
  // only the line for the placement itself.
  EXPECT_EQ(count_of(later, "[V2_PLACE] reason=startup"), 1) << later;
  EXPECT_TRUE(bench.host->intro_started);
}

}  // namespace
}  // namespace noralune
