#pragma once
// The keyed art library: images by key from the packaged folder assets/art/ ("gate",
// "checkpoint", "spike", "fence", "bush", "heart", "candy", "bubble", "jar", "wings", and one
// frame strip per enemy kind), loaded through the content override and cached by key. A key
// whose image cannot be found is remembered as missing until the cache is emptied (the
// application controller does that when it leaves the tree).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vec2.hpp"
#include "src/classic/texture_region.hpp"

namespace eng {
class SceneTree;
class Texture;
}  // namespace eng

namespace noralune {

class ContentPaths;

class Art {
 public:
  static constexpr eng::Vec2 CELL{40, 40};

  explicit Art(eng::SceneTree& tree);

  std::shared_ptr<eng::Texture> texture(std::string_view key);
  // Cell `index` of a horizontal strip: (index x cell width, 0) of the cell's size.
  TextureRegion frame(std::string_view key, int index, eng::Vec2 cell = CELL);
  void clear_cache() { cache_.clear(); }

 private:
  ContentPaths& paths_;
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> cache_;
};

}  // namespace noralune
