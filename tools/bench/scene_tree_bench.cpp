// A tree of 2,000 nodes, as a busy stage has, and of 32,000: one physics step plus one process
// pass. The cost per node should not grow with the tree.
#include <benchmark/benchmark.h>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

class Actor : public eng::Node {
 public:
  double x = 0.0;
  double v = 1.0;

 protected:
  void physics_process(double dt) override { x += v * dt; }
  void process(double dt) override { v += dt * 0.001; }
};

void build_tree(eng::SceneTree& tree, int count) {
  // Forty groups of fifty, a few levels deep, some with raised priorities.
  eng::Node* stage = tree.root()->create_child<eng::Node>("Stage");
  int made = 1;
  while (made < count) {
    auto* group = stage->create_child<Actor>();
    ++made;
    for (int i = 0; i < 49 && made < count; ++i, ++made) {
      auto* a = group->create_child<Actor>();
      if (i % 10 == 0) a->set_physics_process_priority(5);
    }
  }
}

void BM_SceneTreePhysicsAndProcess(benchmark::State& state) {
  eng::SceneTree tree;
  build_tree(tree, static_cast<int>(state.range(0)));
  tree.step_physics();
  for (auto _ : state) {
    tree.step_physics();
    tree.step_process(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneTreePhysicsAndProcess)->Arg(2000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
