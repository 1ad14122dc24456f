#pragma once
// The world controller of stage 1-2 (the canopy). It keeps the forest controller's contract and
// its shared members, and none of stage 1-1's rules run here: no snap trap, sprouts, root key,
// circuit lamp, yellow seal or gear. So far it moves the enemies' shots, answers presses at the
// shops, and owns the exit celebration at the gate (`exit_gate`); the stage's mechanisms,
// vehicles, water and bottle are still to come, and until then they do nothing.
#include "src/forest/forest_world.hpp"

namespace noralune {

class CelebrationExit;

class ForestCanopyWorld : public ForestWorld {
 public:
  ForestCanopyWorld();
  ~ForestCanopyWorld() override;

  CelebrationExit* exit_gate = nullptr;  // the gate's celebration, a child

  bool lamp_enabled(Vec2 lamp) const override;
  void reset_transient() override;
  bool interact() override;
  const std::vector<Vec2>& interaction_points() const override;
  void draw_revealed(eng::Canvas& canvas) const override;
  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
};

}  // namespace noralune
