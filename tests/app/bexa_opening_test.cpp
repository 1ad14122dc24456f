#include "src/app/bexa_opening.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/video/clip_maker.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/color_rect.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

// The opening on a clock the test moves: 1/60 s per frame.
class OpeningOnATestClock : public testing::Test {
 protected:
  explicit OpeningOnATestClock(const char* tag) : dir(tag) {}
  // Starts the opening over the content folder as the test has left it.
  void open() {
    eng::OsConfig c;
    c.content_root = (dir / "content").string();
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    auto made = std::make_unique<BexaOpening>();
    made->clock_ms = [this] { return now_ms; };
    opening = tree.root()->add_child(std::move(made));
    opening->completed.connect([this](const std::string& why) {
      reasons.push_back(why);
      ended_at = now_ms;
    });
  }
  // The game's pace: the opening's clock and the frame both move 1/60 s per frame; with
  // `until_over` the frames stop once the opening has ended.
  void run_until(uint64_t ms, bool until_over = false) {
    while (now_ms < ms && !(until_over && !reasons.empty())) {
      now_ms += 1000 / 60;
      tree.step_frame();
    }
  }

  eng::testing::TempDir dir;
  eng::SceneTree tree;
  uint64_t now_ms = 1000;
  BexaOpening* opening = nullptr;
  std::vector<std::string> reasons;
  uint64_t ended_at = 0;
};

// With no video, sound or card in the content folder.
class BexaOpeningTest : public OpeningOnATestClock {
 protected:
  BexaOpeningTest() : OpeningOnATestClock("opening") {}
  void SetUp() override { open(); }
};

TEST_F(BexaOpeningTest, WithoutAVideoTheCardShowsAndFadesOutAfterItsTime) {
  EXPECT_EQ(opening->fallback_reason, "video_unavailable");
  ASSERT_NE(opening->fallback, nullptr);
  EXPECT_EQ(opening->get_child(opening->get_child_count() - 1), opening->fade);  // the fade stays on top
  run_until(1000 + 2150);
  EXPECT_LT(opening->fade_started, 0);
  run_until(1000 + 2250);
  EXPECT_GE(opening->fade_started, 1000 + 2200);
  run_until(1000 + 2600);
  EXPECT_EQ(reasons, std::vector<std::string>{"fallback"});
  EXPECT_NEAR(static_cast<double>(ended_at - 1000), 2200 + 180, 40);
  EXPECT_FLOAT_EQ(opening->fade->color.a, 1.0f);
}

TEST_F(BexaOpeningTest, AKeyPressSkipsOnceAndLaterPressesChangeNothing) {
  run_until(2000);
  eng::InputEvent key;
  key.type = eng::InputEventType::Key;
  key.physical_key = eng::Key::SPACE;
  key.pressed = true;
  tree.service<eng::Input>().parse_input_event(key);
  run_until(2050);
  int64_t fade = opening->fade_started;
  EXPECT_GE(fade, 2000);
  tree.service<eng::Input>().parse_input_event(key);
  run_until(2400);
  EXPECT_EQ(opening->fade_started, fade);
  EXPECT_EQ(reasons, std::vector<std::string>{"skip"});
}

// The opening with a clip of the test's own in place of the packaged one.
class BexaOpeningClipTest : public OpeningOnATestClock {
 protected:
  BexaOpeningClipTest() : OpeningOnATestClock("opening-clip") {}
  void start(const eng::testing_clips::ClipOptions& clip) {
    std::filesystem::create_directories(dir / "content/assets/intro");
    std::ofstream(dir / "content/assets/intro/bexalabs_intro_landscape.ogv", std::ios::binary) << eng::testing_clips::make_clip(clip);
    open();
  }
  void run_until(uint64_t ms) { OpeningOnATestClock::run_until(ms, true); }
};

TEST_F(BexaOpeningClipTest, AClipWhosePictureComesTooLateGivesWayToTheCard) {
  start({});
  EXPECT_TRUE(opening->fallback_reason.empty()) << "the clip opened";
  // The game stalls as it starts: 0.85 s pass before the first frame, so no picture is out in time.
  now_ms += 850;
  tree.step_frame();
  EXPECT_EQ(opening->fallback_reason, "first_frame_timeout");
  EXPECT_FALSE(opening->first_frame);
  ASSERT_NE(opening->fallback, nullptr);
  run_until(1000 + 3000);
  EXPECT_EQ(reasons, std::vector<std::string>{"fallback"});
  EXPECT_NEAR(static_cast<double>(ended_at - 1000), 2200 + 180, 40);
}

TEST_F(BexaOpeningClipTest, AClipLongerThanTheCapFadesOutInTimeAndEndsAsATimeout) {
  start({.fps = 10, .frames = 80});  // eight seconds
  run_until(1000 + 1000);
  EXPECT_TRUE(opening->first_frame);
  EXPECT_TRUE(opening->fallback_reason.empty());
  run_until(1000 + 3900);
  EXPECT_LT(opening->fade_started, 0);
  run_until(1000 + 6000);
  EXPECT_EQ(reasons, std::vector<std::string>{"timeout"});
  EXPECT_GE(opening->fade_started, 1000 + 3940);
  EXPECT_NEAR(static_cast<double>(ended_at - 1000), 4120, 30);
}

TEST_F(BexaOpeningTest, ItIsOverAfterTheHardCapWhateverHappens) {
  // A fade that never completes (the frame clock stalls) still ends at the cap.
  opening->finish("skip");
  opening->fade_started = static_cast<int64_t>(now_ms) + 100000;
  run_until(1000 + 4200);
  EXPECT_EQ(reasons, std::vector<std::string>{"skip"});
  EXPECT_LE(ended_at, 1000u + 4130u);
  run_until(8000);
  EXPECT_EQ(reasons.size(), 1u);  // emitted once
}

}  // namespace
}  // namespace noralune
