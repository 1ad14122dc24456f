// The Dozodov Ozez art: its cached pictures and their fallbacks, the decor and enemy sprites,
// terrain, gum strips and canals, the stage 4-1 world layer with and without any picture, and
// the interaction icons.
#include "src/classic/city_art.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/art.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"
#include "tests/classic/city_stage_fixture.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::DrawCommand;
using eng::DrawKind;
using testing::StandingHeroine;
using testing::StillEnemy;

// Each test runs on its own stage and its own temporary folder, so a picture exists just when the
// test has written it. Tests write pictures with picture(), reach the art through art(), let
// drawn() record one drawing call, and then pick the recorded commands apart by kind, rectangle or
// colour. Write a picture before the first lookup of its name, because the art remembers a failed
// lookup.
class CityArtTest : public testing::CityStage {
 protected:
  // The folder-backed Os goes into the tree before any test body asks for the art, so lookups
  // resolve inside the temporary folder. The member dir is already built here, since members are
  // initialised before the constructor body runs.
  CityArtTest() {
    eng::OsConfig c = eng::testing::folder_os(dir.path());
    tree.set_service(std::make_shared<eng::Os>(c));
  }
  // A packaged picture of that size.
  void picture(const std::string& path, int w, int h) {
    // The art paths contain subfolders that a fresh temporary folder lacks, so they are made
    // first.
    std::filesystem::create_directories((dir / "content" / path).parent_path());
    // An ASSERT in a helper returns from the helper alone: if saving fails, the failure is
    // recorded but the calling test carries on without its picture. It also obliges this method to
    // return void.
    ASSERT_TRUE(eng::Image(w, h, Color(0.5f, 0.5f, 0.5f)).save_png(eng::Files(), (dir / "content" / path).string()));
  }
  CityArt& art() { return tree.service<CityArt>(); }
  // What one drawing call records.
  template <class Fn>
  eng::CommandList drawn(Fn&& fn) {
    // The canvas writes into the list, and the list is returned by value, so it can be examined
    // after the canvas has gone.
    eng::CommandList list;
    eng::Canvas canvas(list);
    fn(canvas);
    return list;
  }
  // Copies the matching commands in recorded order, so an index in a test is the drawing order
  // within that one kind. Points, texts and styles stay in the list itself, which must therefore
  // outlive any points_of, text_of or text_styles lookup on the copies.
  static std::vector<DrawCommand> of_kind(const eng::CommandList& l, DrawKind kind) {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : l.commands) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  // Proves that such a rectangle was drawn somewhere in the list, but says nothing of its order or
  // of what covers it.
  static bool has_rect(const eng::CommandList& l, Rect2 r, Color colour) {
    return std::any_of(l.commands.begin(), l.commands.end(), [&](const DrawCommand& c) {
      return c.kind == DrawKind::Rect && c.rect == r && c.color == colour;
    });
  }

  // The class body uses dir in its constructor and in picture(); being a member of the derived
  // class, it is destroyed before the stage of the base class.
  eng::testing::TempDir dir{"city-art"};
};

TEST_F(CityArtTest, PicturesAreCachedAndAMissingOneIsNotLookedForAgain) {
  // This first lookup comes before the file exists, and its failure is what gets cached. Writing
  // the file afterwards must change nothing, which shows that the disk is not asked twice.
  EXPECT_EQ(art().tex("gum_wall"), nullptr);
  picture("assets/art/ch4/gum_wall.png", 32, 64);
  EXPECT_EQ(art().tex("gum_wall"), nullptr);
  picture("assets/art/ch4/gum_ceiling.png", 64, 32);
  // A second name is needed for the successful case, as gum_wall stays null for the rest of this
  // test.
  std::shared_ptr<eng::Texture> ceiling = art().tex("gum_ceiling");
  ASSERT_NE(ceiling, nullptr);
  // Comparing the pointers, not the contents, shows that the second call returns the same texture
  // object and has not loaded another.
  EXPECT_EQ(art().tex("gum_ceiling"), ceiling);
}

