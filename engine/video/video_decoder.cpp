/*
 * Turns Ogg bytes held in memory into RGBA pictures and interleaved float sound. Opening finds the
 * streams, reads their headers and decodes one picture ahead; advance_to() then shows that pending
 * picture when its time comes and decodes the next. Pages are pulled only when the picture stream
 * runs dry, and the sound met on the way collects in a buffer until take_audio() empties it. All
 * the state lives in State, which also owns the library objects.
 */
#include "engine/video/video_decoder.hpp"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

#include "engine/io/files.hpp"

namespace eng {

namespace {
constexpr size_t READ_BLOCK = 4096;

uint8_t clamp_byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

// Holds at most one decoded picture that is not yet shown. It must be converted before the next
// packet is decoded, because its pixels still live in the Theora decoder.
struct VideoDecoder::State {
  std::string bytes;
  // Count of bytes already handed to the Ogg sync layer.
  size_t fed = 0;
  ogg_sync_state sync{};
  ogg_stream_state video_stream{};
  ogg_stream_state audio_stream{};
  bool have_video = false;
  bool have_audio = false;
  // Theora and Vorbis each begin with three header packets; these counters track how many have
  // been accepted.
  int video_headers = 0;
  int audio_headers = 0;

  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;

  vorbis_info vinfo{};
  vorbis_comment vcomment{};
  vorbis_dsp_state vdsp{};
  vorbis_block vblock{};
  bool audio_ready = false;

  VideoFrame frame;
  bool shown_any = false;
  // Rises only when new pixels are converted, not when a picture is repeated.
  uint64_t serial = 0;
  double position = 0.0;
  // The packet decoded but not yet shown.
  bool pending = false;
  bool pending_is_copy = false;
  double pending_time = 0.0;
  bool video_done = false;
  std::vector<float> audio;

