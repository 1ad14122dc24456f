#pragma once
// Stands props on floors: a prop's visible pixels (alpha above 0, its bottom on its last solid
// row so faint shadows sink into the floor) are fitted onto the nearest free span of a floor,
// shrinking the prop step by step when it does not fit, and kept clear of blockers and of
// props already placed. The visible bounds of each texture are scanned once and cached.
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {
class Node;
class Node2D;
class SceneTree;
class Texture;
}  // namespace eng

namespace noralune {

class DecorPlacement {
 public:
  static constexpr float SINK = 2.5f;  // how far a prop's visible bottom sinks into its floor
  static constexpr float EDGE = 3.0f;  // clearance from floor ends and from blockers
  static constexpr float SCALES[] = {1.0f, 0.85f, 0.7f, 0.55f};

  struct Placement {
    eng::Vec2 base;      // the prop's bottom centre on the floor's top
    eng::Rect2 visible;  // its visible pixels once placed
    eng::Vec2 scale;
    eng::Vec2 position;  // the node position that puts the visible pixels there
  };

  DecorPlacement() = default;
  explicit DecorPlacement(eng::SceneTree&) {}

  // The visible pixels in the node's own coordinates, unscaled (empty for other nodes).
  eng::Rect2 bounds(const eng::Node& node);
  // Places the node on the best floor and records it in `occupied`; nullopt when nothing fits.
  std::optional<Placement> ground(eng::Node2D& node, eng::Vec2 desired, std::span<const eng::Rect2> solids,
                                  std::vector<eng::Rect2>& occupied);

 private:
  eng::Rect2 texture_bounds(const eng::Texture& texture);
  std::map<const eng::Texture*, eng::Rect2> cache_;
};

}  // namespace noralune
