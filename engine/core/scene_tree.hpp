#pragma once
// The scene tree owns the root node and runs one frame as:
//   1. service frame_begin hooks, then queued input events: each to the nodes' `input` hooks in
//      reverse tree order, then the GUI services, then `unhandled_input` in reverse tree order,
//      stopping where an event is marked handled;
//   2. fixed physics steps (60 per second by default, at most max_physics_steps per frame): each
//      node's physics_process ordered by priority, then tree order, parents before children;
//      then physics-mode tweens and timers; then the physics world (service physics_step);
//   3. process(dt) in the same ordering by process priority; then tweens and timers;
//   4. the end-of-frame queue: deferred calls in order, then the queued frees;
//   5. drawing (service draw_frame).
// Pausing stops pausable nodes; nodes set to Always or WhenPaused keep running.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/core/node.hpp"
#include "engine/core/result.hpp"
#include "engine/core/scene_tree_timer.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/core/weak.hpp"

namespace eng {

class Os;
class SceneRegistry;
class Tween;

class SceneTree {
 public:
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node* root() const { return root_.get(); }

  // --- The frame ----------------------------------------------------------------------------
  // One whole frame of frame_dt seconds of wall time.
  void iterate(double frame_dt);
  // Pieces of a frame, for tests that drive the tree by hand.
  void step_physics();
  void step_process(double dt);
  void flush_end_of_frame();
  // A frame of exactly one physics step.
  void step_frame() { iterate(physics_step_seconds()); }

  // Queues an event for the next frame; dispatch_input delivers it at once.
  void push_input(const InputEvent& ev) { input_queue_.push_back(ev); }
  void dispatch_input(InputEvent& ev);

  // --- Timing -------------------------------------------------------------------------------
  int physics_ticks_per_second() const { return physics_tps_; }
  void set_physics_ticks_per_second(int tps) { physics_tps_ = tps > 0 ? tps : 60; }
  double physics_step_seconds() const { return 1.0 / physics_tps_; }
  int max_physics_steps_per_frame() const { return max_physics_steps_; }
  void set_max_physics_steps_per_frame(int steps) { max_physics_steps_ = steps > 0 ? steps : 1; }
  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = scale >= 0.0 ? scale : 0.0; }
  uint64_t frame_count() const { return frames_; }
  uint64_t physics_frame_count() const { return physics_frames_; }
  bool is_in_physics_frame() const { return in_physics_; }

  // --- Pause --------------------------------------------------------------------------------
  bool is_paused() const { return paused_; }
  void set_pause(bool paused) { paused_ = paused; }

  // --- Scenes -------------------------------------------------------------------------------
  SceneRegistry& scenes();
  Node* current_scene() const { return current_scene_.get(); }
  // Replaces the current scene (a child of the root) at the end of the frame.
  Status change_scene(std::string_view path);
  Status reload_current_scene();
  // Sets a scene built by hand as the current one, at once.
  Node* set_current_scene(std::unique_ptr<Node> scene, std::string path = {});
  const std::string& current_scene_path() const { return current_path_; }

  // --- End of frame -------------------------------------------------------------------------
  void call_deferred(std::function<void()> call) { deferred_.push_back(std::move(call)); }
  void quit(int exit_code = 0);
  bool quit_requested() const { return quit_requested_; }
  int exit_code() const { return exit_code_; }

  // --- Groups, tweens, timers --------------------------------------------------------------
  // Members inside the tree, in tree order.
  std::vector<Node*> get_nodes_in_group(std::string_view group);
  Node* get_first_node_in_group(std::string_view group);
  std::shared_ptr<Tween> create_tween();
  std::shared_ptr<SceneTreeTimer> create_timer(double seconds, TimerOptions options = {});

  // Every node entering or leaving the tree, after enter_tree / before exit_tree.
  Signal<Node*> node_added;
  Signal<Node*> node_removed;

  // --- Services -----------------------------------------------------------------------------
  // The tree's one instance of T, made on first use (with T(SceneTree&) when it has such a
  // constructor). Services derived from TreeService take part in the frame.
  template <class T>
  T& service() {
    if (T* found = find_service<T>()) return *found;
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, SceneTree&>) {
      made = std::make_shared<T>(*this);
    } else {
      made = std::make_shared<T>();
    }
    T& ref = *made;
    set_service<T>(std::move(made));
    return ref;
  }
  template <class T>
  T* find_service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void set_service(std::shared_ptr<T> instance) {
    TreeService* hooks = nullptr;
    if constexpr (std::is_base_of_v<TreeService, T>) hooks = instance.get();
    install_service(std::type_index(typeid(T)), std::shared_ptr<void>(instance, instance.get()), hooks);
  }
  // The tree's Os service, service<Os>(). Defined in engine/os/os.cpp: the tree only names Os,
  // so core/ does not depend on os/ (which stands on core/ and io/).
  Os& os();

  // The order pass: refreshed before each pass when the tree changed.
  const std::vector<Node*>& nodes_in_tree_order();

 private:
  friend class Node;

  struct Pass {
    Node* node;
    ProcessMode mode;
  };

  void install_service(std::type_index type, std::shared_ptr<void> instance, TreeService* hooks);
  void refresh_order();
  void collect(Node* node, ProcessMode inherited);
  bool mode_runs(ProcessMode mode) const;
  void run_timers(double dt, double unscaled_dt, bool physics);
  void run_tweens(double dt, double unscaled_dt, bool physics);
  void queue_delete(Node* node);
  void node_entered(Node* node);
  void node_exiting(Node* node);
  void apply_scene_change();

  std::unique_ptr<Node> root_;
  Weak<Node> current_scene_;
  std::string current_path_;
  std::string pending_scene_;
  bool scene_change_pending_ = false;

  std::vector<Node*> order_;
  std::vector<Pass> physics_list_;
  std::vector<Pass> process_list_;
  bool order_dirty_ = true;
  int passes_running_ = 0;

  std::vector<InputEvent> input_queue_;
  std::vector<std::function<void()>> deferred_;
  std::vector<ObjectId> delete_queue_;
  std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::unordered_map<std::string, std::vector<Node*>> groups_;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<TreeService*> hooks_;

  int physics_tps_ = 60;
  int max_physics_steps_ = 8;
  double time_scale_ = 1.0;
  double physics_accumulator_ = 0.0;
  uint64_t frames_ = 0;
  uint64_t physics_frames_ = 0;
  bool in_physics_ = false;
  bool paused_ = false;
  bool quit_requested_ = false;
  int exit_code_ = 0;
};

}  // namespace eng
