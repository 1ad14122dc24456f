/*
 * Maps a mechanism's kind and its solved state to a set of pictures on the caller's canvas. `draw`
 * picks the stage, and the stage method picks the pieces by `kind`; a kind it does not list draws
 * nothing. The state comes from the host's forest controller on each call, so a gate disappears or
 * a beam lights up in the first frame drawn after the controller changes. Later calls paint over
 * earlier ones, which is why gates come before their bars and locks.
 */
#include "src/forest/classic_mechanism_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/graft_bridge_art.hpp"

namespace noralune {

namespace {

constexpr float GROUND = 224.0f;
constexpr float GATE_SCALE = 1.2f;
constexpr float LOCK_Y = 176.0f;
constexpr float LOCK_SCALE = 1.3f;
constexpr eng::Vec2 CONNECTOR_AT{-38, 0};
const eng::Color GATE_WITHOUT_PICTURE = eng::Color::hex("6b4538");

// Stage 1-2.
const eng::Color MARK_LIT = eng::Color::hex("b9edd8"), MARK_DARK = eng::Color::hex("795267");
const eng::Color BAR_BACK = eng::Color::hex("553950");
const eng::Color BEAM_IN = eng::Color::hex("ffd989"), BEAM_OUT = eng::Color::hex("ffeba8");
const eng::Color BELL_BAR = MARK_DARK;
// The emitter and receiver offsets count from the mechanism's stand. The outgoing beam ends 22
// above the receiver's own point.
constexpr eng::Vec2 EMITTER_AT{-125, 0}, RECEIVER_AT{160, 0}, BEAM_END{160, -22};
constexpr float SMALL_GATE = 0.65f;

}  // namespace

void ClassicMechanismArt::draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism) {
  if (Levels::first_forest_stage(host.chapter, host.stage)) draw_stage_1_1(canvas, host, mechanism);
  if (Levels::canopy_stage(host.chapter, host.stage)) draw_stage_1_2(canvas, host, mechanism);
}

void ClassicMechanismArt::draw_stage_1_2(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  // The cast gives null for a null forest as well as for another kind of controller, so both cases
  // end here without drawing.
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(host.forest);
  if (!canopy || !host.get_tree()) return;
  ForestArt& art = host.get_tree()->service<ForestArt>();
  const bool solved = canopy->is_solved(m.kind);
  // A mechanism without a separate stand uses its own position as the base for the fixed parts.
  const eng::Vec2 stand = m.stand.value_or(m.pos);
  // A prefix test, so several weight mechanisms share this branch; `solved` above was looked up
  // with the full kind and stays separate for each of them.
  if (m.kind.starts_with("weight")) {
    canopy->draw_weight_cage(canvas, m, false);
    // A positive `rise` lifts the socket: it sits 16 below the mechanism's position at rise 0 and
    // 6 below it at rise 10.
    art.piece(canvas, "weight_socket", m.pos + eng::Vec2{0, 16 - m.rise.value_or(0.0f)}, 1.1f);
    art.piece(canvas, "weight_cube", canopy->cube_point(m), 0.95f);
    if (!solved && m.door) art.piece(canvas, "weight_gate", {m.door->position.x, GROUND}, 1.7f);
  } else if (m.kind == "bell") {
    draw_bell(canvas, host, *canopy, m);
  } else if (m.kind == "prism") {
    art.piece(canvas, "sap_emitter", stand + EMITTER_AT, 1.5f);
    art.piece(canvas, "sap_receiver", stand + RECEIVER_AT, 1.4f);
    // `prism_turn` counts quarter turns, so 3 draws the prism at 270 degrees.
    ForestCanopyWorld::rotated(canvas, art, "sap_prism", m.pos, static_cast<float>(canopy->prism_turn) * std::numbers::pi_v<float> / 2, 1.4f);
    canvas.draw_line(m.pos + EMITTER_AT, m.pos, BEAM_IN, 4);
    // The incoming beam is always lit; the outgoing one appears once the prism is solved, in the
    // same frame in which the gate stops being drawn.
    if (solved) canvas.draw_line(m.pos, stand + BEAM_END, BEAM_OUT, 3);
    if (!solved && m.door) art.piece(canvas, "root_gate", {m.door->position.x, GROUND}, SMALL_GATE);
  } else if (m.kind == "iris") {
    GraftBridgeArt::draw(canvas, host, m);
  }
}

