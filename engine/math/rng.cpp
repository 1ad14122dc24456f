/*
 * Advances a 64-bit state by one multiply and add per draw and scrambles the old state into 32
 * bits. All the other draws are built on randi, so changing how many times a method calls it
 * shifts each later value in a seeded run.
 */
#include "engine/math/rng.hpp"

namespace eng {

void Rng::set_seed(uint64_t seed) {
  seed_ = seed;
  // Starting from zero makes the sequence depend on the seed alone, not on earlier draws.
  state_ = 0;
  randi();
  state_ += seed;
  randi();
}

uint32_t Rng::randi() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + INCREMENT;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// The largest draw, 4294967295, divided by 2^32 still stays below 1.
double Rng::randf() { return randi() * (1.0 / 4294967296.0); }

double Rng::randf_range(double from, double to) { return from + (to - from) * randf(); }

int64_t Rng::randi_range(int64_t from, int64_t to) {
  if (to < from) {
    int64_t t = from;
    from = to;
    to = t;
  }
  auto span = static_cast<uint64_t>(to - from) + 1;
  if (span == 0) return from + static_cast<int64_t>((uint64_t{randi()} << 32) | randi());
  // Rejection sampling keeps the distribution even for spans that do not divide 2^32.
  if (span <= 0xffffffffULL) {
    // For a span of 6, 2^32 % 6 is 4, so the limit is 4294967291 and the 4294967292 accepted
    // values split evenly into six groups.
    uint32_t limit = static_cast<uint32_t>(0xffffffffULL - (0x100000000ULL % span));
    uint32_t v;
    do v = randi(); while (v > limit);
    return from + static_cast<int64_t>(v % span);
  }
  uint64_t v = (uint64_t{randi()} << 32) | randi();
  return from + static_cast<int64_t>(v % span);
}

}  // namespace eng
