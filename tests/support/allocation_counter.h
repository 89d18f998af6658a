#pragma once

#include <cstdint>

namespace quiver::testing {

/// Counts calls of the global operator new made by this thread while an instance is alive.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::uint64_t count() const;
};

}  // namespace quiver::testing
