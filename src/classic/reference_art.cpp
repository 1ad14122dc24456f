/*
 * Turns tables of sheet coordinates into drawable nodes and texture regions. piece() looks up a
 * cut-out and builds a textured polygon from its contour, while terrain() and backdrop() look up a
 * theme and name a rectangle of a sheet. Both paths fetch their texture through source(), whose
 * cache lets the results share one texture per sheet. draw_terrain() tiles the region that
 * terrain() gives it. The heroine's sheet is loaded apart from that cache.
 */
#include "src/classic/reference_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/content_paths.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;

namespace {

// The gumdrop's contour on the candy concept sheet.
constexpr std::array<Vec2, 12> GUMDROP{{{999, 690}, {1010, 664}, {1036, 650}, {1062, 650}, {1086, 663}, {1098, 689},
                                        {1096, 717}, {1081, 735}, {1055, 745}, {1030, 739}, {1010, 723}, {999, 704}}};

// The other cut-outs are drawn on our sheets as rounded shapes filling their bounds, so their
// contours are ovals through those bounds with the given number of points, starting at the
// bottom middle (where the anchor of a standing piece lies) and going round clockwise.
template <size_t N>
constexpr std::array<Vec2, N> oval(float left, float top, float right, float bottom) {
  std::array<Vec2, N> out{};
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  for (size_t i = 0; i < N; ++i) {
    // Y grows downward, so a quarter turn is the bottom: for OVEN point 0 lands on (1163, 866) and
    // point 10, half a turn on, on the left side at (788, 545.5).
    double a = eng::PI / 2 + eng::TAU * static_cast<double>(i) / static_cast<double>(N);
    // A rounder square than an ellipse keeps more of the picture: |cos|^0.6 and |sin|^0.6.
    double c = std::cos(a), s = std::sin(a);
    // The sign is taken apart because pow of a negative base with a fractional exponent is NaN. At
    // 45 degrees 0.707 becomes about 0.81, pushing the contour out towards the corner.
    double x = (c < 0 ? -1 : 1) * std::pow(std::abs(c), 0.6);
    double y = (s < 0 ? -1 : 1) * std::pow(std::abs(s), 0.6);
    out[i] = {static_cast<float>(cx + rx * x), static_cast<float>(cy + ry * y)};
  }
  return out;
}

// The table below holds only spans onto these arrays, so they must live as long as it does.
const auto OVEN = oval<40>(788, 225, 1538, 866);
const auto BEE = oval<19>(712, 96, 824, 198);
const auto CARAMEL = oval<20>(969, 82, 1076, 208);
const auto WINGS = oval<23>(1205, 96, 1365, 188);
const auto GUM_BALL = oval<21>(730, 308, 1079, 627);
const auto CLOUD_PALACE = oval<39>(1666, 80, 1916, 548);
const auto ISLAND_CLOUD = oval<27>(472, 321, 599, 565);
const auto MUSHROOM = oval<21>(968, 374, 1075, 480);
const auto SNAIL = oval<18>(1629, 686, 1768, 789);

// Where the anchor lies decides how a piece sits on its node: the bee's (768, 198) is the bottom
// middle of its contour, so it stands on the origin, while the gum ball's lies near its centre.
const std::array<ReferenceArt::Piece, 10> PIECE_TABLE{{
    {"oven", "m7_oven", {1163, 868}, 0.17f, OVEN},
    {"bee", "m7_oven", {768, 198}, 0.25f, BEE},
    {"caramel", "m7_oven", {1025, 206}, 0.26f, CARAMEL},
    {"wings", "m7_oven", {1285, 187}, 0.24f, WINGS},
    {"gum_ball", "m8_wind", {904, 465}, 0.235f, GUM_BALL},
    {"cloud_palace", "m8_wind", {1795, 548}, 0.23f, CLOUD_PALACE},
    {"island_cloud", "m8_wind", {537, 566}, 0.45f, ISLAND_CLOUD},
    {"gumdrop", "candy_concept", {1047, 742}, 0.36f, GUMDROP},
    {"mushroom", "candy_concept", {1018, 481}, 0.31f, MUSHROOM},
    {"snail", "candy_concept", {1708, 786}, 0.28f, SNAIL},
}};

// The oven's panels: a source rectangle of its sheet stretched onto a rectangle in the same pixels.
struct OvenPanel {
  Rect2 source;
  Rect2 destination;
};
// Source and destination may differ in proportion: the first panel squeezes 56 pixels into 30
// across and stretches 90 to 165 down.
constexpr OvenPanel OVEN_PANELS[] = {
    {{1374, 543, 56, 90}, {795, 420, 30, 165}},  {{1100, 570, 160, 125}, {880, 536, 430, 234}},
    {{1374, 543, 56, 90}, {1328, 642, 115, 82}}, {{1374, 543, 56, 90}, {803, 510, 70, 288}},
    {{1090, 668, 175, 65}, {900, 698, 375, 53}},
};

// The last three numbers are cap height in units, then body offset and body limit in sheet pixels.
// The offset is four times the cap height (20 to 80, 24 to 96), so the body starts where the cap's
// source ends.
constexpr ReferenceArt::Theme THEMES[] = {
    {"m7_catch", {1168, 0, 455, 618}, "m7_catch", {15, 672, 128, 256}, 20, 80, 0},
    {"m8_sizes", {500, 385, 240, 280}, "m8_sizes", {210, 527, 128, 256}, 24, 96, 128},
};

const eng::Color EDGE = eng::Color::hex("#301628");

}  // namespace

