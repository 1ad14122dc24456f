#pragma once
// The tree's audio (tree.service<AudioServer>()): SDL_mixer's device, the buses, and the sounds
// playing on them.
//
// Buses: "Master", "Music" and "Effects" exist from the start; more are added by name. Each has
// a volume in dB, a mute switch and a peak meter, and sends its output to another bus ("Master"
// by default); Master goes to the device. Each bus passes its output, after its volume, through
// its effect chain (AudioEffect; a recording effect keeps it for a WAV file); the peak meters
// read it before the chain. start_recording and stop_recording put a recorder of the server's own
// on the chain and write its WAV file when stopped.
//
// Mixing: decoded sounds play on the mixer's channels, streamed ones (music) on its music
// stream. The server takes each channel's samples and the music stream's before the mixer adds
// them up, mixes them into their buses itself, and hands the Master bus back to the device, so
// every bus's output is known exactly. The device pulls audio on its own thread in real time;
// SDL's dummy driver (headless runs, CI, no sound card) does too, silently. If no device opens
// at all the server stays silent: streams fail to load and nothing plays, but every call is valid.
//
// Threads: the mixer's callbacks run on the audio thread; everything they share with the game is
// behind one mutex, which is never held while calling into the mixer. A sound's end is noticed
// on the audio thread and reported to its player at the start of the next frame.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_listener_3d.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/core/object.hpp"
#include "engine/core/result.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/io/files.hpp"

namespace eng {

class AudioStream;
class AudioEffect;
class SceneTree;

struct PlayRequest {
  int bus = 0;
  StereoGain gain;
  double from = 0.0;  // seconds into the stream
  float pitch = 1.0f;  // decoded sounds only: 2 plays an octave higher and twice as fast
  bool loop = false;
  ObjectId owner = 0;  // an AudioPlayer told when the sound ends by itself
};

class AudioServer : public TreeService {
 public:
  static constexpr int RATE = 44100;
  static constexpr int CHANNELS = 2;
  static constexpr int BYTES_PER_FRAME = 4;  // 16-bit stereo
  static constexpr int CHANNEL_COUNT = 32;

  explicit AudioServer(SceneTree& tree);
  ~AudioServer() override;
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

  bool mixer_open() const { return open_; }
  // The SDL audio driver in use ("dummy" headless), empty when none opened.
  const std::string& driver() const { return driver_; }
  const Files& files() const { return files_; }

  // --- Buses ----------------------------------------------------------------------------------
  // Adds a bus (or returns the existing one's index); sends to `send`, which must exist.
  int add_bus(std::string_view name, std::string_view send = "Master");
  // -1 when there is no such bus.
  int bus_index(std::string_view name) const;
  int bus_count() const;
  std::string bus_name(int bus) const;
  void set_bus_volume_db(int bus, float db);
  float bus_volume_db(int bus) const;
  void set_bus_mute(int bus, bool mute);
  bool is_bus_mute(int bus) const;
  // The loudest sample of the bus's last mixed block, linear 0..1 and in dB (-200 for silence).
  float bus_peak(int bus) const;
  float bus_peak_db(int bus) const;
  // The left and right channels' peaks of the last mixed block in dB (-200 for silence).
  struct BusPeaks {
    float left_db;
    float right_db;
  };
  BusPeaks bus_peaks_db(int bus) const;
  // Seconds since the device last took a mixed block (a stalled audio thread shows here); -1
  // before the first block, and always without a device.
  double seconds_since_last_mix() const;
  // The bus's effect chain: added at `at` (-1: the end), removed by index.
  void add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect, int at = -1);
  void remove_bus_effect(int bus, int index);
  int get_bus_effect_count(int bus) const;
  std::shared_ptr<AudioEffect> get_bus_effect(int bus, int index) const;
  // Keeps the bus's output from the next mixed block on.
  Status start_recording(int bus, std::string path);
  // Writes what was kept since start_recording to the file given there (16-bit stereo WAV).
  Status stop_recording(int bus);
  bool is_recording(int bus) const;

  // --- Sounds ---------------------------------------------------------------------------------
  // An invalid voice when nothing could play.
  AudioVoice play(std::shared_ptr<const AudioStream> stream, const PlayRequest& request);
  void stop(AudioVoice voice);
  bool is_playing(AudioVoice voice) const;
  // Seconds into the stream, as far as the mixer has taken it.
  double position(AudioVoice voice) const;
  void set_gain(AudioVoice voice, StereoGain gain);

  // --- Fed sound ------------------------------------------------------------------------------
  // A voice whose samples the game hands over as it goes (a video's sound track): float stereo
  // at RATE, mixed into `bus` while samples are queued.
  AudioVoice open_feed(int bus, StereoGain gain);
  void push_feed(AudioVoice feed, const float* interleaved, size_t frames);
  size_t feed_queued_frames(AudioVoice feed) const;
  void close_feed(AudioVoice feed);

  // Where AudioPlayer3D nodes are heard from; the game moves it with its camera.
  AudioListener3D& listener() { return listener_; }

  void frame_begin() override;

 private:
  struct Bus;
  struct Voice;
  struct Feed;

  bool open_mixer();
  void close_mixer();
  AudioVoice play_music(std::shared_ptr<const AudioStream> stream, const PlayRequest& request);
  // Marks the voice in use for `stream` from `start_frame` at `pitch` and sets its mixing state
  // afresh; the caller then starts the mixer on it.
  void start_voice(Voice& v, std::shared_ptr<const AudioStream> stream, const PlayRequest& request, double start_frame,
                   double pitch);
  void release_voice(int slot);
  Voice* voice_at(AudioVoice voice);
  const Voice* voice_at(AudioVoice voice) const;

  // Audio thread.
  static void channel_effect(int channel, void* stream, int len, void* self);
  static void channel_done(int channel, void* self);
  static void post_mix(void* self, uint8_t* stream, int len);
  void mix_buses(int16_t* out, size_t samples);

  Files files_;
  AudioListener3D listener_;
  std::string driver_;
  bool open_ = false;
  bool owns_subsystem_ = false;

  mutable std::mutex mutex_;  // guards buses_, voices_ (mixing state) and feeds_
  std::vector<std::unique_ptr<Bus>> buses_;
  std::vector<std::unique_ptr<Voice>> voices_;  // CHANNEL_COUNT channels, then the music stream
  std::vector<std::unique_ptr<Feed>> feeds_;
  std::atomic<int64_t> last_mix_ns_{-1};  // steady clock, written by the audio thread
};

}  // namespace eng
