// The packaged art of the classic stages of worlds 2 to 4: every picture the art libraries, the
// host and the enemy actor load is in content/, decodes, and has the size the code cuts it at;
// the cut-outs' pictures lie wholly inside the contours the reference art library cuts along;
// the atlas regions are filled; the heroine's feet stand where her sprite's offset puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "support/packaged_content.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_level.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/reference_art.hpp"

namespace noralune {
namespace {

using eng::Image;
using eng::Rect2;
using eng::Vec2;

using eng::testing::PackagedPicture;
Image load(std::string_view relative) { return eng::testing::load_packaged(relative); }

// Pictures whose size the code relies on (cells it cuts, rectangles it takes source pixels from,
// or a size it draws at).
constexpr PackagedPicture SIZED[] = {
    // the heroine: 4 x 5 frames of 96 x 112
    {"assets/actors/noralune.png", 384, 560},
    // candy strips: 8 cells of 72 x 64
    {"assets/art/pickups/candy_pink_8f.png", 576, 64},
    {"assets/art/pickups/candy_mint_8f.png", 576, 64},
    {"assets/art/pickups/candy_lemon_8f.png", 576, 64},
    // keyed images of worlds 2 and 3, drawn at their own size or into a rectangle of it
    {"assets/art/gate.png", 56, 72},
    {"assets/art/checkpoint.png", 32, 48},
    {"assets/art/spike.png", 20, 22},
    {"assets/art/fence.png", 72, 34},
    {"assets/art/bush.png", 48, 36},
    {"assets/art/bubble.png", 48, 48},
    // the host and the enemy actor load these SVGs as they are
    {"assets/art/honey_tree.svg", 70, 190},
    // concept sheets: large enough for every coordinate the library cuts at
    {"assets/reference/m7_oven.png", 1600, 880},
    {"assets/reference/m7_catch.png", 1632, 944},
    {"assets/reference/m8_wind.png", 1920, 640},
    {"assets/reference/m8_sizes.png", 768, 800},
    {"assets/reference/candy_concept.png", 1792, 800},
    // Dozodov Ozez: four times the drawn size
    {"assets/art/ch4/backdrop_city.png", 1920, 1080},
    {"assets/art/ch4/terrain_street.png", 128, 256},
    {"assets/art/ch4/terrain_roof.png", 128, 256},
    {"assets/art/ch4/terrain_tower.png", 128, 256},
    {"assets/art/ch4/terrain_bridge.png", 128, 256},
    {"assets/art/ch4/gum_wall.png", 32, 256},
    {"assets/art/ch4/gum_ceiling.png", 256, 32},
    {"assets/art/ch4/canal_rail.png", 512, 64},
    {"assets/art/ch4/lift_socket.png", 160, 48},
    {"assets/art/ch4/gate_arch.png", 224, 288},
    {"assets/art/ch4/checkpoint_lamp.png", 128, 192},
    {"assets/art/ch4/checkpoint_lamp_on.png", 128, 192},
};

// Kinds whose enemy body is a reference-art cut-out rather than a picture of its own.
constexpr std::string_view CUT_OUT_KINDS[] = {"bee", "caramel", "gumdrop", "mushroom", "snail", "wasp"};

bool is_cut_out(std::string_view kind) {
  for (std::string_view k : CUT_OUT_KINDS) {
    if (k == kind) return true;
  }
  return false;
}

int opaque_in(const Image& image, const Rect2& r) {
  int n = 0;
  for (int y = static_cast<int>(r.position.y); y < static_cast<int>(r.end().y); ++y) {
    for (int x = static_cast<int>(r.position.x); x < static_cast<int>(r.end().x); ++x) {
      if (image.get_pixel_rgba32(x, y) & 0xff) ++n;
    }
  }
  return n;
}

TEST(StageContent, EveryPictureDecodesAtTheSizeTheCodeReads) {
  eng::testing::expect_packaged_at_size(SIZED);
  // Enemies of worlds 2 and 3: a strip of 40 x 40 cells each (the HUD's jars show cell 0) and,
  // unless the body is a cut-out, the picture the enemy actor draws.
  for (int world : {1, 2}) {
    for (std::string_view kind : Levels::ENEMIES[world]) {
      Image strip = load("assets/art/" + std::string(kind) + ".png");
      EXPECT_EQ(strip.height(), 40) << kind;
      EXPECT_EQ(strip.width() % 40, 0) << kind;
      EXPECT_GT(opaque_in(strip, {0, 0, 40, 40}), 200) << kind;
      if (is_cut_out(kind)) continue;
      Image picture = load("assets/art/vector/" + std::string(kind) + ".svg");
      EXPECT_EQ(picture.width(), 34) << kind;
      EXPECT_EQ(picture.height(), 34) << kind;
    }
  }
  // Stage 4-1: a prop for every street prop and shop kind, a strip of square frames per city kind.
  std::vector<std::string> props(CityLevel::NEW_POIS.begin(), CityLevel::NEW_POIS.end());
  props.emplace_back("clock_tower");  // a shop kind that is no street prop
  for (const std::string& kind : props) {
    Image prop = load(std::string(CityArt::FOLDER) + kind + ".png");
    EXPECT_FALSE(prop.empty()) << kind;
    // it stands on its bottom centre: the lowest row holds solid pixels
    EXPECT_GT(opaque_in(prop, {0, static_cast<float>(prop.height() - 2), static_cast<float>(prop.width()), 2}), 0)
        << kind;
  }
  for (std::string_view kind : Levels::CITY_KINDS) {
    Image strip = load(std::string(CityArt::FOLDER) + std::string(kind) + ".png");
    ASSERT_GT(strip.height(), 0) << kind;
    EXPECT_EQ(strip.width() % strip.height(), 0) << kind;
    const int frames = strip.width() / strip.height();
    EXPECT_GE(frames, 2) << kind;  // the attacking kinds show frame 1 while they attack
    for (int f = 0; f < frames; ++f) {
      const float side = static_cast<float>(strip.height());
      EXPECT_GT(opaque_in(strip, {f * side, 0, side, side}), 1000) << kind << " frame " << f;
    }
  }
}

bool inside(std::span<const Vec2> poly, Vec2 p) {
  bool hit = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) hit = !hit;
  }
  return hit;
}

