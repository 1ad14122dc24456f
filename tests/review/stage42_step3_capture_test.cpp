// The full-stage prototype painted through the GL painter at a few places of each region and
// saved under user://captures/ for a look; each capture must show its art edge to edge.
#include <gtest/gtest.h>

#include <string>

#include "review/review_capture.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {
namespace {

using Stage42Step3Capture = review_bench::ReviewCapture;

TEST_F(Stage42Step3Capture, APlaceInEachRegion) {
  review_bench::StepBench<Stage42Step3> b("stage42_step3", ctx.tree.get());
  Stage42Step3& s = *b.scene;
  // The scale, the tram, the mirrors (lit), the bucket with its tap open, the sluice and bridge.
  const std::pair<const char*, float> places[] = {{"k1_scale", 1160}, {"k2_tram", 4640},   {"k3_mirrors", 8800},
                                                  {"k4_bucket", 13800}, {"k5_bridge", 15700}, {"k5_exit", 19000}};
  s.mirror_states = {1, 1};
  s.tap = true;
  s.water_index = 1;
  for (const auto& [name, x] : places) {
    s.player.get()->position = {x, 150};
    b.frames(60);
    s.update_view(0);
    save(std::string("stage42_step3_") + name);
  }
}

}  // namespace
}  // namespace noralune
