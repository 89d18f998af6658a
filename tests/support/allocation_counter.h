#pragma once

#include <cstdint>

namespace quiver::testing {

/// Counts the heap allocations this thread makes while an instance is alive, through any entry
/// point: every form of operator new and the C allocator's malloc, calloc, realloc,
/// reallocarray, aligned_alloc, posix_memalign, memalign, valloc and pvalloc. The C library,
/// SQLite, SDL and the drivers are counted as well as our own code.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations through every entry point.
    std::uint64_t count() const;
    /// Calls of operator new alone: what C++ code asked for, leaving out what C libraries
    /// underneath allocate (a GL driver's command buffers, for one).
    std::uint64_t NewCount() const;
};

}  // namespace quiver::testing
