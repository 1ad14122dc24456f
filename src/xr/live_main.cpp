// The mixed-reality host's start-up: launch arguments, the frame-mesh cache, the 3D world with
// the board, the two off-screen views with the application inside, and the QA level run.
#include "src/xr/live_main.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/directional_light_3d.hpp"
#include "engine/render3d/instanced_mesh_instance_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/ui/control.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_camera_3d.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/xr/far_background.hpp"
#include "src/xr/hud_cached.hpp"
#include "src/xr/auto_play_run.hpp"
#include "src/xr/frame_trace.hpp"
#include "src/xr/live_hooks.hpp"
#include "src/xr/live_input_gate.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/visual_budget.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Vec3;

std::shared_ptr<eng::Material3D> plain_material(Color albedo, float roughness) {
  auto m = std::make_shared<eng::Material3D>();
  m->albedo = albedo;
  m->roughness = roughness;
  return m;
}

// An unshaded quad material showing a view's picture, pixels kept sharp.
std::shared_ptr<eng::Material3D> view_material(const eng::Viewport& view, eng::Material3D::Transparency transparency) {
  // Back faces are kept, so the picture can also be seen from behind the panel.
  auto m = std::make_shared<eng::Material3D>();
  m->shading = eng::Material3D::Shading::Unshaded;
  m->transparency = transparency;
  m->albedo_texture = view.texture();
  m->texture_filter = eng::TextureFilter::Nearest;
  m->cull_back_faces = false;
  return m;
}

std::string truth(bool b) { return b ? "true" : "false"; }

}  // namespace

LiveMain::LiveMain() : eng::Node("LiveMain") {
  // Step 1: every pause state; the frame after the controller and the stages, physics before them.
  set_process_mode(eng::ProcessMode::Always);
  set_process_priority(PROCESS_PRIORITY);
  set_physics_process_priority(PHYSICS_PRIORITY);
  make_presentation = [this](int stage) { return LiveHooks::make_presentation(*this, stage); };
  // Only the X button is logged; presses and releases of the others pass without a trace.
  remap.on_button = [this](int button, bool pressed) {
    if (button == eng::JoyButton::X) log_x_button(pressed);
  };
}

// Defined here because destroying the members held by unique_ptr needs their complete types, which
// the includes above supply.
LiveMain::~LiveMain() = default;

// Runs the whole start-up once. The order matters: the options steer every later step, the frame
// meshes decide whether there is a mirror, the world makes the board that the views attach panels
// to, and the views must exist before their pictures can be put on materials.
void LiveMain::enter_tree() {
  // A node can enter the tree again after being moved; without this guard a second entry would
  // build the world and the views twice.
  if (started_) return;
  started_ = true;
  eng::SceneTree& tree = *get_tree();
  // Step 2: the QA output folder (the user data folder's "v2-qa" on every build).
  qa_out = "user://v2-qa";
  if (tree.os().has_feature("mobile")) AutoPlayRun::make_output_folder(tree.os().files(), qa_out);
  // Step 3.
  read_options();
  // The tick rate and the step limit come from the options, so this cannot move above
  // read_options.
  tree.set_physics_ticks_per_second(requested_hz);
  tree.set_max_physics_steps_per_frame(requested_max_steps);
  if (options.qa_fast) tree.set_time_scale(3.0);
  // Step 4.
  if (options.frame_trace) LiveHooks::setup_frame_trace(*this);
  // Step 5.
  load_frame_meshes();
  // Step 6.
  LiveHooks::setup_restyle(*this);
  // Step 7.
  setup_world();
  // Step 8.
  if (mirror_enabled) LiveHooks::setup_mirror_batches(*this);
  // Step 9 (a QA level run starts its stage at its end).
  setup_views();
  // Step 10.
  LiveHooks::setup_audio(*this);
  // Step 11.
  if (qa_stage < 0) read_saved_pose();
  // Step 12.
  if (mirror_enabled) LiveHooks::setup_compaction(*this);  // below mode 1 it leaves the flat face
  // Step 13.
  if (mirror_enabled) LiveHooks::watch_new_nodes(*this);
  // Step 14.
  booted = true;
  // Logged after booted is set. Until then physics_process and the input gate do nothing, so
  // neither acts on a half-built host.
  log_ready();
}

