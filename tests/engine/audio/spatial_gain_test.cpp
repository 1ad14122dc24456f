/*
 * Source positions and parameters are run through spatial_gain, and the gain of each ear is
 * compared with values worked out by hand. The table keeps the listener at its default place,
 * while the last test moves and turns it.
 */
#include "engine/audio/spatial_gain.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct SpatialCase {
  const char* name;
  Vec3 source;
  SpatialParams params;
  StereoGain expect;
};

// The listener stands at the origin facing -z with +x on its right.
const SpatialCase CASES[] = {
    {"in_front_is_centred", {0, 0, -1}, {}, {1, 1}},
    {"on_the_right_is_in_the_right_ear", {1, 0, 0}, {}, {0, 1}},
    {"on_the_left_is_in_the_left_ear", {-1, 0, 0}, {}, {1, 0}},
    {"half_right", {0.5f, 0, -0.8660254f}, {}, {0.5f, 1}},
    {"pan_strength_scales_the_pan", {1, 0, 0}, {.pan_strength = 0.5f}, {0.5f, 1}},
    {"no_pan_strength_stays_centred", {1, 0, 0}, {.pan_strength = 0.0f}, {1, 1}},
    {"farther_is_quieter", {0, 0, -4}, {}, {0.25f, 0.25f}},
    {"within_unit_size_is_full", {0, 0, -3}, {.unit_size = 4.0f}, {1, 1}},
    {"attenuation_off_ignores_distance", {0, 0, -40}, {.attenuation = false}, {1, 1}},
    {"beyond_max_distance_is_silent", {0, 0, -40}, {.attenuation = false, .max_distance = 30.0f}, {0, 0}},
};

// In the half_right row the direction has length 1 and points 0.5 to the right, so the left ear
// drops to 1 - 0.5 and the right ear stays at 1.
TEST(SpatialGain, FollowsDirectionAndDistance) {
  AudioListener3D listener;
  for (const SpatialCase& c : CASES) {
    StereoGain g = spatial_gain(listener, c.source, c.params);
    EXPECT_NEAR(g.left, c.expect.left, 1e-5f) << c.name;
    EXPECT_NEAR(g.right, c.expect.right, 1e-5f) << c.name;
  }
}

TEST(SpatialGain, IsRelativeToTheListener) {
  AudioListener3D listener{{10, 0, 0}, {1, 0, 0}, {0, 1, 0}};  // facing +x: +z is on its right
  StereoGain g = spatial_gain(listener, {10, 0, 2}, {});
  EXPECT_NEAR(g.left, 0.0f, 1e-5f);
  // The source is 2 units away, so distance alone gives 1 / 2, all of it in the right ear.
  EXPECT_NEAR(g.right, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace eng
