#pragma once
// What every windowed test binary shares: whether there is a display to open windows on
// (scripts/test runs the tests under a private virtual one), and the video subsystem kept loaded
// for the whole run.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace hg::test {

inline bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

/// The reason a windowed test gives when it skips.
inline constexpr const char* kNoDisplay = "no display (scripts/test runs these under xvfb-run)";

/// Keeps the video subsystem (and the OpenGL driver with it) loaded until the process ends, so
/// that the leak checker can still name the driver's own allocations and tests/lsan.supp matches
/// them, instead of reporting allocations of an unloaded module without a name.
class KeepDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    if (HaveDisplay()) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
};

/// Registered once per test binary, whichever of its files include this header.
inline ::testing::Environment* const kKeepDriverLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepDriverLoaded);

}  // namespace hg::test