// Copies the parsed options into fields of the host, which the setup steps and the hooks read. The
// mobile feature is passed along because it takes part in the parsing.
void LiveMain::read_options() {
  eng::Os& os = get_tree()->os();
  options = LiveOptions::from_args(os.user_args(), os.has_feature("mobile"));
  perf_mode = options.perf_mode;
  low_cost = options.low_cost;
  quality_msaa = options.quality_msaa;
  merge_voxel_rows = options.merge_voxel_rows;
  tight_budget = options.tight_budget;
  tick_redraw = options.tick_redraw;
  requested_hz = options.requested_hz;
  requested_max_steps = options.requested_max_steps;
  qa_stage = options.qa_stage;
  bot = options.bot;
  replay = options.replay;
}

// The mirror needs both a readable manifest and the backdrop atlas. If either is missing, the
// reason is logged, mirror stays unset and setup_board and setup_views fall back to a flat picture
// of the source view. Both checks are made before deciding, so one start reports both problems.
void LiveMain::load_frame_meshes() {
  const eng::Files& files = get_tree()->os().files();
  auto read = LiveCacheManifest::load(files, MANIFEST);
  const bool atlas = files.file_exists(BACKDROP_ATLAS);
  if (!read) {
    eng::print_line(std::string("[CONTENT] ") + MANIFEST + ": " + read.error() + "; the generic mirror is off");
  } else {
    manifest = std::move(read).value();
  }
  if (!atlas) eng::print_line(std::string("[CONTENT] ") + BACKDROP_ATLAS + " is missing; the generic mirror is off");
  mirror_enabled = read && atlas;
  if (mirror_enabled) {
    // The mirror must exist before the hook runs, since the hook loads nothing without one.
    mirror = std::make_unique<LiveMirror>(*this);
    LiveHooks::load_mesh_cache(*this);
  }
}

