#pragma once
// How the XrServer chooses its backend, from the launch arguments:
//
//   --xr=openxr | sim | preview   the backend (default: OpenXR, falling back to the preview)
//   --xr-timeline=PATH            simulated session: replay this input timeline, without a
//                                 window's input (see SimulatedXrBackend)
//   --xr-out=FOLDER               where a replayed session writes its PNGs
//   --xr-room=PATH                simulated session: the room description file
//   --xr-passthrough=#RRGGBB|PATH simulated session: what passthrough shows (a colour or a picture)
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/transform3d.hpp"

namespace eng {

struct SimulatedXrOptions {
  std::string timeline_path;
  std::string out_folder = "user://xr-sim";
  std::string room_path;
  Color passthrough_color{0.18f, 0.2f, 0.22f, 1.0f};
  std::string passthrough_image;
};

struct XrStartOptions {
  enum class Mode : uint8_t { Auto, OpenXr, Simulated, Preview };
  Mode mode = Mode::Auto;
  // The desktop preview's fixed eye, in the XR origin's space.
  Transform3D preview_eye = Transform3D::translated({0, 1.6f, 0});
  SimulatedXrOptions simulated;

  // Unknown --xr values are reported in `problems` and leave the default.
  static XrStartOptions from_args(const std::vector<std::string>& args, std::vector<std::string>* problems = nullptr);
};

}  // namespace eng
