/*
 * Builds small scene trees, steps them frame by frame and checks what reaches a recording painter:
 * order, transforms, clips, tints and offscreen work. Fixture creates the tree and hands the
 * painter to its Renderer, keeping a pointer to read back from. Tests add Marker nodes, set their
 * properties, step a frame and then look at the recorded items. Marker counts its draw calls,
 * which tells a repaint from a replay of kept commands.
 */
#include "engine/render/renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/recording_painter.hpp"
#include "engine/render/viewport.hpp"

namespace eng {
namespace {

// Draws one rect whose colour's red channel tells which item painted it.
class Marker : public Node2D {
 public:
  Marker(std::string name, float id) : Node2D(std::move(name)), id(id) {}
  void draw(Canvas& canvas) override {
    ++draws;
    canvas.draw_rect({0, 0, 4, 4}, Color(id, 0, 0, 1));
  }
  float id;
  int draws = 0;
};

struct Fixture {
  SceneTree tree;
  // Not owned: the constructor moves the painter into the Renderer, so this pointer is good only
  // while the Renderer keeps that painter.
  RecordingPainter* painter = nullptr;
  Fixture() {
    auto p = std::make_unique<RecordingPainter>();
    painter = p.get();
    tree.service<Renderer>().set_painter(std::move(p));
  }
  // Steps one frame itself, so nodes must be fully set up before the call.
  std::vector<std::string> order() {
    tree.step_frame();
    std::vector<std::string> names;
    for (const PaintItem& item : painter->items()) names.push_back(item.item->name());
    return names;
  }
};

TEST(Renderer, OrdersByLayerThenZThenTreeOrder) {
  struct Case {
    const char* what;
    int z_a, z_b, z_c;
    bool c_absolute;
    std::vector<std::string> expected;
  };
  // Tree: a (child c), b.  c is a's child, so it follows a in tree order.
  const Case cases[] = {
      {"tree order", 0, 0, 0, false, {"a", "c", "b"}},
      {"z wins over tree order", 1, 0, 0, false, {"b", "a", "c"}},
      {"relative z adds the parent's", 1, 0, 1, false, {"b", "a", "c"}},
      {"absolute z ignores the parent's", 5, 1, 0, true, {"c", "b", "a"}},
      {"equal z keeps tree order", 2, 2, 0, false, {"a", "c", "b"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    auto* a = f.tree.root()->create_child<Marker>("a", 0.1f);
    auto* cc = a->create_child<Marker>("c", 0.3f);
    auto* b = f.tree.root()->create_child<Marker>("b", 0.2f);
    a->z_index = c.z_a;
    b->z_index = c.z_b;
    cc->z_index = c.z_c;
    // A relative z adds to the parent's: with a at 1 and c at 1, c ends up at 2 and follows both b
    // at 0 and a. With a at 5 and an absolute c at 0, c comes first, ahead of b at 1.
    cc->z_as_relative = !c.c_absolute;
    EXPECT_EQ(f.order(), c.expected) << c.what;
  }
}

// Z sorts only within a layer. The item at z -100 still comes last because its layer is 10, and
// the one at z 100 comes first on layer -1.
TEST(Renderer, CanvasLayersDrawInLayerOrderWhateverTheirZ) {
  Fixture f;
  auto* hud = f.tree.root()->create_child<CanvasLayer>("hud", 10);
  hud->create_child<Marker>("hud_item", 0.5f)->z_index = -100;
  auto* back = f.tree.root()->create_child<CanvasLayer>("back", -1);
  back->create_child<Marker>("back_item", 0.6f)->z_index = 100;
  f.tree.root()->create_child<Marker>("world", 0.7f)->z_index = 50;
  EXPECT_EQ(f.order(), (std::vector<std::string>{"back_item", "world", "hud_item"}));
}

TEST(Renderer, ItemKeepsItsCommandsUntilItAsksForARedraw) {
  Fixture f;
  auto* m = f.tree.root()->create_child<Marker>("m", 0.25f);
  f.tree.step_frame();
  f.tree.step_frame();
  EXPECT_EQ(m->draws, 1);
  ASSERT_EQ(f.painter->painted().size(), 1u);
  EXPECT_EQ(f.painter->painted()[0].command.color.r, 0.25f);

  // Moving needs no redraw: the kept rect follows the transform.
  m->position = {10, 0};
  // Changes a field that draw() reads without asking for a redraw, so the recorded red must stay
  // 0.25 while the transform moves.
  m->id = 0.75f;
  f.tree.step_frame();
  EXPECT_EQ(m->draws, 1);
  EXPECT_EQ(f.painter->painted()[0].command.color.r, 0.25f);
  EXPECT_EQ(f.painter->painted()[0].item.transform.origin, (Vec2{10, 0}));

  m->queue_redraw();
  f.tree.step_frame();
  EXPECT_EQ(m->draws, 2);
  EXPECT_EQ(f.painter->painted()[0].command.color.r, 0.75f);
}

TEST(Renderer, HiddenItemsAndTheirChildrenAreSkipped) {
  Fixture f;
  auto* parent = f.tree.root()->create_child<Marker>("parent", 0.1f);
  parent->create_child<Marker>("child", 0.2f);
  f.tree.root()->create_child<Marker>("other", 0.3f);
  // The child's own flag is left alone; it drops out because its parent is hidden.
  parent->visible = false;
  EXPECT_EQ(f.order(), (std::vector<std::string>{"other"}));
}

TEST(Renderer, ModulateClipAndContentScaleReachThePainter) {
  Fixture f;
  // 960x540 holds the 480x270 view twice each way, so the checks below expect a factor of 2.
  f.tree.service<Renderer>().set_content_scale(ContentScale::compute({960, 540}, ContentScaleMode::Integer));
  auto* panel = f.tree.root()->create_child<Marker>("panel", 0.1f);
  panel->position = {10, 20};
  panel->modulate = {0.5f, 1, 1, 1};
  panel->clip_children = true;
  panel->clip_rect = {0, 0, 100, 50};
  auto* child = panel->create_child<Marker>("child", 0.2f);
  child->self_modulate = {1, 0.5f, 1, 1};
  f.tree.step_frame();
  const auto& items = f.painter->items();
  ASSERT_EQ(items.size(), 2u);
  // The parent's tint and the child's own multiply per channel: (0.5, 1, 1) by (1, 0.5, 1).
  EXPECT_EQ(items[1].modulate, (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_TRUE(items[1].clipped);
  // The panel's rect is moved by its position and then doubled: (0 + 10) * 2 = 20, (0 + 20) * 2 =
  // 40, and 100x50 becomes 200x100.
  EXPECT_EQ(items[1].clip, (Rect2{20, 40, 200, 100}));
  EXPECT_EQ(items[1].transform.xform({1, 1}), (Vec2{22, 42}));
}

TEST(Renderer, CameraCentresTheViewAndCanvasLayersChooseToFollowIt) {
  Fixture f;
  auto* cam = f.tree.root()->create_child<Camera2D>();
  cam->position = {1000, 500};
  f.tree.root()->create_child<Marker>("world", 0.1f)->position = {1000, 500};
  auto* fixed = f.tree.root()->create_child<CanvasLayer>("fixed", 5);
  fixed->create_child<Marker>("hud", 0.2f);
  auto* parallax = f.tree.root()->create_child<CanvasLayer>("parallax", -5);
  parallax->follow_viewport = true;
  parallax->create_child<Marker>("far", 0.3f)->position = {1000, 500};
  f.tree.step_frame();
  const auto& items = f.painter->items();
  ASSERT_EQ(items.size(), 3u);
  // The camera's position lands mid-view, at (240, 135) of 480x270. The far item gets there only
  // because its layer sets follow_viewport; the hud layer ignores the camera and stays at the
  // origin.
  EXPECT_EQ(items[0].transform.origin, (Vec2{240, 135}));  // far
  EXPECT_EQ(items[1].transform.origin, (Vec2{240, 135}));  // world
  EXPECT_EQ(items[2].transform.origin, (Vec2{0, 0}));      // hud
  EXPECT_TRUE(cam->screen_to_world({240, 135}).is_equal_approx({1000, 500}));

  // Hit tests see the same transforms the painter got.
  Renderer& r = f.tree.service<Renderer>();
  auto* hud_item = static_cast<CanvasItem*>(fixed->get_child(0));
  // Index 1 because the camera was added to the root first; reordering the creations above breaks
  // this lookup.
  auto* world_item = static_cast<CanvasItem*>(f.tree.root()->get_child(1));
  EXPECT_EQ(r.item_to_view_transform(*hud_item).origin, (Vec2{0, 0}));
  EXPECT_EQ(r.item_to_view_transform(*world_item).origin, (Vec2{240, 135}));
}

TEST(Renderer, ViewportSubtreesPaintIntoTheirOwnTarget) {
  Fixture f;
  auto* vp = f.tree.root()->create_child<Viewport>("minimap", 64, 64);
  vp->create_child<Marker>("inside", 0.1f);
  f.tree.root()->create_child<Marker>("outside", 0.2f);
  EXPECT_EQ(f.order(), (std::vector<std::string>{"outside"}));
  EXPECT_EQ(f.painter->offscreen_items(), 1);

  // The offscreen count is per frame, so it falls to 0 as soon as the viewport stops painting.
  vp->set_update_mode(Viewport::UpdateMode::Never);
  f.tree.step_frame();
  EXPECT_EQ(f.painter->offscreen_items(), 0);

  // Once paints in the next frame and then rests; request_update() brings one further paint.
  vp->set_update_mode(Viewport::UpdateMode::Once);
  f.tree.step_frame();
  EXPECT_EQ(f.painter->offscreen_items(), 1);
  f.tree.step_frame();
  EXPECT_EQ(f.painter->offscreen_items(), 0);
  vp->request_update();
  f.tree.step_frame();
  EXPECT_EQ(f.painter->offscreen_items(), 1);
}

}  // namespace
}  // namespace eng
