// The headset's recordings of its buses and the start-up probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_server.hpp"
#include "src/xr/diorama_audio.hpp"
#include "src/xr/live_main.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

TEST(DioramaAudio, TheStartUpProbeRecordsTheThreeBusesForSixteenSeconds) {
  LiveBench bench({"--v8-audio-probe"});
  ::testing::internal::CaptureStdout();
  bench.start();
  ASSERT_NE(bench.host->diorama_audio, nullptr);
  DioramaAudio& audio = *bench.host->diorama_audio;
  EXPECT_EQ(audio.recordings.size(), 3u);
  EXPECT_FALSE(audio.start_recording()) << "a second start is ignored";
  eng::AudioServer& server = bench.tree.service<eng::AudioServer>();
  for (const char* bus : DioramaAudio::BUSES) EXPECT_EQ(server.get_bus_effect_count(server.bus_index(bus)), 1) << bus;
  const auto user = bench.dir / "user";
  bench.frames(15 * 60);
  EXPECT_FALSE(std::filesystem::exists(user / "v8-boot-Master.wav")) << "still recording at 15 s";
  bench.frames(90);
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("[V8_AUDIO] driver="), std::string::npos) << log;
  EXPECT_NE(log.find("[V8_AUDIO_PCM] {\"Master\": {\"L\": "), std::string::npos) << log;
  EXPECT_TRUE(audio.recordings.empty());
  if (!server.mixer_open()) GTEST_SKIP() << "no audio device, not even a silent one: nothing to record";
  for (const char* bus : DioramaAudio::BUSES) {
    EXPECT_TRUE(std::filesystem::exists(user / (std::string("v8-boot-") + bus + ".wav"))) << bus;
    EXPECT_EQ(server.get_bus_effect_count(server.bus_index(bus)), 0) << bus << ": the recorder is taken off again";
  }
}

}  // namespace
}  // namespace noralune
