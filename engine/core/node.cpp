/*
 * Implements the ownership tree of nodes and their passage into and out of a SceneTree. Attaching
 * under a node inside a tree runs propagate_enter() over the new subtree and then
 * propagate_ready(); detaching runs propagate_exit() while the links still stand. Hooks run by
 * these passes may change the tree, so the loops go by index and check state again. Changes to
 * structure or processing settings mark the tree's order dirty, and deletion and deferred calls
 * are handed to the tree.
 */
#include "engine/core/node.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Normally a node leaves the tree before it is destroyed; the tree's own teardown and owners
  // dropping a detached subtree both land here with tree_ already cleared.
  if (tree_) propagate_exit();
}

void Node::add_child_node(std::unique_ptr<Node> child) {
  if (!child) return;
  if (child->parent_) {
    log_error("add_child: node '" + child->name_ + "' already has a parent");
    return;
  }
  Node* raw = child.get();
  // Parent and child list are linked before the hooks run, so enter_tree() and ready() can already
  // use the parent. The whole subtree enters before any of it becomes ready.
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (tree_) {
    mark_order_dirty();
    raw->propagate_enter(tree_);
    raw->propagate_ready();
  }
  child_added_internal(raw);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Exits while still attached, so the exit hooks can reach the parent and siblings.
  if (tree_) child->propagate_exit();
  // The exit hooks may have moved things around; find the child again.
  it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  mark_order_dirty();
  child_removed_internal(out.get());
  return out;
}

// The index counts positions after the child is taken out: moving a to 2 in [a, b, c] leaves [b,
// c], then gives [b, c, a]. A larger index is clamped to the end.
void Node::move_child(Node* child, size_t index) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(owned));
  mark_order_dirty();
}

