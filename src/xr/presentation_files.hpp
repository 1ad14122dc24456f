#pragma once
// The packaged files of a stage presentation, read once at its setup from its stage folder
// (res://v2/level11 or res://v2/level12):
//   NesneProfilleri.json   `profiles` (object profiles by kind, at least default, procedural and
//                          backdrop) and `board_box` {min, max, edge_transition}
//   cache/manifest.json    `meshes` (key -> {kind, thickness_voxels}) and `sprites` (signature
//                          -> {kind, frames, sample}); every key a frames list names is a mesh
// Both are untrusted: a file that is missing or not of this form fails the read with its reason
// (the host then shows the stage through the generic mirror); a bad entry is left out.
#include <map>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/vec3.hpp"

namespace eng {
class Files;
}

namespace noralune {

struct ObjectProfile {
  float thickness_voxels = 3.0f;
  float z = 0.0f;
  float clip_to_board = 1.0f;
  bool whole_object_edge_fade = false;
  bool extrude = true;
};

class PresentationFiles {
 public:
  struct MeshInfo {
    std::string key;
    std::string kind;
    float thickness_voxels = 6.0f;
  };
  struct SpriteInfo {
    std::string kind;
    std::vector<std::string> frames;  // a mesh key per frame; "" shows nothing
    float sample = 1.0f;
    // The key of a frame index, clamped to the list; "" for an empty list.
    const std::string& key_at(int frame) const;
  };

  std::map<std::string, ObjectProfile> profiles;
  eng::Vec3 clip_min{-0.35f, 0.0f, -0.12f}, clip_max{0.35f, 0.4f, 0.12f};
  float edge_transition = 0.006f;
  std::vector<MeshInfo> meshes;  // manifest order
  std::map<std::string, SpriteInfo> sprites;

  static eng::Result<PresentationFiles> read(const eng::Files& files, const std::string& folder);
  // The profile of a kind, else `default`.
  const ObjectProfile& profile(const std::string& kind) const;
  const MeshInfo* mesh(const std::string& key) const;
};

}  // namespace noralune
