/*
 * Small node trees are built and the values derived from the parents are checked: transforms, z
 * index, colour and visibility. No frame is stepped, so each value must be right as soon as a
 * property is set.
 */
#include "engine/canvas/node2d.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"

namespace eng {
namespace {

TEST(Node2D, GlobalTransformChainsThroughCanvasItemsOnly) {
  SceneTree tree;
  auto* world = tree.root()->create_child<Node2D>("world");
  world->position = {100, 0};
  world->scale = {2, 2};
  auto* actor = world->create_child<Node2D>("actor");
  actor->position = {10, 5};
  // The parent's scale applies before its shift: 100 + 2 * 10 is 120 and 0 + 2 * 5 is 10.
  EXPECT_EQ(actor->global_position(), (Vec2{120, 10}));
  actor->set_global_position({140, 20});
  // The way back through the parent: (140 - 100) / 2 is 20 and 20 / 2 is 10.
  EXPECT_EQ(actor->position, (Vec2{20, 10}));
  EXPECT_TRUE(actor->to_local({140, 20}).is_equal_approx({0, 0}));
  EXPECT_TRUE(actor->to_global({1, 0}).is_equal_approx({142, 20}));

  // A plain node in between starts a new chain.
  auto* holder = world->create_child<Node>("holder");
  auto* loose = holder->create_child<Node2D>("loose");
  loose->position = {3, 4};
  EXPECT_EQ(loose->global_position(), (Vec2{3, 4}));
}

TEST(CanvasItem, VisibilityZAndModulateFollowTheParents) {
  SceneTree tree;
  auto* parent = tree.root()->create_child<Node2D>();
  parent->z_index = 5;
  parent->modulate = {1, 0.5f, 1, 1};
  auto* child = parent->create_child<Node2D>();
  child->z_index = -2;
  child->self_modulate = {0.5f, 1, 1, 1};
  // 5 + -2 while relative; on its own the child's -2 counts.
  EXPECT_EQ(child->effective_z_index(), 3);
  child->z_as_relative = false;
  EXPECT_EQ(child->effective_z_index(), -2);
  EXPECT_EQ(child->effective_modulate(), (Color{0.5f, 0.5f, 1, 1}));
  parent->visible = false;
  EXPECT_FALSE(child->is_visible_in_tree());
}

}  // namespace
}  // namespace eng
