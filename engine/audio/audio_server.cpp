/*
 * Mixes all sound in its own float buses and uses SDL_mixer for the device, the channels and the
 * music stream. On the audio thread channel_effect() adds each channel to its bus and silences it;
 * post_mix() then adds music and feeds, and mix_buses() overwrites the device block with Master's
 * output. The game thread starts and releases voices, and frame_begin() collects the ended ones
 * and tells their players. mutex_ guards buses, feeds and the mixing half of each voice. It must
 * not be held across a mixer call that halts a channel, because channel_done() takes it too.
 */
#include "engine/audio/audio_server.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_effect_record.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/sample_convert.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"

namespace eng {

namespace {

constexpr int DEVICE_BLOCK_FRAMES = 1024;
// Room in each bus's block; the device asks for DEVICE_BLOCK_FRAMES at a time.
constexpr size_t MAX_BLOCK_SAMPLES = 16384;
// Channels use the voice slot of their own number; music takes the one slot after them.
constexpr int MUSIC_SLOT = AudioServer::CHANNEL_COUNT;
// Stands in for the minus infinity that a peak of zero would give.
constexpr float SILENCE_DB = -200.0f;
constexpr size_t FEED_RESERVE_FRAMES = AudioServer::RATE * 2;

// Full scale, 1.0, is 0 dB and 0.5 is about -6 dB.
float to_db(float peak) { return peak > 0.0f ? 20.0f * std::log10(peak) : SILENCE_DB; }

float db_to_linear(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

// One mixing stage. Sources add into `mix` during a block, and mix_buses() passes it on and zeroes
// it again. `send` is the index of the target bus, -1 for Master alone.
struct AudioServer::Bus {
  std::string name;
  int send = -1;
  float volume_db = 0.0f;
  float gain = 1.0f;
  bool mute = false;
  float peak = 0.0f;
  float peak_left = 0.0f, peak_right = 0.0f;
  // Sized once, so the audio thread never allocates here.
  std::vector<float> mix = std::vector<float>(MAX_BLOCK_SAMPLES, 0.0f);
  std::vector<std::shared_ptr<AudioEffect>> effects;
  // start_recording's own recorder, one of `effects` while it records.
  std::shared_ptr<AudioEffectRecord> recorder;
  std::string record_path;
};

// One playing sound. Slots are reused, so a handle carries slot and generation, and voice_at()
// accepts it only while both match.
struct AudioServer::Voice {
  // Mixing state, behind the mutex.
  bool active = false;
  bool done = false;
  int bus = 0;
  StereoGain gain;
  // Counts output frames, not stream frames; position() multiplies by the pitch to get back to the
  // stream.
  int64_t frames_mixed = 0;
  size_t cursor = 0;  // samples added to the bus in the block being mixed
  // The game thread's own.
  bool in_use = false;
  uint32_t generation = 1;
  std::shared_ptr<const AudioStream> stream;
  std::vector<uint8_t> own_pcm;  // an offset, turned or pitched copy of the stream
  // Refers to the bytes of own_pcm without copying them, so own_pcm must stay unchanged until this
  // chunk is freed.
  Mix_Chunk* own_chunk = nullptr;
  double start_frame = 0.0;
  double pitch = 1.0;
  bool loop = false;
  // An id instead of a pointer, looked up only when the voice has ended.
  ObjectId owner = 0;
};

// A queue of float samples pushed by the game thread and drained by post_mix(). Closed feeds keep
// their place in the list for reuse, so slot numbers stay valid.
struct AudioServer::Feed {
  bool in_use = false;
  uint32_t generation = 1;
  int bus = 0;
  StereoGain gain;
  std::vector<float> queue;
  size_t read = 0;  // samples of `queue` already mixed
};

// --- Start and end -------------------------------------------------------------------------------

AudioServer::AudioServer(SceneTree& tree) : files_(tree.os().files()) {
  for (const char* name : {"Master", "Music", "Effects"}) {
    auto bus = std::make_unique<Bus>();
    bus->name = name;
    // The first bus, Master, sends nowhere; the other two send to it.
    bus->send = buses_.empty() ? -1 : 0;
    buses_.push_back(std::move(bus));
  }
  // One voice more than there are channels: the last is for music.
  for (int i = 0; i <= CHANNEL_COUNT; ++i) voices_.push_back(std::make_unique<Voice>());
  open_ = open_mixer();
  if (!open_) {
    // No device: SDL's dummy driver stands in, so sounds still load, play and end.
    if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL reads the driver hint when the audio subsystem starts, so it was shut down above, and
    // clearing this flag makes open_mixer() start it again.
    owns_subsystem_ = false;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open_ = open_mixer();
  }
  if (!open_) log_warning("audio: no device could be opened; the game runs silent");
}

bool AudioServer::open_mixer() {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The mixer and its post-mix hook are global to the process, so only one server can hold them at
  // a time.
  if (Mix_QuerySpec(&freq, &format, &channels) != 0) {
    log_warning("audio: the mixer is already open for another tree; this one stays silent");
    return false;
  }
  // The flag stays set when the device then fails to open, so the caller knows there is a
  // subsystem to shut down.
  if (!owns_subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    owns_subsystem_ = true;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // The final 0 allows no change of format: SDL converts for the device, and the callbacks can
  // rely on 16-bit samples with CHANNELS channels.
  if (Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, DEVICE_BLOCK_FRAMES, nullptr, 0) != 0) {
    Mix_Quit();
    return false;
  }
  Mix_AllocateChannels(CHANNEL_COUNT);
  // From here on post_mix() can run, so the buses and voices must already exist.
  Mix_SetPostMix(&AudioServer::post_mix, this);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  return true;
}

AudioServer::~AudioServer() {
  if (open_) close_mixer();
  if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Playback is halted and the hook removed before the voices free their chunks, and that happens
// while the mixer is still open.
void AudioServer::close_mixer() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_SetPostMix(nullptr, nullptr);
  for (int i = 0; i <= CHANNEL_COUNT; ++i) release_voice(i);
  Mix_CloseAudio();
  Mix_Quit();
  open_ = false;
}

// --- Buses -----------------------------------------------------------------------------------------

int AudioServer::add_bus(std::string_view name, std::string_view send) {
  // A name already in use returns the existing bus and ignores `send`.
  if (int found = bus_index(name); found >= 0) return found;
  int target = bus_index(send);
  auto bus = std::make_unique<Bus>();
  bus->name = std::string(name);
  // An unknown target falls back to Master. The target always has a lower index than the new bus,
  // which is the order mix_buses() depends on.
  bus->send = target >= 0 ? target : 0;
  // Taken only after the two lookups, since bus_index() locks for itself. The audio thread walks
  // this list, so it may grow only under the lock.
  std::lock_guard lock(mutex_);
  buses_.push_back(std::move(bus));
  return static_cast<int>(buses_.size()) - 1;
}

int AudioServer::bus_index(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < buses_.size(); ++i) {
    if (buses_[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

int AudioServer::bus_count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(buses_.size());
}

std::string AudioServer::bus_name(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)]->name : std::string();
}

void AudioServer::set_bus_volume_db(int bus, float db) {
  std::lock_guard lock(mutex_);
  if (bus < 0 || bus >= static_cast<int>(buses_.size())) return;
  buses_[static_cast<size_t>(bus)]->volume_db = db;
  // Converted once here, so the audio thread only multiplies.
  buses_[static_cast<size_t>(bus)]->gain = db_to_linear(db);
}

float AudioServer::bus_volume_db(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)]->volume_db : 0.0f;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
  std::lock_guard lock(mutex_);
  if (bus >= 0 && bus < static_cast<int>(buses_.size())) buses_[static_cast<size_t>(bus)]->mute = mute;
}

bool AudioServer::is_bus_mute(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) && buses_[static_cast<size_t>(bus)]->mute;
}

