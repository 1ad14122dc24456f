#pragma once
// The pictures of the K1 market review scenes: PNG files read straight from their packaged art
// folders (no content override), filtered linearly with mipmaps and kept by key. Which folder a
// key lives in is the scene's rule. A picture that cannot be read is logged once, with the
// scene's message and the key, and a checker stands in for it so the scene still opens.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {
class Files;
class Node;
class Sprite2D;
class StaticBody2D;
class Texture;
}  // namespace eng

namespace noralune {

class K1Pictures {
 public:
  // The folders ("res://…/") to try for a key, in order.
  using Folders = std::function<std::vector<std::string>(std::string_view key)>;

  K1Pictures(const eng::Files& files, Folders folders, std::string missing_message);

  const std::shared_ptr<eng::Texture>& get(std::string_view key);
  // Keys that could not be read, in the order they were asked for.
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  const eng::Files* files_;
  Folders folders_;
  std::string missing_message_;
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> cache_;
  std::vector<std::string> missing_;
};

// A sprite of the texture, not centred, its top-left at the rectangle's corner, scaled so the
// picture fills the rectangle.
eng::Sprite2D* place_art(eng::Node& parent, const std::shared_ptr<eng::Texture>& texture, const eng::Rect2& rect,
                         int z = 0);
// Stretches a placed sprite over a new rectangle.
void fit_art(eng::Sprite2D& sprite, const eng::Rect2& rect);
// A static body on collision layer 1 with one rectangle the size of `rect`, centred in it;
// one-way solids are passable from below.
eng::StaticBody2D* add_solid(eng::Node& parent, const eng::Rect2& rect, bool one_way = false);

}  // namespace noralune