const std::array<ReferenceArt::Piece, 10>& ReferenceArt::PIECES() { return PIECE_TABLE; }

const ReferenceArt::Piece* ReferenceArt::piece_of(std::string_view key) {
  for (const Piece& p : PIECE_TABLE) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

// Themes are numbered from 1 while the array starts at 0; other numbers give nullptr, which
// callers must test.
const ReferenceArt::Theme* ReferenceArt::theme_of(int theme) {
  return theme == 1 ? &THEMES[0] : theme == 2 ? &THEMES[1] : nullptr;
}

// Both references are kept, so the tree and its content service must outlive this object.
ReferenceArt::ReferenceArt(eng::SceneTree& tree) : tree_(tree), paths_(tree.service<ContentPaths>()) {}

// Whatever the first load returns is cached, an empty pointer included, so a sheet name is
// requested from the content service once.
std::shared_ptr<eng::Texture> ReferenceArt::source(std::string_view sheet) {
  auto it = cache_.find(sheet);
  if (it != cache_.end()) return it->second;
  auto loaded = paths_.load_texture("assets/reference/" + std::string(sheet) + ".png");
  cache_.emplace(std::string(sheet), loaded);
  return loaded;
}

// An unknown key is logged and yields a node without a shape, so the caller never gets nullptr.
std::unique_ptr<eng::Polygon2D> ReferenceArt::piece(std::string_view key) {
  const Piece* p = piece_of(key);
  auto node = std::make_unique<eng::Polygon2D>("Piece_" + std::string(key));
  if (!p) {
    eng::log_error("no cut-out named " + std::string(key));
    return node;
  }
  std::vector<Vec2> points, uv;
  // Each contour pixel serves twice, as texture coordinate and, relative to the anchor, as shape.
  // The gumdrop's (999, 690) less (1047, 742), times 0.36, gives (-17.28, -18.72).
  for (Vec2 v : p->outline) {
    points.push_back((v - p->anchor) * p->scale);
    uv.push_back(v);
  }
  node->set_polygon(std::move(points));
  auto sheet = source(p->sheet);
  if (sheet) {
    node->set_texture(sheet);
    node->set_uv(std::move(uv));
  }
  // Gumdrops share one material, made on first use. If the shader fails to load, a material
  // without one is kept, so the warning comes once.
  if (key == "gumdrop") {
    if (!colour_key_) {
      auto shader = eng::Shader::load(tree_.os().files(), COLOUR_KEY_SHADER);
      colour_key_ = std::make_shared<eng::ShaderMaterial>(shader ? *shader : nullptr);
      if (!shader) eng::log_warning(shader.error());
    }
    node->material = colour_key_;
  }
  if (key == "oven" && sheet) {
    for (const OvenPanel& panel : OVEN_PANELS) {
      auto* sprite = node->create_child<eng::Sprite2D>("Panel");
      sprite->set_texture(sheet);
      sprite->set_region_enabled(true);
      sprite->set_region_rect(panel.source);
      sprite->set_centered(false);
      // With centring off, the position is the panel's top left corner: the first panel goes to
      // (795 - 1163, 420 - 868) * 0.17 = (-62.56, -76.16).
      sprite->position = (panel.destination.position - p->anchor) * p->scale;
      sprite->scale = panel.destination.size / panel.source.size * p->scale;
    }
  }
  return node;
}

TextureRegion ReferenceArt::atlas(std::string_view sheet, const Rect2& region) { return {source(sheet), region}; }

TextureRegion ReferenceArt::terrain(int theme) {
  const Theme* t = theme_of(theme);
  return t ? atlas(t->terrain_sheet, t->terrain) : TextureRegion{};
}

TextureRegion ReferenceArt::backdrop(int theme) {
  const Theme* t = theme_of(theme);
  return t ? atlas(t->sheet, t->backdrop) : TextureRegion{};
}

void ReferenceArt::draw_terrain(eng::Canvas& canvas, const Rect2& r, int theme) {
  const Theme* th = theme_of(theme);
  if (!th) return;
  TextureRegion t = terrain(theme);
  // Terrain lower than the cap shows a shortened cap, and the body loop below then has nothing to
  // fill.
  const float cap = std::min(th->cap_height, r.size.y);
  const float right = r.end().x, bottom = r.end().y;
  if (t.valid()) {
    // Columns start on a whole unit, and the last one is narrowed to end at the right edge. Four
    // sheet pixels go to a unit, so a full column uses the region's whole width of 128.
    for (float x = std::floor(r.position.x); x < std::floor(right); x += 32) {
      float w = std::min(32.0f, right - x);
      Vec2 origin = t.region.position;
      canvas.draw_texture_region(t.texture, {x, r.position.y, w, cap}, {origin, {4 * w, 4 * cap}});
      for (float y = r.position.y + cap; y < bottom;) {
        float h = std::min(40.0f, bottom - y);
        // The source must stay inside the 256 pixel high region. A full 40 unit row asks for 160
        // pixels; theme 2 caps that at 128, so its picture is stretched a little.
        float source_h = std::min(4 * h, 256 - th->body_offset);
        if (th->body_limit > 0) source_h = std::min(source_h, th->body_limit);
        canvas.draw_texture_region(t.texture, {x, y, w, h}, {origin + Vec2{0, th->body_offset}, {4 * w, source_h}});
        y += h;
      }
    }
  }
  // The side lines come last, over the tiles, and are drawn even when the texture is missing.
  canvas.draw_line(r.position, {r.position.x, bottom}, EDGE, 2);
  canvas.draw_line({right, r.position.y}, {right, bottom}, EDGE, 2);
}

std::unique_ptr<eng::Sprite2D> ReferenceArt::hero_sprite() {
  auto sprite = std::make_unique<eng::Sprite2D>("Heroine");
  sprite->set_texture(paths_.load_texture(HERO_SHEET));
  sprite->set_hframes(4);
  sprite->set_vframes(5);
  sprite->set_centered(false);
  // The offset puts the node's origin at pixel (48, 104) of a frame, which at half scale is 24
  // units from its left and 52 from its top.
  sprite->set_offset({-48, -104});
  sprite->scale = {0.5f, 0.5f};
  return sprite;
}

}  // namespace noralune
