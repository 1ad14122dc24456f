// The packaged sounds: every effect the game plays is a WAV that decodes, the music loops are
// found by the application controller's rules and repeat without a click, the opening chime
// decodes, and the synthesiser that makes them gives the same output from the same source.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "src/app/app_controller.hpp"
#include "support/temp_dir.hpp"
#include "tools/sound/encode.hpp"
#include "tools/sound/synth.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = NORALUNE_TEST_CONTENT;

// The keys the stage hosts and the heroine play through `sfx`.
const std::set<std::string> EFFECT_KEYS = {"collect", "bubble", "pop", "hurt", "cook", "jump"};

// Every key the game's code passes to sfx("…"), as well as the keys above.
std::set<std::string> keys_in_code() {
  std::set<std::string> keys = EFFECT_KEYS;
  const std::regex call(R"(sfx\(\s*"([A-Za-z0-9_]+)\"\s*\))");
  for (const auto& entry : fs::recursive_directory_iterator(CONTENT.parent_path() / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it) keys.insert((*it)[1].str());
  }
  return keys;
}

std::string read(const fs::path& path) {
  eng::Result<std::string> bytes = eng::Files().read_file(path.string());
  return bytes.ok() ? *bytes : std::string();
}

// The decoded samples of a sound, left channel, at the mixer's rate.
std::vector<int16_t> decoded_left(const eng::AudioStream& s) {
  std::vector<int16_t> out(s.frames());
  const auto* pcm = reinterpret_cast<const int16_t*>(s.chunk()->abuf);
  for (size_t i = 0; i < out.size(); ++i) out[i] = pcm[i * 2];
  return out;
}

// How far one sample usually moves to the next: the 99th percentile of the steps.
int usual_step(const std::vector<int16_t>& s) {
  std::vector<int> steps;
  steps.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
  return steps[steps.size() * 99 / 100];
}

double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

TEST(SoundContent, EveryEffectTheGamePlaysIsAPackagedWavMadeByTheSynthesiser) {
  eng::SceneTree tree;
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  ASSERT_TRUE(audio.mixer_open());
  for (const std::string& key : keys_in_code()) {
    SCOPED_TRACE(key);
    const fs::path path = CONTENT / "assets" / "audio" / (key + ".wav");
    ASSERT_TRUE(fs::exists(path));
    const std::string bytes = read(path);
    std::optional<eng::WavData> wav = eng::decode_wav(bytes);
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, sound::EFFECT_RATE);
    // It plays: the mixer decodes it, and it is a short sound that starts and ends at rest.
    auto stream = eng::AudioStream::load(audio, "res://assets/audio/" + key + ".wav");
    ASSERT_TRUE(stream.ok()) << stream.error();
    EXPECT_GT((*stream)->length(), 0.05);
    EXPECT_LT((*stream)->length(), 1.5);
    int16_t loudest = 0;
    for (int16_t v : wav->samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(loudest, 0.3 * 32768);
    EXPECT_LT(std::abs(wav->samples.front()), 100);
    EXPECT_LT(std::abs(wav->samples.back()), 100);
    // It is what its recipe makes now (to a sample's rounding, whatever the maths library).
    const sound::Effect* recipe = sound::find_effect(key);
    ASSERT_NE(recipe, nullptr);
    std::optional<eng::WavData> fresh = eng::decode_wav(sound::effect_file(*recipe));
    ASSERT_TRUE(fresh.has_value());
    ASSERT_EQ(fresh->samples.size(), wav->samples.size());
    int worst = 0;
    for (size_t i = 0; i < wav->samples.size(); ++i) worst = std::max(worst, std::abs(fresh->samples[i] - wav->samples[i]));
    EXPECT_LE(worst, 2);
  }
}

// A small score of two bars whose last note rings on past the loop's end.
sound::Score tiny_score() {
  return {
      .name = "tiny",
      .bpm = 150.0,
      .instruments =
          {
              {.wave = sound::Wave::Square, .duty = 0.25, .release = 0.3, .gate = 1.0, .volume = 0.3, .vibrato = 0.2,
               .echo = 0.3, .echo_steps = 3.0},
              {.wave = sound::Wave::Square, .chords = sound::ChordStyle::ChipArp},
              {.volume = 0.3, .drums = true},
          },
      .patterns = {{'A', {"c5:4 e5:4 g5:4 c6:4", "C:8 G7:8", "k . h . s . h . k . h . s . h ."}},
                   {'B', {"bb5:2 a5:2 f#5:4 -:4 g5:4", "Am:16", "kh . h . c . o . k . t . t t s ."}}},
      .order = "AB",
  };
}

