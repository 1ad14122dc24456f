// The mixed-reality executable run as CI runs it: headless, on the simulated headset, replaying
// a recorded timeline from the opening through the start screen into stage 1-1, writing the eye
// view and the off-screen views at the timeline's captures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"

namespace {

struct XrRun {
  int code = -1;
  std::string log;
};

XrRun run_xr(const std::string& args, const std::filesystem::path& log_file, const std::string& env = {}) {
  XrRun r;
  const char* exe = std::getenv("NORALUNE_XR_EXE");
  if (!exe) return r;
  const std::string prefix = env.empty() ? std::string() : "env " + env + " ";
  const int status = std::system((prefix + "\"" + exe + "\" " + args + " >\"" + log_file.string() + "\" 2>&1").c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log_file);
  std::stringstream text;
  text << in.rdbuf();
  r.log = text.str();
  return r;
}

// The share of pixels in a rectangle of the picture that stand out from a flat colour.
double share_unlike(const eng::Image& img, int x0, int y0, int x1, int y1, uint32_t flat) {
  int unlike = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = img.get_pixel_rgba32(x, y);
      int d = 0;
      for (int shift = 8; shift < 32; shift += 8) d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((flat >> shift) & 0xFF));
      unlike += d > 48;
      ++all;
    }
  }
  return all ? static_cast<double>(unlike) / all : 0.0;
}

TEST(NoraluneXr, ASimulatedSessionGoesFromTheOpeningIntoStageOneOneAndShowsItOnTheBoard) {
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_xr_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string timeline = std::string(std::getenv("NORALUNE_TEST_FIXTURES")) + "/xr/live_opening_to_1_1.jsonl";
  const XrRun r = run_xr("--headless --fixed-fps=60 --xr=sim --xr-passthrough=#2e3338 --xr-timeline=" + timeline + " --xr-out=" + dir.string(),
                       dir / "log.txt");
  ASSERT_EQ(r.code, 0) << r.log;
  for (const char* line : {"[XR] backend=simulated xr=true", "[V2] LIVE_READY physics=60Hz max_steps=8", "xr=true", "[CONTENT]",
                           "[V2_PLACE] reason=startup", "[V4_WARMUP]", "[V2] ORIGINAL_SPLASH_STARTED", "[V2] ORIGINAL_SPLASH_DONE skip",
                           "[V2_UI] screen=start", "[V2_UI] screen=chapters", "[V2_UI] screen=game", "[V2] STAGE_BOUND 1-1 ",
                           "[V4] GPU_COMPACTION enabled; exact source pixels, no CPU readback", "[V2] TERRAIN_MERGED prisms=",
                           " mask=(4096, 1700) updates_per_frame=0"}) {
    EXPECT_NE(r.log.find(line), std::string::npos) << line << "\n" << r.log;
  }

  auto start = eng::Image::load(eng::Files(), (dir / "eye-start.png").string());
  auto stage = eng::Image::load(eng::Files(), (dir / "eye-stage.png").string());
  auto source = eng::Image::load(eng::Files(), (dir / "view-SourceView-stage.png").string());
  ASSERT_TRUE(start) << start.error();
  ASSERT_TRUE(stage) << stage.error();
  ASSERT_TRUE(source) << source.error();
  // In play the board stands below the middle of the view on its plinth, which is hidden while
  // the menus show there; the board's face shows the source view: the stage with the heroine.
  const uint32_t passthrough = 0x2E3338FFu;
  // (1-1's presentation raises the stage 0.05 m above its plinth, whose front shows the HUD strip:
  // its boxes stand out, its dark ground is as dark as the passthrough.)
  EXPECT_GT(share_unlike(*stage, 330, 455, 630, 495, passthrough), 0.6) << "the plinth in play";
  EXPECT_LT(share_unlike(*start, 330, 445, 630, 495, passthrough), 0.05) << "no plinth in the menus";
  const double drawn = share_unlike(*source, 0, 0, 480, 270, 0x00000000u);
  EXPECT_GT(drawn, 0.002) << "the stage's picture";
  EXPECT_GT(share_unlike(*stage, 330, 250, 630, 432, passthrough), drawn * 0.1) << "the stage's picture on the board's face";
  std::filesystem::remove_all(dir);
}

TEST(NoraluneXr, TheBoardStandsOnTheRoomsTableAndTheControllersPlayOneOne) {
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_xr_controls_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fixtures = std::getenv("NORALUNE_TEST_FIXTURES");
  const XrRun r = run_xr("--headless --fixed-fps=60 --xr=sim --xr-passthrough=#2e3338 --xr-room=" + fixtures + "/xr/room_tables.json --xr-timeline=" +
                             fixtures + "/xr/live_1_1_xr_controls.jsonl --xr-out=" + dir.string(),
                         dir / "log.txt");
  ASSERT_EQ(r.code, 0) << r.log;
  for (const char* line : {"[V2] SCENE_API_READY", "[V2_PLACE] ROOM_REQUERY reason=startup result=ok", "[V2] ROOM_ENTITY TABLE",
                           "[V2] ROOM_ENTITY COUCH", "[V2_PLACE] TABLE_PLACED (0.000, 0.760, -0.900) below_eye=0.828 board_in_view=true",
                           "[V2] STAGE_BOUND 1-1 ", "[V8_XR_X] pressed=true", "[V8_XR_X] pressed=false", "[V2_PLACE] REQUEST left_stick_click",
                           "[V2_PLACE] reason=left_stick_click"}) {
    EXPECT_NE(r.log.find(line), std::string::npos) << line << "\n" << r.log;
  }
  // The stick walked her on from her start at x 170 before X was pressed.
  const size_t x_at = r.log.find("[V8_XR_X] pressed=true x=");
  ASSERT_NE(x_at, std::string::npos);
  EXPECT_GT(std::stod(r.log.substr(x_at + 25)), 400.0);
  // Looking down at the table, the board's face shows the stage.
  auto table = eng::Image::load(eng::Files(), (dir / "eye-on_the_table.png").string());
  ASSERT_TRUE(table) << table.error();
  EXPECT_GT(share_unlike(*table, 370, 250, 590, 340, 0x2E3338FFu), 0.9) << "the board on the table";
  EXPECT_LT(share_unlike(*table, 0, 400, 960, 540, 0x2E3338FFu), 0.01) << "nothing below the table's board";
  std::filesystem::remove_all(dir);
}

