#pragma once
// The pictures of one forest mechanism of stage 1-1 or stage 1-2 in the ordinary world, chosen by
// the host's stage: stage 1-1's doors (root gates that stand until their mechanism is solved),
// the gear's root connector and the key's lock. Stateless; the forest controllers call `draw` for
// each mechanism in view, on their own canvas.
namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class Game;
struct ForestMechanism;

class ClassicMechanismArt {
 public:
  ClassicMechanismArt() = delete;

  static void draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);

 private:
  static void draw_stage_1_1(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
  // A door's root gate; plain bars where its picture is missing.
  static void draw_gate(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
};

}  // namespace noralune
