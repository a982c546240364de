#pragma once
// A smoothed orbit rotation from two angles, with pitch limits, yaw wrap and an automatic
// return to zero.

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

/// Every frame (ORBIT): `orbitY` is held within `minOrbitY`..`maxOrbitY`; `orbitX` below −360
/// gains 360, above 360 loses 360 (one correction per frame); `orbitRotation` moves towards
/// pitch `orbitY`, yaw `orbitX` by `orbitSmooth` × frame time (at most all the way). A change of
/// either angle restarts a two-second timer; with `orbitReset` set both angles return to 0 when
/// it runs out.
///
/// The smoothed rotation is the local rotation of this object: put the component on a pivot
/// and the camera below it, and the camera orbits.
class CamRotation : public GameComponent {
 public:
  /// Yaw, degrees.
  float orbitX = 0;
  /// Pitch, degrees.
  float orbitY = 0;
  float minOrbitY = -20;
  float maxOrbitY = 80;
  /// Nothing reads them.
  float orbitXSpeed = 50;
  float orbitYSpeed = 50;
  /// Smoothing rate, per second.
  float orbitSmooth = 10;
  /// Both angles return to 0 two seconds after they last changed.
  bool orbitReset = false;
  /// Run-time state: seconds left until the return to 0.
  float orbitResetTimer = 0;
  /// Run-time state: `orbitX` as last seen.
  float oldOrbitX = 0;
  /// `orbitY` as last seen.
  float oldOrbitY = 0;
  /// Run-time state: the smoothed orbit rotation.
  Quat orbitRotation = Quat::identity();

  void OnFrame() override;

 private:
  void ORBIT();
  void RunResetTimer(float dt);
};

}  // namespace hg
