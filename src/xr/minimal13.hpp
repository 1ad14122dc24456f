#pragma once
// The world-1 swaps made at binding. Each is a strategy put on the living object (the heroine's
// bubble rule, the forest controller's and the candy economy's prompt style), so the object keeps
// every value it holds (position, breath, wallet, solved mechanisms, running effects), stays where
// it is in the scene tree and does not start up again.
//
//   setup    (every stage of world 1): adds the action `v2_inflate` on pad B of device 0 when the
//            input map lacks it (it stays for the process); the heroine becomes the inflate
//            heroine; in 1-1 the forest controller and the economy get their headset prompts.
//   setup15  (1-2, after setup): the canopy controller and the economy get theirs.
namespace eng {
class InputMap;
}

namespace noralune {

class Game;

class Minimal13 {
 public:
  Minimal13() = delete;
  static void setup(Game& host, eng::InputMap& map);
  static void setup15(Game& host);
};

}  // namespace noralune
