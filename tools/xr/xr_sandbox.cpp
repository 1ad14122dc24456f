// A room to try the XR backends in: a table with a board standing on it that shows an
// off-screen 2D view, a floor that catches the shadows, both controllers drawn where they are
// (each lights up while its trigger is held) with the right hand's ray, and a quad layer beside
// the board whose lamps show every button of both hands.
//
//   build/xr_sandbox --xr=sim            the simulated headset in a window (keys: see
//                                        simulated_xr_backend.hpp; P switches passthrough)
//   build/xr_sandbox                     a headset through OpenXR, else the desktop preview
//   build/xr_sandbox --headless --xr=sim --xr-timeline=FILE.jsonl --xr-out=FOLDER
//                                        replays a recorded timeline and writes its pictures
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/canvas/node2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/directional_light_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_camera_3d.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"

namespace {

using namespace eng;

const Vec2 BOARD_SIZE{0.7f, 0.39375f};
const float TABLE_TOP = 1.0f;
const Vec3 BOARD_CENTRE{0, TABLE_TOP + 0.39375f / 2, -0.9f};

std::shared_ptr<Material3D> material(Color c, Material3D::Shading shading = Material3D::Shading::Lit) {
  auto m = std::make_shared<Material3D>();
  m->albedo = c;
  m->shading = shading;
  return m;
}

class Drawing : public Node2D {
 public:
  explicit Drawing(std::function<void(Canvas&)> fn) : fn_(std::move(fn)) {}
  void draw(Canvas& canvas) override { fn_(canvas); }
  void process(double) override { queue_redraw(); }

 private:
  std::function<void(Canvas&)> fn_;
};

// Where the right hand's ray meets the board, in the board view's pixels, or nothing.
std::optional<Vec2> board_hit(const XrController3D& hand, const Node3D& board) {
  const Transform3D h = hand.get_global_transform(), b = board.get_global_transform();
  const Vec3 dir = -h.basis.z.normalized(), normal = b.basis.z.normalized();
  const float denom = dir.dot(normal);
  if (std::fabs(denom) < 0.001f) return std::nullopt;
  const float d = (b.origin - h.origin).dot(normal) / denom;
  const Vec3 q = b.xform_inv(h.origin + dir * d);
  if (d < 0.02f || std::fabs(q.x) > BOARD_SIZE.x / 2 || std::fabs(q.y) > BOARD_SIZE.y / 2) return std::nullopt;
  return Vec2{(q.x / BOARD_SIZE.x + 0.5f) * 480.0f, (0.5f - q.y / BOARD_SIZE.y) * 270.0f};
}

// A controller's body where the hand holds it (its grip pose; the node stands beside the
// controllers under the origin), lit while its trigger is held.
class HandModel : public MeshInstance3D {
 public:
  explicit HandModel(XrController3D* hand) : MeshInstance3D("HandModel", make_box_mesh({0.04f, 0.03f, 0.12f})), hand_(hand) {
    idle_ = material(Color::hex("#5a6478"));
    held_ = material(Color::hex("#72e4bb"));
  }
  void process(double) override {
    transform = hand_->state().grip.transform;
    visible = hand_->state().active;
    material_override = hand_->get_float("trigger") > 0.5f ? held_ : idle_;
  }

 private:
  XrController3D* hand_;
  std::shared_ptr<Material3D> idle_, held_;
};

// Runs every frame: scrolls the board's stripes and switches passthrough on P.
class Switches : public Node {
 public:
  Switches(float* scroll, std::function<void()> toggle_passthrough) : scroll_(scroll), toggle_(std::move(toggle_passthrough)) {}
  void process(double dt) override {
    *scroll_ += static_cast<float>(dt) * 60.0f;
    const bool p = get_tree()->service<Input>().is_physical_key_pressed(Key::P);
    if (p && !p_was_) toggle_();
    p_was_ = p;
  }

 private:
  float* scroll_;
  std::function<void()> toggle_;
  bool p_was_ = false;
};

struct Sandbox {
  XrController3D* left = nullptr;
  XrController3D* right = nullptr;
  MeshInstance3D* board = nullptr;
  float scroll = 0.0f;

