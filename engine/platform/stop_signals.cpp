#include "engine/platform/stop_signals.hpp"

#include <signal.h>
#include <unistd.h>

namespace eng {

namespace {

constexpr int STOPS[] = {SIGINT, SIGTERM};

// What a signal handler may touch: the one piece of process-wide state the stop needs.
volatile sig_atomic_t g_requested = 0;

void end_now(int sig) {
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void on_stop(int sig) {
  if (g_requested != 0) return end_now(sig);
  g_requested = sig;
  ::alarm(StopSignals::GRACE_SECONDS);
}

// The frame that should have ended did not: the stop goes through as the system's own would.
void on_grace_over(int) { end_now(g_requested != 0 ? static_cast<int>(g_requested) : SIGTERM); }

void handle(int sig, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
}

}  // namespace

void StopSignals::enter_frames() {
  g_requested = 0;
  handle(SIGALRM, on_grace_over);
  for (int sig : STOPS) handle(sig, on_stop);
}

void StopSignals::leave_frames() {
  for (int sig : STOPS) handle(sig, SIG_DFL);
  ::alarm(0);
  handle(SIGALRM, SIG_DFL);
}

int StopSignals::requested() { return g_requested; }

}  // namespace eng
