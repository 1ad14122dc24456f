#pragma once
// The mixed-reality host: the root of the headset build's main scene. It runs the whole 2D
// application unchanged inside a 480x270 off-screen view (`source_view`), moves the
// application's UI layer and each stage's HUD layer into one 1920x1080 off-screen view (the UI
// buffer), shows menus and HUD on a floating quad, and stands the running classic stage on the
// diorama board, a 0.7 m x 0.39375 m board in the user's room. It changes no game rule: it
// watches the application controller's stage host, re-dresses each new one for 3D (binding)
// and feeds it input.
//
// Hooks, in the order they run:
//   enter_tree()         start-up, once: launch arguments, physics rate, the frame-mesh cache,
//                        the 3D world and the board, the off-screen views with the application
//                        inside, the panels; a QA level run starts its stage here; ends with
//                        `booted` and "[V2] LIVE_READY".
//   physics_process(dt)  priority -10, before the stages: auto-play runs only.
//   process(dt)          priority 100, after the controller, the stage hosts and the HUD
//                        painters: the frame order (live_main_frame.cpp), binding a new stage
//                        host (live_main_bind.cpp). Nothing before `booted`.
// The host runs in every pause state.
//
// Board placement and room anchoring (live_main_place.cpp, BoardPlacement, RoomAnchor,
// BoardGrips), the controllers' input (XrInputRemap) and the world-1 swaps (Minimal13) are the
// host's own; what belongs to the edition's other pieces (the generic mirror, the stage
// presentations, the performance modes' classes, the interaction shell, auto-play) is reached
// through LiveHooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform3d.hpp"
#include "engine/xr/xr_types.hpp"
#include "src/xr/board_grips.hpp"
#include "src/xr/board_placement.hpp"
#include "src/xr/board_shader_params.hpp"
#include "src/xr/live_cache_manifest.hpp"
#include "src/xr/live_options.hpp"
#include "src/xr/live_perf_log.hpp"
#include "src/xr/live_redraw_gate.hpp"
#include "src/xr/xr_input_remap.hpp"

namespace eng {
class Camera3D;
class Dictionary;
class CanvasLayer;
class DirectionalLight3D;
class MeshInstance3D;
class Node3D;
class Viewport;
class XrController3D;
class XrOrigin3D;
class XrQuadLayer;
class Material3D;
class VisualInstance3D;
}  // namespace eng

namespace noralune {

class AppController;
class FarBackground;
class AutoPlayRun;
class FrameTrace;
class Game;
class HudCached;
class VisualBudget;
class LiveMirror;
class StagePresentation;
class UiRay;
class UiPolish10;
class DioramaAudio;

class LiveMain : public eng::Node {
 public:
  // --- Sizes -----------------------------------------------------------------------------------
  static constexpr int SOURCE_WIDTH = 480, SOURCE_HEIGHT = 270;
  static constexpr int UI_WIDTH = 1920, UI_HEIGHT = 1080;
  static constexpr float UI_SCALE = 4.0f;
  static constexpr float BOARD_WIDTH = 0.7f, BOARD_HEIGHT = 0.39375f;
  static constexpr float SOURCE_PIXEL = BOARD_WIDTH / SOURCE_WIDTH;  // metres on the board
  static constexpr int COMPACTION_CAPACITY = SOURCE_WIDTH * SOURCE_HEIGHT;
  static constexpr int PROCESS_PRIORITY = 100;
  static constexpr int PHYSICS_PRIORITY = -10;
  static constexpr double PERF_PERIOD_MS = 5000.0;
  static constexpr double BUDGET_DELAY = 0.75;  // host seconds after a binding before the visual budget updates
  static constexpr int WARMUP_FRAMES = 4;
  static constexpr const char* MANIFEST = "res://v2/live_cache/manifest.json";
  static constexpr const char* BACKDROP_ATLAS = "res://v2/live_cache/background_atlas.json";
  static constexpr const char* PLACEMENT_FILE = "user://v2-placement.cfg";

