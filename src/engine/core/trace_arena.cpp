/*
 * Serves memory from one block made on first use: Allocate moves an offset forward and counts the
 * pieces out, and Release rewinds the offset once the last piece is back.
 */
#include "engine/core/trace_arena.h"

#include <functional>

namespace quiver::engine {

TraceArena& TraceArena::Shared() {
    // Never destroyed: values held in statics may give memory back at exit.
    static TraceArena* const arena = new TraceArena;
    return *arena;
}

void* TraceArena::Allocate(std::size_t bytes, std::size_t align) {
    if (!block_) {
        block_ = std::make_unique<std::byte[]>(kBytes);
        owner_ = std::this_thread::get_id();
    }
    if (bypassed_ > 0 || owner_ != std::this_thread::get_id()) {
        return nullptr;
    }
    // Rounds up to the alignment: with used_ at 13 and align 8, the piece starts at 16.
    const std::size_t start = (used_ + align - 1) / align * align;
    if (start > kBytes || bytes > kBytes - start) {
        return nullptr;
    }
    used_ = start + bytes;
    ++live_;
    return block_.get() + start;
}

bool TraceArena::Release(const void* memory) {
    // Orders pointers into unrelated objects, which the built-in comparison does not guarantee.
    const std::less<> before;
    if (!block_ || before(memory, block_.get()) || !before(memory, block_.get() + kBytes)) {
        return false;
    }
    if (--live_ == 0) {
        used_ = 0;
    }
    return true;
}

}  // namespace quiver::engine
