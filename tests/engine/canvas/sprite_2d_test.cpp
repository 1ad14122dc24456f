/*
 * Each row sets up a sprite on a 64x32 texture and checks the part of the texture and the target
 * rectangle in its one recorded draw command.
 */
#include "engine/canvas/sprite_2d.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/command_list.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {
namespace {

TEST(Sprite2D, RecordsTheFrameOfItsSheet) {
  struct Case {
    const char* what;
    int hframes, vframes, frame;
    bool region, centered, flip_h;
    Rect2 src, dst;
  };
  // A 64x32 sheet.
  const Case cases[] = {
      {"whole texture, centred", 1, 1, 0, false, true, false, {0, 0, 64, 32}, {-32, -16, 64, 32}},
      {"frame 5 of 4x2", 4, 2, 5, false, false, false, {16, 16, 16, 16}, {0, 0, 16, 16}},
      {"frames cut the region", 2, 1, 1, true, false, true, {40, 8, 8, 8}, {0, 0, 8, 8}},
      {"frame clamped to the sheet", 2, 2, 9, false, false, false, {32, 16, 32, 16}, {0, 0, 32, 16}},
  };
  for (const Case& c : cases) {
    Sprite2D s;
    s.set_texture(std::make_shared<Texture>(Image(64, 32)));
    s.set_hframes(c.hframes);
    s.set_vframes(c.vframes);
    s.set_frame(c.frame);
    s.set_region_enabled(c.region);
    // Set in every row, so the rows with the region turned off also show that it is then ignored.
    s.set_region_rect({32, 8, 16, 8});
    s.set_centered(c.centered);
    s.set_flip_h(c.flip_h);
    s.update_commands();
    ASSERT_EQ(s.commands().commands.size(), 1u) << c.what;
    const DrawCommand& cmd = s.commands().commands[0];
    EXPECT_EQ(cmd.kind, DrawKind::TextureRect);
    // Frame 5 of 4x2 is column 1, row 1 of 16x16 cells, hence (16, 16). With the region, frame 1
    // starts 8 to the right of 32. Frame 9 of 2x2 becomes the last one, 3.
    EXPECT_EQ(cmd.src, c.src) << c.what;
    EXPECT_EQ(cmd.rect, c.dst) << c.what;
    EXPECT_EQ(cmd.has(DRAW_FLIP_H), c.flip_h) << c.what;
  }
}

}  // namespace
}  // namespace eng
