#pragma once
// A counting global operator new for one benchmark binary: include this header in exactly one
// of its source files. Allocations() reads how many allocations the program has made so far, so
// a benchmark can count those of a steady frame.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace hg::bench {
inline std::atomic<uint64_t> g_allocations{0};
inline uint64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace hg::bench

void* operator new(std::size_t size) {
  hg::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
