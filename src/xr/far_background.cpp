/*
 * Renders the sky into a viewport of its own and shows that viewport on a quad layer that follows
 * the board. setup builds both and reads once whether native quads are available; afterwards sync
 * changes only what the material draws, and place only the layer's visibility, size and pose. Both
 * return at once if setup has not run.
 */
#include "src/xr/far_background.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

void FarBackground::setup(LiveMain& host, eng::Node3D& origin, std::shared_ptr<eng::Texture> atlas, int frame_count) {
  eng::SceneTree& tree = *host.get_tree();
  // The view and its one rectangle.
  view = host.create_child<eng::Viewport>("FarBackgroundView", VIEW_WIDTH, VIEW_HEIGHT);
  view->transparent_bg = false;
  view->use_3d = false;
  view->set_update_mode(eng::Viewport::UpdateMode::Always);
  auto shader = eng::Shader::load(tree.os().files(), SHADER);
  // A shader that fails to load is logged and the material is made with none; the view and the
  // layer are still built.
  if (!shader) eng::print_line(std::string("[CONTENT] ") + SHADER + ": " + shader.error());
  material = std::make_shared<eng::ShaderMaterial>(shader ? *shader : nullptr);
  material->set_param("frames", std::move(atlas));
  // At least 1, so an atlas reported with no frames does not give the shader a count of zero.
  material->set_param("frame_count", static_cast<float>(std::max(1, frame_count)));
  material->set_param("from_frame", -1.0f);
  material->set_param("to_frame", -1.0f);
  material->set_param("blend", 0.0f);
  material->set_param("phase", eng::Vec2{});
  auto* sky = view->create_child<eng::ColorRect>("FarSky");
  sky->set_position({0, 0});
  sky->set_size({VIEW_WIDTH, VIEW_HEIGHT});
  sky->material = material;
  // The quad layer, behind everything else.
  quad = origin.create_child<eng::XrQuadLayer>("FarBackgroundQuad");
  quad->size = {LiveMain::BOARD_WIDTH, LiveMain::BOARD_HEIGHT};
  quad->set_viewport(view);
  quad->sort_order = -1;
  quad->alpha_blend = false;
  quad->filter = eng::TextureFilter::Nearest;
  quad->visible = false;
  eng::XrServer* xr = tree.find_service<eng::XrServer>();
  // Read only here, so the XR backend has to be in place before setup; one that appears later
  // leaves supported false.
  supported = xr && xr->backend() && xr->backend()->native_quads();
  eng::print_line(std::string("[V4_FAR] native=") + (supported ? "true" : "false") + " buffer=" + std::to_string(VIEW_WIDTH) + "x" +
                  std::to_string(VIEW_HEIGHT) + " opaque=true");
}

void FarBackground::sync(int from, int to, float blend, const float shift[3]) {
  if (!material) return;
  material->set_param("from_frame", static_cast<float>(from));
  material->set_param("to_frame", static_cast<float>(to));
  material->set_param("blend", blend);
  // Only the first two shifts are used, both divided by the board's width: a shift of 0.07 on a
  // 0.7 wide board gives a phase of 0.1.
  material->set_param("phase", eng::Vec2{shift[0], shift[1]} / LiveMain::BOARD_WIDTH);
}

void FarBackground::place(const eng::Node3D& board, bool visible) {
  if (!quad) return;
  quad->visible = visible && supported;
  if (!quad->visible) return;
  const eng::Transform3D b = board.get_global_transform();
  // The orthonormalized basis below drops the board's scale, so the size carries it: at scale 2
  // the layer is 1.4 x 0.7875.
  quad->size = eng::Vec2{LiveMain::BOARD_WIDTH, LiveMain::BOARD_HEIGHT} * b.basis.x.length();
  // The offset goes through the board's transform, so the distance behind the board grows with its
  // scale and turns with it.
  const eng::Vec3 at = b.xform({0, LiveMain::BOARD_HEIGHT / 2, -BEHIND_BOARD * LiveMain::SOURCE_PIXEL});
  quad->set_global_transform({b.basis.orthonormalized(), at});
}

}  // namespace noralune
