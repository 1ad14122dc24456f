/*
 * Multiplies the player's volume by a gain per ear; without a server the plain volume is used.
 */
#include "engine/audio/audio_player_3d.hpp"

#include "engine/audio/audio_server.hpp"

namespace eng {

StereoGain AudioPlayer3D::voice_gain() const {
  StereoGain base = AudioPlayer::voice_gain();
  AudioServer* s = server();
  if (!s) return base;
  StereoGain where = spatial_gain(s->listener(), position, spatial);
  return {base.left * where.left, base.right * where.right};
}

}  // namespace eng