float AudioServer::bus_peak(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) ? buses_[static_cast<size_t>(bus)]->peak : 0.0f;
}

float AudioServer::bus_peak_db(int bus) const { return to_db(bus_peak(bus)); }

// Reads both sides under one lock, so they belong to the same block.
AudioServer::BusPeaks AudioServer::bus_peaks_db(int bus) const {
  std::lock_guard lock(mutex_);
  if (bus < 0 || bus >= static_cast<int>(buses_.size())) return {SILENCE_DB, SILENCE_DB};
  const Bus& b = *buses_[static_cast<size_t>(bus)];
  return {to_db(b.peak_left), to_db(b.peak_right)};
}

void AudioServer::add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect, int at) {
  if (!effect) return;
  std::lock_guard lock(mutex_);
  if (bus < 0 || bus >= static_cast<int>(buses_.size())) return;
  auto& chain = buses_[static_cast<size_t>(bus)]->effects;
  // A negative or too large position appends to the chain.
  const auto where = at < 0 || at >= static_cast<int>(chain.size()) ? chain.end() : chain.begin() + at;
  chain.insert(where, std::move(effect));
}

void AudioServer::remove_bus_effect(int bus, int index) {
  std::shared_ptr<AudioEffect> removed;  // released outside the lock
  std::lock_guard lock(mutex_);
  if (bus < 0 || bus >= static_cast<int>(buses_.size())) return;
  auto& chain = buses_[static_cast<size_t>(bus)]->effects;
  if (index < 0 || index >= static_cast<int>(chain.size())) return;
  removed = chain[static_cast<size_t>(index)];
  chain.erase(chain.begin() + index);
}

