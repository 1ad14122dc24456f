#pragma once
// The view a node is shown in, as ScreenLayout reads it: the nearest off-screen Viewport above
// the node, else the tree's root (the window's view). A node outside any tree is its own view,
// which ScreenLayout treats as a plain 480x270 stage.
namespace eng {
class Node;
}

namespace noralune {

const eng::Node& view_of(const eng::Node& node);

}  // namespace noralune
