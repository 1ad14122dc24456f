/*
 * Turns the hands' poses and grip states into a new board transform, one frame at a time. apply
 * picks the gesture and, at its start, stores the board and the hands; two_hands and one_hand then
 * compute from that stored start rather than from the previous result, so rounding errors do not
 * build up over a long grip.
 */
#include "src/xr/grip_gestures.hpp"

#include <algorithm>
#include <cmath>

namespace noralune {

using eng::Basis;
using eng::Transform3D;
using eng::Vec3;

namespace {

constexpr float CENTRE_HALF_WIDTH = 0.24f, CENTRE_HALF_DEPTH = 0.06f, CENTRE_TOP = 0.35f;
const Vec3 MIRROR_LIFT{0, 0.1f, 0};  // a handle's mirror point: -handle + this (through (0, 0.05, 0))

// Orthonormalizing first removes the scale the basis already has, so the given scale is absolute
// and does not multiply the old one.
Basis scaled_upright(const Basis& b, float scale) { return b.orthonormalized().scaled(scale); }

}  // namespace

Basis GripGestures::shortest_arc(Vec3 from, Vec3 to) {
  const float lf = from.length(), lt = to.length();
  if (!(lf > 1e-6f) || !(lt > 1e-6f)) return {};
  const Vec3 a = from / lf, b = to / lt;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  const float cosine = std::clamp(a.dot(b), -1.0f, 1.0f);
  Vec3 axis = a.cross(b);
  if (axis.length() < 1e-6f) {
    if (cosine > 0.0f) return {};
    // Opposite: any axis square to `from` serves; the one nearest the vertical keeps it level.
    const Vec3 up{0, 1, 0};
    // The part of up that is square to a; for a vertical `from` nothing is left of it and the x
    // axis steps in.
    axis = up - a * a.dot(up);
    if (axis.length() < 1e-3f) axis = a.cross(Vec3{1, 0, 0});
    return Basis::from_axis_angle(axis.normalized(), 3.14159265f);
  }
  return Basis::from_axis_angle(axis.normalized(), std::acos(cosine));
}

GripGestures::Outcome GripGestures::apply(const std::array<Transform3D, 2>& hands, const std::array<bool, 2>& down, const Transform3D& board) {
  Outcome out;
  const Vec3 l = hands[0].origin, r = hands[1].origin;
  if (down[0] && down[1]) {
    if (mode != "dual") {
      mode = "dual";
      hand_index = -1;
      dual_pose = board;
      dual_start_vector = r - l;
      dual_start_mid = (l + r) * 0.5f;
      out.started = true;
    }
    out.board = two_hands(l, r);
    return out;
  }
  if (down[0] || down[1]) {
    const int i = down[0] ? 0 : 1;
    // Dropping from two hands to one, or changing hands, starts afresh from the board as it is
    // now, so it does not jump.
    if (mode.empty() || mode == "dual" || hand_index != i) {
      start_one_hand(i, hands[static_cast<size_t>(i)], board);
      out.started = true;
    }
    out.board = one_hand(hands[static_cast<size_t>(i)]);
    return out;
  }
  out.ended = !mode.empty();
  mode.clear();
  hand_index = -1;
  return out;
}

void GripGestures::start_one_hand(int i, const Transform3D& hand, const Transform3D& board) {
  hand_index = i;
  start_pose = board;
  start_hand = hand;
  mode = "move";
  // The hand in the board's own coordinates, where the board is 0.7 m wide at any scale.
  const Vec3 h = board.xform_inv(hand.origin);
  const bool centre = std::fabs(h.x) < CENTRE_HALF_WIDTH && std::fabs(h.z) < CENTRE_HALF_DEPTH && h.y < CENTRE_TOP;
  if (centre) return;
  int nearest = -1;
  // Compared with global distances, so the reach does not grow with the board; with no handle in
  // reach the mode stays "move".
  float best = HANDLE_REACH;
  for (size_t k = 0; k < HANDLES.size(); ++k) {
    const float d = (board.xform(HANDLES[k]) - hand.origin).length();
    if (d < best) {
      best = d;
      nearest = static_cast<int>(k);
    }
  }
  if (nearest < 0) return;
  mode = "scale";
  local_corner = HANDLES[static_cast<size_t>(nearest)];
  fixed_corner = start_pose.xform(-local_corner + MIRROR_LIFT);
  start_radius = std::max(MIN_SPAN, (hand.origin - fixed_corner).length());
}

Transform3D GripGestures::two_hands(Vec3 l, Vec3 r) const {
  const float s0 = scale_of(dual_pose);
  const Vec3 v = r - l;
  // Hands 0.4 apart at the start and 0.6 now turn a scale of 1 into 1.5.
  const float scale = std::clamp(s0 * v.length() / std::max(MIN_SPAN, dual_start_vector.length()), MIN_SCALE, MAX_SCALE);
  const Basis turn = shortest_arc(dual_start_vector, v);
  const Vec3 mid = (l + r) * 0.5f;
  // Taken from the clamped scale, so at the limits the board's offset from the hands' midpoint
  // stops growing together with the board.
  const float ratio = s0 > 0.0f ? scale / s0 : 1.0f;
  return {turn * scaled_upright(dual_pose.basis, scale), mid + turn.xform(dual_pose.origin - dual_start_mid) * ratio};
}

Transform3D GripGestures::one_hand(const Transform3D& hand) const {
  if (mode == "scale") {
    const float scale = std::clamp(scale_of(start_pose) * (hand.origin - fixed_corner).length() / start_radius, MIN_SCALE, MAX_SCALE);
    const Basis b = scaled_upright(start_pose.basis, scale);
    // Solved for the origin: the same local point under the new basis has to land on fixed_corner
    // again.
    return {b, fixed_corner - b.xform(-local_corner + MIRROR_LIFT)};
  }
  // At the start the first two factors cancel and leave start_pose; afterwards they are the hand's
  // motion since then.
  return hand * start_hand.affine_inverse() * start_pose;
}

}  // namespace noralune
