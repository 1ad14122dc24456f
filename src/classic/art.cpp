/*
 * Serves textures by key from a map filled on first request, and cuts strip cells as regions of
 * those shared textures.
 */
#include "src/classic/art.hpp"

#include "engine/core/scene_tree.hpp"
#include "src/classic/content_paths.hpp"

namespace noralune {

Art::Art(eng::SceneTree& tree) : paths_(tree.service<ContentPaths>()) {}

std::shared_ptr<eng::Texture> Art::texture(std::string_view key) {
  // The map's transparent comparator lets a string_view be searched without building a
  // std::string.
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  auto loaded = paths_.load_texture("assets/art/" + std::string(key) + ".png");
  cache_.emplace(std::string(key), loaded);
  return loaded;
}

TextureRegion Art::frame(std::string_view key, int index, eng::Vec2 cell) {
  return {texture(key), {static_cast<float>(index) * cell.x, 0, cell.x, cell.y}};
}

}  // namespace noralune
