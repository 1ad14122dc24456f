#pragma once
// Decodes an Ogg file with a Theora picture stream and, optionally, a Vorbis sound stream.
// The whole file is read into memory when opened. advance_to(t) decodes up to time t: the newest
// picture whose time has come becomes the current frame, and the sound decoded on the way is
// queued for take_audio(). Before the first advance there is no frame yet.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/video/video_frame.hpp"

namespace eng {

class Files;

class VideoDecoder {
 public:
  // A missing file, or one that holds no Theora stream, is an error.
  static Result<std::unique_ptr<VideoDecoder>> open(const Files& files, std::string_view path);
  static Result<std::unique_ptr<VideoDecoder>> from_bytes(std::string bytes, std::string_view name);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  int width() const;
  int height() const;
  double frames_per_second() const;
  bool has_audio() const;
  int audio_rate() const;
  int audio_channels() const;

  void advance_to(double time);
  // nullptr until a frame's time has come ("no frame yet").
  const VideoFrame* current_frame() const;
  // Counts the pictures that became current; a caller compares it to see that the frame changed.
  uint64_t frame_serial() const;
  // The time last advanced to.
  double position() const;
  // Every picture has been shown for its full time.
  bool at_end() const;
  // Moves the sound decoded so far (float samples, interleaved, audio_channels() wide, at
  // audio_rate()) to the end of `out`.
  void take_audio(std::vector<float>& out);

 private:
  struct State;
  explicit VideoDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace eng