TEST_F(CityArtTest, AnOutsidePictureReplacesThePackagedOne) {
  picture("assets/art/ch4/backdrop_city.png", 480, 270);
  std::filesystem::create_directories(dir / "exe/assets/art/ch4");
  // The two pictures differ in size, 480 by 270 against 960 by 540, so the region alone tells
  // which one was taken.
  ASSERT_TRUE(eng::Image(960, 540, Color(1, 0, 0)).save_png(eng::Files(), (dir / "exe/assets/art/ch4/backdrop_city.png").string()));
  TextureRegion backdrop = art().backdrop();
  ASSERT_TRUE(backdrop.valid());
  EXPECT_EQ(backdrop.region, (Rect2{0, 0, 960, 540}));
}

TEST_F(CityArtTest, WithoutItsBackdropTheCityTakesWorldThreesReferenceBackdrop) {
  picture("assets/reference/m8_sizes.png", 800, 900);
  TextureRegion backdrop = art().backdrop();
  ASSERT_TRUE(backdrop.valid());
  EXPECT_EQ(backdrop.region, (Rect2{500, 385, 240, 280}));
}

TEST_F(CityArtTest, DecorPropsStandOnTheirBottomCentreAndAMissingKindGivesNone) {
  EXPECT_EQ(art().prop("fountain"), nullptr);
  picture("assets/art/ch4/lamp_post.png", 40, 120);
  std::unique_ptr<eng::Sprite2D> prop = art().prop("lamp_post");
  ASSERT_NE(prop, nullptr);
  EXPECT_FALSE(prop->centered());
  // Half the width to the left and the full height up: a 40 by 120 picture gets (-20, -120), so
  // the sprite's position is the point where the prop touches the ground.
  EXPECT_EQ(prop->offset(), (Vec2{-20, -120}));
  EXPECT_EQ(prop->texture()->options().filter, eng::TextureFilter::Linear);
}

TEST_F(CityArtTest, EnemyStripsAreCutIntoSquareFramesAndAMissingStripShowsTheBubble) {
  struct Case {
    int width, height, frames;
  };
  // The frame count comes from width over height: 400/100 gives 4, 2.5 gives 3, and 0.6 still
  // gives one frame, never zero.
  for (Case c : {Case{400, 100, 4}, Case{250, 100, 3}, Case{60, 100, 1}}) {
    SCOPED_TRACE(c.width);
    // Each case needs its own name, because a reused one would return the texture cached for the
    // case before.
    const std::string kind = "strip_" + std::to_string(c.width);
    picture("assets/art/ch4/" + kind + ".png", c.width, c.height);
    std::unique_ptr<eng::Sprite2D> sprite = art().enemy_sprite(kind);
    EXPECT_EQ(sprite->hframes(), c.frames);
    EXPECT_FALSE(sprite->centered());
    // Half a frame, not half the strip: 400 wide in 4 frames gives -50, and 60 wide in a single
    // frame gives -30.
    EXPECT_FLOAT_EQ(sprite->offset().x, -static_cast<float>(c.width) / c.frames / 2);
    // For a strip 100 high the picture runs from -96 to 4 in its own pixels. Scaled by 0.25 and
    // moved down by 17, it spans -7 to 18 around the enemy's origin.
    EXPECT_FLOAT_EQ(sprite->offset().y, 4 - static_cast<float>(c.height));
    EXPECT_EQ(sprite->scale, (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(sprite->position, (Vec2{0, 17}));
  }
  // This picture lies outside the ch4 folder and belongs to the general Art service, which is why
  // the expected texture is fetched from there.
  picture("assets/art/bubble.png", 40, 40);
  std::unique_ptr<eng::Sprite2D> fallback = art().enemy_sprite("jelly_cube");
  EXPECT_EQ(fallback->texture(), tree.service<Art>().texture("bubble"));
  // The 17 pixel shift belongs to the strips; the fallback bubble stays centred on the enemy's own
  // position.
  EXPECT_EQ(fallback->position, Vec2{});
}

TEST_F(CityArtTest, TerrainComesInColumnsOfCapsAndBodyPiecesFromItsPicture) {
  // The picture is drawn at a quarter of its size, so every source measure below is four times the
  // drawn one: a column 32 wide takes all 128 pixels, and a cap 20 high takes 80.
  picture("assets/art/ch4/terrain_roof.png", 128, 256);
  struct Case {
    Rect2 rect;
    std::vector<std::pair<Rect2, Rect2>> pieces;  // drawn, source
  };
  // Pieces are listed column by column from the left, each column from its cap downwards, since
  // the loop below compares them by index. Pieces at the right and bottom edges are cut, not
  // squeezed: a column 6 wide reads 24 source pixels.
  const Case cases[] = {
      // 10 high: only a 10-high cap from the top of the picture; the last column narrower.
      {{0, 0, 70, 10}, {{{0, 0, 32, 10}, {0, 0, 128, 40}}, {{32, 0, 32, 10}, {0, 0, 128, 40}}, {{64, 0, 6, 10}, {0, 0, 24, 40}}}},
      // 70 high: a 20 cap, a 40 body piece and a last 10 one, from source y 80.
      {{100, 50, 20, 70}, {{{100, 50, 20, 20}, {0, 0, 80, 80}}, {{100, 70, 20, 40}, {0, 80, 80, 160}}, {{100, 110, 20, 10}, {0, 80, 80, 40}}}},
  };
  for (const Case& c : cases) {
    eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_terrain(canvas, c.rect, "roof"); });
    std::vector<DrawCommand> pieces = of_kind(l, DrawKind::TextureRect);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].rect, c.pieces[i].first) << i;
      EXPECT_EQ(pieces[i].src, c.pieces[i].second) << i;
    }
    std::vector<DrawCommand> edges = of_kind(l, DrawKind::Line);
    // Exactly two edge lines are expected per terrain block. The second one ends at the top right
    // corner of the rectangle.
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[1].a, (Vec2{c.rect.end().x, c.rect.position.y}));
    EXPECT_EQ(edges[1].width, 2);
    EXPECT_EQ(edges[1].color, Color::hex("301628"));
  }
}