int AudioServer::get_bus_effect_count(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) ? static_cast<int>(buses_[static_cast<size_t>(bus)]->effects.size()) : 0;
}

// The caller shares ownership, so the effect stays alive even if it is removed from the chain
// meanwhile.
std::shared_ptr<AudioEffect> AudioServer::get_bus_effect(int bus, int index) const {
  std::lock_guard lock(mutex_);
  if (bus < 0 || bus >= static_cast<int>(buses_.size())) return nullptr;
  const auto& chain = buses_[static_cast<size_t>(bus)]->effects;
  return index >= 0 && index < static_cast<int>(chain.size()) ? chain[static_cast<size_t>(index)] : nullptr;
}

Status AudioServer::start_recording(int bus, std::string path) {
  // Created and started before the lock, so the audio thread does not wait while its buffer is
  // reserved.
  auto recorder = std::make_shared<AudioEffectRecord>(RATE, CHANNELS);
  recorder->set_recording_active(true);
  {
    std::lock_guard lock(mutex_);
    if (bus < 0 || bus >= static_cast<int>(buses_.size())) return make_error("audio: no bus " + std::to_string(bus) + " to record");
    Bus& b = *buses_[static_cast<size_t>(bus)];
    // A recording still running on this bus is dropped, and its file is not written.
    if (b.recorder) std::erase(b.effects, std::static_pointer_cast<AudioEffect>(b.recorder));
    b.recorder = recorder;
    b.record_path = std::move(path);
  }
  // Called after the block above has released the lock, because add_bus_effect() takes it. Added
  // last, the recorder hears the result of the effects already in the chain.
  add_bus_effect(bus, recorder);
  return {};
}

// Takes the recorder out of the chain under the lock and does the encoding and writing after it,
// so a slow disk does not stall the mixing.
Status AudioServer::stop_recording(int bus) {
  std::shared_ptr<AudioEffectRecord> recorder;
  std::string path;
  {
    std::lock_guard lock(mutex_);
    if (bus < 0 || bus >= static_cast<int>(buses_.size()) || !buses_[static_cast<size_t>(bus)]->recorder) {
      return make_error("audio: bus " + std::to_string(bus) + " is not recording");
    }
    Bus& b = *buses_[static_cast<size_t>(bus)];
    recorder.swap(b.recorder);
    path.swap(b.record_path);
    std::erase(b.effects, std::static_pointer_cast<AudioEffect>(recorder));
  }
  recorder->set_recording_active(false);
  std::optional<WavData> kept = recorder->get_recording();
  // If nothing was kept, a WAV without samples is written, where AudioEffectRecord::save_to_wav()
  // would fail.
  return files_.write_file_atomic(path, encode_wav(kept ? kept->samples : std::vector<int16_t>{}, RATE, CHANNELS));
}

