// The review scenes open by their paths, in the tree and in the executable (--scene=), and the
// executable's capture of each shows its art.
#include "src/review/review_scenes.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "src/app/desktop_display.hpp"
#include "src/review/k1_bg_step1.hpp"
#include "src/review/k1_bg_step1b.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/k1_flow.hpp"
#include "src/review/k1_ground_step2.hpp"
#include "src/review/k1_ground_step2b.hpp"
#include "src/review/k1_ground_step2c.hpp"
#include "src/review/k1_v2_test.hpp"
#include "src/review/stage42_step3.hpp"
#include "review/review_bench.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

constexpr const char* SCENES[] = {K1Flow::SCENE,          K1V2Test::SCENE,        K1BgStep1::SCENE,
                                  K1BgStep1B::SCENE,      K1BgStep1C::SCENE,      K1GroundStep2::SCENE,
                                  K1GroundStep2B::SCENE,  K1GroundStep2C::SCENE,  Stage42Step3::SCENE};

TEST(ReviewScenes, EachOpensByItsPath) {
  for (const char* path : SCENES) {
    SCOPED_TRACE(path);
    eng::SceneTree tree;
    eng::OsConfig c;
    const char* packaged = std::getenv("NORALUNE_CONTENT");
    c.content_root = packaged ? packaged : "content";
    tree.set_service(std::make_shared<eng::Os>(c));
    register_review_scenes(tree.scenes());
    ASSERT_TRUE(tree.change_scene(path).ok());
    tree.step_frame();
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene_path(), path);
  }
}

// Art folders holding a broken awning and nothing else: both scenes still open, name what is
// missing, and build the awning's frames and slats from the stand-in picture.
TEST(ReviewScenes, BrokenOrMissingArtIsNamedAndStoodInFor) {
  eng::testing::TempDir dir("review-art");
  dir.write("game_assets/ch4_2_v2/k1/awning.png", "not a picture");
  dir.write("game_assets/ch4_2_v2/k1_r2/sky.png", "\x89PNG truncated");
  review_bench::Bench<K1Flow> flow(nullptr, dir.path().string());
  EXPECT_EQ(flow.scene->missing_pictures().front(), "sky");
  flow.steps(30);
  review_bench::Bench<K1V2Test> art(nullptr, dir.path().string());
  const auto& missing = art.scene->missing_pictures();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "awning"), missing.end());
  EXPECT_EQ(art.scene->canopy_frames.size(), 11u);
  EXPECT_EQ(art.scene->canopy_bodies.size(), 21u);
  art.scene->inflate_target = 1;
  art.steps(100);
  EXPECT_EQ(art.scene->inflate, 1.0);
}

TEST(ReviewScenes, EachTakesTheWindowsScalingOverFromTheDesktopDisplay) {
  for (const char* path : SCENES) {
    SCOPED_TRACE(path);
    eng::SceneTree tree;
    eng::OsConfig c;
    c.features = {"pc"};
    const char* packaged = std::getenv("NORALUNE_CONTENT");
    c.content_root = packaged ? packaged : "content";
    tree.set_service(std::make_shared<eng::Os>(c));
    auto* display = tree.root()->create_child<DesktopDisplay>();
    ASSERT_TRUE(display->resize_attached());
    register_review_scenes(tree.scenes());
    ASSERT_TRUE(tree.change_scene(path).ok());
    tree.step_frame();
    EXPECT_FALSE(display->resize_attached());
    EXPECT_EQ(tree.service<eng::Display>().content_scale_mode(), eng::ContentScaleMode::Expand);
  }
}

TEST(ReviewScenes, TheExecutableCapturesEachWithItsArt) {
  const char* exe = std::getenv("NORALUNE_EXE");
  ASSERT_NE(exe, nullptr);
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_review_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* path : SCENES) {
    SCOPED_TRACE(path);
    const std::string shot = (dir / "shot.png").string();
    const std::string log = (dir / "run.log").string();
    const std::string cmd = std::string("\"") + exe + "\" --headless --fixed-fps=60 --frames=20 --scene=" + path +
                            " --screenshot=" + shot + " >" + log + " 2>&1";
    int status = std::system(cmd.c_str());
    auto text = eng::Files().read_file(log);
    ASSERT_TRUE(text);
    // On a loaded machine the leak checker of sanitizer builds now and then crashes itself while
    // stopping the renderer's threads at exit; that run says nothing of the scene, so it runs
    // once more without the exit-time leak check (the in-process tests of each scene keep it).
    if (status != 0 && text->find("LeakSanitizer has encountered a fatal error") != std::string::npos) {
      status = std::system(("LSAN_OPTIONS=detect_leaks=0 " + cmd).c_str());
      text = eng::Files().read_file(log);
      ASSERT_TRUE(text);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << *text;
    EXPECT_EQ(text->find("Missing"), std::string::npos) << *text;
    auto img = eng::Image::load(eng::Files(), shot);
    ASSERT_TRUE(img) << img.error();
    // Sky, city, stalls and ground leave no bare (black) corner of the view.
    int bare = 0, total = 0;
    for (int y = 0; y < img->height(); y += 6) {
      for (int x = 0; x < img->width(); x += 6) {
        ++total;
        if ((img->get_pixel_rgba32(x, y) & 0xFFFFFF00u) == 0) ++bare;
      }
    }
    EXPECT_LT(bare, total / 50);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace noralune
