/*
 * Checks when FrameTrace starts and stops storing rows, and how a dump runs to its end. Rows lie
 * flat in one table, STRIDE values each, and the dump advances only as the scene tree is iterated.
 */
#include "src/xr/frame_trace.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"

namespace noralune {
namespace {

TEST(FrameTrace, RowsStartAfterTenSecondsOfHostTimeAndStopAtTheCapacity) {
  eng::SceneTree tree;
  FrameTrace trace(tree);
  trace.install(*tree.root());
  const struct {
    double host_seconds;
    // The limit is strict: exactly 10.0 s stores nothing, 10.01 s stores the first row.
    int count;
  } steps[] = {{0.5, 0}, {9.99, 0}, {10.0, 0}, {10.01, 1}, {12.0, 2}};
  for (const auto& s : steps) {
    trace.record(16000, s.host_seconds, nullptr, false);
    EXPECT_EQ(trace.count, s.count) << s.host_seconds;
  }
  // Without a stage: elapsed -1, not playing, no vertical speed.
  EXPECT_EQ(trace.rows[0], 16000);
  EXPECT_EQ(trace.rows[15], -1);
  EXPECT_EQ(trace.rows[16], 0);
  EXPECT_EQ(trace.rows[17], 0);
  // Two rows are already stored, so the last seven of these calls must be dropped.
  for (int i = 0; i < FrameTrace::CAPACITY + 5; ++i) trace.record(1000, 20.0, nullptr, true);
  EXPECT_EQ(trace.count, FrameTrace::CAPACITY);
  EXPECT_EQ(trace.rows[static_cast<size_t>(FrameTrace::CAPACITY - 1) * FrameTrace::STRIDE + 16], 1);
}

TEST(FrameTrace, TheDumpCutsTheTableAndEndsAfterItsPausesEvenWhilePaused) {
  eng::SceneTree tree;
  FrameTrace trace(tree);
  trace.install(*tree.root());
  for (int i = 0; i < 3; ++i) trace.record(16000, 11.0, nullptr, true);
  bool done = false;
  tree.set_pause(true);
  // The callback writes to a local by reference, so done must outlive the dump.
  trace.dump(1, [&done] { done = true; });
  EXPECT_EQ(trace.rows.size(), 3u * FrameTrace::STRIDE);
  EXPECT_TRUE(trace.dumping());
  tree.iterate(0.1);
  EXPECT_FALSE(done) << "0.2 s before the first line";
  // Allows at most 0.5 s more, stopping early once done.
  for (int i = 0; i < 5 && !done; ++i) tree.iterate(0.1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(trace.dumping());
}

}  // namespace
}  // namespace noralune
