/*
 * Checks the allocation counter by making known allocations while one is alive and comparing its
 * totals. Pointers pass through Escape on the way to their release, so the optimizer has to keep
 * each pair. The tests prepare their data before creating the counter, which keeps that set-up out
 * of the count.
 */
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace quiver::testing {
namespace {

// Lets a pointer escape, so the optimizer cannot drop an allocation and its release as unneeded.
void* volatile gEscaped = nullptr;
template <typename T>
T* Escape(T* pointer) {
    gEscaped = pointer;
    return pointer;
}

TEST(AllocationCounterTest, CountsEveryFormOfNewAndEveryEntryPointOfTheCAllocator) {
    // Aligned beyond what plain new guarantees, so creating one goes through the align_val_t
    // forms.
    struct alignas(64) Wide {
        char bytes[64];
    };
    const std::string copied(40, 'c');
    std::uint64_t counted = 0;
    std::uint64_t news = 0;
    {
        AllocationCounter counter;
        delete Escape(new int(1));
        delete[] Escape(new int[3]);
        delete Escape(new (std::nothrow) int(2));
        delete[] Escape(new (std::nothrow) int[3]);
        delete Escape(new Wide);
        delete Escape(new (std::nothrow) Wide);
        delete[] Escape(new (std::nothrow) Wide[2]);
        std::free(Escape(std::malloc(16)));
        std::free(Escape(std::calloc(4, 8)));
        void* grown = Escape(std::realloc(nullptr, 8));
        std::free(Escape(std::realloc(grown, 4096)));
        std::free(Escape(std::aligned_alloc(64, 128)));
        void* aligned = nullptr;
        ASSERT_EQ(posix_memalign(&aligned, 64, 100), 0);
        std::free(Escape(aligned));
        std::free(Escape(strdup(copied.c_str())));  // inside the C library
        // Read while the counter is alive and before the expectations, which may allocate
        // themselves.
        counted = counter.count();
        news = counter.NewCount();
    }
    // Seven forms of new, each also counted once in the C allocator beneath, plus seven direct
    // calls: malloc, calloc, realloc twice, aligned_alloc, posix_memalign and strdup.
    EXPECT_EQ(counted, 14u);
    EXPECT_EQ(news, 7u);
}

TEST(AllocationCounterTest, CountsOnlyWhileAliveAndStartsFromNothing) {
    {
        AllocationCounter counter;
        std::free(Escape(std::malloc(8)));
    }
    // Made between two counters, so neither may count it.
    std::free(Escape(std::malloc(8)));
    AllocationCounter counter;
    EXPECT_EQ(counter.count(), 0u);
    std::string text(100, 'x');  // beyond the small-string buffer
    EXPECT_EQ(counter.count(), 1u);
}

TEST(AllocationCounterTest, StableSortsBufferIsCounted) {
    std::vector<int> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 7919 and 1000 share no factor, so this gives each of 0 to 999 once, out of order: 0,
        // 919, 838 and so on.
        values[i] = static_cast<int>((i * 7919) % 1000);
    }
    AllocationCounter counter;
    std::stable_sort(values.begin(), values.end());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GE(counter.count(), 1u);
}

}  // namespace
}  // namespace quiver::testing
