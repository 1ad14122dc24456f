/*
 * Writes and reads 16-bit PCM WAV data in memory. encode_wav puts a fixed 44-byte header before
 * the samples, while decode_wav walks the chunks, so it also accepts files with other chunks
 * around the format and the samples. Both go through the small helpers that store numbers low byte
 * first, whatever the machine's own byte order.
 */
#include "engine/audio/wav_file.hpp"

#include <cstring>

namespace eng {

namespace {

void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
uint32_t get_u32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t get_u16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

std::string encode_wav(std::span<const int16_t> samples, int rate, int channels) {
  auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, static_cast<uint16_t>(channels));
  put_u32(out, static_cast<uint32_t>(rate));
  put_u32(out, static_cast<uint32_t>(rate * channels * 2));
  put_u16(out, static_cast<uint16_t>(channels * 2));
  put_u16(out, 16);
  out += "data";
  put_u32(out, data_bytes);
  for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));
  return out;
}

std::optional<WavData> decode_wav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  WavData wav;
  bool have_format = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string_view id = bytes.substr(at, 4);
    size_t size = get_u32(bytes, at + 4);
    size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition keeps body within the
    // bytes.
    if (size > bytes.size() - body) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      if (get_u16(bytes, body) != 1 || get_u16(bytes, body + 14) != 16) return std::nullopt;
      wav.channels = get_u16(bytes, body + 2);
      wav.rate = static_cast<int>(get_u32(bytes, body + 4));
      // With zero channels the format does not count, and a data chunk is then skipped like an
      // unknown one.
      have_format = wav.channels > 0;
    } else if (id == "data" && have_format) {
      // An odd last byte is dropped.
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(get_u16(bytes, body + i * 2));
      return wav;
    }
    // Chunks are padded to even length: a size of 5 advances 6 bytes past the body.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace eng
