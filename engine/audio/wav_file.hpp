#pragma once
// 16-bit PCM WAV files: what the bus recorder writes and what tests read back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct WavData {
  int rate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The bytes of a WAV file holding these interleaved samples.
std::string encode_wav(std::span<const int16_t> samples, int rate, int channels);
// nullopt unless the bytes are a 16-bit PCM WAV file.
std::optional<WavData> decode_wav(std::string_view bytes);

}  // namespace eng
