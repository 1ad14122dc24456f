/*
 * Float blocks go straight into an AudioEffectRecord, with no mixer around it, and the 16-bit
 * samples that come out are compared exactly. What the recorder keeps depends on whether it is
 * active and on the block's channel count. The result is read from memory or through a WAV file.
 */
#include "engine/audio/audio_effect_record.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/files.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(AudioEffectRecord, KeepsOnlyWhatPassesWhileActiveClippedTo16Bits) {
  AudioEffectRecord rec(48000, 2);
  float block[] = {0.5f, -0.5f, 2.0f, -3.0f};
  rec.process(block, 2, 2);
  EXPECT_FALSE(rec.get_recording()) << "inactive: nothing kept";

  rec.set_recording_active(true);
  rec.process(block, 2, 2);
  float mono[] = {0.1f, 0.1f};
  rec.process(mono, 2, 1);  // another channel layout than the recorder's is left out
  rec.set_recording_active(false);
  rec.process(block, 2, 2);
  auto w = rec.get_recording();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->rate, 48000);
  EXPECT_EQ(w->channels, 2);
  // 0.5 times 32768 is 16384, while 2.0 and -3.0 leave the range and land on its two ends. Just
  // four samples show that only one of the three stereo blocks was kept.
  EXPECT_EQ(w->samples, (std::vector<int16_t>{16384, -16384, 32767, -32768}));
  EXPECT_EQ(block[2], 2.0f) << "the bus's own sound passes unchanged";

  rec.set_recording_active(true);
  EXPECT_FALSE(rec.get_recording()) << "a new recording drops the last one";
}

TEST(AudioEffectRecord, SavesAWavFileOnlyWhenSomethingWasRecorded) {
  const fs::path dir = fs::temp_directory_path() / ("noralune-record-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Files files;
  AudioEffectRecord rec;
  const std::string empty = (dir / "empty.wav").string(), kept = (dir / "kept.wav").string();
  EXPECT_FALSE(rec.save_to_wav(files, empty));
  EXPECT_FALSE(fs::exists(empty)) << "no data, no file";

  rec.set_recording_active(true);
  float block[] = {0.25f, -0.25f};
  rec.process(block, 1, 2);
  // Saving works while the recording is still active.
  ASSERT_TRUE(rec.save_to_wav(files, kept));
  auto bytes = files.read_file(kept);
  ASSERT_TRUE(bytes);
  auto w = decode_wav(*bytes);
  ASSERT_TRUE(w);
  // 0.25 times 32768 is 8192.
  EXPECT_EQ(w->samples, (std::vector<int16_t>{8192, -8192}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
