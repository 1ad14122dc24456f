#pragma once
// The pictures of one forest mechanism of stage 1-1 or stage 1-2 in the ordinary world, chosen by
// the host's stage. Stage 1-1: its doors (root gates that stand until their mechanism is solved),
// the gear's root connector and the key's lock. Stage 1-2: the weights in their cages with their
// sockets and gates, the resonance bell with its hit marks and ring bar, the sap prism between
// its emitter and receiver with its beams, the graft iris's bridge, and the small gates of the
// bell and the prism. Stateless; the forest controllers call `draw` for each mechanism in view,
// on their own canvas.
namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class ForestCanopyWorld;
class Game;
struct ForestMechanism;

class ClassicMechanismArt {
 public:
  ClassicMechanismArt() = delete;

  static void draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);

 private:
  static void draw_stage_1_1(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
  static void draw_stage_1_2(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
  static void draw_bell(eng::Canvas& canvas, const Game& host, const ForestCanopyWorld& canopy,
                        const ForestMechanism& mechanism);
  // A door's root gate; plain bars where its picture is missing.
  static void draw_gate(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
};

}  // namespace noralune
