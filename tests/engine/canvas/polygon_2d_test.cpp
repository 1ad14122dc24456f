/*
 * One square is recorded as a flat, a per-vertex coloured and a textured polygon, and each must
 * yield a single draw command with just the data its kind needs.
 */
#include "engine/canvas/polygon_2d.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/command_list.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {
namespace {

TEST(Polygon2D, RecordsFlatColouredOrTexturedPolygonsShiftedByItsOffset) {
  const std::vector<Vec2> square{{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  struct Case {
    const char* what;
    bool per_vertex, textured;
  };
  const Case cases[] = {{"flat", false, false}, {"per vertex", true, false}, {"textured, UVs from texels", false, true}};
  for (const Case& c : cases) {
    Polygon2D p;
    p.set_polygon(square);
    p.set_offset({2, 1});
    p.set_color(Color(1, 0, 0, 1));
    if (c.per_vertex) p.set_vertex_colors(std::vector<Color>(4, Color(0, 1, 0, 1)));
    if (c.textured) p.set_texture(std::make_shared<Texture>(Image(16, 16)));
    p.update_commands();
    const CommandList& list = p.commands();
    ASSERT_EQ(list.commands.size(), 1u) << c.what;
    const DrawCommand& cmd = list.commands[0];
    // Corner (8, 8) moved by the offset (2, 1).
    EXPECT_EQ(list.points_of(cmd)[2], (Vec2{10, 9})) << c.what;
    EXPECT_EQ(list.colors_of(cmd).size(), c.per_vertex ? 4u : 0u) << c.what;
    EXPECT_EQ(cmd.texture != nullptr, c.textured) << c.what;
    if (c.textured) {
      // UVs come from the corner before the offset: 8 / 16 is 0.5, where the shifted corner would
      // give 0.625.
      EXPECT_EQ(list.uvs_of(cmd)[2], (Vec2{0.5f, 0.5f}));
    }
  }
}

}  // namespace
}  // namespace eng
