#pragma once
// The simulated session's stand-in for scene understanding: a JSON file describing the room.
//
//   {"scene_data": true, "delay": 1.5,
//    "tables": [{"center": [0, 0.74, -0.9], "size": [1.2, 0.04, 0.7], "yaw": 15, "labels": ["TABLE"]}]}
//
// "scene_data": false stands for a room the system has never captured (no scene data until a
// room capture). "delay" is the seconds before the room is reported (0 to 60). Each table is
// reported as an entity with a box of that size whose centre stands at "center", turned "yaw"
// degrees about the vertical; "labels" default to ["TABLE"]. The file is untrusted: a bad one is
// logged and stands for an empty room.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/xr/xr_types.hpp"

namespace eng {

class Files;

struct XrRoomDescription {
  bool scene_data = true;
  double delay = 0.0;
  std::vector<XrRoomEntity> entities;

  static Result<XrRoomDescription> parse(std::string_view text);
  static Result<XrRoomDescription> load(const Files& files, const std::string& path);
};

}  // namespace eng
