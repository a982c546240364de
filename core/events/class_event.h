#pragma once
// A class-wide event: components join with one of their operations and leave again. Leaving
// removes one matching join (the latest). Invocation is synchronous, in join order; joins whose
// component is gone are skipped and dropped.

#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/scene/object.h"

namespace hg {

template <class... Args>
class ClassEvent {
 public:
  template <class T>
  void Join(T* self, void (T::*fn)(Args...)) {
    Entry e;
    e.self = self;
    e.alive = Ref<Object>(self);
    e.fn_type = typeid(fn);
    e.same = [fn](const void* other) { return *static_cast<const decltype(fn)*>(other) == fn; };
    e.call = [self, fn](Args... args) { (self->*fn)(args...); };
    entries_.push_back(std::move(e));
  }

  template <class T>
  void Leave(T* self, void (T::*fn)(Args...)) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (e.self == self && e.fn_type == typeid(fn) && e.same(&fn)) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Fire(Args... args) {
    // Copy: a listener may join or leave while the event runs.
    std::vector<Entry> snapshot = entries_;
    for (Entry& e : snapshot) {
      if (!e.alive) continue;
      e.call(args...);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  size_t count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* self = nullptr;
    Ref<Object> alive;
    std::type_index fn_type = typeid(void);
    std::function<bool(const void*)> same;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> entries_;
};

}  // namespace hg
