#pragma once
// The host's forwarding rule for keys and pads: while the how-to-play panel of a bound stage
// presentation is open, no key or gamepad event reaches the application (the source view) or
// the menus (the UI buffer). The tree hands an event to the nodes last in tree order first, so
// the gate stands after both views among the host's children and marks such events handled
// before they get there; the panel, made later, still sees them.
#include "engine/core/node.hpp"

namespace noralune {

class LiveMain;

class LiveInputGate : public eng::Node {
 public:
  explicit LiveInputGate(LiveMain& host) : eng::Node("InputGate"), host_(host) {}

  void input(eng::InputEvent& ev) override;

 private:
  LiveMain& host_;
};

}  // namespace noralune
