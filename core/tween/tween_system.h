#pragma once
// The engine service that runs tweens in scaled time.

#include <cstdint>
#include <vector>

#include "core/scene/engine_system.h"
#include "core/tween/tweens.h"

namespace hg {

class Engine;
class SceneObject;

/// Which part of the world pose a tween drives.
enum class TweenChannel { Position, Euler };

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Drives `channel` of `target`'s world pose from `from` to `to` over `seconds`.
  TweenHandle Begin(SceneObject& target, TweenChannel channel, Vec3 from, Vec3 to, float seconds,
                    Ease ease);
  void Kill(TweenHandle tween);
  bool IsActive(TweenHandle tween) const;
  int activeCount() const;

  void Advance(float scaled_dt, float real_dt) override;
  int order() const override { return service_order::kTweens; }

 private:
  struct Entry;  // holds the library's tween; kept out of this header
  std::vector<Entry> tweens_;
  uint32_t next_id_ = 1;
};

}  // namespace hg