// Builds the camera, light, board and surroundings in one of two forms chosen by xr_on: the
// headset's tracked camera and hands, or a fixed camera for the desktop. The value is settled
// first because the background, the board's position and visibility, and the UI quad all follow
// from it.
void LiveMain::setup_world() {
  eng::SceneTree& tree = *get_tree();
  eng::Renderer3D& world = tree.service<eng::Renderer3D>();
  // 1. The origin, and whether a headset runs.
  origin = create_child<eng::XrOrigin3D>("XROrigin3D");
  // This service may be absent, so it is looked up as a pointer and tested, unlike the renderer
  // above, which is taken by reference.
  eng::XrServer* xr = tree.find_service<eng::XrServer>();
  xr_on = xr && xr->is_xr();
  if (xr_on) {
    // 2. The headset: its camera and both hands, passthrough behind a transparent view.
    camera = origin->create_child<eng::XrCamera3D>("XRCamera3D");
    hands.push_back(origin->create_child<eng::XrController3D>("LeftHand", "left_hand"));
    hands.push_back(origin->create_child<eng::XrController3D>("RightHand", "right_hand"));
    eng::XrBackend* backend = xr->backend();
    backend->set_passthrough(true);
    backend->request_refresh_rate(72.0f);
    // Refocus and recentre events arrive here during the session and lead to a new placement
    // request in on_xr_event.
    xr->event.connect(this, [this](eng::XrEvent e) { on_xr_event(static_cast<int>(e)); });
    // The application coming back to the front asks for a placement too.
    if (eng::Display* display = tree.find_service<eng::Display>()) {
      display->focus_changed.connect(this, [this](bool focused) {
        if (focused) _request_front("focus_in");
      });
    }
    eng::print_line("[V2] XR_QUALITY shadows=" + truth(!low_cost) + " scale=1.0 target=1.0 vrs=periphery_only full_rate_radius=65% msaa=" +
                    std::to_string(quality_msaa) + "x perf_mode=" + std::to_string(perf_mode));
  } else {
    // 3. The desktop preview: a fixed camera looking down at the board.
    camera = origin->create_child<eng::Camera3D>("Camera3D");
    // The eye stands 0.35 above the point it looks at (1.32 against 0.97), which itself lies 0.17
    // above the board's origin at 0.8.
    camera->transform = eng::Transform3D::looking_at({0.52f, 1.32f, 0.96f}, {0, 0.97f, -0.035f});
    camera->fov = 42.0f;
  }
  // 4.
  camera->near = 0.03f;
  camera->far = 8.0f;
  camera->make_current();
  // 5.
  LiveHooks::setup_rays(*this);
  // 6.
  world.environment.background = xr_on ? Color(0, 0, 0, 0) : Color::hex("#727f7b");
  world.environment.ambient_color = Color::hex("#e6edff");
  world.environment.ambient_energy = 0.72f;
  // 7.
  light = create_child<eng::DirectionalLight3D>("Sun");
  light->energy = 0.75f;
  light->color = Color::hex("#fff1dc");
  light->transform = eng::Transform3D::looking_at({-0.7f, 2.0f, 1.2f}, {0, 0.8f, 0});
  // Low cost turns the light's shadows off, and setup_board hides the shadow catcher on the same
  // flag, so the two must change together.
  light->shadow_enabled = !low_cost;
  light->shadow_max_distance = 3.0f;
  // 8.
  world.set_msaa_samples(quality_msaa == 2 ? 2 : 4);
  // 9.
  setup_board();
  // 10.
  if (!xr_on) {
    // The top of the table lies at 0.77 + 0.02 = 0.79. The board's origin is at 0.8 and its shadow
    // catcher at 0.791, so the catcher stays 0.001 above the wood and the two surfaces do not
    // coincide.
    desktop_table = create_child<eng::MeshInstance3D>("DesktopTable", eng::make_box_mesh({1.55f, 0.04f, 1.12f}));
    desktop_table->transform.origin = {0, 0.77f, 0.05f};
    desktop_table->material_override = plain_material(Color::hex("#997649"), 0.85f);
  } else {
    setup_room();
  }
}

// Creates the board and its fixed children, most of them hidden at first. All positions below are
// relative to the board, so moving the board carries everything along. It runs after
// load_frame_meshes, because mirror_enabled picks the kind of node for both grids.
void LiveMain::setup_board() {
  board = create_child<eng::Node3D>("TabletopDiorama");
  board->transform.origin = xr_on ? Vec3{0, 0.8f, -0.85f} : Vec3{0, 0.8f, -0.04f};
  // On the desktop the board shows at once at its fixed place. With XR it starts hidden and a
  // placement is requested, since the position given above is only a starting value.
  board->visible = !xr_on;
  if (xr_on) placement.request("startup");
  // 1. The plinth: the first child (presentations rely on that).
  plinth = board->create_child<eng::MeshInstance3D>("Plinth", eng::make_box_mesh({0.71f, 0.008f, 0.24f}));
  // The box is 0.008 high around -0.005, so it reaches from -0.009 to -0.001: its top stays just
  // under the board's zero height and its bottom meets the plane of the shadow catcher.
  plinth->transform.origin = {0, -0.005f, -0.04f};
  plinth->material_override = plain_material(Color::hex("#3f294a"), 0.9f);
  plinth->visible = false;
  // 2. The shadow catcher.
  shadow_catcher = board->create_child<eng::MeshInstance3D>("ShadowCatcher", eng::make_plane_mesh({1.2f, 0.7f}));
  shadow_catcher->transform.origin = {0, -0.009f, 0};
  auto catcher = plain_material(Color(0, 0, 0, 0.45f), 1.0f);
  catcher->transparency = eng::Material3D::Transparency::Alpha;
  catcher->shadow_to_opacity = true;
  shadow_catcher->material_override = catcher;
  shadow_catcher->cast_shadow = false;
  shadow_catcher->visible = !low_cost;
  // 3. The live grid. Without the packaged voxel caches it is a flat face showing the source
  // view (set up with the views), so the stage still stands on the board.
  if (mirror_enabled) {
    live_grid = board->create_child<eng::InstancedMeshInstance3D>("LiveGrid");
  } else {
    live_grid = board->create_child<eng::MeshInstance3D>("LiveGrid", eng::make_quad_mesh({BOARD_WIDTH, BOARD_HEIGHT}));
    // Raised by half its height, because the quad is centred on its own origin; its lower edge
    // then stands at the board's zero height.
    live_grid->transform.origin = {0, BOARD_HEIGHT / 2, 0};
  }
  live_grid->cast_shadow = false;
  live_grid->visible = false;
  // 4. The terrain grid, filled at each binding.
  if (mirror_enabled) {
    terrain_grid = board->create_child<eng::InstancedMeshInstance3D>("TerrainGrid");
  } else {
    // Created without a mesh, so that terrain_grid is a usable node in both set-ups.
    terrain_grid = board->create_child<eng::MeshInstance3D>("TerrainGrid");
  }
  terrain_grid->cast_shadow = false;
  terrain_grid->visible = false;
  // 5. The menu panel.
  menu_panel = board->create_child<eng::MeshInstance3D>("MenuPanel", eng::make_quad_mesh({BOARD_WIDTH, BOARD_HEIGHT}));
  menu_panel->transform.origin = {0, 0.196875f, 0.11f};
  menu_panel->cast_shadow = false;
}