TEST_F(CityArtTest, WithoutPicturesTerrainTakesItsMaterialColoursAndStreetForAnUnknownOne) {
  struct Case {
    const char* material;
    const char* top;
    const char* body;
  };
  // The last material, marble, is the unknown one and expects the same pair of colours as street.
  for (Case c : {Case{"street", "c86a9a", "8d4673"}, Case{"roof", "5fc9b0", "3b8c84"}, Case{"tower", "e9a75e", "a8643f"},
                 Case{"bridge", "8a6aa8", "5b4579"}, Case{"marble", "c86a9a", "8d4673"}}) {
    SCOPED_TRACE(c.material);
    eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_terrain(canvas, {10, 20, 50, 40}, c.material); });
    // The body colour fills the whole rectangle and the top colour lies over it as a band 8 high,
    // so both rectangles start at the same corner.
    EXPECT_TRUE(has_rect(l, {10, 20, 50, 40}, Color::hex(c.body)));
    EXPECT_TRUE(has_rect(l, {10, 20, 50, 8}, Color::hex(c.top)));
  }
  // Ground lower than the 8 high band: the band is cut to the 5 that are there and does not stick
  // out below the solid.
  eng::CommandList thin = drawn([&](eng::Canvas& canvas) { art().draw_terrain(canvas, {0, 0, 50, 5}, "street"); });
  EXPECT_TRUE(has_rect(thin, {0, 0, 50, 5}, Color::hex("c86a9a")));
}

TEST_F(CityArtTest, GumStripsAreWallsWhenTallAndCeilingsOtherwiseWithGlowingDots) {
  // Only the ceiling has a picture, so one test covers both the flat colour of a wall and the
  // textured pieces of a ceiling.
  picture("assets/art/ch4/gum_ceiling.png", 512, 32);
  const double clock = 0.5;
  eng::CommandList wall = drawn([&](eng::Canvas& canvas) { art().draw_strip(canvas, {100, 0, 8, 100}, clock); });
  EXPECT_TRUE(has_rect(wall, {100, 0, 8, 100}, Color::hex("8ff0cf")));  // no wall picture
  std::vector<DrawCommand> dots = of_kind(wall, DrawKind::Circle);
  // The dots are 14 apart and start 6 from the end: 6 + 6 * 14 = 90 is the last, as 104 would lie
  // past the strip's 100.
  ASSERT_EQ(dots.size(), 7u);  // at 6, 20, ... 90
  EXPECT_EQ(dots[0].a, (Vec2{104, 6}));
  EXPECT_EQ(dots[6].a, (Vec2{104, 90}));
  EXPECT_FLOAT_EQ(dots[0].radius, 1.6f);
  // The glow pulses with the clock: at 0.5 the sine takes 1.5, which gives an alpha of about 0.80.
  EXPECT_NEAR(dots[0].color.a, 0.55 + 0.25 * std::sin(1.5), 1e-6);

  eng::CommandList ceiling = drawn([&](eng::Canvas& canvas) { art().draw_strip(canvas, {0, 50, 100, 8}, clock); });
  std::vector<DrawCommand> pieces = of_kind(ceiling, DrawKind::TextureRect);
  // A ceiling is tiled in pieces 64 wide: 100 splits into 64 and 36, whose sources are four times
  // as wide, 256 and 144.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].src, (Rect2{0, 0, 256, 32}));
  EXPECT_EQ(pieces[1].rect, (Rect2{64, 50, 36, 8}));
  EXPECT_EQ(pieces[1].src, (Rect2{0, 0, 144, 32}));
  // On a ceiling the dots run along x instead of y, halfway through the thickness: 50 + 8 / 2 =
  // 54.
  EXPECT_EQ(of_kind(ceiling, DrawKind::Circle)[0].a, (Vec2{6, 54}));
}

