/*
 * Turns canvas commands and style boxes into vertices and indices, then checks the covered area,
 * the order of the parts and the vertex colours. Each test gives the Tessellator its own vertex
 * and index lists, which it fills as shapes are emitted, and reads them afterwards.
 */
#include "engine/render/tessellator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {
namespace {

// Sums half the absolute cross product of two edges per triangle, so winding does not matter but
// an overlap counts twice. An index list with fewer than three entries gives 0.
float triangles_area(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx) {
  float area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vec2 a{v[idx[i]].x, v[idx[i]].y}, b{v[idx[i + 1]].x, v[idx[i + 1]].y}, c{v[idx[i + 2]].x, v[idx[i + 2]].y};
    area += std::fabs((b - a).cross(c - a)) * 0.5f;
  }
  return area;
}

TEST(Tessellator, FilledShapesCoverTheirArea) {
  struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    float area;
    // The circle is allowed 2.0 because triangles with straight edges only approach 314.16.
    float tolerance;
  };
  // A 30x30 square less a notch 10 wide and 20 high: 900 - 200 = 700. Triangles that bridged the
  // notch would push the sum above that.
  const Vec2 concave[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};  // a U
  const Case cases[] = {
      {"rect", [](Canvas& c) { c.draw_rect({5, 5, 20, 10}, Color()); }, 200, 0.01f},
      {"concave polygon", [&](Canvas& c) { c.draw_colored_polygon(concave, Color()); }, 700, 0.01f},
      {"circle", [](Canvas& c) { c.draw_circle({0, 0}, 10, Color(), 64); }, 314.16f, 2.0f},
      {"outline stays inside the rect", [](Canvas& c) { c.draw_rect_outline({0, 0, 10, 10}, Color(), 2); }, 64, 0.01f},
      {"nine-patch fills its rect", [](Canvas& c) {
         auto t = std::make_shared<Texture>(Image(12, 12));
         c.draw_nine_patch(t, {0, 0, 40, 20}, {0, 0, 12, 12}, {4, 4, 4, 4});
       }, 800, 0.01f},
  };
  for (const Case& c : cases) {
    CommandList list;
    Canvas canvas(list);
    c.draw(canvas);
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    Tessellator t(v, idx);
    for (const DrawCommand& cmd : list.commands) t.command(cmd, list, {1.0f / 12, 1.0f / 12});
    EXPECT_NEAR(triangles_area(v, idx), c.area, c.tolerance) << c.what;
  }
}

TEST(Tessellator, StyleBoxDrawsShadowBorderAndFillInThatOrder) {
  StyleBoxFlat box;
  box.bg_color = Color(0, 1, 0, 1);
  box.set_border_width_all(2);
  box.border_color = Color(1, 0, 0, 1);
  box.set_corner_radius_all(4);
  box.shadow_color = Color(0, 0, 0, 0.5f);
  box.shadow_size = 3;
  box.shadow_offset = {2, 2};
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  Tessellator t(v, idx);
  t.style_box(box, {0, 0, 40, 20});
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.front().a, 128);          // shadow first (premultiplied half black)
  EXPECT_EQ(v.back().r, 255);           // border last
  bool has_fill = std::any_of(v.begin(), v.end(), [](const Vertex& x) { return x.g == 255 && x.r == 0; });
  EXPECT_TRUE(has_fill);
  EXPECT_EQ(box.minimum_size(), (Vec2{4, 4}));
  box.set_content_margin_all(3);
  // Border 2 and content margin 3 add up to 5 on each side: 40 - 10 = 30 and 20 - 10 = 10.
  EXPECT_EQ(box.content_rect({0, 0, 40, 20}), (Rect2{5, 5, 30, 10}));
}

TEST(Tessellator, ModulateAndAlphaArePremultipliedIntoVertices) {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  Tessellator t(v, idx);
  t.set_modulate(Color(1, 0.5f, 1, 0.5f));
  t.set_transform(Transform2D::translation({100, 0}));
  t.fill_rect({0, 0, 1, 1}, Color(1, 1, 0, 1));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].x, 100.0f);
  // Colour times modulate is (1, 0.5, 0, 0.5). Multiplying by alpha gives red 0.5 and green 0.25,
  // which round to 128 and 64 out of 255.
  EXPECT_EQ(v[0].r, 128);
  EXPECT_EQ(v[0].g, 64);
  EXPECT_EQ(v[0].b, 0);
  EXPECT_EQ(v[0].a, 128);
}

}  // namespace
}  // namespace eng
