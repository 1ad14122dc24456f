/*
 * Paints the graft bridge from the host's state on each call and keeps nothing between calls.
 * `draw` takes one number from `progress` and derives the arm's height, angle and colours from it,
 * so the arm and the sign by the crank cannot disagree. Nothing in the world is changed here.
 */
#include "src/forest/graft_bridge_art.hpp"

#include <algorithm>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/transform2d.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr float PIVOT_TOP = 142.0f;
constexpr float SIGN_RISE = 52.0f;
const Color LINE_DONE = Color::hex("c6f8c9"), LINE_TURNING = Color::hex("d38aa9");
const Color SIGN_RIM = Color::hex("68445d"), SIGN_FACE = Color::hex("fff0d9");
const Color BAR_DONE = Color::hex("629477"), BAR_TURNING = Color::hex("d25b90");

// Expects p within 0 to 1; the slope is zero at both ends, so 0.25 gives about 0.16 and 0.5 gives
// 0.5.
float ease(float p) { return p * p * (3 - 2 * p); }

}  // namespace

float GraftBridgeArt::progress(const Game& host) {
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(host.forest);
  if (!canopy) return 0.0f;
  // A solved iris counts as fully turned whatever `iris_age` holds; before that an age of 0.5
  // gives 0.25.
  if (canopy->is_solved("iris")) return 1.0f;
  return std::clamp(static_cast<float>(canopy->iris_age / 2.0), 0.0f, 1.0f);
}

float GraftBridgeArt::arm_angle(float p) { return -std::numbers::pi_v<float> / 2 * (1 - ease(p)); }

void GraftBridgeArt::draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  if (!host.get_tree()) return;
  ForestArt& art = host.get_tree()->service<ForestArt>();
  const Rect2 bridge = m.bridge.value_or(ForestCanopyWorld::IRIS_BRIDGE);
  const float c = bridge.center().x;
  if (auto frame = art.tex("graft_frame")) canvas.draw_texture_rect(frame, {{c - 126, bridge.position.y - 208}, {252, 212}});
  const float p = progress(host);
  const float e = ease(p);
  const float angle = arm_angle(p);
  // The arm turns about its middle while that middle sinks from y 142 to the bridge's centre, both
  // on the same eased value, so it arrives flat and in place together.
  const Vec2 pivot{c, PIVOT_TOP + (bridge.center().y - PIVOT_TOP) * e};
  const float w = bridge.size.x;
  canvas.push_transform(eng::Transform2D::from_parts(pivot, angle, {1, 1}));
  if (auto arm = art.tex("graft_arm")) canvas.draw_texture_region(arm, {{-w / 2, -6}, {w, 12}}, {{4, 4}, {244, 88}});
  canvas.draw_line({-w / 2 + 3, -5}, {w / 2 - 3, -5}, p >= 1 ? LINE_DONE : LINE_TURNING, 2);
  canvas.pop_transform();
  art.piece(canvas, "graft_hub", pivot, 0.75f);
  const Vec2 stand = m.stand.value_or(m.pos);
  art.piece(canvas, "graft_crank", stand, 0.95f);
  const Vec2 sign = stand - Vec2{0, SIGN_RISE};
  canvas.draw_rect({sign - Vec2{16, 13}, {32, 26}}, SIGN_RIM);
  canvas.draw_rect({sign - Vec2{14, 11}, {28, 22}}, SIGN_FACE);
  canvas.push_transform(eng::Transform2D::from_parts(sign, angle, {1, 1}));
  canvas.draw_line({-10, 0}, {10, 0}, p >= 1 ? BAR_DONE : BAR_TURNING, 4);
  canvas.pop_transform();
}

}  // namespace noralune
