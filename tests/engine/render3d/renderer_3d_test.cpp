/*
 * Draws small 3D scenes off screen and compares single pixels and the renderer's counters with
 * values worked out from the scene's geometry. Each pixel test builds a scene, adds nodes, draws a
 * frame and then reads the picture and the statistics, which describe the frame just drawn. The
 * last test needs no GL context, as it only runs the camera's projection maths there and back.
 */
#include "engine/render3d/renderer_3d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/node2d.hpp"
#include "engine/render3d/directional_light_3d.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "support/drawing_node.hpp"
#include "tests/engine/render3d/scene_3d_fixture.hpp"

namespace eng {
namespace {

using testing::Rgba;
using testing::rgb_near;
using testing::rgba_at;
using testing::Scene3D;

// A macro rather than a function, because GTEST_FAIL returns from the function it stands in;
// inside a helper it would leave only the helper and the test would run on.
#define REQUIRE_SCENE(s) \
  if (!(s).ok()) GTEST_FAIL() << "no off-screen GL context: " << (s).ctx.error

// Without shading the pixel shows the albedo itself, so tests can compare exact colours. White is
// the default, which lets instance or texture colours through unchanged.
std::shared_ptr<Material3D> unshaded(Color c = {1, 1, 1, 1}) {
  auto m = std::make_shared<Material3D>();
  m->shading = Material3D::Shading::Unshaded;
  m->albedo = c;
  return m;
}

using testing::Drawing;

TEST(Renderer3D, InstancedMeshDrawsEachInstanceInItsOwnColour) {
  Scene3D s(64, 32);  // 2 m x 1 m
  REQUIRE_SCENE(s);
  // The view has 32 pixels per metre with x = 0 at column 32. The quad at -0.5 m is therefore
  // centred on column 16 and, being 0.5 m wide, covers columns 8 to 24.
  auto instances = std::make_shared<InstancedMesh>(make_quad_mesh({0.5f, 0.5f}), 3, InstancedMesh::Options{.use_colors = true});
  const struct {
    float x;
    Color color;
  } placed[] = {{-0.5f, {1, 0, 0, 1}}, {0.0f, {0, 1, 0, 1}}, {0.5f, {0, 0, 1, 1}}};
  for (int i = 0; i < 3; ++i) {
    instances->set_instance_transform(i, Transform3D::translated({placed[i].x, 0, 0}));
    instances->set_instance_color(i, placed[i].color);
  }
  auto* node = s.root()->create_child<InstancedMeshInstance3D>("Instances", instances);
  node->material_override = unshaded();

  Image img = s.draw("instanced_colours.png");
  ASSERT_EQ(img.width(), 64);
  EXPECT_TRUE(rgb_near(rgba_at(img, 16, 16), {255, 0, 0, 255})) << "left instance";
  EXPECT_TRUE(rgb_near(rgba_at(img, 32, 16), {0, 255, 0, 255})) << "middle instance";
  EXPECT_TRUE(rgb_near(rgba_at(img, 48, 16), {0, 0, 255, 255})) << "right instance";
  EXPECT_TRUE(rgb_near(rgba_at(img, 2, 2), {0, 0, 0, 255})) << "background";
  EXPECT_TRUE(rgb_near(rgba_at(img, 32, 2), {0, 0, 0, 255})) << "above the quads";
  EXPECT_EQ(s.world().stats().instances, 3);
  // All three quads have to go out in one instanced draw.
  EXPECT_EQ(s.world().stats().draw_calls, 1);

  // Fewer visible instances: the last one goes.
  instances->set_visible_instance_count(2);
  img = s.draw("instanced_colours_two.png");
  EXPECT_TRUE(rgb_near(rgba_at(img, 48, 16), {0, 0, 0, 255}));
  EXPECT_TRUE(rgb_near(rgba_at(img, 32, 16), {0, 255, 0, 255}));
}

TEST(Renderer3D, TwoDimensionalViewShowsOnAQuad) {
  Scene3D s(64, 64);
  REQUIRE_SCENE(s);
  auto* panel = s.root()->create_child<Viewport>("Panel", 32, 32);
  panel->create_child<Drawing>([](Canvas& c) {
    c.draw_rect({0, 0, 32, 16}, Color(1, 1, 0, 1));   // top half yellow
    c.draw_rect({0, 16, 32, 16}, Color(0, 1, 1, 1));  // bottom half cyan
  });
  auto material = unshaded();
  material->albedo_texture = panel->texture();
  material->texture_filter = TextureFilter::Nearest;
  // At 64 pixels per metre the quad covers pixels 16 to 48 each way, one pixel for each pixel of
  // the 32 x 32 panel. Rows 24 and 40 then fall in its upper and lower half, and a flipped texture
  // would swap the two colours.
  auto* quad = s.root()->create_child<MeshInstance3D>("Quad", make_quad_mesh({0.5f, 0.5f}));
  quad->material_override = material;

  Image img = s.draw("view_on_quad.png");
  EXPECT_TRUE(rgb_near(rgba_at(img, 32, 24), {255, 255, 0, 255})) << "the view's top half, upright";
  EXPECT_TRUE(rgb_near(rgba_at(img, 32, 40), {0, 255, 255, 255})) << "the view's bottom half";
  EXPECT_TRUE(rgb_near(rgba_at(img, 5, 5), {0, 0, 0, 255}));
}

TEST(Renderer3D, ShadowsFallOnTheShadowCatcherOnly) {
  Scene3D s(96, 96, 1.2f);
  REQUIRE_SCENE(s);
  s.world().environment.background = Color(1, 1, 1, 1);
  // Looking straight down at a catcher on the floor, a box floating above it, sunlight slanting.
  s.camera->transform = Transform3D::looking_at({0, 5, 0}, {0, 0, 0}, {0, 0, -1});
  auto catcher = std::make_shared<Material3D>();
  catcher->albedo = Color(0, 0, 0, 0.45f);
  catcher->shadow_to_opacity = true;
  auto* floor = s.root()->create_child<MeshInstance3D>("Catcher", make_plane_mesh({1.2f, 1.2f}));
  floor->material_override = catcher;
  // With the floor out of the shadow pass, the box is the only caster, so the shadow draws counted
  // below are its own.
  floor->cast_shadow = false;
  auto* box = s.root()->create_child<MeshInstance3D>("Box", make_box_mesh({0.2f, 0.2f, 0.2f}));
  box->transform.origin = {0, 0.3f, 0};
  box->material_override = unshaded(Color(1, 0, 0, 1));
  auto* sun = s.root()->create_child<DirectionalLight3D>();
  // The light moves 0.7 m towards -x for each metre it falls. The box spans heights 0.2 to 0.4 m,
  // so its shadow on the floor runs from about x = -0.38 to -0.04 m, partly clear of the box,
  // which ends at -0.1 m.
  sun->transform = Transform3D::looking_at({0, 0, 0}, {-0.7f, -1.0f, 0});
  sun->shadow_enabled = true;
  sun->shadow_max_distance = 12.0f;

  Image img = s.draw("shadow_catcher.png");
  // 80 pixels per metre; x = -0.25 m lies in the shadow, x = +0.3 m in the light.
  const Rgba shade = rgba_at(img, 48 - 20, 48);
  // The catcher darkens the white background by its alpha of 0.45: 0.55 * 255 is about 140.
  EXPECT_TRUE(rgb_near(shade, {140, 140, 140, 255}, 12)) << "shadow on the catcher";
  EXPECT_TRUE(rgb_near(rgba_at(img, 48 + 24, 48), {255, 255, 255, 255})) << "lit catcher is invisible";
  EXPECT_TRUE(rgb_near(rgba_at(img, 48, 48), {255, 0, 0, 255})) << "the box";
  EXPECT_GT(s.world().stats().shadow_draw_calls, 0);

  // The same pixel must turn white again, which shows that the grey came from the shadow and not
  // from the catcher's own colour.
  sun->shadow_enabled = false;
  img = s.draw("shadow_catcher_off.png");
  EXPECT_TRUE(rgb_near(rgba_at(img, 48 - 20, 48), {255, 255, 255, 255})) << "no shadows, nothing caught";
}

// Burley's diffuse matches Lambert's where light and view meet the surface head on, and
// brightens a rough surface where the light grazes it.
TEST(Renderer3D, BurleyDiffuseBrightensRoughSurfacesUnderGrazingLight) {
  Scene3D s(64, 32);  // 2 m x 1 m: Lambert on the left, Burley on the right
  REQUIRE_SCENE(s);
  // Ambient light would add to both halves and spoil the cosine compared below.
  s.world().environment.ambient_energy = 0.0f;
  for (Material3D::Diffuse diffuse : {Material3D::Diffuse::Lambert, Material3D::Diffuse::Burley}) {
    auto m = std::make_shared<Material3D>();
    m->diffuse = diffuse;
    m->roughness = 1.0f;
    auto* quad = s.root()->create_child<MeshInstance3D>("Quad", make_quad_mesh({0.9f, 0.9f}));
    quad->transform.origin = {diffuse == Material3D::Diffuse::Lambert ? -0.5f : 0.5f, 0, 0};
    quad->material_override = m;
  }
  auto* sun = s.root()->create_child<DirectionalLight3D>();
  const struct {
    float degrees;  // between the light and the surface's normal
    bool brighter;
  } cases[] = {{0, false}, {80, true}};
  for (const auto& c : cases) {
    const float a = c.degrees * 3.14159265f / 180.0f;
    // At 0 degrees the light travels along -Z, straight onto quads that face the camera; a larger
    // angle tilts it sideways about the Y axis.
    sun->transform = Transform3D::looking_at({0, 0, 0}, {-std::sin(a), 0, -std::cos(a)});
    Image img = s.draw("burley_" + std::to_string(static_cast<int>(c.degrees)) + ".png");
    const Rgba lambert = rgba_at(img, 16, 16), burley = rgba_at(img, 48, 16);
    // Lambert's term is the cosine of the angle: 255 at 0 degrees, and 0.174 * 255, about 44, at
    // 80 degrees.
    EXPECT_TRUE(rgb_near(lambert, {int(std::cos(a) * 255 + 0.5f), int(std::cos(a) * 255 + 0.5f), int(std::cos(a) * 255 + 0.5f), 255}, 3))
        << c.degrees;
    if (c.brighter) {
      // With Lambert at 44, Burley has to reach at least 51, a gap wider than the tolerance used
      // for equal colours.
      EXPECT_GT(burley.g, lambert.g + 6) << c.degrees;
    } else {
      EXPECT_TRUE(rgb_near(burley, lambert, 2)) << c.degrees;
    }
  }
}

TEST(Renderer3D, FrustumTestLeavesOutWhatTheCameraCannotSee) {
  Scene3D s(32, 32);
  REQUIRE_SCENE(s);
  auto mesh = make_box_mesh({0.2f, 0.2f, 0.2f});
  // The camera stands at z = 5 and sees half a metre to each side, from z = 4.9 down to z = -15.
  // The box at x = 0.55 spans 0.45 to 0.65 and so crosses the edge at 0.5, which must count as
  // seen.
  const struct {
    const char* name;
    Vec3 at;
    bool seen;
  } cases[] = {
      {"centre", {0, 0, 0}, true},
      {"at the edge, half in", {0.55f, 0, 0}, true},
      {"beside", {2, 0, 0}, false},
      {"behind the camera", {0, 0, 8}, false},
      {"beyond the far plane", {0, 0, -30}, false},
  };
  int seen = 0;
  for (const auto& c : cases) {
    auto* n = s.root()->create_child<MeshInstance3D>(c.name, mesh);
    n->transform.origin = c.at;
    n->material_override = unshaded();
    seen += c.seen;
    // Asks the camera directly, with the node's box moved into world space; the counters after the
    // draw then show whether the renderer came to the same answer. The aspect of 1 matches the
    // square view.
    EXPECT_EQ(s.camera->frustum(1.0f).intersects_aabb(n->get_aabb().transformed(n->get_global_transform())), c.seen) << c.name;
  }
  s.draw("frustum.png");
  EXPECT_EQ(s.world().stats().objects, seen);
  // The 5 is the number of cases above and has to change along with them.
  EXPECT_EQ(s.world().stats().culled_objects, 5 - seen);
  EXPECT_TRUE(s.camera->is_position_in_frustum({0, 0, 0}, 1.0f));
  EXPECT_FALSE(s.camera->is_position_in_frustum({0, 0, 6}, 1.0f));
}

TEST(Renderer3D, PerspectiveRaysAndProjectionsMeet) {
  Camera3D cam;
  cam.fov = 60;
  cam.transform = Transform3D::looking_at({1, 2, 3}, {0, 1, 0});
  for (Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.1f, 0.8f}, Vec2{0.9f, 0.2f}}) {
    // Takes the point two units along the ray through a view position given as fractions from 0 to
    // 1. Projecting that point with the same aspect of 1.5 must give the fractions back.
    const Vec3 p = cam.project_ray_origin(f, 1.5f) + cam.project_ray_normal(f, 1.5f) * 2.0f;
    auto back = cam.unproject_position(p, 1.5f);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, f.x, 1e-3);
    EXPECT_NEAR(back->y, f.y, 1e-3);
  }
  // The camera at (1, 2, 3) looks along (-1, -1, -3). The offset to this point is (1, 0, 3), whose
  // dot product with that direction is -10, so there is no view position to return.
  EXPECT_FALSE(cam.unproject_position({2, 2, 6}, 1.5f)) << "behind the camera";
}

}  // namespace
}  // namespace eng
