#pragma once
// The interaction shell of a stage presentation (1-1 and 1-2 on the headset): the how-to-play
// panel, the board's eight edge handles with the grip gestures (GripGestures), and the board's
// placement saved to "v2-placement.cfg" at the end of every gesture, where the host finds it at
// its next start. The presentation makes one as the host's child at its set-up and ends it with
// `shutdown` when it is shut down itself.
//
// The panel is a 0.4 m x 0.32 m card floating before the user, drawn by TutorialCanvas at
// 640x512 into its own 2560x2048 view; it opens paused at every presentation start and closes on
// Enter, Escape, Space, pad A or X, either controller's A/X, or its close button. Closing gives
// the tree back the pause state it had when the panel opened (a panel opened over the pause or
// shop screen leaves the game paused behind it).
//
// Runs after the host (priority 200) and while the tree is paused.
#include <array>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/math/transform3d.hpp"
#include "src/xr/grip_gestures.hpp"

namespace eng {
class MeshInstance3D;
class Viewport;
class XrQuadLayer;
}  // namespace eng

namespace noralune {

class LiveMain;
class StagePresentation;
class TutorialCanvas;

class Polish : public eng::Node {
 public:
  static constexpr float PANEL_WIDTH = 0.4f, PANEL_HEIGHT = 0.32f;
  static constexpr int VIEW_WIDTH = 2560, VIEW_HEIGHT = 2048;
  static constexpr float VIEW_SCALE = 4.0f;
  static constexpr int PROCESS_PRIORITY = 200;
  static constexpr float GRIP_HELD = 0.6f;
  static constexpr float TRIGGER_HELD = 0.65f;
  static constexpr float HANDLE_RADIUS = 0.009f, HANDLE_SHOWN_WITHIN = 0.18f;

  Polish();
  ~Polish() override;

  LiveMain* live = nullptr;
  StagePresentation* renderer = nullptr;
  bool tutorial_open = false;
  int panel_placement_count = -1;
  eng::Viewport* view = nullptr;
  TutorialCanvas* canvas = nullptr;
  eng::MeshInstance3D* panel = nullptr;          // "HowToPlay11"
  eng::XrQuadLayer* native_panel = nullptr;      // "HowToPlayNative11", with XR
  std::vector<eng::MeshInstance3D*> handles;
  GripGestures gestures;
  bool paused_before = false;                    // the tree's pause state when the panel opened

  void setup(LiveMain& host, StagePresentation& presentation);
  void show_tutorial();
  void close_tutorial();
  // The host's grips step while a presentation is bound: both hands' "grip" above 0.6 hold.
  void grip_update();
  void apply_grips(const std::array<eng::Transform3D, 2>& hands, const std::array<bool, 2>& down);
  // Writes the board's transform; an empty path is the user folder's "v2-placement.cfg", which a
  // QA level run never writes. Returns whether the file was written.
  bool save_pose(const std::string& path = {});
  void shutdown();

 protected:
  void process(double dt) override;
  void input(eng::InputEvent& ev) override;

 private:
  void make_handles();
  void make_panel();
  void _place_help();
  double stage_elapsed() const;
};

}  // namespace noralune
