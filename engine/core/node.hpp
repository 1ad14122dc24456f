#pragma once
// The scene tree's building block. A node owns its children, belongs to groups, carries
// metadata, and receives the tree's hooks. Override the hooks to give a node behaviour:
//
//   enter_tree()        the node has joined a tree; parents enter before their children.
//   ready()             once, the first time the node enters a tree, after all its children
//                       are ready (children first).
//   exit_tree()         the node is leaving the tree; children leave before their parent.
//   physics_process(dt) every fixed physics step (dt = 1/60 s by default), ordered by
//                       physics_process_priority, then tree order (parents before children).
//   process(dt)         once per frame after the physics steps, ordered by process_priority,
//                       then tree order.
//   input(ev)           each input event, in reverse tree order, before the GUI sees it; set
//                       ev.handled to stop it.
//   unhandled_input(ev) events that neither an `input` hook nor the GUI handled.
//
// Hooks run only while the node can process (see ProcessMode). The defaults do nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/variant.hpp"

namespace eng {

class SceneTree;
class Tween;
struct InputEvent;

enum class ProcessMode : uint8_t {
  Inherit,     // as the parent (the root counts as Pausable)
  Pausable,    // runs while the tree is not paused
  WhenPaused,  // runs only while the tree is paused
  Always,      // runs whether paused or not
  Disabled,    // never runs
};

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // --- Children ---------------------------------------------------------------------------
  // Takes ownership; returns the child typed as given. Entering the tree (and ready) happens at
  // once when this node is inside a tree.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    add_child_node(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... Args>
  T* create_child(Args&&... args) {
    return add_child(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Detaches the child (it leaves the tree) and hands ownership back; nullptr if not a child.
  std::unique_ptr<Node> remove_child(Node* child);
  void move_child(Node* child, size_t index);
  // Moves this node under new_parent, keeping its local transform.
  void reparent(Node* new_parent);

  Node* get_parent() const { return parent_; }
  size_t get_child_count() const { return children_.size(); }
  Node* get_child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t get_index() const;
  // "Child/Grandchild", ".." for the parent; nullptr when not found.
  Node* get_node_or_null(std::string_view path) const;
  // The first descendant (depth first) with this name.
  Node* find_child(std::string_view name, bool recursive = true) const;
  bool is_ancestor_of(const Node* node) const;
  // Slash-separated names from the root.
  std::string get_path() const;

  // --- Tree -------------------------------------------------------------------------------
  SceneTree* get_tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }
  bool is_node_ready() const { return ready_done_; }

  // --- Processing -------------------------------------------------------------------------
  ProcessMode process_mode() const { return process_mode_; }
  void set_process_mode(ProcessMode mode);
  int process_priority() const { return process_priority_; }
  void set_process_priority(int priority);
  int physics_process_priority() const { return physics_priority_; }
  void set_physics_process_priority(int priority);
  // Switch the per-frame and physics hooks on or off (both on by default).
  void set_process(bool enabled);
  void set_physics_process(bool enabled);
  bool is_processing() const { return processing_; }
  bool is_physics_processing() const { return physics_processing_; }
  // The process mode after resolving Inherit up the parents.
  ProcessMode effective_process_mode() const;
  // Whether the hooks run now, given the tree's pause state.
  bool can_process() const;

  // --- Groups and metadata ----------------------------------------------------------------
  void add_to_group(std::string_view group);
  void remove_from_group(std::string_view group);
  bool is_in_group(std::string_view group) const;
  const std::vector<std::string>& groups() const { return groups_; }

  void set_meta(std::string_view name, Variant value);
  Variant get_meta(std::string_view name, const Variant& fallback = Variant()) const;
  bool has_meta(std::string_view name) const;
  void remove_meta(std::string_view name);

  // --- Lifetime ---------------------------------------------------------------------------
  // Frees the node (and its children) at the end of the frame; until then it stays valid and
  // in the tree. A node without a parent is its owner's to destroy and is only marked.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_for_deletion_; }
  // Runs at the end of the frame, if this node still lives.
  void call_deferred(std::function<void()> call);
  // A tween bound to this node: it pauses with it and dies with it.
  std::shared_ptr<Tween> create_tween();

  // Emitted after enter_tree, before exit_tree and after leaving the tree.
  Signal<> tree_entered;
  Signal<> tree_exiting;
  Signal<> tree_exited;

 protected:
  virtual void enter_tree() {}
  virtual void ready() {}
  virtual void exit_tree() {}
  virtual void process(double /*dt*/) {}
  virtual void physics_process(double /*dt*/) {}
  virtual void input(InputEvent& /*ev*/) {}
  virtual void unhandled_input(InputEvent& /*ev*/) {}

  // For engine classes (canvas items, controls, bodies) that must register with tree services
  // around the game's own hooks: internal enter runs before enter_tree, internal exit after
  // exit_tree. Game code overrides the plain hooks.
  virtual void enter_tree_internal() {}
  virtual void exit_tree_internal() {}
  // Called when the parent changes while staying inside the tree (reparent keeps local state).
  virtual void parent_changed_internal() {}
  // After a child was added to this node, and after one was detached from it.
  virtual void child_added_internal(Node* /*child*/) {}
  virtual void child_removed_internal(Node* /*child*/) {}

 private:
  friend class SceneTree;

  void add_child_node(std::unique_ptr<Node> child);
  void propagate_enter(SceneTree* tree);
  void propagate_ready();
  void propagate_exit();
  void mark_order_dirty() const;

  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::string> groups_;
  std::vector<std::pair<std::string, Variant>> meta_;

  ProcessMode process_mode_ = ProcessMode::Inherit;
  ProcessMode effective_mode_ = ProcessMode::Pausable;  // cached by the tree's order pass
  int process_priority_ = 0;
  int physics_priority_ = 0;
  bool processing_ = true;
  bool physics_processing_ = true;
  bool ready_done_ = false;
  bool queued_for_deletion_ = false;

  // Positions in the tree's ordered lists, so a node leaving mid-pass is skipped cheaply.
  static constexpr size_t NO_SLOT = static_cast<size_t>(-1);
  size_t order_slot_ = NO_SLOT;
  size_t process_slot_ = NO_SLOT;
  size_t physics_slot_ = NO_SLOT;
};

}  // namespace eng
