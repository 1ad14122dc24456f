/*
 * Finds out whether a room entity is a table, works out where its top is and how far it reaches,
 * and hands that to the hosts in the room group. `setup_scene` stores the entity and its pose
 * first, because `report` reads both, the pose through the global transform.
 */
#include "src/xr/room_anchor.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

using eng::Vec3;

bool RoomAnchor::is_table(const eng::XrRoomEntity& entity) {
  // The label is taken by value, so upper-casing leaves the entity's own untouched.
  return std::any_of(entity.labels.begin(), entity.labels.end(), [](std::string label) {
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label == "TABLE";
  });
}

std::optional<TableReport> RoomAnchor::table_report(const eng::XrRoomEntity& entity, const eng::Transform3D& anchor) {
  if (!is_table(entity)) return std::nullopt;
  if (entity.box_size) {
    // The box's eight corners in the world: their middle, raised to the highest (the top).
    const Vec3 half = *entity.box_size * 0.5f;
    Vec3 sum;
    float top = -1e30f;
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the sign on each axis: i = 5 is (+x, -y, +z).
      const Vec3 corner = anchor.xform({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
      sum += corner;
      top = std::max(top, corner.y);
    }
    TableReport r;
    // The mean of the corners is the box's middle; only its height is then replaced. Working from
    // world corners makes this hold whichever box axis points up.
    r.center = sum / 8.0f;
    r.center.y = top;
    std::array<float, 3> dims{entity.box_size->x, entity.box_size->y, entity.box_size->z};
    std::sort(dims.begin(), dims.end());
    // Half of the two largest sides, the shorter first: a box of 1.2 by 0.05 by 0.8 gives (0.4,
    // 0.6).
    r.ext = eng::Vec2{dims[1], dims[2]} * 0.5f;
    return r;
  }
  if (entity.rect_size) return TableReport{anchor.origin, *entity.rect_size * 0.5f};
  return std::nullopt;
}

void RoomAnchor::setup_scene(const eng::XrRoomEntity& entity) {
  entity_ = entity;
  transform = entity.pose;
  if (!is_table(entity)) return;
  if (entity.box_size) {
    call_deferred([this] { report(); });  // once it stands in the scene
  } else {
    report();
  }
}

void RoomAnchor::report() {
  // A deferred call can come after the anchor has left the tree, where there are no group and no
  // global pose to use.
  if (!is_inside_tree()) return;
  const std::optional<TableReport> r = table_report(entity_, get_global_transform());
  if (!r) return;
  for (eng::Node* n : get_tree()->get_nodes_in_group(ROOM_GROUP)) {
    if (auto* host = dynamic_cast<LiveMain*>(n)) host->on_table(*r);
  }
}

}  // namespace noralune
