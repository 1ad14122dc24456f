// The interaction shell of a stage presentation: the grip gestures on the board, the placement
// save, the how-to-play panel's opening and closing, and the panel's picture in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/xr/simulated_xr_backend.hpp"
#include "engine/xr/xr_server.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/node_3d.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/board_placement.hpp"
#include "src/xr/grip_gestures.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/tutorial_canvas.hpp"
#include "support/gl_test_context.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using eng::Basis;
using eng::Transform3D;
using eng::Vec2;
using eng::Vec3;
using testing::install_game;
using testing::LiveBench;

// Tells whether the captured log contains the text anywhere.
bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }
// Compares by distance, so the default tolerance is a tenth of a millimetre in total and not per
// axis.
bool near(Vec3 a, Vec3 b, float eps = 1e-4f) { return (a - b).length() < eps; }
// A pose at the point with no rotation and a scale of 1.
Transform3D at(Vec3 p) { return Transform3D::translated(p); }

// --- The gestures ---------------------------------------------------------------------------

TEST(GripGestures, TwoHandsScaleWithinTheirLimitsAndTurnTheBoard) {
  const Transform3D board = at({0, 1, -0.7f});
  struct Case {
    float spread;  // times the start distance
    float scale;
  };
  // Scale follows the ratio of the hand distances but stays within 0.3 and 6: seven times apart
  // gives 6, and a fifth of the distance gives 0.3.
  for (const Case c : {Case{2.0f, 2.0f}, Case{7.0f, 6.0f}, Case{0.2f, 0.3f}}) {
    GripGestures g;
    const Vec3 mid{0, 1.1f, -0.5f};
    // The first call with both grips held only records the starting hands and board; the second is
    // measured against that record. Each case therefore needs its own GripGestures, or it would
    // continue the gesture before it.
    g.apply({at(mid - Vec3{0.1f, 0, 0}), at(mid + Vec3{0.1f, 0, 0})}, {true, true}, board);
    const auto out = g.apply({at(mid - Vec3{0.1f * c.spread, 0, 0}), at(mid + Vec3{0.1f * c.spread, 0, 0})}, {true, true}, board);
    ASSERT_TRUE(out.board);
    EXPECT_NEAR(GripGestures::scale_of(*out.board), c.scale, 1e-4) << c.spread;
    // The board's offset from the midpoint is scaled too. At scale 2 the offset (0, -0.1, -0.2)
    // becomes (0, -0.2, -0.4), which puts the origin at (0, 0.9, -0.9).
    EXPECT_TRUE(near(out.board->origin, mid + (board.origin - mid) * c.scale)) << "the midpoint holds still";
  }
  // A quarter turn of the hands about the vertical turns the board with them.
  GripGestures g;
  g.apply({at({-0.1f, 1, -0.5f}), at({0.1f, 1, -0.5f})}, {true, true}, board);
  // The hands stay 0.2 m apart, so the scale is unchanged and only the direction from the first
  // hand to the second turns, from +x to -z.
  const auto turned = g.apply({at({0, 1, -0.4f}), at({0, 1, -0.6f})}, {true, true}, board);
  EXPECT_TRUE(near(turned.board->basis.x, {0, 0, -1})) << "x turned onto -z";
}

