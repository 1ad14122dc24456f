/*
 * Keeps loaded textures and load errors in two maps under the same key, so a repeated request
 * returns the stored result without reading the file again.
 */
#include "engine/render/texture_cache.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"

namespace eng {

namespace {

// The same path with another filter, mipmap or repeat setting is a separate entry. keep_pixels is
// not part of the key, as load() turns it off for all entries.
std::string cache_key(std::string_view path, const TextureOptions& o) {
  std::string key(path);
  key += o.filter == TextureFilter::Linear ? "|linear" : "|nearest";
  if (o.mipmaps) key += "|mip";
  if (o.repeat) key += "|repeat";
  return key;
}

}  // namespace

TextureCache::TextureCache(SceneTree& tree) : files_(&tree.os().files()) {}

Result<std::shared_ptr<Texture>> TextureCache::load(std::string_view path, TextureOptions options) {
  const std::string key = cache_key(path, options);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A failed load is remembered and not retried. clear() empties only the textures, so the error
  // outlives it.
  if (auto bad = failures_.find(key); bad != failures_.end()) return make_error(bad->second);
  // Cached pictures are only drawn: the driver's copy is the one kept, and until the upload only
  // the file's bytes are.
  TextureOptions kept = options;
  kept.keep_pixels = false;
  Result<std::shared_ptr<Texture>> loaded = Texture::load_decoded_on_upload(*files_, path, kept);
  if (!loaded) {
    log_error(loaded.error());
    failures_[key] = loaded.error();
    return make_error(loaded.error());
  }
  std::shared_ptr<Texture> texture = std::move(loaded).value();
  cache_[key] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureCache::load_or_placeholder(std::string_view path, TextureOptions options) {
  auto loaded = load(path, options);
  return loaded ? *loaded : placeholder();
}

// Builds a new texture on each call, outside the cache. Pixels form 4 by 4 squares: (4,0) sums to
// 1 and is magenta, (4,4) sums to 2 and is black.
std::shared_ptr<Texture> TextureCache::placeholder() {
  Image img(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) img.set_pixel(x, y, ((x / 4 + y / 4) % 2) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1));
  }
  return std::make_shared<Texture>(std::move(img));
}

}  // namespace eng
