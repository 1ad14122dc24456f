#pragma once
// A control that plays an Ogg Theora video stretched over its rectangle: the pictures follow the tree's frame time, and the
// Vorbis sound (if any) plays on `bus` at `volume_db` through the audio server. The current
// picture is an RGBA8 buffer (current_frame(), nullptr while there is no frame yet, so callers
// can show something else) with a counter that grows whenever it changes; whatever puts the
// picture on screen uploads it when the counter moves. `finished` is emitted once the last
// picture has been shown for its time; stop() does not emit it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_voice.hpp"
#include "engine/core/result.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"
#include "engine/video/video_frame.hpp"

namespace eng {

class AudioServer;
class VideoDecoder;
class Texture;

class VideoPlayer : public Control {
 public:
  explicit VideoPlayer(std::string name = "VideoPlayer");
  ~VideoPlayer() override;

  std::string bus = "Master";
  float volume_db = 0.0f;

  // Opens a file (res://, user:// or outside) with the tree's file roots; stops what played.
  Status open(std::string_view path);
  void set_decoder(std::unique_ptr<VideoDecoder> decoder);
  bool has_video() const { return decoder_ != nullptr; }

  // Starts from the beginning of what is open (reopen the file to play it again).
  void play();
  void stop();
  bool is_playing() const { return playing_; }
  double get_stream_position() const;

  const VideoFrame* current_frame() const;
  uint64_t frame_serial() const;
  // The current picture as a texture; nullptr while there is no frame yet.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void draw(Canvas& canvas) override;

  Signal<> finished;

 protected:
  void process(double dt) override;
  void exit_tree_internal() override;

 private:
  AudioServer* server() const;
  void feed_audio();
  void sync_texture();
  void close_sound();

  std::unique_ptr<VideoDecoder> decoder_;
  bool playing_ = false;
  double clock_ = 0.0;
  AudioVoice feed_;
  std::vector<float> decoded_;
  std::vector<float> resampled_;
  double resample_at_ = 0.0;  // read position in decoded_, in source frames
  std::shared_ptr<Texture> texture_;
  uint64_t shown_serial_ = 0;
};

}  // namespace eng
