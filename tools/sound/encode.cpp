/*
 * Turns rendered sounds into the bytes of finished WAV, MP3 and Ogg Vorbis files. The three file
 * functions at the end render samples, convert them to the form an encoder takes and pass them on,
 * returning the bytes in a std::string without touching the disk. The MP3 path encodes the loop
 * with extra sound around it, then patches the header frame so that a decoder trims that sound
 * away. Failures that are detected surface as std::runtime_error.
 */
#include "tools/sound/encode.hpp"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/audio/wav_file.hpp"

namespace sound {

namespace {

// The checksum of the encoder's header frame (CRC-16, reflected 0xA001, starting at 0).
uint16_t crc16(const unsigned char* bytes, size_t n) {
  uint16_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    // Bits are taken lowest first, so the single byte 0x01 gives 0xC0C1.
    crc ^= bytes[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
  }
  return crc;
}

// Sets the encoder delay and padding that the header frame tells the decoder to drop.
void set_gapless(std::vector<unsigned char>& frame, int delay, int padding) {
  // Each value has 12 bits in the header. The caller adds 2304 to both, so the encoder's own delay
  // or padding may be at most 1791.
  if (delay < 0 || delay > 4095 || padding < 0 || padding > 4095) throw std::runtime_error("mp3: delay or padding out of range");
  size_t tag = std::string::npos;
  // The search starts after the 4-byte MPEG frame header, because the tag's offset varies with the
  // MPEG version and channel count.
  for (size_t i = 4; i + 4 <= std::min<size_t>(frame.size(), 64); ++i) {
    if (std::memcmp(&frame[i], "Info", 4) == 0 || std::memcmp(&frame[i], "Xing", 4) == 0) {
      tag = i;
      break;
    }
  }
  // The header frame: "Info", flags, frames, bytes, table, quality (120 bytes), then the
  // encoder's extension: name (9), version and method, low-pass, replay gain (8), flags,
  // bitrate, delay and padding (12 bits each), …, and last the frame's checksum.
  if (tag == std::string::npos || tag + 156 > frame.size() || std::memcmp(&frame[tag + 120], "LAME", 4) != 0) {
    throw std::runtime_error("mp3: no encoder header frame");
  }
  const size_t crc_at = tag + 154;
  const auto stored = static_cast<uint16_t>((frame[crc_at] << 8) | frame[crc_at + 1]);
  // A matching checksum shows that the offsets used here fit this frame before anything is
  // overwritten.
  if (crc16(frame.data(), crc_at) != stored) throw std::runtime_error("mp3: the header frame's checksum is not the expected one");
  // The two 12-bit values share three bytes: delay 2880 (0xB40) and padding 3000 (0xBB8) become B4
  // 0B B8.
  frame[tag + 141] = static_cast<unsigned char>(delay >> 4);
  frame[tag + 142] = static_cast<unsigned char>(((delay & 0xf) << 4) | (padding >> 8));
  frame[tag + 143] = static_cast<unsigned char>(padding & 0xff);
  // The checksum covers the bytes just changed, so it is computed again and stored high byte
  // first.
  const uint16_t crc = crc16(frame.data(), crc_at);
  frame[crc_at] = static_cast<unsigned char>(crc >> 8);
  frame[crc_at + 1] = static_cast<unsigned char>(crc & 0xff);
}

}  // namespace

// The eng:: qualifier matters: without it this function would call itself.
std::string encode_wav(const std::vector<int16_t>& samples, int rate, int channels) {
  return eng::encode_wav(samples, rate, channels);
}

std::string encode_mp3_loop(const std::vector<int16_t>& loop, int rate, int kbps) {
  // Two frames of context either side of the loop.
  constexpr size_t CONTEXT = 2304;
  // The copies below take 2304 samples from each end, so a shorter loop would be read out of
  // bounds.
  if (loop.size() < CONTEXT) throw std::runtime_error("mp3: the loop is too short");
  std::vector<short> input;
  input.reserve(loop.size() + 2 * CONTEXT);
  // The order is tail, loop, head: a loop of 44100 samples becomes an input of 48708.
  input.insert(input.end(), loop.end() - CONTEXT, loop.end());
  input.insert(input.end(), loop.begin(), loop.end());
  input.insert(input.end(), loop.begin(), loop.begin() + CONTEXT);

  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
  if (!lame) throw std::runtime_error("mp3: the encoder does not start");
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), rate);
  lame_set_out_samplerate(lame.get(), rate);
  lame_set_brate(lame.get(), kbps);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_quality(lame.get(), 2);
  // Reserves a frame at the start of the stream, which the finished header replaces after the
  // flush.
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("mp3: the encoder refuses its settings");

  // Allows 1.25 bytes a sample plus 7200 for encoding, with 16384 more for the flush.
  std::vector<unsigned char> out(input.size() * 5 / 4 + 7200 + 16384);
  size_t used = 0;
  constexpr size_t CHUNK = 8192;
  for (size_t at = 0; at < input.size(); at += CHUNK) {
    const int n = static_cast<int>(std::min(CHUNK, input.size() - at));
    // Zero is a normal result, since the encoder holds samples back until it can complete a frame.
    const int wrote = lame_encode_buffer(lame.get(), input.data() + at, nullptr, n, out.data() + used, static_cast<int>(out.size() - used));
    if (wrote < 0) throw std::runtime_error("mp3: encoding failed");
    used += static_cast<size_t>(wrote);
  }
  const int flushed = lame_encode_flush(lame.get(), out.data() + used, static_cast<int>(out.size() - used));
  if (flushed < 0) throw std::runtime_error("mp3: encoding failed at the end");
  used += static_cast<size_t>(flushed);
  out.resize(used);

  std::vector<unsigned char> header(4096);
  // Must follow the flush, when the final padding and frame count are known.
  const size_t header_size = lame_get_lametag_frame(lame.get(), header.data(), header.size());
  if (header_size == 0 || header_size > out.size()) throw std::runtime_error("mp3: no header frame");
  header.resize(header_size);
  // Adding the context to both values makes decoding start at the loop's first sample and stop
  // after its last.
  set_gapless(header, lame_get_encoder_delay(lame.get()) + static_cast<int>(CONTEXT),
              lame_get_encoder_padding(lame.get()) + static_cast<int>(CONTEXT));
  std::copy(header.begin(), header.end(), out.begin());
  return std::string(out.begin(), out.end());
}

