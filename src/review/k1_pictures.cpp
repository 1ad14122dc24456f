/*
 * Loads pictures on first request and keeps them by key, and offers helpers that put art and
 * solids into a scene by rectangle. A failed key is cached like a good one, so callers get a
 * texture either way and the failure is recorded once.
 */
#include "src/review/k1_pictures.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace noralune {

// Keeps a pointer to `files`, which must outlive this object.
K1Pictures::K1Pictures(const eng::Files& files, Folders folders, std::string missing_message)
    : files_(&files), folders_(std::move(folders)), missing_message_(std::move(missing_message)) {}

const std::shared_ptr<eng::Texture>& K1Pictures::get(std::string_view key) {
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::shared_ptr<eng::Texture> texture;
  for (const std::string& folder : folders_(key)) {
    const std::string path = folder + std::string(key) + ".png";
    // An absent file is skipped quietly, since a later folder may hold it; one that exists but
    // fails to decode is logged before the search goes on.
    if (!files_->file_exists(path)) continue;
    auto image = eng::Image::load(*files_, path);
    if (!image) {
      eng::log_error(image.error());
      continue;
    }
    texture = std::make_shared<eng::Texture>(std::move(image).value(),
                                             eng::TextureOptions{.filter = eng::TextureFilter::Linear, .mipmaps = true});
    texture->set_source_path(path);
    break;
  }
  if (!texture) {
    eng::log_error(missing_message_ + std::string(key));
    missing_.emplace_back(key);
    texture = eng::TextureCache::placeholder();
  }
  // Map entries do not move when others are added, so a caller may hold this reference while
  // asking for more pictures.
  return cache_.emplace(std::string(key), std::move(texture)).first->second;
}

eng::Sprite2D* place_art(eng::Node& parent, const std::shared_ptr<eng::Texture>& texture, const eng::Rect2& rect, int z) {
  auto* sprite = parent.create_child<eng::Sprite2D>("Art");
  sprite->set_texture(texture);
  sprite->set_centered(false);
  sprite->z_index = z;
  fit_art(*sprite, rect);
  return sprite;
}

void fit_art(eng::Sprite2D& sprite, const eng::Rect2& rect) {
  sprite.position = rect.position;
  // The scale is target over source: 512 px into 128 gives 0.25. No texture counts as 1 x 1, and
  // the lower limit of 1 prevents division by zero.
  const eng::Vec2 size = sprite.texture() ? sprite.texture()->size() : eng::Vec2(1, 1);
  sprite.scale = {rect.size.x / std::max(1.0f, size.x), rect.size.y / std::max(1.0f, size.y)};
}

eng::StaticBody2D* add_solid(eng::Node& parent, const eng::Rect2& rect, bool one_way) {
  auto* body = parent.create_child<eng::StaticBody2D>("Solid");
  // The shape is centred on the body, so a rectangle at (288, 200) sized 160 x 200 puts the body
  // at (368, 300).
  body->position = rect.center();
  const int shape = body->add_rectangle(rect.size);
  if (one_way) body->set_shape_one_way(shape, true);
  return body;
}

}  // namespace noralune
