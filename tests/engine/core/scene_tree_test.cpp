/*
 * Small trees of logging nodes are stepped by hand, and the order of the log entries shows how the
 * tree runs them. The tests cover entering and leaving, physics and process passes, pausing,
 * input, deferred calls and frees, groups, scene changes and lookups by path. Frees and scene
 * changes take effect only at the end of a frame, so many tests look at the state once before and
 * once after that point.
 */
#include "engine/core/scene_tree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_registry.hpp"

namespace eng {
namespace {

// A node that writes what happens to it into a shared log.
class Probe : public Node {
 public:
  // The log is only borrowed. Each test declares it before the tree, so it is destroyed after the
  // tree and nodes torn down with the tree still have a log to write to.
  Probe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
  bool handle_input = false;

 protected:
  void enter_tree() override { note("enter"); }
  void ready() override { note("ready"); }
  void exit_tree() override { note("exit"); }
  void physics_process(double) override { note("physics"); }
  void process(double) override { note("process"); }
  void input(InputEvent& ev) override {
    note("input");
    if (handle_input) ev.handled = true;
  }
  void unhandled_input(InputEvent&) override { note("unhandled"); }

 private:
  void note(const std::string& what) { log_->push_back(name() + ":" + what); }
  std::vector<std::string>* log_;
};

// Picks the entries for one hook and returns just the node names, in log order: "a1:physics" with
// "physics" gives "a1".
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& what) {
  std::vector<std::string> out;
  for (const auto& line : log) {
    // The entry must be longer than the hook's name, or the lengths subtracted here and below
    // would wrap around.
    if (line.size() > what.size() && line.substr(line.size() - what.size()) == what) {
      out.push_back(line.substr(0, line.size() - what.size() - 1));
    }
  }
  return out;
}

TEST(SceneTree, LifecycleHooksRunParentsFirstOnEnterAndChildrenFirstOnReadyAndExit) {
  std::vector<std::string> log;
  SceneTree tree;
  auto a = std::make_unique<Probe>("a", &log);
  // The subtree is built while still outside the tree. The log checked below starts with a:enter,
  // so none of its hooks run before add_child puts it in.
  a->create_child<Probe>("b", &log)->create_child<Probe>("c", &log);
  Node* raw = tree.root()->add_child(std::move(a));
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "c:enter", "c:ready", "b:ready", "a:ready"}));
  log.clear();
  // remove_child hands back ownership; keeping the result is what lets the same nodes enter once
  // more.
  auto removed = tree.root()->remove_child(raw);
  EXPECT_EQ(log, (std::vector<std::string>{"c:exit", "b:exit", "a:exit"}));
  // Entering again runs enter but not ready a second time.
  log.clear();
  tree.root()->add_child(std::move(removed));
  EXPECT_EQ(only(log, "ready"), std::vector<std::string>{});
  EXPECT_EQ(only(log, "enter").size(), 3u);
}

// Priority comes before the tree order: a2 with -5 runs even before its own parent, and only nodes
// of equal priority follow the order of the tree.
TEST(SceneTree, PhysicsRunsByPriorityThenTreeOrderWithParentsBeforeChildren) {
  std::vector<std::string> log;
  SceneTree tree;
  auto* a = tree.root()->create_child<Probe>("a", &log);
  a->create_child<Probe>("a1", &log);
  a->create_child<Probe>("a2", &log)->set_physics_process_priority(-5);
  auto* b = tree.root()->create_child<Probe>("b", &log);
  b->create_child<Probe>("b1", &log);
  tree.root()->create_child<Probe>("late", &log)->set_physics_process_priority(10);
  // Drops the entries from entering the tree, so only the step below is seen.
  log.clear();
  tree.step_physics();
  EXPECT_EQ(only(log, "physics"), (std::vector<std::string>{"a2", "a", "a1", "b", "b1", "late"}));
}