TEST_F(CityArtTest, ACanalIsAWavyPolygonWithRipplesAndSparkles) {
  const double clock = 1.0;
  eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_canal(canvas, {0, 100, 24, 50}, clock); });
  std::vector<DrawCommand> water = of_kind(l, DrawKind::Polygon);
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0].color, Color::hex("4d5fb8"));
  std::span<const Vec2> outline = l.points_of(water[0]);
  // The surface is sampled every 4 units, at 0, 4 and so on up to 20, and the right end at 24 is
  // added separately. Index 7 is then the bottom right corner and index 8 the bottom left.
  ASSERT_EQ(outline.size(), 9u);  // six samples, the right end, the two bottom corners
  // The second sample lies at x 4, so its wave is 2 sin(0.48 + 2.2), about 0.89 below the resting
  // surface at 100.
  EXPECT_NEAR(outline[1].y, 100 + 2 * std::sin(0.12 * 4 + 2.2), 1e-4);
  EXPECT_EQ(outline[7], (Vec2{24, 150}));
  std::vector<DrawCommand> ripples = of_kind(l, DrawKind::Line);
  ASSERT_EQ(ripples.size(), 2u);
  // Each ripple drifts inside its own 12 wide cell and wraps around: 26 mod 12 is 2, so the second
  // one runs from 14 to 20.
  EXPECT_NEAR(ripples[1].a.x, 12 + std::fmod(14 + 12, 12.0), 1e-4);
  EXPECT_NEAR(ripples[1].b.x - ripples[1].a.x, 6, 1e-4);
  EXPECT_EQ(ripples[1].color, Color::hex("b9d2ff"));
}

TEST_F(CityArtTest, WithNoArtAtAllTheCityStillDrawsInPlainColoursAndTheArtLibrarysPictures) {
  // Both pictures belong to the general art library, not to the ch4 folder, so the city's own
  // lookups still find nothing.
  picture("assets/art/gate.png", 40, 40);
  picture("assets/art/checkpoint.png", 40, 40);
  LevelData& d = host->data;
  d.solids = {{0, 224, 300, 90}, {400, 160, 60, 30}, {5000, 224, 100, 90}};
  d.materials = {"roof"};  // shorter than the solids: the others are street
  d.rails = {{0, 200, 100, 8}};
  d.canals = {{300, 240, 100, 20}};
  GumTrack track;
  track.strip = {200, 100, 8, 80};
  d.tracks = {track};
  d.lifts = {LiftSpec{{150, 224}, 2, {}, true, 100, {}}};
  d.gate = {420, 224};
  d.checkpoints = {{60, 224}};
  // The host owns the camera as its child; host->camera merely points at it. The view centred on
  // (240, 135) decides which solids are drawn.
  auto* camera = host->create_child<eng::Camera2D>();
  camera->position = {240, 135};
  host->camera = camera;

  eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_world(*host, canvas); });
  // Deep ground and canals reach 220 below a view of the design height.
  EXPECT_TRUE(has_rect(l, {0, 224, 300, 90 + 220}, Color::hex("3b8c84")));
  // This platform ends at y 190 and keeps its height of 30, unlike the ground above, which ends at
  // 314 and is extended. It is the second solid, past the end of the materials list.
  EXPECT_TRUE(has_rect(l, {400, 160, 60, 30}, Color::hex("8d4673")));
  EXPECT_FALSE(has_rect(l, {5000, 224, 100, 90 + 220}, Color::hex("8d4673")));  // far outside the view
  EXPECT_TRUE(has_rect(l, {200, 100, 8, 80}, Color::hex("8ff0cf")));
  EXPECT_TRUE(has_rect(l, {130, 220, 40, 6}, Color::hex("8ff0cf")));  // the lift's socket bar
  std::vector<DrawCommand> water = of_kind(l, DrawKind::Polygon);
  ASSERT_EQ(water.size(), 1u);
  // The last outline point is the bottom left corner, so its y shows how far down the water was
  // extended.
  EXPECT_EQ(l.points_of(water[0]).back(), (Vec2{300, 240 + 20 + 220}));

  std::vector<DrawCommand> pictures = of_kind(l, DrawKind::TextureRect);
  ASSERT_EQ(pictures.size(), 2u);  // no rails without their picture
  // The gate is centred on its x and reaches 3 below the ground line: 224 - 69 + 72 = 227. The
  // checkpoint below does the same with 4.
  EXPECT_EQ(pictures[0].rect, (Rect2{420 - 28, 224 - 69, 56, 72}));
  EXPECT_EQ(pictures[0].texture, tree.service<Art>().texture("gate").get());
  EXPECT_EQ(pictures[1].rect, (Rect2{60 - 16, 224 - 44, 32, 48}));
  EXPECT_EQ(pictures[1].texture, tree.service<Art>().texture("checkpoint").get());
}

