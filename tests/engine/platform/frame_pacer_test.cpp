#include "engine/platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include "engine/platform/main_loop.hpp"

namespace eng {
namespace {

TEST(FramePacer, FramesEndOnAGridOfThePeriod) {
  FramePacer pacer(0.010);
  EXPECT_DOUBLE_EQ(pacer.wait_seconds(1.000), 0.0);   // the first frame sets the grid
  EXPECT_NEAR(pacer.wait_seconds(1.004), 0.006, 1e-9);  // early: sleeps to its slot
  EXPECT_NEAR(pacer.wait_seconds(1.0205), 0.0, 1e-9);   // 0.5 ms late: no wait...
  EXPECT_NEAR(pacer.wait_seconds(1.021), 0.009, 1e-9);  // ...and the next slot stays on the grid
  EXPECT_DOUBLE_EQ(pacer.wait_seconds(2.000), 0.0);   // a stall: no burst of catch-up frames
  EXPECT_NEAR(pacer.wait_seconds(2.001), 0.009, 1e-9);  // a new grid from the stall
}

TEST(FramePacer, WithoutAPeriodNeverWaits) {
  FramePacer none;
  EXPECT_FALSE(none.active());
  EXPECT_DOUBLE_EQ(none.wait_seconds(1.0), 0.0);
  EXPECT_DOUBLE_EQ(none.wait_seconds(1.001), 0.0);
  EXPECT_DOUBLE_EQ(FramePacer::for_refresh_rate(0).period(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(FramePacer::for_refresh_rate(144).period(), 1.0 / 144);
}

TEST(FramePacer, PacesWhenNothingElseDoes) {
  struct Case {
    bool window, vsync;
    int hz;
    bool fixed_step;
    double period;
  };
  constexpr Case CASES[] = {
      {true, true, 60, false, 0.0},          // swaps wait for the display
      {true, false, 75, false, 1.0 / 75},    // vsync could not be set: the display's rate
      {true, false, 0, false, 1.0 / 60},     // ...or 60 when the display does not say
      {true, false, 60, true, 1.0 / 60},     // a fixed-step run in a window still shows frames
      {false, false, 0, false, 1.0 / 60},    // headless: a steady pace
      {false, false, 0, true, 0.0},          // headless fixed-step: as fast as it can
  };
  for (const Case& c : CASES) {
    EXPECT_DOUBLE_EQ(paced_frame_seconds(c.window, c.vsync, c.hz, c.fixed_step), c.period)
        << c.window << c.vsync << c.hz << c.fixed_step;
  }
}

}  // namespace
}  // namespace eng
