#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/trace_arena.h"

namespace quiver::engine {

/// Allocates from the shared TraceArena, and from the heap when the arena cannot serve.
template <typename T>
class TraceAllocator {
  public:
    using value_type = T;

    TraceAllocator() = default;
    template <typename U>
    TraceAllocator(const TraceAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (void* memory = TraceArena::Shared().Allocate(n * sizeof(T), alignof(T))) {
            return static_cast<T*>(memory);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* memory, std::size_t n) {
        if (!TraceArena::Shared().Release(memory)) {
            std::allocator<T>().deallocate(memory, n);
        }
    }

    friend bool operator==(const TraceAllocator&, const TraceAllocator&) { return true; }
};

}  // namespace quiver::engine
