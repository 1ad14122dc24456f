#include "src/xr/live_perf_log.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

TEST(LivePerfLog, APeriodEndsAfterFiveSecondsOfFramesWithItsPercentileAndAverages) {
  LivePerfLog log;
  // 299 frames of 16 ms and one of 40 ms: 4824 ms, not yet a period.
  for (int i = 0; i < 299; ++i) {
    log.add_sync(0.5);
    EXPECT_FALSE(log.add_frame(16.0, 2.0));
  }
  log.add_sync(0.5);
  EXPECT_FALSE(log.add_frame(40.0, 2.0));
  // Ten more frames of 20 ms pass 5000 ms.
  std::optional<LivePerfLog::Period> p;
  for (int i = 0; i < 10 && !p; ++i) p = log.add_frame(20.0, 4.0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->frames, 309u);
  EXPECT_NEAR(p->fps, 309 * 1000.0 / (299 * 16.0 + 40.0 + 9 * 20.0), 1e-9);
  // Index floor(309 x 0.95) = 293 of the sorted samples: still one of the 16 ms frames.
  EXPECT_DOUBLE_EQ(p->p95_ms, 16.0);
  EXPECT_NEAR(p->mirror_ms, (300 * 2.0 + 9 * 4.0) / 309, 1e-9);
  EXPECT_NEAR(p->sync_ms, 300 * 0.5 / 309, 1e-9);
  // The sums start again.
  EXPECT_FALSE(log.add_frame(16.0, 1.0));
}

TEST(LivePerfLog, TheNinetyFifthPercentileOfFewSlowFrames) {
  LivePerfLog log;
  std::optional<LivePerfLog::Period> p;
  p = log.add_frame(3000.0, 0.0);
  EXPECT_FALSE(p);
  p = log.add_frame(2500.0, 0.0);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->p95_ms, 3000.0) << "index min(1, floor(1.9)) of two samples";
}

}  // namespace
}  // namespace noralune
