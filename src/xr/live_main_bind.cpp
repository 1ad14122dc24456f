// Binding a new classic stage host to the mixed-reality host, and the end of its stage.
#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/render/viewport.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/xr/hud_cached.hpp"
#include "src/xr/live_hooks.hpp"
#include "src/xr/minimal13.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/stage_presentation.hpp"

namespace noralune {

void LiveMain::_bind_game(Game& host) {
  const bool forest_demo = host.chapter == 0 && host.stage <= 1;
  // 1.
  LiveHooks::set_restyle(*this, forest_demo);
  // 2.
  if (level11_presentation) {
    level11_presentation->shutdown();
    level11_presentation->queue_free();
    level11_presentation = nullptr;
  }
  // 3.
  game = &host;
  game_id = host.object_id();
  // 4.
  if (host.chapter == 0) {
    Minimal13::setup(host, get_tree()->service<eng::InputMap>());
    if (host.stage == 1) Minimal13::setup15(host);
  }
  // 5.
  LiveHooks::clear_mirror(*this);
  hud_painter.reset();
  // 6.
  if (perf_mode >= 2) {
    LiveHooks::swap_hud_painter(*this, host);
    hud_draw_revision = -1;
    redraw_gate_.forget_revision();
  }
  // 7. The HUD layer draws in the UI buffer at four times its size; it stays the host's child
  // and goes with it.
  if (host.hud_layer) {
    host.hud_layer->set_custom_viewport(hud_view);
    host.hud_layer->scale = {UI_SCALE, UI_SCALE};
    source_hud_canvas = host.hud_layer;
  } else {
    source_hud_canvas.reset();
  }
  // 8.
  if (perf_mode >= 2) LiveHooks::swap_touch_controls(*this, host);
  // 9. The touch controls still take touches, but show nothing.
  if (Controls* touch = host.touch_controls()) touch->self_modulate.a = 0.0f;
  // 10. After the controller's own handler, which was connected when it started the stage.
  host.finished.connect(this, [this](bool ok, const eng::Dictionary& result) { on_stage_finished(ok, result); });
  // 11.
  if (bot || replay) LiveHooks::start_auto_play(*this, host);
  // 12.
  if (mirror_enabled) LiveHooks::bake_terrain(*this, host);
  // 13.
  bound_at = clock;
  if (perf_mode >= 2) LiveHooks::bind_visual_budget(*this, host);
  // 14.
  if (forest_demo && make_presentation) {
    if (std::unique_ptr<StagePresentation> made = make_presentation(host.stage)) {
      level11_presentation = add_child(std::move(made));
      level11_presentation->setup(*this);
      LiveHooks::add_button_glyphs(*this, *level11_presentation, host.stage);
    }
  }
  // 15.
  ++bind_count;
  eng::print_line("[V2] STAGE_BOUND 1-" + std::to_string(host.stage + 1) + " solids=" + std::to_string(host.data.solids.size()) +
                  " candies=" + std::to_string(host.data.candies.size()) + " enemies=" + std::to_string(host.data.enemies.size()));
}

void LiveMain::on_stage_finished(bool ok, const eng::Dictionary& result) {
  qa_finished = true;
  eng::print_line(std::string("[V7_AUDIO_EVENTS] ") + LiveHooks::audio_events(*this));
  LiveHooks::auto_play_finished(*this, ok, result);
}

}  // namespace noralune
