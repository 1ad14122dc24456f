#pragma once
// What the application that runs the game offers a stage that nests it: the layout stage
// runtime, given a classic layout document while it runs by itself, makes an application of its
// own and starts that classic stage through it, as the chapters screen would. The application
// controller implements it; stages reach it only through this interface.
namespace noralune {

class StageHost;

class StageLauncher {
 public:
  virtual ~StageLauncher() = default;

  // Starts the stage (world and stage from 0) as the chapters screen's play action does.
  virtual void start_level(int chapter, int stage) = 0;
  // The stage host running now, or nullptr.
  virtual StageHost* running_stage() const = 0;
};

}  // namespace noralune
