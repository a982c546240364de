#pragma once
// Internal to core/physics: a snapshot of the local values up a transform's parent chain. A world
// pose and scale are a function of those values alone, so an unchanged snapshot means the pose
// did not change and syncing a collider that stood still costs a few compares instead of the
// products that make its world pose.

#include <array>
#include <cstdint>

#include "core/math/vec.h"

namespace hg {
class Transform;
}

namespace hg::physics_detail {

class PoseKey {
 public:
  /// Takes the snapshot of `t`'s chain and the collider's `center`; true when it differs from
  /// the last one (always true the first time, and for chains deeper than the snapshot holds).
  bool Refresh(const Transform& t, Vec3 center);
  /// Forgets the snapshot: the next Refresh reports a change.
  void Reset() { depth_ = kNone; }

 private:
  struct Link {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  static constexpr int kMaxDepth = 6;
  static constexpr uint8_t kNone = 0xFF;

  std::array<Link, kMaxDepth> links_{};
  Vec3 center_{};
  uint8_t depth_ = kNone;
};

}  // namespace hg::physics_detail
