// The art libraries and the image side of the content override, on small generated pictures.
#include <gtest/gtest.h>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "src/classic/art.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/reference_art.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

using eng::Rect2;

// Small one-colour pictures are written into a temporary folder that serves as the game's file
// system, and the art services taken from the scene tree are asked for textures, regions, nodes
// and recorded draw commands. SetUp registers the Os service before a test asks the tree for
// another one. A picture has to be saved before the lookup that should find it, because a failed
// lookup can be remembered.
class ArtTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::OsConfig c = eng::testing::folder_os(dir.path());
    tree.set_service(std::make_shared<eng::Os>(c));
  }
  // A failed ASSERT here returns from this helper alone; the calling test carries on and fails at
  // its own checks as well.
  void picture(const std::string& path, int w, int h, eng::Color fill) {
    std::filesystem::create_directories((dir / path).parent_path());
    ASSERT_TRUE(eng::Image(w, h, fill).save_png(eng::Files(), (dir / path).string()));
  }
  std::string logged(const std::function<void()>& fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
  }
  // Declared before the tree and so destroyed after it: the folder still exists while the tree and
  // its services are torn down.
  eng::testing::TempDir dir{"art"};
  eng::SceneTree tree;
};

TEST_F(ArtTest, ABrokenOutsideImageFallsBackToThePackagedOneOnce) {
  picture("content/assets/art/candy.png", 4, 4, eng::Color(1, 0, 0));
  // The same relative path now exists twice, as a readable picture under content and as plain text
  // under exe. The exe copy takes precedence, fails to decode, and the packaged one is returned
  // with a log line.
  dir.write("exe/assets/art/candy.png", "not a png");
  auto& paths = tree.service<ContentPaths>();
  std::shared_ptr<eng::Texture> first;
  std::string log = logged([&] { first = paths.load_texture("assets/art/candy.png"); });
  ASSERT_NE(first, nullptr);
  EXPECT_NE(log.find("[CONTENT] Invalid image " + (dir / "exe/assets/art/candy.png").string() + "; falling back to packaged content"),
            std::string::npos) << log;
  std::shared_ptr<eng::Texture> again;
  // No log output and the same pointer: the fallback result was cached for this path, so the
  // broken file is not reported twice.
  EXPECT_EQ(logged([&] { again = paths.load_texture("assets/art/candy.png"); }), "");
  EXPECT_EQ(again, first);
  EXPECT_NE(paths.load_texture("assets/art/candy.png", true), first);  // with mipmaps: cached apart
  EXPECT_EQ(paths.load_texture("assets/art/none.png"), nullptr);
  EXPECT_EQ(paths.load_texture("/abs/none.png"), nullptr);
}

TEST_F(ArtTest, KeyedArtCachesItsMissesUntilEmptied) {
  Art& art = tree.service<Art>();
  EXPECT_EQ(art.texture("heart"), nullptr);
  picture("content/assets/art/heart.png", 40, 40, eng::Color(1, 0, 0));
  EXPECT_EQ(art.texture("heart"), nullptr);  // remembered as missing
  art.clear_cache();
  EXPECT_NE(art.texture("heart"), nullptr);
  EXPECT_EQ(art.frame("heart", 0).region, (Rect2{0, 0, 40, 40}));
  // Frame n starts n * 40 to the right and is not limited to the picture: 2 * 40 = 80 lies outside
  // this 40 wide image.
  EXPECT_EQ(art.frame("heart", 2).region, (Rect2{80, 0, 40, 40}));
}