TEST(SoundContent, TheSameSourceGivesTheSameSamples) {
  const sound::Effect* jump = sound::find_effect("jump");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(sound::effect_file(*jump), sound::effect_file(*jump));
  const sound::Score score = tiny_score();
  const std::vector<float> once = sound::render_score(score, sound::MUSIC_RATE);
  EXPECT_EQ(once, sound::render_score(score, sound::MUSIC_RATE));
  EXPECT_EQ(once.size(), sound::loop_frames(score, sound::MUSIC_RATE));
  EXPECT_EQ(sound::loop_steps(score), 32);
  const std::vector<int16_t> pcm = sound::to_pcm16(once);
  EXPECT_EQ(sound::encode_mp3_loop(pcm, sound::MUSIC_RATE, sound::MUSIC_KBPS),
            sound::encode_mp3_loop(pcm, sound::MUSIC_RATE, sound::MUSIC_KBPS));
}

TEST(SoundContent, ARenderedLoopRunsOnFromItsLastSampleIntoItsFirst) {
  const std::vector<int16_t> loop = sound::to_pcm16(sound::render_score(tiny_score(), sound::MUSIC_RATE));
  ASSERT_GT(loop.size(), 1000u);
  // The last note's release and the echoes were folded back to the start, so the start is not
  // silent and the seam moves no further than the samples usually do.
  EXPECT_GT(rms(loop, 0, 200), 0.01);
  EXPECT_LE(std::abs(loop.front() - loop.back()), usual_step(loop));
}

TEST(SoundContent, ScoresThatDoNotParseAreRefused) {
  const struct {
    const char* lead;
    const char* chords;
  } cases[] = {
      {"c5:4 x5:4", ""},          // no such note
      {"c5:4 c9:4", ""},          // no such octave
      {"- c5:7", ""},             // nothing to hold
      {"c5:0 c5:8", ""},          // no length
      {"c5:8", "C:4"},            // lines of different lengths
      {"c5:4 C:4", ""},           // a chord for the lead
      {"c5:8", "Cdim:8"},         // an unknown chord
  };
  for (const auto& c : cases) {
    sound::Score s = tiny_score();
    s.patterns = {{'A', {c.lead, c.chords, ""}}};
    s.order = "A";
    EXPECT_THROW(sound::render_score(s, sound::MUSIC_RATE), std::invalid_argument) << c.lead << " / " << c.chords;
  }
  sound::Score missing = tiny_score();
  missing.order = "AZ";
  EXPECT_THROW(sound::loop_steps(missing), std::invalid_argument);
}

