/*
 * Decodes clips that make_clip() builds in memory and checks the refusals, the picture shown at a
 * given time and the sound track. Each playing test opens its own decoder, moves it forward with
 * advance_to() and then reads the current frame or takes the audio gathered so far.
 */
#include "engine/video/video_decoder.hpp"

#include <gtest/gtest.h>

#include "clip_maker.hpp"
#include "engine/io/files.hpp"

namespace eng {
namespace {

using testing_clips::make_clip;

// Red on top, blue below, as the clip maker paints every picture.
void expect_red_over_blue(const VideoFrame& f) {
  // Has to stop the helper on a mismatch, since the lookups below index the buffer unchecked.
  ASSERT_EQ(f.rgba.size(), static_cast<size_t>(f.width * f.height * 4));
  auto at = [&](int x, int y, int c) { return static_cast<int>(f.rgba[static_cast<size_t>((y * f.width + x) * 4 + c)]); };
  // The points suit a 32 x 32 picture: they keep away from the colour border at y 16 and from the
  // grey patch at x < 8, y >= 24.
  for (auto [x, y, r, b] : {std::tuple{4, 3, 255, 0}, std::tuple{27, 12, 255, 0}, std::tuple{4, 20, 0, 255}, std::tuple{27, 29, 0, 255}}) {
    // The slack allows for lossy coding and the conversion from YCbCr.
    EXPECT_NEAR(at(x, y, 0), r, 24) << x << "," << y;
    EXPECT_NEAR(at(x, y, 1), 0, 24) << x << "," << y;
    EXPECT_NEAR(at(x, y, 2), b, 24) << x << "," << y;
    EXPECT_EQ(at(x, y, 3), 255);
  }
}

TEST(VideoDecoder, RefusesWhatIsNotATheoraVideo) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text", "just some words, not a video at all"},
      {"sound_only_ogg", make_clip({.pictures = false})},
      {"cut_after_first_page", make_clip({}).substr(0, 60)},
  };
  for (const Case& c : cases) EXPECT_FALSE(VideoDecoder::from_bytes(c.bytes, c.name).ok()) << c.name;
  EXPECT_FALSE(VideoDecoder::open(Files(), "/nonexistent/cut_scene.ogv").ok());
}

TEST(VideoDecoder, ShowsEachPictureAtItsTimeUntilTheEnd) {
  auto decoder = VideoDecoder::from_bytes(make_clip({.frames = 8}), "clip");
  ASSERT_TRUE(decoder.ok()) << decoder.error();
  VideoDecoder& d = **decoder;
  EXPECT_EQ(d.width(), 32);
  EXPECT_EQ(d.height(), 32);
  EXPECT_DOUBLE_EQ(d.frames_per_second(), 10.0);
  // No picture is current until the first advance_to().
  EXPECT_EQ(d.current_frame(), nullptr);

  struct Step {
    double time;
    double frame_time;
    uint64_t serial;
    bool end;
  };
  // At 10 pictures a second, time 0.35 falls in picture 3, which starts at 0.3 and has serial 4.
  // The jump from 0.05 passes over two pictures, yet the serial counts them. At 0.8 the clip is
  // over and the last picture stays up.
  const Step steps[] = {{0.0, 0.0, 1, false}, {0.05, 0.0, 1, false}, {0.35, 0.3, 4, false},
                        {0.79, 0.7, 8, false}, {0.8, 0.7, 8, true}};
  for (const Step& s : steps) {
    d.advance_to(s.time);
    ASSERT_NE(d.current_frame(), nullptr);
    EXPECT_NEAR(d.current_frame()->time, s.frame_time, 1e-9) << s.time;
    EXPECT_EQ(d.frame_serial(), s.serial) << s.time;
    EXPECT_EQ(d.at_end(), s.end) << s.time;
  }
  expect_red_over_blue(*d.current_frame());
}

TEST(VideoDecoder, DecodesTheSoundTrack) {
  auto decoder = VideoDecoder::from_bytes(make_clip({.frames = 8, .sound_rate = 22050, .tone_amplitude = 0.3f}), "clip");
  ASSERT_TRUE(decoder.ok());
  VideoDecoder& d = **decoder;
  ASSERT_TRUE(d.has_audio());
  EXPECT_EQ(d.audio_rate(), 22050);
  EXPECT_EQ(d.audio_channels(), 1);
  // Goes past the 0.8 s end so that the whole track is decoded.
  d.advance_to(1.0);
  std::vector<float> sound;
  d.take_audio(sound);
  // One channel, so floats equal samples: 8 * 2205 = 17640.
  EXPECT_NEAR(static_cast<double>(sound.size()), 0.8 * 22050, 64.0);
  float peak = 0.0f;
  for (float s : sound) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.3f, 0.05f);
}

}  // namespace
}  // namespace eng