// Builds the two off-screen views, puts the application into them and shows their pictures on the
// board. It needs the board, the menu panel and the live grid from setup_board, and the origin
// when XR is on.
void LiveMain::setup_views() {
  eng::SceneTree& tree = *get_tree();
  const eng::Array zero_insets{int64_t{0}, int64_t{0}, int64_t{0}, int64_t{0}};
  // 1. The source view: the game at the design stage's size.
  source_view = create_child<eng::Viewport>("SourceView", SOURCE_WIDTH, SOURCE_HEIGHT);
  source_view->transparent_bg = true;
  source_view->set_texture_filter(eng::TextureFilter::Nearest);
  source_view->set_update_mode(eng::Viewport::UpdateMode::Once);
  source_view->set_meta("qa_safe_insets", zero_insets);
  source_view->set_meta("qa_physical_size", eng::Vec2{SOURCE_WIDTH, SOURCE_HEIGHT});
  // 2. The UI buffer: menus and HUD at four times the design stage.
  menu_view = create_child<eng::Viewport>("UiBuffer", UI_WIDTH, UI_HEIGHT);
  menu_view->transparent_bg = true;
  // The UI layer is enlarged by UI_SCALE further down; rendering text at the same factor keeps the
  // letters sharp instead of stretching small ones.
  menu_view->text_oversampling = UI_SCALE;
  menu_view->set_texture_filter(eng::TextureFilter::Nearest);
  menu_view->set_meta("qa_safe_insets", zero_insets);
  menu_view->set_meta("qa_physical_size", eng::Vec2{SOURCE_WIDTH, SOURCE_HEIGHT});
  // Menus and HUD share one buffer. Both names point to the same view, so resizing or clearing one
  // affects the other.
  hud_view = menu_view;
  // 3. The HUD panel, last child of the board.
  hud_panel = board->create_child<eng::MeshInstance3D>("HudPanel", eng::make_quad_mesh({BOARD_WIDTH, BOARD_HEIGHT}));
  hud_panel->transform.origin = {0, 0.3f, 0.08f};
  hud_panel->cast_shadow = false;
  hud_panel->visible = false;
  // 4. The application, marked so that it shows nothing until asked; its UI layer draws in the UI buffer.
  std::unique_ptr<eng::Node> made = tree.scenes().instantiate("scenes/app");
  // If the cast fails, the made node is still owned by the unique_ptr and is destroyed with it,
  // and the application is not added. The code after this therefore has to work without one.
  auto* controller = dynamic_cast<AppController*>(made.get());
  if (!controller) {
    eng::log_error("the application scene is not registered");
  } else {
    // Ownership is released here and taken up again by the new pointer two lines below; keeping
    // both would delete the controller twice.
    made.release();
    // Set before add_child, so the mark is already there when the controller enters the tree.
    controller->set_meta("direct_test", true);
    app = source_view->add_child(std::unique_ptr<AppController>(controller));
    if (app->layer) {
      app->layer->set_custom_viewport(menu_view);
      // Layout stays in the small design size and is enlarged while drawing: at 480x270 and a
      // factor of 4, the point (240, 135) lands on (960, 540), the middle of the 1920x1080 buffer.
      app->layer->scale = {UI_SCALE, UI_SCALE};
    }
    if (app->ui) {
      // Fixed to the corner with an explicit size. Anchors that follow the large buffer would lay
      // the UI out at the buffer's size, and the layer's scale would then enlarge it once more.
      app->ui->set_anchors_preset(eng::LayoutPreset::TopLeft);
      app->ui->set_position({0, 0});
      app->ui->set_size({SOURCE_WIDTH, SOURCE_HEIGHT});
    }
  }
  // 5. The materials showing the two views.
  if (mirror) {
    // The mirror prepares its own grids here, after the source view and the application exist.
    mirror->setup_grids();
  } else {
    live_material = view_material(*source_view, eng::Material3D::Transparency::AlphaScissor);
    live_grid->material_override = live_material;
    // The same material object serves both, so a change made to one shows on the other.
    terrain_material = live_material;
  }
  menu_panel->material_override = view_material(*menu_view, eng::Material3D::Transparency::Alpha);
  auto hud_material = view_material(*menu_view, eng::Material3D::Transparency::AlphaScissor);
  // The HUD is cut out instead of blended: a pixel with alpha 0.4 is dropped and one with 0.6 is
  // drawn. The menu panel uses blending and keeps its soft edges.
  hud_material->alpha_scissor = 0.5f;
  hud_panel->material_override = hud_material;
  // 6. With XR: the UI quad, for menus and HUD alike.
  if (xr_on) {
    // A child of the origin and not of the board, so moving or hiding the board does not move or
    // hide the quad; it has to be placed on its own.
    menu_composition = origin->create_child<eng::XrQuadLayer>("UiQuad");
    menu_composition->size = {BOARD_WIDTH, BOARD_HEIGHT};
    menu_composition->set_viewport(menu_view);
    menu_composition->sort_order = 1;
    menu_composition->alpha_blend = true;
    menu_composition->filter = eng::TextureFilter::Nearest;
    menu_composition->visible = false;
    // An alias, not a second layer: hiding the HUD's quad hides the menu's as well.
    hud_composition = menu_composition;
    eng::print_line("[V4_UI] shared_native_quad=true buffer=1920x1080");
    eng::print_line("[V2] UI_QUALITY composition_quads=true physical=1920x1080 logical=480x270");
  }
  // Keys and pads reach both views unless the how-to-play panel is open.
  create_child<LiveInputGate>(*this);
  // 7.
  start_qa_level();
}

