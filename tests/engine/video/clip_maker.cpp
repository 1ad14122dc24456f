/*
 * Encodes painted Theora pictures and a Vorbis sine tone and weaves their pages into one Ogg file
 * held in a string. make_clip() sets up an encoder for each stream asked for, writes the headers,
 * then alternates one picture with the stretch of sound that belongs to it. Both encoders queue
 * packets in their own Ogg stream, and write_pages() moves finished pages from there to the
 * output. The last round must be marked as such, since that closes the streams and pushes out what
 * is still buffered.
 */
#include "clip_maker.hpp"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <optional>
#include <vector>

namespace eng::testing_clips {

namespace {

// Studio-range YCbCr of pure red and pure blue.
constexpr unsigned char RED[3] = {82, 90, 240};
constexpr unsigned char BLUE[3] = {41, 240, 110};

// Without flush, libogg hands out a page only once it has gathered enough data, so a call may
// write nothing. Flushing forces the rest out, which is needed after headers and at the end. The
// page points into the stream's own memory, hence the copy before the next call.
void write_pages(ogg_stream_state& stream, std::string& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
}

// Owns libtheora and libogg state that the destructor frees, so make_clip() builds it in place and
// never copies it.
struct PictureEncoder {
  th_info info{};
  th_comment comment{};
  th_enc_ctx* encoder = nullptr;
  ogg_stream_state stream{};
  std::vector<unsigned char> planes[3];

  explicit PictureEncoder(const ClipOptions& clip) {
    th_info_init(&info);
    // Theora wants frame sizes in multiples of 16, and the visible picture is the whole frame
    // here, so the clip's width and height must keep to that.
    info.frame_width = info.pic_width = static_cast<ogg_uint32_t>(clip.width);
    info.frame_height = info.pic_height = static_cast<ogg_uint32_t>(clip.height);
    info.fps_numerator = static_cast<ogg_uint32_t>(clip.fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.quality = 48;
    info.keyframe_granule_shift = 6;
    encoder = th_encode_alloc(&info);
    th_comment_init(&comment);
    // The serial number tells the streams apart within the file; the sound uses 2.
    ogg_stream_init(&stream, 1);
  }
  ~PictureEncoder() {
    th_encode_free(encoder);
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_stream_clear(&stream);
  }
  // Returns false once the headers are all out.
  bool header() {
    ogg_packet packet;
    // libtheora needs the headers drained before the first picture goes in. A negative error code
    // ends the series just as 0 does.
    if (th_encode_flushheader(encoder, &comment, &packet) <= 0) return false;
    ogg_stream_packetin(&stream, &packet);
    return true;
  }
  void frame(int index, bool last) {
    int w = static_cast<int>(info.frame_width), h = static_cast<int>(info.frame_height);
    th_ycbcr_buffer buffer;
    for (int p = 0; p < 3; ++p) {
      // 4:2:0 halves the colour planes both ways: a 32 x 32 picture has a 32 x 32 luma plane and
      // two of 16 x 16.
      int pw = p == 0 ? w : w / 2, ph = p == 0 ? h : h / 2;
      planes[p].resize(static_cast<size_t>(pw * ph));
      for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
          // Worked out from each plane's own size so that the patch lines up in all three: x < 8,
          // y >= 24 in luma and x < 4, y >= 12 in colour for a 32 x 32 picture.
          bool patch = x < pw / 4 && y >= ph * 3 / 4;
          // Luma climbs by 20 a picture, from 40 to 180 over eight; index 10 gives 240, the last
          // to fit a byte. 128 is neutral colour.
          unsigned char grey[3] = {static_cast<unsigned char>(40 + 20 * index), 128, 128};
          planes[p][static_cast<size_t>(y * pw + x)] = patch ? grey[p] : (y < ph / 2 ? RED : BLUE)[p];
        }
      }
      buffer[p] = {pw, ph, pw, planes[p].data()};
    }
    th_encode_ycbcr_in(encoder, buffer);
    // The last flag makes libtheora mark the final packet as the end of the stream.
    ogg_packet packet;
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&stream, &packet);
  }
};

struct SoundEncoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  ogg_packet headers[3]{};
  // Samples made so far, which keeps the sine's phase unbroken from one call to the next.
  long written = 0;

  explicit SoundEncoder(const ClipOptions& clip) {
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, clip.sound_rate, 0.3f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 2);
    // The header packets point into memory held by the dsp state, so it must outlive their queuing
    // in make_clip().
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  }
  // The block and dsp state refer to the info, so that is cleared last.
  ~SoundEncoder() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  void samples(int count, float amplitude, bool last) {
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    // The step is fixed per sample, so the pitch follows the rate: about 440 Hz at 44100 and half
    // that at 22050.
    for (int i = 0; i < count; ++i) buffer[0][i] = amplitude * std::sin(static_cast<float>(written + i) * 0.0627f);
    written += count;
    vorbis_analysis_wrote(&dsp, count);
    // Writing zero samples tells libvorbis the sound has ended; without it the tail would stay in
    // the analysis buffer.
    if (last) vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) ogg_stream_packetin(&stream, &packet);
    }
  }
};

}  // namespace

std::string make_clip(const ClipOptions& clip) {
  std::string out;
  std::optional<PictureEncoder> pictures;
  std::optional<SoundEncoder> sound;
  if (clip.pictures) pictures.emplace(clip);
  if (clip.sound) sound.emplace(clip);
  // Each stream's first header on a page of its own, first; then the other headers.
  if (pictures) {
    pictures->header();
    write_pages(pictures->stream, out, true);
  }
  if (sound) {
    ogg_stream_packetin(&sound->stream, &sound->headers[0]);
    write_pages(sound->stream, out, true);
  }
  if (pictures) {
    // The condition does the work: each call queues one more header until none is left.
    while (pictures->header()) {
    }
    write_pages(pictures->stream, out, true);
  }
  if (sound) {
    ogg_stream_packetin(&sound->stream, &sound->headers[1]);
    ogg_stream_packetin(&sound->stream, &sound->headers[2]);
    write_pages(sound->stream, out, true);
  }
  for (int k = 0; k < clip.frames; ++k) {
    bool last = k == clip.frames - 1;
    if (pictures) {
      pictures->frame(k, last);
      write_pages(pictures->stream, out, last);
    }
    if (sound) {
      // 44100 / 10 gives 4410 samples a picture, so eight pictures carry 0.8 s of sound. The
      // division drops any remainder.
      sound->samples(clip.sound_rate / clip.fps, clip.tone_amplitude, last);
      write_pages(sound->stream, out, last);
    }
  }
  return out;
}

}  // namespace eng::testing_clips
