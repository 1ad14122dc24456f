#pragma once
// The window set-up every review scene makes when it starts: the desktop display stops
// re-applying its whole-factor scale on resizes, and the 480x270 design stage is magnified by
// the fractional factor that fits, the view growing along the longer way ("expand").
namespace eng {
class SceneTree;
}

namespace noralune {

void adopt_review_window(eng::SceneTree& tree);

}  // namespace noralune
