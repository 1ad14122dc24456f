#pragma once
// The frame-mesh manifest of the mixed-reality build ("v2/live_cache/manifest.json", written by
// tools/xr/live_cache_baker): for each mirrored sprite sheet, named by its sprite signature
// (texture path "|" hframes "|" vframes), the mesh key of every animation frame in frame order
// (an empty key: that frame has no mesh) and `sample` (the mesh is scaled by 1 / sample); and
// the number of sprite frames. A mesh key names the packaged mesh "v2/live_cache/" + key.
//
//   {"sprite_frame_count": 160,
//    "sprites": {"res://assets/actors/noralune.png|4|5": {"frames": ["frames/a_0.mesh", ""], "sample": 1}}}
//
// The file is packaged, but an override may replace it, so it is read as untrusted: a bad file
// gives a reason, never a crash, and bad entries are skipped.
#include <map>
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
  static constexpr size_t MAX_FRAMES_PER_SPRITE = 4096;

  struct Entry {
    std::vector<std::string> frames;
    float sample = 1.0f;
    // The key of a frame: the list's at the frame clamped to the list; "" for none.
    const std::string& key_at(int frame) const;
  };
  int sprite_frame_count = 0;
  std::map<std::string, Entry> sprites;

  static eng::Result<LiveCacheManifest> parse(std::string_view text);
  static eng::Result<LiveCacheManifest> load(const eng::Files& files, std::string_view path);
  // The sprite signature of a sheet.
  static std::string signature(std::string_view texture_path, int hframes, int vframes);
  // The entry of a signature, or nullptr.
  const Entry* find(const std::string& signature) const;
  // Every non-empty mesh key, sorted, without repeats.
  std::vector<std::string> mesh_keys() const;
};

}  // namespace noralune