std::string encode_ogg(const std::vector<float>& interleaved, int rate, int channels, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("ogg: the encoder refuses its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4e4f524c);  // a fixed serial number, so the bytes never change

  std::string out;
  ogg_page page;
  // The page points into memory owned by the stream, so its bytes are copied before the next
  // libogg call.
  auto put_page = [&out, &page] {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  ogg_packet id, comments, books;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &books);
  // Vorbis needs these three packets first and in this order; the flush then makes audio start on
  // a new page.
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &books);
  while (ogg_stream_flush(&stream, &page) != 0) put_page();

  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  constexpr size_t CHUNK = 1024;
  bool end = false;
  // 2500 frames go in as 1024, 1024 and 452, then a round with n at 0 tells the encoder that the
  // input is over. Empty input goes straight to that round.
  for (size_t at = 0; !end;) {
    const size_t n = std::min(CHUNK, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        // Splits the channels: in stereo, at 1024, i 1 and c 1 read element 2051.
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          put_page();
          if (ogg_page_eos(&page)) end = true;
        }
      }
    }
    // Ends the loop even when no end-of-stream page appeared, after writing out what the stream
    // still holds.
    if (n == 0 && !end) {
      while (ogg_stream_flush(&stream, &page) != 0) put_page();
      end = true;
    }
  }
  // The info goes last because the encoder state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string effect_file(const Effect& effect) {
  return encode_wav(to_pcm16(render_effect(effect, EFFECT_RATE)), EFFECT_RATE, 1);
}

std::string music_file(const Score& score) {
  return encode_mp3_loop(to_pcm16(render_score(score, MUSIC_RATE)), MUSIC_RATE, MUSIC_KBPS);
}

// Renders the chime twice, with 0 and 1 as the last argument, to make the two channels.
std::string opening_file() {
  const Effect& chime = opening_chime();
  return encode_ogg(interleave(render_effect(chime, OPENING_RATE, 0), render_effect(chime, OPENING_RATE, 1)), OPENING_RATE, 2,
                    OPENING_QUALITY);
}

}  // namespace sound
