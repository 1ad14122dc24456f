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
//
// Every presentation carries the interaction shell (Polish: the how-to-play panel, the edge
// handles and grips, the placement save): its setup calls make_polish, and the defaults below
// answer for the panel through it (a presentation that overrides shutdown calls this class's
// too); the host's grips step goes to the shell while one is bound.
#include "engine/core/node.hpp"

namespace noralune {

class LiveMain;
class Polish;

class StagePresentation : public eng::Node {
 public:
  explicit StagePresentation(std::string name) : eng::Node(std::move(name)) {}
  ~StagePresentation() override;

  virtual void setup(LiveMain& host) = 0;
  virtual void sync_sprites() {}
  virtual void sync_background() {}
  virtual void update_ui(bool /*playing*/) {}
  virtual bool tutorial_open() const;
  virtual void show_tutorial();
  virtual void shutdown();

  Polish* polish = nullptr;

 protected:
  // Makes the interaction shell as the host's child; it opens the panel at the end of the frame.
  void make_polish(LiveMain& host);
};

}  // namespace noralune