TEST(GripGestures, OneHandMovesFromTheMiddleAndScalesFromAHandleAboutItsMirrorPoint) {
  const Transform3D board = at({0, 1, -0.7f});
  // Near the middle, though the front handle 2 at (0, 0.05, 0.08) is within 0.12 m: a move.
  GripGestures g;
  // The distance to that handle is the root of 0.05² + 0.05², about 0.071 m, so the reach alone
  // would have picked a scale. The middle of the board has to win over the handle.
  const Vec3 middle = board.xform({0, 0.1f, 0.03f});
  auto out = g.apply({at({-1, 0, 0}), at(middle)}, {false, true}, board);
  EXPECT_EQ(g.mode, "move");
  EXPECT_TRUE(out.started);
  out = g.apply({at({-1, 0, 0}), at(middle + Vec3{0.2f, 0.1f, 0})}, {false, true}, board);
  // The board shifts by exactly the hand's movement since the start, whatever the offset between
  // hand and board was.
  EXPECT_TRUE(near(out.board->origin, board.origin + Vec3{0.2f, 0.1f, 0}));
  EXPECT_NEAR(GripGestures::scale_of(*out.board), 1.0f, 1e-5);
  // At the right front corner handle 3: a scale about its mirror point (-0.35, 0.05, -0.08).
  GripGestures s;
  const Vec3 corner = board.xform({0.35f, 0.05f, 0.08f});
  const Vec3 mirror = board.xform({-0.35f, 0.05f, -0.08f});
  // The left hand grips this time, so both sides are covered. It starts 1 cm off the handle, and
  // the later ratio is measured from that hand position and not from the handle itself.
  s.apply({at(corner + Vec3{0.01f, 0, 0}), at({1, 0, 0})}, {true, false}, board);
  EXPECT_EQ(s.mode, "scale");
  EXPECT_TRUE(near(s.fixed_corner, mirror));
  // Moves the hand along the line from the mirror point to 1.5 times its starting distance, so the
  // expected scale is 1.5 with no turn mixed in.
  const Vec3 away = mirror + (corner + Vec3{0.01f, 0, 0} - mirror) * 1.5f;
  out = s.apply({at(away), at({1, 0, 0})}, {true, false}, board);
  EXPECT_NEAR(GripGestures::scale_of(*out.board), 1.5f, 1e-4);
  EXPECT_TRUE(near(out.board->xform({-0.35f, 0.05f, -0.08f}), mirror)) << "the mirror point stays where it was";
  // A handle farther than 0.12 m is not taken.
  GripGestures far;
  // At 0.13 m the hand is just past the reach, and the grip falls back to moving the whole board
  // instead of being ignored.
  far.apply({at(corner + Vec3{0.13f, 0, 0}), at({1, 0, 0})}, {true, false}, board);
  EXPECT_EQ(far.mode, "move");
}

TEST(GripGestures, TheShortestArcOfOppositeOrEmptyDirectionsIsATurnNotNaN) {
  // Opposite directions have a zero cross product, so it gives no axis to turn about and one has
  // to be chosen. For level directions the vertical is expected, which keeps a board from tipping
  // over.
  const Basis half = GripGestures::shortest_arc({1, 0, 0}, {-1, 0, 0});
  EXPECT_TRUE(near(half.xform({1, 0, 0}), {-1, 0, 0}));
  EXPECT_TRUE(near(half.xform({0, 1, 0}), {0, 1, 0})) << "a half turn about the vertical keeps it level";
  // Here the vertical is the direction being turned and can't serve as the axis, so a different
  // one is needed.
  const Basis up_down = GripGestures::shortest_arc({0, 1, 0}, {0, -1, 0});
  EXPECT_TRUE(near(up_down.xform({0, 1, 0}), {0, -1, 0}));
  // A zero vector has no direction, and the result is then exactly the identity, so no turn is
  // applied.
  for (const Basis& b : {GripGestures::shortest_arc({0, 0, 0}, {1, 0, 0}), GripGestures::shortest_arc({1, 0, 0}, {0, 0, 0})}) {
    EXPECT_EQ(b, Basis{});
  }
  // Two hands brought together at one point: the board keeps a finite pose at the smallest scale.
  GripGestures g;
  const Transform3D board = at({0, 1, -0.7f});
  g.apply({at({-0.1f, 1, -0.5f}), at({0.1f, 1, -0.5f})}, {true, true}, board);
  // The hands' distance drops from 0.2 m to zero, which leaves a ratio of 0 and no direction. The
  // lower limit turns the ratio into 0.3, and the empty direction must not put NaN into the pose.
  const auto out = g.apply({at({0, 1, -0.5f}), at({0, 1, -0.5f})}, {true, true}, board);
  EXPECT_TRUE(std::isfinite(out.board->basis.x.x) && std::isfinite(out.board->origin.z));
  EXPECT_NEAR(GripGestures::scale_of(*out.board), 0.3f, 1e-4);
}

