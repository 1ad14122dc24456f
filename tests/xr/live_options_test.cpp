/*
 * Turns lists of command-line strings into LiveOptions values through from_args and compares the
 * resulting fields. An empty list pins the defaults, and the other lists show what given,
 * out-of-range and unreadable values become. The cases share no state, since each calls from_args
 * afresh.
 */
#include "src/xr/live_options.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

TEST(LiveOptions, QaLevelPicksAStageOrStartsNormally) {
  const struct {
    const char* arg;
    // The stage counts from zero while the argument counts from one, so "--qa-level=2" gives stage
    // 1. Zero, text and an empty value all give -1, which also makes qa_level_run() false.
    int stage;
  } cases[] = {{"--qa-level=1", 0}, {"--qa-level=2", 1}, {"--qa-level=7", 6}, {"--qa-level=0", -1}, {"--qa-level=abc", -1}, {"--qa-level=", -1}};
  for (const auto& c : cases) {
    const LiveOptions o = LiveOptions::from_args({c.arg});
    EXPECT_EQ(o.qa_stage, c.stage) << c.arg;
    EXPECT_EQ(o.qa_level_run(), c.stage >= 0) << c.arg;
  }
}

TEST(LiveOptions, RenderCostArguments) {
  const LiveOptions plain = LiveOptions::from_args({});
  EXPECT_EQ(plain.perf_mode, 2);
  EXPECT_EQ(plain.requested_hz, 60);
  EXPECT_EQ(plain.requested_max_steps, 8);
  EXPECT_EQ(plain.quality_msaa, 4);
  EXPECT_TRUE(plain.merge_voxel_rows);
  EXPECT_FALSE(plain.low_cost);
  EXPECT_TRUE(LiveOptions::from_args({}, true).low_cost) << "low cost by default on Android";

  const LiveOptions o = LiveOptions::from_args({"--qa-maxsteps1", "--qa-physics72", "--qa-msaa=2", "--qa-voxel-unmerged", "--qa-tick-redraw",
                                                "--low-cost", "--shot=a.png", "--shot-at=2.5", "--qa-window=bad"});
  EXPECT_EQ(o.requested_hz, 72);
  EXPECT_EQ(o.requested_max_steps, 1);
  EXPECT_EQ(o.quality_msaa, 2);
  EXPECT_FALSE(o.merge_voxel_rows);
  EXPECT_TRUE(o.tick_redraw);
  EXPECT_TRUE(o.tight_budget) << "tick redraw implies the tight budget";
  EXPECT_TRUE(o.low_cost);
  EXPECT_EQ(o.shot, "a.png");
  EXPECT_DOUBLE_EQ(o.shot_at, 2.5);
  // This passes only when the optional holds a value: an unreadable window is present as 0.0,
  // while a missing argument leaves it empty.
  EXPECT_EQ(o.qa_window, 0.0);

  // Numbers are held within 0 to 3, so 7 becomes 3 and -1 becomes 0. Unreadable text gives 0, not
  // the default of 2 that applies when the argument is missing.
  for (auto [arg, mode] : {std::pair{"--qa-perf-mode=7", 3}, {"--qa-perf-mode=-1", 0}, {"--qa-perf-mode=1", 1}, {"--qa-perf-mode=x", 0}}) {
    EXPECT_EQ(LiveOptions::from_args({arg}).perf_mode, mode) << arg;
  }
}

TEST(LiveOptions, AutoPlayArguments) {
  const LiveOptions plain = LiveOptions::from_args({});
  EXPECT_FALSE(plain.bot || plain.replay || plain.walk || plain.marketing || plain.exit_on_complete || plain.qa_fast ||
               plain.frame_trace || plain.record_replay);
  EXPECT_FALSE(plain.qa_window.has_value());
  EXPECT_EQ(plain.shot_at, 5.0);
  const LiveOptions o = LiveOptions::from_args({"--bot", "--replay", "--walk", "--marketing", "--exit-on-complete", "--qa-fast",
                                                "--qa-frame-trace", "--record-replay", "--qa-window=30", "--shot=/tmp/a.png", "--shot-at=2.5"});
  EXPECT_TRUE(o.bot && o.replay && o.walk && o.marketing && o.exit_on_complete && o.qa_fast && o.frame_trace && o.record_replay);
  EXPECT_EQ(o.qa_window.value_or(0.0), 30.0);
  EXPECT_EQ(o.shot, "/tmp/a.png");
  EXPECT_EQ(o.shot_at, 2.5);
  EXPECT_EQ(LiveOptions::from_args({"--shot-at=soon"}).shot_at, 5.0) << "an unreadable time keeps the default";
}

}  // namespace
}  // namespace noralune