  State() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    vorbis_info_init(&vinfo);
    vorbis_comment_init(&vcomment);
  }
  ~State() {
    // Vorbis state goes in reverse order of its setup, block before synthesis state before info.
    // The flags keep streams that were not initialised from being cleared.
    if (decoder) th_decode_free(decoder);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (audio_ready) {
      vorbis_block_clear(&vblock);
      vorbis_dsp_clear(&vdsp);
    }
    vorbis_comment_clear(&vcomment);
    vorbis_info_clear(&vinfo);
    if (have_video) ogg_stream_clear(&video_stream);
    if (have_audio) ogg_stream_clear(&audio_stream);
    ogg_sync_clear(&sync);
  }
  // The library structs hold raw pointers, so a copy would free them twice.
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // The next page of the file, handed to the stream it belongs to; false at the end.
  bool read_page() {
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) != 1) {
      if (fed >= bytes.size()) return false;
      // A file of 10000 bytes is fed in steps of 4096, 4096 and 1808, each only when no full page
      // is ready.
      size_t n = std::min(READ_BLOCK, bytes.size() - fed);
      char* buf = ogg_sync_buffer(&sync, static_cast<long>(n));
      std::memcpy(buf, bytes.data() + fed, n);
      ogg_sync_wrote(&sync, static_cast<long>(n));
      fed += n;
    }
    // Runs before the page is routed, so that a stream found here also receives its own first page
    // below. New streams are no longer looked for once a picture has been shown.
    if (ogg_page_bos(&page) && !shown_any) identify_stream(page);
    if (have_video && ogg_page_serialno(&page) == video_stream.serialno) ogg_stream_pagein(&video_stream, &page);
    if (have_audio && ogg_page_serialno(&page) == audio_stream.serialno) ogg_stream_pagein(&audio_stream, &page);
    // Sound is decoded as soon as its page arrives, even if the page was read for the sake of a
    // picture.
    if (audio_ready) decode_audio();
    return true;
  }

  // A stream's first page: its first packet says whether it is Theora, Vorbis or something else.
  void identify_stream(ogg_page& page) {
    // A throwaway stream lets the first packet be examined without taking it from the real one.
    ogg_stream_state probe;
    ogg_stream_init(&probe, ogg_page_serialno(&page));
    ogg_stream_pagein(&probe, &page);
    ogg_packet packet;
    if (ogg_stream_packetpeek(&probe, &packet) == 1) {
      if (!have_video && th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
        ogg_stream_init(&video_stream, ogg_page_serialno(&page));
        have_video = true;
        // The test has already parsed the identification header into `info`, so it counts as the
        // first of three.
        video_headers = 1;
      } else if (!have_audio && vorbis_synthesis_headerin(&vinfo, &vcomment, &packet) == 0) {
        ogg_stream_init(&audio_stream, ogg_page_serialno(&page));
        have_audio = true;
        audio_headers = 1;
      }
    }
    ogg_stream_clear(&probe);
  }

  // Reads pages until both streams' headers are in; false when the file has no Theora stream.
  bool read_headers() {
    while (true) {
      ogg_packet packet;
      // Packets are peeked at and removed only once accepted, so a picture packet met here stays
      // queued for decode_next().
      while (have_video && video_headers < 3 && ogg_stream_packetpeek(&video_stream, &packet) == 1) {
        if (video_headers == 1 && packet.b_o_s) {  // the identification header, already read
          ogg_stream_packetout(&video_stream, &packet);
          continue;
        }
        int r = th_decode_headerin(&info, &comment, &setup, &packet);
        if (r < 0) return false;
        // Zero means that the packet is picture data, not a header.
        if (r == 0) break;
        ogg_stream_packetout(&video_stream, &packet);
        ++video_headers;
      }
      while (have_audio && audio_headers < 3 && ogg_stream_packetpeek(&audio_stream, &packet) == 1) {
        if (audio_headers == 1 && packet.b_o_s) {
          ogg_stream_packetout(&audio_stream, &packet);
          continue;
        }
        if (vorbis_synthesis_headerin(&vinfo, &vcomment, &packet) != 0) {
          // Damaged sound headers cost only the sound; the loop goes on for the picture.
          drop_audio();
          break;
        }
        ogg_stream_packetout(&audio_stream, &packet);
        ++audio_headers;
      }
      // Ogg places the first pages of all streams ahead of other pages, so a sound stream is known
      // by the time the video headers are complete.
      if (have_video && video_headers >= 3 && (!have_audio || audio_headers >= 3)) break;
      if (!read_page()) break;
    }
    if (!have_video || video_headers < 3) return false;
    if (have_audio && audio_headers < 3) drop_audio();
    decoder = th_decode_alloc(&info, setup);
    if (!decoder) return false;
    if (have_audio && vorbis_synthesis_init(&vdsp, &vinfo) == 0) {
      vorbis_block_init(&vdsp, &vblock);
      audio_ready = true;
      // Sound packets may have arrived behind the headers while `audio_ready` was still false;
      // read_page() left them queued.
      decode_audio();
    }
    return true;
  }

  // A sound stream that cannot be decoded is left out; the pictures still play.
  void drop_audio() {
    // The cleared flag stops page routing and keeps the destructor from clearing the stream again.
    have_audio = false;
    ogg_stream_clear(&audio_stream);
  }

  void decode_audio() {
    ogg_packet packet;
    while (ogg_stream_packetout(&audio_stream, &packet) == 1) {
      if (vorbis_synthesis(&vblock, &packet) == 0) vorbis_synthesis_blockin(&vdsp, &vblock);
      float** pcm;
      int frames;
      // Vorbis returns one array per channel; the loops interleave them, so stereo becomes left,
      // right, left, right.
      while ((frames = vorbis_synthesis_pcmout(&vdsp, &pcm)) > 0) {
        for (int f = 0; f < frames; ++f) {
          for (int c = 0; c < vinfo.channels; ++c) audio.push_back(pcm[c][f]);
        }
        // Marks the samples as used; without it the same ones would be returned again and the loop
        // would not end.
        vorbis_synthesis_read(&vdsp, frames);
      }
    }
  }

  // Decodes the next picture packet into `pending`; false once the stream has no more.
  bool decode_next() {
    ogg_packet packet;
    while (ogg_stream_packetout(&video_stream, &packet) != 1) {
      if (!read_page()) return false;
    }
    ogg_int64_t granule = -1;
    int r = th_decode_packetin(decoder, &packet, &granule);
    // A packet the decoder rejects is skipped in favour of the next. A duplicate frame is valid
    // and means that the previous picture is held.
    if (r != 0 && r != TH_DUPFRAME) return decode_next();
    pending = true;
    pending_is_copy = r == TH_DUPFRAME;
    // At 25 frames per second a granule time of 0.44 gives a start of 0.40. A following packet
    // without a granule then starts one frame later, at 0.44.
    double frame_length = 1.0 / frames_per_second();
    // The granule gives the end of the frame's time; frames are shown from its start.
    pending_time = granule >= 0 ? th_granule_time(decoder, granule) - frame_length : pending_time + frame_length;
    return true;
  }

  double frames_per_second() const {
    // For example 30000 / 1001 gives about 29.97. The fallback keeps callers, which divide by the
    // rate, from dividing by zero.
    return info.fps_denominator > 0 && info.fps_numerator > 0 ? static_cast<double>(info.fps_numerator) / info.fps_denominator : 25.0;
  }

  void show_pending() {
    pending = false;
    // Set for repeated pictures too, since at_end() measures the last picture's duration from it.
    frame.time = pending_time;
    // A repeat keeps the pixels and the serial, so callers see no change; with nothing shown yet
    // it must still be converted.
    if (pending_is_copy && shown_any) return;
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(decoder, planes) != 0) return;
    to_rgba(planes);
    shown_any = true;
    ++serial;
  }

  // BT.601 studio-range YCbCr to RGBA, over the picture region of the coded frame.
  void to_rgba(const th_ycbcr_buffer planes) {
    const int w = static_cast<int>(info.pic_width), h = static_cast<int>(info.pic_height);
    const int px = static_cast<int>(info.pic_x), py = static_cast<int>(info.pic_y);
    // Chroma is halved across in all formats but 4:4:4, and halved down only in 4:2:0.
    const int xdec = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int ydec = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    frame.width = w;
    frame.height = h;
    frame.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint8_t* out = frame.rgba.data();
    for (int y = 0; y < h; ++y) {
      const unsigned char* yrow = planes[0].data + static_cast<long>(py + y) * planes[0].stride;
      // The picture offset is added before the shift, as chroma pairs are counted from the coded
      // frame's edge: at offset 1, picture rows 0 and 1 of a 4:2:0 frame use chroma rows 0 and 1.
      const unsigned char* urow = planes[1].data + static_cast<long>((py + y) >> ydec) * planes[1].stride;
      const unsigned char* vrow = planes[2].data + static_cast<long>((py + y) >> ydec) * planes[2].stride;
      for (int x = 0; x < w; ++x) {
        // Fixed point scaled by 256, with 128 added for rounding. With neutral chroma, luma 16
        // gives 0 and luma 235 gives 65390 >> 8 = 255; brighter values overshoot and are clamped.
        int c = 298 * (yrow[px + x] - 16);
        int d = urow[(px + x) >> xdec] - 128;
        int e = vrow[(px + x) >> xdec] - 128;
        *out++ = clamp_byte((c + 409 * e + 128) >> 8);
        *out++ = clamp_byte((c - 100 * d - 208 * e + 128) >> 8);
        *out++ = clamp_byte((c + 516 * d + 128) >> 8);
        *out++ = 255;
      }
    }
  }
};

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(const Files& files, std::string_view path) {
  Result<std::string> bytes = files.read_file(path);
  if (!bytes) return make_error("video '" + std::string(path) + "': " + bytes.error());
  return from_bytes(std::move(bytes.value()), path);
}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::from_bytes(std::string bytes, std::string_view name) {
  auto state = std::make_unique<State>();
  state->bytes = std::move(bytes);
  if (!state->read_headers()) return make_error("video '" + std::string(name) + "': no Theora picture stream");
  // Decoding one ahead lets the first advance_to() show a picture at once. A file with headers but
  // no pictures still opens, already marked as done.
  state->video_done = !state->decode_next();
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here because destroying the unique_ptr needs the complete State.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const { return static_cast<int>(state_->info.pic_width); }
int VideoDecoder::height() const { return static_cast<int>(state_->info.pic_height); }
double VideoDecoder::frames_per_second() const { return state_->frames_per_second(); }
bool VideoDecoder::has_audio() const { return state_->audio_ready; }
int VideoDecoder::audio_rate() const { return state_->audio_ready ? static_cast<int>(state_->vinfo.rate) : 0; }
int VideoDecoder::audio_channels() const { return state_->audio_ready ? state_->vinfo.channels : 0; }
const VideoFrame* VideoDecoder::current_frame() const { return state_->shown_any ? &state_->frame : nullptr; }
uint64_t VideoDecoder::frame_serial() const { return state_->serial; }
double VideoDecoder::position() const { return state_->position; }

void VideoDecoder::advance_to(double time) {
  State& s = *state_;
  // Time does not run backwards; an earlier time leaves the position as it is.
  s.position = std::max(s.position, time);
  // Late pictures are passed through in order: at 25 frames per second, going from 0 to 0.1 shows
  // those at 0.00, 0.04 and 0.08 and leaves the last current. When decoding fails, `pending` stays
  // false and ends the loop.
  while (s.pending && s.pending_time <= s.position) {
    s.show_pending();
    if (!s.decode_next()) s.video_done = true;
  }
}

bool VideoDecoder::at_end() const {
  const State& s = *state_;
  // The small tolerance absorbs rounding in the summed times.
  return s.video_done && !s.pending && s.position >= s.frame.time + 1.0 / s.frames_per_second() - 1e-9;
}

void VideoDecoder::take_audio(std::vector<float>& out) {
  out.insert(out.end(), state_->audio.begin(), state_->audio.end());
  // Emptied so that no sample is delivered twice.
  state_->audio.clear();
}

}  // namespace eng
