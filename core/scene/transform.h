#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values derived.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/math/vec.h"

namespace hg {

class SceneObject;

enum class Space { Self, World };

/// Lives inside its SceneObject; parents and children are other objects' transforms.
/// World values are computed from the parent chain on each read (hierarchies are shallow).
///
/// Revisions: every transform holds a number that changes whenever its local values change or it
/// is re-parented, and each new number is larger than any handed out before (one counter for all
/// transforms, written from the game's thread only). So the newest revision up a chain changes
/// whenever the world pose or scale may have: a cache of a world pose keeps the chain revision it
/// was computed at and is still good while that number is the same.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) { Touch(); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }

  Vec3 localPosition() const { return local_position_; }
  void set_localPosition(Vec3 p) { Write(local_position_, p); }
  Quat localRotation() const { return local_rotation_; }
  void set_localRotation(Quat q) { Write(local_rotation_, q); }
  Vec3 localScale() const { return local_scale_; }
  void set_localScale(Vec3 s) { Write(local_scale_, s); }
  /// Local Euler angles in degrees (each 0..360 on read).
  Vec3 localEuler() const { return local_rotation_.euler(); }
  void set_localEuler(Vec3 degrees) { set_localRotation(Quat::Euler(degrees)); }

  /// This transform's revision: new after each write that changed a local value's bits (writing
  /// the value it already holds keeps it) and after each re-parenting. Never 0.
  uint64_t revision() const { return revision_; }
  /// The newest revision of this transform and its ancestors: unchanged means the world pose
  /// and world scale are unchanged too.
  uint64_t chainRevision() const {
    uint64_t newest = revision_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
      newest = newest < t->revision_ ? t->revision_ : newest;
    }
    return newest;
  }

  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(Quat world);
  Vec3 euler() const { return rotation().euler(); }
  void set_euler(Vec3 degrees) { set_rotation(Quat::Euler(degrees)); }
  /// Product of the scales up the chain (ignores shear).
  Vec3 worldScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  /// Turns the forward axis at `target`, keeping `up` as close to the up hint as possible.
  void LookAt(Vec3 target, Vec3 up = Vec3::up());
  /// Rotates about `axis` (world) through `point` by `degrees`, moving the position too.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Rotates by Euler angles in degrees, about own axes (Self) or world axes.
  void Rotate(Vec3 degrees, Space space = Space::Self);
  /// Moves by `delta`, measured in own axes (Self) or world axes.
  void Translate(Vec3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  /// Re-parents; with `world_position_stays` the world pose is kept, otherwise the local one.
  /// A null parent makes this a root. Parenting to a descendant is refused.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Finds a descendant by a '/'-separated path of child names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  /// Position of this among its parent's children (or among the roots).
  int GetSiblingIndex() const;

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();
  void Touch() { revision_ = ++last_revision_; }
  // Bitwise, so a NaN written again counts as no change and -0 over 0 as one.
  template <class T>
  void Write(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    Touch();
  }

  static inline uint64_t last_revision_ = 0;

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t root_index_ = 0;  // place in the engine's root list while this is a root
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_ = Vec3::one();
  uint64_t revision_ = 0;
};

}  // namespace hg
