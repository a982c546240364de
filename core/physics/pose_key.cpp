#include "core/physics/pose_key.h"

#include <cstring>

#include "core/scene/transform.h"

namespace hg::physics_detail {

namespace {

// Bitwise, not ==: a NaN that stays put counts as unchanged, and -0 against 0 only costs a
// recomputation that finds the same pose.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool PoseKey::Refresh(const Transform& t, Vec3 center) {
  static_assert(sizeof(Link) == 10 * sizeof(float), "links compare as plain bytes");
  bool same = depth_ != kNone && SameBits(center, center_);
  int depth = 0;
  for (const Transform* x = &t; x != nullptr; x = x->parent(), ++depth) {
    if (depth == kMaxDepth) {
      depth_ = kNone;
      return true;
    }
    const Link link{x->localPosition(), x->localRotation(), x->localScale()};
    Link& kept = links_[static_cast<size_t>(depth)];
    if (same && depth < depth_ && SameBits(link, kept)) continue;  // the common case: no write
    same = false;
    kept = link;
  }
  if (depth != depth_) same = false;
  depth_ = static_cast<uint8_t>(depth);
  center_ = center;
  return !same;
}

}  // namespace hg::physics_detail
