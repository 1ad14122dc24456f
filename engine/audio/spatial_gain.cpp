/*
 * Computes the left and right gains of a point sound from its offset to the listener.
 */
#include "engine/audio/spatial_gain.hpp"

#include <algorithm>

namespace eng {

StereoGain spatial_gain(const AudioListener3D& listener, Vec3 source, const SpatialParams& params) {
  Vec3 offset = source - listener.position;
  float distance = offset.length();
  if (params.max_distance > 0.0f && distance > params.max_distance) return {0.0f, 0.0f};
  float gain = 1.0f;
  // With unit_size 2, a source 8 away gets gain 0.25.
  if (params.attenuation && distance > params.unit_size && params.unit_size > 0.0f) gain = params.unit_size / distance;
  float pan = distance > 0.0f ? offset.normalized().dot(listener.right()) : 0.0f;
  pan = std::clamp(pan * params.pan_strength, -1.0f, 1.0f);
  // Only the far ear is lowered: pan 0.5 gives left 0.5, right 1.
  return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

}  // namespace eng