  LiveMain();
  ~LiveMain() override;
  LiveMain(const LiveMain&) = delete;
  LiveMain& operator=(const LiveMain&) = delete;

  // --- Members other pieces read (and some write) ------------------------------------------------
  eng::XrOrigin3D* origin = nullptr;
  eng::Camera3D* camera = nullptr;              // the XR camera, or the preview's fixed camera
  std::vector<eng::XrController3D*> hands;      // [0] "left_hand", [1] "right_hand"; empty without XR
  eng::Node3D* board = nullptr;                 // "TabletopDiorama"
  eng::MeshInstance3D* plinth = nullptr;
  eng::MeshInstance3D* shadow_catcher = nullptr;
  eng::MeshInstance3D* menu_panel = nullptr;
  eng::MeshInstance3D* hud_panel = nullptr;
  eng::XrQuadLayer* menu_composition = nullptr;  // the UI quad; also the HUD's (with XR only)
  eng::XrQuadLayer* hud_composition = nullptr;
  eng::MeshInstance3D* desktop_table = nullptr;  // without XR
  eng::DirectionalLight3D* light = nullptr;
  eng::Viewport* source_view = nullptr;
  eng::Viewport* menu_view = nullptr;           // the UI buffer ...
  eng::Viewport* hud_view = nullptr;            // ... the same view
  // The live voxel grid and the terrain grid: instanced prisms with the mirror, else the live
  // grid is a flat face showing the source view.
  eng::VisualInstance3D* live_grid = nullptr;
  std::shared_ptr<eng::Material3D> live_material;
  eng::VisualInstance3D* terrain_grid = nullptr;
  std::shared_ptr<eng::Material3D> terrain_material;
  LiveCacheManifest manifest;                   // the frame-mesh manifest as read
  bool mirror_enabled = false;                  // the manifest and the backdrop atlas were found
  // The generic mirror (sprites, sprite_batches, background_nodes, meshes, compact_effect ...),
  // made when mirror_enabled.
  std::unique_ptr<LiveMirror> mirror;

  AppController* app = nullptr;
  eng::Weak<Game> game;                         // the bound stage host (stays after it ends)
  eng::ObjectId game_id = 0;
  StagePresentation* level11_presentation = nullptr;
  // Makes the presentation of 1-1 (0) or 1-2 (1); nullptr while there is none.
  std::function<std::unique_ptr<StagePresentation>(int stage)> make_presentation;
  UiRay* ui_ray = nullptr;                      // the pointer rays
  UiPolish10* ui_polish10 = nullptr;            // the UI restyle of the menus, 1-1 and 1-2
  DioramaAudio* diorama_audio = nullptr;        // the recordings and the bus meters
  eng::Weak<eng::CanvasLayer> source_hud_canvas;
  eng::Weak<HudCached> hud_painter;             // the cached HUD painter, when installed
  int hud_draw_revision = -1;                   // its revision last rendered into the UI buffer
  std::unique_ptr<VisualBudget> visual_budget;  // the bound stage's, at performance mode 2 or more
  std::unique_ptr<FarBackground> far_background;  // at performance mode 3 with XR

  bool xr_on = false;
  bool booted = false;
  BoardPlacement placement;                     // placement_pending, placement_reason, placement_count, manually_placed ...
  BoardGrips grips;                             // the generic grips
  XrInputRemap remap;                           // the controllers onto the game's input
  eng::Node3D* scene_understanding = nullptr;   // holds the room anchors (with XR and a room service)
  bool gpu_cache_warmed = false;
  bool gpu_cache_ready = false;

  LiveOptions options;                          // the launch arguments
  int perf_mode = 2;
  bool low_cost = false;
  int quality_msaa = 4;
  bool merge_voxel_rows = true;
  bool tight_budget = false;
  bool tick_redraw = false;
  int requested_hz = 60;
  int requested_max_steps = 8;

