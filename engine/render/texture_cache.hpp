#pragma once
// Textures loaded from files, one per path and filter setting: asking twice gives the same
// texture. A tree service (SceneTree::service<TextureCache>()), reading through the tree's Files.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/texture.hpp"
#include "engine/core/result.hpp"

namespace eng {

class Files;
class SceneTree;

class TextureCache {
 public:
  explicit TextureCache(SceneTree& tree);
  explicit TextureCache(const Files& files) : files_(&files) {}

  // The texture at `path`; a missing or bad file is an error (logged once per path).
  Result<std::shared_ptr<Texture>> load(std::string_view path, TextureOptions options = {});
  // Like load, but a magenta-and-black checker stands in for a file that cannot be read, so a
  // broken asset shows on screen instead of stopping the game.
  std::shared_ptr<Texture> load_or_placeholder(std::string_view path, TextureOptions options = {});
  // Forgets every texture (those still held elsewhere stay alive).
  void clear() { cache_.clear(); }
  size_t size() const { return cache_.size(); }

  static std::shared_ptr<Texture> placeholder();

 private:
  const Files* files_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace eng
