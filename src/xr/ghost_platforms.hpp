#pragma once
// The ghosts of a stage's window-only platforms on the board (stages 1-1 and 1-2): one baked mesh
// per platform, standing where the platform is, whose shader shows it only inside the heroine's
// bubble window (the circle it is given at each sync), as the game's own image does.
//
// The ghost cache (v2/level1N/ghost_cache/manifest.json, made by tools/xr/ghost_cache_baker) maps
// each ghost key to a mesh stored in the same folder under the key. 1-1 keys a platform by its
// kind ("stone" without one); 1-2 by kind, width and height ("%s_%d_%d", taken at setup). A
// ghost mesh covers the ghost frame: the platform's rectangle moved by (-64, -48) and grown to
// 192x160 (1-1) or by (128, 160) (1-2). A key the cache lacks is reported once,
// "Missing hidden platform ghost: <key>", and that platform gets no ghost. In 1-2 two more
// ghosts, "rain_bridge" and "iris_bridge", show where those bridges will stand until they are
// solved, with no window (radius 0): their shader then draws them as a faint stipple.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/rect2.hpp"

namespace eng {
class Material3D;
class Mesh;
class Shader;
class MeshInstance3D;
}  // namespace eng

namespace noralune {

class ForestPresentation;
class SourPlatform;

class GhostPlatforms : public eng::Node {
 public:
  static constexpr float FRAME_SHIFT_X = -64.0f, FRAME_SHIFT_Y = -48.0f;
  static constexpr float DEPTH = 0.038f;
  static constexpr const char* SHADER = "res://v2/level11/ghost.glsl";

  struct Item {
    eng::Weak<SourPlatform> source;  // none for a bridge ghost
    const char* bridge = nullptr;    // "rain" or "iris" for the two bridge ghosts of 1-2
    eng::MeshInstance3D* node = nullptr;
    std::shared_ptr<eng::Material3D> material;
    std::string kind;  // the key
  };

  GhostPlatforms() : eng::Node("GhostPlatforms") {}

  void setup(ForestPresentation& presentation);
  void sync();
  void add_item(ForestPresentation& p, const std::string& key, const std::shared_ptr<eng::Mesh>& mesh,
                const std::shared_ptr<eng::Shader>& shader, SourPlatform* source, const char* bridge);

  // The ghost key of a platform for a stage (0: 1-1, 1: 1-2).
  static std::string key_for(int stage, const std::string& kind, const eng::Rect2& rect);
  // The ghost frame of a platform rectangle.
  static eng::Rect2 frame_for(int stage, const eng::Rect2& rect);

  std::vector<Item> items;
  std::vector<std::string> missing;  // keys reported missing

 private:
  ForestPresentation* presentation_ = nullptr;
  int stage_ = 0;
};

}  // namespace noralune