TEST(SceneTree, ProcessModesDecideWhoRunsWhilePaused) {
  struct Case {
    ProcessMode parent;
    ProcessMode child;
    bool runs_unpaused;
    bool runs_paused;
  };
  const Case cases[] = {
      {ProcessMode::Inherit, ProcessMode::Inherit, true, false},
      {ProcessMode::Pausable, ProcessMode::Inherit, true, false},
      {ProcessMode::Always, ProcessMode::Inherit, true, true},
      {ProcessMode::Always, ProcessMode::Pausable, true, false},
      {ProcessMode::WhenPaused, ProcessMode::Inherit, false, true},
      {ProcessMode::Pausable, ProcessMode::Always, true, true},
      {ProcessMode::Disabled, ProcessMode::Inherit, false, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    // A new tree for each row, as the pause set further down would otherwise still be on.
    SceneTree tree;
    auto* parent = tree.root()->create_child<Node>("parent");
    parent->set_process_mode(c.parent);
    // A child's own mode wins over its parent's, and Inherit takes the parent's. When both
    // inherit, the child behaves as if Pausable.
    parent->create_child<Probe>("child", &log)->set_process_mode(c.child);
    log.clear();
    tree.step_frame();
    EXPECT_EQ(!only(log, "physics").empty(), c.runs_unpaused) << static_cast<int>(c.parent) << "/" << static_cast<int>(c.child);
    EXPECT_EQ(!only(log, "process").empty(), c.runs_unpaused);
    log.clear();
    tree.set_pause(true);
    tree.step_frame();
    EXPECT_EQ(!only(log, "physics").empty(), c.runs_paused) << static_cast<int>(c.parent) << "/" << static_cast<int>(c.child);
    EXPECT_EQ(!only(log, "process").empty(), c.runs_paused);
  }
}

TEST(SceneTree, InputGoesInReverseTreeOrderThenGuiThenUnhandledAndStopsWhenHandled) {
  // Stands in for the user interface between the two input passes, so the log shows when its turn
  // comes and what happens if it takes the event.
  struct Gui : TreeService {
    std::vector<std::string>* log;
    bool consume = false;
    void gui_input(InputEvent& ev) override {
      log->push_back("gui");
      ev.handled = consume;
    }
  };
  std::vector<std::string> log;
  SceneTree tree;
  auto gui = std::make_shared<Gui>();
  gui->log = &log;
  tree.set_service(gui);
  auto* a = tree.root()->create_child<Probe>("a", &log);
  a->create_child<Probe>("a1", &log);
  tree.root()->create_child<Probe>("b", &log);
  log.clear();

  InputEvent ev;
  tree.dispatch_input(ev);
  EXPECT_EQ(log, (std::vector<std::string>{"b:input", "a1:input", "a:input", "gui", "b:unhandled", "a1:unhandled", "a:unhandled"}));

  log.clear();
  gui->consume = true;
  InputEvent second;
  tree.dispatch_input(second);
  // With the event taken by the interface, the unhandled pass does not start at all.
  EXPECT_EQ(log.back(), "gui");
  EXPECT_TRUE(second.handled);

  log.clear();
  static_cast<Probe*>(a->get_child(0))->handle_input = true;
  InputEvent third;
  tree.dispatch_input(third);
  // The child takes the event in the first pass, so its parent, the interface and the whole
  // unhandled pass never see it.
  EXPECT_EQ(log, (std::vector<std::string>{"b:input", "a1:input"}));
}

TEST(SceneTree, FrameStepsPhysicsAtFixedRateWithAStepLimit) {
  std::vector<std::string> log;
  SceneTree tree;
  tree.root()->create_child<Probe>("p", &log);
  struct Case {
    double frame;
    int max_steps;
    size_t expected_steps;
  };
  // The rows share one tree and depend on their order, because time left over from one frame
  // counts in the next. Two frames of 1/120 s make one step. Half a second would be 30 steps: 8
  // run, and the single step in the row after it shows that the other 22 were not saved up.
  const Case cases[] = {
      {1.0 / 60.0, 8, 1},
      {1.0 / 120.0, 8, 0},  // half a step: carried to the next frame
      {1.0 / 120.0, 8, 1},
      {0.5, 8, 8},          // capped, the rest dropped
      {1.0 / 60.0, 8, 1},
      {0.1, 2, 2},
  };
  for (const Case& c : cases) {
    log.clear();
    tree.set_max_physics_steps_per_frame(c.max_steps);
    tree.iterate(c.frame);
    EXPECT_EQ(only(log, "physics").size(), c.expected_steps) << c.frame;
    // The process pass runs once per frame, even when no physics step was due.
    EXPECT_EQ(only(log, "process").size(), 1u);
  }
}

TEST(SceneTree, TimeScaleSpeedsUpPhysicsStepsButNotTheirLength) {
  struct Counter : Node {
    double seconds = 0.0;
    void physics_process(double dt) override { seconds += dt; }
  };
  SceneTree tree;
  auto* c = tree.root()->create_child<Counter>();
  tree.set_time_scale(3.0);
  // One real second at triple speed makes 180 steps. Each still gets 1/60 s, so the sum is 3 s;
  // longer steps would give the same sum but a smaller step count.
  for (int i = 0; i < 60; ++i) tree.iterate(1.0 / 60.0);
  EXPECT_NEAR(c->seconds, 3.0, 1e-9);
  EXPECT_EQ(tree.physics_frame_count(), 180u);
}

TEST(SceneTree, NodeFreedByASignalListenerStaysValidUntilTheFrameEnds) {
  SceneTree tree;
  auto* emitter = tree.root()->create_child<Node>("emitter");
  Signal<int> hit;
  hit.connect(emitter, [emitter](int) { emitter->queue_free(); });
  bool seen_after = false;
  // This listener is called after the one that queues the free, within the same emit, and must
  // still find the emitter in the tree.
  hit.connect(tree.root(), [&](int) { seen_after = emitter->is_inside_tree() && emitter->is_queued_for_deletion(); });
  Weak<Node> weak(emitter);

  hit.emit(1);
  EXPECT_TRUE(seen_after);
  EXPECT_TRUE(weak.valid());
  EXPECT_EQ(tree.root()->find_child("emitter"), emitter);
  tree.step_frame();
  EXPECT_FALSE(weak.valid());
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(tree.root()->find_child("emitter"), nullptr);
}

TEST(SceneTree, DeferredCallsRunBeforeFreesAndSkipFreedNodes) {
  std::vector<std::string> order;
  SceneTree tree;
  auto* a = tree.root()->create_child<Node>("a");
  auto* b = tree.root()->create_child<Node>("b");
  a->tree_exiting.connect([&] { order.push_back("a freed"); });
  tree.call_deferred([&] {
    order.push_back("first");
    // Queued while the queue is being run: it goes to the end, behind b's calls, but still runs in
    // the same flush and before the frees.
    tree.call_deferred([&] { order.push_back("queued by first"); });
  });
  a->queue_free();
  b->call_deferred([&] { order.push_back("b call"); });
  b->queue_free();
  // A node waiting to be freed is still alive until the flush, so even a call made after
  // queue_free() runs.
  b->call_deferred([&] { order.push_back("b call after free"); });
  auto* c = tree.root()->create_child<Node>("c");
  c->call_deferred([&] { order.push_back("c call"); });
  // The returned owner is not kept, so c is destroyed here, before the flush.
  tree.root()->remove_child(c);  // destroyed at once: its call is dropped
  tree.flush_end_of_frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "b call", "b call after free", "queued by first", "a freed"}));
}

