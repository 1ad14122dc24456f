#pragma once
// A seeded random number generator (PCG32), so tests and replays repeat exactly.
#include <cstdint>

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL) { set_seed(seed); }

  void set_seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t randi();
  // Uniform in [0, 1).
  double randf();
  // Uniform in [from, to].
  double randf_range(double from, double to);
  // Uniform integer in [from, to], both included.
  int64_t randi_range(int64_t from, int64_t to);

  uint64_t state() const { return state_; }
  void set_state(uint64_t state) { state_ = state; }

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  static constexpr uint64_t INCREMENT = 1442695040888963407ULL;
};

}  // namespace eng
