#include "src/xr/live_cache_manifest.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/files.hpp"

namespace noralune {

eng::Result<LiveCacheManifest> LiveCacheManifest::parse(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return eng::make_error("not a JSON object");
  LiveCacheManifest m;
  if (auto it = doc.find("sprite_frame_count"); it != doc.end() && it->is_number_integer()) {
    m.sprite_frame_count = static_cast<int>(std::max<int64_t>(0, it->get<int64_t>()));
  }
  auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_array()) return eng::make_error("no \"sprites\" list");
  for (const nlohmann::json& entry : *sprites) {
    if (m.sprites.size() >= MAX_SPRITES) break;
    if (!entry.is_object()) continue;
    auto key = entry.find("key");
    auto meshes = entry.find("meshes");
    if (key == entry.end() || !key->is_string() || meshes == entry.end() || !meshes->is_array()) continue;
    Sprite s{key->get<std::string>(), {}};
    for (const nlohmann::json& mesh : *meshes) {
      if (s.meshes.size() >= MAX_MESHES_PER_SPRITE) break;
      if (mesh.is_string()) s.meshes.push_back(mesh.get<std::string>());
    }
    m.sprites.push_back(std::move(s));
  }
  return m;
}

eng::Result<LiveCacheManifest> LiveCacheManifest::load(const eng::Files& files, std::string_view path) {
  auto text = files.read_file(path, 8u << 20);
  if (!text) return eng::make_error(text.error());
  return parse(*text);
}

std::vector<std::string> LiveCacheManifest::mesh_keys() const {
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const Sprite& s : sprites) {
    for (const std::string& k : s.meshes) {
      if (seen.insert(k).second) keys.push_back(k);
    }
  }
  return keys;
}

}  // namespace noralune
