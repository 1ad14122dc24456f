#pragma once
// The content probe: a developer tool run in the game's own process ("--content-probe --qa",
// which makes the application controller switch to the probe scene). It builds one stage with a
// layout stage runtime that never runs, prints where the stage's document and a sample picture
// were served from and where the heroine starts, optionally saves a picture of the view, and
// ends the program.
//
//   --stage=ID                the stage to probe (default "1-2")
//   --capture=FILE.png        save the view after the report
//   --probe-disable-override  packaged content only, for this run
//
// The report is "CONTENT_PROBE " + one compact JSON object with its keys in byte order: stage,
// source, title, spawn [x, y], editor, no_override, overrides_allowed, candy_source, candy_size.
//
// Exit codes: 0 report written; 2 the stage id is not a stage id, or its document is missing or
// invalid ("CONTENT_PROBE_EMPTY" logged, no report); 3 the capture could not be saved.
#include <string>

#include "engine/core/node.hpp"
#include "engine/math/vec2.hpp"

namespace noralune {

class StageRuntime;

class ContentProbe : public eng::Node {
 public:
  static constexpr const char* SCENE = "scenes/reviews/content_probe";
  static constexpr const char* DEFAULT_STAGE = "1-2";
  static constexpr const char* REPORT_PREFIX = "CONTENT_PROBE ";
  static constexpr const char* EMPTY_LINE = "CONTENT_PROBE_EMPTY";
  static constexpr const char* SAMPLE_PICTURE = "assets/art/candy.png";
  static constexpr int EXIT_REFUSED = 2;
  static constexpr int EXIT_CAPTURE_FAILED = 3;
  static constexpr int CAPTURE_WIDTH = 1280;
  static constexpr int CAPTURE_HEIGHT = 800;
  static constexpr int CAPTURE_WAIT_FRAMES = 2;

  ContentProbe() : eng::Node("ContentProbe") {}

  // What the options asked for (read when the probe runs).
  std::string stage_id = DEFAULT_STAGE;
  std::string capture_path;

 protected:
  void enter_tree() override;
  void process(double dt) override;

 private:
  enum class Phase { Waiting, ClassicHost, Capture, Done };

  void run();
  void read_options();
  void quiet_settings();
  bool build_stage();
  void take_classic_spawn();
  void report();
  void finish(int code);

  Phase phase_ = Phase::Waiting;
  StageRuntime* runtime_ = nullptr;
  std::string title_;
  eng::Vec2 spawn_;
  int frames_left_ = 0;
};

}  // namespace noralune