  void build(SceneTree& tree) {
    Node* root = tree.root();
    Renderer3D& world = tree.service<Renderer3D>();
    world.environment.background = Color(0.12f, 0.13f, 0.16f, 1);

    auto* light = root->create_child<DirectionalLight3D>();
    light->transform = Transform3D::looking_at({1, 3, 1}, {0, 0, -0.8f});
    light->shadow_enabled = true;
    auto* floor = root->create_child<MeshInstance3D>("Floor", make_plane_mesh({6, 6}));
    auto catcher = material(Color(0, 0, 0, 0.6f));
    catcher->shadow_to_opacity = true;
    floor->material_override = catcher;
    floor->cast_shadow = false;
    auto* table = root->create_child<MeshInstance3D>("Table", make_box_mesh({1.2f, 0.04f, 0.7f}));
    table->transform.origin = {0, TABLE_TOP - 0.02f, BOARD_CENTRE.z};
    table->material_override = material(Color::hex("#8a6a4a"));

    // The board shows a 480x270 2D view: scrolling stripes and a dot where the right ray meets it.
    auto* board_view = root->create_child<Viewport>("Board", 480, 270);
    board_view->create_child<Drawing>([this](Canvas& c) {
      c.draw_rect({0, 0, 480, 270}, Color::hex("#1d2b3a"));
      for (int i = 0; i < 12; ++i) {
        const float x = std::fmod(scroll + static_cast<float>(i) * 48.0f, 576.0f) - 48.0f;
        c.draw_rect({x, 200, 24, 70}, Color::hex("#f8abc9"));
      }
      if (right && board) {
        if (auto hit = board_hit(*right, *board)) c.draw_circle(*hit, 6, Color(1, 1, 1, 1));
      }
    });
    board = root->create_child<MeshInstance3D>("BoardFace", make_quad_mesh(BOARD_SIZE));
    board->transform.origin = BOARD_CENTRE;
    auto face = material(Color(1, 1, 1, 1), Material3D::Shading::Unshaded);
    face->albedo_texture = board_view->texture();
    board->material_override = face;

    auto* origin = root->create_child<XrOrigin3D>();
    auto* camera = origin->create_child<XrCamera3D>();
    camera->fov = 70;
    camera->make_current();
    left = origin->create_child<XrController3D>("LeftHand", "left_hand");
    right = origin->create_child<XrController3D>("RightHand", "right_hand");
    origin->create_child<HandModel>(left);
    origin->create_child<HandModel>(right);
    auto* ray = right->create_child<MeshInstance3D>("Ray", make_box_mesh({0.004f, 0.004f, 2.0f}));
    ray->transform.origin = {0, 0, -1.05f};
    ray->material_override = material(Color::hex("#72e4bb"), Material3D::Shading::Unshaded);
    ray->cast_shadow = false;

    // A quad layer beside the board: one lamp per button of each hand.
    auto* lamps_view = root->create_child<Viewport>("Lamps", 160, 90);
    lamps_view->create_child<Drawing>([this](Canvas& c) {
      c.draw_rect({0, 0, 160, 90}, Color::hex("#20242c"));
      const XrController3D* hands[] = {left, right};
      const char* actions[] = {"trigger", "grip", "ax_button", "by_button", "primary_click", "menu_button"};
      for (int h = 0; h < 2; ++h) {
        for (int a = 0; a < 6; ++a) {
          const bool on = hands[h]->is_button_pressed(actions[a]);
          c.draw_rect({8.0f + a * 25.0f, 10.0f + h * 40.0f, 20, 20}, on ? Color::hex("#72e4bb") : Color::hex("#3a404c"));
        }
        const Vec2 stick = hands[h]->get_vector2("primary");
        c.draw_circle({150.0f + stick.x * 6.0f, 20.0f + h * 40.0f - stick.y * 6.0f}, 3, Color(1, 1, 1, 1));
      }
    });
    auto* layer = root->create_child<XrQuadLayer>("LampsLayer");
    layer->set_viewport(lamps_view);
    layer->size = {0.32f, 0.18f};
    layer->transform.origin = BOARD_CENTRE + Vec3{0.62f, 0.05f, 0.1f};
  }
};

}  // namespace

int main(int argc, char** argv) {
  auto os = std::make_shared<Os>(Os::from_process(argc, argv));
  LaunchOptions options = LaunchOptions::parse(os->args());
  std::vector<std::string> problems;
  XrStartOptions xr_options = XrStartOptions::from_args(os->args(), &problems);
  for (const std::string& bad : problems) log_warning("ignoring launch flag " + bad);
  xr_options.preview_eye = Transform3D::looking_at({0, 1.3f, 0.05f}, BOARD_CENTRE);

  auto platform = Platform::start({.headless = options.headless, .offscreen_video = options.headless});
  if (!platform) {
    log_error(platform.error());
    return 1;
  }
  auto window = DisplayWindow::open({.width = 960, .height = 540, .vsync = true, .offscreen = options.headless});
  if (!window) {
    log_error(window.error());
    return 1;
  }
  auto painter = GlPainter::create();
  if (!painter) {
    log_error(painter.error());
    return 1;
  }
  (*painter)->set_present_callback(&DisplayWindow::swap_callback, window->get());

  SceneTree tree;
  tree.set_service(os);
  Display& display = tree.service<Display>();
  display.attach_window(window->get());
  tree.service<Renderer>().set_painter(std::move(painter).value());
  (*platform)->add_listener(&display);
  SdlInput sdl_input(&tree.service<Input>());
  sdl_input.set_view_mapping([&display](Vec2 p) { return display.window_to_view(p); });
  (*platform)->add_listener(&sdl_input);

  Sandbox sandbox;
  sandbox.build(tree);
  XrServer& xr = tree.service<XrServer>();
  if (Status s = xr.start(xr_options); !s) log_warning("[XR] " + s.error());
  XrBackend* backend = xr.backend();
  bool passthrough = false;
  auto set_passthrough = [&](bool on) {
    if (!backend->set_passthrough(on)) return;
    passthrough = on;
    tree.service<Renderer3D>().environment.background = on ? Color(0, 0, 0, 0) : Color(0.12f, 0.13f, 0.16f, 1);
  };
  set_passthrough(backend->passthrough_supported());
  tree.root()->create_child<Switches>(&sandbox.scroll, [&] { set_passthrough(!passthrough); });
  return run_main_loop(tree, **platform, options, window->get());
}
