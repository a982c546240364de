#pragma once
// Internal to core/physics: what a collider's world pose was last computed from, the newest
// revision up its transform chain and its center. A world pose and scale are a function of the
// chain's local values alone, so an unchanged key means the pose did not change and syncing a
// collider that stood still costs a short walk up the chain instead of the products that make
// its world pose.

#include <cstdint>
#include <cstring>

#include "core/math/vec.h"
#include "core/scene/transform.h"

namespace hg::physics_detail {

class PoseKey {
 public:
  /// Takes the key of `t`'s chain and the collider's `center`; true when it differs from the
  /// last one (always true the first time and after Reset).
  bool Refresh(const Transform& t, Vec3 center) {
    const uint64_t revision = t.chainRevision();
    // Revisions are never kNone, so an equal one means a key was taken. The center bitwise, not
    // ==: a NaN that stays put counts as unchanged.
    if (revision == revision_ && std::memcmp(&center, &center_, sizeof center) == 0) return false;
    revision_ = revision;
    center_ = center;
    return true;
  }
  /// Forgets the key: the next Refresh reports a change.
  void Reset() { revision_ = kNone; }

 private:
  static constexpr uint64_t kNone = 0;  // transforms' revisions start at 1

  uint64_t revision_ = kNone;
  Vec3 center_{};
};

}  // namespace hg::physics_detail
