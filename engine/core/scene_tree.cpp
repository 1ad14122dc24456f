/*
 * Runs the frame passes over flat lists built from the node tree. Adding or removing nodes marks
 * the order dirty, and refresh_order rebuilds the lists before the next pass, but not while
 * passes_running_ is above zero, so the loops can index them while hooks change the tree. Nodes
 * that leave blank their own entries instead. Scene changes by path, deferred calls and queued
 * frees wait in members until flush_end_of_frame applies them in a fixed order: calls, then the
 * scene, then frees.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/tween.hpp"

namespace eng {

namespace {
// Deferred calls may queue more deferred calls; the flush repeats until the queue is empty, but a
// call that keeps queuing itself must not hang the frame.
constexpr int MAX_DEFERRED_ROUNDS = 1000;
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
  root_->set_process_mode(ProcessMode::Pausable);
  root_->propagate_enter(this);
  root_->propagate_ready();
}

SceneTree::~SceneTree() {
  // Hooks of leaving nodes may still use services; those go after the nodes.
  if (root_ && root_->tree_) root_->propagate_exit();
  root_.reset();
  tweens_.clear();
  timers_.clear();
  hooks_.clear();
  services_.clear();
}

SceneRegistry& SceneTree::scenes() { return service<SceneRegistry>(); }

void SceneTree::install_service(std::type_index type, std::shared_ptr<void> instance, TreeService* hooks) {
  auto old = services_.find(type);
  if (old != services_.end()) {
    std::erase_if(hooks_, [&](TreeService* h) { return static_cast<void*>(h) == old->second.get(); });
  }
  services_[type] = std::move(instance);
  if (hooks) {
    hooks_.push_back(hooks);
    // The sort is stable, so services with equal hook_order run in the order they were installed.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](TreeService* a, TreeService* b) { return a->hook_order() < b->hook_order(); });
  }
}

// --- Order ------------------------------------------------------------------------------------

void SceneTree::collect(Node* node, ProcessMode inherited) {
  // An Inherit node takes its parent's resolved mode. A Pausable child under a Disabled parent
  // therefore still runs, while an Inherit child there is Disabled too.
  ProcessMode mode = node->process_mode_ == ProcessMode::Inherit ? inherited : node->process_mode_;
  node->effective_mode_ = mode;
  node->order_slot_ = order_.size();
  order_.push_back(node);
  for (const auto& child : node->children_) collect(child.get(), mode);
}

void SceneTree::refresh_order() {
  // The dirty flag stays set when a running pass blocks the rebuild, so nodes added in that pass
  // first run in a later one.
  if (!order_dirty_ || passes_running_ > 0) return;
  order_dirty_ = false;
  order_.clear();
  collect(root_.get(), ProcessMode::Pausable);

  auto build = [this](std::vector<Pass>& list, bool Node::*enabled, int Node::*priority, size_t Node::*slot) {
    list.clear();
    for (Node* n : order_) {
      n->*slot = Node::NO_SLOT;
      // Only Disabled is filtered here; pause is tested at call time, so set_pause needs no
      // rebuild.
      if (n->*enabled && n->effective_mode_ != ProcessMode::Disabled) list.push_back({n, n->effective_mode_});
    }
    // Lower priorities run first and ties keep tree order: A, B, C with priorities 0, -1, 0 run as
    // B, A, C.
    std::stable_sort(list.begin(), list.end(), [priority](const Pass& a, const Pass& b) { return a.node->*priority < b.node->*priority; });
    for (size_t i = 0; i < list.size(); ++i) list[i].node->*slot = i;
  };
  build(physics_list_, &Node::physics_processing_, &Node::physics_priority_, &Node::physics_slot_);
  build(process_list_, &Node::processing_, &Node::process_priority_, &Node::process_slot_);
}

const std::vector<Node*>& SceneTree::nodes_in_tree_order() {
  refresh_order();
  // During a pass this list can be out of date and hold nullptr for nodes that left.
  return order_;
}

bool SceneTree::mode_runs(ProcessMode mode) const {
  switch (mode) {
    case ProcessMode::Pausable: return !paused_;
    case ProcessMode::WhenPaused: return paused_;
    case ProcessMode::Always: return true;
    default: return false;
  }
}

void SceneTree::node_entered(Node* node) {
  order_dirty_ = true;
  for (const std::string& g : node->groups_) groups_[g].push_back(node);
}

void SceneTree::node_exiting(Node* node) {
  order_dirty_ = true;
  // Blank the node's entries so a pass in progress skips it.
  if (node->order_slot_ < order_.size() && order_[node->order_slot_] == node) order_[node->order_slot_] = nullptr;
  if (node->physics_slot_ < physics_list_.size() && physics_list_[node->physics_slot_].node == node) {
    physics_list_[node->physics_slot_].node = nullptr;
  }
  if (node->process_slot_ < process_list_.size() && process_list_[node->process_slot_].node == node) {
    process_list_[node->process_slot_].node = nullptr;
  }
  node->order_slot_ = node->physics_slot_ = node->process_slot_ = Node::NO_SLOT;
  for (const std::string& g : node->groups_) {
    auto it = groups_.find(g);
    if (it != groups_.end()) std::erase(it->second, node);
  }
}

// --- The frame ----------------------------------------------------------------------------------

void SceneTree::iterate(double frame_dt) {
  for (TreeService* h : hooks_) h->frame_begin();

  std::vector<InputEvent> events;
  events.swap(input_queue_);
  for (InputEvent& ev : events) dispatch_input(ev);

  double step = physics_step_seconds();
  // Starting from zero at 60 steps per second, a 0.04 s frame runs 2 steps and keeps about 0.0067
  // s; a 0.5 s frame stops at the default 8 steps and drops the remaining 0.367 s.
  physics_accumulator_ += frame_dt * time_scale_;
  int steps = 0;
  // The tolerance lets a frame of exactly one step count despite rounding; it can leave a tiny
  // negative rest, which is cleared below.
  while (physics_accumulator_ + 1e-9 >= step && steps < max_physics_steps_) {
    physics_accumulator_ -= step;
    step_physics();
    ++steps;
  }
  // Time the step limit could not catch up on is dropped rather than carried into a spiral.
  if (physics_accumulator_ >= step) physics_accumulator_ = 0.0;
  if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;

  // time_scale_ is read again, so a change made by input or physics already counts in this frame.
  double scaled = frame_dt * time_scale_;
  step_process(scaled);
  run_timers(scaled, frame_dt, false);
  run_tweens(scaled, frame_dt, false);
  flush_end_of_frame();

  for (TreeService* h : hooks_) h->draw_frame();
  ++frames_;
}

void SceneTree::dispatch_input(InputEvent& ev) {
  refresh_order();
  // A counter rather than a flag, because a hook may start another pass; the lists may be rebuilt
  // only after the outermost one ends.
  ++passes_running_;
  for (size_t i = order_.size(); i-- > 0 && !ev.handled;) {
    Node* n = order_[i];
    if (n && mode_runs(n->effective_mode_)) n->input(ev);
  }
  for (size_t h = 0; h < hooks_.size() && !ev.handled; ++h) hooks_[h]->gui_input(ev);
  for (size_t i = order_.size(); i-- > 0 && !ev.handled;) {
    Node* n = order_[i];
    if (n && mode_runs(n->effective_mode_)) n->unhandled_input(ev);
  }
  --passes_running_;
}

void SceneTree::step_physics() {
  double step = physics_step_seconds();
  in_physics_ = true;
  ++physics_frames_;
  for (TreeService* h : hooks_) h->physics_step_begin(step);
  // Refreshed after the begin hooks, so nodes they add can take part in this step.
  refresh_order();
  ++passes_running_;
  for (size_t i = 0; i < physics_list_.size(); ++i) {
    const Pass& p = physics_list_[i];
    // The node is null if it left during this pass. Pause is tested for each node, so set_pause
    // called by one node affects those after it.
    if (p.node && mode_runs(p.mode)) p.node->physics_process(step);
  }
  --passes_running_;
  run_timers(step, step, true);
  run_tweens(step, step, true);
  for (TreeService* h : hooks_) h->physics_step(step);
  in_physics_ = false;
}

void SceneTree::step_process(double dt) {
  refresh_order();
  ++passes_running_;
  for (size_t i = 0; i < process_list_.size(); ++i) {
    const Pass& p = process_list_[i];
    if (p.node && mode_runs(p.mode)) p.node->process(dt);
  }
  --passes_running_;
}

void SceneTree::run_timers(double dt, double unscaled_dt, bool physics) {
  if (timers_.empty()) return;
  // Timers made by a timeout listener join the list and start counting next frame.
  size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the timer alive and reachable even if a listener creates timers and
    // the vector reallocates.
    std::shared_ptr<SceneTreeTimer> t = timers_[i];
    if (t->done_ || t->options_.process_in_physics != physics) continue;
    if (paused_ && !t->options_.process_always) continue;
    t->time_left_ -= t->options_.ignore_time_scale ? unscaled_dt : dt;
    if (t->time_left_ <= 0.0) {
      // State is settled before the emit, so a listener reads done() as true and time_left() as 0.
      t->time_left_ = 0.0;
      t->done_ = true;
      t->timeout.emit();
    }
  }
  std::erase_if(timers_, [](const auto& t) { return t->done_; });
}

void SceneTree::run_tweens(double dt, double unscaled_dt, bool physics) {
  if (tweens_.empty()) return;
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> tw = tweens_[i];
    if (!tw->is_valid() || (tw->process_mode() == TweenProcessMode::Physics) != physics) continue;
    bool runs = true;
    switch (tw->pause_mode()) {
      // A tween with no bound node follows the tree's pause here, just as in Stop mode.
      case TweenPauseMode::Bound:
        if (tw->is_bound()) {
          Node* n = tw->bound_node();
          runs = n == nullptr || n->can_process();  // a dead node makes custom_step kill it
        } else {
          runs = !paused_;
        }
        break;
      case TweenPauseMode::Stop: runs = !paused_; break;
      case TweenPauseMode::Process: runs = true; break;
    }
    if (runs) tw->custom_step(tw->ignores_time_scale() ? unscaled_dt : dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->is_valid(); });
}

void SceneTree::flush_end_of_frame() {
  for (int round = 0; round < MAX_DEFERRED_ROUNDS && !deferred_.empty(); ++round) {
    std::vector<std::function<void()>> calls;
    // Calls queued while a batch runs form the next round; one that requeues itself once per round
    // runs 1000 times here and then stays queued.
    calls.swap(deferred_);
    for (auto& call : calls) call();
  }
  if (!deferred_.empty()) {
    log_warning("deferred calls keep queuing themselves; the rest waits for the next frame");
  }
  // Comes after the deferred calls, so a change_scene made by one of them still applies in this
  // flush, and before the frees, so nodes the new scene queues for deletion go now.
  if (scene_change_pending_) apply_scene_change();
  // Frees may queue further frees (exit hooks); those go in the same flush.
  while (!delete_queue_.empty()) {
    std::vector<ObjectId> ids;
    ids.swap(delete_queue_);
    for (ObjectId id : ids) {
      // Ids are queued instead of pointers because a node may die before its turn: if a parent and
      // then its child are queued, freeing the parent destroys the child, whose id then gives
      // nullptr. A node without a parent is skipped, since no parent holds it.
      auto* node = static_cast<Node*>(Object::from_id(id));
      if (!node || !node->parent_) continue;
      std::unique_ptr<Node> owned = node->parent_->remove_child(node);
    }
  }
}

void SceneTree::queue_delete(Node* node) {
  if (node == root_.get()) {
    log_error("queue_free: the root node cannot be freed");
    return;
  }
  delete_queue_.push_back(node->object_id());
}

void SceneTree::quit(int exit_code) {
  quit_requested_ = true;
  exit_code_ = exit_code;
}

// --- Scenes --------------------------------------------------------------------------------------

Status SceneTree::change_scene(std::string_view path) {
  if (!scenes().has(path)) return make_error("no scene is registered as '" + std::string(path) + "'");
  pending_scene_ = std::string(path);
  scene_change_pending_ = true;
  return {};
}

Status SceneTree::reload_current_scene() {
  if (current_path_.empty()) return make_error("the current scene was not opened by path");
  return change_scene(current_path_);
}

Node* SceneTree::set_current_scene(std::unique_ptr<Node> scene, std::string path) {
  if (Node* old = current_scene_.get()) {
    // The returned owner is discarded, so the old scene is destroyed here, before the new one
    // enters the tree.
    if (old->parent_) old->parent_->remove_child(old);
  }
  current_path_ = std::move(path);
  Node* raw = scene.get();
  // Set before add_child, so hooks that run as the scene enters already find it through
  // current_scene().
  current_scene_ = raw;
  if (raw) root_->add_child(std::move(scene));
  return raw;
}

void SceneTree::apply_scene_change() {
  // Cleared first, so a change_scene call from the new scene's hooks is kept for the next flush.
  scene_change_pending_ = false;
  std::unique_ptr<Node> scene = scenes().instantiate(pending_scene_);
  if (!scene) {
    log_error("change_scene: '" + pending_scene_ + "' could not be made");
    return;
  }
  set_current_scene(std::move(scene), pending_scene_);
}

// --- Groups, tweens, timers --------------------------------------------------------------------

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) {
  auto it = groups_.find(std::string(group));
  if (it == groups_.end()) return {};
  std::vector<Node*> out = it->second;
  // Inside a pass the order cannot be refreshed; nodes added since the last refresh have no slot
  // yet and sort last, which is where a new node usually stands.
  refresh_order();
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->order_slot_ < b->order_slot_; });
  return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) {
  auto nodes = get_nodes_in_group(group);
  return nodes.empty() ? nullptr : nodes.front();
}

std::shared_ptr<Tween> SceneTree::create_tween() {
  auto tween = std::make_shared<Tween>();
  tweens_.push_back(tween);
  return tween;
}

// The countdown starts with the next matching run_timers: a frame timer made in a node's process
// already loses that frame's time.
std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, TimerOptions options) {
  auto timer = std::make_shared<SceneTreeTimer>(seconds, options);
  timers_.push_back(timer);
  return timer;
}

}  // namespace eng
