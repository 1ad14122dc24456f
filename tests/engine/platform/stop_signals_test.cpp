#include "engine/platform/stop_signals.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/platform.hpp"

namespace eng {
namespace {

// How a child process ended: its exit code, or 128 + the signal that ended it; -1 when it still
// ran after a generous wait (it is then killed).
int run_child(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  for (int waited = 0; waited < 1000; ++waited) {
    if (::waitpid(child, &status, WNOHANG) == child) return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

// Sends the process stop signals in its third frame, then perhaps never lets the frame end.
class Stopper : public Node {
 public:
  Stopper(int sig, int count, bool stuck) : sig_(sig), count_(count), stuck_(stuck) {}
  int frames = 0;

 protected:
  void process(double) override {
    if (++frames != 3) return;
    for (int i = 0; i < count_; ++i) ::raise(sig_);
    while (stuck_) ::pause();
  }

 private:
  int sig_;
  int count_;
  bool stuck_;
};

TEST(StopSignals, AStopDuringStartUpEndsTheProcessAtOnce) {
  for (int sig : {SIGTERM, SIGINT}) {
    const int ended = run_child([sig] {
      auto platform = Platform::start({.headless = true});
      if (!platform) return 2;
      ::raise(sig);
      for (;;) ::pause();  // start-up going on, as a large profile loads
    });
    EXPECT_EQ(ended, 128 + sig);
  }
}

TEST(StopSignals, WhileFramesRunTheFrameEndsFirstUnlessItHangsOrTheStopComesTwice) {
  struct Case {
    int sig;
    int count;
    bool stuck;
    int ended;  // exit code, or 128 + signal
  };
  const Case cases[] = {
      {SIGTERM, 1, false, 0},          // the loop quits after the frame: exit 0, three frames
      {SIGINT, 1, false, 0},
      {SIGTERM, 2, false, 128 + SIGTERM},  // a second stop ends it at once
      {SIGINT, 1, true, 128 + SIGINT},     // a frame that never ends is cut off after the grace
  };
  for (const Case& c : cases) {
    const int ended = run_child([&c] {
      auto platform = Platform::start({.headless = true});
      if (!platform) return 2;
      SceneTree tree;
      Stopper* stopper = tree.root()->create_child<Stopper>(c.sig, c.count, c.stuck);
      LaunchOptions options;
      options.fixed_fps = 60;
      options.frames = 100;
      const int code = run_main_loop(tree, **platform, options, nullptr);
      return stopper->frames == 3 ? code : 3;
    });
    EXPECT_EQ(ended, c.ended) << c.sig << " x" << c.count << (c.stuck ? " stuck" : "");
  }
  // Outside the frames a stop ends the process at once again.
  EXPECT_EQ(StopSignals::requested(), 0);
}

}  // namespace
}  // namespace eng
