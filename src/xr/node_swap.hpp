#pragma once
// Putting a variant of a node in the node's place: the new node goes under the same parent at the
// same index (so drawing and processing order stay as they were) and the old node leaves the tree
// and is destroyed. The caller carries the old node's state over first, and re-points whatever
// held the old node.
#include <memory>

#include "engine/core/node.hpp"

namespace noralune {

class NodeSwap {
 public:
  NodeSwap() = delete;

  // The new node, now in the old one's place; nullptr (and nothing changed) when the old node has
  // no parent.
  template <class T>
  static T* replace(eng::Node& old, std::unique_ptr<T> made) {
    eng::Node* parent = old.get_parent();
    if (!parent) return nullptr;
    const size_t index = old.get_index();
    T* placed = parent->add_child(std::move(made));
    parent->move_child(placed, index);
    parent->remove_child(&old);  // destroyed here
    return placed;
  }
};

}  // namespace noralune
