// The libFuzzer entry of one target, chosen when built: -DQUIVER_FUZZ_TARGET="scene_loader".
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_targets.h"

namespace {

const quiver::fuzz::FuzzTarget& Chosen() {
    // The search runs once, on the first input; later inputs reuse the pointer, which stays valid
    // because the table is static.
    static const quiver::fuzz::FuzzTarget* chosen = [] {
        for (const quiver::fuzz::FuzzTarget& target : quiver::fuzz::FuzzTargets()) {
            if (target.name == std::string_view(QUIVER_FUZZ_TARGET)) {
                return &target;
            }
        }
        // A name that matches no target ends the process at the first input.
        std::fprintf(stderr, "no fuzz target %s\n", QUIVER_FUZZ_TARGET);
        std::abort();
    }();
    return *chosen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Chosen().run(data, size);
}
