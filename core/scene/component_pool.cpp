#include "core/scene/component_pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace hg {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;  // let the sanitizer see every block on its own
#else
constexpr bool kUsePool = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 512;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* bump = nullptr;
  char* end = nullptr;
};

struct Pools {
  SizeClass classes[kClasses];
  // Chunks are kept for the life of the process: components come and go with scenes, and the
  // memory is reused through the free lists.
  std::vector<void*> chunks;
};

Pools& GetPools() {
  static Pools* pools = new Pools();  // never destroyed: components may outlive static teardown
  return *pools;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
  if (!kUsePool || size == 0 || size > kMaxPooled) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
  }
  SizeClass& c = GetPools().classes[ClassOf(size)];
  if (c.free != nullptr) {
    FreeBlock* b = c.free;
    c.free = b->next;
    return b;
  }
  const std::size_t block = (ClassOf(size) + 1) * kGranule;
  if (c.bump == nullptr || c.bump + block > c.end) {
    char* chunk = static_cast<char*>(std::malloc(kChunkBytes));
    if (chunk == nullptr) throw std::bad_alloc();
    GetPools().chunks.push_back(chunk);
    c.bump = chunk;
    c.end = chunk + kChunkBytes;
  }
  void* p = c.bump;
  c.bump += block;
  return p;
}

void ComponentPool::Free(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  if (!kUsePool || size == 0 || size > kMaxPooled) {
    std::free(p);
    return;
  }
  SizeClass& c = GetPools().classes[ClassOf(size)];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
}

}  // namespace hg
