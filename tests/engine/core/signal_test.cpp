/*
 * Exercises signals whose listeners die, disconnect, connect or destroy the signal itself while it
 * is being emitted. A node passed to connect() ties the connection to that node's life; a
 * connection made without one stands by itself. Deferred calls need a SceneTree, whose
 * end-of-frame flush delivers them, and the last test covers the weak handle to a node.
 */
#include "engine/core/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/core/weak.hpp"

namespace eng {
namespace {

TEST(Signal, ListenerDestroyedIsCutAutomatically) {
  Signal<int> s;
  int calls = 0;
  auto listener = std::make_unique<Node>("listener");
  s.connect(listener.get(), [&](int) { ++calls; });
  s.emit(1);
  listener.reset();
  s.emit(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, DisconnectAndConnectDuringEmission) {
  Signal<> s;
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference, and filled in before the
  // emission that uses it.
  Connection second;
  s.connect([&] {
    calls.push_back(1);
    second.disconnect();                        // skipped at once
    s.connect([&] { calls.push_back(3); });     // first called on the next emission
  });
  second = s.connect([&] { calls.push_back(2); });
  s.emit();
  EXPECT_EQ(calls, std::vector<int>{1});
  calls.clear();
  // The first listener connects yet another push of 3, which waits in turn, so the result is 1, 3
  // and not 1, 3, 3.
  s.emit();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_FALSE(second.connected());
}

TEST(Signal, ListenerThatFreesItselfDuringEmissionIsSafe) {
  Signal<> s;
  auto owner = std::make_unique<Node>("owner");
  int after = 0;
  // The running listener frees the node its own connection is bound to; the second has no node and
  // must still be reached.
  s.connect(owner.get(), [&] { owner.reset(); });
  s.connect([&] { ++after; });
  s.emit();
  EXPECT_EQ(after, 1);
  s.emit();
  EXPECT_EQ(after, 2);
}

TEST(Signal, SignalOwnerDestroyedByItsListener) {
  auto holder = std::make_unique<Signal<>>();
  int calls = 0;
  holder->connect([&] {
    ++calls;
    // emit() is still on the stack when the signal goes, yet the second listener is called, hence
    // the count of 2.
    holder.reset();
  });
  holder->connect([&] { ++calls; });
  holder->emit();
  EXPECT_EQ(calls, 2);
}

TEST(Signal, DeferredConnectionDeliversAtTheEndOfTheListenersFrame) {
  SceneTree tree;
  auto* listener = tree.root()->create_child<Node>("listener");
  Signal<int> s;
  std::vector<int> got;
  s.connect_deferred(listener, [&](int v) { got.push_back(v); });
  s.emit(7);
  s.emit(8);
  EXPECT_TRUE(got.empty());
  tree.flush_end_of_frame();
  EXPECT_EQ(got, (std::vector<int>{7, 8}));

  s.emit(9);
  listener->queue_free();
  tree.flush_end_of_frame();  // delivered: the call runs before the free
  EXPECT_EQ(got.back(), 9);
}

TEST(Weak, ReadsDeadOnceTheObjectIsGone) {
  auto node = std::make_unique<Node>();
  Weak<Node> w(node.get());
  EXPECT_EQ(w.get(), node.get());
  node.reset();
  EXPECT_FALSE(w.valid());
  // A new object in the freed slot is not mistaken for the old one.
  auto other = std::make_unique<Node>();
  EXPECT_FALSE(w.valid());
  EXPECT_NE(w.id(), other->object_id());
}

}  // namespace
}  // namespace eng
