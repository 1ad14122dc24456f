// The mixed-reality host's frame: redraw requests, placement, the GPU warm-up, the opening,
// the board's shader parameters, the UI quad and panels, binding and the stage's syncs, the
// controllers, and the performance log, in this order.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/audio/audio_server.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "engine/ui/control.hpp"
#include "engine/video/video_player.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "engine/xr/xr_quad_layer.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/bexa_opening.hpp"
#include "src/classic/game.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/xr/hud_cached.hpp"
#include "src/xr/live_hooks.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/stage_presentation.hpp"

namespace noralune {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string truth(bool b) { return b ? "true" : "false"; }

std::string fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

const char* update_mode_name(eng::Viewport::UpdateMode m) {
  switch (m) {
    case eng::Viewport::UpdateMode::Always:
      return "always";
    case eng::Viewport::UpdateMode::Once:
      return "once";
    case eng::Viewport::UpdateMode::Never:
      return "never";
  }
  return "once";
}

}  // namespace

void LiveMain::process(double dt) {
  if (!booted) return;
  const Clock::time_point frame_start = Clock::now();
  eng::SceneTree& tree = *get_tree();
  frame_sync_ms = 0.0;
  // 1.
  LiveHooks::frame_trace_row(*this);
  // 2.
  clock += dt;
  hear_from_head();
  // 3.
  request_redraws();
  // 4.
  if (xr_on) update_placement();
  // 5.
  if (!gpu_cache_warmed && (!xr_on || !placement.placement_pending)) run_warmup();
  if (warmup_ && tree.frame_count() - warmup_start_frame_ >= WARMUP_FRAMES) finish_warmup();
  // 6.
  if (!intro_started && qa_stage < 0 && gpu_cache_ready && (!xr_on || !placement.placement_pending)) start_opening();
  // 7.
  watch_opening();
  // 8.
  send_board_params();
  // 9.
  playing = app && app->game.valid() && app->screen == "game";
  // 10.
  update_ui_quality();
  // 11.
  LiveHooks::set_compaction(*this, playing);
  LiveHooks::place_far_background(*this, playing && !placement.placement_pending);
  // 12.
  update_panels();
  // 13.
  if (!xr_on && !playing) place_menu_in_front();
  // 14.
  if (!playing) LiveHooks::hide_mirror(*this);
  // 15.
  sync_stage();
  // 16.
  if (xr_on) {
    if (!playing && !placement.placement_pending) place_menu_in_front();
    if (!placement.placement_pending && BoardPlacement::tracking_valid(head())) {
      read_xr_input();
      if (!placement.placement_pending) update_grips();
    }
  }
  // 17.
  if (level11_presentation) level11_presentation->update_ui(playing);
  // 18.
  if (options.walk) {
    eng::Input& input = tree.service<eng::Input>();
    if (playing) {
      input.action_press("right");
    } else if (input.is_action_pressed("right")) {
      input.action_release("right");  // no walk outlives play
    }
  }
  // 19.
  LiveHooks::qa_frame(*this, ms_since(frame_start));
  log_performance(dt * 1000.0, ms_since(frame_start));
}

void LiveMain::hear_from_head() {
  eng::AudioServer* audio = get_tree()->find_service<eng::AudioServer>();
  if (!audio || !camera) return;
  const eng::Transform3D head = camera->get_global_transform();
  eng::AudioListener3D& ear = audio->listener();
  ear.position = head.origin;
  ear.forward = (-head.basis.z).normalized();
  ear.up = head.basis.y.normalized();
}

void LiveMain::request_redraws() {
  eng::SceneTree& tree = *get_tree();
  Game* g = valid_game();
  LiveRedrawGate::Frame f;
  f.physics_frame = tree.physics_frame_count();
  const HudCached* painter = hud_painter.get();
  f.hud_painter = painter != nullptr;
  f.hud_draw_revision = painter ? painter->draw_revision : -1;
  f.hints_active = g && g->contextual_hints && g->contextual_hints->is_visible_in_tree();
  f.screen_is_game = app && app->screen == "game";
  const LiveRedrawGate::Requests r = redraw_gate_.update(f);
  new_physics_frame_ = r.source_view;
  hud_draw_revision = redraw_gate_.rendered_revision();
  frame_hud_submitted = r.ui_buffer;
  if (r.source_view && source_view) source_view->request_update();
  if (r.ui_buffer && menu_view) {
    if (menu_view->update_mode() == eng::Viewport::UpdateMode::Always) menu_view->set_update_mode(eng::Viewport::UpdateMode::Once);
    menu_view->request_update();
  }
}

