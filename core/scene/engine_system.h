#pragma once
// An engine service (physics, navigation, animation, audio, UI, rendering...) that takes part
// in the frame at its phases.

#include "core/scene/service_order.h"

namespace hg {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Physics: one fixed step of `dt` scaled seconds (contacts are delivered here).
  virtual void FixedStep(float /*dt*/) {}
  /// Pointer phase: UI hit test, then the camera ray for pointer-over.
  virtual void PointerPhase() {}
  /// Clip players, animators, navigation agents, tweens and audio advance by this frame's
  /// intervals.
  virtual void Advance(float /*scaled_dt*/, float /*real_dt*/) {}
  /// Drawing (windowed only).
  virtual void Render() {}
  /// After a scene's objects have all been created and awoken (navmesh build, etc.).
  virtual void SceneLoaded() {}
  /// Place within each phase, lower first: the service's line of core/scene/service_order.h.
  /// Two services of one engine never share a place.
  virtual int order() const { return 0; }
};

}  // namespace hg
