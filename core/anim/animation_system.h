#pragma once
// The engine service that advances every enabled ClipPlayer and Animator in scaled time.

#include <vector>

#include "core/scene/engine_system.h"

namespace hg {

class ClipPlayer;
class Animator;
class Engine;

/// Players register while enabled on an active object; each is advanced once per frame in phase 7
/// in registration order, by the scaled frame interval (nothing moves at time scale 0).
class AnimationSystem final : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);

  void Add(ClipPlayer& player);
  void Remove(ClipPlayer& player);
  void Add(Animator& animator);
  void Remove(Animator& animator);

  void Advance(float scaled_dt, float real_dt) override;
  int order() const override { return service_order::kAnimation; }

 private:
  std::vector<ClipPlayer*> players_;
  std::vector<Animator*> animators_;
};

}  // namespace hg
