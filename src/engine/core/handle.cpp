/*
 * Prints the type name to standard error and aborts, so control never returns to the caller.
 */
#include "engine/core/handle.h"

#include <cstdio>
#include <cstdlib>

namespace quiver::engine {

void FailDeadHandle(const char* type) {
    std::fprintf(stderr,
                 "Handle: dereferenced a handle to %s whose target is gone or was never set\n",
                 type);
    std::abort();
}

}  // namespace quiver::engine
