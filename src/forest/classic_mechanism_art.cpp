#include "src/forest/classic_mechanism_art.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_world.hpp"

namespace noralune {

namespace {

constexpr float GROUND = 224.0f;
constexpr float GATE_SCALE = 1.2f;
constexpr float LOCK_Y = 176.0f;
constexpr float LOCK_SCALE = 1.3f;
constexpr eng::Vec2 CONNECTOR_AT{-38, 0};
const eng::Color GATE_WITHOUT_PICTURE = eng::Color::hex("6b4538");

}  // namespace

void ClassicMechanismArt::draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism) {
  // Stage 1-2's set is drawn with its own controller's drawing.
  if (Levels::first_forest_stage(host.chapter, host.stage)) draw_stage_1_1(canvas, host, mechanism);
}

void ClassicMechanismArt::draw_stage_1_1(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  ForestArt& art = host.get_tree()->service<ForestArt>();
  const bool solved = host.forest && host.forest->is_solved(m.kind);
  if (m.kind == "gear") art.piece(canvas, "root_connector", m.pos + CONNECTOR_AT);
  if ((m.kind == "yellow" || m.kind == "key" || m.kind == "gear") && !solved) draw_gate(canvas, host, m);
  if (m.kind == "key" && m.door) art.piece(canvas, "root_lock", {m.door->center().x, LOCK_Y}, LOCK_SCALE);
}

void ClassicMechanismArt::draw_gate(eng::Canvas& canvas, const Game& host, const ForestMechanism& m) {
  if (!m.door) return;
  ForestArt& art = host.get_tree()->service<ForestArt>();
  if (art.tex("root_gate")) {
    art.piece(canvas, "root_gate", {m.door->center().x, GROUND}, GATE_SCALE);
  } else {
    canvas.draw_rect(*m.door, GATE_WITHOUT_PICTURE);
  }
}

}  // namespace noralune
