/*
 * Moves an axis-aligned box through the solids of the physics world and records what it touched. A
 * slide pushes the box out of overlaps, alternates sweeps with corrections to the leftover motion
 * and the velocity, may snap down to a floor, and writes the position once at the end. Its contact
 * flags stay readable until the next slide clears them; in between, the floor contact lets the
 * character ride along when that floor moves.
 */
#include "engine/physics/character_body_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"

namespace eng {

namespace {
constexpr float MIN_MOTION_SQUARED = 1e-12f;
}  // namespace

void CharacterBody2D::set_box_size(Vec2 size) {
  box_size_ = size;
  shapes_changed();
}

void CharacterBody2D::set_box_offset(Vec2 offset) {
  box_offset_ = offset;
  shapes_changed();
}

Rect2 CharacterBody2D::box() const { return box_at(box_centre()); }

bool CharacterBody2D::world_shape(int /*index*/, const Transform2D& global, WorldShape& out) const {
  if (box_size_.x <= 0.0f || box_size_.y <= 0.0f) return false;
  out.polygon = ConvexPolygon::box(box_at(global.origin + box_offset_));
  return true;
}

CharacterBody2D::Surface CharacterBody2D::classify(Vec2 normal) const {
  // The slack keeps a slope at exactly the limit a floor despite rounding: for 45 degrees the dot
  // product may fall to about 0.7070 instead of 0.7071.
  float limit = std::cos(floor_max_angle) - 0.0001f;
  if (normal.dot(up_direction) >= limit) return Surface::Floor;
  if (normal.dot(-up_direction) >= limit) return Surface::Ceiling;
  return Surface::Wall;
}

void CharacterBody2D::touch(Surface surface, Vec2 centre, Vec2 normal, PhysicsBody2D* body, int shape) {
  switch (surface) {
    case Surface::Floor:
      on_floor_ = true;
      floor_normal_ = normal;
      floor_body_ = body;
      break;
    case Surface::Wall:
      on_wall_ = true;
      wall_normal_ = normal;
      break;
    case Surface::Ceiling: on_ceiling_ = true; break;
  }
  // Room for one contact per slide plus one from the floor snap.
  if (collision_count_ < static_cast<int>(collisions_.size())) collisions_[static_cast<size_t>(collision_count_++)] = {centre, normal, body, shape};
}

float CharacterBody2D::safe_fraction(float t, Vec2 motion, Vec2 normal) const {
  // How far the whole motion closes in on the surface, along its normal. Dividing the margin by it
  // turns a gap in units into a fraction: motion (0, 10), normal (0, -1) and t 0.5 give 0.5 - 0.01
  // / 10 = 0.499. Shallow approaches are cut back more, down to no motion at all.
  float approach = -motion.dot(normal);
  if (approach <= 0.0f) return t;
  return std::max(0.0f, t - safe_margin / approach);
}

bool CharacterBody2D::move_and_slide() {
  return world() ? move_and_slide(get_tree()->physics_step_seconds()) : false;
}

bool CharacterBody2D::move_and_slide(double step) {
  PhysicsWorld2D* w = world();
  if (!w) return false;
  const bool was_on_floor = on_floor_;
  on_floor_ = on_wall_ = on_ceiling_ = false;
  collision_count_ = 0;

  Vec2 centre = box_centre();
  // sweep_box passes over ordinary solids that the box already overlaps, so without this push the
  // slide could carry on through them.
  centre += w->recover_box(box_at(centre), collision_mask(), this, velocity, safe_margin);
  Vec2 motion = velocity * static_cast<float>(step);
  for (int i = 0; i < MAX_SLIDES && motion.length_squared() > MIN_MOTION_SQUARED; ++i) {
    BoxContact c = w->sweep_box(box_at(centre), motion, collision_mask(), this);
    if (!c.hit) {
      centre += motion;
      break;
    }
    float t = safe_fraction(c.t, motion, c.normal);
    centre += motion * t;
    Vec2 rest = motion * (1.0f - t);
    Surface surface = classify(c.normal);
    touch(surface, centre, c.normal, c.body, c.shape);
    if (surface == Surface::Floor) {
      // Standing still on a slope must not creep down it: the part of the motion along `up`
      // (gravity) stops at the floor, the rest follows the floor.
      rest -= up_direction * rest.dot(up_direction);
      // Only falling speed is cancelled; a jump that brushes the floor keeps its upward speed.
      if (velocity.dot(up_direction) < 0.0f) velocity -= up_direction * velocity.dot(up_direction);
    } else if (velocity.dot(c.normal) < 0.0f) {
      velocity -= c.normal * velocity.dot(c.normal);
    }
    motion = rest - c.normal * rest.dot(c.normal);
  }
  // Upward velocity means the character is leaving the floor, and a snap would pull it back.
  if (!on_floor_ && was_on_floor && velocity.dot(up_direction) <= 0.0f) snap_to_floor(centre);
  commit_position(centre);
  return collision_count_ > 0;
}

bool CharacterBody2D::move_and_collide(Vec2 motion) {
  PhysicsWorld2D* w = world();
  if (!w || motion.length_squared() <= MIN_MOTION_SQUARED) return false;
  Vec2 centre = box_centre();
  BoxContact c = w->sweep_box(box_at(centre), motion, collision_mask(), this);
  centre += c.hit ? motion * safe_fraction(c.t, motion, c.normal) : motion;
  commit_position(centre);
  return c.hit;
}

bool CharacterBody2D::snap_to_floor(Vec2& centre) {
  if (floor_snap_length <= 0.0f) return false;
  Vec2 down = -up_direction * floor_snap_length;
  BoxContact c = world()->sweep_box(box_at(centre), down, collision_mask(), this);
  if (!c.hit || classify(c.normal) != Surface::Floor) return false;
  centre += down * safe_fraction(c.t, down, c.normal);
  touch(Surface::Floor, centre, c.normal, c.body, c.shape);
  return true;
}

void CharacterBody2D::commit_position(Vec2 centre) {
  if (centre == box_centre()) return;
  // Inverse of box_centre(). The world is told at once, so later queries in the same step meet the
  // box at its new place.
  set_global_position(centre - box_offset_);
  world()->body_moved(this);
}

Vec2 CharacterBody2D::get_floor_velocity() const {
  PhysicsBody2D* floor = floor_body();
  return floor ? floor->velocity_from_last_step() : Vec2{};
}

void CharacterBody2D::world_synced() {
  // Ride along with what we stand on; walls on the way still stop us.
  PhysicsBody2D* floor = floor_body();
  if (!floor) return;
  Vec2 carried = world()->last_sync_motion(floor);
  if (carried.length_squared() <= MIN_MOTION_SQUARED) return;
  Vec2 centre = box_centre();
  // The floor is ignored because it has already moved and may now overlap or block the box it
  // carries.
  BoxContact c = world()->sweep_box(box_at(centre), carried, collision_mask(), this, floor);
  centre += c.hit ? carried * safe_fraction(c.t, carried, c.normal) : carried;
  commit_position(centre);
}

}  // namespace eng
