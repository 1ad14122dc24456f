// Step 1B of the stage 4-2 prototype: its scenery rows and stop sign, the regional background
// following the camera, and each re-dressed step opening by its path in the executable.
#include "src/review/stage42_step1b.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "review/stage42_prototype_bench.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/stage42_region_background.hpp"
#include "src/review/stage42_step3b.hpp"
#include "src/review/stage42_step3c.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::PrototypeBench<Stage42Step1B>;

TEST(Stage42Step1B, SceneryStopSignAndTheRegionalBackground) {
  Bench b("s1b");
  Stage42Step1B& s = b.s();
  ASSERT_EQ(s.region_dressing.size(), 8u);
  EXPECT_EQ(s.region_dressing[0].art, "1B_k2_platform_canopy");
  EXPECT_EQ(s.region_dressing[7].art, "1B_threshold_canal_path");
  for (size_t i = 0; i < 8; ++i) {
    // Each row of region_dressing has its prop under the id 1B_ plus the row's index, so row i and
    // prop i must agree on x.
    const PropEntry& p = *s.prop("1B_" + std::to_string(i));
    EXPECT_EQ(p.sprite->z_index, -1);
    EXPECT_EQ(p.top, -1.0f);
    EXPECT_EQ(s.region_dressing[i].x, p.home.x);
    EXPECT_EQ(s.region_dressing[i].foot, 224.0f);
  }
  const PropEntry& sign = *s.prop("1B_stop_sign");
  EXPECT_EQ(sign.home, Vec2(4092, 112));
  const auto* text = dynamic_cast<const eng::Label*>(sign.sprite->find_child("StopSignText"));
  // The cast gives null both when the child is absent and when it is no Label.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "TRAMVAY →");
  EXPECT_EQ(s.dressing_log.size(), 119u) << "step 3d's rows stay as they were";

  ASSERT_NE(s.regional_background, nullptr);
  ASSERT_EQ(s.regional_background->panels.size(), 4u);
  for (const eng::ColorRect* panel : s.regional_background->panels) EXPECT_FALSE(panel->visible) << "K1 alone";
  // Regions are 3840 px wide, so K3 spans 7680 to 11520. A 480 px view holding x = 9640 stays
  // within 9160 to 10120, clear of the 240 px margins where K2 (up to 7920) or K4 (from 11280)
  // would also show. body_at only sets position and velocity, so frames and a view update must run
  // before the panels are read.
  b.body_at({9640, 190});
  b.frames(2);
  s.update_view(0);
  b.frames(1);
  const std::vector<bool> shown{s.regional_background->panels[0]->visible, s.regional_background->panels[1]->visible,
                                s.regional_background->panels[2]->visible, s.regional_background->panels[3]->visible};
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false})) << "the middle of K3";
}

// A path for --scene and a text that its run must print, matched anywhere in the log.
struct Opened {
  const char* path;
  const char* ready;
};

TEST(Stage42RedressScenes, EachOpensByItsPathInTheExecutable) {
  const char* exe = std::getenv("NORALUNE_EXE");
  ASSERT_NE(exe, nullptr);
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_redress_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Opened scenes[] = {{Stage42Step3B::SCENE, "STAGE42_STEP3_READY"},
                           {Stage42Step3C::SCENE, "STAGE42_STEP3_READY"},
                           {Stage42Step3D::SCENE, "STEP3D_READY 32 individually composed screens; puzzle logic inherited"},
                           {Stage42Step1B::SCENE, "STEP1B_READY 3 layers x 4 regions; 600px transitions; original gameplay unchanged"}};
  // Step 1B has to stay last: each run overwrites run.log, and the order check after the loop
  // reads what the last one left.
  for (const Opened& scene : scenes) {
    SCOPED_TRACE(scene.path);
    const std::string log = (dir / "run.log").string();
    const std::string cmd = std::string("\"") + exe + "\" --headless --fixed-fps=60 --frames=20 --scene=" + scene.path +
                            " >" + log + " 2>&1";
    int status = std::system(cmd.c_str());
    auto text = eng::Files().read_file(log);
    ASSERT_TRUE(text);
    // Only a crash of the leak checker itself earns a second run, with leak detection off for that
    // command alone; it rewrites the log, so the text is read again.
    if (status != 0 && text->find("LeakSanitizer has encountered a fatal error") != std::string::npos) {
      status = std::system(("LSAN_OPTIONS=detect_leaks=0 " + cmd).c_str());
      text = eng::Files().read_file(log);
      ASSERT_TRUE(text);
    }
    // std::system returns a wait status, from which the exit code has to be unpacked.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << *text;
    EXPECT_NE(text->find(scene.ready), std::string::npos) << *text;
  }
  const std::string text = *eng::Files().read_file((dir / "run.log").string());
  // find gives npos, the largest value, for an absent text, so a missing left-hand text fails the
  // comparison. The newline in the next check ties step 1B's text to the start of a line.
  EXPECT_LT(text.find("STAGE42_STEP3_READY"), text.find("STEP3D_READY"));
  EXPECT_LT(text.find("STEP3D_READY"), text.find("\nSTEP1B_READY")) << "step 1B's line comes last";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace noralune
