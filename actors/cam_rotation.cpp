/*
 * Turns an object by easing a stored rotation towards two limited angles each frame and copying
 * the result to its transform.
 */
#include "actors/cam_rotation.h"

#include "core/scene/engine.h"

namespace hg {
namespace {

constexpr float kTurn = 360;
constexpr float kResetSeconds = 2;

}  // namespace

void CamRotation::OnFrame() {
  ORBIT();
  transform().set_localRotation(orbitRotation);
}

void CamRotation::ORBIT() {
  const float dt = engine().time().frameInterval;
  orbitY = Clamp(orbitY, minOrbitY, maxOrbitY);
  if (orbitX < -kTurn) {
    orbitX += kTurn;
  } else if (orbitX > kTurn) {
    orbitX -= kTurn;
  }
  const Quat target = Quat::Euler({orbitY, orbitX, 0});
  // At a rate of 10 and a frame of 0.02 seconds the step is 0.2 of the way; Saturate keeps long
  // frames from overshooting.
  orbitRotation = Lerp(orbitRotation, target, Saturate(orbitSmooth * dt));
  // Must run before the test below, or an expired timer would zero an angle changed this frame.
  RunResetTimer(dt);
  if (orbitResetTimer <= 0 && orbitReset) {
    orbitX = 0;
    orbitY = 0;
  }
}

void CamRotation::RunResetTimer(float dt) {
  if (orbitX != oldOrbitX) {
    orbitResetTimer = kResetSeconds;
    oldOrbitX = orbitX;
  }
  if (orbitY != oldOrbitY) {
    orbitResetTimer = kResetSeconds;
    oldOrbitY = orbitY;
    orbitResetTimer -= dt;
  } else if (orbitResetTimer > 0) {
    orbitResetTimer -= dt;
  }
}

}  // namespace hg
