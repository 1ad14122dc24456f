// The packaged stage art seen in place: small scenes built from the art libraries' own cut-outs,
// regions and sprites (the backdrops, terrain, decor, enemies, candies and the heroine of worlds
// 2 and 3, and the Dozodov Ozez props, enemies and fixtures), painted through the GL painter and
// saved under user://captures/ for a look. Each capture must show its pictures, not the clear
// colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/classic/art.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_level.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/reference_art.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using eng::Rect2;
using eng::Vec2;

// A canvas item that draws with a callback.
class Painted : public eng::Node2D {
 public:
  // The callback is only stored here and runs whenever the canvas draws the node. Whatever it
  // captures by reference must still be alive then; in these tests save() does the drawing before
  // the test's locals go away.
  explicit Painted(std::function<void(eng::Canvas&)> paint) : Node2D("Painted"), paint_(std::move(paint)) {}
  void draw(eng::Canvas& canvas) override { paint_(canvas); }

 private:
  std::function<void(eng::Canvas&)> paint_;
};

// Gives each test its own GL context and scene tree. A test places its nodes with the helpers and
// calls save() last, because that call draws the frame and judges it.
class StageArtCapture : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so a machine without GL reports a
    // skip and not a failure.
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    eng::OsConfig c;
    c.features = {"pc", "no_override"};
    const char* root = std::getenv("NORALUNE_CONTENT");
    // Without the environment variable, the content folder is looked for under the working
    // directory.
    c.content_root = root ? root : "content";
    const char* data = std::getenv("XDG_DATA_HOME");
    c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
    // Installed before any helper asks the tree for its art or path services.
    tree().set_service(std::make_shared<eng::Os>(c));
    // save() recognises bare pixels by this exact colour. With any other clear colour, it would
    // count none and the coverage check would mean nothing.
    ctx.renderer().clear_color = CLEAR;
  }
  eng::SceneTree& tree() { return *ctx.tree; }
  eng::Node& root() { return *tree().root(); }
  ReferenceArt& ref() { return tree().service<ReferenceArt>(); }
  ContentPaths& paths() { return tree().service<ContentPaths>(); }

  // Saves the view and checks that most of it is covered by art.
  void save(const std::string& name) {
    // Nodes added by the test reach the picture only when the tree is stepped, so this must come
    // before the capture.
    tree().step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int clear = 0, total = 0;
    // Every fourth pixel both ways is enough for a share: a 960x540 capture gives 240 x 135 =
    // 32400 samples, of which fewer than 3240 may be bare.
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x = 0; x < shot->width(); x += 4) {
        ++total;
        if (shot->get_pixel_rgba32(x, y) == CLEAR_RGBA) ++clear;
      }
    }
    // A failure here does not stop the function, so the picture is still saved and can be looked
    // at.
    EXPECT_LT(clear, total / 10) << name << ": the art leaves the view bare";
    eng::Status saved = ctx.renderer().save_png("user://captures/" + name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }

  // A backdrop region stretched over the 480 x 270 view, as the host's backdrop tiles are.
  void backdrop(const TextureRegion& r) {
    auto* s = root().create_child<eng::Sprite2D>("Backdrop");
    s->set_texture(r.texture);
    s->set_region_enabled(true);
    s->set_region_rect(r.region);
    s->set_centered(false);
    // Each axis has its own factor, so the region fills the view whatever its proportions.
    s->scale = {480.0f / r.region.size.x, 270.0f / r.region.size.y};
    s->z_index = -20;
  }

  // The node is owned by the tree and the returned pointer is only borrowed. Position, scale and
  // depth are set while it is still a child of the root, before a caller moves it to another
  // parent.
  eng::Node2D* piece(const std::string& key, Vec2 at, float scale = 1.0f, int z = 5) {
    auto* node = root().add_child(ref().piece(key));
    node->position = at;
    node->scale = {scale, scale};
    node->z_index = z;
    return node;
  }

  // The heroine's sprite holder at her feet, showing one sheet frame.
  eng::Node2D* heroine(Vec2 feet, int frame, int facing = 1) {
    auto* holder = root().create_child<eng::Node2D>("Heroine");
    holder->position = feet;
    // A facing of -1 mirrors the holder, and with it whatever hangs from it, around the feet.
    holder->scale = {static_cast<float>(facing), 1};
    holder->z_index = 5;
    auto* actor = holder->add_child(ref().hero_sprite());
    actor->set_frame(frame);
    return holder;
  }

  // An enemy of worlds 2 and 3 at its foot point: its cut-out, or its picture at 0.82, raised 14.
  void enemy(const std::string& kind, Vec2 foot) {
    const bool cut = kind == "bee" || kind == "caramel" || kind == "gumdrop" || kind == "mushroom" ||
                     kind == "snail" || kind == "wasp";
    if (cut) {
      // The wasp has no cut-out of its own here: it is the bee's, tinted by the line below.
      auto* node = piece(kind == "wasp" ? "bee" : kind, foot);
      if (kind == "wasp") node->modulate = eng::Color::hex("ffe6a8");
      return;
    }
    auto* s = root().create_child<eng::Sprite2D>("Enemy");
    s->set_texture(paths().load_texture("assets/art/vector/" + kind + ".svg"));
    // A foot at {280, 159} puts the picture at {280, 145}. Only this branch raises the point;
    // cut-outs are placed on it directly.
    s->position = foot + Vec2{0, -14};
    s->scale = {0.82f, 0.82f};
    s->z_index = 5;
  }

  // A city picture at a quarter of its size standing on its bottom centre.
  // `inset`: image pixels from the frame's bottom to the point it stands on (4 for the enemies).
  void city_sprite(const std::string& name, Vec2 base, eng::Node& parent, int frames = 1, float inset = 0) {
    auto* s = parent.create_child<eng::Sprite2D>("City");
    auto tex = paths().load_texture(std::string(CityArt::FOLDER) + name + ".png");
    s->set_texture(tex);
    s->set_hframes(frames);
    s->set_centered(false);
    // The offset is in picture pixels, before the quarter scale. A strip of four 256-pixel frames
    // with inset 4 gets {-128, -252}, so the frame is centred on the base and its bottom edge
    // falls one unit below it. Without a texture there is no size to work from, and the offset is
    // left alone.
    if (tex) s->set_offset({-tex->width() / (2.0f * frames), inset - static_cast<float>(tex->height())});
    s->position = base;
    s->scale = {0.25f, 0.25f};
  }

  static constexpr eng::Color CLEAR{0.0f, 0.0f, 0.0f, 1.0f};
  // The same opaque black as CLEAR, packed with alpha in the lowest byte. The two must change
  // together.
  static constexpr uint32_t CLEAR_RGBA = 0x000000ff;
  // Twice the 480 x 270 units in which the scenes are laid out.
  eng::testing::GlTestContext ctx{960, 540};
};

