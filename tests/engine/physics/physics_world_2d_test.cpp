// The physics world's behaviours as one table: each row builds a few static shapes, then either
// runs a character for some physics steps or asks the world one query.
#include "engine/physics/physics_world_2d.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace eng {
namespace {

// One static body of a scene. The table fills it by position, so a field added or moved in the
// middle shifts the values after it: {{0, 40}, {400, 20}, {}, false, 0.0f, true} reads its last
// value as disabled.
struct Solid {
  Vec2 centre;
  Vec2 size;
  std::vector<Vec2> outline = {};  // a polygon instead of a rectangle when given
  bool one_way = false;
  float rotation = 0.0f;
  bool disabled = false;
  uint32_t layer = 1;
};

enum class Probe { Walk, Ray, Overlap, Cast, ResizeInStep };

// One row of the table. Rows name their fields with designated initialisers, which C++ accepts
// only in the order of declaration, so moving a field here can stop rows from compiling. An
// omitted on_floor or on_wall still counts: it expects false.
struct PhysicsCase {
  const char* name;
  Probe probe;
  std::vector<Solid> solids;
  // Walk: a 16x16 character starting at `start` with `velocity`; `walk_x` (when set) is its
  // horizontal speed every step; gravity pulls it down. solids[0] moves by platform_step per step.
  Vec2 start = {};
  Vec2 velocity = {};
  std::optional<float> walk_x = {};
  float gravity = 900.0f;
  int steps = 0;
  Vec2 platform_step = {};
  std::optional<float> end_x = {};
  std::optional<float> end_y = {};
  std::optional<float> end_x_beyond = {};
  std::optional<float> rises_above = {};  // its highest point is above this y
  bool on_floor = false;
  bool on_wall = false;
  bool floor_every_step = false;  // once it first lands
  // Ray, Overlap, Cast: a segment / a circle (radius > 0) or rectangle at `start`, its motion.
  Vec2 to = {};
  float radius = 0.0f;
  Vec2 rect = {};
  int exclude = -1;
  int expect_body = -1;  // index into solids; -1 for nothing
  Vec2 expect_point = {};
  int expect_hits = 0;
  // Both are fractions of the motion, not distances; 1 means that the whole path is free.
  float expect_safe = 1.0f;
  float expect_unsafe = 1.0f;
};

// The gap a resting character keeps from a surface. A floor centred at 100 and 20 high has its top
// at 90, so a character 16 high rests with its centre at 90 - 8 - 0.01 = 81.99; rows that start on
// the floor begin there.
constexpr float SKIN = 0.01f;
// A triangle 128 wide and 32 high around the body's centre, with y growing downwards. Placed at
// {100, 90} its foot runs from x 36 to 164 on a floor whose top is 90, and its peak is at y 58. It
// stands before CASES because the table copies it while the file's globals are set up in order.
const std::vector<Vec2> HILL = {{-64, 0}, {0, -32}, {64, 0}};

// Expected numbers follow from the geometry. In the jump row gravity takes 15 off the speed each
// step, so a start at 400 climbs about 85 units, from 70 to about -15: enough for the character's
// feet to pass the plank's top at -4 and land on it. The turned box has a corner toward the ray,
// 10 times the square root of 2 before its centre. The swept circle meets a wall face at 100 with
// its centre at 90, and 90 of 200 is 0.45.
const PhysicsCase CASES[] = {
    {.name = "falling_box_stops_on_floor", .probe = Probe::Walk, .solids = {{{0, 100}, {400, 20}}},
     .start = {0, 0}, .steps = 90, .end_x = 0.0f, .end_y = 90 - 8 - SKIN, .on_floor = true},
    {.name = "box_moving_into_wall_slides_along_it", .probe = Probe::Walk, .solids = {{{60, 0}, {20, 400}}},
     .start = {0, 0}, .velocity = {120, 60}, .walk_x = 120.0f, .gravity = 0.0f, .steps = 60,
     .end_x = 50 - 8 - SKIN, .end_y = 60.0f, .on_wall = true},
    {.name = "jump_up_through_one_way_lands_on_top", .probe = Probe::Walk,
     .solids = {{{0, 0}, {64, 8}, {}, true}, {{0, 100}, {400, 20}}},
     .start = {0, 70}, .velocity = {0, -400}, .steps = 120, .end_x = 0.0f, .end_y = -4 - 8 - SKIN, .on_floor = true},
    {.name = "walking_sideways_passes_through_one_way", .probe = Probe::Walk,
     .solids = {{{0, 80}, {64, 8}, {}, true}, {{0, 100}, {400, 20}}},
     .start = {-60, 90 - 8 - SKIN}, .walk_x = 120.0f, .steps = 60, .end_x = 60.0f, .end_y = 90 - 8 - SKIN, .on_floor = true},
    {.name = "rides_platform_moving_sideways", .probe = Probe::Walk, .solids = {{{0, 100}, {100, 20}}},
     .start = {0, 90 - 8 - SKIN}, .steps = 30, .platform_step = {1, 0}, .end_x = 30.0f, .on_floor = true,
     .floor_every_step = true},
    {.name = "rises_with_platform_moving_up", .probe = Probe::Walk, .solids = {{{0, 100}, {100, 20}}},
     .start = {0, 90 - 8 - SKIN}, .steps = 30, .platform_step = {0, -1}, .end_y = 60 - 8 - SKIN, .on_floor = true,
     .floor_every_step = true},
    {.name = "walks_up_and_down_slope_on_floor", .probe = Probe::Walk,
     .solids = {{{0, 100}, {800, 20}}, {{100, 90}, {}, HILL}},
     .start = {-60, 90 - 8 - SKIN}, .walk_x = 120.0f, .steps = 200, .end_y = 90 - 8 - SKIN, .end_x_beyond = 180.0f,
     .rises_above = 60.0f, .on_floor = true, .floor_every_step = true},
    {.name = "walks_down_small_step_on_floor", .probe = Probe::Walk,
     .solids = {{{-100, 100}, {200, 20}}, {{100, 103}, {200, 20}}},
     .start = {-40, 90 - 8 - SKIN}, .walk_x = 120.0f, .steps = 60, .end_y = 93 - 8 - SKIN, .end_x_beyond = 70.0f,
     .on_floor = true, .floor_every_step = true},
    {.name = "falls_through_disabled_floor_onto_the_next", .probe = Probe::Walk,
     .solids = {{{0, 100}, {400, 20}}, {{0, 40}, {400, 20}, {}, false, 0.0f, true}},
     .start = {0, 0}, .steps = 90, .end_y = 90 - 8 - SKIN, .on_floor = true},
    {.name = "falls_through_floor_on_another_layer", .probe = Probe::Walk,
     .solids = {{{0, 100}, {400, 20}}, {{0, 40}, {400, 20}, {}, false, 0.0f, false, 2}},
     .start = {0, 0}, .steps = 90, .end_y = 90 - 8 - SKIN, .on_floor = true},
    {.name = "ray_through_two_boxes_hits_nearer", .probe = Probe::Ray, .solids = {{{100, 0}, {20, 20}}, {{50, 0}, {20, 20}}},
     .start = {0, 0}, .to = {200, 0}, .expect_body = 1, .expect_point = {40, 0}},
    {.name = "ray_skips_excluded_body", .probe = Probe::Ray, .solids = {{{100, 0}, {20, 20}}, {{50, 0}, {20, 20}}},
     .start = {0, 0}, .to = {200, 0}, .exclude = 1, .expect_body = 0, .expect_point = {90, 0}},
    {.name = "ray_hits_turned_box_on_its_face", .probe = Probe::Ray, .solids = {{{50, 0}, {20, 20}, {}, false, 0.7853982f}},
     .start = {0, 0}, .to = {100, 0}, .expect_body = 0, .expect_point = {50 - 14.142136f, 0}},
    {.name = "ray_sees_only_its_mask", .probe = Probe::Ray,
     .solids = {{{50, 0}, {20, 20}, {}, false, 0.0f, false, 2}, {{100, 0}, {20, 20}}},
     .start = {0, 0}, .to = {200, 0}, .expect_body = 1, .expect_point = {90, 0}},
    {.name = "ray_up_through_one_way_misses", .probe = Probe::Ray, .solids = {{{0, 0}, {64, 8}, {}, true}},
     .start = {0, 50}, .to = {0, -50}},
    {.name = "circle_overlaps_every_box_it_touches_less_excluded", .probe = Probe::Overlap,
     .solids = {{{-20, 0}, {20, 20}}, {{20, 0}, {20, 20}}, {{0, 20}, {20, 20}}, {{200, 0}, {20, 20}}},
     .start = {0, 0}, .radius = 15.0f, .exclude = 2, .expect_hits = 2},
    {.name = "rectangle_overlap_finds_polygon", .probe = Probe::Overlap, .solids = {{{0, 0}, {}, HILL}},
     .start = {0, -20}, .rect = {8, 8}, .expect_hits = 1},
    {.name = "swept_circle_starting_inside_returns_zero", .probe = Probe::Cast, .solids = {{{0, 0}, {40, 40}}},
     .start = {5, 0}, .to = {100, 0}, .radius = 4.0f, .expect_body = 0, .expect_safe = 0.0f, .expect_unsafe = 0.0f},
    {.name = "swept_circle_stops_at_wall", .probe = Probe::Cast, .solids = {{{110, 0}, {20, 200}}},
     .start = {0, 0}, .to = {200, 0}, .radius = 10.0f, .expect_body = 0, .expect_safe = 0.45f, .expect_unsafe = 0.45f},
    {.name = "swept_rectangle_free_path_returns_one", .probe = Probe::Cast, .solids = {{{0, 100}, {40, 40}}},
     .start = {0, 0}, .to = {100, 0}, .rect = {10, 10}},
    {.name = "shape_resized_in_step_applies_after_it", .probe = Probe::ResizeInStep, .solids = {{{0, 0}, {10, 10}}},
     .start = {12, 0}, .to = {40, 10}},
};

// A character with gravity and an optional constant walking speed.
class Walker : public CharacterBody2D {
 public:
  // Must be set before the first physics step, since physics_process reads through it from then
  // on.
  const PhysicsCase* c = nullptr;
  bool landed = false;
  bool left_floor_after_landing = false;
  // The smallest y reached, as y grows downwards. It starts far below the scenes so that the first
  // step replaces it.
  float highest = 1e9f;

