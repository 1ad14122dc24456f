#pragma once
// Gain and pan of a sound at a point, heard by a listener: inverse-distance attenuation beyond
// unit_size (switchable off), silence beyond max_distance (0 for none), and a pan from the
// direction, scaled by pan_strength (0 keeps the sound centred, 1 pans fully to one ear).
#include "engine/audio/audio_listener_3d.hpp"
#include "engine/audio/audio_voice.hpp"

namespace eng {

struct SpatialParams {
  bool attenuation = true;
  float unit_size = 1.0f;
  float max_distance = 0.0f;
  float pan_strength = 1.0f;
};

StereoGain spatial_gain(const AudioListener3D& listener, Vec3 source, const SpatialParams& params);

}  // namespace eng