TEST_F(CityArtTest, TheWorldLayerDrawsTheCityPicturesWhereTheyExist) {
  for (const char* name : {"canal_rail", "lift_socket", "gate_arch", "checkpoint_lamp"}) {
    picture(std::string("assets/art/ch4/") + name + ".png", 64, 64);
  }
  LevelData& d = host->data;
  d.rails = {{0, 200, 200, 8}};
  d.lifts = {LiftSpec{{150, 224}, 2, {}, true, 100, {}}};
  d.gate = {420, 224};
  d.checkpoints = {{60, 224}};
  eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_world(*host, canvas); });
  std::vector<DrawCommand> pictures = of_kind(l, DrawKind::TextureRect);
  // The order is rail, lift, gate, checkpoint. The rail counts twice, because 200 is tiled as 128
  // and 72.
  ASSERT_EQ(pictures.size(), 5u);
  EXPECT_EQ(pictures[0].rect, (Rect2{0, 200, 128, 8}));
  // The source is four times the drawn size even though the test picture is just 64 by 64: it is
  // worked out from the rail, not from the picture.
  EXPECT_EQ(pictures[0].src, (Rect2{0, 0, 512, 32}));
  EXPECT_EQ(pictures[1].rect, (Rect2{128, 200, 72, 8}));
  EXPECT_EQ(pictures[2].rect, (Rect2{130, 215, 40, 12}));
  EXPECT_EQ(pictures[2].texture, art().tex("lift_socket").get());
  EXPECT_EQ(pictures[3].texture, art().tex("gate_arch").get());
  EXPECT_EQ(pictures[4].texture, art().tex("checkpoint_lamp").get());
}