 protected:
  void physics_process(double dt) override {
    // Set again on every step, so whatever the last slide did to the horizontal speed does not
    // carry over.
    if (c->walk_x) velocity.x = *c->walk_x;
    velocity.y += c->gravity * static_cast<float>(dt);
    move_and_slide();
    // The first fall does not count, because landed is still false then; after that a single step
    // off the floor sets this for good.
    if (landed && !is_on_floor()) left_floor_after_landing = true;
    landed = landed || is_on_floor();
    highest = std::min(highest, position.y);
  }
};

// Moves a body by a fixed amount every physics step (it runs before the walker).
class Mover : public Node {
 public:
  Node2D* target = nullptr;
  Vec2 step;

 protected:
  // Shifts the body by writing its position and gives it no velocity. With a step of {1, 0} over
  // 30 steps, the riding walker must end at x 30 without a walking speed of its own.
  void physics_process(double) override {
    if (target) target->position += step;
  }
};

// Resizes a shape during the step and asks the world what it sees right then.
class Resizer : public Node {
 public:
  StaticBody2D* body = nullptr;
  Vec2 size;
  Vec2 probe;
  // Starts as true so that the test fails if the step never reaches the query.
  bool seen_in_step = true;

 protected:
  void physics_process(double) override {
    // The box grows from 10 to 40 wide, so its right edge goes from x 5 to 20. The probe, a circle
    // of radius 1 at x 12, touches only the new size. Shape 0 is the one that build added.
    body->set_rectangle_size(0, size);
    std::vector<ShapeHit> hits;
    seen_in_step = get_tree()->service<PhysicsWorld2D>().intersect_shape(QueryShape::circle(probe, 1.0f), hits) > 0;
  }
};

class PhysicsWorld2DTest : public testing::TestWithParam<PhysicsCase> {
 protected:
  // Creates one body with one shape for each Solid, in table order, so that an index into the
  // returned vector is the index that exclude and expect_body use.
  std::vector<StaticBody2D*> build(SceneTree& tree, Node* parent) {
    std::vector<StaticBody2D*> bodies;
    for (const Solid& s : GetParam().solids) {
      auto* b = parent->create_child<StaticBody2D>();
      b->position = s.centre;
      int i = s.outline.empty() ? b->add_rectangle(s.size, {}, s.rotation) : b->add_polygon(s.outline, {}, s.rotation);
      b->set_shape_one_way(i, s.one_way);
      b->set_shape_disabled(i, s.disabled);
      b->set_collision_layer(s.layer);
      bodies.push_back(b);
    }
    (void)tree;
    return bodies;
  }
  const PhysicsBody2D* excluded(const std::vector<StaticBody2D*>& bodies) const {
    return GetParam().exclude >= 0 ? bodies[static_cast<size_t>(GetParam().exclude)] : nullptr;
  }
  int index_of(const std::vector<StaticBody2D*>& bodies, const PhysicsBody2D* b) const {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i] == b) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_P(PhysicsWorld2DTest, Behaves) {
  const PhysicsCase& c = GetParam();
  SceneTree tree;
  auto* stage = tree.root()->create_child<Node2D>("stage");
  // Without a target it does nothing, and only the Walk branch gives it one. It is created ahead
  // of the walker so that a platform has already moved when the walker takes its step.
  auto* mover = stage->create_child<Mover>();
  std::vector<StaticBody2D*> bodies = build(tree, stage);
  PhysicsWorld2D& world = tree.service<PhysicsWorld2D>();
  // Holds one null entry when the row excludes nothing. It is a named array so that it lasts as
  // long as the filter built from it.
  const PhysicsBody2D* ex[] = {excluded(bodies)};
  QueryFilter filter{.mask = 1, .exclude = ex};

  switch (c.probe) {
    case Probe::Walk: {
      mover->target = bodies[0];
      mover->step = c.platform_step;
      auto* walker = stage->create_child<Walker>();
      walker->c = &c;
      walker->position = c.start;
      walker->velocity = c.velocity;
      for (int i = 0; i < c.steps; ++i) tree.step_physics();
      Vec2 p = walker->global_position();
      // An end that the row leaves unset is compared with itself and so passes; the two bounds
      // below fall back to 1e9 with the same effect.
      EXPECT_NEAR(p.x, c.end_x.value_or(p.x), 0.05f);
      EXPECT_NEAR(p.y, c.end_y.value_or(p.y), 0.05f);
      EXPECT_GT(p.x, c.end_x_beyond.value_or(-1e9f));
      EXPECT_LT(walker->highest, c.rises_above.value_or(1e9f));
      EXPECT_EQ(walker->is_on_floor(), c.on_floor);
      EXPECT_EQ(walker->is_on_wall(), c.on_wall);
      EXPECT_EQ(walker->floor_body() != nullptr, c.on_floor);
      EXPECT_FALSE(c.floor_every_step && walker->left_floor_after_landing);
      break;
    }
    case Probe::Ray: {
      std::optional<RayHit> hit = world.cast_ray(c.start, c.to, filter);
      ASSERT_EQ(hit.has_value(), c.expect_body >= 0);
      if (!hit) break;
      EXPECT_EQ(index_of(bodies, hit->body), c.expect_body);
      EXPECT_NEAR(hit->point.x, c.expect_point.x, 1e-3f);
      EXPECT_NEAR(hit->point.y, c.expect_point.y, 1e-3f);
      EXPECT_LT(hit->normal.dot(c.to - c.start), 0.0f);
      break;
    }
    case Probe::Overlap: {
      std::vector<ShapeHit> hits;
      QueryShape shape = c.radius > 0 ? QueryShape::circle(c.start, c.radius) : QueryShape::rectangle(c.rect, Transform2D::translation(c.start));
      EXPECT_EQ(world.intersect_shape(shape, hits, filter), static_cast<size_t>(c.expect_hits));
      for (const ShapeHit& h : hits) EXPECT_NE(h.body, excluded(bodies));
      break;
    }
    case Probe::Cast: {
      QueryShape shape = c.radius > 0 ? QueryShape::circle(c.start, c.radius) : QueryShape::rectangle(c.rect, Transform2D::translation(c.start));
      // The cast takes a displacement, not an end point: the row that starts at {5, 0} and aims at
      // {100, 0} moves by {95, 0}.
      MotionCast cast = world.cast_motion(shape, c.to - c.start, filter);
      EXPECT_NEAR(cast.safe, c.expect_safe, 1e-3f);
      EXPECT_NEAR(cast.unsafe, c.expect_unsafe, 1e-3f);
      EXPECT_LE(cast.safe, cast.unsafe);
      EXPECT_EQ(index_of(bodies, cast.body), c.expect_body);
      break;
    }
    case Probe::ResizeInStep: {
      auto* resizer = stage->create_child<Resizer>();
      resizer->body = bodies[0];
      resizer->size = c.to;
      resizer->probe = c.start;
      tree.step_physics();
      // During the step the world still answers with the old box; the same query after the step
      // finds the new one.
      EXPECT_FALSE(resizer->seen_in_step);
      std::vector<ShapeHit> hits;
      EXPECT_EQ(world.intersect_shape(QueryShape::circle(c.start, 1.0f), hits), 1u);
      break;
    }
  }
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which
// binds the name field of every row.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorld2DTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<PhysicsCase>& info) { return std::string(info.param.name); });

// The same scene run twice gives the same positions bit for bit.
TEST(PhysicsWorld2D, RunsAreBitForBitRepeatable) {
  auto run = [] {
    SceneTree tree;
    auto* stage = tree.root()->create_child<Node2D>();
    auto* ground = stage->create_child<StaticBody2D>();
    ground->add_rectangle({800, 20}, {0, 100});
    ground->add_polygon({{-64, 0}, {0, -32}, {64, 0}}, {100, 90});
    std::vector<CharacterBody2D*> actors;
    for (int i = 0; i < 8; ++i) {
      auto* a = stage->create_child<CharacterBody2D>();
      a->position = {-200.0f + 37.0f * static_cast<float>(i), -10.0f * static_cast<float>(i)};
      actors.push_back(a);
    }
    std::vector<Vec2> trail;
    for (int step = 0; step < 120; ++step) {
      for (size_t i = 0; i < actors.size(); ++i) {
        actors[i]->velocity.x = (i % 2 ? 90.0f : -70.0f);
        actors[i]->velocity.y += 15.0f;
      }
      tree.step_physics();
      for (auto* a : actors) {
        a->move_and_slide();
        trail.push_back(a->position);
      }
    }
    return trail;
  };
  std::vector<Vec2> a = run(), b = run();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compares the bytes because == on floats takes 0.0 and -0.0 as equal, and this test asks for
    // identical bits.
    EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(Vec2)), 0) << i;
  }
}

}  // namespace
}  // namespace eng
