// Sounds played through the real mixer on SDL's dummy driver (the tests' environment sets
// SDL_AUDIODRIVER=dummy), which pulls audio in real time like a sound card: each row plays a
// short generated tone, waits for `finished` and reads back the bus recording.
#include "engine/audio/audio_server.hpp"

#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_effect_record.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/video/clip_maker.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A quarter of a second: the lengths of 0.25 s and the start at 0.125 s in the tests below rest on
// it.
constexpr size_t TONE_FRAMES = AudioServer::RATE / 4;
// Used only as slack: a recording may hold up to eight blocks of silence around the tone.
constexpr size_t BLOCK = 1024;

// Never silent, so the first and last recorded samples of the tone are easy to find.
float tone(size_t frame) { return 0.25f + 0.25f * std::sin(static_cast<float>(frame) * 0.0627f); }

// Interleaved stereo with the right channel as the negated left, so swapped channels or a mix down
// to mono would show up in the comparison. Frame 0 is 0.25, which gives 8191.75 and rounds to 8192
// on the left and -8192 on the right.
std::vector<int16_t> tone_samples() {
  std::vector<int16_t> s;
  for (size_t i = 0; i < TONE_FRAMES; ++i) {
    auto v = static_cast<int16_t>(std::lrint(tone(i) * 32767.0f));
    s.push_back(v);
    s.push_back(static_cast<int16_t>(-v));
  }
  return s;
}