TEST_F(ArtTest, TerrainRowsTakeTheirSourceByTheRules) {
  picture("content/assets/reference/m7_catch.png", 1700, 1000, eng::Color(0.5f, 0.4f, 0.3f));
  picture("content/assets/reference/m8_sizes.png", 800, 900, eng::Color(0.3f, 0.4f, 0.5f));
  ReferenceArt& ref = tree.service<ReferenceArt>();
  struct Case {
    int theme;
    Rect2 rect;
    std::vector<Rect2> dst;
    std::vector<Rect2> src;  // relative to the theme's terrain region
  };
  // A source is normally four times the drawn size: a 32 by 20 cap reads 128 by 80. In the third
  // case a 40 by 70 block splits into columns of 32 and 8 and rows of 20, 40 and 10, and both body
  // rows start at source y 80, just below the cap. In the fourth, a body row 40 high would read
  // 160 but is held to 128.
  const Case cases[] = {
      {1, {0, 224, 32, 20}, {{0, 224, 32, 20}}, {{0, 0, 128, 80}}},                     // all cap
      {2, {0, 224, 20, 24}, {{0, 224, 20, 24}}, {{0, 0, 80, 96}}},                      // all cap, narrow column
      {1, {0, 200, 40, 70}, {{0, 200, 32, 20}, {0, 220, 32, 40}, {0, 260, 32, 10}, {32, 200, 8, 20}, {32, 220, 8, 40}, {32, 260, 8, 10}},
       {{0, 0, 128, 80}, {0, 80, 128, 160}, {0, 80, 128, 40}, {0, 0, 32, 80}, {0, 80, 32, 160}, {0, 80, 32, 40}}},
      {2, {0, 200, 32, 64}, {{0, 200, 32, 24}, {0, 224, 32, 40}}, {{0, 0, 128, 96}, {0, 96, 128, 128}}},  // at most 128
  };
  for (const Case& c : cases) {
    eng::CommandList list;
    eng::Canvas canvas(list);
    ref.draw_terrain(canvas, c.rect, c.theme);
    Rect2 region = ref.terrain(c.theme).region;
    std::vector<Rect2> dst, src;
    int lines = 0;
    for (const eng::DrawCommand& cmd : list.commands) {
      if (cmd.kind == eng::DrawKind::Line) ++lines;
      if (cmd.kind != eng::DrawKind::TextureRect) continue;
      dst.push_back(cmd.rect);
      src.push_back({cmd.src.position - region.position, cmd.src.size});
    }
    // The vectors are compared in order, so drawing column by column, top to bottom, is part of
    // the expectation.
    EXPECT_EQ(dst, c.dst) << c.theme << " " << c.rect.size.x;
    EXPECT_EQ(src, c.src) << c.theme << " " << c.rect.size.x;
    EXPECT_EQ(lines, 2);  // left and right edges only
  }
}

TEST_F(ArtTest, CutOutsShareTheirSheetAndOvensGetTheirPanels) {
  picture("content/assets/reference/m7_oven.png", 1600, 900, eng::Color(0.8f, 0.5f, 0.2f));
  ReferenceArt& ref = tree.service<ReferenceArt>();
  auto a = ref.piece("oven");
  auto b = ref.piece("oven");
  EXPECT_EQ(a->get_child_count(), 5u);
  EXPECT_EQ(b->get_child_count(), 5u);
  EXPECT_EQ(a->polygon().size(), 40u);
  auto* panel = dynamic_cast<eng::Sprite2D*>(a->get_child(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->texture(), dynamic_cast<eng::Sprite2D*>(b->get_child(0))->texture());
  // Sheet position minus the anchor, times the piece's scale: -368 * 0.17 = -62.56 and -448 * 0.17
  // = -76.16.
  EXPECT_TRUE(panel->position.is_equal_approx({(795 - 1163) * 0.17f, (420 - 868) * 0.17f}));
  EXPECT_NEAR(panel->scale.x, 30.0f / 56 * 0.17f, 1e-6);
  // The gumdrop's contour is the drawn one, placed about its anchor, and keys its background out.
  auto drop = ref.piece("gumdrop");
  EXPECT_TRUE(drop->polygon()[0].is_equal_approx({(999 - 1047) * 0.36f, (690 - 742) * 0.36f}));
  EXPECT_NE(drop->material, nullptr);
  // Every other cut-out keeps inside its bounds with its point count.
  for (const ReferenceArt::Piece& p : ReferenceArt::PIECES()) {
    auto node = ref.piece(p.key);
    EXPECT_EQ(node->polygon().size(), p.outline.size()) << p.key;
  }
  auto hero = ref.hero_sprite();
  EXPECT_EQ(hero->hframes(), 4);
  EXPECT_EQ(hero->vframes(), 5);
  EXPECT_EQ(hero->offset(), (eng::Vec2{-48, -104}));
}

}  // namespace
}  // namespace noralune
