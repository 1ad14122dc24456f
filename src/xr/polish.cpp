/*
 * Runs the how-to-play card, the board's edge handles and the hand grips of a bound stage. Set-up
 * hangs the handles under the board, the card's view and mesh under the host and, with XR, a
 * native quad under the origin. Opening the card pauses the tree; each frame then points the
 * tracked controllers at it until a button, a key or the card itself closes it. Grips come in
 * separately through `grip_update`, which moves the board and saves its pose when a gesture ends.
 * These nodes hang outside this one, so `shutdown` has to release them.
 */
#include "src/xr/polish.hpp"

#include <cstdio>

#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/config_file.hpp"
#include "engine/os/os.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/classic/game.hpp"
#include "src/xr/board_placement.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/tutorial_canvas.hpp"
#include "src/xr/ui_ray.hpp"

namespace noralune {

namespace {

using eng::Transform3D;
using eng::Vec3;

std::string truth(bool b) { return b ? "true" : "false"; }

// Fixed-point text for the log: 1.23456 with 3 digits gives "1.235". `snprintf` cuts a text longer
// than 47 characters instead of overrunning the buffer.
std::string fixed(double v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::shared_ptr<eng::Material3D> unshaded(eng::Color colour) {
  auto m = std::make_shared<eng::Material3D>();
  m->shading = eng::Material3D::Shading::Unshaded;
  m->albedo = colour;
  return m;
}

}  // namespace

Polish::Polish() : eng::Node("Polish") {
  // This node pauses the tree itself and has to keep running under that pause, or neither
  // `process` nor `input` could close the card again.
  set_process_mode(eng::ProcessMode::Always);
  set_process_priority(PROCESS_PRIORITY);
}

Polish::~Polish() = default;

void Polish::setup(LiveMain& host, StagePresentation& presentation) {
  live = &host;
  renderer = &presentation;
  make_handles();
  make_panel();
  // Deferred, so the host's call runs after this set-up has returned and not inside it. The lambda
  // holds a reference, so the host must still be alive then.
  host.call_deferred([&host] { host._show_level11_tutorial(); });
}

// As children of the board the handles keep their places on it when it is moved or scaled. They
// share one mesh and one material, so a change to either shows on all of them. Without a board the
// list stays empty and the loops over it do nothing.
void Polish::make_handles() {
  if (!live->board) return;
  auto mesh = eng::make_sphere_mesh(HANDLE_RADIUS);
  auto material = unshaded(eng::Color::hex("#a6fff0"));
  for (size_t i = 0; i < GripGestures::HANDLES.size(); ++i) {
    auto* h = live->board->create_child<eng::MeshInstance3D>("EdgeHandle" + std::to_string(i + 1), mesh);
    h->transform.origin = GripGestures::HANDLES[i];
    h->material_override = material;
    h->cast_shadow = false;
    h->visible = false;
    handles.push_back(h);
  }
}

void Polish::make_panel() {
  // The view: the card laid out at 640x512, drawn four times as large.
  view = live->create_child<eng::Viewport>("HowToPlayView", VIEW_WIDTH, VIEW_HEIGHT);
  view->transparent_bg = false;
  view->text_oversampling = VIEW_SCALE;
  view->set_texture_filter(eng::TextureFilter::Linear);
  // The view is not rendered while the card is closed; `show_tutorial` turns this to Always and
  // `close_tutorial` back.
  view->set_update_mode(eng::Viewport::UpdateMode::Never);
  canvas = view->create_child<TutorialCanvas>();
  canvas->scale = {VIEW_SCALE, VIEW_SCALE};
  // The handler holds `this` while the canvas hangs under the host, so the view must not be left
  // behind when this node goes.
  canvas->closed.connect([this] { close_tutorial(); });
  // The quad: shows the picture without XR and is what the rays aim at.
  panel = live->create_child<eng::MeshInstance3D>("HowToPlay11", eng::make_quad_mesh({PANEL_WIDTH, PANEL_HEIGHT}));
  auto material = unshaded(eng::Color(1, 1, 1, 1));
  material->albedo_texture = view->texture();
  material->texture_filter = eng::TextureFilter::Linear;
  material->cull_back_faces = false;
  panel->material_override = material;
  panel->cast_shadow = false;
  panel->visible = false;
  // Without XR `native_panel` stays null, which is why its later uses test it first.
  if (!live->xr_on || !live->origin) return;
  native_panel = live->origin->create_child<eng::XrQuadLayer>("HowToPlayNative11");
  native_panel->size = {PANEL_WIDTH, PANEL_HEIGHT};
  native_panel->set_viewport(view);
  native_panel->sort_order = 5;
  native_panel->alpha_blend = false;
  native_panel->filter = eng::TextureFilter::Linear;
  native_panel->visible = false;
  panel->layers = 0;  // only the native quad is seen; the mesh stays the rays' target
  const eng::XrServer* xr = get_tree()->find_service<eng::XrServer>();
  const bool native = xr && xr->backend() && xr->backend()->native_quads();
  eng::print_line("[V7_HELP] native=" + truth(native) + " dedicated_buffer=2560x2048 shared_viewport=false");
}

// Seconds for the log lines only; -1 tells that no valid game was there.
double Polish::stage_elapsed() const {
  const Game* g = live ? live->valid_game() : nullptr;
  return g ? g->elapsed : -1.0;
}

void Polish::show_tutorial() {
  if (!live || !view) return;
  const bool was_open = tutorial_open;
  tutorial_open = true;
  view->set_update_mode(eng::Viewport::UpdateMode::Always);
  panel->visible = !live->xr_on;
  _place_help();
  eng::SceneTree& tree = *get_tree();
  // Taken only on the first opening. On a repeated call the tree is already paused by the card,
  // and storing that would leave the game paused after closing.
  if (!was_open) paused_before = tree.is_paused();
  tree.set_pause(true);
  live->_release_touch();
  eng::print_line("[V7_HELP] opened paused=true elapsed=" + fixed(stage_elapsed(), 3));
}

// The guard makes a repeated call harmless: without it, a late one would write an old
// `paused_before` over the tree's present state. It also lets `shutdown` call this when no card
// was ever made, as `view` and `panel` are then null.
void Polish::close_tutorial() {
  if (!tutorial_open) return;
  tutorial_open = false;
  if (live->ui_ray) live->ui_ray->hide_rays();
  panel->visible = false;
  if (native_panel) native_panel->visible = false;
  view->set_update_mode(eng::Viewport::UpdateMode::Never);
  get_tree()->set_pause(paused_before);
  live->_release_touch();
  eng::print_line("[V7_HELP] closed elapsed=" + fixed(stage_elapsed(), 3));
}

// Stands the card 0.65 ahead of the eye, 0.18 to the right and 0.08 up. With the eye at (0, 1.6,
// 0) looking along -z, `right` is +x and the card lands at (0.18, 1.68, -0.65).
void Polish::_place_help() {
  if (!live->camera) return;
  const Vec3 up{0, 1, 0};
  const Vec3 forward = live->_horizontal_forward();
  const Vec3 right = forward.cross(up).normalized();
  const Vec3 eye = live->camera->get_global_transform().origin;
  const Vec3 at = eye + forward * 0.65f + right * 0.18f + up * 0.08f;
  const Transform3D t{live->_ui_facing(at), at};
  panel->set_global_transform(t);
  // Remembers which placement the card belongs to, so `process` moves it once per new placement
  // and it does not follow the head in between.
  panel_placement_count = live->placement.placement_count;
  if (native_panel) {
    native_panel->set_global_transform(t);
    native_panel->visible = tutorial_open && !live->placement.placement_pending;
  }
}

void Polish::process(double) {
  if (!live) return;
  if (tutorial_open) {
    panel->visible = !live->xr_on;
    if (native_panel) native_panel->visible = !live->placement.placement_pending;
    if (live->placement.placement_count != panel_placement_count) _place_help();
  }
  const bool hands = live->hands.size() >= 2;
  if (tutorial_open && hands) {
    // Rays are cleared every frame and drawn again below only for tracked hands, so a hand that
    // loses tracking leaves no stale ray.
    if (live->ui_ray) live->ui_ray->hide_rays();
    for (int i = 0; i < 2; ++i) {
      const eng::XrController3D& hand = *live->hands[static_cast<size_t>(i)];
      if (hand.is_button_pressed("ax_button")) {
        close_tutorial();
        // The card is closed now; going on to the second hand would aim a ray at it again.
        break;
      }
      if (live->ui_ray && hand.get_has_tracking_data()) {
        live->ui_ray->point(i, hand, *panel, {PANEL_WIDTH, PANEL_HEIGHT}, *view, {TutorialCanvas::WIDTH, TutorialCanvas::HEIGHT},
                            hand.get_float("trigger") > TRIGGER_HELD);
      }
    }
  }
  // Handles are updated whether or not the card is open. Each shows while at least one tracked
  // hand is closer than 0.18: at 0.17 it appears, at exactly 0.18 it does not. With fewer than two
  // controllers all are hidden.
  for (eng::MeshInstance3D* h : handles) {
    bool near = false;
    if (hands) {
      const Vec3 at = h->global_position();
      for (eng::XrController3D* hand : live->hands) {
        near = near || (hand->get_has_tracking_data() && (hand->global_position() - at).length() < HANDLE_SHOWN_WITHIN);
      }
    }
    h->visible = near;
  }
}

void Polish::input(eng::InputEvent& ev) {
  // A closed card leaves every event alone, and key repeats are ignored, so holding a key down
  // from before does not close a card that has just opened.
  if (!tutorial_open || !ev.pressed || ev.echo) return;
  const bool key = ev.type == eng::InputEventType::Key &&
                   (ev.physical_key == eng::Key::ENTER || ev.physical_key == eng::Key::ESCAPE || ev.physical_key == eng::Key::SPACE);
  const bool pad = ev.type == eng::InputEventType::JoypadButton && (ev.button == eng::JoyButton::A || ev.button == eng::JoyButton::X);
  if (!key && !pad) return;
  close_tutorial();
  ev.handled = true;
}

void Polish::grip_update() {
  if (!live || live->hands.size() < 2 || !live->origin) return;
  const Transform3D space = live->origin->get_global_transform();
  std::array<Transform3D, 2> poses;
  std::array<bool, 2> down{};
  for (size_t i = 0; i < 2; ++i) {
    // The controller's grip pose is relative to the XR origin; multiplying by the origin's
    // transform brings it into the world space in which `apply_grips` compares it with the board.
    poses[i] = space * live->hands[i]->state().grip.transform;
    down[i] = live->hands[i]->get_float("grip") > GRIP_HELD;
  }
  apply_grips(poses, down);
}

void Polish::apply_grips(const std::array<Transform3D, 2>& hands, const std::array<bool, 2>& down) {
  if (!live || !live->board) return;
  const GripGestures::Outcome out = gestures.apply(hands, down, live->board->get_global_transform());
  // Set as soon as a gesture starts, before the board has moved, to mark the placement as the
  // user's own.
  if (out.started) live->placement.manually_placed = true;
  if (out.board) live->board->set_global_transform(*out.board);
  // Comes after the new transform is set, because `save_pose` reads the pose back from the board.
  if (out.ended) {
    save_pose();
    eng::print_line("[V7_GRIP] saved scale=" + fixed(GripGestures::scale_of(live->board->get_global_transform()), 3));
  }
}

bool Polish::save_pose(const std::string& path) {
  if (!live || !live->board) return false;
  // Only the default file is barred during a QA run; a path given explicitly is still written.
  if (path.empty() && live->qa_stage >= 0) return false;
  const std::string target = path.empty() ? LiveMain::PLACEMENT_FILE : path;
  eng::ConfigFile file;
  file.set_value(BoardPlacement::FILE_SECTION, BoardPlacement::FILE_KEY, eng::Variant(live->board->get_global_transform()));
  // Written to a temporary file and renamed over the old one, so a failed write keeps it.
  if (eng::Status s = file.save(get_tree()->os().files(), target); !s) {
    eng::log_error("[V7_GRIP] the board's placement was not saved to " + target + ": " + s.error());
    return false;
  }
  return true;
}

void Polish::shutdown() {
  // Has to come first: it gives back the pause state and still needs the view and panel that are
  // released below.
  close_tutorial();
  for (eng::MeshInstance3D* h : handles) h->queue_free();
  handles.clear();
  // The casts give the list one element type; null entries, such as the native quad without XR,
  // are skipped.
  for (eng::Node* n : {static_cast<eng::Node*>(panel), static_cast<eng::Node*>(view), static_cast<eng::Node*>(native_panel)}) {
    if (n) n->queue_free();
  }
  panel = nullptr;
  view = nullptr;
  canvas = nullptr;
  native_panel = nullptr;
  queue_free();
}

}  // namespace noralune
