/*
 * Paints the platform's terrain at its current rectangle, reading both through a reference, so the
 * platform must outlive this node and ask for a redraw whenever it moves.
 */
#include "src/forest/sour_silhouette.hpp"

#include "engine/core/scene_tree.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/sour_platform.hpp"

namespace noralune {

SourSilhouette::SourSilhouette(const SourPlatform& platform) : eng::Node2D("SourSilhouette"), platform_(platform) {
  modulate = eng::Color(1, 1, 1, OPACITY);
  z_index = -1;  // relative: under the window drawing
}

void SourSilhouette::draw(eng::Canvas& canvas) {
  if (!get_tree()) return;
  get_tree()->service<ForestArt>().terrain(canvas, platform_.rect, platform_.material_name());
}

}  // namespace noralune