bool AudioServer::is_recording(int bus) const {
  std::lock_guard lock(mutex_);
  return bus >= 0 && bus < static_cast<int>(buses_.size()) && buses_[static_cast<size_t>(bus)]->recorder != nullptr;
}

// --- Sounds ----------------------------------------------------------------------------------------

AudioServer::Voice* AudioServer::voice_at(AudioVoice voice) {
  // CHANNEL_COUNT itself is valid here: it is the music slot.
  if (voice.slot < 0 || voice.slot > CHANNEL_COUNT) return nullptr;
  Voice* v = voices_[static_cast<size_t>(voice.slot)].get();
  return v->in_use && v->generation == voice.generation ? v : nullptr;
}

const AudioServer::Voice* AudioServer::voice_at(AudioVoice voice) const {
  return const_cast<AudioServer*>(this)->voice_at(voice);
}

// Gives streamed sounds to the music slot and others to a free channel. An invalid handle means
// that nothing plays; when all channels are busy, no running sound is cut off for the new one.
AudioVoice AudioServer::play(std::shared_ptr<const AudioStream> stream, const PlayRequest& request) {
  if (!open_ || !stream) return {};
  if (stream->streamed()) return play_music(std::move(stream), request);
  int slot = -1;
  for (int i = 0; i < CHANNEL_COUNT && slot < 0; ++i) {
    // An ended voice stays in use until frame_begin() has reported it, so its slot is not taken
    // over before that.
    if (!voices_[static_cast<size_t>(i)]->in_use && !Mix_Playing(i)) slot = i;
  }
  if (slot < 0) return {};
  Voice& v = *voices_[static_cast<size_t>(slot)];
  const size_t frames = stream->frames();
  // A pitch of 0.01 or less, negative ones included, plays at normal speed.
  const double pitch = request.pitch > 0.01f ? request.pitch : 1.0;
  // Seconds to frames, kept within the stream: a start past the end becomes `frames`.
  const size_t start = std::min(frames, static_cast<size_t>(std::llround(std::max(0.0, request.from) * RATE)));
  // Without an offset or pitch change the stream's own chunk is played, with no copy.
  Mix_Chunk* chunk = stream->chunk();
  if (pitch != 1.0 || start > 0) {
    // A copy that begins at `start` (a looping one wraps round to it) at the asked pitch.
    const size_t span = request.loop ? frames : frames - start;
    // For 1000 frames started at 400 with pitch 2, a single play needs 600 / 2 = 300 frames and a
    // looping one 1000 / 2 = 500.
    const auto out_frames = static_cast<size_t>(static_cast<double>(span) / pitch);
    const auto* src = reinterpret_cast<const int16_t*>(stream->chunk()->abuf);
    v.own_pcm.assign(out_frames * BYTES_PER_FRAME, 0);
    auto* dst = reinterpret_cast<int16_t*>(v.own_pcm.data());
    for (size_t j = 0; j < out_frames && frames > 0; ++j) {
      // Linear interpolation between two neighbouring frames. With start 0 and pitch 1.5, output
      // frame 1 reads position 1.5 and takes half each of frames 1 and 2.
      double at = static_cast<double>(start) + static_cast<double>(j) * pitch;
      auto f0 = static_cast<size_t>(at);
      auto w = static_cast<float>(at - static_cast<double>(f0));
      size_t a = f0 % frames, b = (f0 + 1) % frames;
      // A single play holds its last frame instead of blending into the first.
      if (!request.loop) b = std::min(f0 + 1, frames - 1);
      for (int c = 0; c < CHANNELS; ++c) {
        float s = src[a * CHANNELS + static_cast<size_t>(c)] * (1.0f - w) + src[b * CHANNELS + static_cast<size_t>(c)] * w;
        dst[j * CHANNELS + static_cast<size_t>(c)] = static_cast<int16_t>(std::lrint(s));
      }
    }
    v.own_chunk = Mix_QuickLoad_RAW(v.own_pcm.data(), static_cast<Uint32>(v.own_pcm.size()));
    chunk = v.own_chunk;
  }
  if (!chunk) {
    v.own_pcm.clear();
    return {};
  }
  // Filled in before the channel starts, because the audio thread can call channel_effect() at
  // once.
  start_voice(v, std::move(stream), request, static_cast<double>(start), pitch);
  // Loudness comes from the voice's gain in channel_effect(), so the channel stays at full volume.
  Mix_Volume(slot, MIX_MAX_VOLUME);
  // SDL_mixer drops a channel's effects when its sound ends, so they are registered for each play,
  // and before the start so that no block goes past the buses.
  Mix_RegisterEffect(slot, &AudioServer::channel_effect, &AudioServer::channel_done, this);
  if (Mix_PlayChannel(slot, chunk, request.loop ? -1 : 0) < 0) {
    // Unregistering runs channel_done(), which marks the voice done; release_voice() then clears
    // that mark.
    Mix_UnregisterAllEffects(slot);
    release_voice(slot);
    return {};
  }
  return {slot, v.generation};
}

