#include "src/xr/live_hooks.hpp"

#include <memory>

#include "src/xr/diorama_audio.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/stage_presentation.hpp"
#include "src/xr/ui_ray.hpp"

namespace noralune {

// Until their pieces arrive every hook does nothing, as described in the header.
int LiveHooks::load_mesh_cache(LiveMain&) { return 0; }
void LiveHooks::setup_restyle(LiveMain&) {}
void LiveHooks::setup_rays(LiveMain& host) {
  host.ui_ray = host.add_child(std::make_unique<UiRay>());
  host.ui_ray->setup(host);
}
void LiveHooks::setup_mirror_batches(LiveMain&) {}
void LiveHooks::setup_audio(LiveMain& host) {
  host.diorama_audio = host.add_child(std::make_unique<DioramaAudio>());
  host.diorama_audio->setup(host);
}
void LiveHooks::setup_compaction(LiveMain&) {}
void LiveHooks::setup_frame_trace(LiveMain&) {}
void LiveHooks::watch_new_nodes(LiveMain&) {}
void LiveHooks::fill_warmup(LiveMain&, eng::Node3D&) {}

void LiveHooks::set_restyle(LiveMain&, bool) {}
void LiveHooks::clear_mirror(LiveMain&) {}
void LiveHooks::swap_hud_painter(LiveMain&, Game&) {}
void LiveHooks::swap_touch_controls(LiveMain&, Game&) {}
void LiveHooks::start_auto_play(LiveMain&, Game&) {}
void LiveHooks::bake_terrain(LiveMain&, Game&) {}
void LiveHooks::bind_visual_budget(LiveMain&, Game&) {}
std::unique_ptr<StagePresentation> LiveHooks::make_presentation(LiveMain&, int) { return nullptr; }

void LiveHooks::frame_trace_row(LiveMain&) {}
void LiveHooks::set_compaction(LiveMain&, bool) {}
void LiveHooks::place_far_background(LiveMain&, bool) {}
void LiveHooks::hide_mirror(LiveMain&) {}
void LiveHooks::scan_sprites(LiveMain&) {}
void LiveHooks::update_visual_budget(LiveMain&) {}
void LiveHooks::sync_sprites(LiveMain&) {}
void LiveHooks::sync_background(LiveMain&) {}
void LiveHooks::sync_solids(LiveMain&) {}
void LiveHooks::marketing_captures(LiveMain&) {}
void LiveHooks::qa_frame(LiveMain&) {}
void LiveHooks::auto_play_physics(LiveMain&) {}
void LiveHooks::release_touch(LiveMain&) {}
int LiveHooks::cached_sprites(LiveMain&) { return 0; }
int LiveHooks::visual_budget_active(LiveMain&) { return 0; }

const char* LiveHooks::audio_events(LiveMain&) { return "{}"; }
void LiveHooks::auto_play_finished(LiveMain&, bool) {}

}  // namespace noralune
