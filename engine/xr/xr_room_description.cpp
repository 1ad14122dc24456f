/*
 * Reads a room description from JSON: load fetches the file, and parse checks it and builds one
 * entity per table. The first fault ends the parse with an error, so a caller gets the whole room
 * or none of it. Absent top-level fields keep the struct's defaults.
 */
#include "engine/xr/xr_room_description.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr size_t MAX_ROOM_BYTES = 1u << 20;
constexpr size_t MAX_TABLES = 64;
constexpr float MAX_METRES = 100.0f;

// Accepts exactly three finite numbers from min to max, both included. `out` is written only once
// all three have passed.
bool read_vec3(const nlohmann::json& j, Vec3& out, float min, float max) {
  if (!j.is_array() || j.size() != 3) return false;
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
    if (!std::isfinite(v[i]) || v[i] < min || v[i] > max) return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

}  // namespace

Result<XrRoomDescription> XrRoomDescription::parse(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return make_error("not a JSON object");
  XrRoomDescription room;
  if (j.contains("scene_data")) {
    if (!j["scene_data"].is_boolean()) return make_error("\"scene_data\" is not true or false");
    room.scene_data = j["scene_data"].get<bool>();
  }
  if (j.contains("delay")) {
    if (!j["delay"].is_number()) return make_error("\"delay\" is not a number");
    room.delay = j["delay"].get<double>();
    if (!std::isfinite(room.delay) || room.delay < 0 || room.delay > 60) return make_error("\"delay\" is outside 0 to 60 seconds");
  }
  if (j.contains("tables")) {
    const auto& tables = j["tables"];
    // The message spells out the 64, so it has to change together with MAX_TABLES.
    if (!tables.is_array() || tables.size() > MAX_TABLES) return make_error("\"tables\" is not a list of at most 64");
    for (const auto& t : tables) {
      if (!t.is_object()) return make_error("a table is not an object");
      XrRoomEntity e;
      Vec3 size;
      if (!t.contains("center") || !read_vec3(t["center"], e.pose.origin, -MAX_METRES, MAX_METRES)) return make_error("a table has no usable \"center\"");
      // A size of 0 is accepted along any axis, a negative one is not.
      if (!t.contains("size") || !read_vec3(t["size"], size, 0.0f, MAX_METRES)) return make_error("a table has no usable \"size\"");
      e.box_size = size;
      if (t.contains("yaw")) {
        if (!t["yaw"].is_number() || !std::isfinite(t["yaw"].get<double>())) return make_error("a table's \"yaw\" is not a number");
        // Degrees become radians here: a yaw of 15 gives about 0.262. Without a "yaw" the pose
        // keeps its default basis.
        e.pose.basis = Basis::from_axis_angle({0, 1, 0}, static_cast<float>(t["yaw"].get<double>() * 3.14159265358979 / 180.0));
      }
      if (t.contains("labels")) {
        if (!t["labels"].is_array()) return make_error("a table's \"labels\" is not a list");
        for (const auto& l : t["labels"]) {
          if (!l.is_string()) return make_error("a label is not a text");
          e.labels.push_back(l.get<std::string>());
        }
      } else {
        // Only a missing "labels" gets the default; an empty list leaves the table with no labels.
        e.labels = {"TABLE"};
      }
      room.entities.push_back(std::move(e));
    }
  }
  return room;
}

Result<XrRoomDescription> XrRoomDescription::load(const Files& files, const std::string& path) {
  Result<std::string> text = files.read_file(path, MAX_ROOM_BYTES);
  if (!text) return make_error("room description " + path + ": " + text.error());
  auto room = parse(*text);
  // Puts the path before parse's message, which does not know the file it came from.
  if (!room) return make_error("room description " + path + ": " + room.error());
  return room;
}

}  // namespace eng
