#pragma once
// The identity every scene object and component shares, and the weak handle that refers to one.

#include <cstdint>
#include <type_traits>

namespace hg {

/// Base of SceneObject and GameComponent: a positive instance id, never reused in a process,
/// and a slot in the process-wide handle table that weak handles check.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int32_t instanceId() const { return id_; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 protected:
  Object();

 private:
  int32_t id_;
  uint32_t slot_;
  uint32_t generation_;
};

/// The process-wide table behind weak handles: a slot holds a live object and a generation that
/// changes when the object is released, so stale handles read absent.
class ObjectSlots {
 public:
  static Object* Get(uint32_t slot, uint32_t generation);
  /// Makes every handle to `object` read absent from now on (destruction has taken effect).
  static void Release(Object& object);
  /// Number of live objects; for tests and leak checks.
  static uint32_t LiveCount();
};

/// A weak handle: reads as absent (nullptr) once its target is destroyed. Cheap to copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit from a pointer, as handles are used like references
    if (target != nullptr) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  /// The target, or nullptr when unset or destroyed.
  T* get() const {
    Object* object = ObjectSlots::Get(slot_, generation_);
    return object == nullptr ? nullptr : static_cast<T*>(object);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when the handle was set at all (even if its target is gone since).
  bool assigned() const { return generation_ != 0; }
  void reset() { slot_ = generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace hg