// Replaces whatever music was playing. Its handle goes stale, so its player gets no `finished`.
// The requested pitch is not applied to music.
AudioVoice AudioServer::play_music(std::shared_ptr<const AudioStream> stream, const PlayRequest& request) {
  release_voice(MUSIC_SLOT);
  Voice& v = *voices_[MUSIC_SLOT];
  start_voice(v, std::move(stream), request, std::max(0.0, request.from) * RATE, 1.0);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  // Here 1 means played once, whereas Mix_PlayChannel() above counts extra repeats and takes 0 for
  // that.
  if (Mix_FadeInMusicPos(v.stream->music(), request.loop ? -1 : 1, 0, std::max(0.0, request.from)) != 0) {
    release_voice(MUSIC_SLOT);
    return {};
  }
  return {MUSIC_SLOT, v.generation};
}

void AudioServer::start_voice(Voice& v, std::shared_ptr<const AudioStream> stream, const PlayRequest& request,
                              double start_frame, double pitch) {
  v.in_use = true;
  v.stream = std::move(stream);
  v.start_frame = start_frame;
  v.pitch = pitch;
  v.loop = request.loop;
  v.owner = request.owner;
  std::lock_guard lock(mutex_);
  v.active = true;
  v.done = false;
  // Checked once here, so the audio thread can index the buses directly; an invalid bus becomes
  // Master.
  v.bus = request.bus >= 0 && request.bus < static_cast<int>(buses_.size()) ? request.bus : 0;
  v.gain = request.gain;
  v.frames_mixed = 0;
  v.cursor = 0;
}

// Stops a slot and makes its handle stale; a free slot is left alone. Call it without holding
// mutex_, since halting a channel runs channel_done() on this same thread.
void AudioServer::release_voice(int slot) {
  Voice& v = *voices_[static_cast<size_t>(slot)];
  if (!v.in_use) return;
  if (slot == MUSIC_SLOT) {
    Mix_HaltMusic();
  } else if (Mix_Playing(slot)) {
    Mix_HaltChannel(slot);
  }
  // Freed only after the halt, when the audio thread no longer reads it, and before the samples it
  // refers to.
  if (v.own_chunk) Mix_FreeChunk(v.own_chunk);
  v.own_chunk = nullptr;
  v.own_pcm.clear();
  v.stream.reset();
  v.in_use = false;
  v.owner = 0;
  // Handles given out earlier stop matching: after a release, generation 5 no longer fits a slot
  // that is at 6.
  ++v.generation;
  std::lock_guard lock(mutex_);
  // Reset last, because the halt above may have set `done` again.
  v.active = false;
  v.done = false;
}

