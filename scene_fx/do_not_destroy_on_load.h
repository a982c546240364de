#pragma once
// Keeps the first enabled copy of an object across scene changes; later copies remove
// themselves.

#include "core/scene/game_component.h"

namespace hg {

/// When enabled: with another kept instance alive (its object neither destroyed nor about to be),
/// its own object is destroyed; otherwise it becomes `instance` and its object (its root, for a
/// child) carries over scene changes. Enabling the kept instance again keeps it: only other
/// copies remove themselves.
class DoNotDestroyOnLoad : public GameComponent {
 public:
  /// The kept one; absent before the first and once its object is destroyed.
  static inline Ref<DoNotDestroyOnLoad> instance;

  void OnEnabled() override;
  void OnDestroyed() override;
};

}  // namespace hg
