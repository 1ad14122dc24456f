/*
 * Draw calls are recorded through a Canvas into a CommandList, and the list is then inspected
 * without any rendering. Commands refer to points, colours and UVs held by the list, so these are
 * read through the list's own accessors.
 */
#include "engine/canvas/canvas.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/texture.hpp"

namespace eng {
namespace {

TEST(Canvas, RecordsUnderTheTransformStackAndKeepsEachCommandsData) {
  CommandList list;
  Canvas c(list);
  auto tex = std::make_shared<Texture>(Image(4, 4));
  const Vec2 line[] = {{0, 0}, {5, 0}, {5, 5}};
  const Vec2 tri[] = {{0, 0}, {1, 0}, {0, 1}};
  const Color colors[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
  const Vec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}};

  c.draw_polyline(line, Color(1, 1, 1, 1), 2.0f, true);
  c.push_transform(Transform2D::translation({10, 0}));
  c.push_transform(Transform2D::from_parts({}, 0, {2, 2}));
  c.draw_polygon(tri, colors);
  c.pop_transform();
  c.draw_textured_polygon(tri, uvs, tex);
  c.pop_transform();
  c.pop_transform();  // one too many: ignored
  c.draw_arc({0, 0}, 8, 0, 3.14f, 12, Color(1, 1, 1, 1), 3.0f);

  ASSERT_EQ(list.commands.size(), 4u);
  const DrawCommand &poly = list.commands[0], &per_vertex = list.commands[1], &textured = list.commands[2],
                    &arc = list.commands[3];
  EXPECT_TRUE(poly.has(DRAW_CLOSED));
  // Closing the line sets a flag and does not repeat the first point.
  EXPECT_EQ(list.points_of(poly).size(), 3u);
  // The inner scale applies first: (1, 1) becomes (2, 2) and the outer shift makes it (12, 2).
  EXPECT_EQ(per_vertex.transform.xform({1, 1}), (Vec2{12, 2}));
  ASSERT_EQ(list.colors_of(per_vertex).size(), 3u);
  EXPECT_EQ(list.colors_of(per_vertex)[2], colors[2]);
  EXPECT_EQ(textured.transform.origin, (Vec2{10, 0}));
  EXPECT_EQ(textured.texture, tex.get());
  EXPECT_EQ(list.uvs_of(textured)[1], (Vec2{1, 0}));
  EXPECT_TRUE(list.colors_of(textured).empty());
  // After the surplus pop the transform is still the identity, so the stack never sinks below its
  // base.
  EXPECT_EQ(arc.transform, Transform2D());
  EXPECT_EQ(arc.segments, 12);

  // The list keeps the texture alive until it is cleared.
  std::weak_ptr<Texture> watch = tex;
  tex.reset();
  EXPECT_FALSE(watch.expired());
  list.clear();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace eng
