#pragma once
// Size-class pool for components: components of one size sit next to each other in memory, so
// the per-frame walk streams through them instead of jumping between scattered heap blocks.
// Main thread only, like everything that touches scene objects.

#include <cstddef>

namespace hg {

class ComponentPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace hg
