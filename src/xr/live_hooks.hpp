#pragma once
// Where the mixed-reality host meets the edition's other pieces: the generic mirror and its
// compaction pass, the stage presentations of 1-1 and 1-2, the performance modes' classes, the
// interaction shell (restyle, pointer rays, diorama audio) and auto-play runs. Each piece plugs
// in here; while one is missing its hooks do nothing and answer as a host without it runs:
// nothing is mirrored, no HUD painter is swapped, no presentation is made.
#include <memory>

namespace eng {
class Dictionary;
class Node3D;
}  // namespace eng

namespace noralune {

class Game;
class LiveMain;
class StagePresentation;

class LiveHooks {
 public:
  LiveHooks() = delete;

  // --- Start-up ---------------------------------------------------------------------------
  // The frame meshes of every manifest entry into the mesh cache; returns how many loaded.
  static int load_mesh_cache(LiveMain& host);
  static void setup_restyle(LiveMain& host);
  static void setup_rays(LiveMain& host);
  static void setup_mirror_batches(LiveMain& host);
  static void setup_audio(LiveMain& host);
  static void setup_compaction(LiveMain& host);
  static void setup_frame_trace(LiveMain& host);
  // Every node entering the tree from now on goes to the mirror's sprite discovery.
  static void watch_new_nodes(LiveMain& host);
  // The GPU warm-up: one transparent instance of every cached frame mesh under `node`.
  static void fill_warmup(LiveMain& host, eng::Node3D& node);

  // --- Binding ------------------------------------------------------------------------------
  static void set_restyle(LiveMain& host, bool on);
  static void clear_mirror(LiveMain& host);
  // Performance mode 2 or more: the cached HUD painter (into the host's hud_painter) and the
  // touch controls without drawing.
  static void swap_hud_painter(LiveMain& host, Game& stage);
  static void swap_touch_controls(LiveMain& host, Game& stage);
  static void start_auto_play(LiveMain& host, Game& stage);
  static void bake_terrain(LiveMain& host, Game& stage);
  static void bind_visual_budget(LiveMain& host, Game& stage);
  // The presentation of 1-1 (stage 0) or 1-2 (stage 1) with its button glyphs, or nullptr.
  static std::unique_ptr<StagePresentation> make_presentation(LiveMain& host, int stage);
  // Right after the presentation's setup: the button glyphs of 1-1 (stage 0) or 1-2 (stage 1) as
  // the presentation's child, so they go with it.
  static void add_button_glyphs(LiveMain& host, StagePresentation& presentation, int stage);

  // --- The frame ------------------------------------------------------------------------------
  static void frame_trace_row(LiveMain& host);
  static void set_compaction(LiveMain& host, bool on);
  static void place_far_background(LiveMain& host, bool shown);
  static void hide_mirror(LiveMain& host);
  static void scan_sprites(LiveMain& host);
  static void update_visual_budget(LiveMain& host);
  static void sync_sprites(LiveMain& host);
  static void sync_background(LiveMain& host);
  static void sync_solids(LiveMain& host);
  static void marketing_captures(LiveMain& host);
  // Last of the frame, with the host's frame cost so far.
  static void qa_frame(LiveMain& host, double host_ms);
  static void auto_play_physics(LiveMain& host);
  static void release_touch(LiveMain& host);
  // For the performance log: the mirror's registered sprites, the visual budget's `active`.
  static int cached_sprites(LiveMain& host);
  static int visual_budget_active(LiveMain& host);

  // --- Stage end --------------------------------------------------------------------------
  // The diorama audio's events as one JSON object.
  static const char* audio_events(LiveMain& host);
  static void auto_play_finished(LiveMain& host, bool ok, const eng::Dictionary& result);
};

}  // namespace noralune
