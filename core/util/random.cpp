#include "core/util/random.h"

#include <algorithm>

namespace hg {
namespace {

// PCG32 (XSH RR output, 64-bit LCG state) on one fixed stream.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = (54ULL << 1u) | 1u;

struct Pcg32 {
  uint64_t state = 0;

  uint32_t Next() {
    const uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  void Reset(uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Generator() {
  static Pcg32 generator = [] {
    Pcg32 g;
    g.Reset(Random::kDefaultSeed);
    return g;
  }();
  return generator;
}

// Lemire's multiply-and-reject: uniform in [0, span) for span >= 1, exact on every platform.
uint32_t Below(uint32_t span) {
  uint64_t m = static_cast<uint64_t>(Random::NextUInt()) * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(Random::NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32u);
}

}  // namespace

void Random::Seed(uint32_t seed) {
  Generator().Reset(seed);
}

uint32_t Random::NextUInt() {
  return Generator().Next();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widen first: max - min overflows int for ranges wider than INT_MAX.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t <= 0.0f) return min;
  if (t >= 1.0f) return max;
  // Double keeps max - min finite for any pair of floats; the clamp absorbs rounding at the ends.
  const double value = min + (static_cast<double>(max) - min) * t;
  const auto [lo, hi] = std::minmax(min, max);
  return std::clamp(static_cast<float>(value), lo, hi);
}

float Random::Value() {
  // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

}  // namespace hg
