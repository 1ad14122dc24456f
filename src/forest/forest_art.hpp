#pragma once
// The Candy Forest art library: every picture of the three forest stages, from the folder
// assets/art/ch1/ through the content override, placed by the pivots of the folder's packaged
// manifest.json. It hands out decor props and enemy frame sheets, draws single pieces, tiled
// terrain, hanging lanterns and animated water on any canvas, and paints the whole ordinary
// world layer of a forest stage for the classic stage host.
//
// Pictures are authored at four image pixels per stage unit and drawn at a quarter of their
// size. An art kind names one picture: "gate_arch" is assets/art/ch1/gate_arch.png. A kind whose
// picture is missing draws nothing (terrain falls back to plain colours, so the ground always
// shows); a kind that is not a plain content key (an absolute path, ":", "\" or "..", as an
// authored layout might name) is never looked for.
//
// A tree service (tree.service<ForestArt>()): stateless apart from its texture cache (a missing
// picture is remembered as missing) and the manifest's pivots, read once.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "src/forest/water_slice.hpp"

namespace eng {
class Canvas;
class SceneTree;
class Sprite2D;
class Texture;
}  // namespace eng

namespace noralune {

class ContentPaths;
class Game;

class ForestArt {
 public:
  static constexpr const char* DIR = "assets/art/ch1/";
  static constexpr const char* MANIFEST = "res://assets/art/ch1/manifest.json";
  static constexpr float SOURCE_SCALE = 0.25f;  // stage units per image pixel
  static constexpr float VIEW_MARGIN = 150.0f;  // the world layer draws what meets the view grown by this

  // A terrain material's picture and how its columns are cut.
  struct TerrainCut {
    float column;     // units per column
    float cap;        // the cap band's most units
    float cap_rows;   // image rows of the cap (0: cap units x 4)
    float band;       // units per body band
    float body_row;   // the image row the body starts at
  };

  explicit ForestArt(eng::SceneTree& tree);

  // The picture of an art kind, or nullptr when it cannot be loaded.
  std::shared_ptr<eng::Texture> tex(std::string_view kind);
  // Every kind asked for so far whose picture could not be loaded, in name order.
  std::vector<std::string> missing() const;
  // The point of the picture that callers place, in image pixels from its top-left corner (of
  // one frame for a frame sheet). Without a manifest entry: the bottom centre of the picture.
  eng::Vec2 pivot(std::string_view kind);
  // A new sprite of the picture with its origin at the pivot, unscaled; it shows nothing when
  // the picture is missing.
  std::unique_ptr<eng::Sprite2D> prop(std::string_view kind);
  // A forest enemy's frame sheet: 3 frames at 0.31 (0.4 for the jelly eels), or 4 frames at
  // 0.25 for a kind ending in "_r36", placed 17 below its parent's origin (the ground line).
  std::unique_ptr<eng::Sprite2D> enemy(std::string_view kind);

  // The whole picture with its pivot on p, at a quarter of its size times scale; a negative
  // horizontal scale mirrors it about p.
  void piece(eng::Canvas& canvas, std::string_view kind, eng::Vec2 p, float scale = 1.0f,
             eng::Color tint = eng::Color(1, 1, 1, 1));
  void piece(eng::Canvas& canvas, std::string_view kind, eng::Vec2 p, eng::Vec2 scale, eng::Color tint);
  // The piece turned by angle (radians) about its pivot.
  void piece_turned(eng::Canvas& canvas, std::string_view kind, eng::Vec2 p, float scale, float angle,
                    eng::Color tint = eng::Color(1, 1, 1, 1));
  // A lantern hanging from a cord fastened above the view, swinging slightly.
  void hanging_lantern(eng::Canvas& canvas, float x, float hook_y, float scale, double clock,
                       eng::Color cord = eng::Color::hex("72506a"));
  // The rectangle tiled with a material's terrain picture, column by column: a cap band, then
  // body bands repeating down to the bottom.
  void terrain(eng::Canvas& canvas, const eng::Rect2& r, std::string_view material);
  // The ordinary world layer of a Candy Forest stage, on the host's canvas: terrain, hazards,
  // candies, lamps with their prompts, the gate, shop prompts and particles.
  void world(const Game& host, eng::Canvas& canvas);
  // Animated water over the rectangle, whole (WaterSlice): surface, depth steps, light shafts,
  // ripples, crest and glints; nothing for an empty rectangle.
  void water(eng::Canvas& canvas, const eng::Rect2& r, double clock, float opacity = 1.0f);

  // How a material's terrain picture is cut ("cake", "wafer", or any other).
  static TerrainCut cut_of(std::string_view material);
  // The terrain picture of a material.
  static std::string terrain_kind(std::string_view material);
  // The same for the forest's own materials, without a new string; empty for any other.
  static std::string_view terrain_picture(std::string_view material);

 private:
  void load_manifest();
  static std::string terrain_kind_of_other(std::string_view material);
  void plain_terrain(eng::Canvas& canvas, const eng::Rect2& r, std::string_view material);
  void draw_hazards(const Game& host, eng::Canvas& canvas, const eng::Rect2& view);
  void draw_lamps(const Game& host, eng::Canvas& canvas, const eng::Rect2& view);

  eng::SceneTree& tree_;
  ContentPaths& paths_;
  std::map<std::string, std::shared_ptr<eng::Texture>, std::less<>> cache_;  // nullptr: missing
  std::map<std::string, eng::Vec2, std::less<>> metadata_;                   // art kind -> pivot
  bool manifest_read_ = false;
  WaterSlice water_;  // the water painter, its scratch reused
};

}  // namespace noralune
