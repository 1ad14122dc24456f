/*
 * Turns RGBA pictures into Theora packets, packs them into Ogg pages and gathers the pages in a
 * string in memory. Building the writer sets up the encoder and puts out the header pages; add()
 * then converts a picture to planes, feeds the encoder and drains its packets into the stream.
 * These steps share one State, which owns the library objects and reuses its plane buffers.
 * Pictures are encoded in call order, with `last` set on the final one alone.
 */
#include "tools/video/theora_writer.hpp"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstdint>
#include <vector>

#include "engine/io/image.hpp"

namespace video {

namespace {

constexpr int STREAM_SERIAL = 0x4e4f5256;  // fixed, so the bytes never change

// BT.601 studio range, as the game's decoder reads it back.
unsigned char luma(int r, int g, int b) { return static_cast<unsigned char>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16); }
// The weights sum to zero, so a grey gives 128. Pure blue gives ((28560 + 128) >> 8) + 128 = 240,
// pure yellow 16.
unsigned char blue_difference(int r, int g, int b) { return static_cast<unsigned char>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128); }
unsigned char red_difference(int r, int g, int b) { return static_cast<unsigned char>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128); }

}  // namespace

struct TheoraWriter::State {
  th_info info{};
  th_comment comment{};
  th_enc_ctx* encoder = nullptr;
  ogg_stream_state stream{};
  std::vector<unsigned char> planes[3];
  std::string out;

  State(int width, int height, int frames_per_second, int quality) {
    th_info_init(&info);
    info.frame_width = info.pic_width = static_cast<ogg_uint32_t>(width);
    info.frame_height = info.pic_height = static_cast<ogg_uint32_t>(height);
    info.fps_numerator = static_cast<ogg_uint32_t>(frames_per_second);
    info.fps_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.quality = quality;
    // Leaves 6 low bits of the granule position to count frames since the key frame, so key frames
    // are at most 64 apart.
    info.keyframe_granule_shift = 6;
    encoder = th_encode_alloc(&info);
    th_comment_init(&comment);
    ogg_stream_init(&stream, STREAM_SERIAL);
  }
  ~State() {
    if (encoder) th_encode_free(encoder);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_stream_clear(&stream);
  }
  // A copy would free the same encoder and stream twice.
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // Without `flush` a page leaves only once enough data has gathered; with it, the remainder goes
  // out too. The page points into the stream's own memory, so it is copied before the next call.
  void write_pages(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  }

  // The identification header alone on the first page, the other two on the next.
  void write_headers() {
    ogg_packet packet;
    th_encode_flushheader(encoder, &comment, &packet);
    ogg_stream_packetin(&stream, &packet);
    write_pages(true);
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) ogg_stream_packetin(&stream, &packet);
    // Flushed so that the first video packet starts a new page, as Theora in Ogg requires.
    write_pages(true);
  }

  // Full-size luma; each chroma sample from the mean colour of its 2x2 pixels.
  void to_ycbcr(const eng::Image& picture) {
    const int w = static_cast<int>(info.frame_width), h = static_cast<int>(info.frame_height);
    planes[0].resize(static_cast<size_t>(w * h));
    planes[1].resize(static_cast<size_t>(w * h / 4));
    planes[2].resize(static_cast<size_t>(w * h / 4));
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = picture.row(y);
      for (int x = 0; x < w; ++x) planes[0][static_cast<size_t>(y * w + x)] = luma(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]);
    }
    for (int y = 0; y < h / 2; ++y) {
      const uint8_t* top = picture.row(2 * y);
      const uint8_t* bottom = picture.row(2 * y + 1);
      for (int x = 0; x < w / 2; ++x) {
        int mean[3];
        // Adding 2 rounds to nearest: 10, 10, 11, 11 gives 44 / 4 = 11. Alpha is ignored.
        for (int c = 0; c < 3; ++c) mean[c] = (top[x * 8 + c] + top[x * 8 + 4 + c] + bottom[x * 8 + c] + bottom[x * 8 + 4 + c] + 2) / 4;
        const auto at = static_cast<size_t>(y * (w / 2) + x);
        planes[1][at] = blue_difference(mean[0], mean[1], mean[2]);
        planes[2][at] = red_difference(mean[0], mean[1], mean[2]);
      }
    }
  }
};

TheoraWriter::TheoraWriter(int width, int height, int frames_per_second, int quality)
    : state_(std::make_unique<State>(width, height, frames_per_second, quality)) {
  state_->write_headers();
}

// Defined here because unique_ptr needs the complete State to delete it.
TheoraWriter::~TheoraWriter() = default;

void TheoraWriter::add(const eng::Image& picture, bool last) {
  State& s = *state_;
  s.to_ycbcr(picture);
  th_ycbcr_buffer buffer;
  const int w = static_cast<int>(s.info.frame_width), h = static_cast<int>(s.info.frame_height);
  buffer[0] = {w, h, w, s.planes[0].data()};
  buffer[1] = {w / 2, h / 2, w / 2, s.planes[1].data()};
  buffer[2] = {w / 2, h / 2, w / 2, s.planes[2].data()};
  th_encode_ycbcr_in(s.encoder, buffer);
  ogg_packet packet;
  while (th_encode_packetout(s.encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&s.stream, &packet);
  // Until the last picture, bytes() may lag behind the pictures added.
  s.write_pages(last);
}

// A later add() may move the string's storage, so don't keep pointers into it.
const std::string& TheoraWriter::bytes() const { return state_->out; }

}  // namespace video
