#pragma once

#include <cstddef>
#include <new>

#include "engine/core/trace_arena.h"

namespace quiver::engine {

/// Allocates from the shared TraceArena, and from the heap when the arena cannot serve. The
/// heap is reached through the global operator new, never std::allocator, which is this very
/// allocator for trace values.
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
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* memory, std::size_t) {
        if (!TraceArena::Shared().Release(memory)) {
            ::operator delete(memory, std::align_val_t(alignof(T)));
        }
    }

    friend bool operator==(const TraceAllocator&, const TraceAllocator&) { return true; }
};

}  // namespace quiver::engine