TEST_F(StageArtCapture, WorldTwo) {
  backdrop(ref().backdrop(1));
  Art& art = tree().service<Art>();
  CandyArt& candy = tree().service<CandyArt>();
  // The ground leaves a gap from x 360 to 400, which the two 20-wide spikes below fill, reaching
  // down to the view's edge at 270.
  const std::vector<Rect2> solids{{0, 224, 250, 46}, {250, 176, 110, 94}, {400, 224, 80, 46}};
  for (auto [x, s] : {std::pair{62.0f, 0.9f}, std::pair{440.0f, 0.7f}}) {
    auto* honey = root().create_child<eng::Sprite2D>("HoneyTree");
    honey->set_texture(paths().load_texture("assets/art/honey_tree.svg"));
    honey->set_centered(false);
    // Puts the picture's point (35, 190) on the node's position, so both trees stand at y 226
    // whatever their scale.
    honey->set_offset({-35, -190});
    honey->position = {x, 226};
    honey->scale = {s, s};
    honey->z_index = -5;
  }
  // The solids are copied into the callback; the art services are captured by reference.
  root().add_child(std::make_unique<Painted>([&, solids](eng::Canvas& c) {
    for (const Rect2& r : solids) ref().draw_terrain(c, r, 1);
    c.draw_texture(art.texture("fence"), Vec2{18, 224 - 34});
    c.draw_texture(art.texture("bush"), Vec2{250 - 55, 224 - 35});
    for (int i = 0; i < 2; ++i) c.draw_texture_rect(art.texture("spike"), {360.0f + 20 * i, 248, 20, 22});
    // Written as anchor minus offset: the gate is centred on x 452, and its bottom lies at 224 -
    // 69 + 72 = 227, three units into the ground.
    c.draw_texture_rect(art.texture("gate"), {452 - 28, 224 - 69, 56, 72});
    c.draw_texture_rect(art.texture("checkpoint"), {330 - 16, 176 - 44, 32, 48});
    const char* colours[] = {"pink", "mint", "lemon"};
    for (int i = 0; i < 6; ++i) candy.draw(c, {150.0f + 20 * i, 150}, 0.1 * i, colours[i % 3]);
  }))->z_index = 0;
  // Depth 3 puts the oven in front of the terrain at 0 and behind the figures at 5.
  piece("oven", {214, 224}, 1.0f, 3);
  enemy("bee", {300, 140});
  // Enemies on the ground have their foot point 17 above its surface: 224 - 17 = 207 here, and 176
  // - 17 = 159 for the cookie on the ledge.
  enemy("caramel", {170, 207});
  enemy("wasp", {380, 110});
  enemy("cookie", {280, 159});
  enemy("honeyblob", {440, 207});
  enemy("waffle", {20, 207});
  heroine({100, 224}, 0);
  auto* blowing = heroine({130, 224}, 14);
  auto* bubble = piece("gum_ball", {18, -28}, 0.55f);
  bubble->reparent(blowing);
  auto* flying = heroine({340, 150}, 12, -1);
  auto* wings = piece("wings", {-6, -24});
  wings->reparent(flying);
  // piece() gave the wings the same depth as the heroine, so it is lowered to draw them behind
  // her.
  wings->z_index = -1;
  save("stage_art_world2");
}

