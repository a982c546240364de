#pragma once
// A counting global operator new for one benchmark binary: include this header in exactly one
// of its source files. Allocations() reads how many allocations the program has made so far, so
// a benchmark can count those of a steady frame. TraceAllocations(true) also prints a backtrace
// of each allocation to stderr (raw addresses; `addr2line -f -C -i -e BINARY OFFSET...` names
// them), to find where a frame that should allocate nothing does.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace hg::bench {
inline std::atomic<uint64_t> g_allocations{0};
inline std::atomic<bool> g_trace{false};

inline uint64_t Allocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

// backtrace() loads its unwinder on first use, which allocates: done once before tracing starts.
inline void TraceAllocations(bool on) {
  if (on) {
    void* frame[1];
    backtrace(frame, 1);
  }
  g_trace.store(on, std::memory_order_relaxed);
}

inline void TraceOne(std::size_t size) {
  thread_local bool inside = false;  // the printing itself must not trace again
  if (inside) return;
  inside = true;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
  if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(n));
  void* frames[32];
  backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
  inside = false;
}
}  // namespace hg::bench

void* operator new(std::size_t size) {
  hg::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (hg::bench::g_trace.load(std::memory_order_relaxed)) hg::bench::TraceOne(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
