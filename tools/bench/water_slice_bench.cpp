// The forest water of stage 1-2's aqueduct body (940 x 971 units) drawn into a command list, whole
// as the desktop game draws it and sliced to a 480x270 view as the headset's visual budget draws
// it, with the view over the water's middle and beside it.
//
//   BM_ForestWater/0   the whole picture
//   BM_ForestWater/1   sliced, the view over the middle of the body
//   BM_ForestWater/2   sliced, the view 60 units beyond the body's right edge
#include <benchmark/benchmark.h>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "src/forest/water_slice.hpp"

namespace {

void BM_ForestWater(benchmark::State& state) {
  constexpr eng::Rect2 WATER{6280, 229, 940, 971};
  const eng::Rect2 views[] = {{}, {6510, 100, 480, 270}, {WATER.end().x + 60, 100, 480, 270}};
  const auto mode = static_cast<int>(state.range(0));
  noralune::WaterSlice painter;
  eng::CommandList list;
  double clock = 0.0;
  for (auto _ : state) {
    list.clear();
    eng::Canvas canvas(list);
    if (mode == 0) {
      painter.whole(canvas, WATER, clock, 0.7f);
    } else {
      painter.water(canvas, WATER, clock, 0.7f, views[mode]);
    }
    clock += 1.0 / 60.0;
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}

BENCHMARK(BM_ForestWater)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