TEST_F(StageArtCapture, WorldThree) {
  backdrop(ref().backdrop(2));
  CandyArt& candy = tree().service<CandyArt>();
  Art& art = tree().service<Art>();
  const std::vector<Rect2> solids{{0, 224, 200, 46}, {240, 190, 140, 80}, {410, 224, 70, 46}};
  // Depth -5 keeps the palace and the island between the backdrop and the terrain.
  piece("cloud_palace", {90, 224}, 0.9f, -5);
  piece("island_cloud", {300, 190}, 0.8f, -5);
  root().add_child(std::make_unique<Painted>([&, solids](eng::Canvas& c) {
    for (const Rect2& r : solids) ref().draw_terrain(c, r, 2);
    c.draw_texture(art.texture("bush"), Vec2{200 - 55, 224 - 35});
    for (int i = 0; i < 8; ++i) candy.draw(c, {30.0f + 22 * i, 130}, 0.13 * i, i % 2 ? "mint" : "lemon");
  }));
  // Kinds and spots are matched by index, so the two arrays and the loop's 6 must stay in step.
  // None of these kinds has a cut-out, so they all take the vector picture path.
  const char* kinds[] = {"cloudpuff", "macaron", "whisk", "croissant", "stormbat", "meringue"};
  const Vec2 spots[] = {{40, 150}, {160, 207}, {270, 173}, {350, 173}, {430, 120}, {450, 207}};
  for (int i = 0; i < 6; ++i) enemy(kinds[i], spots[i]);
  // These three take the cut-out path of enemy().
  enemy("gumdrop", {200, 70});
  enemy("mushroom", {250, 70});
  enemy("snail", {310, 70});
  auto* rider = heroine({110, 150}, 16);
  auto* ball = piece("gum_ball", {0, 40}, 1.0f);
  ball->reparent(rider);
  save("stage_art_world3");
}