void Node::reparent(Node* new_parent) {
  // Refusing this node and its own descendants as the new parent keeps the tree free of ownership
  // cycles.
  if (!parent_ || !new_parent || new_parent == parent_ || is_ancestor_of(new_parent) || new_parent == this) return;
  // Moving within one tree keeps the node inside it: no exit or enter hooks run.
  if (tree_ && new_parent->tree_ == tree_) {
    auto it = std::find_if(parent_->children_.begin(), parent_->children_.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> owned = std::move(*it);
    parent_->children_.erase(it);
    Node* old_parent = parent_;
    parent_ = new_parent;
    new_parent->children_.push_back(std::move(owned));
    mark_order_dirty();
    old_parent->child_removed_internal(this);
    new_parent->child_added_internal(this);
    parent_changed_internal();
    return;
  }
  // The trees differ, or at least one side is outside a tree, so the node goes through a normal
  // detach and attach with their hooks.
  std::unique_ptr<Node> owned = parent_->remove_child(this);
  if (owned) new_parent->add_child_node(std::move(owned));
}

// 0 is also the answer for a node without a parent.
size_t Node::get_index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

// Walks one path part at a time from this node. "../A//B" goes to the parent, then its child A,
// then B, as empty parts are skipped. A leading slash is skipped the same way, so it does not
// restart at the root. An empty path gives this node, and ".." above the root gives nullptr.
Node* Node::get_node_or_null(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    const Node* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<Node*>(at);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
  // Direct children are checked before any descent, so a direct child wins over a deeper node of
  // the same name under an earlier sibling.
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  if (recursive) {
    for (const auto& c : children_) {
      if (Node* found = c->find_child(name, true)) return found;
    }
  }
  return nullptr;
}

bool Node::is_ancestor_of(const Node* node) const {
  for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

std::string Node::get_path() const {
  if (!parent_) return "/" + name_;
  return parent_->get_path() + "/" + name_;
}

void Node::set_process_mode(ProcessMode mode) {
  process_mode_ = mode;
  mark_order_dirty();
}

void Node::set_process_priority(int priority) {
  process_priority_ = priority;
  mark_order_dirty();
}

void Node::set_physics_process_priority(int priority) {
  physics_priority_ = priority;
  mark_order_dirty();
}

void Node::set_process(bool enabled) {
  processing_ = enabled;
  mark_order_dirty();
}

void Node::set_physics_process(bool enabled) {
  physics_processing_ = enabled;
  mark_order_dirty();
}

ProcessMode Node::effective_process_mode() const {
  // The nearest setting that is not Inherit wins, starting with this node's own.
  for (const Node* n = this; n; n = n->parent_) {
    if (n->process_mode_ != ProcessMode::Inherit) return n->process_mode_;
  }
  return ProcessMode::Pausable;
}

bool Node::can_process() const {
  if (!tree_) return false;
  switch (effective_process_mode()) {
    case ProcessMode::Pausable: return !tree_->is_paused();
    case ProcessMode::WhenPaused: return tree_->is_paused();
    case ProcessMode::Always: return true;
    default: return false;
  }
}

void Node::add_to_group(std::string_view group) {
  if (is_in_group(group)) return;
  groups_.emplace_back(group);
  if (tree_) tree_->groups_[std::string(group)].push_back(this);
}

void Node::remove_from_group(std::string_view group) {
  auto it = std::find(groups_.begin(), groups_.end(), group);
  if (it == groups_.end()) return;
  // The tree's group list holds raw pointers to its members, so this node is taken out there too.
  // The name is erased last because the lookup still reads it through the iterator.
  if (tree_) {
    auto found = tree_->groups_.find(*it);
    if (found != tree_->groups_.end()) std::erase(found->second, this);
  }
  groups_.erase(it);
}

bool Node::is_in_group(std::string_view group) const {
  return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::set_meta(std::string_view name, Variant value) {
  for (auto& [key, v] : meta_) {
    if (key == name) {
      v = std::move(value);
      return;
    }
  }
  meta_.emplace_back(std::string(name), std::move(value));
}

Variant Node::get_meta(std::string_view name, const Variant& fallback) const {
  for (const auto& [key, v] : meta_) {
    if (key == name) return v;
  }
  return fallback;
}

bool Node::has_meta(std::string_view name) const {
  return std::any_of(meta_.begin(), meta_.end(), [name](const auto& m) { return m.first == name; });
}

void Node::remove_meta(std::string_view name) {
  std::erase_if(meta_, [name](const auto& m) { return m.first == name; });
}

void Node::queue_free() {
  // The flag keeps a node from being queued twice.
  if (queued_for_deletion_) return;
  queued_for_deletion_ = true;
  if (tree_) tree_->queue_delete(this);
}

void Node::call_deferred(std::function<void()> call) {
  // Outside a tree there is no queue to wait in, so the call runs before this method returns.
  if (!tree_) {
    call();
    return;
  }
  // The weak handle lets the queued call be dropped if the node is destroyed first.
  Weak<Node> self(this);
  tree_->call_deferred([self, call = std::move(call)] {
    if (self.valid()) call();
  });
}

std::shared_ptr<Tween> Node::create_tween() {
  if (!tree_) {
    log_error("create_tween: node '" + name_ + "' is not inside a tree");
    // Callers get a killed tween instead of nullptr, so they can use the result without a check.
    auto orphan = std::make_shared<Tween>();
    orphan->kill();
    return orphan;
  }
  auto tween = tree_->create_tween();
  tween->bind_node(this);
  return tween;
}

void Node::propagate_enter(SceneTree* tree) {
  // tree_ is set before the hooks, so a child added inside enter_tree() enters at once through
  // add_child_node(). The loop below then skips it, as its tree_ already matches.
  tree_ = tree;
  tree->node_entered(this);
  enter_tree_internal();
  enter_tree();
  tree_entered.emit();
  tree->node_added.emit(this);
  // Index loop: an enter hook may add children.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->tree_ != tree) children_[i]->propagate_enter(tree);
  }
}

void Node::propagate_ready() {
  for (size_t i = 0; i < children_.size(); ++i) {
    // A child's ready() may take this node out of the tree, so tree_ is checked before each step.
    if (tree_) children_[i]->propagate_ready();
  }
  if (!ready_done_ && tree_) {
    // Set before the hook so that a nested pass cannot run ready() again. It is not reset on exit,
    // so entering a tree a second time does not repeat ready().
    ready_done_ = true;
    ready();
  }
}

void Node::propagate_exit() {
  // Goes from last child to first and checks the index again, because an exit hook may have
  // removed siblings.
  for (size_t i = children_.size(); i-- > 0;) {
    if (i < children_.size() && children_[i]->tree_) children_[i]->propagate_exit();
  }
  SceneTree* tree = tree_;
  tree_exiting.emit();
  tree->node_removed.emit(this);
  exit_tree();
  exit_tree_internal();
  tree->node_exiting(this);
  // Cleared only after the exit hooks, which can still use get_tree(). Listeners of tree_exited
  // already see the node outside the tree.
  tree_ = nullptr;
  tree_exited.emit();
}

// Only sets a flag, so many changes in a row cost little. Outside a tree it does nothing.
void Node::mark_order_dirty() const {
  if (tree_) tree_->order_dirty_ = true;
}

namespace detail {

void defer_to_listener(ObjectId listener, std::function<void()> call) {
  // The cast gives nullptr when the id yields no object or the object is not a Node. Such a
  // listener, like a node outside a tree, gets the call at once instead of deferred.
  auto* node = dynamic_cast<Node*>(Object::from_id(listener));
  if (node && node->get_tree()) {
    node->call_deferred(std::move(call));
  } else {
    call();
  }
}

}  // namespace detail

}  // namespace eng
