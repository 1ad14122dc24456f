// The mixed-reality host's board placement and room anchoring: placement requests, the saved
// pose, the room's anchors and their tables, the generic grips, and the controllers' input.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_controller_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/polish.hpp"
#include "src/xr/room_anchor.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/ui_ray.hpp"

namespace noralune {

namespace {

// Width over height, about 1.78, for the frustum test in head(); being fixed, it ties in_view to
// no window size.
constexpr float VIEW_ASPECT = 16.0f / 9.0f;

// Gives null when the node is outside a tree, when no XrServer is found, or when the server has no
// backend, so callers need one test for all three.
eng::XrBackend* backend_of(const eng::Node& node) {
  eng::XrServer* xr = node.get_tree() ? node.get_tree()->find_service<eng::XrServer>() : nullptr;
  return xr ? xr->backend() : nullptr;
}

}  // namespace

// Begins a new placement. The board is hidden here, and on_table() shows it again once a table
// gets the verdict Placed. Without XR nothing happens, so a flat run keeps its board where it is.
void LiveMain::_request_front(const std::string& reason) {
  if (!xr_on) return;
  // 1.
  if (booted) eng::print_line("[V2_PLACE] REQUEST " + reason);
  // 2.
  placement.request(reason);
  grips.reset();
  // 3.
  if (board) board->visible = false;
}

BoardPlacement::Head LiveMain::head() const {
  BoardPlacement::Head h;
  h.camera = camera != nullptr;
  if (camera) {
    h.pose = camera->get_global_transform();
    // The test keeps a bare camera pointer, so a Head holds good only while that camera lives.
    // Take a new one for each use, as on_table() and _tracking_valid() do.
    const eng::Camera3D* cam = camera;
    h.in_view = [cam](eng::Vec3 p) { return cam->is_position_in_frustum(p, VIEW_ASPECT); };
  }
  if (xr_on) {
    if (eng::XrServer* xr = get_tree()->find_service<eng::XrServer>(); xr && xr->backend()) {
      h.focused = xr->backend()->is_focused();
      const eng::XrPose pose = xr->head();
      h.tracked = pose.valid && pose.tracked;
    } else {
      // XR without a running backend must not pass for a tracked head, so both flags are forced
      // off. Outside XR they keep the defaults of Head.
      h.focused = h.tracked = false;
    }
  }
  return h;
}

bool LiveMain::_tracking_valid() const { return BoardPlacement::tracking_valid(head()); }

// A missing file is normal and passes silently; one that cannot be read or is rejected is logged
// and leaves the saved pose unset. An accepted pose is only stored for the placement rules, and
// the board takes over its size at once. The board must exist before this runs.
void LiveMain::read_saved_pose() {
  const eng::Files& files = get_tree()->os().files();
  if (!files.file_exists(PLACEMENT_FILE)) return;
  eng::ConfigFile file;
  if (eng::Status read = file.load(files, PLACEMENT_FILE); !read) {
    eng::print_line("[V2_PLACE] SAVED_POSE_IGNORED " + read.error());
    return;
  }
  std::string why;
  std::optional<eng::Transform3D> pose = BoardPlacement::saved_pose_from(file, &why);
  if (!pose) {
    eng::print_line(std::string("[V2_PLACE] SAVED_POSE_IGNORED ") + PLACEMENT_FILE + ": " + why);
    return;
  }
  placement.saved_board_pose = pose;
  // The saved size holds even where the saved place is not taken.
  board->set_global_transform(BoardPlacement::sized_like(board->get_global_transform(), *pose));
}

// Where the runtime offers no room data, scene_understanding stays null, and that null is what
// turns the later room calls into no-ops. The group is joined in either case.
void LiveMain::setup_room() {
  // 1.
  add_to_group(RoomAnchor::ROOM_GROUP);
  // 2.
  eng::XrBackend* backend = backend_of(*this);
  if (!backend || backend->room_support() != eng::XrRoomSupport::Available) return;
  scene_understanding = origin->create_child<eng::Node3D>("SceneUnderstanding");
  // 3. - 5. arrive as XR events (on_room_event).
  // 6.
  eng::print_line("[V2] SCENE_API_READY");
}

// The usual course is RoomNoData, a capture request, RoomCaptured, a new query, then
// RoomEntitiesReady, which builds the anchors. With qa_stage at 0 or above no capture is
// requested, so such a run does not wait on a prompt.
void LiveMain::on_room_event(eng::XrEvent event) {
  eng::XrBackend* backend = backend_of(*this);
  if (!backend || !scene_understanding) return;
  switch (event) {
    case eng::XrEvent::RoomNoData:
      if (qa_stage >= 0) {
        eng::print_line("[V4_QA] scene_capture_prompt_suppressed; placement fallback remains active");
      } else {
        backend->request_room_capture();
      }
      break;
    case eng::XrEvent::RoomCaptured:
      // After a capture that did not succeed, the anchors already present stay and no query is
      // sent.
      if (backend->room_capture_succeeded()) {
        remove_room_anchors();
        backend->query_room();
      }
      break;
    case eng::XrEvent::RoomEntitiesReady:
      create_room_anchors();
      break;
    default:
      break;
  }
}

// Clears first, so a second RoomEntitiesReady replaces the anchors and does not double them. It
// uses scene_understanding untested, because on_room_event() has already checked it.
void LiveMain::create_room_anchors() {
  remove_room_anchors();
  eng::XrBackend* backend = backend_of(*this);
  if (!backend) return;
  for (const eng::XrRoomEntity& entity : backend->room_entities()) {
    std::string labels;
    // Labels "table" and "couch" are logged as "table,couch"; an entity without labels is logged
    // as "none".
    for (const std::string& l : entity.labels) labels += (labels.empty() ? "" : ",") + l;
    eng::print_line("[V2] ROOM_ENTITY " + (labels.empty() ? std::string("none") : labels));
    scene_understanding->create_child<RoomAnchor>()->setup_scene(entity);
  }
}

void LiveMain::remove_room_anchors() {
  if (!scene_understanding) return;
  // The children are queued for deletion and not erased on the spot, which would change the list
  // while the loop walks it.
  for (const auto& child : scene_understanding->children()) child->queue_free();
}

void LiveMain::requery_room() {
  eng::XrBackend* backend = backend_of(*this);
  if (!backend || !scene_understanding) return;
  remove_room_anchors();
  // The result says only whether the query was accepted. New anchors come later with
  // RoomEntitiesReady, and until then there are none.
  const bool asked = backend->query_room();
  eng::print_line("[V2_PLACE] ROOM_REQUERY reason=" + placement.placement_reason + " result=" + (asked ? "ok" : "failed"));
}

void LiveMain::on_table(const TableReport& table) {
  if (!xr_on || !board) return;
  const BoardPlacement::TableOutcome out = placement.on_table(head(), table, board->get_global_transform(), qa_stage >= 0);
  // With any other verdict the board keeps both its transform and its visibility, so a board
  // hidden by _request_front() stays hidden until a table is taken.
  if (out.verdict != BoardPlacement::TableVerdict::Placed) return;
  board->set_global_transform(out.board);
  board->visible = true;
}

// With a presentation present the generic grips never run, even if it has no polish object;
// otherwise two sets of grips could move the same board.
void LiveMain::update_grips() {
  if (level11_presentation) {  // a presentation brings its own grips
    if (level11_presentation->polish) level11_presentation->polish->grip_update();
    return;
  }
  if (hands.size() < 2) return;
  const eng::Transform3D space = origin->get_global_transform();
  auto hand = [&](const eng::XrController3D* c) {
    // The controller reports its grip relative to the XR origin, while the board's transform is
    // global. With an unrotated, unscaled origin at x = 1, a grip at x = 0.2 becomes 1.2.
    return BoardGrips::Hand{c->get_float("grip"), space * c->state().grip.transform};
  };
  const BoardGrips::Outcome out = grips.update(hand(hands[0]), hand(hands[1]), board->get_global_transform());
  if (out.grabbed) placement.manually_placed = true;
  if (out.board) board->set_global_transform(*out.board);
}

void LiveMain::read_xr_input() {
  if (hands.size() < 2 || !hands[0]->state().active || !hands[1]->state().active) return;
  const bool tutorial = level11_presentation && level11_presentation->tutorial_open();
  eng::Input& input = get_tree()->service<eng::Input>();
  // The remap runs on each frame with both controllers active, tutorial or not, since it also
  // receives the input service. A true result asks for a new placement.
  if (remap.read(hands[0]->state(), hands[1]->state(), playing, tutorial, input)) _request_front("left_stick_click");
  if (tutorial || !ui_ray) return;
  // Outside play the rays aim at the menu panel.
  if (playing) {
    ui_ray->hide_rays();
  } else {
    ui_ray->update_menu();
  }
}

void LiveMain::log_x_button(bool pressed) {
  Game* g = valid_game();
  // Logs only in chapter 0, stage 0. A missing heroine or a missing "yellow" effect is written as
  // zero, so a zero in the log does not prove that a value was measured.
  if (!g || g->chapter != 0 || g->stage != 0) return;
  Player* heroine = g->player.get();
  double yellow = 0.0;
  if (g->economy) {
    if (auto it = g->economy->effects.find("yellow"); it != g->economy->effects.end()) yellow = it->second;
  }
  eng::print_line(std::string("[V8_XR_X] pressed=") + (pressed ? "true" : "false") + " x=" +
                  std::to_string(heroine ? heroine->position.x : 0.0f) + " yellow_seconds=" + std::to_string(yellow) +
                  " breath=" + std::to_string(heroine ? heroine->breath : 0.0) +
                  " consumed=" + (heroine && heroine->forest_consumed ? "true" : "false"));
}

}  // namespace noralune
