#pragma once
// The tree's 2D physics world (tree.service<PhysicsWorld2D>()): the registry of bodies and their
// shapes in world space, the broad phase, and the queries. It reads the bodies' transforms at the
// start of every physics step and again after the nodes' physics_process (its physics_step hook),
// carrying characters along with the bodies they stand on. Shape and layer changes requested
// while a step runs are applied at its end.
//
// Queries are exact for convex polygons and circles, never allocate once their buffers have
// grown, and give the same answer bit for bit for the same inputs: ties go to the shape in the
// lower slot, and slots depend only on the order bodies and shapes were added and removed.
#include <optional>
#include <vector>

#include "engine/core/tree_service.hpp"
#include "engine/physics/query_results.hpp"
#include "engine/physics/query_shape.hpp"
#include "engine/physics/shape_grid.hpp"
#include "engine/physics/world_shape.hpp"

namespace eng {

class PhysicsBody2D;

// A moving box's first contact, for character motion.
struct BoxContact {
  bool hit = false;
  float t = 1.0f;
  Vec2 normal;
  PhysicsBody2D* body = nullptr;
  int shape = 0;
};

class PhysicsWorld2D : public TreeService {
 public:
  PhysicsWorld2D() = default;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
  ~PhysicsWorld2D() override;

  // --- Queries --------------------------------------------------------------------------------
  // The first shape the segment from..to enters. Segments starting inside a shape do not hit
  // it; one-way shapes are hit only from their solid side.
  std::optional<RayHit> cast_ray(Vec2 from, Vec2 to, const QueryFilter& filter = {});
  // Every body shape that overlaps the shape, in slot order; `out` is cleared and
  // its storage reused. Returns the number of hits.
  size_t intersect_shape(const QueryShape& shape, std::vector<ShapeHit>& out, const QueryFilter& filter = {});
  // How far the shape can move along `motion` before it touches a solid.
  MotionCast cast_motion(const QueryShape& shape, Vec2 motion, const QueryFilter& filter = {});

  // --- For bodies -----------------------------------------------------------------------------
  void add_body(PhysicsBody2D* body);
  void remove_body(PhysicsBody2D* body);
  // Shapes or layers changed: re-read at once, or at the end of the running physics step.
  void body_changed(PhysicsBody2D* body);
  // The body moved itself (a character after its motion): re-read its transform at once.
  void body_moved(PhysicsBody2D* body);
  // How far the body moved at the last reading of the transforms.
  Vec2 last_sync_motion(const PhysicsBody2D* body) const;
  // The first contact of an axis-aligned box moving by `motion` against the solids on `mask`,
  // leaving out `self` and `ignore`. One-way shapes stop it only when it comes down onto them.
  BoxContact sweep_box(const Rect2& box, Vec2 motion, uint32_t mask, const PhysicsBody2D* self,
                       const PhysicsBody2D* ignore = nullptr);
  // The push that takes the box out of the solids it overlaps, ending `gap` clear of them.
  // One-way shapes push only upward, only within their margin, and only when `velocity` does not
  // move up through them.
  Vec2 recover_box(const Rect2& box, uint32_t mask, const PhysicsBody2D* self, Vec2 velocity, float gap);

  bool stepping() const { return stepping_; }
  size_t body_count() const { return bodies_.size() - free_bodies_.size(); }

  void physics_step_begin(double dt) override;
  void physics_step(double dt) override;

 private:
  struct BodyEntry {
    PhysicsBody2D* body = nullptr;
    Transform2D xform;
    std::vector<int> shapes;  // world shape ids
    Vec2 sync_motion;
    Vec2 step_motion;
    bool pending = false;
  };

  void rebuild(BodyEntry& entry);
  void sync_transforms();
  int allocate_shape();
  void release_shape(int id);
  // Fills candidates_ with active shapes on `mask` whose bounds touch the area, sorted by id.
  void gather(const Rect2& area, uint32_t mask, std::span<const PhysicsBody2D* const> exclude,
              const PhysicsBody2D* self = nullptr, const PhysicsBody2D* ignore = nullptr);
  BodyEntry* entry_of(const PhysicsBody2D* body);

  std::vector<BodyEntry> bodies_;
  std::vector<int> free_bodies_;
  std::vector<WorldShape> shapes_;
  std::vector<int> free_shapes_;
  std::vector<int> pending_;  // body slots
  std::vector<int> candidates_;
  ShapeGrid grid_;
  bool stepping_ = false;
};

}  // namespace eng