// --- The shell on the host ---------------------------------------------------------------------

// A stage presentation that brings only the interaction shell.
class ShellPresentation : public StagePresentation {
 public:
  ShellPresentation() : StagePresentation("Presentation") {}
  // Builds the shell and nothing of a stage, so the tests below depend only on the host and the
  // Polish object.
  void setup(LiveMain& host) override { make_polish(host); }
};

// Joins a started host with the shell presentation, and gives the tests short ways to enter a
// level, run frames and send input.
struct ShellBench {
  LiveBench bench;
  explicit ShellBench(std::vector<std::string> args = {}) : bench(std::move(args), /*xr=*/true) {
    bench.start();
    // The factory is replaced before any test starts a level, so entering 1-1 creates the shell.
    // It ignores its argument and returns the same kind of presentation for every stage.
    bench.host->make_presentation = [](int) { return std::make_unique<ShellPresentation>(); };
  }
  LiveMain& host() { return *bench.host; }
  // Looked up again on each call, so a test sees the presentation the host holds now, also after a
  // restart. It is null until a level has brought a presentation.
  Polish* polish() { return host().level11_presentation ? host().level11_presentation->polish : nullptr; }
  // Level 1-1 is index 0, 0. The captured text covers the start and the three frames after it, in
  // which the panel opens.
  std::string start_1_1() {
    ::testing::internal::CaptureStdout();
    host().app->start_level(0, 0);
    bench.frames(3);
    return ::testing::internal::GetCapturedStdout();
  }
  std::string frames(int n) {
    ::testing::internal::CaptureStdout();
    bench.frames(n);
    return ::testing::internal::GetCapturedStdout();
  }
  // Only hands the event to the input service; a frame has to run before the host reacts. A press
  // therefore needs frames(1) before its release.
  void pad(int button, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::JoypadButton;
    ev.device = 0;
    ev.button = button;
    ev.pressed = down;
    bench.tree.service<eng::Input>().parse_input_event(ev);
  }
  std::string user_file(const std::string& name) { return (bench.dir / "user" / name).string(); }
};

TEST(Polish, ThePanelOpensPausedAtEveryStartAndClosesOnAOrXOrAKey) {
  ShellBench s;
  s.host().app->ignore_progress = true;
  std::string log = s.start_1_1();
  ASSERT_NE(s.polish(), nullptr);
  EXPECT_TRUE(has(log, "[V7_HELP] native=false dedicated_buffer=2560x2048 shared_viewport=false")) << log;
  EXPECT_TRUE(has(log, "[V7_HELP] opened paused=true elapsed=")) << log;
  EXPECT_TRUE(s.polish()->tutorial_open);
  EXPECT_TRUE(s.bench.tree.is_paused());
  // The panel's view is drawn on every frame while it is open and not at all once it is closed, so
  // a closed panel costs no rendering.
  EXPECT_EQ(s.polish()->view->update_mode(), eng::Viewport::UpdateMode::Always);
  EXPECT_FALSE(s.polish()->panel->visible) << "with XR the native quad shows it";
  // A on the right controller closes it; the tree runs again.
  s.bench.headset->hands[1].ax_button = true;
  log = s.frames(1);
  s.bench.headset->hands[1].ax_button = false;
  EXPECT_TRUE(has(log, "[V7_HELP] closed elapsed=")) << log;
  EXPECT_FALSE(s.polish()->tutorial_open);
  EXPECT_FALSE(s.bench.tree.is_paused());
  EXPECT_EQ(s.polish()->view->update_mode(), eng::Viewport::UpdateMode::Never);
  // Restarting 1-1 opens a new panel; the left X closes it, then the pad's A and Enter.
  s.start_1_1();
  ASSERT_TRUE(s.polish()->tutorial_open);
  s.bench.headset->hands[0].ax_button = true;
  s.frames(1);
  s.bench.headset->hands[0].ax_button = false;
  EXPECT_FALSE(s.polish()->tutorial_open);
  // Each button gets a newly opened panel, so a close can only come from the button under test.
  for (int button : {eng::JoyButton::A, eng::JoyButton::X}) {
    s.polish()->show_tutorial();
    s.pad(button, true);
    s.frames(1);
    s.pad(button, false);
    EXPECT_FALSE(s.polish()->tutorial_open) << button;
  }
  s.polish()->show_tutorial();
  eng::InputEvent enter;
  enter.type = eng::InputEventType::Key;
  // Both the physical and the logical key are filled in, so the event counts as Enter whichever of
  // them is read.
  enter.physical_key = enter.key = eng::Key::ENTER;
  enter.pressed = true;
  s.bench.tree.service<eng::Input>().parse_input_event(enter);
  s.frames(1);
  EXPECT_FALSE(s.polish()->tutorial_open);
  // A second close does nothing.
  s.polish()->close_tutorial();
  EXPECT_FALSE(has(s.frames(1), "[V7_HELP] closed"));
}

