/*
 * Steps a SceneTree by hand in frames of 1/64 s and compares tweened variables, callbacks and
 * signals with values worked out for the elapsed time. A node creates the tween, steps are
 * appended to it, and tree.iterate() drives it. Tweens write through pointers to locals of the
 * test, so those have to outlive the frames being run. Timers made by the tree are checked the
 * same way, with pause and time scale mixed in.
 */
#include "engine/core/tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.hpp"

namespace eng {
namespace {

// A frame length that sums exactly, so step boundaries fall on known frames.
constexpr double FRAME = 1.0 / 64.0;

// Callers think in frames: 16 make 0.25 s and 64 make one second, before any time scale.
void run_frames(SceneTree& tree, int frames) {
  for (int i = 0; i < frames; ++i) tree.iterate(FRAME);
}

TEST(Tween, EaseCurvesHitTheirEndsAndKnownMidpoints) {
  struct Case {
    Trans trans;
    Ease ease;
    double t;
    double expected;
  };
  // Quad In at 0.5 is 0.5 * 0.5 = 0.25, Out mirrors it to 1 - 0.25 = 0.75, and InOut at 0.25 is
  // half of the In curve at 0.5, so 0.125.
  const Case cases[] = {
      {Trans::Linear, Ease::InOut, 0.25, 0.25},
      {Trans::Quad, Ease::In, 0.5, 0.25},
      {Trans::Quad, Ease::Out, 0.5, 0.75},
      {Trans::Cubic, Ease::In, 0.5, 0.125},
      {Trans::Sine, Ease::InOut, 0.5, 0.5},
      {Trans::Quad, Ease::InOut, 0.25, 0.125},
      {Trans::Back, Ease::In, 0.5, -0.0876975},  // dips below the start first
      {Trans::Elastic, Ease::Out, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ease_value(c.trans, c.ease, c.t), c.expected, 1e-6) << static_cast<int>(c.trans);
    // Whatever a curve does in between, it starts at 0 and ends at 1, or a tween would jump at its
    // ends.
    EXPECT_NEAR(ease_value(c.trans, c.ease, 0.0), 0.0, 1e-9);
    EXPECT_NEAR(ease_value(c.trans, c.ease, 1.0), 1.0, 1e-9);
  }
}

TEST(Tween, StepsRunInSequenceAndParallelStepsTogether) {
  SceneTree tree;
  auto* node = tree.root()->create_child<Node>();
  double a = 0.0, b = 0.0;
  std::vector<std::string> events;
  auto tw = node->create_tween();
  tw->tween_member(&a, 10.0, 0.5);
  // Joins the step added next to the one before it, so a and b start together and the interval
  // waits for b, the longer of the two.
  tw->parallel();
  tw->tween_member(&b, 4.0, 1.0);
  tw->tween_interval(0.5);
  tw->tween_callback([&] { events.push_back("callback"); });
  tw->finished.connect([&] { events.push_back("finished"); });

  run_frames(tree, 16);  // 0.25 s
  // After 0.25 s a is halfway through its 0.5 s, 10 * 0.5 = 5, and b a quarter through its 1.0 s,
  // 4 * 0.25 = 1.
  EXPECT_NEAR(a, 5.0, 1e-6);
  EXPECT_NEAR(b, 1.0, 1e-6);
  run_frames(tree, 48);  // 1.0 s: the parallel step is done
  EXPECT_DOUBLE_EQ(a, 10.0);
  EXPECT_DOUBLE_EQ(b, 4.0);
  EXPECT_TRUE(events.empty());
  run_frames(tree, 32);  // the interval ends, the callback fires
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "finished"}));
  EXPECT_FALSE(tw->is_valid());
}