TEST(SceneTree, NodeRemovedDuringAPassIsSkippedForTheRestOfIt) {
  std::vector<std::string> log;
  SceneTree tree;
  struct Remover : Node {
    Node* victim = nullptr;
    std::unique_ptr<Node> kept;
    void physics_process(double) override {
      // The victim is kept alive on purpose: it is skipped because it left the tree, not because
      // it was destroyed. The remover was added first, so it runs before the victim's turn.
      if (victim) kept = victim->get_parent()->remove_child(victim);
      victim = nullptr;
    }
  };
  auto* remover = tree.root()->create_child<Remover>();
  remover->victim = tree.root()->create_child<Probe>("victim", &log);
  log.clear();
  tree.step_physics();
  EXPECT_TRUE(only(log, "physics").empty());
  EXPECT_EQ(only(log, "exit"), std::vector<std::string>{"victim"});
}

TEST(SceneTree, GroupsListMembersInsideTheTreeInTreeOrder) {
  SceneTree tree;
  auto* second = tree.root()->create_child<Node>("second");
  auto* first_child = second->create_child<Node>("inner");
  auto* outside = std::make_unique<Node>("outside").release();
  std::unique_ptr<Node> outside_owner(outside);
  second->add_to_group("enemies");
  first_child->add_to_group("enemies");
  // Joins the group while outside the tree: it is not listed yet, but counts as soon as it is
  // added below.
  outside->add_to_group("enemies");
  tree.root()->move_child(second, 0);
  auto* zero = tree.root()->create_child<Node>("zero");
  // Now in front of the others although it was created and joined the group last, so the list
  // below can only come from the order in the tree.
  tree.root()->move_child(zero, 0);
  zero->add_to_group("enemies");

  auto members = tree.get_nodes_in_group("enemies");
  EXPECT_EQ(members, (std::vector<Node*>{zero, second, first_child}));
  tree.root()->add_child(std::move(outside_owner));
  EXPECT_EQ(tree.get_nodes_in_group("enemies").size(), 4u);
  zero->remove_from_group("enemies");
  EXPECT_EQ(tree.get_first_node_in_group("enemies"), second);
}