void ClassicMechanismArt::draw_bell(eng::Canvas& canvas, const Game& host, const ForestCanopyWorld& canopy,
                                    const ForestMechanism& m) {
  ForestArt& art = host.get_tree()->service<ForestArt>();
  const bool solved = canopy.is_solved("bell");
  const eng::Vec2 stand = m.stand.value_or(m.pos);
  art.piece(canvas, "bell_pedestal", stand - eng::Vec2{74, 0}, 1.6f);
  art.piece(canvas, "bell_shell", stand + eng::Vec2{0, -48}, 1.7f);
  // Resonance of 0.4 or more gives the full swing of 0.1 radians to each side. Below that the
  // swing shrinks with it, 0.2 giving half, so the hammer settles smoothly instead of stopping
  // dead.
  const double swing = std::sin(21.0 * host.world_clock) * std::min(canopy.resonance, 0.4) * 0.25;
  art.piece_turned(canvas, "bell_hammer", stand + eng::Vec2{-45, -44}, 1.4f, static_cast<float>(swing));
  art.piece(canvas, "bell_clapper", m.pos - eng::Vec2{0, 30}, 1.1f);
  for (int i = 0; i < 2; ++i) {
    // The first mark lights at one hit and the second at two. `solved` keeps both lit whatever the
    // hit count is by then.
    const bool lit = canopy.bell_hits > i || solved;
    canvas.draw_rect({stand + eng::Vec2{-85.0f + 12.0f * static_cast<float>(i), -29}, {8, 5}}, lit ? MARK_LIT : MARK_DARK);
  }
  if (canopy.bell_hits >= 2 && !solved) {
    const eng::Vec2 bar = stand + eng::Vec2{-88, -37};
    canvas.draw_rect({bar, {30, 4}}, BAR_BACK);
    // The bar is full at a resonance of 4 and 15 wide at 2. It shows just between the second hit
    // and the solution.
    canvas.draw_rect({bar, {30.0f * static_cast<float>(canopy.resonance) / 4.0f, 4}}, MARK_LIT);
  }
  if (!m.door) return;
  const float x = m.door->center().x;
  art.piece(canvas, "root_gate", {x, GROUND}, SMALL_GATE);
  // The root gate stays in the picture when open; what vanishes is the three bars and the lock
  // painted after this return. The bars run from 166 down to 224, the ground line.
  if (canopy.bell_gate_open()) return;
  for (float dx : {-10.0f, 0.0f, 10.0f}) canvas.draw_rect({{x + dx - 2, 166}, {4, 58}}, BELL_BAR);
  art.piece(canvas, "root_lock", {x, 205}, 0.5f);
}

void ClassicMechanismArt::draw_stage_1_1(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  ForestArt& art = host.get_tree()->service<ForestArt>();
  // Without a forest controller nothing counts as solved, so the gates are drawn closed.
  const bool solved = host.forest && host.forest->is_solved(m.kind);
  if (m.kind == "gear") art.piece(canvas, "root_connector", m.pos + CONNECTOR_AT);
  if ((m.kind == "yellow" || m.kind == "key" || m.kind == "gear") && !solved) draw_gate(canvas, host, m);
  // Painted after the gate so that it lies on top. It does not depend on `solved`, so the lock is
  // still drawn when the gate no longer is.
  if (m.kind == "key" && m.door) art.piece(canvas, "root_lock", {m.door->center().x, LOCK_Y}, LOCK_SCALE);
}

void ClassicMechanismArt::draw_gate(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  if (!m.door) return;
  ForestArt& art = host.get_tree()->service<ForestArt>();
  // Without the picture the whole door rectangle is filled, so the barrier stays visible at its
  // true size.
  if (art.tex("root_gate")) {
    art.piece(canvas, "root_gate", {m.door->center().x, GROUND}, GATE_SCALE);
  } else {
    canvas.draw_rect(*m.door, GATE_WITHOUT_PICTURE);
  }
}

}  // namespace noralune
