/*
 * Reads a stage folder's profile file and mesh manifest into one checked `PresentationFiles`. Both
 * files must parse as objects before anything is taken from them. Profiles and the board box come
 * first, then the meshes, and the sprites last because their frames are checked against the meshes
 * already accepted. Numbers pass through helpers that fall back to a default, and the lookups
 * answer from the finished tables.
 */
#include "src/xr/presentation_files.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace noralune {

namespace {

float number(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  const float v = it->get<float>();
  // A number like 1e39 is valid JSON but too large for a float; it ends as infinity and gives the
  // fallback.
  return std::isfinite(v) ? v : fallback;
}

// All or nothing: [1, 2] or [1, "2", 3] gives the whole fallback, never a mix of file and default
// coordinates.
eng::Vec3 point(const nlohmann::json& j, const char* key, eng::Vec3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it) {
    if (!v.is_number() || !std::isfinite(v.get<float>())) return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

eng::Result<nlohmann::json> object_file(const eng::Files& files, const std::string& path) {
  // Reads at most 8 MiB (8 << 20 bytes).
  auto text = files.read_file(path, 8u << 20);
  if (!text) return eng::make_error(path + ": " + text.error());
  // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
  // next test catches it together with a wrong top-level type.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) return eng::make_error(path + " is not a JSON object");
  return doc;
}

}  // namespace

const std::string& PresentationFiles::SpriteInfo::key_at(int frame) const {
  static const std::string none;
  // Must precede the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound. With three frames, index 7 gives the last and -1 the first.
  if (frames.empty()) return none;
  return frames[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1))];
}

const ObjectProfile& PresentationFiles::profile(const std::string& kind) const {
  // Static, so the returned reference stays valid. It is reached only when the table lacks
  // "default", which `read` always fills in.
  static const ObjectProfile fallback;
  auto it = profiles.find(kind);
  if (it != profiles.end()) return it->second;
  it = profiles.find("default");
  return it != profiles.end() ? it->second : fallback;
}

// The pointer leads into the `meshes` vector and is void once that vector grows.
const PresentationFiles::MeshInfo* PresentationFiles::mesh(const std::string& key) const {
  for (const MeshInfo& m : meshes) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

eng::Result<PresentationFiles> PresentationFiles::read(const eng::Files& files, const std::string& folder) {
  auto config = object_file(files, folder + "/NesneProfilleri.json");
  if (!config) return eng::make_error(config.error());
  auto manifest = object_file(files, folder + "/cache/manifest.json");
  if (!manifest) return eng::make_error(manifest.error());
  PresentationFiles out;
  // Kept in a named variable because `items()` refers to the object it was called on, and a
  // temporary would be gone during the loop.
  const nlohmann::json profiles = config->value("profiles", nlohmann::json::object());
  if (!profiles.is_object()) return eng::make_error(folder + "/NesneProfilleri.json has no `profiles` object");
  for (const auto& [kind, p] : profiles.items()) {
    if (!p.is_object()) continue;
    ObjectProfile o;
    // Depths beyond a few dozen voxels would stand the sprite out of the room.
    o.thickness_voxels = std::clamp(number(p, "thickness_voxels", o.thickness_voxels), 0.0f, 64.0f);
    o.z = std::clamp(number(p, "z", o.z), -0.5f, 0.5f);
    o.clip_to_board = number(p, "clip_to_board", o.clip_to_board);
    o.whole_object_edge_fade = p.value("whole_object_edge_fade", false);
    o.extrude = p.value("extrude", true);
    out.profiles[kind] = o;
  }
  // Runs after the loop, so only kinds the file did not supply are filled in.
  for (const char* needed : {"default", "procedural", "backdrop"}) {
    if (!out.profiles.count(needed)) {
      eng::print_line(std::string("[CONTENT] ") + folder + "/NesneProfilleri.json has no profile \"" + needed + "\"; the default values stand in");
      out.profiles[needed] = ObjectProfile{};
    }
  }
  // The box is optional, and each part that is missing or malformed keeps its default on its own.
  if (auto box = config->find("board_box"); box != config->end() && box->is_object()) {
    out.clip_min = point(*box, "min", out.clip_min);
    out.clip_max = point(*box, "max", out.clip_max);
    out.edge_transition = std::max(0.0f, number(*box, "edge_transition", out.edge_transition));
  }
  const nlohmann::json meshes = manifest->value("meshes", nlohmann::json::object());
  if (!meshes.is_object()) return eng::make_error(folder + "/cache/manifest.json has no `meshes` object");
  for (const auto& [key, m] : meshes.items()) {
    // A key names a file of the cache folder: nothing that climbs out of it.
    if (!m.is_object() || key.empty() || key.find("..") != std::string::npos || key.find('/') != std::string::npos) continue;
    const float thickness = number(m, "thickness_voxels", 6.0f);
    // A missing thickness counts as 6, but an explicit 0 or less drops the mesh, and frames naming
    // it then show nothing.
    if (thickness <= 0.0f) continue;
    out.meshes.push_back({key, m.value("kind", "default"), thickness});
  }
  const nlohmann::json sprites = manifest->value("sprites", nlohmann::json::object());
  // Unlike `meshes`, a `sprites` value of another type does not fail the read; the table just
  // stays empty.
  if (sprites.is_object()) {
    for (const auto& [signature, s] : sprites.items()) {
      if (!s.is_object() || !s.contains("frames") || !s["frames"].is_array()) continue;
      SpriteInfo info;
      info.kind = s.value("kind", "default");
      info.sample = number(s, "sample", 1.0f);
      if (!(info.sample >= 0.01f && info.sample <= 100.0f)) continue;
      for (const auto& f : s["frames"]) {
        std::string key = f.is_string() ? f.get<std::string>() : std::string();
        // An unknown key is blanked, not removed, so later frames keep their index: ["a", "gone",
        // "b"] becomes ["a", "", "b"].
        if (!key.empty() && !out.mesh(key)) key.clear();
        info.frames.push_back(std::move(key));
      }
      out.sprites.emplace(signature, std::move(info));
    }
  }
  return out;
}

}  // namespace noralune
