#pragma once
// An AudioPlayer placed in space: its gain and pan follow its position relative to the audio
// server's listener every frame (see spatial_gain for the rules).
#include "engine/audio/audio_player.hpp"
#include "engine/audio/spatial_gain.hpp"

namespace eng {

class AudioPlayer3D : public AudioPlayer {
 public:
  explicit AudioPlayer3D(std::string name = "AudioPlayer3D") : AudioPlayer(std::move(name)) {}

  Vec3 position;
  SpatialParams spatial;

 protected:
  StereoGain voice_gain() const override;
};

}  // namespace eng