// Starts the requested stage directly when a QA stage was given. The preference and
// ignore_progress are set before start_level, so the level already starts under them. Stage 0
// starts the first stage and any higher number the second, so 5 also gives 1. It runs at the end
// of setup_views, when the audio, compaction and node watching are not yet set up and booted is
// still false.
void LiveMain::start_qa_level() {
  if (qa_stage < 0 || !app) return;
  if (Prefs* prefs = Prefs::instance()) prefs->qa = true;
  app->ignore_progress = true;
  app->start_level(0, qa_stage == 0 ? 0 : 1);
}

void LiveMain::log_ready() const {
  // The tick rate and step limit are read back from the tree, so the line reports the values in
  // force and not the requested ones.
  eng::SceneTree& tree = *get_tree();
  eng::print_line("[V2] LIVE_READY physics=" + std::to_string(tree.physics_ticks_per_second()) + "Hz max_steps=" +
                  std::to_string(tree.max_physics_steps_per_frame()) + " tight=" + truth(tight_budget) +
                  " demo=1-1,1-2 sprite_frames=" + std::to_string(manifest.sprite_frame_count) + " xr=" + truth(xr_on) +
                  " runtime_mesh_generation=0");
}

void LiveMain::on_xr_event(int event) {
  switch (static_cast<eng::XrEvent>(event)) {
    case eng::XrEvent::SessionBegun:
      // Passthrough was requested at start-up as well; it is requested again for each session that
      // begins.
      if (eng::XrServer* xr = get_tree()->find_service<eng::XrServer>(); xr && xr->backend()) xr->backend()->set_passthrough(true);
      break;
    case eng::XrEvent::FocusGained:
      _request_front("xr_focus");
      break;
    case eng::XrEvent::Recentered:
      _request_front("recenter");
      break;
    default:
      // Events without a case of their own are passed on to the room handling.
      on_room_event(static_cast<eng::XrEvent>(event));
      break;
  }
}

