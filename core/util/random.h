#pragma once
// The game's one shared random generator: a fixed algorithm (PCG32) with our own range reduction,
// so a seed gives the same draws on every platform, compiler and standard library.

#include <cstdint>

namespace hg {

/// Process-wide generator, main thread only. It starts from kDefaultSeed, so runs that never
/// call Seed are reproducible too.
class Random {
 public:
  static constexpr uint32_t kDefaultSeed = 42;

  /// Restarts the sequence: the same seed always gives the same draws.
  static void Seed(uint32_t seed);
  /// A raw 32-bit draw; every other draw is built from these.
  static uint32_t NextUInt();
  /// Uniform integer in [min, max), without bias. When max <= min it returns min and consumes
  /// no draw.
  static int Range(int min, int max);
  /// Uniform float with both ends reachable. With max < min the result lies in [max, min].
  static float Range(float min, float max);
  /// Uniform float in [0, 1], both ends reachable, in steps of 1 / (2^24 - 1).
  static float Value();
};

}  // namespace hg
