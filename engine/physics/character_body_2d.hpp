#pragma once
// A body the game moves itself, with an axis-aligned box centred on its position, or on the
// position plus `box_offset` (rotation and scale turn and stretch neither the box nor the offset;
// a character whose position is its feet sets the offset to half its height upward). Set
// `velocity` and call move_and_slide() from physics_process: the box moves by velocity * step,
// stops against solids and slides along them, and afterwards tells whether it stands on a floor,
// touches a wall or hit a ceiling.
//
//   floor    a contact whose normal is within floor_max_angle of up_direction; falling onto it
//            clears the downward velocity.
//   ceiling  within floor_max_angle of the opposite direction; the upward velocity is cleared.
//   wall     anything else; the velocity into it is cleared.
//
// A character that stood on a floor in the last step and is not moving up is snapped down onto
// a floor up to floor_snap_length below it, so walking down slopes and small steps keeps it on
// the floor. One-way shapes hold it only when it comes down onto them from above. When the body
// it stands on moves, the world carries the character by the same amount.
#include <array>
#include <span>

#include "engine/core/weak.hpp"
#include "engine/physics/physics_body_2d.hpp"
#include "engine/physics/slide_collision.hpp"

namespace eng {

class CharacterBody2D : public PhysicsBody2D {
 public:
  static constexpr int MAX_SLIDES = 4;

  explicit CharacterBody2D(std::string name = "CharacterBody2D") : PhysicsBody2D(std::move(name)) {}

  Vec2 velocity;
  Vec2 up_direction{0, -1};
  float floor_max_angle = 0.7854f;  // 45 degrees
  float floor_snap_length = 4.0f;
  // Gap kept between the box and what it touches.
  float safe_margin = 0.01f;

  Vec2 box_size() const { return box_size_; }
  // Applies after the running physics step, like a static body's shapes.
  void set_box_size(Vec2 size);
  // The box's centre relative to the position; (0, 0) centres the box on it. Applies like
  // set_box_size.
  Vec2 box_offset() const { return box_offset_; }
  void set_box_offset(Vec2 offset);
  // The box in world space.
  Rect2 box() const;

  // Moves by velocity over one physics step; true when it touched anything on the way.
  bool move_and_slide();
  // The same over `step` seconds, for a body whose own time runs faster or slower than the
  // world's; velocity stays in world units per second.
  bool move_and_slide(double step);
  // Moves by `motion` as far as the solids allow, without sliding; true when it was stopped.
  bool move_and_collide(Vec2 motion);

  bool is_on_floor() const { return on_floor_; }
  bool is_on_wall() const { return on_wall_; }
  bool is_on_ceiling() const { return on_ceiling_; }
  bool is_on_floor_only() const { return on_floor_ && !on_wall_ && !on_ceiling_; }
  Vec2 get_floor_normal() const { return floor_normal_; }
  Vec2 get_wall_normal() const { return wall_normal_; }
  // What it stands on, while on a floor; nullptr once that body is gone.
  PhysicsBody2D* floor_body() const { return on_floor_ ? floor_body_.get() : nullptr; }
  // The velocity of the body it stands on over the last physics step.
  Vec2 get_floor_velocity() const;
  std::span<const SlideCollision> slide_collisions() const { return {collisions_.data(), static_cast<size_t>(collision_count_)}; }

  int world_shape_count() const override { return 1; }
  bool world_shape(int index, const Transform2D& global, WorldShape& out) const override;

 protected:
  void world_synced() override;

 private:
  enum class Surface : uint8_t { Floor, Wall, Ceiling };

  Rect2 box_at(Vec2 centre) const { return {centre - box_size_ * 0.5f, box_size_}; }
  Vec2 box_centre() const { return global_position() + box_offset_; }
  Surface classify(Vec2 normal) const;
  void touch(Surface surface, Vec2 centre, Vec2 normal, PhysicsBody2D* body, int shape);
  // The part of `motion` that keeps safe_margin away from the contact.
  float safe_fraction(float t, Vec2 motion, Vec2 normal) const;
  bool snap_to_floor(Vec2& centre);
  void commit_position(Vec2 centre);

  Vec2 box_size_{16, 16};
  Vec2 box_offset_;
  bool on_floor_ = false;
  bool on_wall_ = false;
  bool on_ceiling_ = false;
  Vec2 floor_normal_;
  Vec2 wall_normal_;
  Weak<PhysicsBody2D> floor_body_;
  std::array<SlideCollision, MAX_SLIDES + 1> collisions_{};
  int collision_count_ = 0;
};

}  // namespace eng
