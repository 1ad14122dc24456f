/*
 * Checks the circle where it stands, then sweeps it along the move, both times against the same
 * layer.
 */
#include "src/classic/solid_sweep.hpp"

#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/query_shape.hpp"

namespace noralune {

float SolidSweep::fraction(eng::PhysicsWorld2D& space, eng::Vec2 from, eng::Vec2 to, float radius) {
  eng::QueryFilter filter;
  filter.mask = LAYER;
  std::vector<eng::ShapeHit> hits;  // stays empty (no allocation) unless the circle overlaps
  // A circle that starts inside a solid gets no movement at all, whatever the direction.
  if (space.intersect_shape(eng::QueryShape::circle(from, radius), hits, filter) > 0) return 0.0f;
  return space.cast_motion(eng::QueryShape::circle(from, radius), to - from, filter).safe;
}

}  // namespace noralune
