// The pointer rays: where a ray meets a panel, and the mouse it makes of the panel's view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/ui/button.hpp"
#include "src/xr/ui_ray.hpp"

namespace noralune {
namespace {

using eng::Transform3D;
using eng::Vec2;
using eng::Vec3;

constexpr float DEG = 3.14159265f / 180.0f;
const Vec2 SIZE{0.4f, 0.32f}, RES{640, 512};

// A hand at `from` looking along `direction`.
Transform3D hand(Vec3 from, Vec3 direction = {0, 0, -1}) { return {eng::Basis::looking_at(direction), from}; }

TEST(UiRay, ARayHitsThePanelWithinItsEdgesInFrontOfTheHandOnly) {
  const Transform3D panel = Transform3D::translated({0, 0, -1});  // facing +z, 1 m ahead
  struct Case {
    const char* what;
    Transform3D from;
    bool hit;
    Vec2 position;
  };
  const float graze = 0.0005f;  // the ray's cosine to the panel's normal
  const Case cases[] = {
      {"centre", hand({0, 0, 0}), true, {320, 256}},
      {"the edge counts", hand({0.2f, 0, 0}), true, {640, 256}},
      {"past the edge", hand({0.2001f, 0, 0}), false, {}},
      {"upper half has a smaller y", hand({0, 0.08f, 0}), true, {320, 128}},
      {"grazing", hand({0, 0, 0}, {std::sqrt(1 - graze * graze), 0, -graze}), false, {}},
      {"behind the hand", hand({0, 0, 0}, {0, 0, 1}), false, {}},
      {"nearer than 0.02 m", hand({0, 0, -0.99f}), false, {}},
      {"farther than 8 m", hand({0, 0, 7.5f}), false, {}},
      {"turned 30 degrees", hand({0, 0, 0}, {std::sin(30 * DEG), 0, -std::cos(30 * DEG)}), false, {}},
  };
  for (const Case& c : cases) {
    const UiRay::Hit h = UiRay::cast(c.from, panel, SIZE, RES);
    EXPECT_EQ(h.hit, c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(h.position.x, c.position.x, 0.05f) << c.what;
      EXPECT_NEAR(h.position.y, c.position.y, 0.05f) << c.what;
      EXPECT_NEAR(h.distance, c.from.origin.z + 1.0f, 1e-4f) << c.what;
    } else {
      EXPECT_FLOAT_EQ(h.distance, UiRay::MISS_LENGTH) << c.what;
    }
  }
}

// A view with one button, a hand and a panel in a tree without a screen.
struct RayBench {
  eng::SceneTree tree;
  eng::Viewport* view = nullptr;
  eng::Button* button = nullptr;
  eng::Node3D* hand_node = nullptr;
  eng::Node3D* panel = nullptr;
  UiRay* ray = nullptr;
  int clicks = 0;
  int releases = 0;  // left-button releases pushed into the view
  int presses = 0;

  struct Counter : eng::Node {
    RayBench* bench;
    explicit Counter(RayBench* b) : eng::Node("Counter"), bench(b) {}
    void input(eng::InputEvent& ev) override {
      if (ev.type != eng::InputEventType::MouseButton || !ev.view) return;
      (ev.pressed ? bench->presses : bench->releases)++;
    }
  };

  RayBench() {
    view = tree.root()->create_child<eng::Viewport>("Panel", 640, 512);
    button = view->create_child<eng::Button>("Close");
    button->set_rect({300, 236, 40, 40});
    button->pressed.connect([this] { ++clicks; });
    hand_node = tree.root()->create_child<eng::Node3D>("Hand");
    panel = tree.root()->create_child<eng::Node3D>("PanelQuad");
    panel->transform.origin = {0, 0, -1};
    ray = tree.root()->create_child<UiRay>();
    tree.root()->create_child<Counter>(this);
  }
  // One frame with the hand aimed at x (metres across the panel) and the trigger as given.
  void frame(float x, bool down) {
    hand_node->transform = hand({x, 0, 0});
    ray->point(1, *hand_node, *panel, SIZE, *view, RES, down);
    tree.iterate(1.0 / 60.0);
  }
};

TEST(UiRay, APressAndReleaseOnThePanelIsOneClickAndAPressFromOffItIsNot) {
  RayBench b;
  b.frame(0, false);
  EXPECT_EQ(b.button->self_modulate, eng::Color::hex("#fff0a1")) << "the button under the ray is tinted";
  b.frame(0, true);
  b.frame(0, false);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(b.releases, 1);
  // Pressed off the panel, then moved onto the button and let go: a release only, no click.
  b.frame(0.5f, true);
  EXPECT_EQ(b.button->self_modulate, eng::Color(1, 1, 1, 1)) << "its tint goes with the ray";
  b.frame(0, true);
  b.frame(0, false);
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(b.releases, 2);
  EXPECT_EQ(b.clicks, 1);
}

TEST(UiRay, ATriggerHeldAsTheRayLeavesThePanelIsLetGoOnce) {
  RayBench b;
  b.frame(0, true);
  for (int i = 0; i < 5; ++i) b.frame(0.5f, true);
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(b.releases, 1) << "one release, not one each frame";
  EXPECT_EQ(b.clicks, 0) << "let go away from the button";
  b.frame(0.5f, false);
  b.frame(0, true);
  b.frame(0, false);
  EXPECT_EQ(b.clicks, 1) << "the next press on the panel clicks again";
}

}  // namespace
}  // namespace noralune
