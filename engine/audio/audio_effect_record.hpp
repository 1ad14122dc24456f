#pragma once
// A recording effect: on a bus's effect chain it keeps what passes through while its recording
// is active, as 16-bit samples, and writes them as a WAV file on request. Starting a recording
// drops what an earlier one kept. Safe to use from the game thread while the audio thread
// records.
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_effect.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/result.hpp"

namespace eng {

class Files;

class AudioEffectRecord : public AudioEffect {
 public:
  explicit AudioEffectRecord(int rate = 44100, int channels = 2) : rate_(rate), channels_(channels) {}

  void set_recording_active(bool on);
  bool is_recording_active() const;
  // What was kept (nullopt when nothing was).
  std::optional<WavData> get_recording() const;
  // Fails when nothing was recorded, or the file cannot be written.
  Status save_to_wav(const Files& files, std::string_view path) const;

  void process(float* interleaved, size_t frames, int channels) override;

 private:
  int rate_;
  int channels_;
  mutable std::mutex mutex_;
  bool active_ = false;
  std::vector<int16_t> samples_;
};

}  // namespace eng
