#pragma once
// The diorama preview's mesh cache ("v2/cache/manifest.json", baked offline): for each mesh key
// the places of its instances, in metres in the diorama root's frame, and two totals that are
// only logged. A key is the file name of its mesh in the cache folder: "v2/cache/" + key.
//
//   {"total_unique_meshes": 2, "total_instances": 3,
//    "instances": {"heroine_0.mesh": [[0.01, 0.2, 0.0]], "grass.mesh": [[-0.3, 0.05, 0.0], [-0.28, 0.05, 0.0]]}}
//
// The content folder can be swapped, so the file is read as untrusted: a bad file gives a
// reason, never a crash; a key that could name a file outside the cache folder (empty, or
// holding "/", "\", a NUL or "..") and a place that is not three finite numbers within
// MAX_REACH metres are skipped, each with a "[CONTENT]" line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace eng {
class Files;
}

namespace noralune {

struct PreviewCacheManifest {
  static constexpr const char* PATH = "res://v2/cache/manifest.json";
  static constexpr const char* FOLDER = "res://v2/cache/";
  static constexpr size_t MAX_BYTES = 32u << 20;
  static constexpr size_t MAX_KEYS = 4096;
  static constexpr size_t MAX_INSTANCES = 262144;  // over every key
  static constexpr double MAX_REACH = 10.0;

  using Place = std::array<float, 3>;
  struct Entry {
    std::string key;
    std::vector<Place> places;
  };
  // In the file's order.
  std::vector<Entry> entries;
  // As the file gives them (0 when absent or not a number).
  double total_unique_meshes = 0;
  double total_instances = 0;

  static eng::Result<PreviewCacheManifest> parse(std::string_view text);
  static eng::Result<PreviewCacheManifest> load(const eng::Files& files, std::string_view path = PATH);

  // Whether a key may become a file name in the cache folder.
  static bool is_safe_key(std::string_view key);
  // The packaged mesh of a (safe) key.
  static std::string mesh_path(std::string_view key) { return std::string(FOLDER) + std::string(key); }
};

}  // namespace noralune
