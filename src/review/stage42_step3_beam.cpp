// The light beam of the prism arcade's mirror puzzle: from its lamp right to mirror 0, up to
// mirror 1, and on to the amber receiver when both mirrors stand in their middle turn.
#include <cmath>

#include "engine/canvas/sprite_2d.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

namespace {

constexpr Vec2 MIRRORS[] = {{8702, 167}, {8789, 127}};
constexpr Vec2 BEAM_START{8620, 167};
constexpr Vec2 RECEIVER{8904, 127};
constexpr float TURN = 0.35f;           // radians per turn state away from the middle
constexpr float MIRROR_LENGTH = 44.0f;
constexpr float REACH = 500.0f;         // how far the beam looks for the next mirror
constexpr float MISS_LENGTH = 130.0f;   // drawn past a missed mirror
constexpr float RECEIVER_LOOK = 200.0f;
constexpr float RECEIVER_RADIUS = 7.0f;
constexpr float FADE_LENGTH = 140.0f;   // drawn past the last mirror when the receiver is missed
constexpr float NUDGE = 0.01f;

Vec2 rotated(Vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where the ray from p along d (within `reach`) crosses the segment a-b, if it does.
bool crossing(Vec2 p, Vec2 d, float reach, Vec2 a, Vec2 b, Vec2& out) {
  const Vec2 r = d * reach;
  const Vec2 s = b - a;
  const float denom = cross(r, s);
  if (std::abs(denom) < 1e-6f) return false;
  const float t = cross(a - p, s) / denom;
  const float u = cross(a - p, r) / denom;
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
  out = p + r * t;
  return true;
}

}  // namespace

void Stage42Step3::trace_beam() {
  beam.assign(1, BEAM_START);
  receiver_lit = false;
  Vec2 p = BEAM_START;
  Vec2 d{1, 0};
  const Vec2 between = (MIRRORS[1] - MIRRORS[0]).normalized();
  for (int i = 0; i < 2; ++i) {
    const Vec2 incoming = i == 0 ? Vec2(1, 0) : between;
    const Vec2 outgoing = i == 0 ? between : Vec2(1, 0);
    const float turn = static_cast<float>(mirror_states[static_cast<size_t>(i)] - 1) * TURN;
    const Vec2 normal = rotated((incoming - outgoing).normalized(), turn);
    if (PropEntry* mirror = prop(i == 0 ? "mirror0" : "mirror1")) mirror->sprite->rotation = turn;
    const Vec2 across{-normal.y, normal.x};
    const Vec2 half = across * (MIRROR_LENGTH * 0.5f);
    Vec2 hit;
    if (!crossing(p, d, REACH, MIRRORS[i] - half, MIRRORS[i] + half, hit)) {
      beam.push_back(p + d * MISS_LENGTH);
      return;
    }
    beam.push_back(hit);
    d = d - normal * (2.0f * d.dot(normal));
    p = hit + d * NUDGE;
  }
  const float ahead = (RECEIVER - p).dot(d);
  const float along = std::clamp(ahead, 0.0f, RECEIVER_LOOK);
  receiver_lit = ahead > 0.0f && (p + d * along).distance_to(RECEIVER) <= RECEIVER_RADIUS;
  beam.push_back(receiver_lit ? RECEIVER : p + d * FADE_LENGTH);
}

}  // namespace noralune
