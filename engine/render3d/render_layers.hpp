#pragma once
// Render layers: a visual instance draws in the views whose camera's cull mask shares a bit
// with its layers. Layer 1 (bit 0) is where everything starts.
#include <cstdint>

namespace eng {

inline constexpr uint32_t RENDER_LAYER_DEFAULT = 1u;
inline constexpr uint32_t RENDER_LAYERS_ALL = 0xFFFFFFFFu;
inline constexpr uint32_t RENDER_LAYERS_NONE = 0u;

}  // namespace eng