TEST(SceneTree, ReparentKeepsTheNodeAndItsStateWithoutLeavingTheTree) {
  std::vector<std::string> log;
  SceneTree tree;
  auto* from = tree.root()->create_child<Node>("from");
  auto* to = tree.root()->create_child<Node>("to");
  auto* moving = from->create_child<Probe>("moving", &log);
  moving->set_meta("hp", 3);
  log.clear();
  moving->reparent(to);
  EXPECT_EQ(moving->get_parent(), to);
  EXPECT_EQ(from->get_child_count(), 0u);
  EXPECT_EQ(moving->get_meta("hp"), Variant(3));
  // Moving the node as a remove followed by an add would have logged an exit and an enter.
  EXPECT_TRUE(log.empty());
  tree.step_physics();
  EXPECT_EQ(only(log, "physics"), std::vector<std::string>{"moving"});
}

TEST(SceneTree, NodeAddedSignalSeesEveryNodeOfAnAddedSubtree) {
  SceneTree tree;
  std::vector<std::string> added;
  tree.node_added.connect([&](Node* n) { added.push_back(n->name()); });
  auto sub = std::make_unique<Node>("a");
  sub->create_child<Node>("b");
  // Only the top node is added here, yet the signal must fire for its child as well, parent first.
  tree.root()->add_child(std::move(sub));
  EXPECT_EQ(added, (std::vector<std::string>{"a", "b"}));
}

TEST(SceneTree, ChangeSceneReplacesTheCurrentSceneAtTheEndOfTheFrame) {
  SceneTree tree;
  // Counts how often the scene is built, to show that a reload makes a new one.
  int made = 0;
  tree.scenes().add("scenes/one", [&] {
    ++made;
    return std::make_unique<Node>("One");
  });
  // An unknown scene name fails at once and not at the end of the frame.
  EXPECT_FALSE(tree.change_scene("scenes/missing").ok());
  ASSERT_TRUE(tree.change_scene("scenes/one").ok());
  // The request is accepted, but the scene is not put in place before the flush.
  EXPECT_EQ(tree.current_scene(), nullptr);
  tree.flush_end_of_frame();
  Node* first = tree.current_scene();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "One");
  Weak<Node> weak(first);
  ASSERT_TRUE(tree.reload_current_scene().ok());
  tree.flush_end_of_frame();
  EXPECT_FALSE(weak.valid());
  EXPECT_EQ(made, 2);
  // Only the reloaded scene is left under the root; the old one has been freed.
  EXPECT_EQ(tree.root()->get_child_count(), 1u);
}

TEST(SceneTree, NodePathsAndLookups) {
  SceneTree tree;
  auto* ui = tree.root()->create_child<Node>("UI");
  auto* button = ui->create_child<Node>("Panel")->create_child<Node>("Stage_1_1");
  EXPECT_EQ(tree.root()->get_node_or_null("UI/Panel/Stage_1_1"), button);
  // Up two levels, from Stage_1_1 over Panel to UI.
  EXPECT_EQ(button->get_node_or_null("../.."), ui);
  EXPECT_EQ(tree.root()->get_node_or_null("UI/Nope"), nullptr);
  EXPECT_EQ(tree.root()->find_child("Stage_1_1"), button);
  // Without the recursive search only direct children are looked at, and the button is three
  // levels down.
  EXPECT_EQ(tree.root()->find_child("Stage_1_1", false), nullptr);
  EXPECT_EQ(button->get_path(), "/root/UI/Panel/Stage_1_1");
  EXPECT_TRUE(ui->is_ancestor_of(button));
}

TEST(SceneTree, QuitIsRecordedWithItsCode) {
  SceneTree tree;
  EXPECT_FALSE(tree.quit_requested());
  // quit() returns to its caller and only leaves the request and its code to be read from the
  // tree.
  tree.quit(2);
  EXPECT_TRUE(tree.quit_requested());
  EXPECT_EQ(tree.exit_code(), 2);
}

}  // namespace
}  // namespace eng