TEST_F(CityArtTest, TheWorldLayerShowsTheTrailSaltTheCaptureMarkerLampIconsAndParticles) {
  StandingHeroine* h = heroine({100, 224});
  host->world_clock = 10;
  // The second value is the world time at which a dot was laid, so with the clock at 10 the ages
  // are 1, 6.25 and 9.
  h->trail = {{{100, 200}, 9.0}, {{104, 200}, 10 - 6.25}, {{108, 200}, 1.0}};
  // Laid at 9.5 and 8.0, the patches are 0.5 and 2 seconds old, one on each side of the 0.8 s at
  // which the crust shows.
  host->salt_patches = {{{300, 224}, 9.5, 48}, {{400, 224}, 8.0, 48}};
  host->particles = {{{50, 50}, {}, 0.275}};
  host->data.checkpoints = {{150, 224}};
  StillEnemy* target = enemy("jelly_cube", {160, 207});
  host->target = target;

  eng::CommandList l = drawn([&](eng::Canvas& canvas) { art().draw_world(*host, canvas); });
  std::vector<DrawCommand> circles = of_kind(l, DrawKind::Circle);
  // Trail dots: fresh, half dry, and one older than the trail's life (not drawn).
  ASSERT_GE(circles.size(), 2u);
  EXPECT_FLOAT_EQ(circles[0].radius, 2.6f);
  EXPECT_EQ(circles[0].color, (Color{1, 0.45f, 0.76f, 1}));
  EXPECT_FLOAT_EQ(circles[1].radius, 2.1f);
  // Half dry means half of the 0.85 fade is done, leaving an alpha of 0.575. The radius has shrunk
  // from 2.6 to 2.1 by the same point.
  EXPECT_NEAR(circles[1].color.a, 1 - 0.85 * 0.5, 1e-5);

  int grains = 0, crust = 0;
  for (const DrawCommand& c : l.commands) {
    // Grains are recognised by their 2 by 3 size alone, so another rectangle of that size in the
    // world layer would upset the count of 19 per patch.
    grains += c.kind == DrawKind::Rect && c.rect.size == Vec2{2, 3};
    crust += c.kind == DrawKind::Line && c.color == Color::hex("65506d");
  }
  EXPECT_EQ(grains, 2 * 19);
  EXPECT_EQ(crust, 7);  // only the patch older than 0.8 s has its crust
  // The leftmost grain of the younger patch: x is 300 - 48 = 252, and at age 0.5 it has fallen to
  // 224 + 6 + 7 = 237.
  EXPECT_TRUE(has_rect(l, {300 - 48, 224 + 6 + 14 * 0.5f, 2, 3}, Color::hex("fff2dc")));

  const auto marker = std::find_if(l.commands.begin(), l.commands.end(), [](const DrawCommand& c) {
    return c.kind == DrawKind::Arc && c.radius == 6 && c.color == Color::hex("ff9ad2");
  });
  ASSERT_NE(marker, l.commands.end());
  EXPECT_NEAR(marker->a.x, 160, 1e-4);
  // The marker floats 30 above the enemy and bobs by up to 2; at clock 10 the sine takes 60
  // radians, which puts it near y 176.4.
  EXPECT_NEAR(marker->a.y, 207 - 30 + 2 * std::sin(60.0), 1e-4);

  // The lamp's breath icon, 50 from the heroine: fully shown.
  const auto breath = std::find_if(circles.begin(), circles.end(), [](const DrawCommand& c) { return c.radius == 6; });
  ASSERT_NE(breath, circles.end());
  EXPECT_NEAR(breath->color.a, 0.85, 1e-5);
  EXPECT_TRUE(has_rect(l, {50, 50, 3, 3}, Color(1, 0.9f, 0.6f, 0.5f)));

  // The target stays set, so the missing marker can come only from the track.
  h->track = GumTrack{};  // gripping a track: no capture marker
  eng::CommandList gripping = drawn([&](eng::Canvas& canvas) { art().draw_world(*host, canvas); });
  EXPECT_TRUE(std::none_of(gripping.commands.begin(), gripping.commands.end(), [](const DrawCommand& c) {
    return c.kind == DrawKind::Arc && c.color == Color::hex("ff9ad2");
  }));
}

