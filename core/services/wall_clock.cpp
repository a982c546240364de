#include "core/services/wall_clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace hg {
namespace {

std::function<int64_t()>& source() {
  static std::function<int64_t()>* s = new std::function<int64_t()>();
  return *s;
}

// Days from a civil date (proleptic Gregorian), valid far beyond 32-bit time_t.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t WallClock::Now() {
  if (source()) return source()();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::LocalDay() {
  const int64_t now = Now();
  const auto t = static_cast<std::time_t>(now);
  std::tm local{};
  // A time that does not fit this platform's time_t falls back to UTC days.
  if (static_cast<int64_t>(t) != now || localtime_r(&t, &local) == nullptr) {
    return now >= 0 ? now / 86400 : (now - 86399) / 86400;
  }
  return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void WallClock::SetForTesting(std::function<int64_t()> now) {
  source() = std::move(now);
}

}  // namespace hg
