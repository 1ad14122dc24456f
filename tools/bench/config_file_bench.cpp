// Reading a configuration file of 100,000 keys, as a profile that has grown large is read at
// start-up: the keys of one section, and the same keys spread over a thousand sections.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/config_file.hpp"

namespace {

std::string make_text(int keys, int sections) {
  std::string text;
  const int per_section = keys / sections;
  for (int s = 0; s < sections; ++s) {
    text += "[section_" + std::to_string(s) + "]\n\n";
    for (int k = 0; k < per_section; ++k) {
      text += "key_" + std::to_string(k) + "={\"score\": " + std::to_string(k * 7) + ", \"at\": Vector2(1.5, 2.0)}\n";
    }
  }
  return text;
}

void BM_ConfigFileParse(benchmark::State& state) {
  const std::string text = make_text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    eng::ConfigFile cfg;
    auto problems = cfg.parse(text);
    benchmark::DoNotOptimize(problems);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ConfigFileParse)->Args({10000, 1})->Args({100000, 1})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