  int qa_stage = -1;
  bool bot = false;
  bool replay = false;
  bool qa_finished = false;
  double clock = 0.0;                           // host seconds since start
  std::string qa_out;                           // the QA output folder
  // The auto-play run's own state (`pilot`, `replay_frames`, the injected touches, the frame
  // intervals ...; src/xr/auto_play_run.hpp), made at start-up in every run; the frame trace with
  // "--qa-frame-trace" (src/xr/frame_trace.hpp).
  std::unique_ptr<AutoPlayRun> auto_play;
  std::unique_ptr<FrameTrace> frame_trace;
  // This frame's figures for the frame trace: the syncs' cost, whether the UI buffer was asked to
  // render, the visual budget's `active`.
  double frame_sync_ms = 0.0;
  bool frame_hud_submitted = false;
  int frame_visual_active = 0;

  // --- What this host has done (logs and tests read them) ---------------------------------------
  int bind_count = 0;
  bool intro_started = false;
  bool playing = false;
  std::string last_screen;
  double bound_at = 0.0;                        // `clock` at the last binding

  // --- Operations other pieces call ---------------------------------------------------------------
  // The orientation of a panel at a point: +z towards the camera, x along the camera's right.
  eng::Basis _ui_facing(eng::Vec3 point) const;
  // The user's horizontal view direction.
  eng::Vec3 _horizontal_forward();
  void _show_level11_tutorial();
  void _release_touch();
  // A placement request (board hidden until placed again), with XR.
  void _request_front(const std::string& reason);
  // Head tracking is good enough to place the board and read the controllers.
  bool _tracking_valid() const;
  // The user's head as placement sees it (the camera's view included).
  BoardPlacement::Head head() const;
  // A table found in the room (room anchors call it through the group "v2_room").
  void on_table(const TableReport& table);
  // The bound stage host, when it is still alive.
  Game* valid_game() const;
  // Whether the board's centre lies in the camera's view.
  bool board_in_view() const;
  // The generic mirror's operations (nothing without the mirror).
  void _scan_sprites(const std::vector<eng::Node*>& candidates = {});
  void _sync_sprites();
  void _sync_background();
  void _sync_solids();
  void _bake_terrain();

 protected:
  void enter_tree() override;
  void process(double dt) override;
  void physics_process(double dt) override;

 private:
  // Start-up (live_main.cpp).
  void read_options();
  void load_frame_meshes();
  void setup_world();
  void setup_board();
  void setup_views();
  void start_qa_level();
  void log_ready() const;
  void on_xr_event(int event);

  // Placement and the room (live_main_place.cpp).
  void read_saved_pose();
  void setup_room();
  void create_room_anchors();
  void remove_room_anchors();
  void requery_room();
  void update_grips();
  void read_xr_input();
  void on_room_event(eng::XrEvent event);
  // "[V8_XR_X]": the X button's change of state in 1-1.
  void log_x_button(bool pressed);

  // The frame (live_main_frame.cpp).

  // 3D sound is heard from the head (the camera), as the listener "HeadAudioListener" would.
  void hear_from_head();
  void request_redraws();
  void update_placement();
  void run_warmup();
  void finish_warmup();
  void start_opening();
  void watch_opening();
  void send_board_params();
  void update_ui_quality();
  void update_panels();
  void place_menu_in_front();
  void sync_stage();
  void log_performance(double frame_ms, double host_ms);

  // Binding (live_main_bind.cpp).
  void _bind_game(Game& host);
  void on_stage_finished(bool ok, const eng::Dictionary& result);

  LiveRedrawGate redraw_gate_;
  BoardShaderParams board_params_;
  LivePerfLog perf_log_;
  eng::Node3D* warmup_ = nullptr;
  uint64_t warmup_start_frame_ = 0;
  bool was_playing_ = false;
  bool new_physics_frame_ = false;
  double engine_process_sum_ = 0.0;
  double engine_physics_sum_ = 0.0;
  bool intro_video_seen_ = false;
  bool started_ = false;
};

}  // namespace noralune
