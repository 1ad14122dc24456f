#include "src/review/art_prefix.hpp"

#include "engine/canvas/texture.hpp"

namespace noralune {

const std::shared_ptr<eng::Texture>& ArtPrefix::get(const eng::Files& files, std::string_view key) {
  if (!pictures_) {
    pictures_ = std::make_unique<K1Pictures>(
        files, [folder = folder_](std::string_view) { return std::vector<std::string>{folder}; },
        "prototype picture does not load: " + prefix_);
  }
  const size_t before = pictures_->missing().size();
  const std::shared_ptr<eng::Texture>& texture = pictures_->get(key.substr(prefix_.size()));
  if (pictures_->missing().size() > before) {
    missing_.emplace_back(key);
    // The stand-in still names the file the picture belongs in, so what is written about the
    // piece points where its picture will be.
    texture->set_source_path(folder_ + std::string(key.substr(prefix_.size())) + ".png");
  }
  return texture;
}

}  // namespace noralune
