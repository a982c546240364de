/*
 * Derives world pose and scale by walking up the parent chain on each read, and stores only local
 * values. World setters convert through the parent and then go through the local setters, so the
 * revision counter sees each change. Re-parenting runs in a fixed order: read the world pose,
 * detach, attach to the new parent or the root list, restore the pose, then refresh the active
 * state.
 */
#include "core/scene/transform.h"

#include <algorithm>

#include "core/scene/engine.h"
#include "core/scene/scene_object.h"

namespace hg {

Vec3 Transform::position() const {
  if (parent_ == nullptr) return local_position_;
  return parent_->TransformPoint(local_position_);
}

void Transform::set_position(Vec3 world) {
  set_localPosition(parent_ == nullptr ? world : parent_->InverseTransformPoint(world));
}

Quat Transform::rotation() const {
  if (parent_ == nullptr) return local_rotation_;
  return parent_->rotation() * local_rotation_;
}

void Transform::set_rotation(Quat world) {
  set_localRotation(parent_ == nullptr ? world : Normalized(parent_->rotation().Inverse() * world));
}

Vec3 Transform::worldScale() const {
  if (parent_ == nullptr) return local_scale_;
  return Scale(parent_->worldScale(), local_scale_);
}

// Scale, then rotation, then translation. With world position (10, 0, 0), scale 2 and no rotation,
// local (1, 0, 0) gives (12, 0, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(worldScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = worldScale();
  const Vec3 v = rotation().Inverse() * (world - position());
  // An axis scaled to zero has no inverse, so its local coordinate becomes 0 instead of infinity
  // or NaN.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  // A target on top of this transform gives no direction, so the rotation stays as it is.
  if (Length(dir) < 1e-6f) return;
  set_rotation(Quat::LookRotation(dir, up));
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = Quat::AngleAxis(degrees, axis);
  // The offset from the point is turned and added back: 180 degrees about Y through (1, 0, 0)
  // takes (3, 0, 0) to (-1, 0, 0).
  set_position(point + q * (position() - point));
  set_rotation(Normalized(q * rotation()));
}

void Transform::Rotate(Vec3 degrees, Space space) {
  const Quat q = Quat::Euler(degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about own axes; the world branch multiplies on the left.
    set_localRotation(Normalized(local_rotation_ * q));
  } else {
    set_rotation(Normalized(q * rotation()));
  }
}

void Transform::Translate(Vec3 delta, Space space) {
  set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // Both must be read before detaching, which cuts the parent chain they are computed from. World
  // scale is not kept.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  DetachFromParent();
  SceneObject& object = sceneObject();
  Engine& engine = object.engine();
  if (parent == nullptr) {
    engine.AddRoot(object);
  } else {
    parent->children_.push_back(this);
    parent_ = parent;
  }
  if (world_position_stays) {
    set_position(world_pos);
    set_rotation(world_rot);
  }
  object.RefreshActiveInTree();
}

void Transform::DetachFromParent() {
  Touch();  // a new parent is a new world pose even when every local value stays
  if (parent_ == nullptr) {
    sceneObject().engine().RemoveRoot(sceneObject());
    return;
  }
  auto& siblings = parent_->children_;
  // Erasing keeps the order of the remaining siblings, so later ones move down one index.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    // Without a slash this takes the whole rest. Among children of the same name the first wins,
    // with no backtracking; an empty path returns this transform.
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->sceneObject().name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& list =
      parent_ != nullptr ? parent_->children_ : sceneObject().engine().RootTransforms();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace hg
