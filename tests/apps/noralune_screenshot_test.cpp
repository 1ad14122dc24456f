// The executable run as reviews and end-to-end tests run it: headless, a fixed number of frames,
// and a PNG of the last frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"

namespace {

// A pixel of a packaged picture, or `otherwise` when the package has no such picture.
uint32_t packaged_pixel(const std::string& path, int x, int y, uint32_t otherwise) {
  const char* content = std::getenv("NORALUNE_CONTENT");
  auto img = eng::Image::load(eng::Files(), std::string(content ? content : "content") + "/" + path);
  return img ? img->get_pixel_rgba32(x, y) : otherwise;
}

// Whether two RGBA colours differ by at most `slack` in every channel (JPEG art is lossy).
bool near(uint32_t a, uint32_t b, int slack) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > slack) return false;
  }
  return true;
}

int run_noralune(const std::string& args) {
  const char* exe = std::getenv("NORALUNE_EXE");
  if (!exe) return -1;
  const int status = std::system((std::string("\"") + exe + "\" " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NoraluneScreenshot, HeadlessRunSavesTheLastFrame) {
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_shot_" + std::to_string(::getpid()));
  const std::string shot = (dir / "frame.png").string();
  ASSERT_EQ(run_noralune("--headless --fixed-fps=60 --frames=3 --screenshot=" + shot), 0);
  auto img = eng::Image::load(eng::Files(), shot);
  ASSERT_TRUE(img) << img.error();
  EXPECT_EQ(img->width(), 960);
  EXPECT_EQ(img->height(), 540);
  // The maker's opening: its clip starts on the dark field of the opening's backdrop.
  const uint32_t expected = 0x0B1430FFu;
  EXPECT_TRUE(near(img->get_pixel_rgba32(480, 270), expected, 24)) << std::hex << img->get_pixel_rgba32(480, 270) << " vs " << expected;
  std::filesystem::remove_all(dir);
}

TEST(NoraluneScreenshot, AQaRunReachesTheStartScreenAndLeavesNoProfile) {
  const std::filesystem::path user = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "noralune";
  std::filesystem::remove(user / "noralune.cfg");
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_qa_" + std::to_string(::getpid()));
  const std::string shot = (dir / "start.png").string();
  ASSERT_EQ(run_noralune("--headless --fixed-fps=60 --frames=120 --screenshot=" + shot + " -- --qa"), 0);
  EXPECT_FALSE(std::filesystem::exists(user / "noralune.cfg"));
  auto img = eng::Image::load(eng::Files(), shot);
  ASSERT_TRUE(img) << img.error();
  // A menu screen, no opening: the start screen's backdrop (960x540, as the view), else its fill.
  EXPECT_EQ(img->get_pixel_rgba32(4, 4), packaged_pixel("assets/ui2/bg_start.png", 4, 4, 0xCDB8EFFFu));
  std::filesystem::remove_all(dir);
}

TEST(NoraluneScreenshot, AnUnwritablePathFailsTheRun) {
  EXPECT_NE(run_noralune("--headless --frames=1 --screenshot=/proc/noralune/frame.png"), 0);
}

}  // namespace
