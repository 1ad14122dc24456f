/*
 * Feeds a LiveRedrawGate one Frame after another and checks which of its two pictures, the source
 * view and the UI buffer, should be drawn again. The gate remembers what it saw in earlier
 * updates, so the order of the calls matters and each test starts with a fresh gate. Both pictures
 * wait for a new physics frame.
 */
#include "src/xr/live_redraw_gate.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

// 120 display frames against 60 physics steps, spread unevenly: in every six display frames one
// runs two physics steps, one runs one, four run none.
TEST(LiveRedrawGate, TheSourceViewRendersOnlyAfterNewPhysicsAndAtMostOnceAFrame) {
  LiveRedrawGate gate;
  uint64_t physics = 0;
  // Each round of six has three steps in two busy frames, so the 20 rounds in 120 frames give 60
  // steps but 40 renders.
  constexpr int PATTERN[6] = {2, 0, 0, 1, 0, 0};
  int renders = 0, steps = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const int new_steps = PATTERN[frame % 6];
    physics += static_cast<uint64_t>(new_steps);
    steps += new_steps;
    const auto r = gate.update({.physics_frame = physics, .hud_painter = true, .screen_is_game = true});
    EXPECT_EQ(r.source_view, new_steps > 0) << frame;
    renders += r.source_view;
  }
  EXPECT_EQ(steps, 60);
  EXPECT_EQ(renders, 40) << "one render per display frame with physics, however many steps it ran";
}

TEST(LiveRedrawGate, DuringPlayTheUiBufferRedrawsOnlyWhenTheHudOrTheHintsChange) {
  LiveRedrawGate gate;
  uint64_t physics = 0;
  // Advances the physics count on every call, so that an unchanged count can never be the reason
  // for a false result.
  auto next = [&](LiveRedrawGate::Frame f) {
    f.physics_frame = ++physics;
    return gate.update(f).ui_buffer;
  };
  const LiveRedrawGate::Frame playing{.hud_painter = true, .hud_draw_revision = 4, .screen_is_game = true};
  EXPECT_TRUE(next(playing)) << "a revision never rendered";
  EXPECT_EQ(gate.rendered_revision(), 4);
  EXPECT_FALSE(next(playing));
  LiveRedrawGate::Frame changed = playing;
  changed.hud_draw_revision = 5;
  EXPECT_TRUE(next(changed));
  EXPECT_FALSE(next(changed));
  LiveRedrawGate::Frame hints = changed;
  hints.hints_active = true;
  EXPECT_TRUE(next(hints));
  EXPECT_TRUE(next(hints)) << "active hints redraw every physics frame";
  EXPECT_TRUE(next(changed)) << "the hints went away";
  EXPECT_FALSE(next(changed));
  LiveRedrawGate::Frame menu = changed;
  menu.screen_is_game = false;
  EXPECT_TRUE(next(menu));
  LiveRedrawGate::Frame no_painter = changed;
  no_painter.hud_painter = false;
  EXPECT_TRUE(next(no_painter));
  // Reuses the count of the last call, so even the missing painter, which forced a redraw just
  // above, has no effect.
  no_painter.physics_frame = physics;
  const auto same = gate.update(no_painter);
  EXPECT_FALSE(same.ui_buffer || same.source_view) << "no new physics frame: nothing renders";
}

}  // namespace
}  // namespace noralune
