#pragma once
// The stop signals of the system (SIGINT from a terminal, SIGTERM from a session ending or a
// supervisor) end the game at any moment. Before the frames run (start-up: the profile, the text
// tables, the first scene) they end the process at once, as the system's default does; nothing
// written is lost, since every save of a user file is atomic. While the frames run, the first one
// asks the main loop to quit at the end of the frame; a second one, or a frame still running
// GRACE_SECONDS later, ends the process at once.
namespace eng {

class StopSignals {
 public:
  static constexpr unsigned GRACE_SECONDS = 2;

  // The main loop takes over: stop signals from now on ask it to quit.
  static void enter_frames();
  // Back to ending the process at once, and any grace period cancelled.
  static void leave_frames();
  // The signal that asked the frames to stop, or 0.
  static int requested();
};

}  // namespace eng