void AudioServer::stop(AudioVoice voice) {
  // A stale handle does nothing, so a late stop() cannot cut off a sound that now uses the slot.
  if (voice_at(voice)) release_voice(voice.slot);
}

bool AudioServer::is_playing(AudioVoice voice) const {
  const Voice* v = voice_at(voice);
  if (!v) return false;
  std::lock_guard lock(mutex_);
  // A channel counts as ended as soon as the mixer reports it. Music gets no such report and
  // counts as playing until frame_begin() releases it.
  return !v->done;
}

double AudioServer::position(AudioVoice voice) const {
  const Voice* v = voice_at(voice);
  if (!v) return 0.0;
  if (voice.slot == MUSIC_SLOT) {
    // A negative result means the position is unknown for this music; the count of mixed frames is
    // used then.
    double at = Mix_GetMusicPosition(v->stream->music());
    if (at >= 0.0) return at;
  }
  int64_t mixed;
  {
    std::lock_guard lock(mutex_);
    mixed = v->frames_mixed;
  }
  // Started at frame 1000 with pitch 2, a voice that has mixed 500 frames is at frame 2000.
  double frame = v->start_frame + static_cast<double>(mixed) * v->pitch;
  size_t length = v->stream ? v->stream->frames() : 0;
  // In a stream of 1000 frames, frame 2500 becomes 500 when looping and 1000 otherwise. An unknown
  // length, 0, leaves the value as it is.
  if (length > 0) frame = v->loop ? std::fmod(frame, static_cast<double>(length)) : std::min(frame, static_cast<double>(length));
  return frame / RATE;
}

void AudioServer::set_gain(AudioVoice voice, StereoGain gain) {
  Voice* v = voice_at(voice);
  if (!v) return;
  std::lock_guard lock(mutex_);
  v->gain = gain;
}

void AudioServer::frame_begin() {
  if (!open_) return;
  std::array<int, CHANNEL_COUNT + 1> ended{};
  size_t count = 0;
  {
    // Ended slots are only listed under the lock. Releasing them and telling their players comes
    // after it, since both can lead back to methods that lock.
    std::lock_guard lock(mutex_);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
      if (voices_[static_cast<size_t>(i)]->in_use && voices_[static_cast<size_t>(i)]->done) ended[count++] = i;
    }
  }
  // channel_done() is not called for music, so its end is found by asking the mixer.
  if (voices_[MUSIC_SLOT]->in_use && !Mix_PlayingMusic()) ended[count++] = MUSIC_SLOT;
  for (size_t i = 0; i < count; ++i) {
    int slot = ended[i];
    // Handle and owner are read before the release, which changes the generation and clears the
    // owner. The player compares this handle with its own.
    AudioVoice handle{slot, voices_[static_cast<size_t>(slot)]->generation};
    ObjectId owner = voices_[static_cast<size_t>(slot)]->owner;
    // Released before the player hears of it, so a `finished` handler can start a new sound in the
    // freed slot.
    release_voice(slot);
    if (auto* player = dynamic_cast<AudioPlayer*>(Object::from_id(owner))) player->voice_finished(handle);
  }
}

// --- Fed sound ---------------------------------------------------------------------------------------

AudioVoice AudioServer::open_feed(int bus, StereoGain gain) {
  std::vector<float> storage;
  // Reserved outside the lock, and swapped in below so that the old storage is also freed outside
  // it.
  storage.reserve(FEED_RESERVE_FRAMES * CHANNELS);
  std::lock_guard lock(mutex_);
  size_t slot = 0;
  while (slot < feeds_.size() && feeds_[slot]->in_use) ++slot;
  if (slot == feeds_.size()) feeds_.push_back(std::make_unique<Feed>());
  Feed& f = *feeds_[slot];
  f.in_use = true;
  f.bus = bus >= 0 && bus < static_cast<int>(buses_.size()) ? bus : 0;
  f.gain = gain;
  f.queue.swap(storage);
  f.read = 0;
  return {static_cast<int>(slot), f.generation};
}

