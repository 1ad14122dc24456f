// The headset's recordings of its buses and the start-up probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/game.hpp"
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
  // The probe puts one recorder on each bus, and the end of the test expects that count back at 0.
  for (const char* bus : DioramaAudio::BUSES) EXPECT_EQ(server.get_bus_effect_count(server.bus_index(bus)), 1) << bus;
  const auto user = bench.dir / "user";
  // 15 * 60 frames are 15 seconds at 60 frames a second, just short of the sixteen. The 90 frames
  // further down bring the total to 16.5 seconds, past the end of the recording.
  bench.frames(15 * 60);
  EXPECT_FALSE(std::filesystem::exists(user / "v8-boot-Master.wav")) << "still recording at 15 s";
  bench.frames(90);
  const std::string log = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("[V8_AUDIO] driver="), std::string::npos) << log;
  const size_t meters = log.find("[V8_AUDIO_PCM] {\"Master\": {\"L\": ");
  ASSERT_NE(meters, std::string::npos) << log;
  // The line ends with the seconds since the last mix: -1 without a device, else at least 0.
  const std::string line = log.substr(meters, log.find('\n', meters) - meters);
  const size_t gap = line.find("} last_mix_gap=");
  ASSERT_NE(gap, std::string::npos) << line;
  // The marker "} last_mix_gap=" is 15 characters long, so the number starts at gap + 15.
  EXPECT_GE(std::stod(line.substr(gap + 15)), -1.0) << line;
  EXPECT_TRUE(audio.recordings.empty());
  // The checks above hold with or without a mixer, so the skip comes only here, before the files
  // that need one.
  if (!server.mixer_open()) GTEST_SKIP() << "no audio device, not even a silent one: nothing to record";
  for (const char* bus : DioramaAudio::BUSES) {
    EXPECT_TRUE(std::filesystem::exists(user / (std::string("v8-boot-") + bus + ".wav"))) << bus;
    EXPECT_EQ(server.get_bus_effect_count(server.bus_index(bus)), 0) << bus << ": the recorder is taken off again";
  }
}

TEST(DioramaAudio, OneOneIsHeardFromTheBoardAndOneTwoAsEverywhere) {
  LiveBench bench({});
  bench.start();
  eng::AudioServer& server = bench.tree.service<eng::AudioServer>();
  if (!server.mixer_open()) GTEST_SKIP() << "no audio device, not even a silent one: no sound loads";
  LiveMain& host = *bench.host;
  DioramaAudio& audio = *host.diorama_audio;
  host.app->ignore_progress = true;
  host.app->start_level(0, 0);
  bench.frames(3);
  auto* g = dynamic_cast<Game*>(host.app->game.get());
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->effects[0], nullptr);
  // Seven effects in one frame: the pool holds five, so only those five play again at the board.
  const int before = audio.events["jump.wav"];
  for (int i = 0; i < 7; ++i) g->sfx("jump");
  bench.frame();
  EXPECT_EQ(audio.events["jump.wav"] - before, 5);
  // The follower has caught up with the game's own effect index, so the two calls beyond the
  // pool's five are not left over for a later frame.
  EXPECT_EQ(audio.effects_seen, g->effect_index);
  for (eng::AudioPlayer* p : g->effects) EXPECT_FLOAT_EQ(p->volume_db(), DioramaAudio::SILENT_DB) << "the 2D players are silenced";
  EXPECT_NE(host.find_child("DioramaAudio_Effects"), nullptr);
  // While the board plays the music, the source's own volume is kept in its track entry. It must
  // be read before stage 1-2 starts, since that empties the tracks; without an entry the expected
  // volume is 0 dB.
  const float menu_db = audio.tracks.count(host.app->menu_music->object_id()) ? audio.tracks[host.app->menu_music->object_id()].volume_db : 0.0f;
  // Stage 1-2 sounds as on every other build: no copies, every source's own volume back.
  host.app->start_level(0, 1);
  bench.frames(3);
  EXPECT_TRUE(audio.tracks.empty());
  EXPECT_EQ(host.find_child("DioramaAudio_Effects"), nullptr);
  EXPECT_EQ(host.find_child("DioramaAudio_Music"), nullptr);
  EXPECT_FLOAT_EQ(host.app->menu_music->volume_db(), menu_db);
  auto* canopy = dynamic_cast<Game*>(host.app->game.get());
  ASSERT_NE(canopy, nullptr);
  // The new stage has its own Game and so its own players; an effect played there must not be
  // silenced as those of 1-1 were.
  canopy->sfx("jump");
  bench.frame();
  EXPECT_NE(canopy->effects[0]->volume_db(), DioramaAudio::SILENT_DB);
}

}  // namespace
}  // namespace noralune
