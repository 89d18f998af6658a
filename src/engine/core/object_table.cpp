/*
 * Hands out and takes back the slots that handles name. Freed slots form a last-in, first-out list
 * linked through nextFree, and Add draws on it before taking a new slot at size_ or growing the
 * array. One generation counter serves all slots, so Find can tell a slot's new holder from its
 * old one.
 */
#include "engine/core/object_table.h"

#include <cstdio>
#include <cstdlib>

namespace quiver::engine {
namespace {

constexpr std::uint32_t kFirstCapacity = 1024;

}  // namespace

ObjectTable::Entry ObjectTable::Add(Object* object) {
    std::uint32_t index = freeHead_;
    if (index == kNoSlot) {
        if (size_ == capacity_) {
            Grow();
        }
        index = size_++;
    } else {
        freeHead_ = slots_[index].nextFree;
    }
    const std::uint32_t generation = nextGeneration_;
    // Zero stays "no object" after the count wraps.
    nextGeneration_ = nextGeneration_ == 0xffffffffu ? 1 : nextGeneration_ + 1;
    slots_[index] = Slot{object, generation, kNoSlot};
    ++live_;
    return Entry{index, generation};
}

void ObjectTable::Remove(Entry entry) {
    // A second Remove of the same entry finds the slot's generation changed and stops here, so no
    // slot joins the free list twice.
    if (Find(entry) == nullptr) {
        return;
    }
    slots_[entry.index] = Slot{nullptr, 0, freeHead_};
    freeHead_ = entry.index;
    --live_;
}

void ObjectTable::Reset() {
    if (live_ != 0) {
        return;
    }
    std::free(slots_);
    slots_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    freeHead_ = kNoSlot;
}

void ObjectTable::Grow() {
    const std::uint32_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
    auto* grown = static_cast<Slot*>(std::realloc(slots_, sizeof(Slot) * capacity));
    if (grown == nullptr) {
        std::fputs("ObjectTable: out of memory\n", stderr);
        std::abort();
    }
    slots_ = grown;
    capacity_ = capacity;
}

}  // namespace quiver::engine
