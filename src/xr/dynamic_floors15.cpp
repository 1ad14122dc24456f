/*
 * Draws the solved bridges of the stage as instances of one mesh whose rectangles travel in the
 * instance data. setup builds the mesh, its node and a private material once; sync then refills
 * the instances from the game's state, packing them from index 0, and shows the node only when at
 * least one is in use. If setup lacks what it needs, boxes stays null and sync does nothing.
 */
#include "src/xr/dynamic_floors15.hpp"

#include "engine/render/camera_2d.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

// Spans x -0.35 to 0.35, y 0 to 0.4 and z -0.07 to 0.08. The bounds are given by hand because the
// instance transforms are identities and say nothing of where the shader puts the boxes.
constexpr eng::Aabb BOX{{-0.35f, 0.0f, -0.07f}, {0.7f, 0.4f, 0.15f}};

}  // namespace

// Only "rain" is compared; any other name is answered with the iris bridge. A forest of another
// type gives no rectangle.
std::optional<eng::Rect2> DynamicFloors15::bridge_rect(const Game& g, const char* mechanism) {
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(g.forest);
  if (!canopy) return std::nullopt;
  if (std::string_view(mechanism) == "rain") return canopy->rain_bridge_rect();
  const ForestMechanism* iris = canopy->mechanism("iris");
  return iris ? iris->bridge : std::nullopt;
}

bool DynamicFloors15::solved(const Game& g, const char* mechanism) { return g.forest && g.forest->is_solved(mechanism); }

void DynamicFloors15::setup(ForestPresentation& p) {
  presentation_ = &p;
  if (!p.volume || !p.live->terrain_material || !p.terrain_view) return;
  // The terrain voxel shader stretches the one-pixel prism of the terrain grid over each
  // instance's rectangle, so the boxes are that prism too.
  auto* grid = static_cast<eng::InstancedMeshInstance3D*>(p.live->terrain_grid);
  std::shared_ptr<eng::Mesh> prism = grid && grid->instances ? grid->instances->mesh() : eng::make_box_mesh({1.0f, 1.0f, 1.0f});
  boxes = std::make_shared<eng::InstancedMesh>(prism, CAPACITY, eng::InstancedMesh::Options{.use_custom_data = true});
  boxes->set_visible_instance_count(0);
  node = p.volume->create_child<eng::InstancedMeshInstance3D>("RevealedFullDepthBridges", boxes);
  node->custom_aabb = BOX;
  node->cast_shadow = false;
  node->visible = false;
  // A duplicate, so that the texture and the canvas offset set here do not change the terrain
  // grid's own material.
  material = p.live->terrain_material->duplicate();
  material->set_param("source_view", p.terrain_view->texture());
  node->material_override = material;
  p.add_material(material);
}

void DynamicFloors15::sync() {
  ForestPresentation* p = presentation_;
  Game* g = p ? p->game.get() : nullptr;
  if (!g || !boxes) return;
  // 1.
  const eng::Vec2 offset = g->camera ? g->camera->get_canvas_transform().origin : eng::Vec2{};
  int i = 0;
  for (const char* m : {"rain", "iris"}) {
    if (!solved(*g, m)) continue;
    const std::optional<eng::Rect2> rect = bridge_rect(*g, m);
    if (!rect) continue;
    const eng::Rect2 screen = ForestPresentation::visible_part(*rect, offset);
    // Skipping leaves i as it is, so the visible instances stay contiguous from 0, as the visible
    // count requires.
    if (screen.size.x <= 0.0f || screen.size.y <= 0.0f) continue;
    boxes->set_instance_transform(i, eng::Transform3D());
    // The visible part is in screen coordinates; taking the offset away returns it to canvas
    // coordinates. With an offset of -100 in x, a part at screen x 20 is stored as 120.
    boxes->set_instance_custom_data(i, eng::Color(screen.position.x - offset.x, screen.position.y - offset.y, screen.size.x, screen.size.y));
    ++i;
  }
  // 2.
  material->set_param("canvas_offset", offset);
  boxes->set_visible_instance_count(i);
  count = i;
  node->visible = i > 0;
}

}  // namespace noralune