TEST(Polish, ClosingThePanelGivesBackThePauseItFound) {
  ShellBench s;
  s.host().app->ignore_progress = true;
  s.start_1_1();
  Polish& p = *s.polish();
  // The panel that opened with the level found the tree running, so closing it must leave the tree
  // running. That gives the rest of the test a known start.
  p.close_tutorial();
  ASSERT_FALSE(s.bench.tree.is_paused());
  // Opened over a paused game (the pause or shop screen), it leaves the game paused.
  s.bench.tree.set_pause(true);
  p.show_tutorial();
  p.show_tutorial();  // opening twice keeps what it found first
  p.close_tutorial();
  EXPECT_TRUE(s.bench.tree.is_paused());
}

TEST(Polish, AGestureEndSavesTheBoardOnceAndTheFileGivesItBack) {
  ShellBench s;
  s.host().app->ignore_progress = true;
  s.start_1_1();
  Polish& p = *s.polish();
  p.close_tutorial();
  const Transform3D board = s.host().board->get_global_transform();
  const Vec3 mid = board.origin + Vec3{0, 0.1f, 0.2f};
  // Both hands stay level and centred on the same point, so changing the half distance only scales
  // the board and never turns it.
  auto hands = [&](float half) { return std::array<Transform3D, 2>{at(mid - Vec3{half, 0, 0}), at(mid + Vec3{half, 0, 0})}; };
  ::testing::internal::CaptureStdout();
  p.apply_grips(hands(0.1f), {true, true});
  p.apply_grips(hands(0.25f), {true, true});  // 2.5 times apart
  // Letting go of one hand switches to a one-hand gesture and is not an end, so nothing may be
  // saved yet.
  p.apply_grips(hands(0.25f), {false, true});
  // Taking hold again starts a new two-hand measure at the current distance. The hands don't move
  // after that, so the scale stays 2.5.
  p.apply_grips(hands(0.25f), {true, true});
  // Both grips are now open, which ends the gesture and writes the file. The same call once more
  // finds no gesture to end and must not save again.
  p.apply_grips(hands(0.25f), {false, false});
  p.apply_grips(hands(0.25f), {false, false});
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(s.host().placement.manually_placed);
  size_t saves = 0;
  // Steps one character past each hit to count every occurrence. A plain search would pass even if
  // the pose were saved twice.
  for (size_t at_ = log.find("[V7_GRIP] saved scale="); at_ != std::string::npos; at_ = log.find("[V7_GRIP] saved scale=", at_ + 1)) ++saves;
  EXPECT_EQ(saves, 1u) << log;
  EXPECT_TRUE(has(log, "[V7_GRIP] saved scale=2.500")) << log;

  eng::ConfigFile file;
  ASSERT_TRUE(file.load(s.bench.tree.os().files(), LiveMain::PLACEMENT_FILE));
  // The exact lists show that the save writes the transform and nothing else.
  EXPECT_EQ(file.get_sections(), std::vector<std::string>{"board"});
  EXPECT_EQ(file.get_section_keys("board"), std::vector<std::string>{"transform"});
  const auto saved = BoardPlacement::saved_pose_from(file);
  ASSERT_TRUE(saved);
  const Transform3D now = s.host().board->get_global_transform();
  // The pose passes through text on its way to the file, so it is compared with a small tolerance
  // and not bit for bit.
  EXPECT_TRUE(near(saved->origin, now.origin, 1e-5f));
  EXPECT_TRUE(near(saved->basis.x, now.basis.x, 1e-5f) && near(saved->basis.y, now.basis.y, 1e-5f) && near(saved->basis.z, now.basis.z, 1e-5f));
  EXPECT_NEAR(saved->basis.x.length(), 2.5f, 1e-4);

  // The next start places the board where the file says, at that scale.
  auto text = s.bench.tree.os().files().read_file(LiveMain::PLACEMENT_FILE, 1 << 16);
  ASSERT_TRUE(text);
  LiveBench next({}, /*xr=*/true);
  // The saved text is copied into the second host's own files before start(), since the startup
  // placement reads it.
  ASSERT_TRUE(next.tree.os().files().write_file_atomic(LiveMain::PLACEMENT_FILE, *text));
  next.start();
  next.frames(5);
  EXPECT_TRUE(next.host->placement.manually_placed);
  EXPECT_NEAR(next.host->board->get_global_transform().basis.x.length(), 2.5f, 1e-4);
  EXPECT_TRUE(near(next.host->board->global_position(), now.origin, 1e-4f));
}

