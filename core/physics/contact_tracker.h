#pragma once
// Turns each physics step's set of touching collider pairs into enter and leave events by
// comparing it with the previous step's set. Allocation-free once its buffers have grown.

#include <cstdint>
#include <vector>

#include "core/math/vec.h"

namespace hg {

class Collider;

/// One touching pair this step. `a` has the lower instance id.
struct ContactPair {
  uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  /// First contact point and the normal pointing from b towards a (collisions only).
  Vec3 point{};
  Vec3 normal{};
  /// Order of recording within the step (duplicates keep the first).
  uint32_t order = 0;
};

class ContactTracker {
 public:
  /// Starts collecting a step's pairs.
  void BeginStep();
  /// Records a touching pair (duplicates are merged; the first one's data is kept).
  void Add(Collider& a, Collider& b, bool trigger, Vec3 point, Vec3 normal_towards_a);
  /// Compares with the previous step: fills entered() and left(), and keeps this step's set.
  void EndStep();
  /// Removes every pair with `collider` from the kept set and appends them to left() (used when
  /// a collider goes away between or during steps).
  void Drop(const Collider& collider);

  const std::vector<ContactPair>& entered() const { return entered_; }
  const std::vector<ContactPair>& left() const { return left_; }
  void ClearEvents();
  /// The pairs touching after the last step.
  const std::vector<ContactPair>& touching() const { return previous_; }

 private:
  std::vector<ContactPair> previous_;
  std::vector<ContactPair> current_;
  std::vector<ContactPair> entered_;
  std::vector<ContactPair> left_;
};

}  // namespace hg
