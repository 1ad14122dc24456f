// The packaged opening clip: the game's decoder reads it as a silent 1280x720 clip that ends
// before the opening's time runs out, it starts on the opening's dark backdrop and ends on the
// still card (so the cut in and the fade-out look the same with or without the clip), and the
// real opening plays it to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/video/video_decoder.hpp"
#include "src/app/bexa_opening.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = NORALUNE_TEST_CONTENT;
const fs::path INTRO = CONTENT / "assets" / "intro";

// Every picture of the clip, played from the start as the opening plays it.
struct PlayedClip {
  int width = 0;
  int height = 0;
  bool has_audio = false;
  double length = 0.0;  // seconds, to the end of the last picture's time
  eng::VideoFrame first;
  eng::VideoFrame last;
};

PlayedClip play_clip() {
  PlayedClip clip;
  auto decoder = eng::VideoDecoder::open(eng::Files(), (INTRO / "bexalabs_intro_landscape.ogv").string());
  EXPECT_TRUE(decoder.ok()) << decoder.error();
  if (!decoder) return clip;
  eng::VideoDecoder& d = **decoder;
  clip.width = d.width();
  clip.height = d.height();
  clip.has_audio = d.has_audio();
  const double step = 1.0 / d.frames_per_second();
  for (int i = 0; !d.at_end() && i < 1000; ++i) {
    d.advance_to(i * step);
    if (const eng::VideoFrame* f = d.current_frame()) {
      if (clip.first.rgba.empty()) clip.first = *f;
      clip.last = *f;
    }
  }
  clip.length = clip.last.time + step;
  return clip;
}

// The mean colour of each 40x40 cell of a 1280x720 RGBA picture, a grid of 32x18 cells.
std::vector<double> cell_means(const uint8_t* rgba) {
  constexpr int CELL = 40, COLUMNS = 32, ROWS = 18;
  std::vector<double> means(COLUMNS * ROWS * 3, 0.0);
  for (int y = 0; y < ROWS * CELL; ++y) {
    for (int x = 0; x < COLUMNS * CELL; ++x) {
      for (int c = 0; c < 3; ++c) means[static_cast<size_t>(((y / CELL) * COLUMNS + x / CELL) * 3 + c)] += rgba[(y * 1280 + x) * 4 + c];
    }
  }
  for (double& m : means) m /= CELL * CELL;
  return means;
}

double mean_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST(OpeningClipContent, TheGamesDecoderReadsASilent720pClipThatEndsBeforeTheOpeningsTimeRunsOut) {
  const PlayedClip clip = play_clip();
  EXPECT_EQ(clip.width, 1280);
  EXPECT_EQ(clip.height, 720);
  EXPECT_FALSE(clip.has_audio);  // the opening plays its chime by itself
  EXPECT_GT(clip.length, 2.0);
  EXPECT_LT(clip.length, BexaOpening::MAX_SECONDS - BexaOpening::FADE);
}

TEST(OpeningClipContent, ItStartsOnTheOpeningsBackdropAndEndsOnTheStillCard) {
  const PlayedClip clip = play_clip();
  ASSERT_EQ(clip.first.rgba.size(), 1280u * 720u * 4u);
  ASSERT_EQ(clip.last.rgba.size(), 1280u * 720u * 4u);
  auto card = eng::Image::load(eng::Files(), (INTRO / "bexalabs_card.jpg").string());
  ASSERT_TRUE(card.ok()) << card.error();
  ASSERT_EQ(card->width(), 1280);
  ASSERT_EQ(card->height(), 720);
  const std::vector<double> card_cells = cell_means(card->data().data());
  EXPECT_LT(mean_difference(cell_means(clip.last.rgba.data()), card_cells), 3.0);
  std::vector<double> backdrop_cells;  // the opening's backdrop, #0b1430, in every cell
  for (size_t i = 0; i < card_cells.size() / 3; ++i) backdrop_cells.insert(backdrop_cells.end(), {0x0b, 0x14, 0x30});
  EXPECT_LT(mean_difference(cell_means(clip.first.rgba.data()), backdrop_cells), 3.0);
}

TEST(OpeningClipContent, TheOpeningPlaysThePackagedClipToItsEnd) {
  eng::testing::TempDir dir{"opening_clip"};
  eng::OsConfig c;
  c.content_root = CONTENT.string();
  c.user_root = (dir / "user").string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(c));
  uint64_t now_ms = 1000, first_frame_at = 0, ended_at = 0;
  std::vector<std::string> reasons;
  auto made = std::make_unique<BexaOpening>();
  made->clock_ms = [&] { return now_ms; };
  BexaOpening* opening = tree.root()->add_child(std::move(made));
  opening->completed.connect([&](const std::string& why) {
    reasons.push_back(why);
    ended_at = now_ms;
  });
  while (reasons.empty() && now_ms < 1000 + 5000) {
    now_ms += 1000 / 60;
    tree.step_frame();
    if (opening->first_frame && first_frame_at == 0) first_frame_at = now_ms;
  }
  EXPECT_EQ(opening->fallback_reason, "");
  ASSERT_GT(first_frame_at, 0u);
  EXPECT_LT(first_frame_at - 1000, BexaOpening::FIRST_FRAME_WAIT * 1000);
  EXPECT_EQ(reasons, std::vector<std::string>{"finished"});
  EXPECT_LT(ended_at - 1000, BexaOpening::MAX_SECONDS * 1000);
}

}  // namespace
}  // namespace noralune
