/*
 * Compares each display frame with the state remembered from the last physics frame to decide what
 * to render.
 */
#include "src/xr/live_redraw_gate.hpp"

namespace noralune {

LiveRedrawGate::Requests LiveRedrawGate::update(const Frame& f) {
  Requests r;
  // Without seen_any_, a first call at physics frame 0 would request nothing.
  if (seen_any_ && f.physics_frame == last_physics_frame_) return r;
  seen_any_ = true;
  last_physics_frame_ = f.physics_frame;
  r.source_view = true;
  r.ui_buffer = !f.hud_painter || f.hud_draw_revision != rendered_revision_ || f.hints_active || f.hints_active != hints_were_active_ ||
                !f.screen_is_game;
  hints_were_active_ = f.hints_active;
  rendered_revision_ = f.hud_draw_revision;
  return r;
}

}  // namespace noralune
