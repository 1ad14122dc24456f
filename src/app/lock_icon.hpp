#pragma once
// A small padlock (10x12): the shackle, the body and the keyhole, for locked stages.
#include "engine/ui/control.hpp"

namespace noralune {

class LockIcon : public eng::Control {
 public:
  LockIcon();
  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