void AudioServer::push_feed(AudioVoice feed, const float* interleaved, size_t frames) {
  std::lock_guard lock(mutex_);
  if (feed.slot < 0 || feed.slot >= static_cast<int>(feeds_.size())) return;
  Feed& f = *feeds_[static_cast<size_t>(feed.slot)];
  if (!f.in_use || f.generation != feed.generation) return;
  // Played samples are removed only once they make up half of the queue, so not every push moves
  // data. With 1000 samples, 400 played stay in place; at 600 they are erased and 400 remain.
  if (f.read > 0 && f.read * 2 >= f.queue.size()) {
    f.queue.erase(f.queue.begin(), f.queue.begin() + static_cast<long>(f.read));
    f.read = 0;
  }
  // The input must already have the mixer's rate and CHANNELS interleaved channels; nothing is
  // converted here.
  f.queue.insert(f.queue.end(), interleaved, interleaved + frames * CHANNELS);
}

size_t AudioServer::feed_queued_frames(AudioVoice feed) const {
  std::lock_guard lock(mutex_);
  if (feed.slot < 0 || feed.slot >= static_cast<int>(feeds_.size())) return 0;
  const Feed& f = *feeds_[static_cast<size_t>(feed.slot)];
  if (!f.in_use || f.generation != feed.generation) return 0;
  // What is still waiting to be mixed, so a caller can decide how much to push next.
  return (f.queue.size() - f.read) / CHANNELS;
}

void AudioServer::close_feed(AudioVoice feed) {
  std::lock_guard lock(mutex_);
  if (feed.slot < 0 || feed.slot >= static_cast<int>(feeds_.size())) return;
  Feed& f = *feeds_[static_cast<size_t>(feed.slot)];
  if (!f.in_use || f.generation != feed.generation) return;
  // Closing drops what was queued but not yet played.
  f.in_use = false;
  ++f.generation;
  f.queue.clear();
  f.read = 0;
}

// --- Audio thread ----------------------------------------------------------------------------------

void AudioServer::channel_effect(int channel, void* stream, int len, void* self) {
  auto* server = static_cast<AudioServer*>(self);
  auto* samples = static_cast<int16_t*>(stream);
  const auto n = static_cast<size_t>(len) / sizeof(int16_t);
  {
    std::lock_guard lock(server->mutex_);
    Voice& v = *server->voices_[static_cast<size_t>(channel)];
    if (v.active) {
      float* mix = server->buses_[static_cast<size_t>(v.bus)]->mix.data();
      // Space left in the bus's block after the pieces this channel has already added. A short
      // loop can arrive in several pieces per block, and `cursor` places each behind the last.
      size_t room = MAX_BLOCK_SAMPLES - std::min(v.cursor, MAX_BLOCK_SAMPLES);
      size_t count = std::min(n, room);
      for (size_t i = 0; i + 1 < count; i += 2) {
        // Scales 16-bit samples to -1..1, so 16384 becomes 0.5, and adds, because several voices
        // can share a bus.
        mix[v.cursor + i] += samples[i] / 32768.0f * v.gain.left;
        mix[v.cursor + i + 1] += samples[i + 1] / 32768.0f * v.gain.right;
      }
      v.cursor += count;
      // Counts the whole piece, even samples that found no room, so position() keeps up with the
      // channel.
      v.frames_mixed += static_cast<int64_t>(n / CHANNELS);
    }
  }
  // The server mixes this channel into its bus itself; the mixer adds silence.
  std::fill(samples, samples + n, int16_t{0});
}

// Runs on the audio thread when a sound ends and on the game thread when a channel is halted. It
// only sets flags; frame_begin() does the freeing and the signals later.
void AudioServer::channel_done(int channel, void* self) {
  auto* server = static_cast<AudioServer*>(self);
  std::lock_guard lock(server->mutex_);
  Voice& v = *server->voices_[static_cast<size_t>(channel)];
  v.active = false;
  v.done = true;
}

