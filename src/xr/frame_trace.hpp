#pragma once
// The frame trace ("--qa-frame-trace"): nineteen 32-bit numbers for every display frame of an
// auto-play run once the host clock has passed 10 s, at most 40000 rows, logged compressed at a
// stage end or at the end of the profile window:
//   "[V5_TRACE_META]" {stage, rows, stride, columns, physics_hz, max_steps}
//   "[V5_TRACE_DATA]" stage:offset:chunk  the rows as little-endian integers, deflated (zlib) and
//                     in base64, 720 characters a line; 0.2 s before the first line and 0.1 s
//                     after every eighth (timers that also run while the tree is paused)
// Two probes (FrameProbe) under the host time the physics updates: the begin probe runs before
// every other physics update, the end probe after all of them.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
class SceneTree;
}  // namespace eng

namespace noralune {

class FrameProbe;
class Game;

class FrameTrace {
 public:
  static constexpr int CAPACITY = 40000;
  static constexpr int STRIDE = 19;
  static constexpr double START_SECONDS = 10.0;  // no row before the host clock passes this
  static constexpr int LINES_PER_PAUSE = 8;
  static constexpr double FIRST_PAUSE = 0.2, LINE_PAUSE = 0.1;
  static const std::array<const char*, STRIDE> COLUMNS;

  // What the host hands over at the end of each of its frames, for the next row.
  struct Operations {
    int32_t mirror_us = 0;
    int32_t sync_us = 0;
    int32_t sprite_frame_changes = 0;
    bool hud_submit = false;
    int32_t visual_active = 0;
    int32_t player_x = -1;
    bool water_zone = false;
  };

  // The table and the starting point: physics frame counter, memory, object count.
  explicit FrameTrace(eng::SceneTree& tree);
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  // The two probes as children of the host, and the renderer's frame notifications.
  void install(eng::Node& host);
  // Once per display frame of a run.
  void record(int64_t interval_us, double host_seconds, const Game* stage, bool playing);
  void operations(const Operations& ops) { last_ = ops; }
  // Logs the table cut to its rows; `done` runs after the last line.
  void dump(int stage, std::function<void()> done = {});
  bool dumping() const { return dumping_; }

  // The probes' notes.
  void physics_begin();
  void physics_end();

  int count = 0;
  std::vector<int32_t> rows;  // CAPACITY x STRIDE, zeroed at creation; cut by `dump`

 private:
  void send_lines(std::shared_ptr<std::vector<std::string>> lines, size_t next, std::function<void()> done);

  eng::SceneTree& tree_;
  FrameProbe* end_probe_ = nullptr;  // owns the dump's timers
  uint64_t last_physics_frame_ = 0;
  int64_t last_memory_ = 0;
  int64_t last_objects_ = 0;
  int64_t physics_callback_us_ = 0;
  std::chrono::steady_clock::time_point physics_started_{};
  std::chrono::steady_clock::time_point render_started_{};
  int32_t render_wall_us_ = 0;
  Operations last_;
  bool dumping_ = false;
};

}  // namespace noralune