TEST_F(CityArtTest, IconsFadeWithProximityAndDrawNothingAtZero) {
  const Color dark{0.19f, 0.09f, 0.16f};
  for (const char* kind : {"press", "shop", "breath"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(drawn([&](eng::Canvas& c) { art().draw_interaction_icon(c, {100, 100}, kind, 0, 0); }).empty());
    eng::CommandList half = drawn([&](eng::Canvas& c) { art().draw_interaction_icon(c, {100, 100}, kind, 0.5f, 0); });
    ASSERT_FALSE(half.empty());
    for (const DrawCommand& c : half.commands) {
      // Proximity multiplies each colour's own alpha: opaque parts end at 0.5, and parts with 0.85
      // at 0.425.
      EXPECT_TRUE(std::abs(c.color.a - 0.5f) < 1e-6 || std::abs(c.color.a - 0.425f) < 1e-6) << c.color.a;
    }
  }
  eng::CommandList press = drawn([&](eng::Canvas& c) { art().draw_interaction_icon(c, {100, 100}, "press", 1, 0); });
  std::vector<DrawCommand> discs = of_kind(press, DrawKind::Circle);
  // The dark disc is recorded first, so the coloured face lies over it and leaves a rim.
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(discs[0].radius, 7);
  EXPECT_EQ(discs[0].color, dark);
  EXPECT_EQ(discs[1].color, (Color{0.55f, 0.8f, 1}));

  // The shop box bobs with the clock: 2 sin(4 clock).
  const double clock = 0.3;
  const float bob = static_cast<float>(2 * std::sin(4 * clock));
  eng::CommandList shop = drawn([&](eng::Canvas& c) { art().draw_interaction_icon(c, {100, 100}, "shop", 1, clock); });
  EXPECT_TRUE(has_rect(shop, {78, 91 + bob, 44, 17}, Color(1, 0.75f, 0.86f)));
  EXPECT_TRUE(has_rect(shop, {78, 91 + bob, 44, 3}, Color(1, 0.92f, 0.96f)));
  // The outline is the box grown by 1 on every side: 44 by 17 becomes 46 by 19. All parts must
  // take the same bob or they would drift apart.
  EXPECT_TRUE(has_rect(shop, {77, 90 + bob, 46, 19}, dark));
  std::vector<DrawCommand> pointer = of_kind(shop, DrawKind::Polygon);
  ASSERT_EQ(pointer.size(), 1u);
  // The third point is the tip, 5 below the lower edge of the box at 108 plus the bob.
  EXPECT_EQ(shop.points_of(pointer[0])[2], (Vec2{100, 113 + bob}));
}

TEST_F(CityArtTest, IconLabelsAreWrittenInTheUiFont) {
  // The prefs are not handed to the art, yet the recorded texts carry their font. Keep this object
  // alive until the last drawing call of the test.
  Prefs prefs;
  prefs.font = std::make_shared<eng::Font>();
  eng::CommandList shop = drawn([&](eng::Canvas& c) { art().draw_interaction_icon(c, {100, 100}, "shop", 1, 0); });
  std::vector<DrawCommand> texts = of_kind(shop, DrawKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(shop.text_of(texts[0]), "SHOP");
  EXPECT_EQ(texts[0].a, (Vec2{81, 104}));
  EXPECT_EQ(shop.text_styles[texts[0].style].size, 10);
  EXPECT_EQ(shop.text_of(texts[1]), "X");
  // The letter is placed from its button, whose centre is 7 inside the box's right edge at 122 and
  // at mid-height, 99.5. The clock is 0, so there is no bob to add.
  EXPECT_EQ(texts[1].a, (Vec2{122 - 7 - 3, 99.5f + 3.5f}));
  EXPECT_EQ(shop.text_styles[texts[1].style].size, 9);
  EXPECT_EQ(texts[0].font, prefs.font.get());

  eng::CommandList hold = drawn([&](eng::Canvas& c) { art().draw_hold_icon(c, {100, 100}, 1, 0); });
  EXPECT_EQ(hold.text_of(of_kind(hold, DrawKind::Text)[0]), "HOLD");
}

TEST_F(CityArtTest, TheHoldIconFillsItsBarWithProgress) {
  eng::CommandList hold = drawn([&](eng::Canvas& c) { art().draw_hold_icon(c, {100, 100}, 0.25f, 0); });
  EXPECT_TRUE(has_rect(hold, {74, 91, 52, 17}, Color(1, 0.95f, 0.7f)));
  // The filled part is the progress times the full width: 0.25 * 52 = 13, starting at the same
  // left edge.
  EXPECT_TRUE(has_rect(hold, {74, 91, 13, 17}, Color(1, 0.86f, 0.35f)));
  const auto button = of_kind(hold, DrawKind::Circle);
  ASSERT_EQ(button.size(), 2u);
  EXPECT_EQ(button[0].a, (Vec2{126 - 7, 99.5f}));
}

TEST_F(CityArtTest, AShopsIconPointIsAShopPointAndAnyOtherAPressPoint) {
  // The first shop has an icon point of its own, the second has none and falls back to 82 above
  // its position.
  host->data.shops = {std::make_shared<ShopRecord>(ShopRecord{{300, 224}, "stall", "candy", Vec2{310, 120}}),
                      std::make_shared<ShopRecord>(ShopRecord{{500, 224}, "stall", "clock", {}})};
  EXPECT_EQ(CityArt::point_kind(*host, {310, 120}), "shop");
  EXPECT_EQ(CityArt::point_kind(*host, {500, 224 - 82}), "shop");
  // The spot 82 above the first shop does not count, because its own icon point replaces the
  // default one.
  EXPECT_EQ(CityArt::point_kind(*host, {300, 224 - 82}), "press");
}

}  // namespace
}  // namespace noralune
