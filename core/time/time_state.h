#pragma once
// The clock the game reads.

#include <cstdint>

namespace hg {

struct TimeState {
  /// Scaled interval of this frame, seconds (0 while the time scale is 0).
  float frameInterval = 0;
  /// Real interval of this frame, seconds.
  float realFrameInterval = 0;
  /// The physics step, seconds.
  float physicsStep = 0.02f;
  /// Global time scale; 0 pauses scaled time, fixed steps and scaled waits.
  float timeScale = 1;
  /// Scaled and real seconds since the engine started.
  double scaledNow = 0;
  double realNow = 0;
  /// Frames begun so far (the first frame is 1).
  int64_t frameNumber = 0;
};

}  // namespace hg
