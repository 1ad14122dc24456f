#pragma once
// The pointer rays: one laser per controller that turns pointing at a floating panel into the
// mouse of that panel's off-screen view. A hit moves the view's mouse there (with a cursor drawn
// over the view) and the trigger (or A/X) presses and releases its left button, so the view's
// buttons see an ordinary hover, press, release and click; the button under the ray is tinted,
// or, while the UI restyle is on, handed to the restyle, which lights it up.
// The host aims them at the menu panel while no stage plays (update_menu); the how-to-play panel
// aims them at itself.
//
// Hit rules: a ray along the hand's -z meets the panel's plane between 0.02 m and 8 m in front
// of the hand, not grazing it (|cos| > 0.001), within the panel's size (its edge counts); the
// point's view position has y growing downward. Without a hit the ray is drawn 2 m long.
// Runs while the tree is paused.
#include <array>
#include <map>

#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform3d.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Button;
class MeshInstance3D;
class Node3D;
class Viewport;
}  // namespace eng

namespace noralune {

class LiveMain;

// A hand's cursor over a view: a dark ring round a mint disc with a white dot.
class RayCursor : public eng::Control {
 public:
  RayCursor();
  void draw(eng::Canvas& canvas) override;
};

class UiRay : public eng::Node {
 public:
  static constexpr float RAY_RADIUS = 0.00065f, DOT_RADIUS = 0.0025f;
  static constexpr float MISS_LENGTH = 2.0f, NEAREST = 0.02f, FARTHEST = 8.0f, GRAZING = 0.001f;
  static constexpr float TRIGGER_HELD = 0.65f;
  static constexpr int CURSOR_LAYER = 128, CURSOR_Z = 4096;

  struct Hit {
    bool hit = false;
    eng::Vec2 position;  // in the resolution's units, y downward
    float distance = MISS_LENGTH;
  };

  LiveMain* live = nullptr;
  std::array<eng::MeshInstance3D*, 2> rays{};
  std::array<eng::MeshInstance3D*, 2> dots{};
  std::map<eng::ObjectId, std::array<RayCursor*, 2>> cursors;
  std::array<bool, 2> pressed{};
  std::array<eng::Weak<eng::Button>, 2> hover_buttons;  // per hand, the button under its ray last frame

  UiRay();

  void setup(LiveMain& host);
  void hide_rays();
  RayCursor* cursor_for(eng::Viewport& view, int hand);
  void update_menu();
  Hit point(int hand, const eng::Node3D& hand_node, const eng::Node3D& panel, eng::Vec2 size, eng::Viewport& view, eng::Vec2 resolution,
            bool down);
  // The geometry alone: where a ray from the hand meets a panel of that size.
  static Hit cast(const eng::Transform3D& hand, const eng::Transform3D& panel, eng::Vec2 size, eng::Vec2 resolution);
  // The button under a point of the view (resolution units), the last in tree order.
  static eng::Button* button_at(eng::Viewport& view, eng::Vec2 point, eng::Vec2 resolution);

 private:
  void draw_ray(int hand, const eng::Transform3D& from, const Hit& hit, const eng::Transform3D& panel);
  void _hover(eng::Viewport& view, eng::Vec2 point, eng::Vec2 resolution, int hand);
  void push(eng::Viewport& view, eng::InputEvent ev);
  std::array<bool, 2> released_off_{};  // a release was sent for a press that left the panel
};

}  // namespace noralune