TEST_F(StageArtCapture, HeroineFramesCandiesAndStrips) {
  // This scene has no backdrop picture, so a plain fill covers the view and keeps the gaps between
  // sprites from counting as bare.
  root().create_child<Painted>([](eng::Canvas& c) { c.draw_rect({0, 0, 480, 270}, eng::Color::hex("cdb8ef")); })
      ->z_index = -30;
  for (int f = 0; f < 17; ++f) {
    // Nine frames fill the first row and the other eight the second: frame 10 lands at x 28 + 52 =
    // 80, y 150.
    auto* h = heroine({28.0f + (f % 9) * 52, f < 9 ? 80.0f : 150.0f}, f);
    h->scale = {2, 2};  // the frames at their sheet size
  }
  CandyArt& candy = tree().service<CandyArt>();
  Art& art = tree().service<Art>();
  root().create_child<Painted>([&](eng::Canvas& c) {
    const char* colours[] = {"pink", "mint", "lemon"};
    for (int k = 0; k < 3; ++k) {
      for (int n = 0; n < 8; ++n) {
        TextureRegion cell = candy.frame(n, colours[k]);
        // The eighth cell ends at 10 + 266 + 36 = 312, just left of the enemy grid that starts at
        // 322.
        c.draw_texture_region(cell.texture, {10.0f + 38 * n, 172.0f + 30 * k, 36, 32}, cell.region);
      }
    }
    // The counter runs on through both worlds, so their enemies share one grid four cells wide:
    // number 5 goes to x 362, y 200.
    int i = 0;
    for (int world : {1, 2}) {
      for (std::string_view kind : Levels::ENEMIES[world]) {
        TextureRegion f = art.frame(kind, 0);
        c.draw_texture_region(f.texture, {322.0f + (i % 4) * 40, 166.0f + (i / 4) * 34, 32, 32}, f.region);
        ++i;
      }
    }
    c.draw_texture(art.texture("bubble"), Vec2{432, 4});
  });
  save("stage_art_heroine");
}

// Lays 32-wide tiles from left to right, a 20-high surface strip over a 40-high body, 60 units
// deep in all. The edge lines come last so that the tiles do not cover them.
void terrain_row(eng::Canvas& c, ContentPaths& paths, float left, float width, float top, const char* material) {
  auto tex = paths.load_texture(std::string(CityArt::FOLDER) + "terrain_" + material + ".png");
  for (float x = left; x < left + width; x += 32) {
    // The last tile is cut and not squeezed: a width of 240 takes seven whole tiles and one of 16,
    // which reads 4 * 16 = 64 picture pixels.
    const float w = std::min(32.0f, left + width - x);
    c.draw_texture_region(tex, {x, top, w, 20}, {0, 0, 4 * w, 80});
    c.draw_texture_region(tex, {x, top + 20, w, 40}, {0, 80, 4 * w, 160});
  }
  c.draw_line({left, top}, {left, top + 60}, eng::Color::hex("301628"), 2);
  c.draw_line({left + width, top}, {left + width, top + 60}, eng::Color::hex("301628"), 2);
}

void city_backdrop(eng::Node& root, ContentPaths& paths) {
  auto* back = root.create_child<eng::Sprite2D>("Backdrop");
  back->set_texture(paths.load_texture("assets/art/ch4/backdrop_city.png"));
  back->set_centered(false);
  back->scale = {0.25f, 0.25f};
  back->z_index = -20;
}

