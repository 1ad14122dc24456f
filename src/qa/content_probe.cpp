/*
 * Builds one stage, reports on it in a single line and quits, with phase_ deciding what process()
 * does in each frame. Options and quiet settings come first, because building the stage already
 * reads content and starts nodes. A layout stage is reported at once; a classic one is polled for
 * until its nested game exists. The report then either ends the run or starts a short countdown to
 * the capture. Success and failure both leave through finish(), which sets the exit code.
 */
#include "src/qa/content_probe.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/canvas/texture.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

namespace {

constexpr std::string_view STAGE_OPTION = "--stage=";
constexpr std::string_view CAPTURE_OPTION = "--capture=";
constexpr std::string_view NO_OVERRIDE_OPTION = "--probe-disable-override";

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

Array pair(Variant a, Variant b) {
  Array p;
  p.push_back(std::move(a));
  p.push_back(std::move(b));
  return p;
}

}  // namespace

void ContentProbe::enter_tree() {
  if (phase_ != Phase::Waiting) return;
  set_process(false);
  // Deferred because run() adds a child and may quit the tree, which should not happen while this
  // node is still entering it.
  call_deferred([this] { run(); });
}

void ContentProbe::run() {
  read_options();
  quiet_settings();
  if (!capture_path.empty()) {
    eng::Display& display = get_tree()->service<eng::Display>();
    // An off-screen surface (a headless capture) keeps the size it was made with.
    if (display.has_window() && !display.window()->offscreen()) {
      // A refused mode change is only logged, and the size is still requested.
      if (eng::Status s = display.set_window_mode(eng::WindowMode::Windowed); !s) eng::log_warning(s.error());
      display.window()->set_size(CAPTURE_WIDTH, CAPTURE_HEIGHT);
    }
  }
  if (!build_stage()) return;
  if (phase_ == Phase::ClassicHost) {
    set_process(true);  // the classic stage starts one frame later
    return;
  }
  report();
}

void ContentProbe::read_options() {
  eng::Os& os = get_tree()->os();
  // A repeated option takes its last value. "--capture=" with nothing after it leaves the path
  // empty, which means no capture.
  for (const std::string& arg : os.user_args()) {
    if (starts_with(arg, STAGE_OPTION)) stage_id = arg.substr(STAGE_OPTION.size());
    if (starts_with(arg, CAPTURE_OPTION)) capture_path = arg.substr(CAPTURE_OPTION.size());
  }
  // The project settings live in memory only, so this lasts for this run alone.
  if (os.has_user_arg(NO_OVERRIDE_OPTION)) os.set_project_setting(ContentPaths::OVERRIDE_SETTING, false);
}

void ContentProbe::quiet_settings() {
  Prefs* prefs = Prefs::instance();
  if (!prefs) return;
  prefs->qa = true;  // nothing is read from or written to the profile from here on
  prefs->settings.set("music", 0.0);
  prefs->settings.set("sound", 0.0);
  prefs->settings.set("touch", false);
  prefs->apply_audio();
}

bool ContentProbe::build_stage() {
  // The id becomes part of a file path: only a stage id may.
  if (!LayoutFormat::valid_id(stage_id)) {
    eng::log_error("the content probe needs a stage id, not '" + stage_id + "'");
    finish(EXIT_REFUSED);
    return false;
  }
  const std::string path = StageRuntime::stage_layout_path(stage_id);
  const Dictionary document = LayoutFormat::read_document(get_tree()->service<ContentPaths>(), path);
  if (document.empty()) {
    eng::log_error(EMPTY_LINE);
    finish(EXIT_REFUSED);
    return false;
  }
  title_ = document.get("title").to_string();
  auto runtime = std::make_unique<StageRuntime>();
  runtime->stage_id = stage_id;
  // The stage id must be set by now, since start-up reads it inside add_child(). The tree owns the
  // runtime from here; runtime_ only points to it.
  runtime_ = add_child(std::move(runtime));  // its start-up runs here
  // Physics stops for both kinds of stage, but frame processing stays on until the kind is known:
  // a classic document needs one more frame to start its host.
  runtime_->set_physics_process(false);
  if (runtime_->classic_document()) {
    // Its next frame starts the nested application's stage, and then it stops by itself.
    phase_ = Phase::ClassicHost;
    return true;
  }
  runtime_->set_process(false);
  if (Player* heroine = runtime_->player.get()) spawn_ = heroine->position;
  // With processing off no frame will place the view, so it is done once by hand, with no time
  // passing.
  runtime_->update_view(0.0);
  return true;
}

void ContentProbe::process(double) {
  if (phase_ == Phase::ClassicHost) {
    if (runtime_->classic_host()) {
      take_classic_spawn();
      report();
    }
    return;
  }
  // Counts down before testing: from 2, the first frame leaves 1 and the second reaches 0 and
  // saves, so the stage has had frames to be drawn.
  if (phase_ == Phase::Capture && --frames_left_ <= 0) {
    const eng::Status saved = get_tree()->service<eng::Renderer>().save_png(capture_path);
    if (!saved) {
      eng::log_error("the content probe could not save " + capture_path + ": " + saved.error());
      finish(EXIT_CAPTURE_FAILED);
      return;
    }
    finish(0);
  }
}

void ContentProbe::take_classic_spawn() {
  Game* host = runtime_->classic_host();
  if (host->music) host->music->stop();
  // Read before the steps below, which could move her. Without a player the spawn stays at its
  // initial value.
  if (Player* heroine = host->player.get()) spawn_ = heroine->position;
  if (eng::Camera2D* camera = host->camera) {
    camera->position_smoothing_enabled = false;
    camera->make_current();
  }
  // Zero-length steps let the game place its camera without time passing; the smoothing is reset
  // between them so that no glide from an earlier position remains.
  host->fixed_step(0.0);
  if (host->camera) host->camera->reset_smoothing();
  host->fixed_step(0.0);
  host->queue_redraw();
}

void ContentProbe::report() {
  ContentPaths& paths = get_tree()->service<ContentPaths>();
  const eng::Os& os = get_tree()->os();
  const std::shared_ptr<eng::Texture> candy = paths.load_texture(SAMPLE_PICTURE);
  Dictionary line;
  line.set("stage", stage_id);
  line.set("source", paths.source(StageRuntime::stage_layout_path(stage_id)));
  line.set("title", title_);
  line.set("spawn", pair(double(spawn_.x), double(spawn_.y)));
  line.set("editor", os.has_feature("editor"));
  line.set("no_override", os.has_feature("no_override"));
  line.set("overrides_allowed", paths.overrides_allowed());
  line.set("candy_source", paths.source(SAMPLE_PICTURE));
  // A picture that fails to load is reported as size [0, 0], and the probe still succeeds.
  line.set("candy_size", candy ? pair(candy->width(), candy->height()) : pair(0, 0));
  eng::print_line(REPORT_PREFIX + eng::to_json(line, {.indent = -1, .sort_keys = true}));
  if (capture_path.empty()) {
    finish(0);
    return;
  }
  phase_ = Phase::Capture;
  frames_left_ = CAPTURE_WAIT_FRAMES;
  set_process(true);
}

void ContentProbe::finish(int code) {
  // Done matches no branch of process(), so nothing is saved or reported a second time.
  phase_ = Phase::Done;
  set_process(false);
  get_tree()->quit(code);
}

}  // namespace noralune