// Gives each test a directory with a fresh tone.wav in it and removes the whole directory
// afterwards, recordings included.
class AudioServerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("noralune-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before a test loads it.
    std::ofstream(dir_ / "tone.wav", std::ios::binary) << encode_wav(tone_samples(), AudioServer::RATE, 2);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs frames until the player reports the end (or a generous deadline passes).
  static bool run_until_finished(SceneTree& tree, AudioPlayer& player) {
    bool done = false;
    player.finished.connect([&done] { done = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The end of the tone depends on real time and not on the number of frames, hence the sleep in
    // each round. The deadline only keeps a sound that never ends from hanging the test; the
    // caller then gets false.
    while (!done && std::chrono::steady_clock::now() < deadline) {
      tree.step_frame();
      SDL_Delay(4);
    }
    return done;
  }

  fs::path dir_;
};

// One row of the playback test. The bus volume is in decibels but expect_gain is a linear factor:
// -6.0206 dB is 0.5. The start is in seconds and expect_frames counts the frames that are not
// silent in the recording.
struct PlayCase {
  const char* name;
  bool streamed;
  const char* bus;
  float bus_db;
  bool mute;
  float pitch;
  double from;
  float expect_gain;
  size_t expect_frames;
};

// Doubling the pitch halves the number of frames, and so does starting at 0.125 s of 0.25 s. The
// muted row expects no sound at all, yet its player must still report the end.
const PlayCase PLAY_CASES[] = {
    {"effect_at_full_volume", false, "Effects", 0.0f, false, 1.0f, 0.0, 1.0f, TONE_FRAMES},
    {"effect_on_quieter_bus", false, "Effects", -6.0206f, false, 1.0f, 0.0, 0.5f, TONE_FRAMES},
    {"effect_on_muted_bus", false, "Effects", 0.0f, true, 1.0f, 0.0, 0.0f, 0},
    {"effect_an_octave_up", false, "Effects", 0.0f, false, 2.0f, 0.0, 1.0f, TONE_FRAMES / 2},
    {"effect_from_half_way", false, "Effects", 0.0f, false, 1.0f, 0.125, 1.0f, TONE_FRAMES / 2},
    {"music_stream", true, "Music", 0.0f, false, 1.0f, 0.0, 1.0f, TONE_FRAMES},
};

TEST_F(AudioServerTest, PlaysFinishesAndRecordsTheBus) {
  for (const PlayCase& c : PLAY_CASES) {
    SCOPED_TRACE(c.name);
    SceneTree tree;
    AudioServer& server = tree.service<AudioServer>();
    ASSERT_TRUE(server.mixer_open());
    auto stream = AudioStream::load(server, (dir_ / "tone.wav").string(), {.streamed = c.streamed});
    ASSERT_TRUE(stream.ok()) << stream.error();
    int bus = server.bus_index(c.bus);
    server.set_bus_volume_db(bus, c.bus_db);
    server.set_bus_mute(bus, c.mute);

    auto* player = tree.root()->create_child<AudioPlayer>();
    player->stream = *stream;
    player->bus = c.bus;
    player->pitch_scale = c.pitch;
    std::string recording = (dir_ / (std::string(c.name) + ".wav")).string();
    // Recording starts before the sound does, so the first frame of the tone cannot be missed. The
    // silence this puts in front is skipped when the samples are searched.
    ASSERT_TRUE(server.start_recording(bus, recording).ok());
    player->play(c.from);
    EXPECT_TRUE(player->playing());
    ASSERT_TRUE(run_until_finished(tree, *player));
    // The recording has to be stopped before its file is read back.
    ASSERT_TRUE(server.stop_recording(bus).ok());
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(player->get_playback_position(), 0.0);

    Result<std::string> bytes = Files().read_file(recording);
    ASSERT_TRUE(bytes.ok());
    std::optional<WavData> wav = decode_wav(*bytes);
    ASSERT_TRUE(wav.has_value());
    ASSERT_EQ(wav->channels, 2);
    // The sound itself is exactly as long as expected; around it the bus was silent.
    size_t first = wav->frames(), last = 0;
    for (size_t f = 0; f < wav->frames(); ++f) {
      // Looking at the left channel is enough, as the right one carries the same tone negated.
      if (wav->samples[f * 2] != 0) {
        first = std::min(first, f);
        last = f;
      }
    }
    // When all recorded frames are silent, first stays at frames() and last at 0, which gives 0
    // and not a length of one.
    size_t heard = first <= last ? last - first + 1 : 0;
    // At normal pitch the length must match to the frame; a resampled tone may differ by two
    // frames.
    EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(c.expect_frames), c.pitch == 1.0f ? 0.0 : 2.0);
    EXPECT_LE(wav->frames(), TONE_FRAMES + 8 * BLOCK);
    // The octave-up row is left out because its samples no longer line up with tone(f).
    if (heard > 0 && c.pitch == 1.0f) {
      // A start half way in means that the first frame heard is frame TONE_FRAMES - expect_frames
      // of the tone.
      size_t offset = c.from > 0 ? TONE_FRAMES - c.expect_frames : 0;
      // The tone repeats about every 100 frames (2 pi / 0.0627), so steps of 97 meet it at a
      // slightly different phase each time.
      for (size_t f = 0; f < heard; f += 97) {
        float expect = tone(f + offset) * c.expect_gain;
        // The tolerance is about ten 16-bit steps (3e-4 times 32768), which covers rounding and
        // the tone having been scaled by 32767.
        EXPECT_NEAR(wav->samples[(first + f) * 2] / 32768.0f, expect, 3e-4f) << f;
        EXPECT_NEAR(wav->samples[(first + f) * 2 + 1] / 32768.0f, -expect, 3e-4f) << f;
      }
    }
  }
}

TEST_F(AudioServerTest, ReportsPositionWhilePlayingAndPeakOnTheBus) {
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  auto stream = AudioStream::load(server, (dir_ / "tone.wav").string());
  ASSERT_TRUE(stream.ok());
  EXPECT_NEAR((*stream)->length(), 0.25, 1e-6);
  auto* player = tree.root()->create_child<AudioPlayer>();
  player->stream = *stream;
  player->bus = "Effects";
  // Looping keeps the quarter-second tone from ending before the peak and the position have both
  // been seen.
  player->loop = true;
  player->play();
  float peak = 0.0f;
  double position = 0.0;
  // Peak and position need not show up in the same frame, so the loop goes on until both are above
  // zero, for at most 400 rounds.
  for (int i = 0; i < 400 && (peak == 0.0f || position == 0.0); ++i) {
    tree.step_frame();
    SDL_Delay(2);
    peak = std::max(peak, server.bus_peak(server.bus_index("Effects")));
    position = player->get_playback_position();
  }
  // The tone starts at 0.25 and rises at first, up to about 0.5, so even an early block peaks
  // above 0.25. The upper limit leaves a little room.
  EXPECT_GT(peak, 0.25f);
  EXPECT_LE(peak, 0.51f);
  EXPECT_GT(position, 0.0);
  EXPECT_LT(position, 0.25);
  EXPECT_TRUE(player->playing());
  player->stop();
  EXPECT_FALSE(player->playing());
}

TEST_F(AudioServerTest, APausedStreamHoldsItsPositionUntilItGoesOn) {
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  auto stream = AudioStream::load(server, (dir_ / "tone.wav").string());
  ASSERT_TRUE(stream.ok());
  auto* player = tree.root()->create_child<AudioPlayer>();
  player->stream = *stream;
  player->loop = true;
  player->set_stream_paused(true);
  EXPECT_FALSE(player->stream_paused()) << "nothing plays: nothing to hold";
  player->play();
  // Waits until playback has really moved: a held position of 0 could not be told from that of a
  // stopped player.
  for (int i = 0; i < 400 && player->get_playback_position() == 0.0; ++i) {
    tree.step_frame();
    SDL_Delay(2);
  }
  player->set_stream_paused(true);
  const double held = player->get_playback_position();
  EXPECT_GT(held, 0.0);
  EXPECT_TRUE(player->stream_paused());
  // playing() is false both when paused and when stopped; only stream_paused() tells the two
  // apart.
  EXPECT_FALSE(player->playing());
  // At least 40 ms pass here, enough for a stream that was not held to move on.
  for (int i = 0; i < 20; ++i) {
    tree.step_frame();
    SDL_Delay(2);
  }
  EXPECT_EQ(player->get_playback_position(), held);
  player->set_stream_paused(false);
  EXPECT_TRUE(player->playing());
  EXPECT_FALSE(player->stream_paused());
  // Playback may already have advanced since the call above, so the position is only required not
  // to fall back.
  EXPECT_GE(player->get_playback_position(), held - 1e-6);
  // Stopping a paused player must clear the pause as well as the position.
  player->set_stream_paused(true);
  player->stop();
  EXPECT_FALSE(player->stream_paused());
  EXPECT_EQ(player->get_playback_position(), 0.0);
}

TEST_F(AudioServerTest, MetersEachChannelAndRunsTheBusEffectChain) {
  // Left at half volume, right at an eighth: -6 dB and -18 dB.
  std::vector<int16_t> lopsided;
  // The right channel changes sign on each frame while its size stays 4096, so its peak has to
  // come from magnitudes. 4096 / 32768 is 0.125, or -18.06 dB. The cast is needed because a braced
  // list of int16_t does not accept the int that the conditional yields.
  for (size_t i = 0; i < TONE_FRAMES; ++i) lopsided.insert(lopsided.end(), {16384, static_cast<int16_t>(i % 2 ? 4096 : -4096)});
  std::ofstream(dir_ / "lopsided.wav", std::ios::binary) << encode_wav(lopsided, AudioServer::RATE, 2);
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  const int effects = server.bus_index("Effects");
  auto first = std::make_shared<AudioEffectRecord>(AudioServer::RATE, AudioServer::CHANNELS);
  auto second = std::make_shared<AudioEffectRecord>(AudioServer::RATE, AudioServer::CHANNELS);
  // The second effect goes in first and the other is then inserted at position 0, which shows that
  // the position decides the order of the chain and not the order of the calls.
  server.add_bus_effect(effects, second);
  server.add_bus_effect(effects, first, 0);
  server.add_bus_effect(99, first);  // no such bus: nothing happens
  ASSERT_EQ(server.get_bus_effect_count(effects), 2);
  EXPECT_EQ(server.get_bus_effect(effects, 0), first);
  EXPECT_EQ(server.get_bus_effect(effects, 1), second);
  EXPECT_EQ(server.get_bus_effect(effects, 2), nullptr);
  first->set_recording_active(true);

  auto stream = AudioStream::load(server, (dir_ / "lopsided.wav").string());
  ASSERT_TRUE(stream.ok()) << stream.error();
  auto* player = tree.root()->create_child<AudioPlayer>();
  player->stream = *stream;
  player->bus = "Effects";
  player->loop = true;
  player->play();
  // -200 dB is what the server reports for silence, so the loop below ends with the first peaks
  // that come from real sound.
  AudioServer::BusPeaks peaks{-200, -200};
  for (int i = 0; i < 400 && peaks.right_db < -100; ++i) {
    tree.step_frame();
    SDL_Delay(2);
    peaks = server.bus_peaks_db(effects);
  }
  EXPECT_NEAR(peaks.left_db, -6.02f, 0.05f);
  EXPECT_NEAR(peaks.right_db, -18.06f, 0.05f);
  EXPECT_EQ(server.bus_peaks_db(99).left_db, -200.0f);

  // Taking out position 0 moves the remaining effect down to it. The removed effect and its
  // recording live on through the pointer held here.
  server.remove_bus_effect(effects, 0);
  first->set_recording_active(false);
  ASSERT_EQ(server.get_bus_effect_count(effects), 1);
  EXPECT_EQ(server.get_bus_effect(effects, 0), second);
  auto kept = first->get_recording();
  ASSERT_TRUE(kept) << "the effect heard the bus";
  bool heard = false;
  // Silence may come before the sound, so one frame with the exact values anywhere in the
  // recording is enough.
  for (size_t f = 0; f < kept->frames() && !heard; ++f) heard = kept->samples[f * 2] == 16384 && std::abs(kept->samples[f * 2 + 1]) == 4096;
  EXPECT_TRUE(heard);
  EXPECT_FALSE(second->get_recording()) << "never started, so it kept nothing";
  player->stop();
}

TEST_F(AudioServerTest, LoadsOggVorbisDecodedAndStreamed) {
  std::ofstream(dir_ / "chime.ogg", std::ios::binary) << testing_clips::make_clip({.frames = 8, .pictures = false});
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  for (bool streamed : {false, true}) {
    auto s = AudioStream::load(server, (dir_ / "chime.ogg").string(), {.streamed = streamed});
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ((*s)->streamed(), streamed);
    // Eight frames give 0.8 s, so each stands for a tenth of a second.
    EXPECT_NEAR((*s)->length(), 0.8, 0.01) << streamed;
  }
}

TEST_F(AudioServerTest, BadFilesAreErrors) {
  std::ofstream(dir_ / "notes.txt") << "these are not the sounds you are looking for";
  std::ofstream(dir_ / "empty.wav") << "";
  // Thirty bytes end inside the 44-byte header of a plain PCM WAV file, so the file starts like a
  // real one but has no samples.
  std::string riff = encode_wav(tone_samples(), AudioServer::RATE, 2).substr(0, 30);
  std::ofstream(dir_ / "cut.wav", std::ios::binary) << riff;
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  for (const char* name : {"missing.wav", "notes.txt", "empty.wav", "cut.wav"}) {
    // A streamed file must be refused on loading too, and not first when it is played.
    for (bool streamed : {false, true}) {
      auto s = AudioStream::load(server, (dir_ / name).string(), {.streamed = streamed});
      EXPECT_FALSE(s.ok()) << name;
    }
  }
}

TEST_F(AudioServerTest, BusesByNameAndCallsWithoutAStream) {
  SceneTree tree;
  AudioServer& server = tree.service<AudioServer>();
  EXPECT_EQ(server.bus_index("Master"), 0);
  EXPECT_EQ(server.bus_index("Music"), 1);
  EXPECT_EQ(server.bus_index("Effects"), 2);
  int voices = server.add_bus("Voices", "Effects");
  EXPECT_EQ(voices, 3);
  // Adding a name that exists returns the index of that bus and makes no second one.
  EXPECT_EQ(server.add_bus("Voices"), 3);
  EXPECT_EQ(server.bus_index("Nope"), -1);
  server.set_bus_volume_db(voices, -12.0f);
  EXPECT_FLOAT_EQ(server.bus_volume_db(voices), -12.0f);
  EXPECT_EQ(server.bus_peak_db(voices), -200.0f);
  // Stopping a recording that was never started is an error and not a silent success.
  EXPECT_FALSE(server.stop_recording(voices).ok());

  // This player has no stream: play() leaves it stopped at position 0, and the other calls and the
  // frame step must get by without one.
  auto* player = tree.root()->create_child<AudioPlayer>();
  player->play();
  player->set_volume_db(-3.0f);
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(player->get_playback_position(), 0.0);
  player->stop();
  tree.step_frame();
}

}  // namespace
}  // namespace eng
