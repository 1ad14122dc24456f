/*
 * Plays a generated clip through a VideoPlayer node in a live scene tree and records the audio bus
 * it feeds, so that pictures, signals and sound are checked together. The fixture writes a real
 * clip and a text file to a temporary folder, and the second test uses files that cannot be opened
 * as video to check that the player stays idle.
 */
#include "engine/video/video_player.hpp"

#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "clip_maker.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

class VideoPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("noralune-video-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The unnamed stream closes at the end of the statement, so the clip is complete on disk
    // before a test opens it.
    std::ofstream(dir_ / "opening.ogv", std::ios::binary) << testing_clips::make_clip({.frames = 8});
    std::ofstream(dir_ / "notes.txt") << "not a video";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Frames run at the game's pace (one frame per 1/60 s of real time, as on screen), so the
// sound reaches its bus while the pictures play.
TEST_F(VideoPlayerTest, PlaysToTheEndWithPicturesAndSoundOnItsBus) {
  SceneTree tree;
  AudioServer& audio = tree.service<AudioServer>();
  auto* player = tree.root()->create_child<VideoPlayer>();
  ASSERT_TRUE(player->open((dir_ / "opening.ogv").string()).ok());
  player->bus = "Effects";
  EXPECT_EQ(player->current_frame(), nullptr);
  int finished = 0;
  player->finished.connect([&finished] { ++finished; });
  int effects = audio.bus_index("Effects");
  // Recording starts before play() so that the beginning of the sound is caught too.
  ASSERT_TRUE(audio.start_recording(effects, (dir_ / "effects.wav").string()).ok());

  player->play();
  EXPECT_TRUE(player->is_playing());
  // Read after play(), which already shows the first picture, so the loop sees only the seven
  // changes from serial 1 to 8.
  uint64_t serial = player->frame_serial();
  int changes = 0;
  // The clip needs about 48 steps; the limit of 120 ends the loop if finished never fires.
  for (int i = 0; i < 120 && finished == 0; ++i) {
    tree.step_frame();
    SDL_Delay(16);
    if (player->frame_serial() != serial) ++changes;
    serial = player->frame_serial();
  }
  // Recording is stopped before the WAV file is read back below.
  ASSERT_TRUE(audio.stop_recording(effects).ok());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(player->frame_serial(), 8u);
  EXPECT_EQ(changes, 7);  // the first picture came with play()
  // The position may run past the end by up to one step of 1/60 s.
  EXPECT_NEAR(player->get_stream_position(), 0.8, 1.0 / 60.0 + 1e-9);
  ASSERT_NE(player->current_frame(), nullptr);
  EXPECT_EQ(player->current_frame()->width, 32);

  auto wav = decode_wav(Files().read_file((dir_ / "effects.wav").string()).value_or(""));
  ASSERT_TRUE(wav.has_value());
  int16_t peak = 0;
  for (int16_t s : wav->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  // Dividing by 32768 brings 16-bit samples back to the scale of the clip's 0.3 amplitude.
  EXPECT_NEAR(peak / 32768.0f, 0.3f, 0.06f);
}

TEST_F(VideoPlayerTest, FilesThatAreNoVideoAreErrorsAndLeaveItIdle) {
  SceneTree tree;
  auto* player = tree.root()->create_child<VideoPlayer>();
  for (const char* name : {"notes.txt", "missing.ogv"}) {
    EXPECT_FALSE(player->open((dir_ / name).string()).ok()) << name;
  }
  EXPECT_FALSE(player->has_video());
  // Playing with nothing loaded must neither start nor show a picture.
  player->play();
  tree.step_frame();
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(player->current_frame(), nullptr);
  EXPECT_EQ(player->frame_serial(), 0u);
}

}  // namespace
}  // namespace eng
