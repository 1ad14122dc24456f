/*
 * Reads the JSON list of frame meshes into a map from sprite signature to mesh keys, and answers
 * lookups on it. Loading reads the text and hands it to the parser, which fails as a whole only
 * when the document or its sprites object is unusable; a malformed entry is left out and the rest
 * kept. Callers build a signature the same way as the file does, find its entry and ask it for a
 * frame's key.
 */
#include "src/xr/live_cache_manifest.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/files.hpp"

namespace noralune {

namespace {
// A lasting empty string, because key_at returns a reference and a temporary would be gone by the
// time the caller reads it.
const std::string NO_KEY;
}

const std::string& LiveCacheManifest::Entry::key_at(int frame) const {
  if (frames.empty()) return NO_KEY;
  // With three frames, -1 gives the key of frame 0 and 7 gives that of frame 2.
  const int last = static_cast<int>(frames.size()) - 1;
  return frames[static_cast<size_t>(frame < 0 ? 0 : frame > last ? last : frame)];
}

eng::Result<LiveCacheManifest> LiveCacheManifest::parse(std::string_view text) {
  // The last argument turns exceptions off: bad text yields a discarded value, tested on the next
  // line.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return eng::make_error("not a JSON object");
  LiveCacheManifest m;
  if (auto it = doc.find("sprite_frame_count"); it != doc.end() && it->is_number_integer()) {
    // Clamped while still 64 bits wide, so a huge count becomes 16777216 instead of being cut to
    // an arbitrary int.
    m.sprite_frame_count = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, 1 << 24));
  }
  auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object()) return eng::make_error("no \"sprites\" object");
  for (const auto& [signature, entry] : sprites->items()) {
    if (m.sprites.size() >= MAX_SPRITES) break;
    if (!entry.is_object()) continue;
    auto frames = entry.find("frames");
    if (frames == entry.end() || !frames->is_array()) continue;
    Entry e;
    if (auto s = entry.find("sample"); s != entry.end() && s->is_number()) {
      const double v = s->get<double>();
      // This leaves out the whole sprite, not just its sample. A sample that is absent or not a
      // number keeps the default of 1.
      if (!std::isfinite(v) || v < 0.01 || v > 100.0) continue;  // a mesh scaled to nothing or to the room
      e.sample = static_cast<float>(v);
    }
    for (const nlohmann::json& key : *frames) {
      if (e.frames.size() >= MAX_FRAMES_PER_SPRITE) break;
      // A key that is not a string still takes its place as an empty one; dropping it would shift
      // the later frames onto wrong meshes.
      e.frames.push_back(key.is_string() ? key.get<std::string>() : std::string());
    }
    m.sprites.emplace(signature, std::move(e));
  }
  return m;
}

eng::Result<LiveCacheManifest> LiveCacheManifest::load(const eng::Files& files, std::string_view path) {
  auto text = files.read_file(path, 8u << 20);
  if (!text) return eng::make_error(text.error());
  return parse(*text);
}

std::string LiveCacheManifest::signature(std::string_view texture_path, int hframes, int vframes) {
  return std::string(texture_path) + "|" + std::to_string(hframes) + "|" + std::to_string(vframes);
}

const LiveCacheManifest::Entry* LiveCacheManifest::find(const std::string& sig) const {
  auto it = sprites.find(sig);
  return it == sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> LiveCacheManifest::mesh_keys() const {
  // The set does both the sorting and the removal of keys shared between frames or sheets.
  std::set<std::string> keys;
  for (const auto& [sig, e] : sprites) {
    for (const std::string& k : e.frames) {
      if (!k.empty()) keys.insert(k);
    }
  }
  return {keys.begin(), keys.end()};
}

}  // namespace noralune
