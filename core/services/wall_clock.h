#pragma once
// The device's calendar clock for reward timers, with a seam for tests. 64-bit throughout, so
// timers keep working past 2038 on 32-bit ARM.

#include <cstdint>
#include <functional>

namespace hg {

class WallClock {
 public:
  /// Seconds since 1970-01-01 UTC.
  static int64_t Now();
  /// Days since 1970-01-01 in the device's local time zone (a new day starts at local midnight).
  static int64_t LocalDay();
  /// Null restores the system clock.
  static void SetForTesting(std::function<int64_t()> now);
};

}  // namespace hg
