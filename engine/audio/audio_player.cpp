/*
 * Drives one mixer voice through the AudioServer of the node's tree; outside a tree there is no
 * server and play() does nothing. The handle in voice_ ties a player to its sound, and paused_at_
 * holds a position while no voice exists.
 */
#include "engine/audio/audio_player.hpp"

#include <cmath>

#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/scene_tree.hpp"

namespace eng {

AudioServer* AudioPlayer::server() const { return get_tree() ? &get_tree()->service<AudioServer>() : nullptr; }

void AudioPlayer::set_volume_db(float db) {
  volume_db_ = db;
  if (AudioServer* s = server(); s && voice_.valid()) s->set_gain(voice_, voice_gain());
}

StereoGain AudioPlayer::voice_gain() const {
  // Decibels to a linear factor: 0 dB gives 1, -20 dB gives 0.1.
  float g = std::pow(10.0f, volume_db_ / 20.0f);
  return {g, g};
}

void AudioPlayer::play(double from) {
  AudioServer* s = server();
  if (!s) return;
  paused_at_ = -1.0;
  if (voice_.valid()) s->stop(voice_);
  voice_ = {};
  if (!stream) return;
  int bus_id = s->bus_index(bus);
  voice_ = s->play(stream, {.bus = bus_id >= 0 ? bus_id : 0, .gain = voice_gain(), .from = from, .pitch = pitch_scale,
                            .loop = loop, .owner = object_id()});
}

void AudioPlayer::stop() {
  paused_at_ = -1.0;
  if (AudioServer* s = server(); s && voice_.valid()) s->stop(voice_);
  voice_ = {};
}

bool AudioPlayer::playing() const {
  AudioServer* s = server();
  return s && voice_.valid() && s->is_playing(voice_);
}

double AudioPlayer::get_playback_position() const {
  if (paused_at_ >= 0.0) return paused_at_;
  AudioServer* s = server();
  return s && voice_.valid() ? s->position(voice_) : 0.0;
}

void AudioPlayer::set_stream_paused(bool paused) {
  if (paused == stream_paused()) return;
  if (!paused) {
    play(paused_at_);
    return;
  }
  if (!playing()) return;  // nothing plays: nothing to hold
  // Read before stop(), which drops the voice the position comes from and clears paused_at_.
  const double at = get_playback_position();
  stop();
  paused_at_ = at;
}

void AudioPlayer::voice_finished(AudioVoice voice) {
  // A report about an earlier voice must not end the one playing now.
  if (voice != voice_) return;
  // Cleared before the signal, so a handler may call play() and keep its new voice.
  voice_ = {};
  finished.emit();
}

void AudioPlayer::process(double /*dt*/) {
  if (AudioServer* s = server(); s && voice_.valid()) s->set_gain(voice_, voice_gain());
}

void AudioPlayer::exit_tree_internal() {
  stop();
  Node::exit_tree_internal();
}

}  // namespace eng
