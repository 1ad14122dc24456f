/*
 * Plays a decoder's pictures and sound inside a control. Each process() step adds to a clock,
 * advances the decoder to it, pushes the new sound to an audio feed and uploads the picture if it
 * changed; draw() only paints the last texture. The sound path needs the scene tree for its
 * server, while pictures advance without one.
 */
#include "engine/video/video_player.hpp"

#include <cmath>

#include "engine/audio/audio_server.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/video/video_decoder.hpp"

namespace eng {

VideoPlayer::VideoPlayer(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::Ignore; }
VideoPlayer::~VideoPlayer() = default;

AudioServer* VideoPlayer::server() const { return get_tree() ? &get_tree()->service<AudioServer>() : nullptr; }

Status VideoPlayer::open(std::string_view path) {
  Result<std::unique_ptr<VideoDecoder>> decoder =
      get_tree() ? VideoDecoder::open(get_tree()->os().files(), path) : VideoDecoder::open(Files(), path);
  // On failure the decoder already in use is kept and goes on playing.
  if (!decoder) return make_error(decoder.error());
  set_decoder(std::move(decoder.value()));
  return {};
}

void VideoPlayer::set_decoder(std::unique_ptr<VideoDecoder> decoder) {
  stop();
  decoder_ = std::move(decoder);
}

void VideoPlayer::play() {
  if (!decoder_) return;
  // Closes a feed left from an earlier play() before another is opened.
  stop();
  playing_ = true;
  clock_ = 0.0;
  resample_at_ = 0.0;
  decoded_.clear();
  AudioServer* s = server();
  if (s && decoder_->has_audio()) {
    int bus_id = s->bus_index(bus);
    // Decibels to a linear factor: 0 gives 1, and -6 gives about 0.5.
    float gain = std::pow(10.0f, volume_db / 20.0f);
    // An unknown bus name falls back to bus 0.
    feed_ = s->open_feed(bus_id >= 0 ? bus_id : 0, {gain, gain});
  }
  decoder_->advance_to(0.0);
  // Queues the sound met so far without waiting for the first process().
  feed_audio();
}

void VideoPlayer::stop() {
  playing_ = false;
  close_sound();
}

void VideoPlayer::close_sound() {
  if (AudioServer* s = server(); s && feed_.valid()) s->close_feed(feed_);
  // The emptied handle makes a second call harmless.
  feed_ = {};
}

double VideoPlayer::get_stream_position() const { return decoder_ ? decoder_->position() : 0.0; }
const VideoFrame* VideoPlayer::current_frame() const { return decoder_ ? decoder_->current_frame() : nullptr; }
uint64_t VideoPlayer::frame_serial() const { return decoder_ ? decoder_->frame_serial() : 0; }

void VideoPlayer::process(double dt) {
  if (!playing_ || !decoder_) return;
  clock_ += dt;
  decoder_->advance_to(clock_);
  feed_audio();
  sync_texture();
  if (decoder_->at_end()) {
    playing_ = false;
    close_sound();
    // Emitted last, so a handler that calls play() does not have its new state undone here.
    finished.emit();
  }
}

void VideoPlayer::feed_audio() {
  decoder_->take_audio(decoded_);
  AudioServer* s = server();
  if (!s || !feed_.valid()) {
    // Without a feed the sound is dropped, or it would pile up for the whole video.
    decoded_.clear();
    return;
  }
  // To the mixer's stereo at its rate, by linear steps through the decoded frames.
  const int channels = decoder_->audio_channels();
  // A valid feed is opened only for a decoder with sound, so the divisor is not zero.
  const size_t frames = decoded_.size() / static_cast<size_t>(channels);
  const double step = static_cast<double>(decoder_->audio_rate()) / AudioServer::RATE;
  resampled_.clear();
  // Blending needs a following frame, so the last one waits for the next call. With a step of 0.5,
  // three frames give outputs at 0, 0.5, 1 and 1.5.
  while (resample_at_ + 1.0 < static_cast<double>(frames)) {
    auto f0 = static_cast<size_t>(resample_at_);
    auto w = static_cast<float>(resample_at_ - static_cast<double>(f0));
    for (int c = 0; c < 2; ++c) {
      // Mono goes to both sides; beyond two channels only the first two are heard.
      size_t ch = static_cast<size_t>(std::min(c, channels - 1));
      float a = decoded_[f0 * static_cast<size_t>(channels) + ch];
      float b = decoded_[(f0 + 1) * static_cast<size_t>(channels) + ch];
      resampled_.push_back(a + (b - a) * w);
    }
    resample_at_ += step;
  }
  if (!resampled_.empty()) s->push_feed(feed_, resampled_.data(), resampled_.size() / 2);
  auto used = static_cast<size_t>(resample_at_);
  decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<long>(used * static_cast<size_t>(channels)));
  resample_at_ -= static_cast<double>(used);
}

void VideoPlayer::sync_texture() {
  const VideoFrame* frame = decoder_->current_frame();
  // An unchanged serial means the same pixels, so the upload is skipped.
  if (!frame || decoder_->frame_serial() == shown_serial_) return;
  shown_serial_ = decoder_->frame_serial();
  Image image(frame->width, frame->height);
  image.data() = frame->rgba;
  // A texture of the same size is refilled in place instead of being created again.
  if (texture_ && texture_->width() == frame->width && texture_->height() == frame->height) {
    texture_->set_image(std::move(image));
  } else {
    texture_ = std::make_shared<Texture>(std::move(image), TextureOptions{.filter = TextureFilter::Linear});
  }
  queue_redraw();
}

void VideoPlayer::draw(Canvas& canvas) {
  if (texture_) canvas.draw_texture_rect(texture_, {{}, size()});
}

void VideoPlayer::exit_tree_internal() {
  // Closing the feed looks up the server through the tree, so it comes before the base class
  // handles the exit.
  stop();
  Control::exit_tree_internal();
}

}  // namespace eng
