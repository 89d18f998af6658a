/*
 * Supplies SQLite with an allocator that recycles small blocks. Requests up to 65536 bytes are
 * rounded up to a size class and taken from its free list, or from malloc when that is empty;
 * larger ones go straight to malloc and free. Freed small blocks stay on the lists, shared by all
 * threads under one mutex, and are not given back to the system. Install must run before SQLite is
 * initialized, because sqlite3_config refuses changes after that.
 */
#include "engine/data/sqlite_memory.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sqlite3.h>

namespace quiver::engine {
namespace {

// Size classes in steps of about 1.4x: 16, 24, 32, 48, ... 49152, 65536 bytes.
constexpr std::size_t kSmallestClass = 16;
constexpr std::size_t kClassCount = 25;
constexpr std::size_t kLargeClass = kClassCount;  // marks a block straight from malloc

constexpr std::size_t ClassSize(std::size_t index) {
    // Even indexes are powers of two and odd ones lie halfway to the next: index 5 is 64 + 32 =
    // 96, and the last, 24, is 16 << 12 = 65536.
    const std::size_t power = kSmallestClass << (index / 2);
    return index % 2 == 0 ? power : power + power / 2;
}
constexpr std::size_t kLargestClassSize = ClassSize(kClassCount - 1);

// Every block starts with its header, keeping the payload 16-byte aligned as malloc does.
struct alignas(16) Header {
    std::size_t sizeClass;
    std::size_t capacity;
};

struct FreeBlock {
    // The link lies in the payload of the free block, leaving the header before it intact, so a
    // recycled block still knows its class and capacity.
    FreeBlock* next;
};

struct FreeLists {
    std::mutex lock;
    std::array<FreeBlock*, kClassCount> heads{};
};

FreeLists& Lists() {
    static FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t bytes) {
    std::size_t index = 0;
    // Callers must rule out sizes above the largest class first, as nothing else bounds the
    // search. 100 bytes pass over 96 and land in 128.
    while (ClassSize(index) < bytes) {
        ++index;
    }
    return index;
}

Header* HeaderOf(void* payload) {
    return static_cast<Header*>(payload) - 1;
}

void* Allocate(int requested) {
    const std::size_t bytes = requested > 0 ? static_cast<std::size_t>(requested) : 1;
    const bool large = bytes > kLargestClassSize;
    const std::size_t sizeClass = large ? kLargeClass : ClassOf(bytes);
    if (!large) {
        FreeLists& lists = Lists();
        // The lock ends with this block, so malloc below runs without it.
        const std::lock_guard<std::mutex> hold(lists.lock);
        if (FreeBlock* block = lists.heads[sizeClass]; block != nullptr) {
            lists.heads[sizeClass] = block->next;
            return block;
        }
    }
    const std::size_t capacity = large ? bytes : ClassSize(sizeClass);
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (header == nullptr) {
        return nullptr;
    }
    *header = Header{sizeClass, capacity};
    return header + 1;
}

void Free(void* payload) {
    if (payload == nullptr) {
        return;
    }
    Header* header = HeaderOf(payload);
    if (header->sizeClass == kLargeClass) {
        std::free(header);
        return;
    }
    FreeLists& lists = Lists();
    const std::lock_guard<std::mutex> hold(lists.lock);
    auto* block = static_cast<FreeBlock*>(payload);
    block->next = lists.heads[header->sizeClass];
    lists.heads[header->sizeClass] = block;
}

int SizeOf(void* payload) {
    return payload != nullptr ? static_cast<int>(HeaderOf(payload)->capacity) : 0;
}

void* Reallocate(void* payload, int requested) {
    if (payload == nullptr) {
        return Allocate(requested);
    }
    const std::size_t capacity = HeaderOf(payload)->capacity;
    // The spare room of a class absorbs small growth: a 100-byte request has capacity 128 and can
    // grow to 120 in place. A smaller size keeps the block too.
    if (requested > 0 && static_cast<std::size_t>(requested) <= capacity) {
        return payload;
    }
    void* moved = Allocate(requested);
    // If no new block is found, the old one stays valid and still belongs to the caller.
    if (moved != nullptr) {
        std::memcpy(moved, payload, capacity);
        Free(payload);
    }
    return moved;
}

int Roundup(int requested) {
    const std::size_t bytes = requested > 0 ? static_cast<std::size_t>(requested) : 1;
    // Must agree with the capacity Allocate picks: 100 gives 128, while 70000 is too large for a
    // class and stays as it is.
    return bytes > kLargestClassSize ? requested : static_cast<int>(ClassSize(ClassOf(bytes)));
}

// A write's small blocks are on hand before the first write, not only after it.
constexpr std::size_t kBlocksOnHand = 64;
constexpr std::size_t kLargestClassOnHand = 256;

int Init(void*) {
    std::array<void*, kBlocksOnHand> taken{};
    for (std::size_t index = 0; ClassSize(index) <= kLargestClassOnHand; ++index) {
        // All 64 are taken before any is freed; freeing each at once would hand out the same block
        // again. Classes 16 to 256 are nine, so 576 blocks end up on the lists. A failed
        // allocation does no harm, as Free accepts null.
        for (void*& block : taken) {
            block = Allocate(static_cast<int>(ClassSize(index)));
        }
        for (void* block : taken) {
            Free(block);
        }
    }
    return SQLITE_OK;
}
void Shutdown(void*) {}

}  // namespace

bool SqliteMemory::Install() {
    // The static makes the configuration run once; later calls return the first result.
    static const bool installed = [] {
        static const sqlite3_mem_methods methods{&Allocate, &Free, &Reallocate, &SizeOf,
                                                 &Roundup,  &Init, &Shutdown,   nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

}  // namespace quiver::engine