void LiveMain::update_placement() {
  const std::string reason = placement.placement_reason;
  const BoardPlacement::Head h = head();
  auto placed = placement.update(h, board->get_global_transform(), clock);
  // 4. After a placement, the room's anchors are made again.
  if (!placed) {
    if (!placement.placement_pending && placement.room_refresh_pending && scene_understanding && BoardPlacement::tracking_valid(h)) {
      placement.room_refresh_pending = false;
      requery_room();
    }
    return;
  }
  board->set_global_transform(*placed);
  board->visible = true;
  place_menu_in_front();
  const eng::Vec3 cam = camera->get_global_transform().origin, at = board->global_position(), fw = _horizontal_forward();
  auto v3 = BoardPlacement::vec_text;
  if (menu_composition) {
    eng::XrServer* xr = get_tree()->find_service<eng::XrServer>();
    const bool native = xr && xr->backend() && xr->backend()->native_quads();
    eng::print_line("[V2] UI_NATIVE menu=" + truth(native) + " hud=" + truth(native) + " ui=1920x1080 hud_buffer=1920x1080 source=480x270 target=1.0 msaa=" +
                    std::to_string(quality_msaa) + "x");
  }
  eng::print_line("[V2_PLACE] reason=" + reason + " camera=" + v3(cam) + " board=" + v3(at) + " forward=" + v3(fw) +
                  " below_eye=" + fixed(cam.y - at.y, 3) + " board_in_view=" + truth(board_in_view()) +
                  " count=" + std::to_string(placement.placement_count));
  if (placement.room_refresh_pending && scene_understanding) {
    placement.room_refresh_pending = false;
    requery_room();
  }
}

void LiveMain::run_warmup() {
  gpu_cache_warmed = true;
  // One transparent instance of every cached frame mesh, drawn for a few frames so that the
  // driver has compiled and uploaded everything before the opening plays.
  warmup_ = board->create_child<eng::Node3D>("CachedFrameWarmup");
  warmup_->transform.origin = {0, 0.2f, 0};
  LiveHooks::fill_warmup(*this, *warmup_);
  warmup_start_frame_ = get_tree()->frame_count();
}

void LiveMain::finish_warmup() {
  const int meshes = warmup_->get_child_count();
  warmup_->queue_free();
  warmup_ = nullptr;
  gpu_cache_ready = true;
  eng::print_line("[V4_WARMUP] cached_meshes=" + std::to_string(meshes) + " actual_renderer_frames=4 complete=true");
}

void LiveMain::start_opening() {
  if (!app) return;
  intro_started = true;
  app->show_intro();
  if (BexaOpening* intro = app->intro) {
    // The opening keeps the host's time, so that a replayed session sees it at the same frames.
    intro->clock_ms = [this] { return static_cast<uint64_t>(clock * 1000.0); };
    intro->started = std::max<uint64_t>(1, intro->clock_ms());
    intro->completed.connect(this, [](const std::string& why) { eng::print_line("[V2] ORIGINAL_SPLASH_DONE " + why); });
  }
  eng::print_line("[V2] ORIGINAL_SPLASH_STARTED");
}

void LiveMain::watch_opening() {
  if (!app || app->screen != "studio" || !app->intro) return;
  BexaOpening* intro = app->intro;
  if (intro->first_frame && !intro_video_seen_) {
    intro_video_seen_ = true;
    eng::print_line("[V2] ORIGINAL_VIDEO_FRAME_OK");
  }
  const eng::Vec2 size{SOURCE_WIDTH, SOURCE_HEIGHT};
  intro->set_position({0, 0});
  intro->set_size(size);
  if (intro->video) {
    intro->video->set_position({0, 0});
    intro->video->set_size(size);
  }
}

void LiveMain::send_board_params() {
  if (board) board_params_.update(board->get_global_transform(), get_tree()->service<eng::Renderer3D>());
}

