/*
 * Routes the host's start-up, binding and frame steps to the objects that carry them out. The
 * hooks keep no state of their own: they create objects, store them in the host's fields and later
 * call through those fields, mostly after a null check. Start-up hooks therefore decide what the
 * later ones can reach; a host without a mirror, for example, passes through the mirror hooks with
 * no effect.
 */
#include "src/xr/live_hooks.hpp"

#include <memory>

#include "engine/render3d/node_3d.hpp"
#include "engine/xr/xr_origin_3d.hpp"
#include "src/classic/game.hpp"
#include "src/xr/auto_play_run.hpp"
#include "src/xr/diorama_audio.hpp"
#include "src/xr/far_background.hpp"
#include "src/xr/frame_trace.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/hud_cached.hpp"
#include "src/xr/input_without_touch_art.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/prompt_icons13.hpp"
#include "src/xr/prompt_icons15.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/ui_polish10.hpp"
#include "src/xr/ui_ray.hpp"
#include "src/xr/visual_budget.hpp"
#include "src/xr/visual_budget_tight.hpp"

namespace noralune {

// Hooks whose pieces have not arrived do nothing, as described in the header.
int LiveHooks::load_mesh_cache(LiveMain& host) { return host.mirror ? host.mirror->load_mesh_cache() : 0; }
void LiveHooks::setup_restyle(LiveMain& host) {
  // The host owns the node as its child and keeps only a plain pointer to it. It is added first,
  // so setup already finds it under the host.
  host.ui_polish10 = host.add_child(std::make_unique<UiPolish10>());
  host.ui_polish10->setup(host);
}
void LiveHooks::setup_rays(LiveMain& host) {
  host.ui_ray = host.add_child(std::make_unique<UiRay>());
  host.ui_ray->setup(host);
}
void LiveHooks::setup_mirror_batches(LiveMain& host) {
  if (!host.mirror) return;
  // The batches come first, since the far background below is handed the mirror's atlas texture
  // and its number of names.
  host.mirror->setup_batches();
  // Performance mode 3 with XR: the far sky on its own layer, the board keeping the near planes.
  if (host.perf_mode < 3 || !host.xr_on || !host.origin || !host.mirror->atlas_texture) return;
  host.far_background = std::make_unique<FarBackground>();
  host.far_background->setup(host, *host.origin, host.mirror->atlas_texture, static_cast<int>(host.mirror->atlas_names.size()));
  // The mirror gives up its far contours only once the far background reports that it is
  // supported; otherwise the board keeps drawing them.
  if (host.far_background->supported) host.mirror->use_near_contours();
}
void LiveHooks::setup_audio(LiveMain& host) {
  host.diorama_audio = host.add_child(std::make_unique<DioramaAudio>());
  host.diorama_audio->setup(host);
}
void LiveHooks::setup_compaction(LiveMain& host) {
  if (host.mirror) host.mirror->setup_compaction();
}
void LiveHooks::setup_frame_trace(LiveMain& host) {
  // The trace takes the tree by reference, so the host must already be inside one when this is
  // called.
  host.frame_trace = std::make_unique<FrameTrace>(*host.get_tree());
  host.frame_trace->install(host);
}
void LiveHooks::watch_new_nodes(LiveMain& host) {
  if (host.mirror) host.mirror->watch_new_nodes();
}
void LiveHooks::fill_warmup(LiveMain& host, eng::Node3D& node) {
  if (host.mirror) host.mirror->fill_warmup(node);
}

void LiveHooks::set_restyle(LiveMain& host, bool on) {
  if (host.ui_polish10) host.ui_polish10->set_active(on);
}
void LiveHooks::clear_mirror(LiveMain& host) {
  if (host.mirror) host.mirror->clear();
}
// The result is stored even when it is nullptr, so the host never keeps the painter of an earlier
// stage.
void LiveHooks::swap_hud_painter(LiveMain& host, Game& stage) { host.hud_painter = HudCached::install(stage); }
// The returned pointer is not needed here, because install has already stored the new controls in
// the stage.
void LiveHooks::swap_touch_controls(LiveMain&, Game& stage) { InputWithoutTouchArt::install(stage); }
void LiveHooks::start_auto_play(LiveMain& host, Game& stage) {
  // The run is made by the first frame_trace_row; a stage bound before that is not passed to it
  // here.
  if (host.auto_play) host.auto_play->bind(stage);
}
void LiveHooks::bake_terrain(LiveMain& host, Game&) {
  // The terrain, then every sprite already under the stage host.
  host._bake_terrain();
  host._scan_sprites();
}
void LiveHooks::bind_visual_budget(LiveMain& host, Game& stage) {
  // Either flag selects the tight budget, but only tick_redraw makes it tick driven. With
  // tight_budget alone, tick_driven is false; with tick_redraw alone, the tight class is used and
  // tick_driven is true.
  if (host.tight_budget || host.tick_redraw) {
    auto tight = std::make_unique<VisualBudgetTight>();
    tight->bind(stage);
    tight->tick_driven = host.tick_redraw;
    // Handed over after bind and tick_driven are done, so the host never holds a half-prepared
    // tight budget. The previous stage's budget is destroyed by this assignment.
    host.visual_budget = std::move(tight);
  } else {
    host.visual_budget = std::make_unique<VisualBudget>();
    host.visual_budget->bind(stage);
  }
}
std::unique_ptr<StagePresentation> LiveHooks::make_presentation(LiveMain&, int stage) {
  // Both stages share one presentation class; the stage number only selects the look given to it.
  return std::make_unique<ForestPresentation>(PresentationLook::of_stage(stage));
}

void LiveHooks::add_button_glyphs(LiveMain& host, StagePresentation& presentation, int stage) {
  // Stage 1 gets its own glyph set and any other number the common one. The presentation owns the
  // result, so the glyphs are destroyed together with it.
  std::unique_ptr<PromptIcons13> made = stage == 1 ? std::make_unique<PromptIcons15>() : std::make_unique<PromptIcons13>();
  presentation.add_child(std::move(made))->setup(host);
}

void LiveHooks::frame_trace_row(LiveMain& host) {
  // Made on first use. The other auto-play hooks test this pointer and do nothing until this has
  // run once.
  if (!host.auto_play) host.auto_play = std::make_unique<AutoPlayRun>(host);
  host.auto_play->frame_start();
}
void LiveHooks::set_compaction(LiveMain& host, bool on) {
  if (host.mirror) host.mirror->set_compaction(on);
}
void LiveHooks::place_far_background(LiveMain& host, bool shown) {
  // The far background exists only after setup_mirror_batches has made it, which takes performance
  // mode 3, XR and an atlas texture. In other set-ups this does nothing.
  if (host.far_background && host.board) host.far_background->place(*host.board, shown);
}
void LiveHooks::hide_mirror(LiveMain& host) {
  if (host.mirror) host.mirror->hide();
}
void LiveHooks::scan_sprites(LiveMain& host) {
  if (host.mirror) host.mirror->scan_pending();
}
void LiveHooks::update_visual_budget(LiveMain& host) {
  if (host.visual_budget) host.visual_budget->update();
}
// These three go through the host's own methods, which check for the mirror themselves.
void LiveHooks::sync_sprites(LiveMain& host) { host._sync_sprites(); }
void LiveHooks::sync_background(LiveMain& host) { host._sync_background(); }
void LiveHooks::sync_solids(LiveMain& host) { host._sync_solids(); }
void LiveHooks::marketing_captures(LiveMain& host) {
  if (host.auto_play) host.auto_play->marketing();
}
void LiveHooks::qa_frame(LiveMain& host, double host_ms) {
  if (!host.auto_play) return;
  // Stored before frame_end is called, so the host already carries this frame's value while the
  // run closes the frame.
  host.frame_visual_active = visual_budget_active(host);
  host.auto_play->frame_end(host_ms, host.mirror ? host.mirror->frame_changes : 0);
}
void LiveHooks::auto_play_physics(LiveMain& host) {
  if (host.auto_play) host.auto_play->physics_tick();
}
void LiveHooks::release_touch(LiveMain& host) {
  if (host.auto_play) host.auto_play->release_touch();
}
int LiveHooks::cached_sprites(LiveMain& host) { return host.mirror ? static_cast<int>(host.mirror->sprites.size()) : 0; }
// Without a budget the answer is 0, the same as for a budget with nothing active.
int LiveHooks::visual_budget_active(LiveMain& host) { return host.visual_budget ? host.visual_budget->active : 0; }

const char* LiveHooks::audio_events(LiveMain&) { return "{}"; }
void LiveHooks::auto_play_finished(LiveMain& host, bool ok, const eng::Dictionary& result) {
  if (host.auto_play) host.auto_play->stage_finished(ok, result);
}

}  // namespace noralune