void AudioServer::post_mix(void* self, uint8_t* stream, int len) {
  auto* server = static_cast<AudioServer*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t n = std::min(static_cast<size_t>(len) / sizeof(int16_t), MAX_BLOCK_SAMPLES);
  std::lock_guard lock(server->mutex_);
  // What is in the block now is the music stream alone.
  Voice& music = *server->voices_[MUSIC_SLOT];
  // Every channel has silenced itself in channel_effect(). The music need not be silenced, since
  // mix_buses() overwrites this block.
  if (music.active) {
    float* mix = server->buses_[static_cast<size_t>(music.bus)]->mix.data();
    for (size_t i = 0; i + 1 < n; i += 2) {
      mix[i] += out[i] / 32768.0f * music.gain.left;
      mix[i + 1] += out[i + 1] / 32768.0f * music.gain.right;
    }
    music.frames_mixed += static_cast<int64_t>(n / CHANNELS);
  }
  for (auto& feed : server->feeds_) {
    if (!feed->in_use) continue;
    float* mix = server->buses_[static_cast<size_t>(feed->bus)]->mix.data();
    // Takes whole left and right pairs only: of 601 waiting samples, 600. A feed that runs short
    // leaves the rest of the block silent.
    size_t take = std::min(n, feed->queue.size() - feed->read) & ~size_t{1};
    const float* src = feed->queue.data() + feed->read;
    for (size_t i = 0; i < take; i += 2) {
      mix[i] += src[i] * feed->gain.left;
      mix[i + 1] += src[i + 1] * feed->gain.right;
    }
    feed->read += take;
  }
  // Comes after all sources have been added, because it finishes and clears the buses.
  server->mix_buses(out, n);
  // The next block starts filling at its beginning again.
  for (auto& v : server->voices_) v->cursor = 0;
  server->last_mix_ns_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

double AudioServer::seconds_since_last_mix() const {
  const int64_t at = last_mix_ns_.load();
  // There is no mix time to measure from yet.
  if (at < 0) return -1.0;
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return static_cast<double>(now - at) / 1e9;
}

// Runs under the lock held by post_mix(), so neither this method nor an effect's process() may
// call a server method that locks.
void AudioServer::mix_buses(int16_t* out, size_t n) {
  // Buses send only to buses before them, so one pass from the last to Master adds every bus
  // into its target before the target itself is finished.
  for (size_t b = buses_.size(); b-- > 0;) {
    Bus& bus = *buses_[b];
    // Muting leaves the stored volume alone, and also silences what other buses sent into this
    // one.
    const float gain = bus.mute ? 0.0f : bus.gain;
    float* mix = bus.mix.data();
    float peaks[CHANNELS] = {0.0f, 0.0f};
    for (size_t i = 0; i < n; ++i) {
      mix[i] *= gain;
      peaks[i % CHANNELS] = std::max(peaks[i % CHANNELS], std::fabs(mix[i]));
    }
    // Effects run after the volume and after the peaks were taken, so the peaks do not show what
    // they change.
    for (auto& effect : bus.effects) effect->process(mix, n / CHANNELS, CHANNELS);
    // Sums can exceed full scale; the reported peak stops at 1, which is 0 dB.
    bus.peak_left = std::min(peaks[0], 1.0f);
    bus.peak_right = std::min(peaks[1], 1.0f);
    bus.peak = std::max(bus.peak_left, bus.peak_right);
    if (bus.send >= 0) {
      float* target = buses_[static_cast<size_t>(bus.send)]->mix.data();
      // Music at 0.5 and Effects at 0.25 reach Master as 0.75, before Master's own volume.
      for (size_t i = 0; i < n; ++i) target[i] += mix[i];
    } else {
      // Only Master has no target, so the device block is written exactly once.
      for (size_t i = 0; i < n; ++i) out[i] = to_s16(mix[i]);
    }
    // Sources add to this buffer, so it must be zero again before the next block.
    std::fill(mix, mix + n, 0.0f);
  }
}

}  // namespace eng