// Stage 2-1 (a player who has finished world 1 picks it with E and Enter) stands on the board
// as prisms: the mirrored sprites are gone from the source view, and the board shows them.
TEST(NoraluneXr, StageTwoOneStandsOnTheBoardAsPrisms) {
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_xr_2_1_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "home/noralune");
  {
    std::ofstream profile(dir / "home/noralune/noralune.cfg");
    profile << "[profile]\n\ncompleted={\"1-1\": 900, \"1-2\": 900, \"1-3\": 900}\nruns=[]\nlearned_hints={}\ncandy_bank=0\n";
  }
  const std::string timeline = std::string(std::getenv("NORALUNE_TEST_FIXTURES")) + "/xr/live_2_1.jsonl";
  const XrRun r = run_xr("--headless --fixed-fps=60 --xr=sim --xr-passthrough=#2e3338 --xr-timeline=" + timeline + " --xr-out=" + dir.string(),
                         dir / "log.txt", "XDG_DATA_HOME=" + (dir / "home").string());
  ASSERT_EQ(r.code, 0) << r.log;
  for (const char* line : {"[V4] GPU_COMPACTION enabled", "[V2] TERRAIN_MERGED prisms=8 mask=(4096, 340) updates_per_frame=0",
                           "[V2] STAGE_BOUND 1-1 solids=8 "}) {
    EXPECT_NE(r.log.find(line), std::string::npos) << line << "\n" << r.log;
  }
  auto stage = eng::Image::load(eng::Files(), (dir / "eye-stage.png").string());
  ASSERT_TRUE(stage) << stage.error();
  // The board's face and the prisms above the ground.
  EXPECT_GT(share_unlike(*stage, 300, 440, 660, 480, 0x2E3338FFu), 0.9) << "the ground's prisms";
  EXPECT_GT(share_unlike(*stage, 300, 320, 660, 430, 0x2E3338FFu), 0.05) << "trees, the heroine and the enemies";
  std::filesystem::remove_all(dir);
}

// The recorded timeline plays 1-1 from its start to the yellow seal with the controllers only:
// the stick, A, X and B through the headset's remap, the balloon shop's purchase on the way.
TEST(NoraluneXr, TheControllersPlayOneOneToItsYellowSealOnTheTable) {
  const auto dir = std::filesystem::temp_directory_path() / ("noralune_xr_seal_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fixtures = std::getenv("NORALUNE_TEST_FIXTURES");
  const XrRun r = run_xr("--headless --fixed-fps=60 --xr=sim --xr-passthrough=#2e3338 --xr-room=" + fixtures + "/xr/room_tables.json --xr-timeline=" +
                             fixtures + "/xr/live_1_1_yellow_seal.jsonl --xr-out=" + dir.string(),
                         dir / "log.txt");
  ASSERT_EQ(r.code, 0) << r.log;
  const size_t placed = r.log.find("[V2_PLACE] TABLE_PLACED (0.000, 0.760, -0.900)");
  const size_t bound = r.log.find("[V2] STAGE_BOUND 1-1 ");
  const size_t shop = r.log.find("[V2_UI] screen=city_shop");
  const size_t solved = r.log.find("[FOREST] SOLVED yellow");
  ASSERT_NE(placed, std::string::npos) << r.log;
  ASSERT_NE(bound, std::string::npos) << r.log;
  ASSERT_NE(shop, std::string::npos) << r.log;
  ASSERT_NE(solved, std::string::npos) << r.log;
  EXPECT_LT(placed, bound);
  EXPECT_LT(shop, solved) << "the yellow bubble is bought before the seal";
  EXPECT_EQ(r.log.find("[FOREST] SOLVED", solved + 1), std::string::npos) << "the seal is the first mechanism";
  EXPECT_EQ(r.log.find("[V2_PLACE] REQUEST"), std::string::npos) << "the board stays on the table";
  // The yellow bubble bought at the shop runs when X is pressed further on.
  EXPECT_NE(r.log.find("yellow_seconds=44"), std::string::npos);
  for (const char* shot : {"eye-on_the_table.png", "eye-balloon_shop.png", "eye-at_the_seal.png", "eye-seal_open.png"}) {
    auto img = eng::Image::load(eng::Files(), (dir / shot).string());
    ASSERT_TRUE(img) << shot << ": " << img.error();
  }
  auto open = eng::Image::load(eng::Files(), (dir / "eye-seal_open.png").string());
  EXPECT_GT(share_unlike(*open, 370, 250, 590, 340, 0x2E3338FFu), 0.9) << "the board on the table shows the stage";
  std::filesystem::remove_all(dir);
}

}  // namespace