// Gives the bound stage only while it can still be used. A stage queued for deletion or already
// taken out of the tree counts as none, although the pointer to it still exists, so callers need
// just one null test.
Game* LiveMain::valid_game() const {
  Game* g = game.get();
  return g && !g->is_queued_for_deletion() && g->is_inside_tree() ? g : nullptr;
}

// Builds axes for a panel at the given point so that its z axis aims at the camera while its x
// axis stays close to the camera's right. For a camera at (0, 1.5, 0) with unturned axes and a
// point at (0, 1, -1), z is about (0, 0.45, 0.89), x stays (1, 0, 0) and y becomes (0, 0.89,
// -0.45): the panel leans back to face the eye.
eng::Basis LiveMain::_ui_facing(Vec3 point) const {
  if (!camera) return {};
  const eng::Transform3D cam = camera->get_global_transform();
  Vec3 z = (cam.origin - point);
  // With the camera closer than a millionth of a unit to the point there is no direction to
  // normalise, so a fixed one is used.
  z = z.dot(z) > 1e-12f ? z.normalized() : Vec3{0, 0, 1};
  Vec3 x = cam.basis.x.normalized();
  // Removes the part of x that lies along z, which makes the two perpendicular; the cross product
  // below then has unit length.
  x = x - z * x.dot(z);
  // The camera's right axis can run along z itself, leaving almost nothing to normalise. World up
  // crossed with z replaces it: for z = (1, 0, 0) that gives (0, 0, -1).
  if (x.dot(x) < 1e-8f) x = Vec3{0, 1, 0}.cross(z);
  x = x.normalized();
  return {x, z.cross(x), z};
}

Vec3 LiveMain::_horizontal_forward() { return camera ? placement.horizontal_forward(camera->get_global_transform()) : Vec3{0, 0, -1}; }

void LiveMain::_show_level11_tutorial() {
  if (level11_presentation) level11_presentation->show_tutorial();
}

void LiveMain::_release_touch() { LiveHooks::release_touch(*this); }

bool LiveMain::board_in_view() const {
  // Without a camera or a board the answer is no, so early calls are allowed.
  if (!camera || !board) return false;
  const Vec3 centre = board->to_global({0, 0.196875f, 0});
  // Only one point, 0.196875 above the board's origin, is tested, and against a fixed 16:9 shape.
  // A board whose edge is still visible can therefore count as out of view.
  return camera->is_position_in_frustum(centre, 16.0f / 9.0f);
}

// This and the four methods below pass the call on to the mirror and do nothing when the host runs
// with the flat face, so callers need no check of their own.
void LiveMain::_scan_sprites(const std::vector<eng::Node*>& candidates) {
  if (mirror) mirror->_scan_sprites(candidates);
}

void LiveMain::_sync_sprites() {
  if (mirror) mirror->_sync_sprites();
}

void LiveMain::_sync_background() {
  if (mirror) mirror->_sync_background();
}

void LiveMain::_sync_solids() {
  if (mirror) mirror->_sync_solids();
}

void LiveMain::_bake_terrain() {
  if (mirror) mirror->_bake_terrain();
}

void LiveMain::physics_process(double) {
  // Auto-play gets its physics tick only after start-up has finished.
  if (booted) LiveHooks::auto_play_physics(*this);
}

}  // namespace noralune
