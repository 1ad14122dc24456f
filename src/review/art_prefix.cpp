#include "src/review/art_prefix.hpp"

#include <algorithm>

#include "engine/canvas/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace noralune {

const std::shared_ptr<eng::Texture>& ArtPrefix::get(const eng::Files& files, std::string_view key) {
  if (!pictures_) {
    pictures_ = std::make_unique<K1Pictures>(
        files, [folder = folder_](std::string_view) { return std::vector<std::string>{folder}; },
        "prototype picture does not load: " + prefix_);
  }
  const size_t before = pictures_->missing().size();
  const std::shared_ptr<eng::Texture>& texture = pictures_->get(key.substr(prefix_.size()));
  if (pictures_->missing().size() > before) missing_.emplace_back(key);
  return texture;
}

}  // namespace noralune