void LiveMain::update_ui_quality() {
  Game* g = valid_game();
  // 1.
  const bool has_host = app && app->game.valid();
  LiveHooks::set_restyle(*this, !has_host || (g && g->chapter == 0 && g->stage <= 1));
  // 2.
  if (app && app->screen != last_screen) {
    last_screen = app->screen;
    const int children = app->ui ? app->ui->get_child_count() : 0;
    eng::print_line("[V2_UI] screen=" + last_screen + " children=" + std::to_string(children) +
                    " menu_update=" + update_mode_name(menu_view->update_mode()));
  }
  // 3.
  if (playing != was_playing_) {
    was_playing_ = playing;
    menu_view->set_update_mode(eng::Viewport::UpdateMode::Always);
  }
  // 4.
  if (eng::CanvasLayer* hud = source_hud_canvas.get()) hud->visible = playing;
  // 5.
  if (!xr_on || !menu_composition) return;
  menu_composition->visible = !placement.placement_pending;
  menu_panel->layers = 0;
  hud_panel->layers = 0;
  if (!playing) {
    eng::Transform3D t = menu_panel->get_global_transform();
    t.basis = t.basis.orthonormalized();
    menu_composition->set_global_transform(t);
  } else {
    hud_panel->transform.origin = {0, 0.3f, 0.08f};
    const eng::Vec3 at = hud_panel->global_position();
    eng::Transform3D t{_ui_facing(at), at};
    hud_panel->set_global_transform(t);
    menu_composition->set_global_transform(t);
  }
}

void LiveMain::update_panels() {
  menu_panel->visible = !playing;
  live_grid->visible = playing;
  terrain_grid->visible = playing;
  plinth->visible = playing;
  hud_panel->visible = playing && !level11_presentation;
}

void LiveMain::place_menu_in_front() {
  if (!camera) return;
  const eng::Transform3D cam = camera->get_global_transform();
  eng::Vec3 at;
  if (app && app->screen == "studio") {
    at = cam.origin + (-cam.basis.z).normalized() * 0.95f;
  } else {
    at = cam.origin + _horizontal_forward() * 0.85f - eng::Vec3{0, 0.1f, 0};
  }
  menu_panel->set_global_transform({_ui_facing(at), at});
}

void LiveMain::sync_stage() {
  StageHost* current = app ? app->game.get() : nullptr;
  if (!current || current->is_queued_for_deletion()) {
    LiveHooks::hide_mirror(*this);
    return;
  }
  if (current->object_id() != game_id) {
    if (auto* classic = dynamic_cast<Game*>(current)) {
      _bind_game(*classic);
    } else {
      // The layout stage runtime's stages run in the source view unbound.
      game_id = current->object_id();
      game.reset();
    }
  }
  if (!playing || !valid_game()) return;
  LiveHooks::scan_sprites(*this);
  if (!new_physics_frame_) return;
  if (clock - bound_at >= BUDGET_DELAY) LiveHooks::update_visual_budget(*this);
  const Clock::time_point start = Clock::now();
  if (level11_presentation) {
    level11_presentation->sync_sprites();
    level11_presentation->sync_background();
  } else {
    LiveHooks::sync_sprites(*this);
    LiveHooks::sync_background(*this);
  }
  LiveHooks::sync_solids(*this);
  frame_sync_ms = ms_since(start);
  perf_log_.add_sync(frame_sync_ms);
  LiveHooks::marketing_captures(*this);
}

void LiveMain::log_performance(double frame_ms, double host_ms) {
  eng::SceneTree& tree = *get_tree();
  engine_process_sum_ += tree.process_ms();
  engine_physics_sum_ += tree.physics_ms();
  auto period = perf_log_.add_frame(frame_ms, host_ms);
  if (!period) return;
  const eng::DrawStats3D& stats = tree.service<eng::Renderer3D>().stats();
  Game* g = valid_game();
  const double frames = static_cast<double>(std::max<size_t>(1, period->frames));
  eng::print_line("[V2_PERF] fps=" + fixed(period->fps, 1) + " p95_ms=" + fixed(period->p95_ms, 2) + " draw_calls=" +
                  std::to_string(stats.draw_calls) + " objects=" + std::to_string(stats.objects) + " stage=" +
                  std::to_string(g ? g->stage + 1 : 0) + " cached_sprites=" + std::to_string(LiveHooks::cached_sprites(*this)) +
                  " board_in_view=" + truth(board_in_view()));
  eng::print_line("[V4_CPU] mirror_ms=" + fixed(period->mirror_ms, 3) + " sync_ms=" + fixed(period->sync_ms, 3) + " engine_process_ms=" +
                  fixed(engine_process_sum_ / frames, 3) + " engine_physics_ms=" + fixed(engine_physics_sum_ / frames, 3) +
                  " redraw_active=" + std::to_string(LiveHooks::visual_budget_active(*this)));
  engine_process_sum_ = engine_physics_sum_ = 0.0;
}

}  // namespace noralune