TEST(Tween, FromRelativeAndMethodTweens) {
  SceneTree tree;
  auto* node = tree.root()->create_child<Node>();
  Vec2 pos{10, 10};
  Color seen;
  auto tw = node->create_tween();
  tw->set_parallel();
  // As an offset from the start, x runs from 10 to 15 and y from 10 to 0, which puts them at 12.5
  // and 5 halfway.
  tw->tween_member(&pos, Vec2{5, -10}, 1.0).as_relative();
  tw->tween_method<Color>([&](Color c) { seen = c; }, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 1.0);
  run_frames(tree, 32);
  EXPECT_NEAR(pos.x, 12.5f, 1e-4);
  EXPECT_NEAR(pos.y, 5.0f, 1e-4);
  EXPECT_NEAR(seen.r, 0.5f, 1e-4);
  // 72 frames are 1.125 s, past the end, and the position rests exactly on its target instead of
  // overshooting.
  run_frames(tree, 40);
  EXPECT_EQ(pos, (Vec2{15, 0}));
}

TEST(Tween, EndlessLoopsKeepGoingAndRecaptureTheirStart) {
  SceneTree tree;
  auto* node = tree.root()->create_child<Node>();
  int loops = 0;
  double v = 0.0;
  auto tw = node->create_tween();
  tw->set_loops();
  // Each pass takes 16 frames and starts from the value reached so far, so 64 frames add 1 four
  // times. Starting over from 0 would leave v at 1.
  tw->tween_member(&v, 1.0, 0.25).as_relative();
  tw->loop_finished.connect([&](int) { ++loops; });
  run_frames(tree, 64);
  EXPECT_EQ(loops, 4);
  EXPECT_NEAR(v, 4.0, 1e-6);
  EXPECT_TRUE(tw->is_running());
}

TEST(Tween, EndlessLoopOfInstantStepsDoesNotHang) {
  SceneTree tree;
  auto* node = tree.root()->create_child<Node>();
  int calls = 0;
  auto tw = node->create_tween();
  tw->set_loops();
  // A pass takes no time here, so the loop has to yield after one pass per frame; otherwise
  // iterate() would never return.
  tw->tween_callback([&] { ++calls; });
  run_frames(tree, 3);
  EXPECT_EQ(calls, 3);
}

TEST(Tween, FollowsItsNodesPauseStateAndDiesWithIt) {
  SceneTree tree;
  auto* pausable = tree.root()->create_child<Node>("pausable");
  auto* always = tree.root()->create_child<Node>("always");
  always->set_process_mode(ProcessMode::Always);
  double p = 0.0, a = 0.0;
  pausable->create_tween()->tween_member(&p, 1.0, 1.0);
  always->create_tween()->tween_member(&a, 1.0, 1.0);
  tree.set_pause(true);
  run_frames(tree, 32);
  EXPECT_EQ(p, 0.0);
  EXPECT_NEAR(a, 0.5, 1e-6);

  tree.set_pause(false);
  bool finished = false;
  auto tw = pausable->create_tween();
  // Shorter than the 16 frames run below, so only the death of the node can keep finished from
  // firing.
  tw->tween_interval(0.1);
  tw->finished.connect([&] { finished = true; });
  pausable->queue_free();
  run_frames(tree, 16);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(tw->is_valid());
}

TEST(Timer, RunsOnWhilePausedUnlessAskedNotToAndCanIgnoreTimeScale) {
  SceneTree tree;
  tree.set_pause(true);
  tree.set_time_scale(2.0);
  int always = 0, pausable = 0, unscaled = 0;
  tree.create_timer(0.5)->timeout.connect([&] { ++always; });
  tree.create_timer(0.5, {.process_always = false})->timeout.connect([&] { ++pausable; });
  auto wall = tree.create_timer(0.5, {.ignore_time_scale = true});
  wall->timeout.connect([&] { ++unscaled; });
  run_frames(tree, 16);  // 0.25 s of wall time, 0.5 s of game time
  EXPECT_EQ(always, 1);
  EXPECT_EQ(pausable, 0);
  EXPECT_EQ(unscaled, 0);
  EXPECT_NEAR(wall->time_left(), 0.25, 1e-6);
  run_frames(tree, 16);
  EXPECT_EQ(always, 1);  // one shot
  EXPECT_EQ(unscaled, 1);
  // This timer has not counted while paused; 16 frames at double speed now give it its full 0.5 s.
  tree.set_pause(false);
  run_frames(tree, 16);
  EXPECT_EQ(pausable, 1);
}

}  // namespace
}  // namespace eng
