/*
 * Collects one row of numbers per display frame and prints the table as paced log lines. The
 * probes and the renderer's signals fill timing fields between two calls of record, which writes
 * them out beside differences against the previous call; the host's operations wait in last_ for
 * the following row. install has to come before dump, because it sets end_probe_, to which the
 * dump's timers are connected.
 */
#include "src/xr/frame_trace.hpp"

#include <algorithm>

#include "engine/core/dictionary.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/memory_usage.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/frame_probe.hpp"
#include "src/xr/frame_stats.hpp"

namespace noralune {

namespace {

using Clock = std::chrono::steady_clock;

int32_t us_since(Clock::time_point start) {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}

// Saturates instead of wrapping: a memory delta of 3000000000 is stored as 2147483647.
int32_t clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// The order must match the indices that record writes, row[0] to row[18]; dump prints these names
// as the key to the columns.
const std::array<const char*, FrameTrace::STRIDE> FrameTrace::COLUMNS{
    "interval_us",        "physics_steps",        "physics_callback_us",   "engine_physics_us",
    "previous_mirror_us", "previous_sync_us",     "previous_sprite_frame_changes", "previous_hud_submit",
    "previous_visual_active", "previous_player_x", "previous_water_zone",  "memory_delta",
    "objects_delta",      "draw_calls",           "render_objects",        "game_elapsed_ms",
    "playing",            "player_vy",            "previous_render_wall_us"};

FrameTrace::FrameTrace(eng::SceneTree& tree)
    : rows(static_cast<size_t>(CAPACITY) * STRIDE, 0),
      tree_(tree),
      last_physics_frame_(tree.physics_frame_count()),
      last_memory_(eng::heap_bytes_in_use()),
      last_objects_(static_cast<int64_t>(eng::Object::live_count())) {}

FrameTrace::~FrameTrace() = default;

void FrameTrace::install(eng::Node& host) {
  host.add_child(std::make_unique<FrameProbe>(*this, false));
  end_probe_ = host.add_child(std::make_unique<FrameProbe>(*this, true));
  eng::Renderer& renderer = tree_.service<eng::Renderer>();
  renderer.frame_drawing.connect(end_probe_, [this] { render_started_ = Clock::now(); });
  renderer.frame_drawn.connect(end_probe_, [this] { render_wall_us_ = us_since(render_started_); });
}

void FrameTrace::physics_begin() { physics_started_ = Clock::now(); }

// Added up, not assigned, because several physics steps can fall in one display frame: steps of
// 300 and 400 us leave 700 for the next row.
void FrameTrace::physics_end() { physics_callback_us_ += us_since(physics_started_); }

void FrameTrace::record(int64_t interval_us, double host_seconds, const Game* stage, bool playing) {
  const uint64_t physics_frame = tree_.physics_frame_count();
  const int64_t memory = eng::heap_bytes_in_use();
  const auto objects = static_cast<int64_t>(eng::Object::live_count());
  if (host_seconds > START_SECONDS && count < CAPACITY) {
    const size_t at = static_cast<size_t>(count) * STRIDE;
    if (rows.size() < at + STRIDE) rows.resize(at + STRIDE);  // after a dump cut the table
    int32_t* row = rows.data() + at;
    const Player* heroine = stage ? stage->player.get() : nullptr;
    const eng::DrawStats3D& drawn = tree_.service<eng::Renderer3D>().stats();
    row[0] = clamp32(interval_us);
    row[1] = clamp32(static_cast<int64_t>(physics_frame - last_physics_frame_));
    row[2] = clamp32(physics_callback_us_);
    row[3] = clamp32(static_cast<int64_t>(tree_.physics_ms() * 1000.0));
    // Columns 4 to 10 come from the last call of operations, which the host makes at the end of
    // its frame, hence the previous_ in their names.
    row[4] = last_.mirror_us;
    row[5] = last_.sync_us;
    row[6] = last_.sprite_frame_changes;
    row[7] = last_.hud_submit ? 1 : 0;
    row[8] = last_.visual_active;
    row[9] = last_.player_x;
    row[10] = last_.water_zone ? 1 : 0;
    row[11] = clamp32(memory - last_memory_);
    row[12] = clamp32(objects - last_objects_);
    row[13] = drawn.draw_calls;
    row[14] = drawn.objects;
    // -1 marks a missing stage and keeps it apart from a stage at 0 ms; player_vy has no such mark
    // and is 0 without a heroine.
    row[15] = stage ? clamp32(static_cast<int64_t>(stage->elapsed * 1000.0)) : -1;
    row[16] = playing ? 1 : 0;
    row[17] = heroine ? clamp32(static_cast<int64_t>(heroine->velocity.y)) : 0;
    row[18] = render_wall_us_;
    ++count;
  }
  // Moved on even when no row is written, so that the first row after the start time covers one
  // frame and not the whole wait.
  last_physics_frame_ = physics_frame;
  last_memory_ = memory;
  last_objects_ = objects;
  physics_callback_us_ = 0;
}

void FrameTrace::dump(int stage, std::function<void()> done) {
  // Only written rows are packed, not the zeroed rest. count is kept, so recording goes on behind
  // these rows and a later dump repeats them.
  rows.resize(static_cast<size_t>(count) * STRIDE);
  eng::Dictionary meta;
  meta.set("stage", int64_t{stage});
  meta.set("rows", int64_t{count});
  meta.set("stride", int64_t{STRIDE});
  eng::Array columns;
  for (const char* c : COLUMNS) columns.push_back(std::string(c));
  meta.set("columns", columns);
  meta.set("physics_hz", int64_t{tree_.physics_ticks_per_second()});
  meta.set("max_steps", int64_t{tree_.max_physics_steps_per_frame()});
  eng::print_line("[V5_TRACE_META] " + eng::to_json(meta));
  // Shared, because the lines must outlive this call: the timer callbacks hold the pointer until
  // the last line is out.
  auto lines = std::make_shared<std::vector<std::string>>(
      FrameStats::data_lines("[V5_TRACE_DATA]", stage, FrameStats::pack(rows.data(), rows.size())));
  dumping_ = true;
  auto timer = tree_.create_timer(FIRST_PAUSE, {.process_always = true, .ignore_time_scale = true});
  timer->timeout.connect(end_probe_, [this, lines, done = std::move(done)] { send_lines(lines, 0, done); });
}

void FrameTrace::send_lines(std::shared_ptr<std::vector<std::string>> lines, size_t next, std::function<void()> done) {
  while (next < lines->size()) {
    eng::print_line((*lines)[next++]);
    if (next % LINES_PER_PAUSE == 0) {
      auto timer = tree_.create_timer(LINE_PAUSE, {.process_always = true, .ignore_time_scale = true});
      timer->timeout.connect(end_probe_, [this, lines, next, done] { send_lines(lines, next, done); });
      return;
    }
  }
  dumping_ = false;
  if (done) done();
}

}  // namespace noralune