TEST(Polish, AQaRunSavesNothingAndAFailedSaveIsLogged) {
  ShellBench qa({"--qa-level=1"});
  qa.start_1_1();
  ASSERT_NE(qa.polish(), nullptr);
  // One hand grips and then releases, which is a complete gesture and would write the file in a
  // normal run.
  qa.polish()->apply_grips({at({0, 1.2f, -0.6f}), at({1, 0, 0})}, {true, false});
  qa.polish()->apply_grips({at({0, 1.2f, -0.6f}), at({1, 0, 0})}, {false, false});
  EXPECT_FALSE(std::filesystem::exists(qa.user_file("v2-placement.cfg")));

  ShellBench s;
  s.host().app->ignore_progress = true;
  s.start_1_1();
  // A folder already stands where the file should go, so the write fails on every system and for
  // every user, whatever the permissions are.
  std::filesystem::create_directories(s.user_file("blocked"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(s.polish()->save_pose("user://blocked"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(has(errors, "[V7_GRIP] the board's placement was not saved to user://blocked")) << errors;
  // A failed save has no lasting effect: the next one, to the usual place, succeeds.
  EXPECT_TRUE(s.polish()->save_pose());
  EXPECT_TRUE(std::filesystem::exists(s.user_file("v2-placement.cfg")));
}

// --- The panel's picture -------------------------------------------------------------------------

// The card drawn as the headset shows it, a quarter of its size (one pixel per layout unit).
eng::Image draw_card(eng::SceneTree& tree, const std::string& language) {
  Prefs::instance()->set_setting("language", eng::Variant(language));
  auto* view = tree.root()->create_child<eng::Viewport>("HowToPlayView", Polish::VIEW_WIDTH, Polish::VIEW_HEIGHT);
  view->text_oversampling = Polish::VIEW_SCALE;
  auto* card = view->create_child<TutorialCanvas>();
  // The layout is 640 by 512 units. Drawn at four times that size it fills the 2560 by 2048 view,
  // and the later reduction by 4 brings it back to 640 by 512 pixels.
  card->scale = {Polish::VIEW_SCALE, Polish::VIEW_SCALE};
  tree.step_frame();
  auto picture = view->get_image();
  view->queue_free();
  tree.step_frame();
  return picture ? picture->downscaled(4) : eng::Image();
}

// The share of pixels that differ by more than a little from the golden picture.
double differing(const eng::Image& a, const eng::Image& b) {
  // Pictures of different sizes count as wholly different, which also keeps the loop from reading
  // outside the smaller one.
  if (a.width() != b.width() || a.height() != b.height()) return 1.0;
  int off = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const eng::Color p = a.get_pixel(x, y), q = b.get_pixel(x, y);
      // The three colour differences are added before the test and alpha is left out. A shift of
      // 0.03 in each channel adds up to 0.09 and is accepted, so slight changes in edge smoothing
      // don't count.
      off += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f;
    }
  }
  return static_cast<double>(off) / (a.width() * a.height());
}

TEST(TutorialCanvas, ThePanelMatchesItsGoldenPictureInEnglishAndTurkish) {
  eng::testing::GlTestContext ctx(64, 64);
  // The skip leaves the test at once, so nothing below runs without a working GL context.
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  install_game(tree, {"--qa"});
  ASSERT_NE(Prefs::instance(), nullptr);
  for (const char* language : {"en", "tr"}) {
    const eng::Image card = draw_card(tree, language);
    ASSERT_EQ(card.width(), 640);
    const std::string name = std::string("how_to_play_") + language + ".png";
    ASSERT_TRUE(card.save_png(tree.os().files(), "user://captures/" + name));
    const std::string golden = eng::testing::fixture("xr/" + name);
    // With this variable set, the golden is replaced before it is loaded, so that run compares the
    // picture with itself. The new file has to be looked at by eye.
    if (std::getenv("NORALUNE_WRITE_GOLDENS")) {
      ASSERT_TRUE(card.save_png(tree.os().files(), golden));
    }
    auto expected = eng::Image::load(tree.os().files(), golden);
    ASSERT_TRUE(expected) << expected.error();
    // The card has 640 x 512 = 327680 pixels, so up to 1638 of them may differ before this fails.
    EXPECT_LT(differing(card, *expected), 0.005) << language << ": see user://captures/" << name;
  }
  const eng::Image en = draw_card(tree, "en"), de = draw_card(tree, "de");
  // One differing pixel would already be about 0.000003 of the card, so this limit allows none.
  EXPECT_LT(differing(en, de), 1e-6) << "every other language shows English";
  // Shows that the language does change the picture, as more than 327 pixels must differ. Without
  // it, a card that ignored the setting would pass the check above.
  EXPECT_GT(differing(en, draw_card(tree, "tr")), 0.001);
}

// The panel and the right hand's pointer as the simulated headset's eyes see them: the panel opens
// beside the view when 1-1 starts, the ray's cursor lands on its close button, and the trigger
// there closes it. Pictures in user://captures/xr-panel (eye-panel_open, eye-pointer,
// eye-panel_closed and the panel's view).
TEST(Polish, TheEyesSeeThePanelAndThePointerClosesIt) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  const std::filesystem::path user = install_game(tree);
  Prefs::instance()->set_setting("language", eng::Variant(std::string("en")));
  // Where the close button stands: the panel faces the eyes 0.65 m ahead, 0.18 m right, 0.08 m up.
  eng::Camera3D eye;
  eye.transform = Transform3D::translated({0, 1.6f, 0});
  const Vec3 panel_at{0.18f, 1.68f, -0.65f};
  // It faces the eyes, upright along their right (as the host's panels do).
  const Vec3 z = (eye.transform.origin - panel_at).normalized();
  // Takes the part along z out of the eyes' right direction, which leaves x at a right angle to z.
  // The cross product on the next line then gives the upright axis.
  const Vec3 x = (Vec3{1, 0, 0} - z * z.x).normalized();
  const Transform3D panel{{x, z.cross(x), z}, panel_at};
  // The button's centre is at (606, 32) in the 640 by 512 layout. That is 606 / 640 - 0.5 = 0.447
  // of the width to the right and 0.5 - 32 / 512 = 0.4375 of the height upward; the second term is
  // reversed because layout y runs downward.
  const Vec3 close_at = panel.xform({(606.0f / 640 - 0.5f) * Polish::PANEL_WIDTH, (0.5f - 32.0f / 512) * Polish::PANEL_HEIGHT, 0});
  const auto fraction = eye.unproject_position(close_at, 960.0f / 540.0f);
  ASSERT_TRUE(fraction);
  // The projection gives fractions of the picture, and the timeline takes the mouse in a 480 by
  // 270 space, half the picture's size. The middle (0.5, 0.5) would be (240, 135).
  const Vec2 mouse{fraction->x * 480, fraction->y * 270};
  const std::string timeline = (user / "panel_timeline.jsonl").string();
  std::filesystem::create_directories(user);
  {
    // The inner block closes the stream, so the whole timeline is on disk before the simulated
    // backend is given its path.
    std::ofstream out(timeline);
    // The order matters: the open panel is captured, the pointer moves and is captured, and only
    // then is the button pressed, for three frames. The closed panel is captured five frames after
    // the release, before the run quits.
    out << "{\"frame\": 30, \"capture\": \"panel_open\"}\n"
        << "{\"frame\": 32, \"mouse\": [" << mouse.x << ", " << mouse.y << "]}\n"
        << "{\"frame\": 36, \"capture\": \"pointer\"}\n"
        << "{\"frame\": 38, \"buttons\": {\"left\": true}}\n"
        << "{\"frame\": 41, \"buttons\": {\"left\": false}}\n"
        << "{\"frame\": 46, \"capture\": \"panel_closed\"}\n"
        << "{\"frame\": 48, \"quit\": true}\n";
  }
  eng::SimulatedXrOptions options;
  options.timeline_path = timeline;
  options.out_folder = "user://captures/xr-panel";
  // The simulated headset is started before the host joins the tree, so the host finds XR already
  // there.
  ASSERT_TRUE(tree.service<eng::XrServer>().start_with(std::make_unique<eng::SimulatedXrBackend>(options)));
  auto* host = tree.root()->add_child(std::make_unique<LiveMain>());
  host->make_presentation = [](int) { return std::make_unique<ShellPresentation>(); };
  bool open_at_pointer = false;
  ::testing::internal::CaptureStdout();
  // The timeline asks to quit at frame 48; the limit of 60 ends the loop even if that request
  // never comes.
  for (int frame = 0; frame < 60 && !tree.quit_requested(); ++frame) {
    // The first twelve frames are left to the host's own startup and placement before the level
    // begins.
    if (frame == 12) {
      host->app->ignore_progress = true;
      host->app->start_level(0, 0);
    }
    // Read while the pointer rests on the button but before the press at frame 38, so it shows
    // that pointing alone doesn't close the panel.
    if (frame == 36) open_at_pointer = host->level11_presentation && host->level11_presentation->tutorial_open();
    tree.step_frame();
  }
  const std::string log = ::testing::internal::GetCapturedStdout();
  // Stops here with the log if no presentation was made, since the checks below use the pointer.
  ASSERT_NE(host->level11_presentation, nullptr) << log;
  EXPECT_TRUE(has(log, "[V7_HELP] opened paused=true")) << log;
  EXPECT_TRUE(open_at_pointer);
  EXPECT_TRUE(has(log, "[V7_HELP] closed elapsed=")) << "the trigger on the close button closes it\n" << log;
  EXPECT_FALSE(host->level11_presentation->tutorial_open());
  const eng::Files& files = tree.os().files();
  auto open = eng::Image::load(files, "user://captures/xr-panel/eye-panel_open.png");
  auto closed = eng::Image::load(files, "user://captures/xr-panel/eye-panel_closed.png");
  ASSERT_TRUE(open) << open.error();
  ASSERT_TRUE(closed) << closed.error();
  // The card's cream where the panel stands, gone once it is closed.
  const auto centre = eye.unproject_position(panel_at, 960.0f / 540.0f);
  // Fractions become pixels of the 960 by 540 picture. Both captures are read at the same spot, 40
  // rows from the panel's centre, so only the panel can account for the change.
  const int px = static_cast<int>(centre->x * 960), py = static_cast<int>(centre->y * 540);
  const eng::Color card = open->get_pixel(px, py + 40), after = closed->get_pixel(px, py + 40);
  // The three channels add up to at most 3, so 2.6 means an average of about 0.87, close to white.
  // The closed picture must stay below 2.0, and the gap between the limits keeps a slight change
  // in shade from passing for the panel closing.
  EXPECT_GT(card.r + card.g + card.b, 2.6f) << "a light card";
  EXPECT_LT(after.r + after.g + after.b, 2.0f) << "passthrough behind it";
}

}  // namespace
}  // namespace noralune
