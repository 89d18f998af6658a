/*
 * Counts drawn frames, starting over when the load count changes, and trims the glibc heap once,
 * when the count reaches kFramesAfterLoad.
 */
#include "engine/platform/sdl/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quiver::engine {

void FreedMemory::FrameDrawn(std::uint64_t loadCount) {
    if (loadCount != load_) {
        load_ = loadCount;
        frames_ = 0;
    }
    if (++frames_ != kFramesAfterLoad) {
        return;
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace quiver::engine