TEST_F(StageArtCapture, CityProps) {
  city_backdrop(root(), paths());
  // Everything at half its stage size, so that every prop fits in the view.
  auto* street = root().create_child<eng::Node2D>("Street");
  // Halving the parent gives its children a space of 960 x 540, so the positions below go well
  // past 480 and 270.
  street->scale = {0.5f, 0.5f};
  street->add_child(std::make_unique<Painted>([&](eng::Canvas& c) {
    const char* materials[] = {"street", "roof", "tower", "bridge"};
    for (int m = 0; m < 4; ++m) {
      terrain_row(c, paths(), m * 240.0f, 240, 224, materials[m]);
      // The lower street takes the materials in reverse, so each column shows two different ones.
      terrain_row(c, paths(), m * 240.0f, 240, 476, materials[3 - m]);
    }
  }));
  std::vector<std::string> props(CityLevel::NEW_POIS.begin(), CityLevel::NEW_POIS.end());
  props.emplace_back("clock_tower");
  float x = 6;
  int row = 0;
  for (const std::string& kind : props) {
    auto tex = paths().load_texture(std::string(CityArt::FOLDER) + kind + ".png");
    // The quarter matches the scale in city_sprite(): a picture 256 pixels wide takes 64 units. A
    // picture that did not load still reserves 40.
    const float w = tex ? tex->width() / 4.0f : 40;
    // A prop that would pass x 956 starts the second row, on the lower street.
    if (x + w > 956) {
      x = 6;
      ++row;
    }
    // x is the prop's left edge, while city_sprite() wants its bottom centre. The base lies 2
    // units below the street's surface at 224 or 476.
    city_sprite(kind, {x + w / 2, row == 0 ? 226.0f : 478.0f}, *street);
    x += w + 4;
  }
  save("stage_art_city_props");
}

TEST_F(StageArtCapture, CityEnemiesAndFixtures) {
  city_backdrop(root(), paths());
  CandyArt& candy = tree().service<CandyArt>();
  root().create_child<Painted>([&](eng::Canvas& c) {
    const char* materials[] = {"street", "roof", "tower", "bridge"};
    for (int m = 0; m < 4; ++m) terrain_row(c, paths(), m * 120.0f, 120, 224, materials[m]);
    terrain_row(c, paths(), 250, 230, 100, "bridge");
    auto pic = [&](const char* name) { return paths().load_texture(std::string(CityArt::FOLDER) + name + ".png"); };
    // Source regions are four times the target size, so the pictures keep their proportions: 512 x
    // 64 pixels become 128 x 16 units.
    c.draw_texture_region(pic("canal_rail"), {260, 84, 128, 16}, {0, 0, 512, 64});
    c.draw_texture_region(pic("gum_wall"), {250, 100, 8, 60}, {0, 0, 32, 240});
    c.draw_texture_region(pic("gum_ceiling"), {250, 160, 64, 8}, {0, 0, 256, 32});
    // The second ceiling piece is 60 wide, so it reads only 240 pixels where the full 64-unit
    // piece reads 256.
    c.draw_texture_region(pic("gum_ceiling"), {314, 160, 60, 8}, {0, 0, 240, 32});
    c.draw_texture_rect(pic("lift_socket"), {290 - 20, 100 - 9, 40, 12});
    c.draw_texture_rect(pic("checkpoint_lamp"), {340 - 16, 100 - 44, 32, 48});
    c.draw_texture_rect(pic("checkpoint_lamp_on"), {380 - 16, 100 - 44, 32, 48});
    c.draw_texture_rect(pic("gate_arch"), {446 - 28, 100 - 69, 56, 72});
    for (int i = 0; i < 8; ++i) candy.draw(c, {30.0f + 24 * i, 150}, 0.1 * i, i % 3 ? "pink" : "mint");
  });
  float x = 20;
  for (std::string_view kind : Levels::CITY_KINDS) {
    auto tex = paths().load_texture(std::string(CityArt::FOLDER) + std::string(kind) + ".png");
    // Frames are taken to be square, so a strip of 1024 x 256 has four. A missing texture or a
    // zero height counts as one frame and avoids dividing by zero.
    const int frames = tex && tex->height() > 0 ? tex->width() / tex->height() : 1;
    // The inset of 4 picture pixels sinks the frame's bottom edge one unit below the street at
    // 224.
    city_sprite(std::string(kind), {x, 224}, root(), frames, 4);
    x += 39;
  }
  heroine({310, 100}, 0);
  save("stage_art_city");
}

}  // namespace
}  // namespace noralune
