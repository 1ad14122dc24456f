#pragma once
// A node that plays one stream at a time on a bus. play(from) starts (or restarts) the stream
// `from` seconds in; `finished` is emitted at the start of the frame after it ends by itself
// (never for stop(), and never for a looping stream). Leaving the tree stops it.
//
// Changing volume_db takes effect at once; pitch_scale and loop apply from the next play().
// set_stream_paused(true) holds a playing stream where it is (silent, not playing, its position
// kept); set_stream_paused(false) goes on from there. play() and stop() end a pause.
// Streamed (music) streams share the mixer's one music stream: playing one stops the other.
#include <memory>
#include <string>

#include "engine/audio/audio_voice.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace eng {

class AudioServer;
class AudioStream;

class AudioPlayer : public Node {
 public:
  explicit AudioPlayer(std::string name = "AudioPlayer") : Node(std::move(name)) {}

  std::shared_ptr<const AudioStream> stream;
  std::string bus = "Master";
  float pitch_scale = 1.0f;
  bool loop = false;

  float volume_db() const { return volume_db_; }
  void set_volume_db(float db);

  void play(double from = 0.0);
  void stop();
  bool playing() const;
  // Seconds into the stream; 0 when stopped; where it was held while paused.
  double get_playback_position() const;
  void set_stream_paused(bool paused);
  bool stream_paused() const { return paused_at_ >= 0.0; }

  Signal<> finished;

  // For the audio server: the voice it reported ended.
  void voice_finished(AudioVoice voice);

 protected:
  void process(double dt) override;
  void exit_tree_internal() override;
  // The gains sent to the mixer; AudioPlayer3D adds direction and distance.
  virtual StereoGain voice_gain() const;
  AudioServer* server() const;

 private:
  float volume_db_ = 0.0f;
  AudioVoice voice_;
  double paused_at_ = -1.0;  // the held position while paused; -1: not paused
};

}  // namespace eng
