#pragma once
// How the presentations of stages 1-1 and 1-2 differ; everything else they share.
#include <string>
#include <vector>

namespace noralune {

struct PresentationLook {
  int stage = 0;              // the classic stage index: 0 for 1-1, 1 for 1-2
  std::string folder;         // "res://v2/level11" or "res://v2/level12"
  std::string volume;         // "Level11VisualVolume" ...
  std::string backdrop;       // "ContinuousBackdrop11" ...
  std::string label;          // the plinth HUD's stage label
  std::string log_tag;        // "[LEVEL11]" ...
  float sibling_step = 0.00001f;  // depth tie-break per child index
  bool wafer_proxy = true;
  // The sky images mipmapped for the backdrop copies (each stage its own).
  std::vector<std::string> skies;

  static PresentationLook of_stage(int stage);
};

}  // namespace noralune
