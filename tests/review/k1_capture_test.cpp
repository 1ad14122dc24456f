// The K1 review scenes painted through the GL painter at the beats of their flow and saved under
// user://captures/ for a look: the flow blockout at every stop of an automated run, the art test
// at rest and with the load placed and the awning inflated. Each capture must show its art.
#include <gtest/gtest.h>

#include <string>

#include "engine/os/os.hpp"
#include "review/k1_pilot.hpp"
#include "review/review_bench.hpp"
#include "review/review_capture.hpp"
#include "src/review/k1_flow.hpp"
#include "src/review/k1_v2_test.hpp"

namespace noralune {
namespace {

using K1Capture = review_bench::ReviewCapture;

TEST_F(K1Capture, TheFlowAtEachStop) {
  review_bench::Bench<K1Flow> b(ctx.tree.get());
  save("k1_flow_start");
  K1Pilot pilot(b);
  for (const K1Pilot::Stop& s : K1Pilot::FLOW) {
    ASSERT_TRUE(pilot.reach(s)) << s.event;
    save(std::string("k1_flow_") + s.event);
  }
}

TEST_F(K1Capture, TheArtTestAtRestAndInflated) {
  review_bench::Bench<K1V2Test> b(ctx.tree.get());
  save("k1_v2_test_rest");
  b.stand({258, 110}, 40);
  b.press(eng::Key::E);
  b.stand({130, 190}, 40);
  b.press(eng::Key::E);
  b.steps(120);
  save("k1_v2_test_inflated");
}

}  // namespace
}  // namespace noralune
