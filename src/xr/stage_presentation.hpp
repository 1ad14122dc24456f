#pragma once
// What the mixed-reality host asks of a stage presentation: the renderer that stands stage 1-1
// or 1-2 on the board in place of the generic mirror. The host creates it as its own child at
// the binding of such a stage and keeps it until the next binding, even after its stage ended.
//
//   setup(host)        once, right after it was added to the host
//   sync_sprites()     each new physics frame while the stage plays, in place of the mirror's
//   sync_background()  right after, in place of the mirror's backdrop sync
//   update_ui(playing) every frame, last of the host's steps (it may hide the UI quad in play)
//   tutorial_open()    the how-to-play panel is open (the host then forwards no input)
//   shutdown()         at the next binding, before anything else; the host then frees it
#include "engine/core/node.hpp"

namespace noralune {

class LiveMain;

class StagePresentation : public eng::Node {
 public:
  explicit StagePresentation(std::string name) : eng::Node(std::move(name)) {}

  virtual void setup(LiveMain& host) = 0;
  virtual void sync_sprites() {}
  virtual void sync_background() {}
  virtual void update_ui(bool /*playing*/) {}
  virtual bool tutorial_open() const { return false; }
  virtual void show_tutorial() {}
  virtual void shutdown() {}
};

}  // namespace noralune
