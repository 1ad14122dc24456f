/*
 * Finds a node's view by walking up from its parent, so a Viewport passed in is never its own view
 * while it is in a tree.
 */
#include "src/app/view_of.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"

namespace noralune {

const eng::Node& view_of(const eng::Node& node) {
  for (const eng::Node* n = node.get_parent(); n; n = n->get_parent()) {
    if (dynamic_cast<const eng::Viewport*>(n)) return *n;
  }
  const eng::SceneTree* tree = node.get_tree();
  return tree ? *tree->root() : node;
}

}  // namespace noralune
