/*
 * Keeps a world-space copy of the shapes of registered bodies, indexed by a grid, and answers ray,
 * overlap and motion queries from it. Bodies and shapes are addressed by slot numbers that free
 * lists recycle. physics_step_begin and physics_step bracket a step: shape and layer changes
 * reported in between wait in a queue, while body_moved updates the copy at once. Queries first
 * gather candidates by bounds into one shared list, then run the exact polygon tests on them.
 */
#include "engine/physics/physics_world_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/narrow_phase.hpp"
#include "engine/physics/physics_body_2d.hpp"

namespace eng {

namespace {

// Gap a cast leaves before what it would hit, in world units.
constexpr float CAST_GAP = 0.01f;
// A contact counts against a one-way shape only when its normal leans this much toward the
// shape's up side: side and bottom faces never stop anything.
constexpr float ONE_WAY_MIN_FACING = 0.05f;
constexpr int RECOVERY_PASSES = 4;

bool excluded(const PhysicsBody2D* body, std::span<const PhysicsBody2D* const> exclude) {
  return std::find(exclude.begin(), exclude.end(), body) != exclude.end();
}

// Motion is a straight line, so the box around the start and end rectangles covers the whole path.
Rect2 swept_bounds(const Rect2& r, Vec2 motion) { return r.merge({r.position + motion, r.size}); }

bool touches(const Rect2& a, const Rect2& b) {
  return a.position.x <= b.end().x && b.position.x <= a.end().x && a.position.y <= b.end().y && b.position.y <= a.end().y;
}

}  // namespace

PhysicsWorld2D::~PhysicsWorld2D() {
  // Bodies may outlive the world; without this they would later call into a destroyed one.
  for (BodyEntry& e : bodies_) {
    if (e.body) {
      e.body->world_ = nullptr;
      e.body->world_slot_ = -1;
    }
  }
}

// --- Bodies ---------------------------------------------------------------------------------------

void PhysicsWorld2D::add_body(PhysicsBody2D* body) {
  if (body->world_ == this) return;
  int slot;
  if (!free_bodies_.empty()) {
    slot = free_bodies_.back();
    free_bodies_.pop_back();
  } else {
    slot = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyEntry& e = bodies_[static_cast<size_t>(slot)];
  // A recycled slot still holds the previous body's motion and pending flag.
  e = {};
  e.body = body;
  e.xform = body->get_global_transform();
  body->world_ = this;
  body->world_slot_ = slot;
  body->last_step_motion_ = {};
  rebuild(e);
}

void PhysicsWorld2D::remove_body(PhysicsBody2D* body) {
  BodyEntry* e = entry_of(body);
  if (!e) return;
  for (int id : e->shapes) release_shape(id);
  e->shapes.clear();
  e->body = nullptr;
  int slot = body->world_slot_;
  // Otherwise a body that takes over this slot during the same step would inherit the queued
  // change.
  std::erase(pending_, slot);
  free_bodies_.push_back(slot);
  body->world_ = nullptr;
  body->world_slot_ = -1;
}

PhysicsWorld2D::BodyEntry* PhysicsWorld2D::entry_of(const PhysicsBody2D* body) {
  if (!body || body->world_ != this || body->world_slot_ < 0) return nullptr;
  return &bodies_[static_cast<size_t>(body->world_slot_)];
}

void PhysicsWorld2D::body_changed(PhysicsBody2D* body) {
  BodyEntry* e = entry_of(body);
  if (!e) return;
  if (!stepping_) {
    e->xform = body->get_global_transform();
    rebuild(*e);
  } else if (!e->pending) {
    // The flag keeps a body that changes several times in one step from being queued more than
    // once.
    e->pending = true;
    pending_.push_back(body->world_slot_);
  }
}

void PhysicsWorld2D::body_moved(PhysicsBody2D* body) {
  BodyEntry* e = entry_of(body);
  if (!e) return;
  Transform2D g = body->get_global_transform();
  // Unchanged transforms skip the rebuild, and sync_transforms() will find nothing left to do for
  // a move recorded here.
  if (g == e->xform) return;
  e->xform = g;
  rebuild(*e);
}

Vec2 PhysicsWorld2D::last_sync_motion(const PhysicsBody2D* body) const {
  if (!body || body->world_ != this || body->world_slot_ < 0) return {};
  return bodies_[static_cast<size_t>(body->world_slot_)].sync_motion;
}

int PhysicsWorld2D::allocate_shape() {
  if (!free_shapes_.empty()) {
    int id = free_shapes_.back();
    free_shapes_.pop_back();
    return id;
  }
  shapes_.emplace_back();
  return static_cast<int>(shapes_.size()) - 1;
}

void PhysicsWorld2D::release_shape(int id) {
  grid_.remove(id);
  shapes_[static_cast<size_t>(id)] = {};
  free_shapes_.push_back(id);
}

void PhysicsWorld2D::rebuild(BodyEntry& entry) {
  PhysicsBody2D* body = entry.body;
  auto count = static_cast<size_t>(std::max(0, body->world_shape_count()));
  while (entry.shapes.size() > count) {
    release_shape(entry.shapes.back());
    entry.shapes.pop_back();
  }
  while (entry.shapes.size() < count) entry.shapes.push_back(allocate_shape());
  for (size_t i = 0; i < count; ++i) {
    int id = entry.shapes[i];
    WorldShape& s = shapes_[static_cast<size_t>(id)];
    // Clears what the last build left, since a body's world_shape() may fill in only part: a
    // character sets just the polygon. All ids were allocated before this loop takes references
    // into shapes_, which allocate_shape() can grow.
    s = {};
    s.body = body;
    s.shape_index = static_cast<int>(i);
    s.layer = body->collision_layer();
    s.active = body->world_shape(static_cast<int>(i), entry.xform, s);
    if (s.active) {
      s.bounds = s.polygon.bounds();
      grid_.update(id, s.bounds);
    } else {
      grid_.remove(id);
    }
  }
}

// --- The step -------------------------------------------------------------------------------------

void PhysicsWorld2D::sync_transforms() {
  for (BodyEntry& e : bodies_) {
    // Cleared for bodies at rest too, or their riders would be carried again by an old motion.
    e.sync_motion = {};
    if (!e.body) continue;
    Transform2D g = e.body->get_global_transform();
    if (g == e.xform) continue;
    // Only the origin counts: a body turning in place is rebuilt but carries nobody.
    e.sync_motion = g.origin - e.xform.origin;
    // Adds up the syncs at both ends of the step: 2 units found at the beginning and 3 at the end
    // make a step motion of 5.
    e.step_motion += e.sync_motion;
    e.xform = g;
    rebuild(e);
  }
  // Index loop: a body reacting here may leave the world.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    // Runs after the whole first loop, so a rider sees its floor's motion and its neighbours' new
    // places whatever their slot order.
    if (bodies_[i].body) bodies_[i].body->world_synced();
  }
}

void PhysicsWorld2D::physics_step_begin(double /*dt*/) {
  sync_transforms();
  // Set after the sync, so changes made by bodies reacting in world_synced() still apply directly.
  stepping_ = true;
}

void PhysicsWorld2D::physics_step(double /*dt*/) {
  stepping_ = false;
  for (int slot : pending_) {
    BodyEntry& e = bodies_[static_cast<size_t>(slot)];
    e.pending = false;
    // Builds with the transform from the last sync or move, leaving any newer movement for
    // sync_transforms() to notice and count.
    if (e.body) rebuild(e);
  }
  pending_.clear();
  sync_transforms();
  for (BodyEntry& e : bodies_) {
    if (!e.body) continue;
    e.body->last_step_motion_ = e.step_motion;
    e.step_motion = {};
  }
}

// --- Queries --------------------------------------------------------------------------------------

void PhysicsWorld2D::gather(const Rect2& area, uint32_t mask, std::span<const PhysicsBody2D* const> exclude,
                            const PhysicsBody2D* self, const PhysicsBody2D* ignore) {
  // The list is shared by the queries, so its contents last only until the next gather().
  candidates_.clear();
  grid_.query(area, [&](int id) {
    const WorldShape& s = shapes_[static_cast<size_t>(id)];
    if (!s.active || (s.layer & mask) == 0 || s.body == self || s.body == ignore) return;
    if (!touches(s.bounds, area) || excluded(s.body, exclude)) return;
    candidates_.push_back(id);
  });
  // A fixed order makes results independent of how the grid reports ids: the queries replace their
  // best hit only with a strictly nearer one, so ties go to the lowest id.
  std::sort(candidates_.begin(), candidates_.end());
}

std::optional<RayHit> PhysicsWorld2D::cast_ray(Vec2 from, Vec2 to, const QueryFilter& filter) {
  Vec2 delta = to - from;
  gather(Rect2{from, {}}.expand(to), filter.mask, filter.exclude);
  std::optional<RayHit> best;
  for (int id : candidates_) {
    const WorldShape& s = shapes_[static_cast<size_t>(id)];
    Sweep hit = ray_polygon(from, delta, s.polygon);
    // With up (0, -1), a ray going down hits the top, whose normal gives 1; one from below meets
    // normal (0, 1), gives -1 and passes.
    if (!hit.hit || (s.one_way && hit.normal.dot(s.one_way_up) <= ONE_WAY_MIN_FACING)) continue;
    if (!best || hit.t < best->fraction) best = RayHit{from + delta * hit.t, hit.normal, s.body, s.shape_index, hit.t};
  }
  return best;
}

size_t PhysicsWorld2D::intersect_shape(const QueryShape& shape, std::vector<ShapeHit>& out, const QueryFilter& filter) {
  out.clear();
  if (shape.kind == QueryShape::Kind::Polygon && shape.polygon.empty()) return 0;
  gather(shape.bounds(), filter.mask, filter.exclude);
  for (int id : candidates_) {
    const WorldShape& s = shapes_[static_cast<size_t>(id)];
    bool hit = shape.kind == QueryShape::Kind::Circle ? circle_overlaps_polygon(shape.centre, shape.radius, s.polygon)
                                                       : polygons_overlap(shape.polygon, s.polygon);
    // One entry per shape, so a body with several overlapping shapes appears several times.
    // One-way shapes count like solid ones here.
    if (hit) out.push_back({s.body, s.shape_index});
  }
  return out.size();
}

MotionCast PhysicsWorld2D::cast_motion(const QueryShape& shape, Vec2 motion, const QueryFilter& filter) {
  if (shape.kind == QueryShape::Kind::Polygon && shape.polygon.empty()) return {};
  gather(swept_bounds(shape.bounds(), motion), filter.mask, filter.exclude);
  // Beyond the largest real fraction, 1, so a hit at the very end of the motion still registers.
  float best_t = 2.0f;
  PhysicsBody2D* best_body = nullptr;
  for (int id : candidates_) {
    const WorldShape& s = shapes_[static_cast<size_t>(id)];
    Sweep sw = shape.kind == QueryShape::Kind::Circle ? sweep_circle(shape.centre, shape.radius, motion, s.polygon)
                                                      : sweep_polygon(shape.polygon, motion, s.polygon);
    if (!sw.hit) continue;
    // A one-way shape stops only motion that goes against its up side and starts clear of it;
    // sideways motion passes.
    if (s.one_way && (sw.started_inside || motion.dot(s.one_way_up) >= 0.0f || sw.normal.dot(s.one_way_up) <= ONE_WAY_MIN_FACING)) {
      continue;
    }
    // Already stuck: no later candidate can allow less motion than none.
    if (sw.started_inside) return {0.0f, 0.0f, s.body};
    if (sw.t < best_t) {
      best_t = sw.t;
      best_body = s.body;
    }
  }
  if (!best_body) return {};
  float length = motion.length();
  // The gap is measured along the motion: for length 10 and best_t 0.5, eps is 0.001 and the
  // fractions are 0.499 and 0.501.
  float eps = length > 0.0f ? CAST_GAP / length : 0.0f;
  return {std::max(0.0f, best_t - eps), std::min(1.0f, best_t + eps), best_body};
}

BoxContact PhysicsWorld2D::sweep_box(const Rect2& box, Vec2 motion, uint32_t mask, const PhysicsBody2D* self,
                                     const PhysicsBody2D* ignore) {
  gather(swept_bounds(box, motion), mask, {}, self, ignore);
  ConvexPolygon mover = ConvexPolygon::box(box);
  BoxContact best;
  best.t = 2.0f;
  for (int id : candidates_) {
    const WorldShape& s = shapes_[static_cast<size_t>(id)];
    Sweep sw;
    if (s.one_way) {
      if (motion.dot(s.one_way_up) >= 0.0f) continue;
      // With a margin of 1, a box whose bottom is 0.5 below the top is still caught; at 3 below it
      // falls through.
      if (depth_along(s.polygon, mover, s.one_way_up) > s.one_way_margin) continue;
      sw = sweep_polygon(mover, motion, s.polygon);
      // The sweep gives no normal for an overlap at the start. Within the margin the box counts as
      // resting on top, so it stops at once with the up side as normal.
      if (sw.started_inside) sw = {true, false, 0.0f, s.one_way_up};
      if (!sw.hit || sw.normal.dot(s.one_way_up) <= ONE_WAY_MIN_FACING) continue;
    } else {
      sw = sweep_polygon(mover, motion, s.polygon);
      // Lets a box that is already inside a solid move out again; pushing it out is
      // recover_box()'s task.
      if (!sw.hit || sw.started_inside) continue;
    }
    if (sw.t < best.t) best = {true, sw.t, sw.normal, s.body, s.shape_index};
  }
  if (!best.hit) best.t = 1.0f;
  return best;
}

Vec2 PhysicsWorld2D::recover_box(const Rect2& box, uint32_t mask, const PhysicsBody2D* self, Vec2 velocity, float gap) {
  Vec2 total;
  for (int pass = 0; pass < RECOVERY_PASSES; ++pass) {
    // Gathers again at the pushed position, as a push can bring the box into other shapes.
    Rect2 at{box.position + total, box.size};
    gather(at, mask, {}, self);
    Vec2 push;
    float deepest = 0.0f;
    ConvexPolygon mover = ConvexPolygon::box(at);
    for (int id : candidates_) {
      const WorldShape& s = shapes_[static_cast<size_t>(id)];
      if (s.one_way) {
        // Zero velocity passes this test, so a character at rest is still lifted onto the
        // platform.
        if (velocity.dot(s.one_way_up) > 0.0f) continue;
        float depth = depth_along(s.polygon, mover, s.one_way_up);
        if (depth <= 0.0f || depth > s.one_way_margin || !polygons_overlap(mover, s.polygon)) continue;
        if (depth > deepest) {
          deepest = depth;
          push = s.one_way_up * (depth + gap);
        }
        continue;
      }
      Penetration p = polygon_penetration(mover, s.polygon);
      if (p.overlapping && p.depth > deepest) {
        deepest = p.depth;
        // Only the deepest overlap is resolved in a pass; summing pushes from neighbouring tiles
        // would move the box too far. A depth of 2 with a gap of 0.01 pushes by 2.01, leaving the
        // gap open.
        push = p.direction * (p.depth + gap);
      }
    }
    if (deepest <= 0.0f) break;
    total += push;
  }
  // The offset can still leave an overlap when the passes run out, for instance where the box does
  // not fit between two solids.
  return total;
}

}  // namespace eng
