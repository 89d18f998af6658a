#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

namespace quiver::testing {
namespace {

// Lets a pointer escape, so the optimizer cannot drop a new and delete pair as unneeded.
void* volatile gEscaped = nullptr;
template <typename T>
T* Escape(T* pointer) {
    gEscaped = pointer;
    return pointer;
}

// The nothrow forms must be ours as well: under AddressSanitizer a nothrow allocation freed by
// our operator delete (or the other way round) is reported as a mismatch.
TEST(AllocationCounterTest, CountsAndPairsEveryFormOfNew) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    AllocationCounter counter;
    delete Escape(new int(1));
    delete[] Escape(new int[3]);
    delete Escape(new (std::nothrow) int(2));
    delete[] Escape(new (std::nothrow) int[3]);
    delete Escape(new Wide);
    delete Escape(new (std::nothrow) Wide);
    delete[] Escape(new (std::nothrow) Wide[2]);
    EXPECT_EQ(counter.count(), 7u);
}

TEST(AllocationCounterTest, StableSortsBufferIsCountedAndFreedByThePairedForm) {
    std::vector<int> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<int>((i * 7919) % 1000);
    }
    AllocationCounter counter;
    std::stable_sort(values.begin(), values.end());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GE(counter.count(), 1u);
}

}  // namespace
}  // namespace quiver::testing
