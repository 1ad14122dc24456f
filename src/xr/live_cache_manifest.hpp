#pragma once
// The frame-mesh manifest of the mixed-reality build ("v2/live_cache/manifest.json"): the
// sprite entries of the generic mirror, each with the keys of its frame meshes, and the number
// of sprite frames. The file is packaged, but an override may replace it, so it is read as
// untrusted: a bad file gives a reason, never a crash, and bad entries are skipped.
//
//   {"sprite_frame_count": 412,
//    "sprites": [{"key": "player", "meshes": ["v2/live_cache/meshes/player_0.mesh", ...]}, ...]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace eng {
class Files;
}

namespace noralune {

struct LiveCacheManifest {
  static constexpr size_t MAX_SPRITES = 4096;
  static constexpr size_t MAX_MESHES_PER_SPRITE = 256;

  struct Sprite {
    std::string key;
    std::vector<std::string> meshes;
  };
  int sprite_frame_count = 0;
  std::vector<Sprite> sprites;

  static eng::Result<LiveCacheManifest> parse(std::string_view text);
  static eng::Result<LiveCacheManifest> load(const eng::Files& files, std::string_view path);
  // Every mesh key, in entry order, without repeats.
  std::vector<std::string> mesh_keys() const;
};

}  // namespace noralune
