#pragma once
// A stage played by its auto-play pilot through the real application, for tests and for anyone
// who wants to watch a classic stage play itself: "--autoplay=W-S" (stages 1-1 to 4-1). Once the
// application shows its menus the run starts the stage as the chapters screen would, hands the
// pilot the live stage on every physics update and presses the input actions a keyboard player
// would (left/right with the stick's strength, jump, bubble); on the candy shop screen it presses
// the button the pilot names. The run ends with "AUTOPLAY_RESULT " + the run result as JSON and
// exit code 0 on the stage-complete screen, or with code 1 on the game-over screen or when the
// stage is not done within MAX_SECONDS of play. It implies QA mode (nothing is saved).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/node.hpp"
#include "src/qa/pilot_command.hpp"

namespace eng {
class Os;
}

namespace noralune {

class AppController;
class RouteDriver;
class StageHost;

class PilotRun : public eng::Node {
 public:
  static constexpr const char* OPTION = "--autoplay";
  static constexpr const char* RESULT_PREFIX = "AUTOPLAY_RESULT ";
  static constexpr double MAX_SECONDS = 900.0;
  static constexpr float AXIS_DEAD_ZONE = 0.05f;

  struct StageChoice {
    int chapter = 0;  // both from 0
    int stage = 0;
  };
  // The classic stage "--autoplay=W-S" names, or nothing (no option, or not a classic stage).
  static std::optional<StageChoice> requested(const eng::Os& os);

  explicit PilotRun(StageChoice choice);
  ~PilotRun() override;

  // Turns a command into the input actions a player would hold.
  void apply(const PilotCommand& command);

 protected:
  // Between physics updates, so that what it presses counts for the next one (a press and its
  // release in one update would never be seen).
  void process(double dt) override;

 private:
  AppController* app() const;
  void drive_stage(AppController& app);
  void press_shop_button(AppController& app);
  void end(int code, const std::string& line);

  StageChoice choice_;
  bool started_ = false;
  double seconds_ = 0.0;
  const StageHost* bound_ = nullptr;  // the stage host the pilot was made for
  std::unique_ptr<RouteDriver> pilot_;
};

}  // namespace noralune
