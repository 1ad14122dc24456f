#pragma once
// One thing the headset's scene understanding found in the room, standing at its anchor pose.
// Only a table matters to the game (one of its labels, upper-cased, is "TABLE"): it reports its
// top to every node of the group "v2_room" (the mixed-reality host), which may put the board on
// it. A table with a box shape reports the box's top once it stands in the scene (a deferred
// call); one with only a rectangle reports the anchor's own position.
#include <optional>

#include "engine/render3d/node_3d.hpp"
#include "engine/xr/xr_types.hpp"
#include "src/xr/board_placement.hpp"

namespace noralune {

class RoomAnchor : public eng::Node3D {
 public:
  static constexpr const char* ROOM_GROUP = "v2_room";

  RoomAnchor() : eng::Node3D("RoomAnchor") {}

  static bool is_table(const eng::XrRoomEntity& entity);
  // The report of a table whose anchor stands at `anchor` (global), or nothing for another thing
  // or a table without a usable shape.
  static std::optional<TableReport> table_report(const eng::XrRoomEntity& entity, const eng::Transform3D& anchor);

  // Given its entity by the scene understanding: takes its pose (relative to the parent) and, for
  // a table, reports it.
  void setup_scene(const eng::XrRoomEntity& entity);

 private:
  void report();

  eng::XrRoomEntity entity_;
};

}  // namespace noralune
