/*
 * Keeps the samples of one bus from the audio thread until the game thread asks for them.
 * process() appends under mutex_ while recording is active, and get_recording() hands out a copy,
 * so saving holds no lock while it encodes and writes.
 */
#include "engine/audio/audio_effect_record.hpp"

#include "engine/audio/sample_convert.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {
// Room kept ahead, so the audio thread rarely grows the buffer: ten seconds.
constexpr size_t RESERVE_SECONDS = 10;
}  // namespace

void AudioEffectRecord::set_recording_active(bool on) {
  std::vector<int16_t> fresh;
  // Reserved before taking the lock, so process() never waits for this allocation; the old buffer
  // swapped into `fresh` is likewise freed after the lock is released.
  if (on) fresh.reserve(static_cast<size_t>(rate_) * static_cast<size_t>(channels_) * RESERVE_SECONDS);
  std::lock_guard lock(mutex_);
  // Switching on a recording that already runs keeps its samples.
  if (on && !active_) samples_.swap(fresh);
  active_ = on;
}

bool AudioEffectRecord::is_recording_active() const {
  std::lock_guard lock(mutex_);
  return active_;
}

std::optional<WavData> AudioEffectRecord::get_recording() const {
  std::lock_guard lock(mutex_);
  if (samples_.empty()) return std::nullopt;
  WavData w;
  w.rate = rate_;
  w.channels = channels_;
  w.samples = samples_;
  return w;
}

Status AudioEffectRecord::save_to_wav(const Files& files, std::string_view path) const {
  std::optional<WavData> w = get_recording();
  if (!w) return make_error("audio: nothing was recorded for " + std::string(path));
  return files.write_file_atomic(path, encode_wav(w->samples, w->rate, w->channels));
}

void AudioEffectRecord::process(float* interleaved, size_t frames, int channels) {
  std::lock_guard lock(mutex_);
  if (!active_ || channels != channels_) return;
  const size_t n = frames * static_cast<size_t>(channels);
  for (size_t i = 0; i < n; ++i) samples_.push_back(to_s16(interleaved[i]));
}

}  // namespace eng
