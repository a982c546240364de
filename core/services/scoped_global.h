#pragma once
// Installs a service object as the process-wide one for a scope (tests, tools), then restores
// the previous one. T provides `static T* SwapGlobal(T*)`.

namespace hg {

template <class T>
class ScopedGlobal {
 public:
  explicit ScopedGlobal(T& service) : previous_(T::SwapGlobal(&service)) {}
  ~ScopedGlobal() { T::SwapGlobal(previous_); }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T* previous_;
};

}  // namespace hg
