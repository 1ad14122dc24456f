#pragma once
// The reference art library: pictures cut out of the concept sheets under assets/reference/
// (enemy bodies, the heroine's bubble and wings, world 2 ovens, world 3 decor), the backdrop
// and terrain regions of worlds 2 and 3 with the terrain painter, and the heroine's frame sheet.
// Sheets load through the content override and stay cached; every cut-out, region and sprite
// asked for is new and belongs to the caller.
#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"
#include "src/classic/texture_region.hpp"

namespace eng {
class Canvas;
class Polygon2D;
class SceneTree;
class ShaderMaterial;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class ContentPaths;

class ReferenceArt {
 public:
  // A cut-out: its outline in sheet pixels, the sheet point that becomes its origin, and the
  // scale from sheet pixels to stage units.
  struct Piece {
    std::string_view key;
    std::string_view sheet;
    eng::Vec2 anchor;
    float scale;
    std::span<const eng::Vec2> outline;
  };
  struct Theme {
    std::string_view sheet;
    eng::Rect2 backdrop;
    std::string_view terrain_sheet;
    eng::Rect2 terrain;
    float cap_height;
    float body_offset;
    float body_limit;  // 0: none
  };

  static const std::array<Piece, 10>& PIECES();
  static const Piece* piece_of(std::string_view key);
  static const Theme* theme_of(int theme);
  static constexpr const char* HERO_SHEET = "assets/actors/noralune.png";
  static constexpr const char* COLOUR_KEY_SHADER = "res://shaders/colour_key.glsl";

  explicit ReferenceArt(eng::SceneTree& tree);

  std::shared_ptr<eng::Texture> source(std::string_view sheet);
  std::unique_ptr<eng::Polygon2D> piece(std::string_view key);
  TextureRegion atlas(std::string_view sheet, const eng::Rect2& region);
  TextureRegion terrain(int theme);
  TextureRegion backdrop(int theme);
  // Draws terrain into `rect`: a cap row, then body rows, columns of 32 units, dark edge lines.
  void draw_terrain(eng::Canvas& canvas, const eng::Rect2& rect, int theme);
  std::unique_ptr<eng::Sprite2D> hero_sprite();

 private:
  eng::SceneTree& tree_;
  ContentPaths& paths_;
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> cache_;
  std::shared_ptr<eng::ShaderMaterial> colour_key_;
};

}  // namespace noralune
