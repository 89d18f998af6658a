/*
 * Hands out memory from 64 KiB blocks cut into slots, with one free list per size class, in steps
 * of 16 bytes up to 512. Allocation pops the head of a list, after refilling it with a whole block
 * if it is empty; freeing pushes the slot back, and blocks stay with the pool. `Free` needs the
 * same size `Allocate` got, since the size alone decides between heap and pool and picks the
 * class.
 */
#include "engine/core/component_pool.h"

#include <new>

namespace quiver::engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer watches each component on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    if (free_[sizeClass] == nullptr) {
        Refill(sizeClass);
    }
    FreeSlot* slot = free_[sizeClass];
    free_[sizeClass] = slot->next;
    return slot;
}

void ComponentPool::Free(void* memory, std::size_t size) {
    if (memory == nullptr) {
        return;
    }
    if (!kPooled || size == 0 || size > kLargestPooled) {
        ::operator delete(memory);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = free_[sizeClass];
    free_[sizeClass] = slot;
}

void ComponentPool::Refill(std::size_t sizeClass) {
    // A 40-byte request has class (40 + 15) / 16 - 1 = 2, so its slots are 48 bytes and (65536 -
    // 16) / 48 = 1365 of them follow the block's link.
    const std::size_t slotBytes = (sizeClass + 1) * kGrain;
    const std::size_t slots = (kBlockBytes - kGrain) / slotBytes;
    auto* block = static_cast<unsigned char*>(::operator new(kBlockBytes));
    blocks_ = new (block) FreeSlot{blocks_};
    // Threaded so that slots are handed out in address order.
    FreeSlot* next = free_[sizeClass];
    for (std::size_t i = slots; i-- > 0;) {
        auto* slot = reinterpret_cast<FreeSlot*>(block + kGrain + i * slotBytes);
        slot->next = next;
        next = slot;
    }
    free_[sizeClass] = next;
}

}  // namespace quiver::engine
