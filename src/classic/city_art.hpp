#pragma once
// The Dozodov Ozez art (stage 4-1): loads the pictures of assets/art/ch4/ through the content
// override, makes the sprites of city decor and city enemies, draws the whole world layer of
// stage 4-1 for the classic stage host (canals, rails, terrain, gum strips, the gum trail, salt,
// lift sockets, candies, the gate, lamps, the capture marker, particles), and draws the
// interaction icons (press, shop, breath, hold) that Candy Forest and the candy economy use too.
//
// The pictures are authored at four times the size they are drawn at. A tree service
// (tree.service<CityArt>()); stateless apart from its texture cache, in which a missing picture
// is remembered and not looked for again. Without any picture everything still draws, in plain
// colours.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect2.hpp"
#include "src/classic/texture_region.hpp"

namespace eng {
class Canvas;
class SceneTree;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class ContentPaths;
class Game;

class CityArt {
 public:
  static constexpr const char* FOLDER = "assets/art/ch4/";
  static constexpr float SOURCE_SCALE = 4.0f;  // image pixels per stage unit
  static constexpr float VIEW_MARGIN = 80.0f;  // what lies this far outside the view is skipped

  // The fallback colours of a terrain material (six hex digits): its top band and its body.
  struct Material {
    std::string_view name;
    std::string_view top;
    std::string_view body;
  };
  // `street` also serves a material not in the table.
  static constexpr std::array<Material, 4> MAT_COLORS{{
      {"street", "c86a9a", "8d4673"},
      {"roof", "5fc9b0", "3b8c84"},
      {"tower", "e9a75e", "a8643f"},
      {"bridge", "8a6aa8", "5b4579"},
  }};

  explicit CityArt(eng::SceneTree& tree);

  // The picture assets/art/ch4/<name>.png, or nullptr when it is missing.
  std::shared_ptr<eng::Texture> tex(std::string_view name);
  // "backdrop_city", else the reference-art backdrop of world 3's theme.
  TextureRegion backdrop();
  // The decor sprite of a kind, anchored at its bottom centre; nullptr without its picture.
  std::unique_ptr<eng::Sprite2D> prop(std::string_view kind);
  // The frame strip of a city enemy kind, placed 17 below the foot point; the "bubble" picture
  // of the keyed art when the strip is missing.
  std::unique_ptr<eng::Sprite2D> enemy_sprite(std::string_view kind);
  void draw_terrain(eng::Canvas& canvas, const eng::Rect2& rect, std::string_view material);
  void draw_strip(eng::Canvas& canvas, const eng::Rect2& rect, double clock);
  void draw_canal(eng::Canvas& canvas, const eng::Rect2& rect, double clock);
  // The stage 4-1 world layer, drawn on the host.
  void draw_world(const Game& host, eng::Canvas& canvas);
  // "shop" when the point is a shop's icon point, else "press".
  static std::string point_kind(const Game& host, eng::Vec2 point);
  void draw_hold_icon(eng::Canvas& canvas, eng::Vec2 point, float progress, double clock);
  void draw_interaction_icon(eng::Canvas& canvas, eng::Vec2 point, std::string_view kind, float proximity, double clock);

 private:
  eng::SceneTree& tree_;
  ContentPaths& paths_;
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> cache_;  // nullptr: missing
  std::vector<eng::Vec2> outline_;  // scratch for the canal's wavy outline, reused by every drawing
};

}  // namespace noralune
