#include "src/xr/sprite_instance.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

constexpr float P = 0.7f / 480.0f;

void expect_near(eng::Vec3 got, eng::Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6f) << what;
}

TEST(SpriteInstance, TheFrameMeshStandsWhereTheSpriteIsDrawn) {
  // A sprite scaled by 0.5 at screen (300, 200), its 64x32 rectangle centred.
  const eng::Transform2D t{{0.5f, 0}, {0, 0.5f}, {300, 200}};
  const eng::Rect2 r{{-32, -16}, {64, 32}};
  const struct {
    bool flip_h, flip_v, actor;
    int sibling, z;
    float sample;
    eng::Vec3 origin, x, y;
  } cases[] = {
      // Top-left corner at (284, 192); actor depth 20 P.
      {false, false, true, 0, 0, 1, {44 * P, 78 * P, 20 * P}, {0.5f, 0, 0}, {0, 0.5f, 0}},
      // Flipped sideways the corner moves by the width along t's x axis and x turns round.
      {true, false, true, 0, 0, 1, {76 * P, 78 * P, 20 * P}, {-0.5f, 0, 0}, {0, 0.5f, 0}},
      // Flipped upright: by the height along t's y axis, and y turns round.
      {false, true, false, 0, 0, 1, {44 * P, 62 * P, -24 * P}, {0.5f, 0, 0}, {0, -0.5f, 0}},
      // Siblings and z order step the depth; z is held to -10..10; sample 2 halves the axes.
      {false, false, false, 3, 40, 2, {44 * P, 78 * P, -24 * P + 0.00003f + 0.002f}, {0.25f, 0, 0}, {0, 0.25f, 0}},
      {false, false, true, 0, -3, 1, {44 * P, 78 * P, 20 * P - 0.0006f}, {0.5f, 0, 0}, {0, 0.5f, 0}},
  };
  for (const auto& c : cases) {
    const eng::Transform3D got =
        SpriteInstance::transform({t, r, c.flip_h, c.flip_v, c.sample, c.actor, c.sibling, c.z});
    expect_near(got.origin, c.origin, "origin");
    expect_near(got.basis.x, c.x, "x axis");
    expect_near(got.basis.y, c.y, "y axis");
    expect_near(got.basis.z, {0, 0, 1}, "z axis");
  }
}

TEST(SpriteInstance, ARotatedSpriteTurnsTheOtherWayOnTheBoard) {
  // A quarter turn on screen (y down) is a quarter turn the other way with y up.
  const eng::Transform2D t = eng::Transform2D::from_parts({240, 135}, 1.5707963f, {1, 1});
  const eng::Transform3D got = SpriteInstance::transform({t, {{0, 0}, {10, 10}}});
  expect_near(got.basis.x, {0, -1, 0}, "x");
  expect_near(got.basis.y, {1, 0, 0}, "y");
  // A mesh point 10 texels along the sprite's x lands 10 screen pixels down.
  const eng::Vec3 p = got.xform({10 * P, 0, 0});
  EXPECT_NEAR(p.y, (270 - 135 - 10) * P, 1e-6f);
}

}  // namespace
}  // namespace noralune