// The music of the menus and of the four worlds: found by the controller's own rules as
// looping MP3 files, 30 to 60 seconds long, decoding to exactly one loop of the score, whose
// last sample leads into its first as any sample leads into the next.
TEST(SoundContent, EveryMusicTrackIsALoopWithoutAClickAtItsSeam) {
  eng::SceneTree tree;
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  ASSERT_TRUE(audio.mixer_open());
  for (const char* name : {"menu", "0", "1", "2", "3"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("res://assets/audio/music_") + name + ".mp3";
    AppController::Music music = AppController::music_stream(tree, name);
    ASSERT_NE(music.stream, nullptr);
    EXPECT_TRUE(music.loops);
    EXPECT_TRUE(music.stream->streamed());
    EXPECT_GE(music.stream->length(), 30.0);
    EXPECT_LE(music.stream->length(), 60.0);

    auto decoded = eng::AudioStream::load(audio, path);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const sound::Score* score = sound::find_score(name);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(sound::MUSIC_RATE, eng::AudioServer::RATE);
    EXPECT_EQ((*decoded)->frames(), sound::loop_frames(*score, sound::MUSIC_RATE));
    const std::vector<int16_t> s = decoded_left(**decoded);
    ASSERT_GT(s.size(), 4410u);
    const size_t ten_ms = sound::MUSIC_RATE / 100;
    EXPECT_GT(rms(s, 0, ten_ms), 0.01);
    EXPECT_GT(rms(s, s.size() - ten_ms, ten_ms), 0.01);
    EXPECT_LE(std::abs(s.front() - s.back()), usual_step(s)) << s.front() << " after " << s.back();
  }
}

// Played as the game plays it (streamed, looping), a track goes round its end into its start
// with no gap: the music bus heard across the seam is the file's end followed by its start.
TEST(SoundContent, TheMixerGoesRoundTheLoopWithoutAGap) {
  eng::testing::TempDir dir("sound-content");
  eng::SceneTree tree;
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  ASSERT_TRUE(audio.mixer_open());
  auto streamed = eng::AudioStream::load(audio, "res://assets/audio/music_2.mp3", {.streamed = true});
  auto decoded = eng::AudioStream::load(audio, "res://assets/audio/music_2.mp3");
  ASSERT_TRUE(streamed.ok() && decoded.ok());
  const std::vector<int16_t> file = decoded_left(**decoded);
  const double length = static_cast<double>(file.size()) / eng::AudioServer::RATE;

  auto* player = tree.root()->create_child<eng::AudioPlayer>();
  player->stream = *streamed;
  player->bus = "Music";
  player->loop = true;
  const int bus = audio.bus_index("Music");
  const std::string recording = (dir / "seam.wav").string();
  ASSERT_TRUE(audio.start_recording(bus, recording).ok());
  player->play(length - 0.4);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (player->get_playback_position() < 0.5 || player->get_playback_position() > length - 1.0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    tree.step_frame();
    SDL_Delay(5);
  }
  ASSERT_TRUE(audio.stop_recording(bus).ok());
  EXPECT_TRUE(player->playing());

  std::optional<eng::WavData> heard = eng::decode_wav(read(recording));
  ASSERT_TRUE(heard.has_value());
  std::vector<int16_t> left(heard->frames());
  for (size_t i = 0; i < left.size(); ++i) left[i] = heard->samples[i * 2];
  // What should be heard: the file's last 0.4 s, then its start again.
  std::vector<int16_t> expected(file.end() - static_cast<long>(0.4 * eng::AudioServer::RATE), file.end());
  expected.insert(expected.end(), file.begin(), file.begin() + eng::AudioServer::RATE / 2);
  // Line the recording up with that on a stretch well after the seek, then compare across the seam.
  const auto first = static_cast<size_t>(std::find_if(left.begin(), left.end(), [](int16_t v) { return v != 0; }) - left.begin());
  ASSERT_LT(first + expected.size(), left.size() + 4096);
  const size_t probe = 4410;  // 0.1 s into the expected sound
  long best = 0;
  double best_error = 1e300;
  for (long shift = -2048; shift <= 2048; ++shift) {
    double error = 0.0;
    for (size_t i = probe; i < probe + 2048; ++i) {
      const long at = static_cast<long>(first + i) + shift;
      if (at < 0 || at >= static_cast<long>(left.size())) {
        error = 1e300;
        break;
      }
      const double d = left[static_cast<size_t>(at)] - expected[i];
      error += d * d;
    }
    if (error < best_error) {
      best_error = error;
      best = shift;
    }
  }
  double signal = 0.0, noise = 0.0;
  const size_t seam = static_cast<size_t>(0.4 * eng::AudioServer::RATE);
  for (size_t i = seam - 4410; i < seam + 8820; ++i) {
    const long at = static_cast<long>(first + i) + best;
    ASSERT_TRUE(at >= 0 && at < static_cast<long>(left.size()));
    const double d = left[static_cast<size_t>(at)] - expected[i];
    noise += d * d;
    signal += static_cast<double>(expected[i]) * expected[i];
  }
  EXPECT_GT(10.0 * std::log10(signal / std::max(1.0, noise)), 30.0) << "shift " << best;
}

TEST(SoundContent, TheOpeningChimeIsAPackagedOggOfTheOpeningsLength) {
  eng::SceneTree tree;
  eng::AudioServer& audio = tree.service<eng::AudioServer>();
  ASSERT_TRUE(fs::exists(CONTENT / "assets" / "intro" / "bexalabs_intro_magic.ogg"));
  auto chime = eng::AudioStream::load(audio, "res://assets/intro/bexalabs_intro_magic.ogg");
  ASSERT_TRUE(chime.ok()) << chime.error();
  // It fits in the opening, which ends after 4.12 s at the latest.
  EXPECT_GT((*chime)->length(), 2.5);
  EXPECT_LT((*chime)->length(), 4.12);
  const std::vector<int16_t> s = decoded_left(**chime);
  EXPECT_LT(rms(s, s.size() - 441, 441), 0.01);  // it has died away by its end
}

}  // namespace
}  // namespace noralune