// The colour key the gumdrop's cut-out applies (content/shaders/colour_key.glsl).
bool keyed_out(uint32_t rgba) {
  const float r = static_cast<float>(rgba >> 24) / 255, g = static_cast<float>((rgba >> 16) & 0xff) / 255,
              b = static_cast<float>((rgba >> 8) & 0xff) / 255;
  return (b > 1.08f * r && g > 1.12f * r && b > 0.98f * g) || (r > 0.25f && b > 1.25f * r && g < 0.9f * r);
}

TEST(StageContent, CutOutsShowTheirPicturesWhole) {
  for (const ReferenceArt::Piece& piece : ReferenceArt::PIECES()) {
    Image sheet = load("assets/reference/" + std::string(piece.sheet) + ".png");
    ASSERT_FALSE(sheet.empty()) << piece.sheet;
    Rect2 bounds{piece.outline[0], {}};
    for (Vec2 v : piece.outline) bounds = bounds.expand(v);
    int shown = 0, cut = 0;
    for (int y = static_cast<int>(bounds.position.y) - 8; y < static_cast<int>(bounds.end().y) + 8; ++y) {
      for (int x = static_cast<int>(bounds.position.x) - 8; x < static_cast<int>(bounds.end().x) + 8; ++x) {
        const uint32_t c = sheet.get_pixel_rgba32(x, y);
        if ((c & 0xff) == 0 || (piece.key == "gumdrop" && keyed_out(c))) continue;
        (inside(piece.outline, {x + 0.5f, y + 0.5f}) ? shown : cut) += 1;
      }
    }
    EXPECT_EQ(cut, 0) << piece.key << ": picture pixels outside the contour";
    EXPECT_GT(shown, bounds.area() / 5) << piece.key << ": the contour holds little picture";
  }
}

TEST(StageContent, AtlasRegionsAreFilled) {
  struct Region {
    std::string_view path;
    Rect2 rect;
  };
  // Backdrops whole; terrain from the top of its body down (a cap may let the sky show above it).
  const Region regions[] = {
      {"assets/reference/m7_catch.png", ReferenceArt::theme_of(1)->backdrop},
      {"assets/reference/m8_sizes.png", ReferenceArt::theme_of(2)->backdrop},
      {"assets/reference/m7_catch.png", {15, 672 + 40, 128, 256 - 40}},
      {"assets/reference/m8_sizes.png", {210, 527 + 48, 128, 256 - 48}},
      {"assets/art/ch4/backdrop_city.png", {0, 0, 1920, 1080}},
      {"assets/art/ch4/terrain_street.png", {0, 0, 128, 256}},
      {"assets/art/ch4/terrain_roof.png", {0, 0, 128, 256}},
      {"assets/art/ch4/terrain_tower.png", {0, 0, 128, 256}},
      {"assets/art/ch4/terrain_bridge.png", {0, 0, 128, 256}},
  };
  for (const Region& r : regions) {
    Image image = load(r.path);
    int holes = 0;
    for (int y = static_cast<int>(r.rect.position.y); y < static_cast<int>(r.rect.end().y); ++y) {
      for (int x = static_cast<int>(r.rect.position.x); x < static_cast<int>(r.rect.end().x); ++x) {
        if ((image.get_pixel_rgba32(x, y) & 0xff) != 0xff) ++holes;
      }
    }
    EXPECT_EQ(holes, 0) << r.path << " " << r.rect.position.x << "," << r.rect.position.y;
  }
}

TEST(StageContent, HeroineFramesStandOnTheFootPoint) {
  Image sheet = load(ReferenceArt::HERO_SHEET);
  ASSERT_EQ(sheet.width(), 384);
  const int fw = sheet.width() / 4, fh = sheet.height() / 5;
  for (int f = 0; f <= 16; ++f) {
    const int x0 = (f % 4) * fw, y0 = (f / 4) * fh;
    int lowest = -1;
    for (int y = y0; y < y0 + fh; ++y) {
      for (int x = x0; x < x0 + fw; ++x) {
        if (sheet.get_pixel_rgba32(x, y) & 0xff) lowest = y - y0;
      }
    }
    ASSERT_GE(lowest, 0) << "frame " << f << " is empty";
    // Frames on the floor (idle, walk, blow) reach down to the row just above the foot point;
    // the others may lift their feet but never reach below it.
    const bool grounded = f <= 11 || f == 14;
    if (grounded) {
      EXPECT_EQ(lowest, 103) << "frame " << f;
    }
    EXPECT_LE(lowest, 103) << "frame " << f;
    // Her middle is the foot point's column.
    EXPECT_GT(opaque_in(sheet, {x0 + 44.0f, y0 + 40.0f, 8, 60}), 200) << "frame " << f;
  }
}

TEST(StageContent, CandyStripsSpinThroughEightFilledCells) {
  for (std::string_view colour : {"pink", "mint", "lemon"}) {
    Image strip = load("assets/art/pickups/candy_" + std::string(colour) + "_8f.png");
    for (int n = 0; n < 8; ++n) {
      EXPECT_GT(opaque_in(strip, {72.0f * n, 0, 72, 64}), 600) << colour << " " << n;
    }
  }
}

}  // namespace
}  // namespace noralune
