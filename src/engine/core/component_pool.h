#pragma once

#include <cstddef>

namespace quiver::engine {

/// Where components live: blocks carved into slots of a few sizes, so that the components of a
/// scene sit side by side in the order they were made instead of scattered among nodes and
/// strings, and the update pass reads them as one stream. Freed slots are reused by the next
/// component of their size. Large components and sanitizer builds use the ordinary heap. Not
/// for use from more than one thread.
class ComponentPool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size);

  private:
    struct FreeSlot {
        FreeSlot* next;
    };

    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargestPooled = 512;
    static constexpr std::size_t kClasses = kLargestPooled / kGrain;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    static void Refill(std::size_t sizeClass);

    // Plain storage with no destructor: components that die during program exit still find it.
    static inline FreeSlot* free_[kClasses] = {};
    static inline FreeSlot* blocks_ = nullptr;  // every block, its first grain linking the next
};

}  // namespace quiver::engine
