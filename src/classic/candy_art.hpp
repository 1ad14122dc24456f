#pragma once
// Candies as they are drawn: an 8-frame spinning strip per colour ("pink", "mint", "lemon"),
// drawn 18x16 at 5 frames a second, neighbours spinning out of step; and the sparkle of a
// collected candy. Each colour's strip is looked up once (a missing one is remembered as missing)
// and its frames are cut from it as they are drawn.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vec2.hpp"
#include "src/classic/texture_region.hpp"

namespace eng {
class Canvas;
class Node;
class SceneTree;
}  // namespace eng

namespace noralune {

class CandyPop;
class ContentPaths;

class CandyArt {
 public:
  static constexpr int FRAMES = 8;
  static constexpr eng::Vec2 CELL{72, 64};
  static constexpr eng::Vec2 DRAWN{18, 16};

  explicit CandyArt(eng::SceneTree& tree);

  // "pink", "mint" or "lemon"; anything else is "pink".
  static std::string_view color_name(std::string_view name);
  // 0 to 7 at 5 frames a second, also for negative times.
  static int frame_index(double time, double offset = 0.0);
  TextureRegion frame(int n, std::string_view colour = "pink");
  void draw(eng::Canvas& canvas, eng::Vec2 pos, double time, std::string_view colour = "pink");
  CandyPop* pop(eng::Node& parent, eng::Vec2 pos, std::string_view colour = "pink");

 private:
  struct Strip {
    bool looked_up = false;
    std::shared_ptr<eng::Texture> sheet;
  };
  const Strip& strip(std::string_view name);

  ContentPaths& paths_;
  std::array<Strip, 3> strips_;  // pink, mint, lemon
};

}  // namespace noralune
